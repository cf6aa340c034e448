#pragma once

#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace quorvane::ui {

// The text of the standard error box: the message, with "." appended when it
// is not empty and its last byte sorts after "." (a letter, a digit or any
// multi-byte character, but not ".", "!", ")" or a blank).
QString StandardErrorText(const std::string& message);

// Runs a command; an error it raises is shown in the standard error box and
// the program goes on.
void RunGuarded(QWidget* parent, const std::function<void()>& command);

}  // namespace quorvane::ui
