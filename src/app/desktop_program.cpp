#include "app/desktop_program.h"

#include <QApplication>
#include <QIcon>

#include "ui/about_box.h"
#include "ui/directory_record_dialog.h"
#include "ui/error_box.h"
#include "ui/fonts.h"
#include "ui/main_window.h"
#include "ui/translations.h"

namespace quorvane::app {

void PrepareApplication(QApplication& application) {
    QApplication::setApplicationName(QStringLiteral("quorvane"));
    ui::InstallFontSubstitutions();
    QApplication::setFont(ui::WindowFont());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quorvane.png")));
    ui::InstallJapaneseTranslations(application);
}

int RunDesktopProgram() {
    ui::RunGuarded(nullptr, [] {
        // Created in this order, and all living until the program ends.
        ui::MainWindow mainWindow;
        ui::AboutBox aboutBox(&mainWindow);
        ui::DirectoryRecordDialog recordDialog(mainWindow, &mainWindow);
        mainWindow.setAboutBox(&aboutBox);
        mainWindow.setDirectoryRecordDialog(&recordDialog);
        // The loop runs until the main window is closed, whatever other
        // window (the help topics) is still open; destroying the main
        // window then closes those.
        QObject::connect(&mainWindow, &ui::MainWindow::closed, qApp, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        mainWindow.show();
        QApplication::exec();
    });
    return 0;
}

}  // namespace quorvane::app
