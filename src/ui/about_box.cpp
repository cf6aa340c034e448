/*
 * Lays out a modal version box of fixed size, with labels at fixed positions and an OK button that
 * accepts it, and changes how QDialog treats Esc.
 */
#include "ui/about_box.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "ui/fonts.h"

namespace quorvane::ui {
namespace {

QLabel* Label(QWidget* parent, const char* name, const QString& text, QPoint at,
              const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAccessibleDescription(QLatin1String(name));
    label->setAccessibleName(text);
    // Must be set before adjustSize, which measures the text in the label's current font.
    label->setFont(font);
    label->move(at);
    label->adjustSize();  // labels size themselves to their text
    return label;
}

// Works on its own copy, so the constructor can derive both the 21-pixel bold and the 12-pixel
// plain font from one arial.
QFont Sized(QFont font, int pixels, bool bold) {
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}  // namespace

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    setFont(WindowFont());
    setFixedSize(252, 124);
    setModal(true);

    const QFont arial(QStringLiteral("Arial"));
    Label(this, "Label1", QStringLiteral("quorvane"), {8, 8}, Sized(arial, 21, true));
    Label(this, "Label3", QLatin1String(kReleaseDate), {72, 40}, Sized(WindowFont(), 12, true));
    Label(this, "Label2", QStringLiteral("Copyright (C) 2002 quorvane"), {8, 56},
          Sized(arial, 12, false));
    Label(this, "Label4", QStringLiteral("フリーソフトウエア"), {8, 80}, WindowFont());
    Label(this, "Label5", QStringLiteral("e-mail quorvane@example.org"), {8, 104}, WindowFont());

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setAccessibleDescription(QStringLiteral("Button1"));
    ok->setAccessibleName(QStringLiteral("OK"));
    ok->setGeometry(184, 8, 57, 25);
    // As the default button it also answers Enter, which keyPressEvent passes on to QDialog.
    ok->setDefault(true);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutBox::keyPressEvent(QKeyEvent* event) {
    // The box has no cancel button, so Esc does nothing.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event without calling QDialog keeps its usual reject on Esc from running;
        // the title bar's close button still works.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace quorvane::ui
