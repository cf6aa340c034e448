#include "core/pair_examination.h"

#include <algorithm>
#include <new>
#include <vector>

#include "core/errors.h"
#include "core/file_facts.h"
#include "core/lookup_errors.h"
#include "core/time_text.h"

namespace quorvane {
namespace {

// Notes a file of a pair that could not be opened, where its contents count.
void NoteIfUnreadable(ItemOutcome& outcome, const ExaminationContext& context, Side side,
                      const OpenedFile& file, const FilePlace& place) {
    if (file.handle.valid() || !context.opensFiles()) return;
    outcome.unreadable.push_back({side, place.path(), file.openError.reason()});
}

// A's side of a pair: a file listed in A, looked up only where B holds a file
// of its name ...
struct ListedFile {
    const DirectoryItem& item;
    const OpenedFile& file;

    const std::string& name() const { return item.relative; }
    const std::string& pathInB() const { return PathInB(item); }
    void requireLookup() const { RequireLookup(file, *item.directory); }
    void readFacts(ItemOutcome& outcome, const ExaminationContext& context) const {
        const FilePlace place{item.directory->path(), item.name};
        outcome.found.a = GatherFileFacts(file, place, context.settings,
                                          VersionLookup::WithFallback, context.wanted())
                              .facts;
        NoteIfUnreadable(outcome, context, Side::A, file, place);
    }
    void prepare(FileDifference&) const {}
    // Both files are read where their sizes are equal; a pair whose sizes
    // differ differs already. Equal bytes are hashed where the pair is shown
    // all the same.
    void readContents(FileDifference& found, const OpenedFile& fileB, const FilePlace& placeB,
                      const ExaminationContext& context, ContentBuffers& buffers,
                      const Stopping& stopping) const {
        if (found.a.size != found.b.size || !file.handle.valid() || !fileB.handle.valid()) return;
        const FilePlace placeA{item.directory->path(), item.name};
        const bool shownAnyway =
            context.keepSame ||
            (context.hashesShown && DifferingFacts(found.a, found.b, context.facts) != 0);
        ComparedContents contents =
            CompareContents(file, placeA, fileB, placeB, shownAnyway, buffers, stopping);
        found.a.content = std::move(contents.hashA);
        found.b.content = std::move(contents.hashB);
    }
};

// ... or a record of a data file, whose facts are as it recorded them.
struct Record {
    RecordItem& item;

    const std::string& name() const { return item.record.name; }
    const std::string& pathInB() const { return PathInB(item); }
    void requireLookup() const {}
    void readFacts(ItemOutcome& outcome, const ExaminationContext&) const {
        DataFileRecord& record = item.record;
        outcome.found.a = {std::move(record.time),
                           std::move(record.size),
                           std::move(record.productVersion),
                           std::move(record.fileVersion),
                           {},
                           std::move(record.contentHash)};
    }
    // B's facts as a data file would record them, the times in one shape.
    void prepare(FileDifference& found) const {
        AlignTimeTexts(found.a.time, found.b.time);
        found.b.productVersion = AsRecorded(std::move(found.b.productVersion));
        found.b.fileVersion = AsRecorded(std::move(found.b.fileVersion));
    }
    // B's file is hashed where the record holds a hash and the sizes are equal.
    void readContents(FileDifference& found, const OpenedFile& fileB, const FilePlace& placeB,
                      const ExaminationContext&, ContentBuffers& buffers,
                      const Stopping& stopping) const {
        if (found.a.content.empty() || found.a.size != found.b.size || !fileB.handle.valid())
            return;
        found.b.content = ContentHashOf(fileB, placeB, buffers, stopping);
    }
};

// Examines one item whose file in B was looked up: a pair when B holds a
// file of its name, else a file that only A holds. An error stays with the
// item, to be thrown when its outcome is taken in order.
template <class SideA>
ItemOutcome Examine(const ExaminationContext& context, const FoldersBelow::Folder& folderB,
                    const OpenedFile& fileB, const SideA& a, ContentBuffers& buffers,
                    const Stopping& stopping) {
    ItemOutcome outcome;
    try {
        if (fileB.error) ThrowLookupError(folderB.directory->path(), fileB.error);
        if (fileB.status.kind != FileKind::Regular) {
            outcome.kind = ItemOutcome::Kind::OnlyInA;
            return outcome;
        }
        a.requireLookup();
        outcome.counted = true;
        a.readFacts(outcome, context);
        const FilePlace placeB{context.b.path(), a.pathInB()};
        FileInformation b = GatherFileFacts(fileB, placeB, context.settings,
                                            VersionLookup::WithFallback, context.wanted());
        FileDifference& found = outcome.found;
        found.b = std::move(b.facts);
        NoteIfUnreadable(outcome, context, Side::B, fileB, placeB);
        a.prepare(found);
        if (context.comparesContents())
            a.readContents(found, fileB, placeB, context, buffers, stopping);
        found.differing = DifferingFacts(found.a, found.b, context.facts);
        if (!found.differing) {
            outcome.kind = ItemOutcome::Kind::Same;
            if (!context.keepSame) {
                found = FileDifference();
                return outcome;
            }
        } else {
            outcome.kind = ItemOutcome::Kind::Different;
        }
        found.name = a.name();
        found.originalFilenameB = std::move(b.versions.OriginalFilename);
        found.companyNameB = std::move(b.versions.CompanyName);
    } catch (const std::bad_alloc&) {
        throw;  // the whole chunk fails: no item keeps an exception of its own
    } catch (...) {
        outcome.kind = ItemOutcome::Kind::Failed;
        outcome.error = std::current_exception();
    }
    return outcome;
}

// Where each kind of item is looked up in its folder of B, and what stands
// for it on A's side.
template <class Item>
const char* NameInFolderB(const Item& item) {
    const std::string& path = PathInB(item);
    return path.c_str() + (path.rfind('/') + 1);  // 0 without a "/"
}

ItemOutcome ExamineItem(const ExaminationContext& context, DirectoryItem& item,
                        const OpenedFile& fileB, const OpenedFile& fileA, ContentBuffers& buffers,
                        const Stopping& stopping) {
    return Examine(context, item.folderB, fileB, ListedFile{item, fileA}, buffers, stopping);
}
ItemOutcome ExamineItem(const ExaminationContext& context, RecordItem& item,
                        const OpenedFile& fileB, const OpenedFile&, ContentBuffers& buffers,
                        const Stopping& stopping) {
    return Examine(context, item.folderB, fileB, Record{item}, buffers, stopping);
}

// The items' files in B, each looked up in its folder of B; a link, where no
// lookup may leave B, beneath B.
template <class Item>
std::vector<FileRequest> RequestsInB(const ExaminationContext& context, std::span<Item> items) {
    std::vector<FileRequest> inB(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].folderB.directory) continue;
        inB[i] = {.directory = items[i].folderB.directory,
                  .name = NameInFolderB(items[i]),
                  .readAhead = context.readVersions,
                  .top = context.beneath ? &context.b : nullptr,
                  .relative = &PathInB(items[i]),
                  .result = {}};
    }
    return inB;
}

