/*
 * Loads a data file in chunks of 64 KiB, has its text split into header and entry lines, and
 * checks the records before returning, so a caller gets the whole contents or an exception.
 */
#include "core/data_file_reader.h"

#include <cstring>

#include "core/errors.h"
#include "platform/file_handle.h"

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
        // Only the new bytes are searched, but the cut is measured from the start of the text: a
        // NUL at offset 10 of a second chunk, after a full first one, cuts at 65546.
        if (const void* nul = std::memchr(text.data() + before, '\0', *n)) {
            text.resize(static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()));
            break;
        }
    }
    text.shrink_to_fit();
    return text;
}

}  // namespace

DataFileContents ReadDataFile(const std::string& path) {
    DataFileContents contents = DataFileContentsOf(ReadText(path), path);
    if (const auto fault = FirstFaultyRecord(contents.entryLines, contents.layout))
        throw DataFileRecordError(path, fault->record, fault->reason);
    return contents;
}

}  // namespace quorvane
