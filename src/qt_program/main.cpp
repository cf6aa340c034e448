// quorvane: the desktop program.

#include <QApplication>

#include "platform/open_file_limit.h"
#include "platform/process_memory.h"
#include "platform/window_locale.h"
#include "qt_program/desktop_program.h"

int main(int argc, char** argv) {
    quorvane::RaiseOpenFileLimit();
    quorvane::ReturnLargeBuffersToTheSystem();
    quorvane::UseUtf8WhereTheLocaleIsPlainC();
    // The calls above come first because this constructor reads the locale from the environment;
    // the fonts and icon set next need the application to exist.
    QApplication application(argc, argv);
    quorvane::qt_program::PrepareApplication(application);
    return quorvane::qt_program::RunDesktopProgram();
}
