#include "datafile/data_file_record.h"

namespace quorvane {

std::string AsRecorded(std::string field) {
    for (char& c : field)
        if (c == '\r' || c == '\n') c = ' ';
    return field;
}

std::vector<std::string> RecordLines(const DataFileRecord& record, RecordLayout layout) {
    std::vector<std::string> lines = {AsRecorded(record.name), AsRecorded(record.time),
                                      AsRecorded(record.size), AsRecorded(record.productVersion),
                                      AsRecorded(record.fileVersion)};
    if (layout == RecordLayout::WithContentHash) lines.push_back(AsRecorded(record.contentHash));
    return lines;
}

bool RecordsNameSubfolders(const EntryLines& lines, RecordLayout layout) {
    const std::size_t perRecord = LinesPerRecord(layout);
    EntryLines::Cursor cursor(lines);
    for (std::string_view line; cursor.next(line);)
        if ((cursor.index() - 1) % perRecord == 0 && line.find('/') != std::string_view::npos)
            return true;
    return false;
}

bool ReadRecord(EntryLines::Cursor& cursor, DataFileRecord& record, RecordLayout layout) {
    std::string* fields[] = {&record.name,           &record.time,        &record.size,
                             &record.productVersion, &record.fileVersion, &record.contentHash};
    record.contentHash.clear();
    for (std::size_t i = 0; i < LinesPerRecord(layout); ++i) {
        std::string_view line;
        if (!cursor.next(line)) return false;
        fields[i]->assign(line);
    }
    for (char& c : record.contentHash)
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    return true;
}

}  // namespace quorvane
