// The least work that an exact comparison of two directories needs: list A,
// and for each name open the file in B and in A relative to the directories'
// descriptors, fstat it once, read its first 64 bytes (a PE header or not),
// and close it. With --b-only, the files of B alone are touched: the least
// work of comparing a data file's records with B.
//   exact_work_floor [--b-only] DIR_A DIR_B

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>

namespace {

long long Touch(int dirfd, const char* name) {
    const int fd = openat(dirfd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return 0;
    struct stat st {};
    char head[64];
    long long seen = 0;
    if (fstat(fd, &st) == 0) seen += st.st_size + st.st_mtim.tv_sec;
    const ssize_t n = read(fd, head, sizeof head);
    if (n > 0) seen += head[0];
    close(fd);
    return seen;
}

}  // namespace

int main(int argc, char** argv) {
    const bool bOnly = argc == 4 && std::string_view(argv[1]) == "--b-only";
    if (bOnly) {
        --argc;
        ++argv;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: exact_work_floor [--b-only] DIR_A DIR_B\n");
        return 2;
    }
    DIR* a = opendir(argv[1]);
    const int b = open(argv[2], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (!a || b < 0) return 2;
    long long seen = 0;
    long files = 0;
    while (const dirent* e = readdir(a)) {
        if (e->d_name[0] == '.') continue;
        seen += Touch(b, e->d_name);
        if (!bOnly) seen += Touch(dirfd(a), e->d_name);
        ++files;
    }
    std::printf("%ld files (%lld)\n", files, seen);
    closedir(a);
    close(b);
    return 0;
}
