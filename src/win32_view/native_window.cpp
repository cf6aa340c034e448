/*
 * Ties a Win32 window to a C++ object. createWindow passes the object's address through
 * CreateWindowExW, Procedure stores it in the window's user data at WM_NCCREATE, and from then on
 * messages go to the virtual handle, which falls back on byDefault. A class name must be
 * registered with RegisterClassOnce before createWindow uses it.
 */
#include "win32_view/native_window.h"

namespace quorvane::win32_view {
namespace {

// The ICON resource of resources/windows/quorvane.rc.
constexpr int kProgramIconId = 1;

}  // namespace

HINSTANCE ProgramModule() { return GetModuleHandleW(nullptr); }

HICON ProgramIcon(int size) {
    // Shared icons belong to the system, which frees them with the module.
    return static_cast<HICON>(LoadImageW(ProgramModule(), MAKEINTRESOURCEW(kProgramIconId),
                                         IMAGE_ICON, size, size, LR_SHARED));
}

// The derived parts are already gone here, so the messages DestroyWindow sends reach this class's
// handle, not an override.
NativeWindow::~NativeWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
}

void NativeWindow::RegisterClassOnce(const wchar_t* className) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(ProgramModule(), className, &existing)) return;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = ProgramModule();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.hIcon = ProgramIcon(GetSystemMetrics(SM_CXICON));
    windowClass.hIconSm = ProgramIcon(GetSystemMetrics(SM_CXSMICON));
    windowClass.lpszClassName = className;
    RegisterClassExW(&windowClass);
}

void NativeWindow::createWindow(const wchar_t* className, const wchar_t* title, DWORD style,
                                DWORD exStyle, HWND owner, HMENU menu) {
    // Procedure sets hwnd_ during this call, so handle can already use it in WM_CREATE.
    CreateWindowExW(exStyle, className, title, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, owner, menu, ProgramModule(), this);
}

LRESULT NativeWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    return byDefault(message, wParam, lParam);
}

LRESULT NativeWindow::byDefault(UINT message, WPARAM wParam, LPARAM lParam) {
    // The dialog keys move the focus with this dialog message, which only a
    // dialog's own procedure knows (a group box's mnemonic focuses the
    // control after it).
    if (message == WM_NEXTDLGCTL) {
        // With a nonzero low word of lParam, wParam is the window to focus; otherwise wParam 0
        // means the next tab stop and nonzero the previous one.
        const HWND next = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                         : GetNextDlgTabItem(hwnd_, GetFocus(), wParam != 0);
        if (next) SetFocus(next);
        return 0;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK NativeWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<NativeWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Some messages, such as WM_GETMINMAXINFO, can come before WM_NCCREATE has stored the object.
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    const LRESULT result = self->handle(message, wParam, lParam);
    // The last message of a window: clearing hwnd_ keeps the destructor from destroying it again.
    // As self is still used here, handle must not delete the object during this message.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
    }
    return result;
}

}  // namespace quorvane::win32_view
