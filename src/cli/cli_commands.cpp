/*
 * Runs the three commands and turns each outcome into an exit status. A comparison checks its
 * inputs first, then lets one ComparisonCore gather result lines, which are printed and, if asked
 * for, saved. Saving lists a directory, marks the wanted names and hands the list to
 * WriteDataFile, while the third command prints the message for one file. Failures are either
 * printed here or leave as exceptions.
 */
#include "cli/cli_commands.h"

#include <fcntl.h>

#include <cstdio>
#include <set>

#include "cli/progress.h"
#include "core/comparison_core.h"
#include "core/errors.h"
#include "core/file_info_message.h"
#include "core/report_text.h"
#include "datafile/data_file_reader.h"
#include "datafile/data_file_writer.h"
#include "platform/directory_listing.h"
#include "platform/file_access.h"

namespace quorvane::cli {
namespace {

void PrintLines(const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        // Written by length, so a zero byte inside a line does not cut it short.
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    }
    std::fflush(stdout);
}

// The window stays quiet about a directory it cannot read; a script must hear of it.
void RequireDirectory(const std::string& path) {
    if (!OpenDirectory(path).valid()) throw DirectoryError(path);
}

}  // namespace

void PrintError(const std::string& message) {
    std::fprintf(stderr, "quorvane-cli: %s\n", message.c_str());
}

int RunCompare(const CompareOptions& options) {
    std::vector<std::string> entryLines;
    if (options.dataFile) {
        DataFileContents contents = ReadDataFile(*options.dataFile);
        if (contents.wrongHeader) {
            PrintError(std::string(kWrongHeaderMessage));
            return kExitError;
        }
        entryLines = std::move(contents.entryLines);
    } else {
        RequireDirectory(options.directoryA);
    }
    RequireDirectory(options.directoryB);

    ComparisonCore core;
    TerminalProgress progress;
    // The callback holds the local progress by reference, so the core may call it only while this
    // function runs.
    if (progress.enabled())
        core.setProgress(
            [&progress](std::size_t done, std::size_t total) { progress.update(done, total); });
    try {
        if (options.dataFile)
            core.CompareDataFile(options.directoryB, entryLines);
        else
            core.CompareDirectories(options.directoryA, options.directoryB);
    } catch (const QuorvaneError&) {
        // What was found before the error is still shown; no report file is written.
        PrintLines(core.resultLines);
        throw;
    }
    PrintLines(core.resultLines);
    // A failed save outranks the result: the status is 2 even when nothing differs, though the
    // lines are already printed.
    if (options.reportFile && !SaveReport(*options.reportFile, core.resultLines)) {
        PrintError(kCannotSaveMessage);
        return kExitError;
    }
    return core.DiffCount > 0 ? kExitDifferent : kExitSame;
}

int RunSave(const std::string& directoryA, const std::string& dataFile,
            const std::vector<std::string>& names) {
    const auto listing = DirectoryListing::Read(directoryA);
    if (!listing) throw DirectoryError(directoryA);

    std::vector<DataFileItem> items;
    // Each name found is struck from the set, so what remains was not listed as a file. With names
    // a and b and a listing of a and c, a is checked, c is kept unchecked, and b remains and
    // throws before anything is written.
    std::set<std::string, std::less<>> wanted(names.begin(), names.end());
    for (std::size_t i = 0; i < listing->size(); ++i) {
        if (listing->kind(i) != EntryKind::File) continue;
        const std::string name(listing->name(i));
        const bool checked = names.empty() || wanted.erase(name) > 0;
        items.push_back({name, checked});
    }
    if (!wanted.empty()) throw FileOpenError(WithTrailingSeparator(directoryA) + *wanted.begin());

    ComparisonCore core;
    if (!WriteDataFile(core, dataFile, directoryA, items)) {
        PrintError(kCannotSaveMessage);
        return kExitError;
    }
    return kExitSame;
}

int RunInfo(const std::string& file, bool firstTranslationOnly) {
    if (StatAt(AT_FDCWD, file.c_str()).kind != FileKind::Regular) throw FileOpenError(file);
    const auto slash = file.rfind('/');
    // "bin/a.dll" splits into "bin" and "a.dll"; a bare "a.dll" is looked for in ".".
    const std::string directory = slash == std::string::npos ? "." : file.substr(0, slash);
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);

    ComparisonCore core;
    const std::string message = FileInfoMessage(
        core, directory, name,
        firstTranslationOnly ? VersionLookup::FirstTranslationOnly : VersionLookup::WithFallback);
    std::fwrite(message.data(), 1, message.size(), stdout);
    std::fputc('\n', stdout);
    return kExitSame;
}

}  // namespace quorvane::cli
