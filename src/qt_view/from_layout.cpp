/*
 * Translates the window logic's layout values into Qt ones: UTF-8 text, fonts, key sequences and
 * widget properties.
 */
#include "qt_view/from_layout.h"

#include <QWidget>

#include "qt_view/fonts.h"

namespace quorvane::qt_view {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont FontOf(const window::FontChoice& font) {
    if (font.family.empty()) return WindowFont();
    QFont own(Text(font.family));
    own.setPixelSize(font.pixels);
    own.setBold(font.bold);
    return own;
}

QKeySequence KeyOf(window::Shortcut shortcut) {
    if (!shortcut) return {};
    // Codes 0x70 to 0x7B map to F1 to F12, and others are counted from 'A'. So 0x74 gives F1 + 4,
    // which is F5, and 'S' gives A + 18, which is S.
    const unsigned char key = shortcut.virtualKey;
    const auto qtKey = static_cast<Qt::Key>(key >= 0x70 && key <= 0x7B ? Qt::Key_F1 + (key - 0x70)
                                                                       : Qt::Key_A + (key - 'A'));
    return QKeySequence(
        QKeyCombination(shortcut.ctrl ? Qt::ControlModifier : Qt::NoModifier, qtKey));
}

void ApplyLayout(QWidget* widget, const window::ControlLayout& control) {
    widget->setObjectName(Text(control.name));
    widget->setAccessibleDescription(Text(control.name));
    widget->setAccessibleName(Text(control.accessibleName));
    widget->setGeometry(control.place.left, control.place.top, control.place.width,
                        control.place.height);
    if (!control.hint.empty()) widget->setToolTip(Text(control.hint));
    // A control without a font of its own is left alone and inherits its parent's.
    if (!control.font.family.empty()) widget->setFont(FontOf(control.font));
    // A negative tab order takes the control out of keyboard and mouse focus. Group boxes and
    // labels are exempt and keep the policy of their widget.
    if (control.tabOrder < 0 && control.kind != window::ControlKind::GroupBox &&
        control.kind != window::ControlKind::Label)
        widget->setFocusPolicy(Qt::NoFocus);
    if (!control.shownAtStart) widget->hide();
}

}  // namespace quorvane::qt_view
