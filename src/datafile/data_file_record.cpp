#include "datafile/data_file_record.h"

namespace quorvane {

std::string AsRecorded(std::string field) {
    for (char& c : field)
        if (c == '\r' || c == '\n') c = ' ';
    return field;
}

std::array<std::string, kLinesPerRecord> RecordLines(const DataFileRecord& record) {
    return {AsRecorded(record.name), AsRecorded(record.time), AsRecorded(record.size),
            AsRecorded(record.productVersion), AsRecorded(record.fileVersion)};
}

bool RecordsNameSubfolders(const EntryLines& lines) {
    EntryLines::Cursor cursor(lines);
    for (std::string_view line; cursor.next(line);)
        if ((cursor.index() - 1) % kLinesPerRecord == 0 && line.find('/') != std::string_view::npos)
            return true;
    return false;
}

bool ReadRecord(EntryLines::Cursor& cursor, DataFileRecord& record) {
    std::string* fields[] = {&record.name, &record.time, &record.size, &record.productVersion,
                             &record.fileVersion};
    for (std::string* field : fields) {
        std::string_view line;
        if (!cursor.next(line)) return false;
        field->assign(line);
    }
    return true;
}

}  // namespace quorvane
