#include "core/comparison_core.h"

#include <fcntl.h>

#include "core/errors.h"
#include "core/result_list.h"
#include "core/text_fields.h"
#include "core/time_text.h"
#include "platform/directory_listing.h"
#include "platform/file_access.h"

namespace quorvane {
namespace {

constexpr std::int32_t kHiddenAttribute = 2;
constexpr std::size_t kProgressEvery = 4096;
constexpr std::size_t kLinesPerRecord = 5;  // name, time, size, product and file version

std::string SizeTextOf(const OpenedFile& file) {
    return SizeText(file.fd.valid() ? file.status.length : -1);
}

// A name from a data file is looked up only inside directory b.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

}  // namespace

std::string WithTrailingSeparator(std::string directory) {
    if (directory.empty() || directory.back() != '/') directory += '/';
    return directory;
}

ComparisonCore::ComparisonCore(RegionalSettings settings) : settings_(std::move(settings)) {}

void ComparisonCore::reportProgress(std::size_t done, std::size_t total) const {
    if (progress_ && (done % kProgressEvery == 0 || done == total)) progress_(done, total);
}

std::string ComparisonCore::FileSizeText(const std::string& path) const {
    return SizeTextOf(OpenIfRegularAt(AT_FDCWD, path.c_str()));
}

std::string ComparisonCore::FileTimeText(const std::string& path) const {
    return TimeTextOf(StatAt(AT_FDCWD, path.c_str()), settings_);
}

void ComparisonCore::ReadVersionStrings(const std::string& path) {
    versionStrings =
        VersionStringsOf(OpenIfRegularAt(AT_FDCWD, path.c_str()), VersionLookup::WithFallback);
}

void ComparisonCore::ReadVersionStringsFirst(const std::string& path) {
    versionStrings = VersionStringsOf(OpenIfRegularAt(AT_FDCWD, path.c_str()),
                                      VersionLookup::FirstTranslationOnly);
}

void ComparisonCore::CompareDirectories(const std::string& a, const std::string& b) {
    const auto listing = DirectoryListing::Read(WithTrailingSeparator(a));
    if (!listing) return;
    const UniqueFd directoryB = OpenDirectory(WithTrailingSeparator(b));

    const std::size_t total = listing->size();
    for (std::size_t i = 0; i < total; ++i) {
        reportProgress(i, total);
        // Subdirectories are never entered; FIFOs, sockets, devices and dangling
        // links are no files and are passed over like them.
        if (listing->kind(i) != EntryKind::File) continue;
        if (!(SearchAttr & kHiddenAttribute) && listing->name(i).front() == '.') continue;
        const char* name = listing->cName(i);

        const OpenedFile fileB = OpenIfRegularAt(directoryB.get(), name);
        if (!HasReadableTime(fileB.status)) continue;
        const OpenedFile fileA = OpenListedFileAt(listing->fd(), name);
        ++SameNameCount;

        ComparedFacts factsA, factsB;
        factsA.size = SizeTextOf(fileA);
        factsB.size = SizeTextOf(fileB);
        factsA.time = TimeTextOf(fileA.status, settings_);
        factsB.time = TimeTextOf(fileB.status, settings_);
        versionStrings = VersionStringsOf(fileA, VersionLookup::WithFallback);
        factsA.productVersion = versionStrings.ProductVersion;
        factsA.fileVersion = versionStrings.FileVersion;
        versionStrings = VersionStringsOf(fileB, VersionLookup::WithFallback);
        factsB.productVersion = versionStrings.ProductVersion;
        factsB.fileVersion = versionStrings.FileVersion;

        if (factsA == factsB) continue;
        ++DiffCount;
        AppendFileBlock(resultLines, listing->name(i), versionStrings.OriginalFilename,
                        versionStrings.CompanyName, factsA, factsB);
    }
    reportProgress(total, total);
    AppendSummary(resultLines, kDirectorySummaryHeading, DiffCount, SameNameCount);
}

void ComparisonCore::CompareDataFile(const std::string& b,
                                     const std::vector<std::string>& entryLines) {
    const UniqueFd directoryB = OpenDirectory(WithTrailingSeparator(b));
    const auto line = [&entryLines](std::size_t index) -> const std::string& {
        if (index >= entryLines.size()) throw ListIndexError(index);
        return entryLines[index];
    };

    const std::size_t total = entryLines.size();
    for (std::size_t i = 0; i < total; i += kLinesPerRecord) {
        reportProgress(i, total);
        const std::string& name = line(i);
        ComparedFacts factsA{line(i + 1), line(i + 2), line(i + 3), line(i + 4)};
        if (!IsPlainName(name)) continue;

        const OpenedFile fileB = OpenIfRegularAt(directoryB.get(), name.c_str());
        if (!HasReadableTime(fileB.status)) continue;
        ++SameNameCount;

        ComparedFacts factsB;
        factsB.time = TimeTextOf(fileB.status, settings_);
        factsB.size = SizeTextOf(fileB);
        AlignTimeTexts(factsA.time, factsB.time);
        versionStrings = VersionStringsOf(fileB, VersionLookup::WithFallback);
        // The data file's writer put a blank for every line break; so must B's side.
        factsB.productVersion = WithoutLineBreaks(versionStrings.ProductVersion);
        factsB.fileVersion = WithoutLineBreaks(versionStrings.FileVersion);

        if (factsA == factsB) continue;
        ++DiffCount;
        AppendFileBlock(resultLines, name, versionStrings.OriginalFilename,
                        versionStrings.CompanyName, factsA, factsB);
    }
    reportProgress(total, total);
    AppendSummary(resultLines, kDataFileSummaryHeading, DiffCount, SameNameCount);
}

}  // namespace quorvane
