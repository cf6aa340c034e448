/*
 * Lays out a small dialog of fixed size by hand, with a name label and a default OK button that
 * accepts it. The child widgets belong to the dialog through their parent pointer, so nothing here
 * deletes them.
 */
#include "ui/Aunit2.h"

#include <QLabel>
#include <QPushButton>

#include "ui/fonts.h"

namespace quorvane::ui {

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    setFont(WindowFont());
    setFixedSize(252, 124);
    auto* name = new QLabel(QStringLiteral("quorvane"), this);
    name->setObjectName(QStringLiteral("Label1"));
    name->setGeometry(56, 16, 180, 16);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setGeometry(88, 88, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace quorvane::ui
