#include "datafile/data_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/errors.h"
#include "platform/file_access.h"

namespace quorvane {
namespace {

std::string ReadWhole(const std::string& path) {
    const UniqueFd fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat st {};
    if (!fd.valid() || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) throw FileOpenError(path);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileOpenError(path);
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

DataFileContents ReadDataFile(const std::string& path) {
    const std::string bytes = ReadWhole(path);
    std::string_view text(bytes);
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);

    DataFileContents contents;
    std::vector<std::string> lines = SplitLines(text);
    if (lines.empty()) return contents;
    if (lines.front() != kDataFileHeader) {
        contents.wrongHeader = true;
        return contents;
    }
    lines.erase(lines.begin());
    contents.entryLines = std::move(lines);
    return contents;
}

}  // namespace quorvane
