/*
 * Turns exceptions from user commands into an error box over the given parent. Only std::exception
 * and classes derived from it are caught; other thrown types pass on to the caller.
 */
#include "qt_view/error_box.h"

#include <exception>

#include "qt_view/qt_text.h"
#include "qt_view/user_dialogs.h"
#include "window/message_text.h"

namespace quorvane::qt_view {

QString StandardErrorText(const std::string& message) {
    return ToQt(window::StandardErrorText(message));
}

void RunGuarded(QWidget* parent, const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& e) {
        Dialogs().error(parent, StandardErrorText(e.what()));
    }
}

}  // namespace quorvane::qt_view
