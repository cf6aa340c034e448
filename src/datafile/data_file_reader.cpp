#include "datafile/data_file_reader.h"

#include <cstring>

#include "core/errors.h"
#include "platform/file_handle.h"
#include "platform/text_encoding.h"
#include "platform/utf8.h"

namespace quorvane {
namespace {

constexpr std::size_t kChunk = 1 << 16;

// The file's text: its bytes up to the first NUL, whatever follows it.
std::string ReadText(const std::string& path) {
    SystemError error;
    const FileHandle file = OpenRegularFileForReading(path, error);
    if (!file.valid()) throw FileOpenError(path, error.reason());
    std::string text;
    for (;;) {
        const std::size_t before = text.size();
        text.resize(before + kChunk);
        const auto n = file.read(text.data() + before, kChunk, error);
        if (!n) throw FileOpenError(path, error.reason());
        text.resize(before + *n);
        if (*n == 0) break;
        if (const void* nul = std::memchr(text.data() + before, '\0', *n)) {
            text.resize(static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()));
            break;
        }
    }
    text.shrink_to_fit();
    return text;
}

// The lines in UTF-8 where the text reads as code page 932, with the lines as
// written kept beside them: a file this program wrote on Linux holds names
// as their bytes stand, which may read as code page 932 too, and each record
// is read the way that finds its file (see RecordAsItFindsItsFile). The
// writer keeps a version value's UTF-16 unit without its partner (see
// utf8.h), so such bytes count as UTF-8 here.
EntryLines InUtf8(std::string text, const std::string& path) {
    if (IsUtf8(text, LoneSurrogates::Allowed)) return EntryLines(std::move(text), path);
    auto converted = Utf8FromCodePage932(text);
    if (!converted) return EntryLines(std::move(text), path);
    EntryLines lines(std::move(*converted), path);
    lines.keepAsWritten(EntryLines(std::move(text), path));
    return lines;
}

bool IsHash(std::string_view line) {
    return line.size() == 64 &&
           line.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

// Every record of a data file that records hashes, as its layout has it.
void CheckHashedRecords(const EntryLines& lines, const std::string& path) {
    constexpr std::size_t perRecord = LinesPerRecord(RecordLayout::WithContentHash);
    EntryLines::Cursor cursor(lines);
    std::string_view size;
    for (std::string_view line; cursor.next(line);) {
        const std::size_t index = cursor.index() - 1;
        const std::size_t record = index / perRecord + 1;
        if (index % perRecord == 2) size = line;
        if (index % perRecord != perRecord - 1) continue;
        if (!IsHash(line) && !(line.empty() && size == "-1"))
            throw DataFileRecordError(path, record,
                                      "SHA-256 の行が 16 進数 64 桁ではありません (" +
                                          std::to_string(index + 2) + " 行目)");
    }
    if (lines.size() % perRecord != 0)
        throw DataFileRecordError(path, lines.size() / perRecord + 1,
                                  "最後のファイルの記録が途中で切れています");
}

}  // namespace

DataFileContents ReadDataFile(const std::string& path) {
    std::string text = ReadText(path);
    DataFileContents contents;
    if (text.empty()) {
        contents.header = DataFileHeader::Missing;
        return contents;
    }
    const std::size_t headerEnd = text.find_first_of("\r\n");
    const std::string_view header = std::string_view(text).substr(0, headerEnd);
    if (header == kHashedDataFileHeader) {
        contents.layout = RecordLayout::WithContentHash;
    } else if (header != kDataFileHeader) {
        contents.header = DataFileHeader::Wrong;
        return contents;
    }
    std::size_t entriesStart = text.size();
    if (headerEnd != std::string::npos) {
        entriesStart = headerEnd + 1;
        if (text[headerEnd] == '\r' && entriesStart < text.size() && text[entriesStart] == '\n')
            ++entriesStart;
    }
    // The header is ASCII, which both encodings write alike.
    text.erase(0, entriesStart);
    contents.entryLines = InUtf8(std::move(text), path);
    if (contents.layout == RecordLayout::WithContentHash)
        CheckHashedRecords(contents.entryLines, path);
    return contents;
}

}  // namespace quorvane
