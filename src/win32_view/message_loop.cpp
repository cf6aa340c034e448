#include "win32_view/message_loop.h"

#include <map>

namespace quorvane::win32_view {
namespace {

std::map<HWND, HACCEL>& Accelerators() {
    static std::map<HWND, HACCEL> tables;
    return tables;
}

InputHold* theHold = nullptr;

// How long the loop waits at most while input is held, between two looks at
// the hold.
constexpr DWORD kHeldWaitMs = 50;

// The input ranges a hold is shown, each first in line of its own: the keys,
// the mouse over windows' client areas, the mouse over their frames.
constexpr UINT kInputRanges[][2] = {
    {WM_KEYFIRST, WM_KEYLAST},
    {WM_MOUSEFIRST, WM_MOUSELAST},
    {WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK},
};

// The messages that are no input, in the gaps between those ranges.
constexpr UINT kOtherRanges[][2] = {
    {0, WM_NCMOUSEMOVE - 1},
    {WM_NCXBUTTONDBLCLK + 1, WM_KEYFIRST - 1},
    {WM_KEYLAST + 1, WM_MOUSEFIRST - 1},
    {WM_MOUSELAST + 1, 0xFFFFFFFF},
};

// The next message while input is held: everything but input, and the input
// the hold takes. False on WM_QUIT.
bool NextWhileHeld(MSG& message) {
    for (;;) {
        if (!theHold || !theHold->holding()) return GetMessageW(&message, nullptr, 0, 0) > 0;
        // Everything but key and mouse messages, posted ones too (as a key
        // posted to a window is the user's input all the same).
        bool got = false;
        for (const auto& range : kOtherRanges) {
            if (PeekMessageW(&message, nullptr, range[0], range[1],
                             PM_REMOVE | PM_QS_POSTMESSAGE | PM_QS_PAINT | PM_QS_SENDMESSAGE)) {
                got = true;
                break;
            }
        }
        if (got) return message.message != WM_QUIT;
        for (const auto& range : kInputRanges) {
            if (!PeekMessageW(&message, nullptr, range[0], range[1], PM_NOREMOVE)) continue;
            const InputHold::Verdict verdict = theHold->take(message);
            if (verdict == InputHold::Verdict::Leave) continue;
            // The first of its kind in the queue is the one just shown.
            PeekMessageW(&message, nullptr, message.message, message.message, PM_REMOVE);
            if (verdict == InputHold::Verdict::Route) return true;
        }
        MsgWaitForMultipleObjectsEx(0, nullptr, kHeldWaitMs, QS_ALLINPUT, 0);
    }
}

}  // namespace

void SetInputHold(InputHold* hold) { theHold = hold; }

void SetAccelerators(HWND topLevel, HACCEL accelerators) {
    Accelerators()[topLevel] = accelerators;
}

void ForgetWindow(HWND topLevel) { Accelerators().erase(topLevel); }

void RouteMessage(MSG& message) {
    const HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (root) {
        const auto table = Accelerators().find(root);
        if (table != Accelerators().end() && table->second &&
            TranslateAcceleratorW(root, table->second, &message))
            return;
        if ((GetWindowLongPtrW(root, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) &&
            IsDialogMessageW(root, &message))
            return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

int RunMessageLoop() {
    MSG message;
    while (NextWhileHeld(message)) RouteMessage(message);
    return static_cast<int>(message.wParam);
}

bool RunUntil(const std::function<bool()>& done) {
    MSG message;
    while (!done()) {
        if (!NextWhileHeld(message)) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        RouteMessage(message);
    }
    return true;
}

bool RunModal(HWND window, HWND owner, const std::function<bool()>& done) {
    const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled) EnableWindow(owner, FALSE);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    const bool ended = RunUntil(done);
    // The owner is enabled before the window goes, so that it takes the
    // activation back.
    if (ownerWasEnabled) EnableWindow(owner, TRUE);
    ShowWindow(window, SW_HIDE);
    if (owner && IsWindow(owner)) SetActiveWindow(owner);
    return ended;
}

}  // namespace quorvane::win32_view
