#pragma once

class QApplication;

namespace quorvane::qt_program {

// What every run of the desktop program sets up before its windows: the
// application's name and font, the font substitutions, and Qt's own Japanese
// texts for the standard dialogs and buttons.
void PrepareApplication(QApplication& application);

// Creates the main window, the About box and the save dialog, shows the main
// window and runs the event loop until the main window is closed; the help
// window goes with it. Gives the program's exit status, 0.
int RunDesktopProgram();

}  // namespace quorvane::qt_program
