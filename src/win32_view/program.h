#pragma once

namespace quorvane::win32_view {

// The desktop program: the main window, the About box and the dialog that
// saves a record, created in this order; runs until the main window is
// closed. An error that escapes start-up shows in the standard error box.
// Gives the program's exit code, 0.
int RunProgram();

}  // namespace quorvane::win32_view
