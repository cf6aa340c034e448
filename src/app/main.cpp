// quorvane: the desktop program.

#include <QApplication>

#include "app/desktop_program.h"
#include "platform/open_file_limit.h"
#include "platform/window_locale.h"

int main(int argc, char** argv) {
    quorvane::RaiseOpenFileLimit();
    quorvane::UseUtf8WhereTheLocaleIsPlainC();
    QApplication application(argc, argv);
    quorvane::app::PrepareApplication(application);
    return quorvane::app::RunDesktopProgram();
}
