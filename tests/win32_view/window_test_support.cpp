/*
 * Drives and reads real windows on the test's own thread. Keys are handed straight to the
 * program's RouteMessage, clicks and queries go out as window messages, and Pump or PumpUntil then
 * handles what they leave in the queue. WindowTest swaps in RecordingDialogs for the length of one
 * test, so boxes and file dialogs return at once. Work that must happen inside a modal loop waits
 * in a list shared by the whole process until its timer fires. Everything here relies on the
 * thread's queue and key state, so it has to be called from the thread that owns the windows.
 */
#include "window_test_support.h"

#include <commctrl.h>
#include <ole2.h>
#include <oleacc.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>

#include "platform/win32/wide_text.h"
#include "win32_view/message_loop.h"

namespace quorvane::test {
namespace {

using win32::Utf8;
using win32::Wide;

VOID CALLBACK RunOnce(HWND, UINT, UINT_PTR id, DWORD);

// Work waiting for its timer, found by the timer's id, so several can wait at once. It has no lock
// and belongs to the thread that runs the windows.
std::vector<std::pair<UINT_PTR, std::function<void()>>>& Pending() {
    static std::vector<std::pair<UINT_PTR, std::function<void()>>> pending;
    return pending;
}

VOID CALLBACK RunOnce(HWND, UINT, UINT_PTR id, DWORD) {
    // Timers repeat, and the work may run a loop of its own; a timer left alive would go on firing
    // inside it.
    KillTimer(nullptr, id);
    auto& pending = Pending();
    const auto it = std::find_if(pending.begin(), pending.end(),
                                 [id](const auto& entry) { return entry.first == id; });
    // KillTimer does not take back a WM_TIMER that is already queued, so a call can come after its
    // work is gone.
    if (it == pending.end()) return;
    // Taken out of the list before it runs, because the work may call WhenLoopRuns itself, and a
    // growing vector would leave the iterator dangling.
    const std::function<void()> work = std::move(it->second);
    pending.erase(it);
    work();
}

// Does nothing: the arrival of the timer message is enough to wake a waiting loop.
VOID CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {}

// Skips the queue and gives the key to the routing the program's loop uses, so accelerators and
// dialog keys see it before the window does.
void RouteKey(HWND window, UINT message, UINT virtualKey, LPARAM flags) {
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = virtualKey;
    msg.lParam = flags;
    win32_view::RouteMessage(msg);
}

// Sets whether a key counts as held, for the accelerators that ask.
void HoldKey(UINT virtualKey, bool down) {
    BYTE keys[256];
    GetKeyboardState(keys);
    // The high bit means held. The table is read first and written back whole, so other keys keep
    // their state; it is this thread's table, not the real keyboard's.
    keys[virtualKey] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

// Each line of a key's messages: repeat count 1, the scan code.
LPARAM KeyFlags(UINT virtualKey, bool up, bool alt = false) {
    const UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    // The low word is the repeat count and the scan code starts at bit 16: a scan code of 0x2E
    // gives 0x002E0001.
    LPARAM flags = 1 | static_cast<LPARAM>(scan << 16);
    // Bit 29 says Alt is held, which makes the example 0x202E0001.
    if (alt) flags |= 1 << 29;
    // A release has bit 30, the key was down before, and bit 31, it is going up: 0xC02E0001
    // without Alt. The constants are unsigned because bit 31 does not fit a signed int.
    if (up) flags |= (1u << 30) | (1u << 31);
    return flags;
}

}  // namespace

void RecordingDialogs::message(HWND owner, const std::string& text) {
    // Recorded before onMessage runs, so the callback already finds the message in the list. The
    // test for an empty onMessage is needed, as calling an empty std::function throws.
    messages.push_back({owner, text});
    if (onMessage) onMessage(text);
}

void RecordingDialogs::error(HWND owner, const std::string& text) {
    errors.push_back({owner, text});
}

std::optional<std::string> RecordingDialogs::chooseFile(HWND,
                                                        const window::FileDialogSetup& dialog) {
    // Recorded before the answer is looked at, so a cancelled dialog counts as well.
    fileDialogs.push_back(dialog);
    if (fileAnswers.empty()) return std::nullopt;
    // Moved out first, since pop_front destroys the element.
    std::string next = std::move(fileAnswers.front());
    fileAnswers.pop_front();
    if (next.empty()) return std::nullopt;
    return next;
}

void RecordingDialogs::openWebAddress(HWND, const std::string& address) {
    webAddresses.push_back(address);
}

void WindowTest::SetUp() {
    // What the program sets up before its first window.
    static const bool started = [] {
        // Done once for the process and kept, as OLE belongs to the thread and the tests share it.
        // If the controls cannot be set up, started stays false and every later test fails at the
        // assertion.
        OleInitialize(nullptr);
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES |
                                                           ICC_TAB_CLASSES | ICC_PROGRESS_CLASS |
                                                           ICC_BAR_CLASSES};
        return InitCommonControlsEx(&controls) != FALSE;
    }();
    ASSERT_TRUE(started);
    auto recording = std::make_unique<RecordingDialogs>();
    // SetDialogs takes over the object, so the test keeps a plain pointer to it, good until
    // TearDown puts the former dialogs back.
    dialogs = recording.get();
    saved_ = win32_view::SetDialogs(std::move(recording));
}

void WindowTest::TearDown() {
    // Goes first, so that a box shown by a late message still meets the recording dialogs.
    Pump();
    // A main window that went asked the loop to end; the next test starts afresh.
    MSG quit;
    // Pump posts a quit again when it meets one, so it has to be removed here or the next test's
    // loop would end at once. The filter leaves other messages alone.
    while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    // The recorder comes back as the unused return value and is destroyed with it, hence the
    // pointer is cleared next.
    win32_view::SetDialogs(std::move(saved_));
    dialogs = nullptr;
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The loop wakes now and then to look at the time.
    const UINT_PTR tick = SetTimer(nullptr, 0, 20, Tick);
    // The condition is asked over and over, so done must be cheap and change nothing.
    win32_view::RunUntil([&] { return done() || std::chrono::steady_clock::now() > deadline; });
    KillTimer(nullptr, tick);
    // Asked once more, so a condition that came true just as the time ran out still counts.
    return done();
}

void Pump() {
    MSG message;
    // Does not wait, but messages posted by the handlers are taken in the same run, until the
    // queue is empty.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // PeekMessage has removed the quit, so it is posted again with its exit code for an
            // outer loop or TearDown. Going on here would fetch it again without end.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        win32_view::RouteMessage(message);
    }
}

