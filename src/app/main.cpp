// quorvane: the desktop program.

#include <QApplication>

#include "app/desktop_program.h"
#include "platform/open_file_limit.h"
#include "platform/process_memory.h"
#include "platform/window_locale.h"

// Adjusts the process before Qt starts, then sets up the application and runs its windows.
int main(int argc, char** argv) {
    quorvane::RaiseOpenFileLimit();
    quorvane::ReturnLargeBuffersToTheSystem();
    quorvane::UseUtf8WhereTheLocaleIsPlainC();
    // Must outlive the windows, which RunDesktopProgram creates and destroys before it returns.
    QApplication application(argc, argv);
    quorvane::app::PrepareApplication(application);
    return quorvane::app::RunDesktopProgram();
}
