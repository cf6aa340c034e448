#pragma once

#include <QFont>
#include <QKeySequence>
#include <QString>
#include <string_view>

#include "window/layout.h"

class QWidget;

namespace quorvane::qt_view {

// Text from the window logic's tables.
QString Text(std::string_view text);
// The font a control's entry names; the window's font when it names none.
QFont FontOf(const window::FontChoice& font);
QKeySequence KeyOf(window::Shortcut shortcut);

// Gives a widget what its entry in the layout says: object name and
// accessible description (its component name), accessible name, place, tool
// tip, font, and whether it shows at start. Captions are the caller's, since
// each kind of widget takes its own.
template <typename W>
W* Placed(W* widget, const window::ControlLayout& control);
void ApplyLayout(QWidget* widget, const window::ControlLayout& control);

template <typename W>
W* Placed(W* widget, const window::ControlLayout& control) {
    ApplyLayout(widget, control);
    return widget;
}

}  // namespace quorvane::qt_view