void WhenLoopRuns(std::function<void()> work) {
    // With no window, the system picks a new id and any loop on this thread that dispatches
    // messages calls RunOnce, a dialog's modal loop included. The timer cannot fire before this
    // function returns, so adding the entry afterwards is in time.
    const UINT_PTR id = SetTimer(nullptr, 0, 10, RunOnce);
    Pending().emplace_back(id, std::move(work));
}

void PressKey(HWND window, UINT virtualKey, bool ctrl) {
    // Set before the key is routed, because accelerators ask for Ctrl at that moment. It is let go
    // only after the release, and has to be, or later keys would count as Ctrl keys.
    if (ctrl) HoldKey(VK_CONTROL, true);
    RouteKey(window, WM_KEYDOWN, virtualKey, KeyFlags(virtualKey, false));
    // What TranslateMessage made of the key.
    Pump();
    // The release goes to the window given even when the key has moved the focus.
    RouteKey(window, WM_KEYUP, virtualKey, KeyFlags(virtualKey, true));
    if (ctrl) HoldKey(VK_CONTROL, false);
    Pump();
}

void RouteKeyDown(HWND window, UINT virtualKey) {
    RouteKey(window, WM_KEYDOWN, virtualKey, KeyFlags(virtualKey, false));
}

void PressAltKey(HWND window, UINT virtualKey) {
    HoldKey(VK_MENU, true);
    RouteKey(window, WM_SYSKEYDOWN, virtualKey, KeyFlags(virtualKey, false, true));
    // Alt and a letter become a WM_SYSCHAR in the queue; handling it is what sets off the
    // mnemonic.
    Pump();
    RouteKey(window, WM_SYSKEYUP, virtualKey, KeyFlags(virtualKey, true, true));
    HoldKey(VK_MENU, false);
    Pump();
}

