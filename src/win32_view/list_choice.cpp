/*
 * Subclasses a list box so that choosing a line sends its parent a WM_COMMAND with kLineChosen.
 * The ways of choosing travel as bits in the subclass's reference data, so a list needs no memory
 * of its own for them. ChoosableList unpacks them for each message, and both keys and mouse end in
 * TellChosen.
 */
#include "win32_view/list_choice.h"

#include <commctrl.h>

namespace quorvane::win32_view {
namespace {

constexpr UINT_PTR kSubclassId = 0x5143;

// GetKeyState is negative while a key is down, so Ctrl+Enter, say, chooses nothing.
bool PlainKey() {
    return GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0 && GetKeyState(VK_SHIFT) >= 0;
}

void TellChosen(HWND list) {
    LRESULT line = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (line == LB_ERR) {
        // The line the keyboard stands on is the one chosen.
        line = SendMessageW(list, LB_GETCARETINDEX, 0, 0);
        // In an empty list the caret can still be reported as 0, which is not below the count of
        // 0, so nothing is sent.
        if (line == LB_ERR || line >= SendMessageW(list, LB_GETCOUNT, 0, 0)) return;
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
    }
    // Sent, not posted: the parent has dealt with the choice when this returns.
    SendMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), kLineChosen),
                 reinterpret_cast<LPARAM>(list));
}

// Whether a point of the list's client area lies on one of its lines.
bool OnLine(HWND list, LPARAM point) {
    // The low word is the nearest line, the high word tells a point outside. The count refuses an
    // empty list.
    const LRESULT hit = SendMessageW(list, LB_ITEMFROMPOINT, 0, point);
    return HIWORD(hit) == 0 && LOWORD(hit) < SendMessageW(list, LB_GETCOUNT, 0, 0);
}

LRESULT CALLBACK ChoosableList(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR data) {
    const ChoiceWays ways{(data & 1) != 0, (data & 2) != 0, (data & 4) != 0};
    switch (message) {
        case WM_GETDLGCODE:
            // Claims Enter alone from the dialog keys; for other keys the list box's own answer
            // stands.
            if (lParam && reinterpret_cast<const MSG*>(lParam)->message == WM_KEYDOWN &&
                reinterpret_cast<const MSG*>(lParam)->wParam == VK_RETURN)
                return DLGC_WANTMESSAGE | DefSubclassProc(list, message, wParam, lParam);
            break;
        case WM_KEYDOWN:
            if ((wParam == VK_RETURN || (wParam == VK_SPACE && ways.space)) && PlainKey()) {
                TellChosen(list);
                return 0;
            }
            break;
        case WM_CHAR:
            // The character of Enter or Space would search the list for a line.
            if ((wParam == L'\r' || (wParam == L' ' && ways.space))) return 0;
            break;
        case WM_LBUTTONUP: {
            // The list box finishes the click first, so that its selection is up to date when the
            // parent is told.
            const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
            if (ways.click && OnLine(list, lParam)) TellChosen(list);
            return result;
        }
        case WM_LBUTTONDBLCLK: {
            const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
            if (ways.doubleClick && OnLine(list, lParam)) TellChosen(list);
            return result;
        }
        case WM_NCDESTROY:
            RemoveWindowSubclass(list, ChoosableList, kSubclassId);
            break;
        default:
            break;
    }
    return DefSubclassProc(list, message, wParam, lParam);
}

}  // namespace

void MakeChoosable(HWND listBox, ChoiceWays ways) {
    // Click and Space together give 1 | 4 = 5, which ChoosableList reads back as true, false,
    // true.
    const DWORD_PTR data = (ways.click ? 1 : 0) | (ways.doubleClick ? 2 : 0) | (ways.space ? 4 : 0);
    SetWindowSubclass(listBox, ChoosableList, kSubclassId, data);
}

}  // namespace quorvane::win32_view
