#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/date_time_format.h"
#include "platform/file_handle.h"
#include "version_resource/version_strings.h"

namespace quorvane {

// The texts by which two same-named files are compared, in the order their
// pairs are reported: the four of the window's comparison, and the contents'
// SHA-256 where they are compared.
struct FileFacts {
    std::string time;
    std::string size;
    std::string productVersion;
    std::string fileVersion;
    // The local time the time text was made from, with its UTC offset: none
    // where the time is a data file's record or unreadable. Shown to scripts
    // (as ISO 8601, made only when written out); never a fact of its own
    // (DifferingFacts compares the time text), though operator== holds two
    // facts equal only with the same local time.
    std::optional<LocalDateTime> localTime;
    // 64 lowercase hex digits, as sha256sum shows them; empty where the
    // contents were not read (not asked for, sizes that differ already, bytes
    // found equal to the other side's where no hash was asked for) or a
    // record holds none.
    std::string content = {};

    bool operator==(const FileFacts&) const = default;
};

// The facts as flags, for saying which of them differ.
enum Fact : std::uint8_t {
    kTimeFact = 1,
    kSizeFact = 2,
    kProductVersionFact = 4,
    kFileVersionFact = 8,
    kContentFact = 16,
    // The window's comparison: the four facts that need no file read through.
    kDefaultFacts = 15,
    kEveryFact = 31,
};

// The facts among those given whose texts differ between a and b. The
// contents differ only where both hashes are known: a pair whose sizes differ
// is not read for them.
std::uint8_t DifferingFacts(const FileFacts& a, const FileFacts& b,
                            std::uint8_t compared = kDefaultFacts);

// Where a file lies, for naming it in an error; the path is only made then.
struct FilePlace {
    const std::string& directory;
    std::string_view name;
    std::string path() const;
};

// What a gathering reads: the versions, or none (left empty); and whether a
// time that cannot be read is an error, or, where the time is not compared,
// an empty time text.
struct FactsWanted {
    bool versions = true;
    bool time = true;
};

// One file's facts, from one lookup and one open of it: what a comparison
// compares, a data file records and the information message shows.
struct FileInformation {
    FileFacts facts;
    VersionStrings versions;  // all nine values
};

// Gathers the facts of a file that was looked up and opened: its time text,
// its size text ("-1" when it could not be opened) and its versions, read as
// lookup says. Throws ResourceError, naming the file, when the system ran
// short as it was looked up or opened; and ConversionError when its time
// cannot be read and is wanted.
FileInformation GatherFileFacts(const OpenedFile& file, const FilePlace& place,
                                const RegionalSettings& settings, VersionLookup lookup,
                                FactsWanted wanted = {});
// The same for the file name of directory, looked up and opened here.
FileInformation GatherFileFacts(const FilePlace& place, const RegionalSettings& settings,
                                VersionLookup lookup);

}  // namespace quorvane
