// quorvane: the desktop program.

#include <QApplication>

#include "ui/Aunit2.h"
#include "ui/Unit3.h"
#include "ui/Uunit1.h"
#include "ui/error_box.h"
#include "ui/fonts.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorvane"));
    quorvane::ui::InstallFontSubstitutions();
    quorvane::ui::RunGuarded(nullptr, [] {
        quorvane::ui::TForm1 form1;
        quorvane::ui::TForm2 form2(&form1);
        quorvane::ui::TForm3 form3(form1, &form1);
        form1.setAboutBox(&form2);
        form1.setSaveDialog(&form3);
        form1.show();
        QApplication::exec();
    });
    return 0;
}
