#include "core/pair_examination.h"

#include <new>
#include <vector>

#include "core/errors.h"
#include "core/file_facts.h"
#include "core/time_text.h"
#include "platform/paths.h"

namespace quorvane {
namespace {

// A lookup that failed for another reason than that there is no such file
// leaves the comparison unable to say what the directory holds.
void RequireLookup(const OpenedFile& file, const DirectoryHandle& directory) {
    if (file.error) throw DirectoryError(directory.path(), file.error.reason());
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
        if (!HasReadableTime(fileB.status)) {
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
        outcome.found.a =
            GatherFileFacts(*fileA, {item.directory->path(), item.name}, context.settings,
                            VersionLookup::WithFallback, versions, context.readVersions);
        outcome.versions = std::move(versions);
        VersionStrings versionsB;
        outcome.found.b =
            GatherFileFacts(fileB, {context.b.path(), item.relative}, context.settings,
                            VersionLookup::WithFallback, versionsB, context.readVersions);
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
        if (!HasReadableTime(fileB.status)) {
            outcome.kind = ItemOutcome::Kind::OnlyInA;
            return outcome;
        }
        outcome.counted = true;
        VersionStrings versions;
        outcome.found.b =
            GatherFileFacts(fileB, {context.b.path(), item.record.name}, context.settings,
                            VersionLookup::WithFallback, versions, context.readVersions);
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
        if (fileB.error || !HasReadableTime(fileB.status)) continue;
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
