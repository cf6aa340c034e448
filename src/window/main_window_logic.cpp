/*
 * Turns what the user does into changes of the two panes, the report and the data-file mode, and
 * tells the view what to show again. Menu commands pass through run and its guard; a change of
 * folder goes through enterAndShow to readAndShow, which reads while the view waits and only then
 * replaces the pane's contents. compare hands both sides to run_ and returns, and comparisonEnded
 * does the rest when the run calls back. Choosing a drive, a line or a file is ignored while
 * either kind of work is under way. A close asked for meanwhile is noted in a flag and carried out
 * once that work has ended.
 */
#include "window/main_window_logic.h"

#include <algorithm>

#include "core/data_file_reader.h"
#include "core/errors.h"
#include "datafile/data_file_format.h"
#include "platform/atomic_file.h"
#include "platform/desktop_places.h"
#include "platform/directory_handle.h"
#include "platform/paths.h"
#include "report/file_info_message.h"
#include "report/saved_report.h"
#include "window/help_file.h"
#include "window/message_text.h"

namespace quorvane::window {
namespace {

// Whether a report is to be saved as CSV: a name ending in ".csv", in any case.
bool IsCsvName(const std::string& path) {
    const std::string name = FileNameOf(path);
    // A name of exactly four characters, ".csv" itself, still counts; "csv" is too short, and
    // substr below needs the length checked first.
    if (name.size() < 4) return false;
    std::string extension = name.substr(name.size() - 4);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return extension == ".csv";
}

// report() returns a reference, so the empty list has to outlive the call.
const std::vector<std::string>& NoLines() {
    static const std::vector<std::string> none;
    return none;
}

}  // namespace

// The drives are looked up once and copied to pane B, which works because paneA_ is declared, and
// so built, before paneB_. The first reading runs on the calling thread, not through
// folderReader_. If neither startFolder nor the first drive can be entered, both panes stay
// without a directory.
MainWindowLogic::MainWindowLogic(MainView& view, const std::string& startFolder,
                                 const std::string& programFile)
    : view_(view),
      paneA_(PaneDrives()),
      paneB_(paneA_.drives()),
      helpFile_(HelpFileFor(programFile)),
      startFolder_(startFolder),
      reportFolder_(startFolder),
      dataFileFolder_(startFolder),
      run_(view) {
    // Both panes start in one folder, read once: it may hold 200,000 files.
    if (!paneA_.enterIfPossible(startFolder) && !paneA_.drives().empty())
        paneA_.enterIfPossible(paneA_.drives().front());
    paneB_.showSameAs(paneA_);
}

const std::vector<std::string>& MainWindowLogic::report() const {
    return comparing() ? NoLines() : run_.report();
}

// Only exceptions derived from std::exception end here as an error box; others pass on to the
// caller.
void MainWindowLogic::guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& error) {
        showError(error);
    }
}

void MainWindowLogic::showError(const std::exception& error) {
    view_.showError(StandardErrorText(error.what()));
}

void MainWindowLogic::run(Command command) {
    // Checked again here, so a menu item or button that still looks enabled cannot start a command
    // the present state forbids.
    if (!enabled(command)) return;
    guarded([&] {
        switch (command) {
            case Command::Compare:
                return compare();
            case Command::SaveDirectoryRecord:
                return view_.showRecordDialog();
            case Command::OpenDataFile:
                return openDataFile();
            case Command::SaveReport:
                return saveReport();
            case Command::Refresh:
                return refresh();
            case Command::Exit:
                return view_.closeWindow();
            case Command::CopyReport:
                return copyReport();
            case Command::WindowsDirectoryToA:
                return enterAndShow(Side::A, WindowsDirectory());
            case Command::WindowsDirectoryToB:
                return enterAndShow(Side::B, WindowsDirectory());
            case Command::SystemDirectoryToA:
                return enterAndShow(Side::A, SystemDirectory());
            case Command::SystemDirectoryToB:
                return enterAndShow(Side::B, SystemDirectory());
            case Command::DesktopToA:
                return enterAndShow(Side::A, GetDesktopDirectory());
            case Command::DesktopToB:
                return enterAndShow(Side::B, GetDesktopDirectory());
            case Command::CopyPaneAToB:
                return enterAndShow(Side::B, paneA_.directory());
            case Command::CopyPaneBToA:
                return enterAndShow(Side::A, paneB_.directory());
            case Command::ShowHelpTopics:
                return view_.showHelp(helpFile_);
            case Command::OpenHomepage:
                // An address that IsWebAddress turns down opens nothing and shows no message.
                if (IsWebAddress(kHomepageAddress)) view_.openWebAddress(kHomepageAddress);
                return;
            case Command::ShowAbout:
                return view_.showAboutBox();
            case Command::CloseDataFile:
                return closeDataFile();
            case Command::CancelComparison:
                return cancel();
            case Command::None:
                return;
        }
    });
}

