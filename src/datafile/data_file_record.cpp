/*
 * Turns a record into entry lines and back, and settles which of two readings of a record to use.
 * RecordLines and ReadRecord share one field order, name first and hash last, so a change to one
 * needs the same change in the other. Line breaks are replaced on the way out only; reading takes
 * each line as it stands, apart from the hash's letter case.
 */
#include "datafile/data_file_record.h"

#include "platform/utf8.h"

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
    // The index has already moved past the line just read, so one is taken off: with five lines a
    // record, names sit at 0, 5, 10.
    for (std::string_view line; cursor.next(line);)
        if ((cursor.index() - 1) % perRecord == 0 && line.find('/') != std::string_view::npos)
            return true;
    return false;
}

bool ReadRecord(EntryLines::Cursor& cursor, DataFileRecord& record, RecordLayout layout) {
    std::string* fields[] = {&record.name,           &record.time,        &record.size,
                             &record.productVersion, &record.fileVersion, &record.contentHash};
    // The plain layout stops before the hash, so a record used again would otherwise keep its
    // earlier one.
    record.contentHash.clear();
    for (std::size_t i = 0; i < LinesPerRecord(layout); ++i) {
        std::string_view line;
        // Fields read before the lines ran out stay overwritten, so the record is complete only
        // after true.
        if (!cursor.next(line)) return false;
        fields[i]->assign(line);
    }
    for (char& c : record.contentHash)
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    return true;
}

DataFileRecord RecordAsItFindsItsFile(DataFileRecord converted, DataFileRecord written,
                                      const std::function<bool(const std::string&)>& bHolds) {
    if (written.name != converted.name) {
        // The written name is asked for first, so it wins when B holds both.
        if (bHolds(written.name)) return written;
        if (bHolds(converted.name)) return converted;
    }
    // The writer keeps a version value's UTF-16 unit without its partner
    // (see utf8.h), so such bytes count as UTF-8 here.
    for (const std::string* field : {&written.name, &written.time, &written.size,
                                     &written.productVersion, &written.fileVersion})
        if (!IsUtf8(*field, LoneSurrogates::Allowed)) return converted;
    return written;
}

}  // namespace quorvane