// The files of A whose names B holds: A's file is only opened then. A record
// has no file in A.
std::vector<FileRequest> RequestsInA(const ExaminationContext& context,
                                     std::span<DirectoryItem> items,
                                     const std::vector<FileRequest>& inB,
                                     std::vector<std::size_t>& whereInA) {
    std::vector<FileRequest> inA;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const OpenedFile& fileB = inB[i].result;
        if (fileB.error || fileB.status.kind != FileKind::Regular) continue;
        whereInA[i] = inA.size();
        inA.push_back({.directory = items[i].directory,
                       .name = items[i].name.c_str(),
                       .listed = true,
                       .readAhead = context.readVersions,
                       .top = context.beneath ? context.a : nullptr,
                       .relative = &items[i].relative,
                       .result = {}});
    }
    return inA;
}
std::vector<FileRequest> RequestsInA(const ExaminationContext&, std::span<RecordItem>,
                                     const std::vector<FileRequest>&, std::vector<std::size_t>&) {
    return {};
}

// Examines the items filesAtOnce at a time, so that a thread holds no more
// files open at once: B's files first, then A's where B holds the name.
template <class Item>
void ExamineInSlices(const ExaminationContext& context, std::span<Item> items,
                     std::span<ItemOutcome> outcomes, FileBatch& batch, const Stopping& stopping) {
    ContentBuffers buffers;
    for (std::size_t from = 0; from < items.size() && !stopping(); from += context.filesAtOnce) {
        const std::size_t count = std::min(context.filesAtOnce, items.size() - from);
        const std::span<Item> slice = items.subspan(from, count);
        std::vector<FileRequest> inB = RequestsInB(context, slice);
        batch.open(inB);
        if (stopping()) return batch.close(inB);

        std::vector<std::size_t> whereInA(count, count);
        std::vector<FileRequest> inA = RequestsInA(context, slice, inB, whereInA);
        if (!inA.empty()) batch.open(inA);

        static const OpenedFile notLookedUp;
        for (std::size_t i = 0; i < count && !stopping(); ++i) {
            const OpenedFile& fileA =
                whereInA[i] < inA.size() ? inA[whereInA[i]].result : notLookedUp;
            outcomes[from + i] =
                ExamineItem(context, slice[i], inB[i].result, fileA, buffers, stopping);
        }
        batch.close(inA);
        batch.close(inB);
    }
}

}  // namespace

void ExamineItems(const ExaminationContext& context, std::span<DirectoryItem> items,
                  std::span<ItemOutcome> outcomes, FileBatch& batch, const Stopping& stopping) {
    ExamineInSlices(context, items, outcomes, batch, stopping);
}

void ExamineItems(const ExaminationContext& context, std::span<RecordItem> items,
                  std::span<ItemOutcome> outcomes, FileBatch& batch, const Stopping& stopping) {
    ExamineInSlices(context, items, outcomes, batch, stopping);
}

}  // namespace quorvane
