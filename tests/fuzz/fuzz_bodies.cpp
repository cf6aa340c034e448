/*
 * Feeds one fuzz input to the code under test and aborts through Check as soon as a property of
 * the result does not hold. DataFile puts the bytes in an in-memory file, reads them back as a
 * data file and, where the header is accepted, compares the records with a small fixed directory.
 * TimeText cuts the input into two texts and runs them through the time text functions. The
 * in-memory file and the fixed directory are function-local statics, so each is made on first use
 * and shared by the later inputs of the same process.
 */
#include "fuzz_bodies.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/comparison.h"
#include "core/data_file_reader.h"
#include "core/errors.h"
#include "core/time_text.h"
#include "platform/text_encoding.h"
#include "platform/utf8.h"
#include "report/text_report.h"

namespace quorvane::fuzz {

// Aborts rather than throws, so a failed check cannot be swallowed by the catch blocks in
// DataFile, and it still counts in builds where assert is compiled out.
void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

namespace {

// One file in memory, rewritten for every input: the data file reader reads
// from a path.
int MemoryFile(const std::uint8_t* data, std::size_t size) {
    // The descriptor stays open for the life of the process, which keeps the /proc/self/fd path
    // built from it valid.
    static const int fd = memfd_create("fuzz-input", MFD_CLOEXEC);
    Check(fd >= 0, "memfd_create");
    // Truncating first drops the tail of a longer earlier input: after 100 bytes, a 10-byte input
    // must leave a 10-byte file.
    Check(ftruncate(fd, 0) == 0, "ftruncate");
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        // Zero is refused as well as -1, because a write of no bytes would leave done unchanged
        // and the loop would not end.
        Check(n > 0, "pwrite");
        done += static_cast<std::size_t>(n);
    }
    return fd;
}

// A small directory B with a plain file and a PE file, made once and removed
// when the program ends.
class FixedFolder {
  public:
    FixedFolder() {
        const char* base = std::getenv("TMPDIR");
        // An empty TMPDIR counts as unset. mkdtemp overwrites the six X characters in place, so it
        // needs the string's own writable buffer.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/quorvane-fuzz-XXXXXX";
        Check(mkdtemp(pattern.data()) != nullptr, "mkdtemp");
        path = pattern;
    }
    ~FixedFolder() {
        std::error_code ignored;
        // The overload with an error code is used so that a failed removal does not throw out of a
        // destructor.
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

const std::string& FixedDirectory() {
    // Declared before dir because the lambda below reads its path.
    static const FixedFolder folder;
    static const std::string dir = [] {
        const std::string d = folder.path;
        const auto put = [&d](const char* name, std::string_view bytes) {
            FILE* f = std::fopen((d + "/" + name).c_str(), "wb");
            Check(f != nullptr, "fixed file");
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        };
        // The entries cover an ordinary file, an empty one, a name with spaces at both ends, a
        // file that begins with MZ but is no PE file, and a subfolder.
        put("a.txt", "12345");
        put("b", "");
        put(" c ", "x");
        put("MZ.dll", "MZ not really a PE file");
        mkdir((d + "/sub").c_str(), 0755);
        return d;
    }();
    return dir;
}

}  // namespace

void DataFile(const std::uint8_t* data, std::size_t size) {
    const int fd = MemoryFile(data, size);
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    DataFileContents contents;
    try {
        contents = ReadDataFile(path);
    } catch (const DataFileRecordError& e) {
        // Only a data file that records hashes is checked whole as it is read.
        Check(std::string_view(reinterpret_cast<const char*>(data), size)
                  .starts_with("// quorvane data sha256"),
              "a bad record is told only of a file that records hashes");
        return;
    }
    if (contents.header != DataFileHeader::Present) {
        Check(contents.entryLines.empty(), "a missing or wrong header gives no lines");
        return;
    }
    bool allUtf8 = true;
    for (const auto& line : contents.entryLines.toVector()) {
        // The length 3 is given explicitly; without it the view would end at the NUL and NUL would
        // not be searched for.
        Check(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos,
              "no line end or NUL inside a line");
        allUtf8 = allUtf8 && IsUtf8(line, LoneSurrogates::Allowed);
    }
    if (!allUtf8) {
        std::string_view text(reinterpret_cast<const char*>(data), size);
        // With no NUL, find gives npos and substr keeps the whole text.
        text = text.substr(0, text.find('\0'));
        Check(!IsUtf8(text, LoneSurrogates::Allowed) && !Utf8FromCodePage932(text),
              "bytes that are not UTF-8 stay only where the text is in neither encoding");
    }

    Comparison core;
    std::vector<std::string> report;
    TextReportSink text(report);
    // The sink must be set before compare, and report is declared before the sink that refers to
    // it so that it outlives it.
    core.setSink(&text);
    try {
        core.compare(
            ComparedSides::RecordsAgainst(contents.entryLines, FixedDirectory(), contents.layout));
        Check(report.size() >= 2, "the summary lines are written");
        Check(core.counts().differing <= core.counts().sameName,
              "no more differences than same names");
    } catch (const ListIndexError& e) {
        Check(contents.layout == RecordLayout::Plain, "a file with hashes was checked whole");
        // A plain record takes five lines. With 7 lines, 7 % 5 is 2, so the comparison may stop,
        // and the index it reports must be 7.
        Check(contents.entryLines.size() % 5 != 0, "only an incomplete record stops");
        Check(e.index() == contents.entryLines.size(), "the index is the number of lines");
    }
}

void TimeText(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\0');
    std::string a(input.substr(0, split));
    // The first NUL parts the two texts and later ones stay in b. Without the npos test, split + 1
    // would wrap to 0 and b would be the whole input.
    std::string b(split == std::string_view::npos ? std::string_view() : input.substr(split + 1));

    const std::string normalised = NormalizeTimeText(a);
    // Nine is the length of " 00:00:00", the most that may be appended.
    Check(normalised.size() >= a.size() && normalised.size() <= a.size() + 9,
          "normalisation only adds");
    if (a.size() <= 10) Check(normalised == a + " 00:00:00", "a short text gets midnight");

    std::string alignedA = a, alignedB = b;
    AlignTimeTexts(alignedA, alignedB);
    Check(alignedA == a || alignedB == b, "at most one text changes");
    Check(alignedA.size() <= a.size() && alignedB.size() <= b.size(), "alignment only shortens");

    // The input as date and time pictures too.
    if (size >= 6) {
        // Six bytes give a year from 1980 to 2107 and an even second from 0 to 58: a last byte of
        // 59 gives 29 * 2 = 58. The day runs to 31 whatever the month, so 31 February can occur.
        const LocalDateTime when{1980 + data[0] % 128, 1 + data[1] % 12, 1 + data[2] % 31,
                                 data[3] % 24,         data[4] % 60,     (data[5] % 30) * 2};
        RegionalSettings settings = RegionalSettings::JapaneseDefaults();
        settings.shortDateFormat = a;
        settings.longTimeFormat = b;
        NormalizeTimeText(DateTimeToStr(when, settings));
    }
}

}  // namespace quorvane::fuzz
