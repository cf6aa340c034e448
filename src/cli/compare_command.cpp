#include "cli/commands.h"
#include "cli/usage.h"
#include "core/comparison_core.h"
#include "core/errors.h"
#include "core/report_lines.h"
#include "core/report_text.h"
#include "datafile/data_file_reader.h"

namespace quorvane::cli {
namespace {

// The window stays quiet about a directory it cannot open; a script must hear
// of it. Each directory is opened once, and compared through what was opened.
DirectoryHandle OpenDirectory(const std::string& path, bool forListing) {
    SystemError error;
    DirectoryHandle directory = forListing ? DirectoryHandle::OpenForListing(path, error)
                                           : DirectoryHandle::OpenForLookup(path, error);
    if (!directory.valid()) throw DirectoryError(path, error.reason());
    return directory;
}

}  // namespace

int RunCompare(const Arguments& args, Session& session) {
    const std::size_t wanted = args.data ? 1 : 2;
    if (args.positional.size() != wanted) throw UsageError("引数の数が違います", "compare");

    ComparisonCore core;
    ReportLinesSink report(session.report());
    core.setSink(&report);
    if (session.progress().enabled())
        core.setProgress([&session](std::size_t done, std::size_t total) {
            session.progress().update(done, total);
        });
    if (args.data) {
        DataFileContents contents = ReadDataFile(*args.data);
        if (contents.wrongHeader) throw QuorvaneError(std::string(kWrongHeaderMessage), *args.data);
        const DirectoryHandle b = OpenDirectory(args.positional[0], false);
        core.CompareDataFile(b, contents.entryLines);
    } else {
        const DirectoryHandle a = OpenDirectory(args.positional[0], true);
        const DirectoryHandle b = OpenDirectory(args.positional[1], false);
        core.CompareDirectories(a, b);
    }

    if (args.output && *args.output == "-") {
        session.progress().clear();
        session.output().write(ReportText(session.report()));
        session.report().clear();
    } else {
        // A report file is written only for a comparison that ran to its end.
        const SystemError error =
            args.output ? SaveReport(*args.output, session.report()) : SystemError();
        session.showReport();
        if (error) throw QuorvaneError(kCannotSaveMessage, *args.output, error.reason());
    }
    return core.DiffCount > 0 ? kExitDifferent : kExitSame;
}

}  // namespace quorvane::cli
