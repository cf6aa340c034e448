#include "core/comparison.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>
#include <unordered_set>

#include "core/descriptor_budget.h"
#include "core/directory_walk.h"
#include "core/environment_settings.h"
#include "core/errors.h"
#include "core/file_version_strings.h"
#include "core/folders_below.h"
#include "core/lookup_errors.h"
#include "core/ordered_pipeline.h"
#include "core/pair_examination.h"
#include "core/paired_names.h"
#include "datafile/data_file_record.h"
#include "platform/letter_case.h"
#include "platform/open_file_limit.h"
#include "platform/paths.h"

namespace quorvane {
namespace {

constexpr std::size_t kProgressEvery = 4096;
constexpr std::size_t kChunkSize = 64;
constexpr std::size_t kChunksInFlight = 16;

// The name a file of A is reported by.
const std::string& NameOf(const DirectoryItem& item) { return item.relative; }
const std::string& NameOf(const RecordItem& item) { return item.record.name; }

// The file of B a path names, looked up as the comparison looked it up:
// beneath B, or (directly in B) following a link wherever it leads.
OpenedFile OpenInB(const DirectoryHandle& b, const std::string& path, bool beneath) {
    return beneath ? b.openBeneath(path) : b.openIfRegular(path.c_str());
}

// Whether a recorded name is looked up in B: only where no name could lead
// out of it.
bool LookedUpInB(const std::string& name, bool beneath) {
    return beneath ? IsRelativePathOfNames(name) : IsPlainFileName(name);
}

// Runs produce, which pushes the items, then takes every outcome. An error of
// produce itself (a subdirectory that cannot be listed, a record cut short)
// comes after the outcomes of the items pushed before it, as in a run that
// takes each item in turn.
template <class Pipeline, class Producer>
void Produce(Pipeline& pipeline, Producer produce) {
    std::exception_ptr failure;
    try {
        produce();
    } catch (const ComparisonStopped&) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    pipeline.drain();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace

Comparison::Comparison(RegionalSettings settings) : settings_(std::move(settings)) {}

void Comparison::clear() {
    unreadableFiles.clear();
    counts_ = {};
}

ComparisonSink& Comparison::sink() { return *sink_; }

void Comparison::startCounting(std::size_t total) {
    counters_.done = 0;
    counters_.total = total;
    lastReported_ = 0;
    if (progress_) progress_(0, total);
}

void Comparison::advance(std::size_t done) {
    counters_.done = done;
    const std::size_t total = counters_.total;
    if (progress_ &&
        (done - lastReported_ >= kProgressEvery || (done == total && done != lastReported_))) {
        lastReported_ = done;
        progress_(done, total);
    }
}

void Comparison::take(ItemOutcome& outcome) {
    using Kind = ItemOutcome::Kind;
    if (outcome.counted) ++counts_.sameName;
    for (auto& file : outcome.unreadable) unreadableFiles.push_back(std::move(file));
    if (outcome.kind == Kind::Failed) std::rethrow_exception(outcome.error);
    if (outcome.kind == Kind::Same && options_.reportSame) sink().same(outcome.found);
    if (outcome.kind != Kind::Different) return;
    ++counts_.differing;
    sink().difference(outcome.found);
}

unsigned Comparison::threadsToUse() const {
    const EnvironmentSettings settings = CheckedEnvironmentSettings();
    if (options_.threads > 0) return options_.threads;
    if (settings.threads > 0) return settings.threads;
    // The most: sixteen threads hide the wait of a share that answers in a
    // millisecond (seventeen times the single thread's speed there), or a
    // thread a core where there are more cores. The pipeline starts with a
    // thread a core and adds threads only while the files keep them waiting.
    return std::max(16u, std::thread::hardware_concurrency());
}

DescriptorBudget Comparison::descriptorBudget() const {
    return PlanDescriptors(OpenFileLimit(), threadsToUse(), kChunkSize);
}

PipelineShape Comparison::pipelineShape(const DescriptorBudget& budget) const {
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    return {budget.threads, kChunkSize, kChunksInFlight, cores,
            CheckedEnvironmentSettings().filesTogether};
}

bool Comparison::readsVersions() const {
    return options_.readAllVersions || (facts_ & (kProductVersionFact | kFileVersionFact)) != 0;
}

std::uint8_t Comparison::factsFor(const ComparedSides& sides) const {
    const bool hashesRecorded = sides.recordsOfA && sides.layout == RecordLayout::WithContentHash;
    if (!options_.facts) return kDefaultFacts | (hashesRecorded ? kContentFact : 0);
    if ((*options_.facts & kContentFact) && sides.recordsOfA && !hashesRecorded)
        throw QuorvaneError("ﾃﾞｰﾀﾌｧｲﾙに内容の記録 (SHA-256) がありません",
                            sides.recordsOfA->source());
    return *options_.facts;
}

template <class Item, class Producer>
void Comparison::run(const RunKind& kind, const DirectoryHandle* a, const DirectoryHandle& b,
                     std::size_t total, Producer produce) {
    ComparisonSink& out = sink();
    const DescriptorBudget budget = descriptorBudget();
    const ExaminationContext context{a,
                                     b,
                                     settings_,
                                     kind.beneath,
                                     facts_,
                                     readsVersions(),
                                     options_.reportSame,
                                     options_.hashesShown,
                                     budget.filesAtOnce};
    FoldersBelow foldersOfB(b, options_.ignoreCase);
    HeldFolders heldFolders(budget.heldFolders);
    PairedNames paired;  // only kept for files B may hold alone
    std::int64_t onlyInA = 0;
    startCounting(total);
    out.started(facts_);

    OrderedPipeline<Item, ItemOutcome> pipeline(
        [&context](std::span<Item> items, std::span<ItemOutcome> outcomes, FileBatch& batch,
                   const Stopping& stopping) {
            ExamineItems(context, items, outcomes, batch, stopping);
        },
        [&](Item& item, ItemOutcome& outcome) {
            ++counts_.filesOfA;
            if (options_.unmatched) {
                if (outcome.kind == ItemOutcome::Kind::OnlyInA) {
                    ++onlyInA;
                    out.unmatched(Side::A, NameOf(item));
                } else if (outcome.counted) {
                    paired.add(NameAsCompared(PathInB(item)));
                }
            }
            take(outcome);
            advance(item.position);
        },
        stop_.token(), pipelineShape(budget));

    // Gives the folder of B that a name of A is looked up in (none where it
    // is not looked up), and the path as B spells it where that differs.
    const auto folderInB = [&](const std::string& name, bool lookedUp, std::string& pathInB) {
        if (!lookedUp) return FoldersBelow::Folder();
        if (heldFolders.mustLetGo(name)) pipeline.drain();
        FoldersBelow::Folder folder = foldersOfB.folderOf(name);
        pathInB = foldersOfB.spellingOf(name);
        return folder;
    };
    Produce(pipeline, [&] { produce(pipeline, folderInB); });
    advance(counters_.total);

    ComparisonSummary summary{kind.heading, counts_.differing, counts_.sameName};
    summary.fromDataFile = kind.fromDataFile;
    if (options_.unmatched) {
        summary.unmatchedReported = true;
        summary.onlyInA = counts_.onlyInA += onlyInA;
        summary.onlyInB = counts_.onlyInB += reportFilesOnlyInB(b, kind.beneath, paired);
    }
    out.summary(summary);
}

void Comparison::compare(const ComparedSides& sides) {
    if (!sink_) throw std::logic_error("Comparison::compare: no sink set");
    facts_ = factsFor(sides);
    // B is listed, not only searched, where the files only B holds are
    // reported, or where names are looked for as B spells them.
    const bool listB = options_.unmatched || options_.ignoreCase;
    if (sides.recordsOfA) {
        const DirectoryHandle b = OpenComparedDirectory(sides.directoryB, listB);
        compareDataFile(b, *sides.recordsOfA, sides.layout);
    } else {
        const DirectoryHandle a = OpenComparedDirectory(sides.directoryA, true);
        const DirectoryHandle b = OpenComparedDirectory(sides.directoryB, listB);
        compareDirectories(a, b);
    }
}

void Comparison::compareDirectories(const DirectoryHandle& a, const DirectoryHandle& b) {
    const StopSwitch::Running running(stop_);
    if (const SystemError error = a.checkEnterable()) ThrowLookupError(a.path(), error);
    const RunKind kind{kDirectorySummaryHeading, false, options_.recursive};
    run<DirectoryItem>(kind, &a, b, 0, [&](auto& pipeline, const auto& folderInB) {
        std::size_t position = 0;
        WalkFiles(
            a, options_.recursive, options_.filter,
            [&](const WalkedFile& file) {
                std::string pathInB;
                FoldersBelow::Folder folder = folderInB(file.relative, true, pathInB);
                pipeline.push({file.relative, file.holder, &file.directory, file.name,
                               std::move(folder), std::move(pathInB), position});
            },
            [&](std::size_t done, std::size_t total) {
                position = done + 1;
                if (done == 0) counters_.total = total;
            },
            [this] { return stopRequested(); });
    });
}

void Comparison::compareDataFile(const DirectoryHandle& b, const EntryLines& entryLines,
                                 RecordLayout layout) {
    const StopSwitch::Running running(stop_);
    const RunKind kind{kDataFileSummaryHeading, true,
                       options_.recursive || RecordsNameSubfolders(entryLines, layout)};
    const std::size_t lines = entryLines.size();
    const std::size_t perRecord = LinesPerRecord(layout);
    const std::size_t records = (lines + perRecord - 1) / perRecord;
    run<RecordItem>(kind, nullptr, b, records, [&](auto& pipeline, const auto& folderInB) {
        EntryLines::Cursor cursor(entryLines);
        // A file that is not UTF-8, read as code page 932, may have been
        // written otherwise: each record is read the way that finds its file.
        std::optional<EntryLines::Cursor> asWritten;
        if (entryLines.asWritten()) asWritten.emplace(*entryLines.asWritten());
        const auto bHolds = [&](const std::string& name) {
            return LookedUpInB(name, kind.beneath) &&
                   OpenInB(b, name, kind.beneath).status.kind != FileKind::Missing;
        };
        std::size_t position = 0;
        while (cursor.index() < lines) {
            DataFileRecord record;
            if (!ReadRecord(cursor, record, layout))
                throw ListIndexError(cursor.index(), entryLines.source(),
                                     std::string(kRecordCutShortMessage));
            // Both readings hold the same lines: the conversion keeps line breaks.
            if (DataFileRecord written; asWritten && ReadRecord(*asWritten, written, layout))
                record = RecordAsItFindsItsFile(std::move(record), std::move(written), bHolds);
            ++position;
            if (!options_.filter.takesPath(record.name)) continue;
            const bool lookedUp = LookedUpInB(record.name, kind.beneath);
            std::string pathInB;
            FoldersBelow::Folder folder = folderInB(record.name, lookedUp, pathInB);
            pipeline.push({std::move(record), std::move(folder), std::move(pathInB), position});
        }
    });
}

std::int64_t Comparison::reportFilesOnlyInB(const DirectoryHandle& b, bool recursive,
                                            PairedNames& paired) {
    std::vector<std::string> onlyInB;
    const auto stopping = [this] { return stopRequested(); };
    WalkFiles(
        b, recursive, options_.filter,
        [&](const WalkedFile& file) {
            if (stopping()) throw ComparisonStopped();
            if (!paired.holds(NameAsCompared(file.relative))) onlyInB.push_back(file.relative);
        },
        {}, stopping);
    // A file system that ignores letter case (FAT, exFAT, an SMB share) finds
    // A's "Setup.exe" as B's "SETUP.EXE": a file of B that no pair named as B
    // spells it was paired all the same when a pair's name found that very
    // file. Its identity tells where the system gives one file one identity;
    // a FUSE file system (exfat-fuse) may number each spelling apart, so a
    // name that differs in letter case only, of a file found by a name that
    // B's listing lacks, tells too.
    if (!onlyInB.empty()) {
        std::unordered_set<std::string> spellings;  // in upper case
        std::set<std::pair<std::uint64_t, std::uint64_t>> identities;
        for (const std::string& path : paired.neverAsked()) {
            const OpenedFile file = OpenInB(b, path, recursive);
            if (file.status.kind != FileKind::Regular) continue;
            spellings.insert(UpperCased(path));
            const FileIdentity& identity = file.status.identity;
            if (identity.known()) identities.emplace(identity.device, identity.number);
        }
        if (!spellings.empty())
            std::erase_if(onlyInB, [&](const std::string& path) {
                if (spellings.count(UpperCased(path)) > 0) return true;
                const FileIdentity identity = OpenInB(b, path, recursive).status.identity;
                return identity.known() && identities.count({identity.device, identity.number}) > 0;
            });
    }
    for (const std::string& path : onlyInB) {
        if (stopping()) throw ComparisonStopped();
        sink().unmatched(Side::B, path);
    }
    return static_cast<std::int64_t>(onlyInB.size());
}

}  // namespace quorvane
