#pragma once

#include <windows.h>

#include <functional>

namespace quorvane::win32_view {

// The keyboard of a top-level window: its accelerator table (menu shortcuts,
// which come before the focused control's own use of a key) and the dialog
// keys (Tab, the arrow keys between buttons, mnemonics, Enter and Esc).
void SetAccelerators(HWND topLevel, HACCEL accelerators);
void ForgetWindow(HWND topLevel);

// What keeps the user's input waiting while the window is busy, in the
// queue, where the keys keep their order and their state.
class InputHold {
  public:
    enum class Verdict {
        Leave,    // it waits, and so does the input of its kind behind it
        Discard,  // it is removed
        Route,    // it is removed and handled as usual
    };
    // Whether input waits now.
    virtual bool holding() const = 0;
    // Shown the key or mouse message first in line while input waits.
    virtual Verdict take(const MSG& next) = 0;

  protected:
    ~InputHold() = default;
};
// The hold the loops ask; nullptr for none.
void SetInputHold(InputHold* hold);

// Routes one message as the program's loop does: accelerators, dialog keys,
// then the window procedure.
void RouteMessage(MSG& message);

// Runs the program's event loop until WM_QUIT; gives its exit code.
int RunMessageLoop();

// Runs the event loop until done() holds (it is asked after every message),
// or until WM_QUIT, which it leaves in the queue for the outer loop. Gives
// false when it ended for WM_QUIT.
bool RunUntil(const std::function<bool()>& done);

// Shows a window modally over its owner: the owner takes no input until
// done() holds. The window is hidden afterwards, not destroyed.
bool RunModal(HWND window, HWND owner, const std::function<bool()>& done);

}  // namespace quorvane::win32_view
