// What a tool that compares sizes and times only must pay: list A, and stat
// each name on both sides.
//   stat_floor DIR_A DIR_B

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: stat_floor DIR_A DIR_B\n");
        return 2;
    }
    DIR* a = opendir(argv[1]);
    const int b = open(argv[2], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (!a || b < 0) return 2;
    long long seen = 0;
    long files = 0;
    while (const dirent* e = readdir(a)) {
        if (e->d_name[0] == '.') continue;
        struct stat sa {
        }, sb{};
        if (fstatat(dirfd(a), e->d_name, &sa, 0) == 0 && fstatat(b, e->d_name, &sb, 0) == 0)
            seen += sa.st_size - sb.st_size;
        ++files;
    }
    std::printf("%ld files (%lld)\n", files, seen);
    closedir(a);
    close(b);
    return 0;
}
