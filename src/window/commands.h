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
