/*
 * Sets up COM and the common controls, builds the windows, runs the message loop until it returns
 * and then undoes the COM set-up.
 */
#include "win32_view/program.h"

// clang-format off
#include <windows.h>
#include <commctrl.h>  // after windows.h, which they need
#include <ole2.h>
// clang-format on

#include <exception>
#include <memory>

#include "platform/wide_text.h"
#include "win32_view/about_box.h"
#include "win32_view/main_window.h"
#include "win32_view/message_loop.h"
#include "win32_view/program_paths.h"
#include "win32_view/record_dialog.h"
#include "win32_view/user_dialogs.h"
#include "window/message_text.h"

namespace quorvane::win32_view {
int RunProgram() {
    // Drag and drop, the file dialogs and the accessibility objects want COM.
    const HRESULT ole = OleInitialize(nullptr);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES |
                                                       ICC_TAB_CLASSES | ICC_PROGRESS_CLASS |
                                                       ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    try {
        // The windows live inside the try block, so their destructors have run before
        // OleUninitialize below.
        MainWindow mainWindow(CurrentFolder(), ProgramFile());
        AboutBox aboutBox;
        RecordDialog recordDialog(mainWindow.logic());
        // The main window gets plain addresses; both dialogs stay in scope until the message loop
        // has returned.
        mainWindow.setAboutBox(&aboutBox);
        mainWindow.setRecordDialog(&recordDialog);
        mainWindow.show();
        RunMessageLoop();
    } catch (const std::exception& error) {
        // No owner is given, as unwinding has already destroyed the main window here.
        Dialogs().error(nullptr, window::StandardErrorText(error.what()));
    }
    // S_FALSE, meaning COM was already set up on this thread, also counts as success and needs its
    // own OleUninitialize.
    if (SUCCEEDED(ole)) OleUninitialize();
    return 0;
}

}  // namespace quorvane::win32_view
