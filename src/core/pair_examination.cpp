#include "core/pair_examination.h"

#include <algorithm>
#include <functional>
#include <new>
#include <vector>

#include "core/errors.h"
#include "core/file_facts.h"
#include "core/lookup_errors.h"
#include "core/time_text.h"
#include "platform/paths.h"

namespace quorvane {
namespace {

// Notes a file of a pair that could not be opened, where its contents count.
void NoteIfUnreadable(ItemOutcome& outcome, const ExaminationContext& context, Side side,
                      const OpenedFile& file, const FilePlace& place) {
    if (file.handle.valid() || !context.readsContents()) return;
    outcome.unreadable.push_back({side, place.path(), file.openError.reason()});
}

// Fills in the found pair's differences and B's values, and says whether it
// differs.
void Conclude(ItemOutcome& outcome, const ExaminationContext& context, std::string name,
              const VersionStrings& versionsB) {
    FileDifference& found = outcome.found;
    found.differing = DifferingFacts(found.a, found.b, context.facts);
    if (!found.differing) {
        outcome.kind = ItemOutcome::Kind::Same;
        found = FileDifference();
        return;
    }
    outcome.kind = ItemOutcome::Kind::Different;
    found.name = std::move(name);
    found.originalFilenameB = versionsB.OriginalFilename;
    found.companyNameB = versionsB.CompanyName;
}

// fileA is looked up only where B holds a file of the name.
ItemOutcome ExaminePair(const ExaminationContext& context, const DirectoryItem& item,
                        const OpenedFile& fileB, const OpenedFile& fileA) {
    ItemOutcome outcome;
    try {
        if (fileB.error) ThrowLookupError(item.folderB.directory->path(), fileB.error);
        if (fileB.status.kind != FileKind::Regular) {
            outcome.kind = ItemOutcome::Kind::OnlyInA;
            return outcome;
        }
        RequireLookup(fileA, *item.directory);
        outcome.counted = true;
        // A's values are what a failure on B's side leaves behind.
        const FilePlace placeA{item.directory->path(), item.name};
        FileInformation a = GatherFileFacts(fileA, placeA, context.settings,
                                            VersionLookup::WithFallback, context.wanted());
        outcome.found.a = std::move(a.facts);
        NoteIfUnreadable(outcome, context, Side::A, fileA, placeA);
        const FilePlace placeB{context.b.path(), item.relative};
        FileInformation b = GatherFileFacts(fileB, placeB, context.settings,
                                            VersionLookup::WithFallback, context.wanted());
        outcome.found.b = std::move(b.facts);
        NoteIfUnreadable(outcome, context, Side::B, fileB, placeB);
        Conclude(outcome, context, item.relative, b.versions);
    } catch (const std::bad_alloc&) {
        throw;  // the whole chunk fails: no item keeps an exception of its own
    } catch (...) {
        outcome.kind = ItemOutcome::Kind::Failed;
        outcome.error = std::current_exception();
    }
    return outcome;
}

ItemOutcome ExamineRecord(const ExaminationContext& context, RecordItem& item,
                          const OpenedFile& fileB) {
    ItemOutcome outcome;
    try {
        if (fileB.error) ThrowLookupError(item.folderB.directory->path(), fileB.error);
        if (fileB.status.kind != FileKind::Regular) {
            outcome.kind = ItemOutcome::Kind::OnlyInA;
            return outcome;
        }
        outcome.counted = true;
        const FilePlace placeB{context.b.path(), item.record.name};
        FileInformation b = GatherFileFacts(fileB, placeB, context.settings,
                                            VersionLookup::WithFallback, context.wanted());
        outcome.found.b = std::move(b.facts);
        NoteIfUnreadable(outcome, context, Side::B, fileB, placeB);
        FileDifference& found = outcome.found;
        found.a = std::move(item.record.facts);
        AlignTimeTexts(found.a.time, found.b.time);
        // B's versions are compared as a data file would record them.
        found.b.productVersion = AsRecorded(std::move(found.b.productVersion));
        found.b.fileVersion = AsRecorded(std::move(found.b.fileVersion));
        Conclude(outcome, context, std::move(item.record.name), b.versions);
    } catch (const std::bad_alloc&) {
        throw;  // the whole chunk fails: no item keeps an exception of its own
    } catch (...) {
        outcome.kind = ItemOutcome::Kind::Failed;
        outcome.error = std::current_exception();
    }
    return outcome;
}

// The items' files in B, each looked up in its folder of B; a link, where no
// lookup may leave B, beneath B.
template <class Item>
std::vector<FileRequest> RequestsInB(const ExaminationContext& context, std::span<Item> items,
                                     const std::function<const char*(const Item&)>& nameOf,
                                     const std::function<const std::string&(const Item&)>& pathOf) {
    std::vector<FileRequest> inB(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].folderB.directory) continue;
        inB[i] = {.directory = items[i].folderB.directory,
                  .name = nameOf(items[i]),
                  .readAhead = context.readVersions,
                  .top = context.beneath ? &context.b : nullptr,
                  .relative = &pathOf(items[i]),
                  .result = {}};
    }
    return inB;
}

