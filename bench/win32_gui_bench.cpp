// Times the Win32 window on a big folder: the folder read alone, the start
// in it (the window made and shown), entering it from its parent and leaving
// it again, each until the window has drawn what it shows.
//   win32_gui_bench FOLDER

// clang-format off
#include <windows.h>
#include <commctrl.h>  // after windows.h, which it needs
// clang-format on

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/paths.h"
#include "platform/win32/wide_text.h"
#include "win32_view/main_window.h"
#include "win32_view/message_loop.h"
#include "win32_view/program_paths.h"
#include "window/pane.h"

using namespace quorvane;
using Clock = std::chrono::steady_clock;

namespace {

long long MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// What is waiting now, the painting too.
void Settle(HWND window) {
    UpdateWindow(window);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) win32_view::RouteMessage(message);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: win32_gui_bench FOLDER\n");
        return 2;
    }
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    SystemError error;
    const auto folder = CanonicalPath(win32::Utf8(argv[1]), error);
    if (!folder) {
        std::fprintf(stderr, "cannot enter the folder\n");
        return 2;
    }
    const std::string parent = ParentDirectory(*folder);

    auto start = Clock::now();
    const auto contents = window::ReadPaneContents(*folder, error);
    const long long read = MillisecondsSince(start);
    if (!contents) return 2;

    start = Clock::now();
    auto form = std::make_unique<win32_view::MainWindow>(*folder, win32_view::ProgramFile());
    form->show();
    Settle(form->hwnd());
    const long long started = MillisecondsSince(start);

    form->logic().enterDirectory(Side::A, parent);
    Settle(form->hwnd());
    start = Clock::now();
    form->logic().enterDirectory(Side::A, *folder);
    Settle(form->hwnd());
    const long long entered = MillisecondsSince(start);
    start = Clock::now();
    form->logic().enterDirectory(Side::A, parent);
    Settle(form->hwnd());
    const long long left = MillisecondsSince(start);

    std::printf("files %zu\nread_ms %lld\nstart_ms %lld\nenter_ms %lld\nleave_ms %lld\n",
                contents->files.size(), read, started, entered, left);
    return 0;
}
