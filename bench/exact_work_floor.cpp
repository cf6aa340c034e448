// The least work that an exact comparison of two directories needs: list A,
// and for each name open the file in B and in A relative to the directories'
// descriptors, fstat it once, read its first 64 bytes (a PE header or not),
// and close it. With --b-only, the files of B alone are touched: the least
// work of comparing a data file's records with B. With --recursive, the
// subdirectories of A are walked too, each file's counterpart opened in the
// same subdirectory of B.
//   exact_work_floor [--b-only | --recursive] DIR_A DIR_B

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

struct Work {
    bool bOnly = false;
    bool recursive = false;
    long long seen = 0;
    long files = 0;
};

void Compare(int a, int b, Work& work) {
    DIR* listing = fdopendir(a);
    if (!listing) return;
    while (const dirent* e = readdir(listing)) {
        if (e->d_name[0] == '.') continue;
        if (e->d_type == DT_DIR) {
            if (!work.recursive) continue;
            const int subA = openat(a, e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            const int subB = openat(b, e->d_name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (subA >= 0 && subB >= 0) Compare(subA, subB, work);
            if (subB >= 0) close(subB);
            continue;
        }
        work.seen += Touch(b, e->d_name);
        if (!work.bOnly) work.seen += Touch(a, e->d_name);
        ++work.files;
    }
    closedir(listing);
}

}  // namespace

int main(int argc, char** argv) {
    Work work;
    if (argc == 4) {
        work.bOnly = std::string_view(argv[1]) == "--b-only";
        work.recursive = std::string_view(argv[1]) == "--recursive";
        --argc;
        ++argv;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: exact_work_floor [--b-only | --recursive] DIR_A DIR_B\n");
        return 2;
    }
    const int a = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int b = open(argv[2], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (a < 0 || b < 0) return 2;
    Compare(a, b, work);
    std::printf("%ld files (%lld)\n", work.files, work.seen);
    close(b);
    return 0;
}
