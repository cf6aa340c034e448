#pragma once

namespace quorvane::window {

// What the user can ask of the main window. Each menu item and button runs
// one; a view passes them to MainWindowLogic::run.
enum class Command {
    Compare,
    SaveDirectoryRecord,
    OpenDataFile,
    SaveReport,
    Refresh,
    Exit,
    CopyReport,
    WindowsDirectoryToA,
    WindowsDirectoryToB,
    SystemDirectoryToA,
    SystemDirectoryToB,
    DesktopToA,
    DesktopToB,
    CopyPaneAToB,
    CopyPaneBToA,
    ShowHelpTopics,
    OpenHomepage,
    ShowAbout,
    CloseDataFile,
    CancelComparison,
    None,  // a menu entry that runs nothing (a submenu, a separator)
};

// What decides which commands of the main window can run.
struct MainWindowState {
    bool comparing = false;
    bool dataFileMode = false;
    bool reading = false;  // a pane's folder is being read
    bool operator==(const MainWindowState&) const = default;
};

// Whether a command can run in a state, the one rule both views show: during
// a comparison only Cancel, and Exit, which stops it first; while a folder is
// read only Exit, which stops the reading first; closing the data file only
// in data-file mode, where its button shows.
bool CommandEnabled(Command command, const MainWindowState& state);

// What the user can ask of the dialog that saves a record of directory A; a
// view passes them to DirectoryRecordLogic::run.
enum class RecordCommand {
    CheckAll,
    InvertChecks,
    UncheckAll,
    CheckUpToSelected,
    CheckFromSelected,
    Count,
    Information,
    Save,
    None,
};

}  // namespace quorvane::window
