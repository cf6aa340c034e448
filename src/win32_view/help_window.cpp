/*
 * Shows a help document in a window of its own, the text beside a tab control whose pages hold
 * three lists. Opening a file goes through topics_, which then supplies the title, the lines of
 * the lists and the document that text_ shows. A choice in a list goes the other way: its page and
 * line number become an anchor through topics_, and text_ scrolls to it. Layout sizes are kept at
 * 96 DPI and turned into pixels for the window's own DPI.
 */
#include "win32_view/help_window.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/paths.h"
#include "platform/win32/wide_text.h"
#include "win32_view/accessible_names.h"
#include "win32_view/dpi.h"
#include "win32_view/program_paths.h"

namespace quorvane::win32_view {
namespace {

using window::HelpPage;
using Help = window::HelpWindowControl;

constexpr wchar_t kClassName[] = L"quorvane.HelpWindow";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// The lists of the three pages, in the order of their tabs.
constexpr Help kPageLists[] = {Help::Contents, Help::Index, Help::Results};

// chooseLine hands an item's number straight to topics_, so the items must keep the order of the
// lines given; a sorting list box would open the wrong topics. Drawing is off meanwhile, so that
// the list does not repaint for each line added.
void FillList(HWND list, const std::vector<window::HelpLine>& lines) {
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const window::HelpLine& line : lines)
        SendMessageW(list, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(win32::Wide(line.title).c_str()));
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    // Turning redraw on again does not paint what changed while it was off.
    InvalidateRect(list, nullptr, TRUE);
}

}  // namespace

std::vector<std::string> HelpSearchPlaces() {
    return {CurrentFolder(), ParentDirectory(ProgramFile())};
}