// The panes.

void MainWindowLogic::enterAndShow(Side side, const std::string& path) {
    // Both old values are kept so that the view redraws only on a real change. chooseDrive has
    // moved the drive box before this point, so that move alone is not reported here.
    Pane& pane = paneOf(side);
    const std::string before = pane.directory();
    const std::size_t driveBefore = pane.shownDrive();
    try {
        if (const auto destination = pane.destination(path)) readAndShow(side, *destination);
    } catch (...) {
        // showDrive does not ask busy(), so the drive box can move while the folder is being read.
        // The view hears of it even when the reading fails.
        if (pane.shownDrive() != driveBefore) view_.paneChanged(side);
        throw;
    }
    if (pane.directory() != before || pane.shownDrive() != driveBefore) view_.paneChanged(side);
}

bool MainWindowLogic::readAndShow(Side side, const std::string& canonical) {
    SystemError error;
    std::optional<PaneContents> contents;
    // stopReading_ is cleared for each reading, or a stop meant for an earlier one would end this
    // one at once. It is atomic because the reader polls it on another thread while cancel or
    // closeRequested sets it.
    reading_ = true;
    stopReading_ = false;
    view_.waitFor([&] {
        // The locals are captured by reference, so waitFor must not return before this work has
        // finished.
        contents = folderReader_(canonical, error, [this] { return stopReading_.load(); });
    });
    // Cleared before closeWindow, so that a closeRequested made from there does not find a reading
    // under way and put the close off again.
    reading_ = false;
    if (closeWhenRead_) {
        closeWhenRead_ = false;
        view_.closeWindow();
        return false;
    }
    // Tested before the missing contents, because a stopped reading gives neither contents nor a
    // reason and would otherwise be reported as an error. A stop that comes just after the last
    // entry was read drops the finished contents too.
    if (stopReading_) return false;
    if (!contents) throw DirectoryError(canonical, error.reason());
    paneOf(side).show(std::move(*contents));
    return true;
}

void MainWindowLogic::enterDirectory(Side side, const std::string& path) {
    enterAndShow(side, path);
}

void MainWindowLogic::rereadPane(Side side) {
    const std::string directory = paneOf(side).directory();
    // Goes straight to readAndShow, since destination gives nothing for the directory the pane is
    // already on. Errors reach the caller, as there is no guard here.
    if (!directory.empty() && readAndShow(side, directory)) view_.paneChanged(side);
}

void MainWindowLogic::chooseDrive(Side side, std::size_t drive) {
    if (busy()) return;
    guarded([&] {
        Pane& pane = paneOf(side);
        if (drive >= pane.drives().size()) return;
        // The box moves before the drive is entered, so it stays on the chosen drive when entering
        // fails or is stopped, until syncDriveBoxes puts it back.
        pane.showDrive(drive);
        enterAndShow(side, pane.drives()[drive]);
    });
}

void MainWindowLogic::showDrive(Side side, std::size_t drive) { paneOf(side).showDrive(drive); }

void MainWindowLogic::openDirectoryLine(Side side, std::size_t line) {
    if (busy()) return;
    const Pane& pane = paneOf(side);
    if (line >= pane.directoryLines().size()) return;
    const std::string path = pane.directoryLines()[line].path;
    guarded([&] { enterAndShow(side, path); });
}

