#pragma once

// The main window without a toolkit: the two directory panes and their
// links, the commands of its menu and buttons with their enabling, the
// report with its widest line, copy and save of the report, a file's
// information, data-file mode, the directory shortcuts, and the folders the
// file dialogs open in. The comparison itself runs in a ComparisonRun
// (window/comparison_run.h), which this logic starts and ends.
//
// How a view drives it:
//  - It builds its controls and menu from the tables of window/layout.h
//    (MainWindowLayout, MainMenu) and implements MainView (window/view.h).
//  - It creates one MainWindowLogic with itself as the view, then shows what
//    the logic holds: pane(Side::A) and pane(Side::B), dataFileMode() and
//    dataFileLines(), report() with horizontalExtent(), and enabled()
//    for every command's menu item and button. It shows them again whenever
//    the logic says that they changed (paneChanged, modeChanged,
//    reportChanged, commandsChanged).
//  - It tells the logic what the user did: run(Command) for a menu item or
//    button; chooseDrive, openDirectoryLine, chooseFile for the panes'
//    controls; dropFiles; syncDriveBoxes when the pointer moves over the
//    window's own surface or a drive box loses the focus; cancel for Esc or
//    the progress dialog's Cancel; closeRequested before the window closes.
//    Each of these shows its own errors in the view's standard error box.
//  - A pane's folder is read on another thread while the view waits in
//    MainView::waitFor, drawing itself, with Esc (cancel) and closing the
//    window stopping the reading.
//  - A comparison runs on a worker thread: the logic calls
//    comparisonStarted at once, the run calls showProgress after the
//    progress delay (then progressChanged now and then) and closeProgress at
//    the end, and the logic comparisonEnded, all on the view's thread
//    (through post and runAfter). The view shows comparisonRun().progress()
//    in its progress dialog.
//  - The save dialog and its check list are DirectoryRecordLogic's
//    (window/directory_record_logic.h); the help document's model is
//    HelpDocument (window/help_document.h).

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "datafile/data_file_format.h"
#include "datafile/entry_lines.h"
#include "window/commands.h"
#include "window/comparison_run.h"
#include "window/file_dialogs.h"
#include "window/pane.h"
#include "window/view.h"

namespace quorvane::window {

// Pixels added to the widest line for the result list's horizontal extent.
inline constexpr int kExtentMargin = 28;

class MainWindowLogic {
  public:
    // Both panes start at startFolder (the root when it cannot be entered),
    // which every file dialog opens in at first. The help file is named after
    // programFile (HelpFileFor).
    MainWindowLogic(MainView& view, const std::string& startFolder, const std::string& programFile);
    // A comparison under way is stopped and waited for.
    ~MainWindowLogic() = default;
    MainWindowLogic(const MainWindowLogic&) = delete;
    MainWindowLogic& operator=(const MainWindowLogic&) = delete;

    // What the view shows.
    const Pane& pane(Side side) const { return side == Side::A ? paneA_ : paneB_; }
    bool dataFileMode() const { return dataFileMode_; }
    const EntryLines& dataFileLines() const { return dataFileLines_; }
    // The report of the last comparison; none while a comparison makes one.
    const std::vector<std::string>& report() const;
    // The result list's horizontal scroll range: the widest line plus
    // kExtentMargin, measured with MainView::textWidth.
    int horizontalExtent() const { return horizontalExtent_; }
    bool comparing() const { return run_.running(); }
    // A pane's folder is being read (MainView::waitFor).
    bool reading() const { return reading_; }
    // What the commands' enabling depends on, and whether a command can run
    // now (CommandEnabled of that state).
    MainWindowState state() const { return {comparing(), dataFileMode_, reading_}; }
    bool enabled(Command command) const { return CommandEnabled(command, state()); }
    const std::string& helpFile() const { return helpFile_; }

