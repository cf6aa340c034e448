/*
 * Builds the record of one file of side A. The two forms that take a directory open the file and
 * end in the form that takes an opened one. Calls share the hash buffers and the list of
 * unreadable files, which grows from call to call.
 */
#include "datafile/data_file_recorder.h"

#include "core/lookup_errors.h"

namespace quorvane {

DataFileRecorder::DataFileRecorder(RegionalSettings settings) : settings_(std::move(settings)) {}

DataFileRecord DataFileRecorder::recordOf(const OpenedFile& file, const FilePlace& place) {
    DataFileRecord record{
        std::string(place.name),
        GatherFileFacts(file, place, settings_, VersionLookup::FirstTranslationOnly).facts};
    // A file that could not be opened still yields a record; its reason goes to the list and no
    // hash is taken.
    if (!file.handle.valid())
        unreadableFiles_.push_back({Side::A, place.path(), file.openError.reason()});
    else if (layout_ == RecordLayout::WithContentHash)
        record.facts.content = ContentHashOf(file, place, buffers_, {});
    return record;
}

DataFileRecord DataFileRecorder::recordOf(const std::string& directory, const std::string& name) {
    const FilePlace place{directory, name};
    return recordOf(OpenIfRegularIn(directory, name), place);
}

DataFileRecord DataFileRecorder::recordOf(const DirectoryHandle& directory,
                                          const std::string& name) {
    const OpenedFile file = directory.openListed(name.c_str());
    RequireLookup(file, directory);
    return recordOf(file, {directory.path(), name});
}

}  // namespace quorvane
