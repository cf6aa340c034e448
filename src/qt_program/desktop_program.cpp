#include "qt_program/desktop_program.h"

#include <QApplication>
#include <QIcon>

#include "qt_view/about_box.h"
#include "qt_view/directory_record_dialog.h"
#include "qt_view/error_box.h"
#include "qt_view/fonts.h"
#include "qt_view/main_window.h"
#include "qt_view/translations.h"

namespace quorvane::qt_program {

void PrepareApplication(QApplication& application) {
    QApplication::setApplicationName(QStringLiteral("quorvane"));
    qt_view::InstallFontSubstitutions();
    QApplication::setFont(qt_view::WindowFont());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quorvane.png")));
    qt_view::InstallJapaneseTranslations(application);
}

int RunDesktopProgram() {
    qt_view::RunGuarded(nullptr, [] {
        // Created in this order, and all living until the program ends.
        qt_view::MainWindow mainWindow;
        qt_view::AboutBox aboutBox(&mainWindow);
        qt_view::DirectoryRecordDialog recordDialog(mainWindow.logic(), &mainWindow);
        mainWindow.setAboutBox(&aboutBox);
        mainWindow.setDirectoryRecordDialog(&recordDialog);
        // The loop runs until the main window is closed, whatever other
        // window (the help topics) is still open; destroying the main
        // window then closes those.
        QObject::connect(&mainWindow, &qt_view::MainWindow::closed, qApp, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        mainWindow.show();
        QApplication::exec();
    });
    return 0;
}

}  // namespace quorvane::qt_program
