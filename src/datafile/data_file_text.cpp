#include "datafile/data_file_text.h"

#include "datafile/data_file_format.h"
#include "platform/text_encoding.h"
#include "platform/utf8.h"

namespace quorvane {
namespace {

// The text in UTF-8 where it is in code page 932. The writer keeps a
// version value's UTF-16 unit without its partner (see utf8.h), so such
// bytes count as UTF-8 here.
std::string InUtf8(std::string text) {
    if (IsUtf8(text, LoneSurrogates::Allowed)) return text;
    if (auto converted = Utf8FromCodePage932(text)) return std::move(*converted);
    return text;
}

}  // namespace

DataFileContents DataFileContentsOf(std::string text, std::string source) {
    DataFileContents contents;
    if (text.empty()) {
        contents.header = DataFileHeader::Missing;
        return contents;
    }
    const std::size_t headerEnd = text.find_first_of("\r\n");
    if (std::string_view(text).substr(0, headerEnd) != kDataFileHeader) {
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
    contents.entryLines = EntryLines(InUtf8(std::move(text)), std::move(source));
    return contents;
}

std::string DataFileText(const std::vector<std::string>& entryLines) {
    std::size_t size = kDataFileHeader.size() + 2;
    for (const auto& line : entryLines) size += line.size() + 2;
    std::string text;
    text.reserve(size);
    text += kDataFileHeader;
    text += "\r\n";
    for (const auto& line : entryLines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

}  // namespace quorvane