// Examines the items a slice of filesAtOnce at a time, so that a thread holds
// no more files open at once.
template <class Item, class Examine>
void InSlices(const ExaminationContext& context, std::span<Item> items,
              std::span<ItemOutcome> outcomes, const Stopping& stopping, Examine examine) {
    for (std::size_t from = 0; from < items.size() && !stopping(); from += context.filesAtOnce) {
        const std::size_t count = std::min(context.filesAtOnce, items.size() - from);
        examine(items.subspan(from, count), outcomes.subspan(from, count));
    }
}

}  // namespace

void ExamineDirectoryItems(const ExaminationContext& context, std::span<DirectoryItem> items,
                           std::span<ItemOutcome> outcomes, FileBatch& batch,
                           const Stopping& stopping) {
    InSlices(context, items, outcomes, stopping,
             [&](std::span<DirectoryItem> slice, std::span<ItemOutcome> sliceOutcomes) {
                 // B first: A's file is only opened where B holds a file of its name.
                 std::vector<FileRequest> inB = RequestsInB<DirectoryItem>(
                     context, slice, [](const DirectoryItem& item) { return item.name.c_str(); },
                     [](const DirectoryItem& item) -> const std::string& { return item.relative; });
                 batch.open(inB);
                 if (stopping()) return batch.close(inB);

                 std::vector<FileRequest> inA;
                 std::vector<std::size_t> whereInA(slice.size(), slice.size());
                 for (std::size_t i = 0; i < slice.size(); ++i) {
                     const OpenedFile& fileB = inB[i].result;
                     if (fileB.error || fileB.status.kind != FileKind::Regular) continue;
                     whereInA[i] = inA.size();
                     inA.push_back({.directory = slice[i].directory,
                                    .name = slice[i].name.c_str(),
                                    .listed = true,
                                    .readAhead = context.readVersions,
                                    .top = context.beneath ? context.a : nullptr,
                                    .relative = &slice[i].relative,
                                    .result = {}});
                 }
                 batch.open(inA);

                 static const OpenedFile notLookedUp;
                 for (std::size_t i = 0; i < slice.size() && !stopping(); ++i) {
                     const OpenedFile& fileA =
                         whereInA[i] < inA.size() ? inA[whereInA[i]].result : notLookedUp;
                     sliceOutcomes[i] = ExaminePair(context, slice[i], inB[i].result, fileA);
                 }
                 batch.close(inA);
                 batch.close(inB);
             });
}

void ExamineRecordItems(const ExaminationContext& context, std::span<RecordItem> items,
                        std::span<ItemOutcome> outcomes, FileBatch& batch,
                        const Stopping& stopping) {
    InSlices(context, items, outcomes, stopping,
             [&](std::span<RecordItem> slice, std::span<ItemOutcome> sliceOutcomes) {
                 std::vector<FileRequest> inB = RequestsInB<RecordItem>(
                     context, slice,
                     [](const RecordItem& item) {
                         const std::string& name = item.record.name;
                         return name.c_str() + (name.rfind('/') + 1);  // 0 without a "/"
                     },
                     [](const RecordItem& item) -> const std::string& { return item.record.name; });
                 batch.open(inB);
                 for (std::size_t i = 0; i < slice.size() && !stopping(); ++i)
                     sliceOutcomes[i] = ExamineRecord(context, slice[i], inB[i].result);
                 batch.close(inB);
             });
}

}  // namespace quorvane
