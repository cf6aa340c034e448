#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/date_time_format.h"
#include "core/file_contents.h"
#include "core/file_difference.h"
#include "core/file_facts.h"
#include "core/folders_below.h"
#include "datafile/data_file_record.h"
#include "platform/directory_handle.h"
#include "platform/file_batch.h"
#include "version_resource/version_strings.h"

namespace quorvane {

// One file of directory A to look for in B.
struct DirectoryItem {
    std::string relative;  // as the report names it
    // A subdirectory's handle, kept open while its files are examined; empty
    // for the files of A itself, whose handle the caller keeps.
    std::shared_ptr<const DirectoryHandle> holder;
    const DirectoryHandle* directory = nullptr;
    std::string name;  // within directory, and within folderB
    // B's folder of the same path, kept open likewise.
    FoldersBelow::Folder folderB;
    // The path as B spells it, where letter case is ignored and B's differs;
    // empty otherwise.
    std::string pathInB;
    std::size_t position = 0;  // how far the comparison is once this is done
};

// One record of a data file to look for in B.
struct RecordItem {
    DataFileRecord record;
    // The folder of B its name is looked up in; none when no file of B can
    // bear that name.
    FoldersBelow::Folder folderB;
    std::string pathInB;  // as for a file of A
    std::size_t position = 0;
};

// The path of an item's file in B, as B spells it.
inline const std::string& PathInB(const DirectoryItem& item) {
    return item.pathInB.empty() ? item.relative : item.pathInB;
}
inline const std::string& PathInB(const RecordItem& item) {
    return item.pathInB.empty() ? item.record.name : item.pathInB;
}

// What examining one item found, to be taken in order: the counters and the
// sink are only touched then.
struct ItemOutcome {
    enum class Kind : std::uint8_t { OnlyInA, Same, Different, Failed };
    Kind kind = Kind::Failed;
    bool counted = false;  // a same-named pair, counted before the error of a failure
    std::exception_ptr error;
    FileDifference found;  // for Different, and for Same where the context keeps it
    std::vector<UnreadableFile> unreadable;
};

// What an examination needs of the comparison; shared, read only, by the
// threads that examine.
struct ExaminationContext {
    const DirectoryHandle* a;  // for a comparison of directories
    const DirectoryHandle& b;
    const RegionalSettings& settings;
    // No lookup leaves A or B: links are resolved beneath them.
    bool beneath = false;
    std::uint8_t facts = kDefaultFacts;
    bool readVersions = true;
    // Pairs found the same are kept with their facts, to be shown; where the
    // contents are compared, with their hash.
    bool keepSame = false;
    // Every reported pair whose contents were read carries both hashes.
    bool hashesShown = false;
    // The most items whose files one thread holds open at once.
    std::size_t filesAtOnce = 64;

    FactsWanted wanted() const { return {readVersions, (facts & kTimeFact) != 0}; }
    // Whether anything is compared or shown that needs a file opened: not so
    // when the time alone is compared.
    bool opensFiles() const { return readVersions || (facts & ~kTimeFact) != 0; }
    bool comparesContents() const { return (facts & kContentFact) != 0; }
};

// Looks the items up in B (and, for the files of A, in A where B holds the
// name), many at once through batch (filesAtOnce of them at a time), and
// examines each pair; stops early once stopping() holds.
void ExamineItems(const ExaminationContext& context, std::span<DirectoryItem> items,
                  std::span<ItemOutcome> outcomes, FileBatch& batch, const Stopping& stopping);
void ExamineItems(const ExaminationContext& context, std::span<RecordItem> items,
                  std::span<ItemOutcome> outcomes, FileBatch& batch, const Stopping& stopping);

}  // namespace quorvane
