#pragma once

#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/progress.h"
#include "core/errors.h"
#include "core/file_difference.h"
#include "platform/standard_streams.h"

namespace quorvane::cli {

inline constexpr int kExitSame = 0;
inline constexpr int kExitDifferent = 1;
inline constexpr int kExitError = 2;

// An error as the tool reports it, "[file: ]message[: reason]"; the window
// shows the message alone.
std::string Described(const QuorvaneError& error);

// What one run of the tool writes: its standard output, the progress shown on
// a terminal, and the report of a comparison under way, so that main can show
// what a stopped comparison had found.
class Session {
  public:
    StandardOutput& output() { return output_; }
    // Nothing is written on standard output: the exit status says it all.
    void setQuiet(bool quiet) { quiet_ = quiet; }
    bool quiet() const { return quiet_; }
    // Writes on standard output, unless quiet.
    void write(std::string_view text);

    // The text report is written in this encoding (--encoding); JSON, CSV and
    // the help are UTF-8 whatever was asked.
    void setTextEncoding(TextEncoding encoding) { encoding_ = encoding; }
    // The text in that encoding.
    std::string encoded(std::string_view text);
    // Writes text of the report, in that encoding, unless quiet; a Windows
    // console is given it as it is, and shows every character.
    void writeText(std::string_view text);
    // Tells on standard error when a character had no place in that encoding.
    void tellReplacedCharacters();
    TerminalProgress& progress() { return progress_; }

    // The report of the comparison under way, which renders into it; kept
    // here, so that what a stopped comparison found can still be shown.
    std::vector<std::string>& report() { return report_; }
    // The report's lines end with a line feed, or, once this is called, with
    // CR LF, as a saved report's do (-o -), whether the comparison ends or stops.
    void endReportLinesWithCrLf() { reportLineEnd_ = "\r\n"; }
    // Clears the progress line, then writes the report's lines, each with its
    // line end, and forgets them.
    void showReport();

    // An error message on standard error, after the progress line is cleared.
    void printError(const std::string& message);
    // Tells of each file that could not be read, naming it and the system's
    // reason; true when there was one, which keeps the run from looking clean.
    bool tellUnreadable(const std::vector<UnreadableFile>& files);

  private:
    StandardOutput output_;
    TerminalProgress progress_;
    std::vector<std::string> report_;
    std::string_view reportLineEnd_ = "\n";
    bool quiet_ = false;
    TextEncoding encoding_ = TextEncoding::Utf8;
    bool replaced_ = false;  // a character of the report had no place in its encoding
};

}  // namespace quorvane::cli
