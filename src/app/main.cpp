// quorvane: the desktop program.

#include <QApplication>

#include "app/desktop_program.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    quorvane::app::PrepareApplication(application);
    return quorvane::app::RunDesktopProgram();
}
