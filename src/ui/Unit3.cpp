#include "ui/Unit3.h"

#include "ui/Uunit1.h"
#include "ui/fonts.h"

namespace quorvane::ui {

TForm3::TForm3(TForm1& mainWindow, QWidget* parent) : QDialog(parent), mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Aﾃﾞｨﾚｸﾄﾘ情報を保存"));
    setFont(WindowFont());
    setFixedSize(347, 314);
}

}  // namespace quorvane::ui
