#include "core/comparison_core.h"

#include <unordered_set>

#include "core/directory_walk.h"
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

bool ComparisonCore::readsVersions() const {
    return options_.readAllVersions ||
           (options_.facts & (kProductVersionFact | kFileVersionFact)) != 0;
}

void ComparisonCore::CompareDirectories(const DirectoryHandle& a, const DirectoryHandle& b) {
    if (const SystemError error = a.checkEnterable())
        throw DirectoryError(a.path(), error.reason());
    ComparisonSink& out = sink();
    const bool versions = readsVersions();
    std::unordered_set<std::string> filesOfA;  // only kept for files B may hold alone
    std::int64_t onlyInA = 0;

    WalkFiles(
        a, options_.recursive,
        [&](const WalkedFile& file) {
            if (!(SearchAttr & kHiddenAttribute) && file.name[0] == '.') return;
            // Subdirectories are walked into only when asked; below the top every
            // lookup in B is resolved inside B.
            const OpenedFile fileB =
                options_.recursive ? b.openBeneath(file.relative) : b.openIfRegular(file.name);
            RequireLookup(fileB, b);
            if (options_.unmatched) filesOfA.insert(NameAsCompared(file.relative));
            if (!HasReadableTime(fileB.status)) {
                if (options_.unmatched) {
                    ++onlyInA;
                    out.unmatched(Side::A, file.relative);
                }
                return;
            }
            const OpenedFile fileA = file.directory.openListed(file.name);
            RequireLookup(fileA, file.directory);
            ++SameNameCount;

            FileDifference found;
            found.a = GatherFileFacts(fileA, {file.directory.path(), file.name}, settings_,
                                      VersionLookup::WithFallback, versionStrings, versions);
            found.b = GatherFileFacts(fileB, {b.path(), file.relative}, settings_,
                                      VersionLookup::WithFallback, versionStrings, versions);
            found.differing = DifferingFacts(found.a, found.b, options_.facts);
            if (!found.differing) return;
            ++DiffCount;
            found.name = file.relative;
            found.originalFilenameB = versionStrings.OriginalFilename;
            found.companyNameB = versionStrings.CompanyName;
            out.difference(found);
        },
        [this](std::size_t done, std::size_t total) { reportProgress(done, total); });

    ComparisonSummary summary{kDirectorySummaryHeading, DiffCount, SameNameCount};
    if (options_.unmatched) {
        summary.unmatchedReported = true;
        summary.onlyInA = OnlyInACount += onlyInA;
        summary.onlyInB = OnlyInBCount +=
            reportFilesOnlyInB(b, [&filesOfA](const std::string& name) {
                return filesOfA.count(NameAsCompared(name)) > 0;
            });
    }
    out.summary(summary);
}

std::int64_t ComparisonCore::reportFilesOnlyInB(
    const DirectoryHandle& b, const std::function<bool(const std::string&)>& known) {
    std::int64_t onlyInB = 0;
    WalkFiles(b, options_.recursive, [&](const WalkedFile& file) {
        if (known(file.relative)) return;
        // A file of B counts as one when its time can be read, as in a lookup.
        const OpenedFile fileB = file.directory.openIfRegular(file.name);
        RequireLookup(fileB, file.directory);
        if (!HasReadableTime(fileB.status)) return;
        ++onlyInB;
        sink().unmatched(Side::B, file.relative);
    });
    return onlyInB;
}

void ComparisonCore::CompareDataFile(const std::string& b, const EntryLines& entryLines) {
    SystemError error;
    CompareDataFile(DirectoryHandle::OpenForLookup(b, error), entryLines);
}

void ComparisonCore::CompareDataFile(const DirectoryHandle& b, const EntryLines& entryLines) {
    ComparisonSink& out = sink();
    const bool versions = readsVersions();
    std::unordered_set<std::string> recorded;  // only kept for files B may hold alone
    std::int64_t onlyInA = 0;
    const std::size_t total = entryLines.size();
    EntryLines::Cursor cursor(entryLines);
    while (cursor.index() < total) {
        reportProgress(cursor.index(), total);
        DataFileRecord record = ReadRecord(cursor);
        if (options_.unmatched) recorded.insert(NameAsCompared(record.name));

        // A name from a data file is looked up only inside directory b.
        OpenedFile fileB;
        if (IsPlainFileName(record.name))
            fileB = b.openIfRegular(record.name.c_str());
        else if (options_.subfolderNames)
            fileB = b.openBeneath(record.name);
        RequireLookup(fileB, b);
        if (!HasReadableTime(fileB.status)) {
            if (options_.unmatched) {
                ++onlyInA;
                out.unmatched(Side::A, record.name);
            }
            continue;
        }
        ++SameNameCount;

        FileDifference found;
        found.b = GatherFileFacts(fileB, {b.path(), record.name}, settings_,
                                  VersionLookup::WithFallback, versionStrings, versions);
        found.a = std::move(record.facts);
        AlignTimeTexts(found.a.time, found.b.time);
        // B's versions are compared as a data file would record them.
        found.b.productVersion = AsRecorded(std::move(found.b.productVersion));
        found.b.fileVersion = AsRecorded(std::move(found.b.fileVersion));
        found.differing = DifferingFacts(found.a, found.b, options_.facts);
        if (!found.differing) continue;
        ++DiffCount;
        found.name = std::move(record.name);
        found.originalFilenameB = versionStrings.OriginalFilename;
        found.companyNameB = versionStrings.CompanyName;
        out.difference(found);
    }
    reportProgress(total, total);
    ComparisonSummary summary{kDataFileSummaryHeading, DiffCount, SameNameCount};
    summary.fromDataFile = true;
    if (options_.unmatched) {
        summary.unmatchedReported = true;
        summary.onlyInA = OnlyInACount += onlyInA;
        summary.onlyInB = OnlyInBCount +=
            reportFilesOnlyInB(b, [&recorded](const std::string& name) {
                return recorded.count(NameAsCompared(name)) > 0;
            });
    }
    out.summary(summary);
}

}  // namespace quorvane
