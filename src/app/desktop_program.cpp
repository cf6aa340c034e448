#include "app/desktop_program.h"

#include <QApplication>

#include "ui/Aunit2.h"
#include "ui/Unit3.h"
#include "ui/Uunit1.h"
#include "ui/error_box.h"
#include "ui/fonts.h"
#include "ui/translations.h"

namespace quorvane::app {

void PrepareApplication(QApplication& application) {
    QApplication::setApplicationName(QStringLiteral("quorvane"));
    ui::InstallFontSubstitutions();
    QApplication::setFont(ui::WindowFont());
    ui::InstallJapaneseTranslations(application);
}

int RunDesktopProgram() {
    ui::RunGuarded(nullptr, [] {
        ui::TForm1 form1;
        ui::TForm2 form2(&form1);
        ui::TForm3 form3(form1, &form1);
        form1.setAboutBox(&form2);
        form1.setSaveDialog(&form3);
        // The loop runs until the main window is closed, whatever other
        // window (the help topics) is still open; destroying the main
        // window then closes those.
        QObject::connect(&form1, &ui::TForm1::closed, qApp, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        form1.show();
        QApplication::exec();
    });
    return 0;
}

}  // namespace quorvane::app
