/* Preloaded into quorvane-cli by a test: the file named by
 * QUORVANE_TEST_SHRINK is cut to the offset of the first read of it that
 * starts 64 KiB or more into it, just before that read, as if another program
 * truncated it while quorvane read it through. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static void ShrinkIfWatched(int fd, off_t offset) {
    static int done;
    const char *watched = getenv("QUORVANE_TEST_SHRINK");
    if (done || !watched || offset < 65536) return;
    char link[64], target[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) return;
    target[n] = '\0';
    if (strcmp(target, watched) != 0) return;
    done = 1;
    if (truncate(watched, offset) != 0) abort();
}

ssize_t pread(int fd, void *buffer, size_t count, off_t offset) {
    static ssize_t (*real_pread)(int, void *, size_t, off_t);
    if (!real_pread) *(void **)&real_pread = dlsym(RTLD_NEXT, "pread");
    ShrinkIfWatched(fd, offset);
    return real_pread(fd, buffer, count, offset);
}

ssize_t pread64(int fd, void *buffer, size_t count, off_t offset) {
    static ssize_t (*real_pread64)(int, void *, size_t, off_t);
    if (!real_pread64) *(void **)&real_pread64 = dlsym(RTLD_NEXT, "pread64");
    ShrinkIfWatched(fd, offset);
    return real_pread64(fd, buffer, count, offset);
}
