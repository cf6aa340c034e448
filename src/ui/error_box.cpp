/*
 * Shows the exceptions of user commands in an error box.
 */
#include "ui/error_box.h"

#include <exception>

#include "ui/qt_text.h"
#include "ui/user_dialogs.h"

namespace quorvane::ui {

QString StandardErrorText(const std::string& message) {
    std::string text = message;
    // Compared as unsigned, since bytes above 0x7F would be negative where char is signed.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text += '.';
    return ToQt(text);
}

void RunGuarded(QWidget* parent, const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& e) {
        Dialogs().error(parent, StandardErrorText(e.what()));
    }
}

}  // namespace quorvane::ui