void Click(HWND window, POINT at) {
    const LPARAM point = MAKELPARAM(at.x, at.y);
    // Sent, so both are handled before SendMessageW returns. That suits a button; a list view
    // looks for the release in the queue, so ClickList posts instead.
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(window, WM_LBUTTONUP, 0, point);
    Pump();
}

void SendCommand(HWND window, int id) { SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

std::string WindowText(HWND window) {
    // One more than the length, for the closing zero; an empty title still gets a buffer of one.
    std::vector<wchar_t> text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1);
    GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return Utf8(text.data());
}

std::vector<std::string> ListBoxLines(HWND listBox) {
    std::vector<std::string> lines;
    const LRESULT count = SendMessageW(listBox, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::vector<wchar_t> text(
            static_cast<std::size_t>(SendMessageW(listBox, LB_GETTEXTLEN, i, 0)) + 1);
        SendMessageW(listBox, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        lines.push_back(Utf8(text.data()));
    }
    return lines;
}

std::string ListViewLine(HWND listView, int row) {
    // Starts out all zeros, so a row that is not there gives an empty string. A line longer than
    // 4095 characters is cut.
    std::vector<wchar_t> text(4096);
    LVITEMW item{};
    item.iSubItem = 0;
    item.pszText = text.data();
    item.cchTextMax = static_cast<int>(text.size());
    SendMessageW(listView, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return Utf8(text.data());
}

int ListViewCount(HWND listView) {
    return static_cast<int>(SendMessageW(listView, LVM_GETITEMCOUNT, 0, 0));
}

std::vector<std::string> ListViewLines(HWND listView) {
    std::vector<std::string> lines;
    for (int row = 0; row < ListViewCount(listView); ++row)
        lines.push_back(ListViewLine(listView, row));
    return lines;
}

int ListViewSelected(HWND listView) {
    // The search begins after the row given, so -1 lets row 0 be found too.
    return static_cast<int>(SendMessageW(listView, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                         MAKELPARAM(LVNI_SELECTED, 0)));
}

void SelectListViewLine(HWND listView, int row) {
    LVITEMW state{};
    // The mask names the bits to change; others keep their values.
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(listView, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&state));
}

RECT ListViewLineRect(HWND listView, int row) {
    RECT line{};
    // The message reads from left which rectangle is wanted and then overwrites it, so it has to
    // be set before sending.
    line.left = LVIR_BOUNDS;
    SendMessageW(listView, LVM_GETITEMRECT, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&line));
    return line;
}