// The order matters: the DPI is read from the window, the controls are built at that DPI, and
// text_ attaches to one of them. The page is chosen and the controls fitted last, when the window
// has its final size.
HelpWindow::HelpWindow() {
    const window::WindowLayout& layout = window::HelpWindowLayout();
    RegisterClassOnce(kClassName);
    const std::wstring caption = win32::Wide(layout.caption);
    createWindow(kClassName, caption.c_str(), kStyle, WS_EX_CONTROLPARENT, nullptr);
    SetAccessibleNames(hwnd(), caption, layout.name);
    const UINT dpi = DpiOf(hwnd());
    controls_.build(hwnd(), layout, dpi);
    text_.attach(control(Help::Text));

    // As large as it is meant to be, and no larger than the screen's work area.
    MONITORINFO monitor{};
    // GetMonitorInfoW fails unless the size is filled in first.
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(hwnd(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    RECT frame{0, 0, Scaled(layout.clientWidth, dpi), Scaled(layout.clientHeight, dpi)};
    // Grows the client area by caption and borders, which moves left and top below zero; the
    // frame's width is therefore right minus left, not right alone.
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, WS_EX_CONTROLPARENT, dpi);
    const int width = std::min<int>(frame.right - frame.left, work.right - work.left);
    const int height = std::min<int>(frame.bottom - frame.top, work.bottom - work.top);
    // Centred in the work area: 900 pixels in a work area from 0 to 1920 start at 510. A frame cut
    // to the work area's width starts at its left edge.
    SetWindowPos(hwnd(), nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    showPage(0);
    fit();
}

// topics_ must open the file first, since the title, the three lists and the text are all read
// from it.
void HelpWindow::openFile(const std::string& helpFile) {
    topics_.open(helpFile, HelpSearchPlaces());
    const std::wstring title = win32::Wide(topics_.title());
    SetWindowTextW(hwnd(), title.c_str());
    SetAccessibleNames(hwnd(), title, window::HelpWindowLayout().name);
    FillList(control(Help::Contents), topics_.lines(HelpPage::Contents));
    FillList(control(Help::Index), topics_.lines(HelpPage::Keywords));
    FillList(control(Help::Results), topics_.lines(HelpPage::Search));
    // Without a document the text pane says so instead, with the text topics_ gives for it.
    if (const window::HelpDocument* document = topics_.document())
        text_.show(document->blocks(), DpiOf(hwnd()));
    else
        text_.showText(topics_.missingText());
}

void HelpWindow::show() {
    // SW_SHOW would leave a minimised window minimised.
    ShowWindow(hwnd(), IsIconic(hwnd()) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(hwnd());
}

bool HelpWindow::showTopic(const std::string& anchor) { return text_.scrollTo(anchor); }

// Refills the result list alone; the text stays where it is until a result is chosen.
void HelpWindow::search(const std::string& words) {
    topics_.search(words);
    FillList(control(Help::Results), topics_.lines(HelpPage::Search));
}

void HelpWindow::chooseLine(HWND list) {
    const LRESULT line = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (line == LB_ERR) return;
    // The position in kPageLists is cast to HelpPage, so the two must keep the same order.
    for (std::size_t page = 0; page < std::size(kPageLists); ++page) {
        if (control(kPageLists[page]) != list) continue;
        if (const auto anchor =
                topics_.anchorOf(static_cast<HelpPage>(page), static_cast<std::size_t>(line)))
            showTopic(*anchor);
    }
}

// Pages are counted as they come in the layout, and a control on a page belongs to the last one
// counted. The layout must therefore list a page's controls after that page and before the next.
// For page 1, the second Page entry raises index from 0 to 1, and the controls that follow it
// show.
void HelpWindow::showPage(int page) {
    const window::WindowLayout& layout = window::HelpWindowLayout();
    // Selecting a tab by message sends no TCN_SELCHANGE, so this does not call itself again
    // through handle().
    TabCtrl_SetCurSel(control(Help::Pages), page);
    // The controls on a page show while its tab is chosen.
    int index = -1;
    for (const window::ControlLayout& blueprint : layout.controls) {
        if (blueprint.kind == window::ControlKind::Page) ++index;
        const window::ControlLayout* container = window::ParentOf(layout, blueprint);
        if (!container || container->kind != window::ControlKind::Page) continue;
        ShowWindow(controls_.get(blueprint.index), index == page ? SW_SHOW : SW_HIDE);
    }
}

void HelpWindow::fit() {
    RECT client;
    GetClientRect(hwnd(), &client);
    const UINT dpi = DpiOf(hwnd());
    // Pixels back to 96 DPI: a client width of 900 at 144 DPI is handed over as 600.
    controls_.fit(MulDiv(client.right, kBaseDpi, static_cast<int>(dpi)),
                  MulDiv(client.bottom, kBaseDpi, static_cast<int>(dpi)), dpi);
}

LRESULT HelpWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            fit();
            return 0;
        case WM_NOTIFY: {
            const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
            if (header.hwndFrom == control(Help::Pages) && header.code == TCN_SELCHANGE)
                showPage(TabCtrl_GetCurSel(control(Help::Pages)));
            text_.notify(header);
            return 0;
        }
        case WM_COMMAND: {
            const auto from = reinterpret_cast<HWND>(lParam);
            const int notification = HIWORD(wParam);
            if (from == control(Help::Query) && notification == EN_CHANGE) {
                // One character more than the text, for the terminating null. GetWindowTextW
                // returns the length without it, so "abc" takes a buffer of 4 and is cut back to
                // 3.
                std::wstring words(static_cast<std::size_t>(GetWindowTextLengthW(from)) + 1, L'\0');
                words.resize(static_cast<std::size_t>(
                    GetWindowTextW(from, words.data(), static_cast<int>(words.size()))));
                search(win32::Utf8(words));
            } else if (notification == LBN_SELCHANGE || notification == LBN_DBLCLK) {
                // The arrow keys bring LBN_SELCHANGE too, so the text follows the selection as it
                // moves.
                chooseLine(from);
            }
            return 0;
        }
        case WM_DPICHANGED: {
            controls_.rescale(HIWORD(wParam));
            const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(hwnd(), nullptr, suggested.left, suggested.top,
                         suggested.right - suggested.left, suggested.bottom - suggested.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            // The document is shown again because its blocks are laid out for the DPI passed with
            // them.
            if (const window::HelpDocument* document = topics_.document())
                text_.show(document->blocks(), HIWORD(wParam));
            return 0;
        }
        case WM_CLOSE:
            // Closed, it stays ready for the next F1.
            ShowWindow(hwnd(), SW_HIDE);
            return 0;
        default:
            return byDefault(message, wParam, lParam);
    }
}

}  // namespace quorvane::win32_view
