/*
 * Gathers one file's time, size and version texts and tells which of them differ between two
 * files. The shorter GatherFileFacts opens the file and passes it to the longer one, which looks
 * for a shortage first and reads the rest after. DifferingFacts then turns two sets of facts into
 * a mask of Fact flags.
 */
#include "core/file_facts.h"

#include "core/errors.h"
#include "core/file_version_strings.h"
#include "core/lookup_errors.h"
#include "core/time_text.h"
#include "platform/paths.h"

namespace quorvane {

std::uint8_t DifferingFacts(const FileFacts& a, const FileFacts& b, std::uint8_t compared) {
    std::uint8_t differing = 0;
    if (a.time != b.time) differing |= kTimeFact;
    if (a.size != b.size) differing |= kSizeFact;
    if (a.productVersion != b.productVersion) differing |= kProductVersionFact;
    if (a.fileVersion != b.fileVersion) differing |= kFileVersionFact;
    if (!a.content.empty() && !b.content.empty() && a.content != b.content)
        differing |= kContentFact;
    // The choice of facts is applied last: with time and size differing (1 + 2 = 3) and only the
    // size compared (2), the result is 2.
    return differing & compared;
}

std::string FilePlace::path() const { return JoinPath(directory, name); }

FileInformation GatherFileFacts(const OpenedFile& file, const FilePlace& place,
                                const RegionalSettings& settings, VersionLookup lookup,
                                FactsWanted wanted) {
    // Comes before any reading, so that a lack of descriptors or memory is not taken for a file of
    // size "-1" without versions.
    if (const SystemError* shortage = ShortageOf(file))
        throw ResourceError(place.path(), shortage->reason());
    FileInformation information;
    FileFacts& facts = information.facts;
    auto time = ShownTimeOf(file.status, settings);
    if (!time && wanted.time) throw ConversionError(place.path());
    if (time) {
        facts.time = std::move(time->text);
        facts.localTime = time->local;
    }
    facts.size = SizeText(file.handle.valid() ? file.status.length : -1);
    if (wanted.versions) information.versions = VersionStringsOf(file, lookup);
    facts.productVersion = information.versions.ProductVersion;
    facts.fileVersion = information.versions.FileVersion;
    return information;
}

FileInformation GatherFileFacts(const FilePlace& place, const RegionalSettings& settings,
                                VersionLookup lookup) {
    return GatherFileFacts(OpenIfRegularIn(place.directory, place.name), place, settings, lookup);
}

}  // namespace quorvane
