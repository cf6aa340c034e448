#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time_format.h"
#include "core/file_difference.h"
#include "core/file_facts.h"
#include "core/name_filter.h"
#include "core/stop_switch.h"
#include "datafile/data_file_format.h"
#include "datafile/entry_lines.h"
#include "platform/directory_handle.h"

namespace quorvane {

struct DescriptorBudget;
struct ItemOutcome;
class PairedNames;
struct PipelineShape;

// What a comparison may be asked beyond the window's: deployment checks from
// the command line.
struct ComparisonOptions {
    // Walk subdirectories (never through a link), naming files by their path
    // relative to the top with "/"; every lookup stays inside its own top, A
    // or B: a link leading out of it is no file.
    bool recursive = false;
    // Also report the files that only one side holds.
    bool unmatched = false;
    // Which files take part, on both sides: the others count nowhere, and a
    // folder it leaves out is not entered.
    NameFilter filter;
    // Pair names whatever their letter case, as Windows always does: for a B
    // that lies on, or was copied from, FAT, exFAT or an SMB share. B's
    // folders are then listed, to find each name as B spells it.
    bool ignoreCase = false;
    // The facts compared (Fact flags); none: the default ones, and the
    // contents too where a data file records their hashes. Contents asked
    // for of a data file that records none are an error.
    std::optional<std::uint8_t> facts;
    // Also hand the sink each pair of files whose compared facts are the
    // same, with its facts (where the contents are compared, their hash too):
    // the evidence of what was checked.
    bool reportSame = false;
    // Read the versions even where they are not compared (to show them).
    bool readAllVersions = false;
    // Where the contents are compared, give every reported pair both hashes,
    // also where its bytes are the same and other facts differ (to show them).
    bool hashesShown = false;
    // How many threads examine the files: 0 lets the comparison choose; 1
    // examines each file in turn on the calling thread. Whatever the number,
    // the report is the same, line for line.
    unsigned threads = 0;
};

// How far the comparison under way is: the entries of A (or the records of
// the data file) done, and all of them. Any thread may read them while it runs.
struct ComparisonCounters {
    std::atomic<std::size_t> done{0};
    std::atomic<std::size_t> total{0};
};

// What the runs of a comparison counted: the files of A (or the records)
// that took part, the pairs of same-named files, those among them that
// differ, and, when asked for, the files only one side holds.
struct ComparisonCounts {
    std::int64_t filesOfA = 0;
    std::int32_t sameName = 0;
    std::int32_t differing = 0;
    std::int64_t onlyInA = 0;
    std::int64_t onlyInB = 0;
};

// What a comparison compares: directory A, or the records of a data file
// that stand in for it (five entry lines each, or six with the contents'
// hash), with directory B.
struct ComparedSides {
    std::string directoryA;                  // empty when records stand in for A
    const EntryLines* recordsOfA = nullptr;  // held by the caller for the run
    RecordLayout layout = RecordLayout::Plain;
    std::string directoryB;

    static ComparedSides Directories(std::string a, std::string b) {
        return {std::move(a), nullptr, RecordLayout::Plain, std::move(b)};
    }
    static ComparedSides RecordsAgainst(const EntryLines& records, std::string b,
                                        RecordLayout layout = RecordLayout::Plain) {
        return {{}, &records, layout, std::move(b)};
    }
};

// Compares directory A, or a data file that stands in for it, with directory
// B: examines the files on several threads, takes what it finds in A's order,
// and hands each differing file and the summary to its sink, which renders
// them (the report, the CSV table, the JSON document). Each run adds to the
// counts and the unreadable files until the caller clears them.
class Comparison {
  public:
    explicit Comparison(RegionalSettings settings = RegionalSettings::OfThisUser());

    // The files of compared pairs and of records that could not be opened,
    // in report order: shown with the size -1 and no versions, they must
    // never let a run look clean, so the caller tells the user of them after
    // the report.
    std::vector<UnreadableFile> unreadableFiles;
    const ComparisonCounts& counts() const { return counts_; }
    // Empties the counts and the unreadable files, for a new run.
    void clear();