void MainWindowLogic::chooseFile(Side side, std::size_t file) {
    if (busy()) return;
    const Pane& pane = paneOf(side);
    if (file >= pane.fileNames().size()) return;
    guarded([&] {
        view_.showMessage(FileInfoMessage(pane.directory(), pane.fileNames()[file],
                                          regionalSettings(), VersionLookup::WithFallback));
    });
}

void MainWindowLogic::dropFiles(const std::vector<std::string>& paths) {
    if (busy() || paths.empty()) return;
    // The folder of the first item only; a dropped folder gives its parent.
    guarded([&] { enterAndShow(Side::B, ParentDirectory(paths.front())); });
}

void MainWindowLogic::syncDriveBoxes() {
    // The view is told only of a box that really moved, so calling this on every pointer movement
    // causes no needless redrawing.
    for (Side side : {Side::A, Side::B})
        if (paneOf(side).syncDrive()) view_.paneChanged(side);
}

void MainWindowLogic::refresh() {
    // A pane that cannot be read again, or whose reading was stopped, stops
    // the refresh where it stands.
    for (Side side : {Side::A, Side::B}) {
        const std::string directory = paneOf(side).directory();
        if (directory.empty()) continue;
        if (!readAndShow(side, directory)) return;
        view_.paneChanged(side);
    }
    // Reached only when each pane that has a directory was read again; after an error or a stop
    // the old report stays.
    run_.clearReport();
    view_.reportChanged();
}

void MainWindowLogic::rereadPanesAfterFailure() {
    for (Side side : {Side::A, Side::B}) {
        std::string directory = paneOf(side).directory();
        // Climbs until a folder can be read: with /a/b/c and /a/b both gone, the pane ends on /a.
        // A stopped reading also leaves the loop, with the pane as it was.
        while (!directory.empty()) {
            try {
                readAndShow(side, directory);
                break;
            } catch (const DirectoryError&) {
                const std::string parent = ParentDirectory(directory);
                // A path that is its own parent is the top; without this test an unreadable root
                // would loop for ever.
                if (parent == directory) break;
                directory = parent;
            }
        }
        view_.paneChanged(side);
    }
}

// The report.

void MainWindowLogic::copyReport() {
    // With nothing to copy the clipboard keeps what it held.
    if (run_.report().empty()) return;
    view_.putOnClipboard(ReportText(run_.report()));
}

FileDialogSetup MainWindowLogic::fileDialog(FileDialogKind kind, bool save) const {
    if (kind == FileDialogKind::Report) {
        FileDialogSetup report{kind,    save,  "TXT",        "ﾃｷｽﾄ文書 (*.txt)",
                               "*.txt", false, reportFolder_};
        // saveReport gets only a path back from the dialog, so this type takes effect through its
        // "csv" extension alone.
        report.moreTypes = {{"CSV (ｶﾝﾏ区切り) (*.csv)", "*.csv", "csv"}};
        return report;
    }
    return {kind, save, "dat", "Aﾃﾞｨﾚｸﾄﾘ ﾌｧｲﾙ (*.dat)", "*.dat", save, dataFileFolder_};
}

void MainWindowLogic::rememberFolder(FileDialogKind kind, const std::string& chosenPath) {
    (kind == FileDialogKind::Report ? reportFolder_ : dataFileFolder_) =
        ParentDirectory(chosenPath);
}

void MainWindowLogic::saveReport() {
    const auto path = view_.chooseFile(fileDialog(FileDialogKind::Report, true));
    if (!path) return;
    // Done before anything is written, so the next dialog opens in this folder even if the save
    // fails.
    rememberFolder(FileDialogKind::Report, *path);
    // The name's extension says which: the dialog gives a name without one
    // the extension of the type chosen.
    if (IsCsvName(*path)) {
        // Without a table no file is touched. Both ReplaceFileContents here and SaveReport below
        // give a result that tests true when the saving failed.
        const std::optional<std::string> table = run_.table();
        if (!table)
            view_.showMessage(std::string(kNoTableMessage));
        else if (ReplaceFileContents(*path, *table))
            view_.showMessage(kCannotSaveMessage);
        return;
    }
    if (SaveReport(*path, run_.report())) view_.showMessage(kCannotSaveMessage);
}