void ClickList(HWND listView, POINT at, bool twice) {
    const LPARAM point = MAKELPARAM(at.x, at.y);
    PostMessageW(listView, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageW(listView, WM_LBUTTONUP, 0, point);
    if (twice) {
        // Windows sends the second press of a double-click as WM_LBUTTONDBLCLK in place of a
        // second WM_LBUTTONDOWN. All four are queued before any is handled.
        PostMessageW(listView, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
        PostMessageW(listView, WM_LBUTTONUP, 0, point);
    }
    Pump();
}

SIZE ClientSize(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return {client.right - client.left, client.bottom - client.top};
}

RECT PlaceInParent(HWND control) {
    RECT place;
    GetWindowRect(control, &place);
    // Screen to parent; the rectangle is converted as its two corner points.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

std::string FontFace(HWND control) {
    const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    LOGFONTW description{};
    // WM_GETFONT gives null for a control left with the system font, and the face is then empty.
    if (!font || !GetObjectW(font, sizeof description, &description)) return {};
    return Utf8(description.lfFaceName);
}

int TextWidth(HWND control, const std::string& text) {
    const std::wstring wide = Wide(text);
    const HDC dc = GetDC(control);
    // A fresh device context does not carry the control's font, so it is selected for measuring
    // and the old one put back before the context is released.
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size.cx;
}

std::optional<std::string> ClipboardText() {
    // A clipboard that cannot be opened gives the same as one without text, so a test expecting
    // text fails either way.
    if (!OpenClipboard(nullptr)) return std::nullopt;
    std::optional<std::string> text;
    // The handle stays the clipboard's: the text is copied while the clipboard is open and the
    // memory is not freed.
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = Utf8(chars);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void ClearClipboard() {
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    CloseClipboard();
}

namespace {

BOOL CALLBACK NoteTooltips(HWND window, LPARAM found) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    // Tool tips are top-level windows of their own, so they are found by class among the thread's
    // windows. TRUE keeps the enumeration going.
    if (lstrcmpiW(name, TOOLTIPS_CLASSW) == 0)
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

}  // namespace

std::string HintOf(HWND topLevel, HWND control) {
    std::vector<HWND> tooltips;
    EnumThreadWindows(GetCurrentThreadId(), NoteTooltips, reinterpret_cast<LPARAM>(&tooltips));
    for (const HWND tooltip : tooltips) {
        if (GetWindow(tooltip, GW_OWNER) != topLevel) continue;
        wchar_t text[256] = {};
        TTTOOLINFOW tool{};
        // A tool is known by its window and id together, and here the id is the control's handle.
        // cbSize must be set, since the tool tip goes by it to know the structure.
        tool.cbSize = sizeof tool;
        tool.hwnd = topLevel;
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        tool.lpszText = text;
        // Fails for a tool this tool tip does not know, and the search goes on to the next one
        // with the same owner.
        if (SendMessageW(tooltip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) {
            SendMessageW(tooltip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
            return Utf8(text);
        }
    }
    return {};
}

namespace {

std::string AccessibleText(HWND control, bool description) {
    IAccessible* accessible = nullptr;
    const HRESULT found =
        AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&accessible));
    // A text instead of an empty string, so a missing object does not pass for a control without a
    // name.
    if (FAILED(found)) return "(no accessible object " + std::to_string(found) + ")";
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    const HRESULT result = description ? accessible->get_accDescription(self, &text)
                                       : accessible->get_accName(self, &text);
    // A call can succeed with no text at all, so the pointer is tested too; SysFreeString accepts
    // null.
    std::string value = SUCCEEDED(result) && text ? Utf8(text) : std::string();
    SysFreeString(text);
    accessible->Release();
    return value;
}

}  // namespace

std::string AccessibleName(HWND control) { return AccessibleText(control, false); }
std::string AccessibleDescription(HWND control) { return AccessibleText(control, true); }

HDROP MakeDrop(const std::vector<std::string>& paths) {
    std::wstring names;
    for (const std::string& path : paths) {
        names += Wide(NativeForm(path));
        names.push_back(L'\0');
    }
    // Each name ends in a zero and the list in one more. "a/b" and "c" become a\b, zero, c, zero,
    // zero: 7 characters, 14 bytes after the 20 of the header.
    names.push_back(L'\0');
    const SIZE_T bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    // The names start right behind the header, and pFiles is that distance in bytes.
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(),
                names.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    // The memory now belongs to the caller, or to the window that gets the drop and ends it with
    // DragFinish.
    return static_cast<HDROP>(memory);
}

std::string NativeForm(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

}  // namespace quorvane::test
