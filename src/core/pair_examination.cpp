#include "core/pair_examination.h"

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
void Conclude(ItemOutcome& outcome, const ExaminationContext& context, std::string name) {
    FileDifference& found = outcome.found;
    found.differing = DifferingFacts(found.a, found.b, context.facts);
    if (!found.differing) {
        outcome.kind = ItemOutcome::Kind::Same;
        found = FileDifference();
        return;
    }
    outcome.kind = ItemOutcome::Kind::Different;
    found.name = std::move(name);
    found.originalFilenameB = outcome.versions->OriginalFilename;
    found.companyNameB = outcome.versions->CompanyName;
}

ItemOutcome ExaminePair(const ExaminationContext& context, const DirectoryItem& item,
                        const OpenedFile& fileB, const OpenedFile* fileA) {
    ItemOutcome outcome;
    try {
        RequireLookup(fileB, context.b);
        if (fileB.status.kind != FileKind::Regular) {
            outcome.kind = ItemOutcome::Kind::OnlyInA;
            return outcome;
        }
        OpenedFile openedHere;
        if (!fileA) {
            openedHere = item.directory->openListed(item.name.c_str());
            fileA = &openedHere;
        }
        RequireLookup(*fileA, *item.directory);
        outcome.counted = true;
        // A's values are what a failure on B's side leaves behind.
        VersionStrings versions;
        const FilePlace placeA{item.directory->path(), item.name};
        outcome.found.a = GatherFileFacts(*fileA, placeA, context.settings,
                                          VersionLookup::WithFallback, versions, context.wanted());
        NoteIfUnreadable(outcome, context, Side::A, *fileA, placeA);
        outcome.versions = std::move(versions);
        VersionStrings versionsB;
        const FilePlace placeB{context.b.path(), item.relative};
        outcome.found.b = GatherFileFacts(fileB, placeB, context.settings,
                                          VersionLookup::WithFallback, versionsB, context.wanted());
        NoteIfUnreadable(outcome, context, Side::B, fileB, placeB);
        outcome.versions = std::move(versionsB);
        Conclude(outcome, context, item.relative);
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
        RequireLookup(fileB, context.b);
        if (fileB.status.kind != FileKind::Regular) {
            outcome.kind = ItemOutcome::Kind::OnlyInA;
            return outcome;
        }
        outcome.counted = true;
        VersionStrings versions;
        const FilePlace placeB{context.b.path(), item.record.name};
        outcome.found.b = GatherFileFacts(fileB, placeB, context.settings,
                                          VersionLookup::WithFallback, versions, context.wanted());
        NoteIfUnreadable(outcome, context, Side::B, fileB, placeB);
        outcome.versions = std::move(versions);
        FileDifference& found = outcome.found;
        found.a = std::move(item.record.facts);
        AlignTimeTexts(found.a.time, found.b.time);
        // B's versions are compared as a data file would record them.
        found.b.productVersion = AsRecorded(std::move(found.b.productVersion));
        found.b.fileVersion = AsRecorded(std::move(found.b.fileVersion));
        Conclude(outcome, context, std::move(item.record.name));
    } catch (const std::bad_alloc&) {
        throw;  // the whole chunk fails: no item keeps an exception of its own
    } catch (...) {
        outcome.kind = ItemOutcome::Kind::Failed;
        outcome.error = std::current_exception();
    }
    return outcome;
}

}  // namespace

void ExamineDirectoryItems(const ExaminationContext& context, std::span<DirectoryItem> items,
                           std::span<ItemOutcome> outcomes, FileBatch& batch,
                           const Stopping& stopping) {
    // B first: A's file is only opened where B holds a file of its name.
    std::vector<FileRequest> inB(items.size());
    if (context.recursive) {
        // Below the top every lookup in B is resolved inside B, one at a time.
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (stopping()) return;
            inB[i].result = context.b.openBeneath(items[i].relative);
        }
    } else {
        for (std::size_t i = 0; i < items.size(); ++i)
            inB[i] = {&context.b, items[i].name.c_str(), false, context.readVersions, {}};
        batch.open(inB);
    }
    if (stopping()) return batch.close(inB);

    std::vector<FileRequest> inA;
    std::vector<std::size_t> whereInA(items.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const OpenedFile& fileB = inB[i].result;
        if (fileB.error || fileB.status.kind != FileKind::Regular) continue;
        whereInA[i] = inA.size();
        inA.push_back({items[i].directory, items[i].name.c_str(), true, context.readVersions, {}});
    }
    batch.open(inA);

    for (std::size_t i = 0; i < items.size() && !stopping(); ++i) {
        const OpenedFile* fileA = whereInA[i] < inA.size() ? &inA[whereInA[i]].result : nullptr;
        outcomes[i] = ExaminePair(context, items[i], inB[i].result, fileA);
    }
    batch.close(inA);
    batch.close(inB);
}

void ExamineRecordItems(const ExaminationContext& context, std::span<RecordItem> items,
                        std::span<ItemOutcome> outcomes, FileBatch& batch,
                        const Stopping& stopping) {
    // A name from a data file is looked up only inside directory b.
    std::vector<FileRequest> inB(items.size());
    std::vector<FileRequest> plain;
    std::vector<std::size_t> wherePlain(items.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string& name = items[i].record.name;
        if (IsPlainFileName(name)) {
            wherePlain[i] = plain.size();
            plain.push_back({&context.b, name.c_str(), false, context.readVersions, {}});
        } else if (context.subfolderNames) {
            if (stopping()) return;
            inB[i].result = context.b.openBeneath(name);
        }
    }
    batch.open(plain);

    for (std::size_t i = 0; i < items.size() && !stopping(); ++i) {
        const OpenedFile& fileB =
            wherePlain[i] < plain.size() ? plain[wherePlain[i]].result : inB[i].result;
        outcomes[i] = ExamineRecord(context, items[i], fileB);
    }
    batch.close(plain);
}

}  // namespace quorvane
