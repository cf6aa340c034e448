#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data_file_record.h"
#include "core/date_time_format.h"
#include "core/entry_lines.h"
#include "core/file_difference.h"
#include "core/file_facts.h"
#include "core/stop_switch.h"
#include "platform/directory_handle.h"
#include "version_resource/version_strings.h"

namespace quorvane {

struct DescriptorBudget;
struct ItemOutcome;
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
    // The facts compared (Fact flags).
    std::uint8_t facts = kAllFacts;
    // Read the versions even where they are not compared (to show them).
    bool readAllVersions = false;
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

// The state the comparisons share and the operations on it: the result lines,
// the two counters and the attribute mask of the listing. The window owns one
// and shows its lines; the command-line tool drives one the same way.
class ComparisonCore {
  public:
    explicit ComparisonCore(RegionalSettings settings = RegionalSettings::OfThisUser());

    std::int32_t SameNameCount = 0;
    std::int32_t DiffCount = 0;
    std::int32_t SearchAttr = 63;  // read-only, hidden, system, volume, directory, archive
    // Files that only one side held, when they were asked for.
    std::int64_t OnlyInACount = 0;
    std::int64_t OnlyInBCount = 0;
    std::vector<std::string> resultLines;
    // The files of compared pairs and of records that could not be opened,
    // in report order: shown with the size -1 and no versions, they must
    // never let a run look clean, so the caller tells the user of them after
    // the report. Added to, like the counters, until the caller empties it.
    std::vector<UnreadableFile> unreadableFiles;

    const RegionalSettings& regionalSettings() const { return settings_; }

    // Called now and then during a comparison, on the thread that runs it,
    // with the counters' values.
    using Progress = std::function<void(std::size_t done, std::size_t total)>;
    void setProgress(Progress progress) { progress_ = std::move(progress); }
    const ComparisonCounters& counters() const { return counters_; }
    // Asks the comparison under way, from any thread, to stop soon: it then
    // throws ComparisonStopped, keeping what it reported before. Without a
    // comparison under way, nothing happens.
    void requestStop() { stop_.request(); }
    // Where the differing files and the summary go; unless set, they are
    // rendered into the result lines.
    void setSink(ComparisonSink* sink) { sink_ = sink; }
    void setOptions(const ComparisonOptions& options) { options_ = options; }

    // Reports each file that directory a and directory b both hold directly and
    // whose facts differ, then the summary. Adds to the counters without
    // resetting them. Throws ConversionError when a file of a has no readable
    // time, and DirectoryError when a cannot be entered or a name cannot be
    // looked up in either; what was reported before stays.
    void CompareDirectories(const DirectoryHandle& a, const DirectoryHandle& b);
    // The window's form, quiet about directories: nothing at all when a cannot
    // be opened, and a b that cannot be opened holds no file.
    void CompareDirectories(const std::string& a, const std::string& b);

    // The same for the records of a data file (five entry lines each) against
    // directory b, with the summary always reported. Records that name files
    // of subfolders ("sub/name", as save -r writes them) make it a recursive
    // comparison, whatever the options say: every name is looked up beneath
    // b, and the files only b holds are looked for in its subfolders too.
    // Throws ListIndexError when the last record is incomplete.
    void CompareDataFile(const DirectoryHandle& b, const EntryLines& entryLines);
    void CompareDataFile(const std::string& b, const EntryLines& entryLines);

  private:
    // What the comparison about to start may hold open, from the limit in force.
    struct DescriptorBudget descriptorBudget() const;
    struct PipelineShape pipelineShape(const DescriptorBudget& budget) const;
    void startCounting(std::size_t total);
    // Takes one examined item's outcome, in order: the counters, the sink;
    // rethrows its error.
    void take(ItemOutcome& outcome);
    void advance(std::size_t done);
    unsigned threadsToUse() const;
    bool stopRequested() const { return stop_.requested().load(std::memory_order_relaxed); }
    ComparisonSink& sink();
    bool readsVersions() const;
    // Reports the files of b (and, when recursive, of its subfolders) that
    // are no file of the names known to a.
    std::int64_t reportFilesOnlyInB(const DirectoryHandle& b, bool recursive,
                                    const std::function<bool(const std::string&)>& known);

    RegionalSettings settings_;
    Progress progress_;
    ComparisonSink* sink_ = nullptr;
    ComparisonOptions options_;
    std::unique_ptr<ComparisonSink> linesSink_;
    ComparisonCounters counters_;
    std::size_t lastReported_ = 0;
    StopSwitch stop_;
};

}  // namespace quorvane