    // What the user did. Each shows its own errors in the standard error box.
    void run(Command command);
    // A drive chosen in a pane's drive box: the box shows it and the pane
    // enters it.
    void chooseDrive(Side side, std::size_t drive);
    // The drive box shows another drive by other means; the pane stays.
    void showDrive(Side side, std::size_t drive);
    // A line of a pane's directory list opened (double-click or Enter).
    void openDirectoryLine(Side side, std::size_t line);
    // A file of a pane's file list chosen (click, Enter or Space): its
    // information.
    void chooseFile(Side side, std::size_t file);
    // Items dropped on the window: pane B goes to the first one's folder.
    void dropFiles(const std::vector<std::string>& paths);
    // Puts each drive box back on the drive of its pane's directory.
    void syncDriveBoxes();
    // Stops the comparison under way, from its first moment on: it ends with
    // the blocks found so far and a line that says where it stopped.
    void cancel();
    // The window is about to close: true when it may; during a comparison,
    // false, and the comparison is stopped and the window closed after it.
    bool closeRequested();

    // Sets a pane's directory as the commands do. Throws DirectoryError when
    // it cannot be entered (for views and tests that set a pane themselves).
    void enterDirectory(Side side, const std::string& path);
    // Reads a pane again from the disk; throws DirectoryError.
    void rereadPane(Side side);
    // Runs a command of the view's own: an error it raises shows in the
    // standard error box.
    void guarded(const std::function<void()>& command);

    // The comparison the Compare command runs, with its progress and report.
    ComparisonRun& comparisonRun() { return run_; }
    const ComparisonRun& comparisonRun() const { return run_; }
    // The date and time settings every file's time text is written in.
    const RegionalSettings& regionalSettings() const {
        return run_.comparison().regionalSettings();
    }
    // How the panes' folders are read (ReadPaneContents), on the thread of
    // MainView::waitFor; a test puts a slower reader in.
    using FolderReader = std::function<std::optional<PaneContents>(
        const std::string& canonical, SystemError& error, const std::function<bool()>& stopping)>;
    void setFolderReader(FolderReader reader) { folderReader_ = std::move(reader); }

    // What a file dialog for kind shows, opening in the folder where a file
    // of that kind was chosen last; remember that folder after a choice.
    FileDialogSetup fileDialog(FileDialogKind kind, bool save) const;
    void rememberFolder(FileDialogKind kind, const std::string& chosenPath);

  private:
    Pane& paneOf(Side side) { return side == Side::A ? paneA_ : paneB_; }
    void enterAndShow(Side side, const std::string& path);
    // Whether the user's commands wait: a comparison runs or a folder is read.
    bool busy() const { return comparing() || reading_; }
    // Reads a folder for a pane off the view's thread while the view waits,
    // and shows it; false when the reading was stopped. Throws DirectoryError
    // when it cannot be read, and the pane stays where it was.
    bool readAndShow(Side side, const std::string& canonical);
    void compare();
    void comparisonEnded(const ComparisonOutcome& outcome);
    // A directory the comparison could not read: each pane reads its own
    // again, or the nearest readable one above it (a reading stopped leaves
    // it as it is).
    void rereadPanesAfterFailure();
    void copyReport();
    void saveReport();
    void refresh();
    void openDataFile();
    void closeDataFile();
    // Tells the view of a change of the data-file mode or its lines, and of
    // the commands' enabling when the state changed.
    void showMode();
    void showError(const std::exception& error);

    MainView& view_;
    Pane paneA_;
    Pane paneB_;
    bool dataFileMode_ = false;
    EntryLines dataFileLines_;
    // Five lines a record, or six where the data file records the contents'
    // hash, which the comparison then compares.
    RecordLayout dataFileLayout_ = RecordLayout::Plain;
    int horizontalExtent_ = kExtentMargin;
    std::string helpFile_;
    std::string startFolder_;
    std::string reportFolder_;
    std::string dataFileFolder_;
    bool closeWhenCompared_ = false;

    // The reading of a folder.
    FolderReader folderReader_ = ReadPaneContents;
    bool reading_ = false;
    std::atomic<bool> stopReading_{false};
    bool closeWhenRead_ = false;

    // Last, so that it goes first: it stops and waits for a comparison under
    // way, which reads the data file's lines.
    ComparisonRun run_;
};

}  // namespace quorvane::window
