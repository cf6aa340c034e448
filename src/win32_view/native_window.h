#pragma once

#include <windows.h>

namespace quorvane::win32_view {

// A window of our own class whose messages reach a C++ object. The object
// owns the window: destroying it destroys the window.
class NativeWindow {
  public:
    NativeWindow() = default;
    virtual ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    HWND hwnd() const { return hwnd_; }

  protected:
    // Registers the class the first time it is named; its windows take the
    // program icon and the button-face colour.
    static void RegisterClassOnce(const wchar_t* className);
    void createWindow(const wchar_t* className, const wchar_t* title, DWORD style, DWORD exStyle,
                      HWND owner, HMENU menu = nullptr);
    // Handles a message; what it leaves goes to DefWindowProcW.
    virtual LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT byDefault(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
};

// The program's module and its icon.
HINSTANCE ProgramModule();
HICON ProgramIcon(int size);

}  // namespace quorvane::win32_view
