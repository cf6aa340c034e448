// Makes two directories a/ and b/ of N small files each, with the same names,
// contents and times, except that every EVERY-th file of b (default 100, so
// 1% of them) is one byte longer. With FOLDERS, the files are dealt out into
// that many subfolders of a/ and b/. With --sizes PE_FILE, the files have the
// sizes of a real deployment instead: from 4 to 64 KB, and one in ten a copy
// of PE_FILE, a program with a version resource.
//   make_tree [--sizes PE_FILE] DIR N [EVERY [FOLDERS]]

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

bool WriteFile(const std::string& path, const std::string& bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    struct timespec times[2] = {{1012262708, 0}, {1012262708, 0}};  // 2002-01-29
    return close(fd) == 0 && ok && utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

// A size from 4 to 64 KB that looks random but is the same on every run.
std::size_t RealisticSize(long i) {
    const unsigned long mixed = static_cast<unsigned long>(i) * 2654435761ul;
    return 4096 + (mixed >> 7) % (60 * 1024 + 1);
}

}  // namespace

int main(int argc, char** argv) {
    std::string pe;
    if (argc >= 3 && std::string(argv[1]) == "--sizes") {
        std::ifstream in(argv[2], std::ios::binary);
        pe.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (pe.empty()) {
            std::fprintf(stderr, "make_tree: cannot read %s\n", argv[2]);
            return 2;
        }
        argc -= 2;
        argv += 2;
    }
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: make_tree [--sizes PE_FILE] DIR N [EVERY [FOLDERS]]\n");
        return 2;
    }
    const std::string root = argv[1];
    const long n = std::strtol(argv[2], nullptr, 10);
    const long every = argc >= 4 ? std::strtol(argv[3], nullptr, 10) : 100;
    const long folders = argc == 5 ? std::strtol(argv[4], nullptr, 10) : 0;
    mkdir(root.c_str(), 0755);
    mkdir((root + "/a").c_str(), 0755);
    mkdir((root + "/b").c_str(), 0755);
    for (long f = 0; f < folders; ++f) {
        char folder[32];
        std::snprintf(folder, sizeof folder, "/dir%05ld", f);
        mkdir((root + "/a" + folder).c_str(), 0755);
        mkdir((root + "/b" + folder).c_str(), 0755);
    }
    const std::string small(100, 'q');
    for (long i = 0; i < n; ++i) {
        char name[64];
        if (folders > 0)
            std::snprintf(name, sizeof name, "/dir%05ld/file%07ld.txt", i % folders, i);
        else
            std::snprintf(name, sizeof name, "/file%07ld.txt", i);
        const bool differs = every > 0 && i % every == 0;
        const std::string body =
            pe.empty() ? small : (i % 10 == 3 ? pe : std::string(RealisticSize(i), 'q'));
        if (!WriteFile(root + "/a" + name, body) ||
            !WriteFile(root + "/b" + name, differs ? body + "!" : body)) {
            std::perror(name);
            return 1;
        }
    }
    return 0;
}
