// quorvane: the desktop program.

#include <QApplication>

#include "app/desktop_program.h"
#include "platform/open_file_limit.h"

int main(int argc, char** argv) {
    quorvane::RaiseOpenFileLimit();
    QApplication application(argc, argv);
    quorvane::app::PrepareApplication(application);
    return quorvane::app::RunDesktopProgram();
}
