/*
 * Builds a modal box of fixed size from a layout table: label entries become labels, the others
 * push buttons that close the box when clicked. Captions, sizes and the window's name come from
 * the table, so a change of wording or size belongs there.
 */
#include "qt_view/about_box.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "qt_view/fonts.h"
#include "qt_view/from_layout.h"

namespace quorvane::qt_view {

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    const window::WindowLayout& layout = window::AboutBoxLayout();
    setObjectName(Text(layout.name));
    setWindowTitle(Text(layout.caption));
    setFont(WindowFont());
    setFixedSize(layout.clientWidth, layout.clientHeight);
    setModal(true);
    for (const window::ControlLayout& control : layout.controls) {
        if (control.kind == window::ControlKind::Label) {
            // The box is the parent and deletes the control with itself, so no pointer is kept.
            auto* label = Placed(new QLabel(Text(control.caption), this), control);
            label->adjustSize();  // labels size themselves to their text
            continue;
        }
        auto* button = Placed(new QPushButton(Text(control.caption), this), control);
        button->setDefault(control.isDefault);
        button->setFocus();
        connect(button, &QPushButton::clicked, this, &QDialog::accept);
    }
}

// QDialog would reject the box on Esc, so that key is kept from it; others pass through, and Enter
// still presses the default button.
void AboutBox::keyPressEvent(QKeyEvent* event) {
    // The box has no cancel button, so Esc does nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace quorvane::qt_view