    const RegionalSettings& regionalSettings() const { return settings_; }
    // The facts the last run compared (Fact flags): those of the options, or
    // the default ones with the contents where its records held hashes.
    std::uint8_t comparedFacts() const { return facts_; }
    void setOptions(const ComparisonOptions& options) { options_ = options; }
    // Where the differing files and the summary go; a run needs one.
    void setSink(ComparisonSink* sink) { sink_ = sink; }
    // Called now and then during a run, on the thread that runs it, with the
    // counters' values.
    using Progress = std::function<void(std::size_t done, std::size_t total)>;
    void setProgress(Progress progress) { progress_ = std::move(progress); }
    const ComparisonCounters& counters() const { return counters_; }
    // Asks the run under way, from any thread, to stop soon: it then throws
    // ComparisonStopped, keeping what it reported before. Without a run under
    // way, nothing happens.
    void requestStop() { stop_.request(); }

    // Opens both sides (B listed as well where the files only B holds are
    // reported) and compares them: reports each file that both hold and whose
    // facts differ, then the summary. A side that cannot be opened throws
    // UnopenedSideError before anything is compared. Then it throws
    // ConversionError when a file has no readable time, DirectoryError when a
    // directory cannot be entered or a name cannot be looked up, and
    // ListIndexError when the last record is incomplete; FileReadError when a
    // file whose contents are compared cannot be read as one state; what was
    // reported before stays. Contents asked for of records that hold no hash
    // throw QuorvaneError, naming the data file, before anything is compared.
    //
    // Records that name files of subfolders ("sub/name", as save -r writes
    // them) make it a recursive comparison, whatever the options say: every
    // name is looked up beneath B, and the files only B holds are looked for
    // in its subfolders too. A data file's summary is always reported.
    void compare(const ComparedSides& sides);

  private:
    void compareDirectories(const DirectoryHandle& a, const DirectoryHandle& b);
    void compareDataFile(const DirectoryHandle& b, const EntryLines& entryLines,
                         RecordLayout layout);
    // The facts the run compares, from the options and the sides.
    std::uint8_t factsFor(const ComparedSides& sides) const;

    // What sets a run apart besides its items: how its summary is headed,
    // and whether B is searched beneath its top.
    struct RunKind {
        std::string_view heading;
        bool fromDataFile = false;
        bool beneath = false;
    };
    // The one run of both comparisons: produce(pipeline, folderInB) pushes
    // A's items (the files of A, or the records) into the pipeline in order,
    // getting each one's folder of B from folderInB(name, lookedUp).
    template <class Item, class Producer>
    void run(const RunKind& kind, const DirectoryHandle* a, const DirectoryHandle& b,
             std::size_t total, Producer produce);

    // What the run about to start may hold open, from the limit in force.
    struct DescriptorBudget descriptorBudget() const;
    struct PipelineShape pipelineShape(const DescriptorBudget& budget) const;
    unsigned threadsToUse() const;
    bool readsVersions() const;
    ComparisonSink& sink();
    void startCounting(std::size_t total);
    void advance(std::size_t done);
    bool stopRequested() const { return stop_.requested(); }
    // Takes one examined item's outcome, in order: the counts, the unreadable
    // files, the sink; rethrows its error.
    void take(ItemOutcome& outcome);
    // Reports the files of b (and, when recursive, of its subfolders) that
    // were paired with no file of A.
    std::int64_t reportFilesOnlyInB(const DirectoryHandle& b, bool recursive, PairedNames& paired);

    RegionalSettings settings_;
    ComparisonOptions options_;
    std::uint8_t facts_ = kDefaultFacts;  // of the run under way
    ComparisonSink* sink_ = nullptr;
    Progress progress_;
    ComparisonCounts counts_;
    ComparisonCounters counters_;
    std::size_t lastReported_ = 0;
    StopSwitch stop_;
};

}  // namespace quorvane