// Data-file mode.

void MainWindowLogic::openDataFile() {
    const auto path = view_.chooseFile(fileDialog(FileDialogKind::DataFile, false));
    if (!path) return;
    rememberFolder(FileDialogKind::DataFile, *path);
    // The lines loaded before are gone, whatever the reading gives.
    dataFileLines_ = EntryLines();
    // The view drops the old lines before the reading starts, so it shows none that are gone if
    // ReadDataFile throws and run's guard takes over.
    showMode();
    DataFileContents contents = ReadDataFile(*path);
    // An empty file opens as an empty record, which the list then shows.
    if (contents.header == DataFileHeader::Wrong) {
        // The mode is not touched here: a window already in data-file mode stays in it, with no
        // lines.
        view_.showMessage(std::string(kWrongHeaderMessage));
        return;
    }
    // Lines and layout belong together, as compare passes both to the run; they are set before the
    // mode is turned on and shown.
    dataFileLines_ = std::move(contents.entryLines);
    dataFileLayout_ = contents.layout;
    dataFileMode_ = true;
    showMode();
}

void MainWindowLogic::closeDataFile() {
    // The layout keeps its old value, which does no harm: compare reads it only in data-file mode,
    // and openDataFile sets it before turning that mode on.
    dataFileLines_ = EntryLines();
    dataFileMode_ = false;
    showMode();
}

void MainWindowLogic::showMode() {
    view_.modeChanged();
    // Which commands run depends on the mode: Close runs in data-file mode only.
    view_.commandsChanged();
}

// The comparison.

void MainWindowLogic::compare() {
    if (busy()) return;
    // The run starts before the view is told, because report() and enabled() ask run_ whether it
    // is running. If start throws, the view never hears of a comparison.
    run_.start(dataFileMode_ ? ComparedSides::RecordsAgainst(dataFileLines_, paneB_.directory(),
                                                             dataFileLayout_)
                             : ComparedSides::Directories(paneA_.directory(), paneB_.directory()),
               [this](const ComparisonOutcome& outcome) { comparisonEnded(outcome); });
    view_.comparisonStarted();
    view_.reportChanged();
    view_.commandsChanged();
}

void MainWindowLogic::comparisonEnded(const ComparisonOutcome& outcome) {
    view_.comparisonEnded();
    // A comparison that stopped on an error leaves the scroll range as it
    // was, unless it could not even begin: then the list is empty.
    if (outcome.widest) horizontalExtent_ = *outcome.widest + kExtentMargin;
    view_.reportChanged();
    view_.commandsChanged();
    // A waiting close comes before any message: the window closes without showing the run's error
    // or its unreadable files.
    if (closeWhenCompared_) {
        closeWhenCompared_ = false;
        view_.closeWindow();
        return;
    }
    if (outcome.error) {
        try {
            // An exception_ptr gives no access to its message, so it is thrown again here just to
            // be caught and shown.
            std::rethrow_exception(outcome.error);
        } catch (const std::exception& error) {
            showError(error);
        }
        // The panes show what is there now, not what had gone.
        if (outcome.directoryFailed) rereadPanesAfterFailure();
    }
    // A file that could not be read must not let the report look clean.
    if (!run_.unreadableFiles().empty())
        view_.showError(StandardErrorText(UnreadableFilesText(run_.unreadableFiles())));
}

void MainWindowLogic::cancel() {
    // Outside a reading the flag is left alone; run_.stop() is called in either case.
    if (reading_) stopReading_ = true;
    run_.stop();
}

bool MainWindowLogic::closeRequested() {
    // The answer is false because the pane is still being read; readAndShow closes the window
    // itself once waitFor returns.
    if (reading_) {
        stopReading_ = true;
        closeWhenRead_ = true;
        return false;
    }
    if (!comparing()) return true;
    cancel();
    closeWhenCompared_ = true;
    return false;
}

}  // namespace quorvane::window
