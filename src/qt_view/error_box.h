#pragma once

#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace quorvane::qt_view {

// The text of the standard error box (window::StandardErrorText).
QString StandardErrorText(const std::string& message);

// Runs a command; an error it raises is shown in the standard error box and
// the program goes on.
void RunGuarded(QWidget* parent, const std::function<void()>& command);

}  // namespace quorvane::qt_view
