/*
 * Compares the files of a directory, or the records of a data file, with directory B. Both forms
 * work alike: a producer on the calling thread pushes numbered items into an ordered pipeline, the
 * examining functions turn chunks of them into outcomes, and a consumer takes each outcome in
 * order to update the counters and the sink. Files that only B holds need a second walk, which
 * starts once the pipeline is drained and the names of the first side are complete. The summary
 * goes last, so a run that throws has none. The public counts carry over from one comparison to
 * the next.
 */
#include "core/comparison_core.h"

#include <algorithm>
#include <thread>
#include <unordered_set>

#include "core/checked_settings.h"
#include "core/descriptor_budget.h"
#include "core/directory_walk.h"
#include "core/errors.h"
#include "core/file_version_strings.h"
#include "core/folders_below.h"
#include "core/lookup_errors.h"
#include "core/ordered_pipeline.h"
#include "core/pair_examination.h"
#include "core/report_lines.h"
#include "core/time_text.h"
#include "platform/directory_listing.h"
#include "platform/open_file_limit.h"
#include "platform/paths.h"

namespace quorvane {
namespace {

// The bit of SearchAttr that lets in names starting with a dot. The default mask 63 contains it,
// so such files are compared unless the caller clears it.
constexpr std::int32_t kHiddenAttribute = 2;
constexpr std::size_t kProgressEvery = 4096;
// Used both for the descriptor plan and for the pipeline's shape; the two must agree, or the plan
// would reckon with other chunks than those handed out.
constexpr std::size_t kChunkSize = 64;
constexpr std::size_t kChunksInFlight = 16;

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
        // A stop leaves at once, without draining, so outcomes still waiting are not reported.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    // If an item pushed earlier failed, drain may throw its error here; that one then leaves and
    // failure is dropped, as the earlier error in report order wins.
    pipeline.drain();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace

ComparisonCore::ComparisonCore(RegionalSettings settings) : settings_(std::move(settings)) {}

ComparisonSink& ComparisonCore::sink() {
    // A sink that was set takes precedence. The default one is made at first use and kept, so
    // setSink(nullptr) returns to it.
    if (sink_) return *sink_;
    if (!linesSink_) linesSink_ = std::make_unique<ReportLinesSink>(resultLines);
    return *linesSink_;
}

void ComparisonCore::startCounting(std::size_t total) {
    counters_.done = 0;
    counters_.total = total;
    // Must go back to 0 with done: the subtraction in advance is unsigned, and a value left from a
    // longer run would make it wrap around.
    lastReported_ = 0;
    if (progress_) progress_(0, total);
}

// Stores every step for readers on other threads, but calls progress_ sparingly. With 10000 items
// taken one by one it is called at 4096, 8192 and 10000, after the 0 of startCounting. The closing
// advance of a comparison may repeat the total; the test against lastReported_ keeps that from
// being reported twice.
void ComparisonCore::advance(std::size_t done) {
    counters_.done = done;
    const std::size_t total = counters_.total;
    if (progress_ &&
        (done - lastReported_ >= kProgressEvery || (done == total && done != lastReported_))) {
        lastReported_ = done;
        progress_(done, total);
    }
}

void ComparisonCore::take(ItemOutcome& outcome) {
    using Kind = ItemOutcome::Kind;
    // The count and the unreadable files are recorded before a failure is rethrown, so they
    // survive it. The files are moved out, hence an outcome can be taken once only.
    if (outcome.counted) ++SameNameCount;
    for (auto& file : outcome.unreadable) unreadableFiles.push_back(std::move(file));
    if (outcome.kind == Kind::Failed) std::rethrow_exception(outcome.error);
    if (outcome.kind != Kind::Different) return;
    ++DiffCount;
    sink().difference(outcome.found);
}

// The options win over the environment, and the environment over the default. That default is 16
// on 8 cores and 32 on 32; a hardware_concurrency of 0, meaning unknown, also gives 16.
unsigned ComparisonCore::threadsToUse() const {
    const EnvironmentSettings settings = CheckedEnvironmentSettings();
    if (options_.threads > 0) return options_.threads;
    if (settings.threads > 0) return settings.threads;
    // The most: sixteen threads hide the wait of a share that answers in a
    // millisecond (seventeen times the single thread's speed there). The
    // pipeline starts with a thread a core and adds threads only while the
    // files keep them waiting.
    return std::max(16u, std::thread::hardware_concurrency());
}

DescriptorBudget ComparisonCore::descriptorBudget() const {
    return PlanDescriptors(OpenFileLimit(), threadsToUse(), kChunkSize);
}

PipelineShape ComparisonCore::pipelineShape(const DescriptorBudget& budget) const {
    // At least two, also where the number of cores is unknown and reads as 0.
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    // Takes the thread count from the budget, not from threadsToUse, so the pipeline keeps to what
    // the descriptor plan granted.
    return {budget.threads, kChunkSize, kChunksInFlight, cores};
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
    // Declared first and so destroyed last: the run counts as under way until the pipeline is
    // gone.
    const StopSwitch::Running running(stop_);
    if (const SystemError error = a.checkEnterable()) ThrowLookupError(a.path(), error);
    ComparisonSink& out = sink();
    const DescriptorBudget budget = descriptorBudget();
    // The context, the folders and the name set are declared before the pipeline because its
    // callbacks refer to them; they must outlive it, also when an exception unwinds.
    const ExaminationContext context{
        &a, b, settings_, options_.recursive, options_.facts, readsVersions(), budget.filesAtOnce};
    FoldersBelow foldersOfB(b);
    HeldFolders heldFolders(budget.heldFolders);
    std::unordered_set<std::string> filesOfA;  // only kept for files B may hold alone
    std::int64_t onlyInA = 0;
    startCounting(0);

    OrderedPipeline<DirectoryItem, ItemOutcome> pipeline(
        [&context](std::span<DirectoryItem> items, std::span<ItemOutcome> outcomes,
                   FileBatch& batch, const Stopping& stopping) {
            ExamineDirectoryItems(context, items, outcomes, batch, stopping);
        },
        [&](DirectoryItem& item, ItemOutcome& outcome) {
            // A failed item needs no entry, as take rethrows its error below and the set is then
            // never used.
            if (options_.unmatched && outcome.kind != ItemOutcome::Kind::Failed)
                filesOfA.insert(NameAsCompared(item.relative));
            if (outcome.kind == ItemOutcome::Kind::OnlyInA && options_.unmatched) {
                // Counted locally and added to OnlyInACount only after the walk, so a run that
                // throws before then leaves that total as it was.
                ++onlyInA;
                out.unmatched(Side::A, item.relative);
            }
            take(outcome);
            advance(item.position);
        },
        stop_.requested(), pipelineShape(budget));

    std::size_t position = 0;
    Produce(pipeline, [&] {
        WalkFiles(
            a, options_.recursive,
            [&](const WalkedFile& file) {
                if (!(SearchAttr & kHiddenAttribute) && file.name[0] == '.') return;
                // The drain comes before folderOf and push, so the outcomes of all earlier items
                // are taken before this file's folder joins those held.
                if (heldFolders.mustLetGo(file.relative)) pipeline.drain();
                pipeline.push({file.relative, file.holder, &file.directory, file.name,
                               foldersOfB.folderOf(file.relative), position});
            },
            [&](std::size_t done, std::size_t total) {
                // Makes positions count from one: a file pushed after done was 4 carries 5, which
                // advance shows once its outcome is taken.
                position = done + 1;
                if (done == 0) counters_.total = total;
            },
            [this] { return stopRequested(); });
    });
    // Skipped entries never reach the consumer, so the last position taken may fall short of the
    // total; this completes the count.
    advance(counters_.total);

    ComparisonSummary summary{kDirectorySummaryHeading, DiffCount, SameNameCount};
    if (options_.unmatched) {
        summary.unmatchedReported = true;
        // Adds this run's number first, then gives the summary the running total. The same holds
        // for B, whose total grows only when its walk ends without throwing.
        summary.onlyInA = OnlyInACount += onlyInA;
        summary.onlyInB = OnlyInBCount +=
            reportFilesOnlyInB(b, options_.recursive, [&filesOfA](const std::string& name) {
                return filesOfA.count(NameAsCompared(name)) > 0;
            });
    }
    out.summary(summary);
}

std::int64_t ComparisonCore::reportFilesOnlyInB(
    const DirectoryHandle& b, bool recursive,
    const std::function<bool(const std::string&)>& known) {
    std::int64_t onlyInB = 0;
    const auto stopping = [this] { return stopRequested(); };
    WalkFiles(
        b, recursive,
        [&](const WalkedFile& file) {
            if (stopping()) throw ComparisonStopped();
            if (known(file.relative)) return;
            ++onlyInB;
            sink().unmatched(Side::B, file.relative);
        },
        {}, stopping);
    return onlyInB;
}

void ComparisonCore::CompareDataFile(const std::string& b, const EntryLines& entryLines) {
    SystemError error;
    CompareDataFile(DirectoryHandle::OpenForLookup(b, error), entryLines);
}

void ComparisonCore::CompareDataFile(const DirectoryHandle& b, const EntryLines& entryLines) {
    const StopSwitch::Running running(stop_);
    ComparisonSink& out = sink();
    const bool beneath = options_.recursive || RecordsNameSubfolders(entryLines);
    const DescriptorBudget budget = descriptorBudget();
    const ExaminationContext context{
        nullptr, b, settings_, beneath, options_.facts, readsVersions(), budget.filesAtOnce};
    FoldersBelow foldersOfB(b);
    HeldFolders heldFolders(budget.heldFolders);
    std::unordered_set<std::string> recorded;  // only kept for files B may hold alone
    std::int64_t onlyInA = 0;
    const std::size_t lines = entryLines.size();
    // Rounds up, so a record cut short counts too: 12 lines make (12 + 4) / 5 = 3 records. Reading
    // the third then throws, after the outcomes of the first two were taken.
    startCounting((lines + kLinesPerRecord - 1) / kLinesPerRecord);

    OrderedPipeline<RecordItem, ItemOutcome> pipeline(
        [&context](std::span<RecordItem> items, std::span<ItemOutcome> outcomes, FileBatch& batch,
                   const Stopping& stopping) {
            ExamineRecordItems(context, items, outcomes, batch, stopping);
        },
        [&](RecordItem& item, ItemOutcome& outcome) {
            if (outcome.kind == ItemOutcome::Kind::OnlyInA && options_.unmatched) {
                ++onlyInA;
                out.unmatched(Side::A, item.record.name);
            }
            take(outcome);
            advance(item.position);
        },
        stop_.requested(), pipelineShape(budget));

    Produce(pipeline, [&] {
        EntryLines::Cursor cursor(entryLines);
        std::size_t position = 0;
        while (cursor.index() < lines) {
            DataFileRecord record = ReadRecord(cursor);
            // Noted before the name is tested or moved away, so a recorded name counts as known
            // even when it is never looked up.
            if (options_.unmatched) recorded.insert(NameAsCompared(record.name));
            // A name is looked up only where no name could lead out of B.
            FoldersBelow::Folder folder;
            // A record whose name fails the test is still pushed, with a default folder, and so
            // keeps its place in the report.
            if (beneath ? IsRelativePathOfNames(record.name) : IsPlainFileName(record.name)) {
                if (heldFolders.mustLetGo(record.name)) pipeline.drain();
                folder = foldersOfB.folderOf(record.name);
            }
            pipeline.push({std::move(record), std::move(folder), ++position});
        }
    });
    advance(counters_.total);

    ComparisonSummary summary{kDataFileSummaryHeading, DiffCount, SameNameCount};
    summary.fromDataFile = true;
    if (options_.unmatched) {
        summary.unmatchedReported = true;
        summary.onlyInA = OnlyInACount += onlyInA;
        summary.onlyInB = OnlyInBCount +=
            reportFilesOnlyInB(b, beneath, [&recorded](const std::string& name) {
                return recorded.count(NameAsCompared(name)) > 0;
            });
    }
    out.summary(summary);
}

}  // namespace quorvane
