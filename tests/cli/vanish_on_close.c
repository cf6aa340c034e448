/* Preloaded into quorvane-cli by a test: the directory or file named by
 * QUORVANE_TEST_VANISH is renamed away as soon as the program closes a
 * descriptor of it, as if another program removed it right after a check. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

int close(int fd) {
    static int (*real_close)(int);
    if (!real_close) *(void **)&real_close = dlsym(RTLD_NEXT, "close");
    const char *watched = getenv("QUORVANE_TEST_VANISH");
    char link[64], target[PATH_MAX];
    ssize_t n = -1;
    struct stat st;
    if (watched && fstat(fd, &st) == 0 && (S_ISDIR(st.st_mode) || S_ISREG(st.st_mode))) {
        snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        n = readlink(link, target, sizeof target - 1);
    }
    const int result = real_close(fd);
    if (n > 0) {
        target[n] = '\0';
        if (strcmp(target, watched) == 0) {
            char gone[PATH_MAX + 8];
            snprintf(gone, sizeof gone, "%s.gone", watched);
            rename(watched, gone);
        }
    }
    return result;
}
