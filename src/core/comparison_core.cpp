#include "core/comparison_core.h"

#include "core/errors.h"
#include "core/report_lines.h"
#include "core/time_text.h"
#include "platform/directory_listing.h"
#include "platform/paths.h"

namespace quorvane {
namespace {

constexpr std::int32_t kHiddenAttribute = 2;
constexpr std::size_t kProgressEvery = 4096;

// A lookup that failed for another reason than that there is no such file
// leaves the comparison unable to say what the directory holds.
void RequireLookup(const OpenedFile& file, const DirectoryHandle& directory) {
    if (file.error) throw DirectoryError(directory.path(), file.error.reason());
}

}  // namespace

ComparisonCore::ComparisonCore(RegionalSettings settings) : settings_(std::move(settings)) {}

ComparisonSink& ComparisonCore::sink() {
    if (sink_) return *sink_;
    if (!linesSink_) linesSink_ = std::make_unique<ReportLinesSink>(resultLines);
    return *linesSink_;
}

void ComparisonCore::reportProgress(std::size_t done, std::size_t total) const {
    if (progress_ && (done % kProgressEvery == 0 || done == total)) progress_(done, total);
}

std::string ComparisonCore::FileSizeText(const std::string& path) const {
    const OpenedFile file = OpenIfRegular(path);
    return SizeText(file.handle.valid() ? file.status.length : -1);
}

std::string ComparisonCore::FileTimeText(const std::string& path) const {
    auto text = TimeTextOf(OpenIfRegular(path).status, settings_);
    if (!text) throw ConversionError(path);
    return std::move(*text);
}

void ComparisonCore::ReadVersionStrings(const std::string& path) {
    versionStrings = VersionStringsOf(OpenIfRegular(path), VersionLookup::WithFallback);
}

void ComparisonCore::ReadVersionStringsFirst(const std::string& path) {
    versionStrings = VersionStringsOf(OpenIfRegular(path), VersionLookup::FirstTranslationOnly);
}

DataFileRecord ComparisonCore::RecordOf(const std::string& directory, const std::string& name) {
    const FilePlace place{directory, name};
    return {name, GatherFileFacts(OpenIfRegular(place.path()), place, settings_,
                                  VersionLookup::FirstTranslationOnly, versionStrings)};
}

DataFileRecord ComparisonCore::RecordOf(const DirectoryHandle& directory, const std::string& name) {
    const OpenedFile file = directory.openListed(name.c_str());
    RequireLookup(file, directory);
    return {name, GatherFileFacts(file, {directory.path(), name}, settings_,
                                  VersionLookup::FirstTranslationOnly, versionStrings)};
}

void ComparisonCore::CompareDirectories(const std::string& a, const std::string& b) {
    SystemError error;
    const DirectoryHandle directoryA = DirectoryHandle::OpenForListing(a, error);
    if (!directoryA.valid()) return;
    CompareDirectories(directoryA, DirectoryHandle::OpenForLookup(b, error));
}

void ComparisonCore::CompareDirectories(const DirectoryHandle& a, const DirectoryHandle& b) {
    if (const SystemError error = a.checkEnterable())
        throw DirectoryError(a.path(), error.reason());
    SystemError error;
    const auto listing = DirectoryListing::Read(a, error);
    if (!listing) throw DirectoryError(a.path(), error.reason());

    ComparisonSink& out = sink();
    const std::size_t total = listing->size();
    for (std::size_t i = 0; i < total; ++i) {
        reportProgress(i, total);
        // Subdirectories are never entered; FIFOs, sockets, devices and dangling
        // links are no files and are passed over like them.
        if (listing->kind(i) != EntryKind::File) continue;
        if (!(SearchAttr & kHiddenAttribute) && listing->name(i).front() == '.') continue;
        const char* name = listing->cName(i);

        const OpenedFile fileB = b.openIfRegular(name);
        RequireLookup(fileB, b);
        if (!HasReadableTime(fileB.status)) continue;
        const OpenedFile fileA = a.openListed(name);
        RequireLookup(fileA, a);
        ++SameNameCount;

        FileDifference found;
        found.a = GatherFileFacts(fileA, {a.path(), listing->name(i)}, settings_,
                                  VersionLookup::WithFallback, versionStrings);
        found.b = GatherFileFacts(fileB, {b.path(), listing->name(i)}, settings_,
                                  VersionLookup::WithFallback, versionStrings);
        found.differing = DifferingFacts(found.a, found.b);
        if (!found.differing) continue;
        ++DiffCount;
        found.name = listing->name(i);
        found.originalFilenameB = versionStrings.OriginalFilename;
        found.companyNameB = versionStrings.CompanyName;
        out.difference(found);
    }
    reportProgress(total, total);
    out.summary({kDirectorySummaryHeading, DiffCount, SameNameCount});
}

void ComparisonCore::CompareDataFile(const std::string& b, const EntryLines& entryLines) {
    SystemError error;
    CompareDataFile(DirectoryHandle::OpenForLookup(b, error), entryLines);
}

void ComparisonCore::CompareDataFile(const DirectoryHandle& b, const EntryLines& entryLines) {
    ComparisonSink& out = sink();
    const std::size_t total = entryLines.size();
    EntryLines::Cursor cursor(entryLines);
    while (cursor.index() < total) {
        reportProgress(cursor.index(), total);
        DataFileRecord record = ReadRecord(cursor);
        // A name from a data file is looked up only inside directory b.
        if (!IsPlainFileName(record.name)) continue;

        const OpenedFile fileB = b.openIfRegular(record.name.c_str());
        RequireLookup(fileB, b);
        if (!HasReadableTime(fileB.status)) continue;
        ++SameNameCount;

        FileDifference found;
        found.b = GatherFileFacts(fileB, {b.path(), record.name}, settings_,
                                  VersionLookup::WithFallback, versionStrings);
        found.a = std::move(record.facts);
        AlignTimeTexts(found.a.time, found.b.time);
        // B's versions are compared as a data file would record them.
        found.b.productVersion = AsRecorded(std::move(found.b.productVersion));
        found.b.fileVersion = AsRecorded(std::move(found.b.fileVersion));
        found.differing = DifferingFacts(found.a, found.b);
        if (!found.differing) continue;
        ++DiffCount;
        found.name = std::move(record.name);
        found.originalFilenameB = versionStrings.OriginalFilename;
        found.companyNameB = versionStrings.CompanyName;
        out.difference(found);
    }
    reportProgress(total, total);
    out.summary({kDataFileSummaryHeading, DiffCount, SameNameCount});
}

}  // namespace quorvane
