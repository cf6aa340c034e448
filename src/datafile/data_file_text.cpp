#include "datafile/data_file_text.h"

#include "platform/text_encoding.h"
#include "platform/utf8.h"

namespace quorvane {
namespace {

// The lines in UTF-8 where the text reads as code page 932, with the lines as
// written kept beside them: a file this program wrote on Linux holds names
// as their bytes stand, which may read as code page 932 too, and each record
// is read the way that finds its file (see RecordAsItFindsItsFile). The
// writer keeps a version value's UTF-16 unit without its partner (see
// utf8.h), so such bytes count as UTF-8 here.
EntryLines InUtf8(std::string text, const std::string& source) {
    if (IsUtf8(text, LoneSurrogates::Allowed)) return EntryLines(std::move(text), source);
    auto converted = Utf8FromCodePage932(text);
    if (!converted) return EntryLines(std::move(text), source);
    EntryLines lines(std::move(*converted), source);
    lines.keepAsWritten(EntryLines(std::move(text), source));
    return lines;
}

bool IsHash(std::string_view line) {
    return line.size() == 64 &&
           line.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

}  // namespace

DataFileContents DataFileContentsOf(std::string text, std::string source) {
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
    contents.entryLines = InUtf8(std::move(text), source);
    return contents;
}

std::optional<FaultyRecord> FirstFaultyRecord(const EntryLines& lines, RecordLayout layout) {
    if (layout != RecordLayout::WithContentHash) return std::nullopt;
    constexpr std::size_t perRecord = LinesPerRecord(RecordLayout::WithContentHash);
    EntryLines::Cursor cursor(lines);
    std::string_view size;
    for (std::string_view line; cursor.next(line);) {
        const std::size_t index = cursor.index() - 1;
        if (index % perRecord == 2) size = line;
        if (index % perRecord != perRecord - 1) continue;
        // The line's number in the file counts the header too.
        if (!IsHash(line) && !(line.empty() && size == "-1"))
            return FaultyRecord{index / perRecord + 1,
                                "SHA-256 の行が 16 進数 64 桁ではありません (" +
                                    std::to_string(index + 2) + " 行目)"};
    }
    if (lines.size() % perRecord != 0)
        return FaultyRecord{lines.size() / perRecord + 1, std::string(kRecordCutShortMessage)};
    return std::nullopt;
}

std::string DataFileText(const std::vector<std::string>& entryLines, RecordLayout layout) {
    const std::string_view header =
        layout == RecordLayout::Plain ? kDataFileHeader : kHashedDataFileHeader;
    std::size_t size = header.size() + 2;
    for (const auto& line : entryLines) size += line.size() + 2;
    std::string text;
    text.reserve(size);
    text += header;
    text += "\r\n";
    for (const auto& line : entryLines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

}  // namespace quorvane
