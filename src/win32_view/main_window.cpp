/*
 * Runs the program's main window and stands between Windows and logic_. User input arrives in
 * handle(), which turns it into calls on logic_; logic_ calls back into methods such as
 * reportChanged and modeChanged, which read its state and put it into the controls. Work from
 * other threads comes in through post() and runs on the window's thread. waiting_ and progress_
 * together decide whether input is held back during long work. The controls must exist before
 * logic_ is made, and the lists must let go of its lines before it is destroyed.
 */
#include "win32_view/main_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <atomic>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "platform/win32/wide_text.h"
#include "win32_view/about_box.h"
#include "win32_view/accessible_names.h"
#include "win32_view/dpi.h"
#include "win32_view/help_window.h"
#include "win32_view/menus.h"
#include "win32_view/progress_dialog.h"
#include "win32_view/record_dialog.h"
#include "win32_view/user_dialogs.h"
#include "window/layout.h"

namespace quorvane::win32_view {
namespace {

using window::Command;
using Control = window::MainWindowControl;

constexpr wchar_t kClassName[] = L"quorvane.MainWindow";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// Tab and the mnemonics move between the controls, as in a dialog.
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;
// Posted to itself when work was posted from another thread.
constexpr UINT kRunPosted = WM_APP + 1;
// How often the clipboard is asked for while another program holds it.
constexpr int kClipboardTries = 10;

// command() subtracts the same base to get the Command back, so menu items, accelerators and
// buttons must all take their ids from here.
int CommandId(Command command) { return MainWindow::kCommandIdBase + static_cast<int>(command); }

// The width of a line in a font, in pixels. One device context a thread: the
// comparison's thread measures the report's lines.
int WidthIn(const Font& font, std::string_view line) {
    struct Measuring {
        HDC dc = CreateCompatibleDC(nullptr);
        HFONT font = nullptr;
        ~Measuring() { DeleteDC(dc); }
    };
    thread_local Measuring measuring;
    // The device context keeps its font between calls, so a run of lines in one font selects it
    // only once.
    if (measuring.font != font.handle()) {
        SelectObject(measuring.dc, font.handle());
        measuring.font = font.handle();
    }
    const std::wstring text = win32::Wide(line);
    SIZE size{};
    GetTextExtentPoint32W(measuring.dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// Whether a control of the layout is the frame or stands in it.
bool InFrame(const window::ControlLayout& blueprint, Control frame) {
    return blueprint.index == window::IndexOf(frame) ||
           blueprint.parent == static_cast<int>(window::IndexOf(frame));
}

}  // namespace

// The two fonts are made at 96 DPI whatever the screen, because the line lists take their extent
// at 96 DPI and scale it themselves. The menu is built before the window, which is created with
// it.
MainWindow::MainWindow(const std::string& startFolder, const std::string& programFile)
    : resultFont_(FontFor(window::ControlOf(Control::ResultList).font, kBaseDpi)),
      dataFileFont_(FontFor(window::ControlOf(Control::DataFileLines).font, kBaseDpi)) {
    RegisterClassOnce(kClassName);
    const window::WindowLayout& layout = window::MainWindowLayout();
    const std::vector<MenuEntry> entries = MenuEntries(window::MainMenu(), kCommandIdBase);
    menu_ = BuildMenuBar(entries);
    accelerators_ = BuildAccelerators(entries);
    createWindow(kClassName, win32::Wide(layout.caption).c_str(), kStyle, kExStyle, nullptr, menu_);
    SetAccessibleNames(hwnd(), win32::Wide(layout.caption), layout.name);
    SetAccelerators(hwnd(), accelerators_);

    const UINT dpi = DpiOf(hwnd());
    PlaceWithClientSize(hwnd(), {0, 0}, layout.clientWidth, layout.clientHeight, dpi);

    controls_.build(
        hwnd(), layout, dpi, [](const window::ControlLayout& blueprint, ControlMaking& making) {
            // The result list and the data file's lines hold no text of their
            // own: a report may have a million lines; nor do the panes'
            // lists: a folder may hold 200,000 files.
            using window::IsControl;
            const bool lineList = IsControl(blueprint, Control::ResultList) ||
                                  IsControl(blueprint, Control::DataFileLines);
            const bool paneList = blueprint.kind == window::ControlKind::DirectoryList ||
                                  blueprint.kind == window::ControlKind::FileList;
            // With LVS_OWNERDATA the list view keeps a count of lines and asks for their text by
            // WM_NOTIFY, which handle() passes on. The low 16 bits of a style mean something
            // different to each window class, so the list box's bits must not reach the list view.
            if (lineList || paneList) {
                making.className = WC_LISTVIEWW;
                // The window styles kept, the list box's own replaced.
                making.style = (making.style & 0xFFFF0000u & ~WS_VSCROLL) | LVS_REPORT |
                               LVS_OWNERDATA | LVS_NOCOLUMNHEADER | LVS_SINGLESEL |
                               LVS_SHOWSELALWAYS;
                // The report's lines are drawn as a list box draws them.
                if (lineList) making.style |= LVS_OWNERDRAWFIXED;
            }
            // The two buttons carry their commands' ids, so a click takes the same path through
            // command() as the menu item.
            if (IsControl(blueprint, Control::CompareButton))
                making.id = CommandId(Command::Compare);
            if (IsControl(blueprint, Control::CloseDataFileButton))
                making.id = CommandId(Command::CloseDataFile);
        });
    results_.attach(control(Control::ResultList));
    dataFileLines_.attach(control(Control::DataFileLines));
    paneView(Side::A).attach(control(Control::PaneADrive), control(Control::PaneADirectories),
                             control(Control::PaneAFiles));
    paneView(Side::B).attach(control(Control::PaneBDrive), control(Control::PaneBDirectories),
                             control(Control::PaneBFiles));

    // logic_ is still null while MainWindowLogic is being constructed, so its constructor must not
    // call back into methods here that read logic_. The calls that follow bring its first state
    // into the controls.
    logic_ = std::make_unique<window::MainWindowLogic>(*this, startFolder, programFile);
    paneChanged(Side::A);
    paneChanged(Side::B);
    modeChanged();
    reportChanged();
    commandsChanged();
}

MainWindow::~MainWindow() {
    // The lists ask the logic for their lines no more.
    results_.clear();
    dataFileLines_.clear();
    // From here on handle() finds no logic_ and leaves messages to the default, so the
    // DestroyWindow below does not run the WM_DESTROY case.
    logic_.reset();
    SetInputHold(nullptr);
    if (hwnd()) {
        ForgetWindow(hwnd());
        DestroyWindow(hwnd());
    }
    if (accelerators_) DestroyAcceleratorTable(accelerators_);
}

void MainWindow::show() {
    RECT frame;
    GetWindowRect(hwnd(), &frame);
    const POINT at = CentredOn(nullptr, {frame.right - frame.left, frame.bottom - frame.top});
    SetWindowPos(hwnd(), nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Each time the window is shown, which is harmless.
    DragAcceptFiles(hwnd(), TRUE);
    ShowWindow(hwnd(), SW_SHOW);
    UpdateWindow(hwnd());
    SetForegroundWindow(hwnd());
    restoreFocus();
}

// What the logic shows.

void MainWindow::showMessage(const std::string& text) { Dialogs().message(hwnd(), text); }

void MainWindow::showError(const std::string& text) { Dialogs().error(hwnd(), text); }

std::optional<std::string> MainWindow::chooseFile(const window::FileDialogSetup& dialog) {
    return Dialogs().chooseFile(hwnd(), dialog);
}

// The list is given a reference to the logic's lines, not a copy. They must stay in place until
// the next show or clear, so this has to run again whenever the report is replaced.
void MainWindow::reportChanged() {
    const std::vector<std::string>& lines = logic_->reportLines();
    results_.show(
        lines.size(), [&lines](std::size_t i) { return std::string_view(lines[i]); },
        logic_->horizontalExtent());
}

void MainWindow::paneChanged(Side side) { paneView(side).show(logic_->pane(side)); }

// Swaps pane A's frame for the data file's frame, or back, and refills the data file's lines.
// Controls in neither frame are left as they are.
void MainWindow::modeChanged() {
    const bool dataFileMode = logic_->dataFileMode();
    // Pane A keeps its state while hidden.
    HWND focus = GetFocus();
    for (const window::ControlLayout& blueprint : window::MainWindowLayout().controls) {
        const HWND item = controls_.get(blueprint.index);
        if (InFrame(blueprint, Control::PaneAFrame))
            ShowWindow(item, dataFileMode ? SW_HIDE : SW_SHOW);
        if (InFrame(blueprint, Control::DataFileFrame))
            ShowWindow(item, dataFileMode ? SW_SHOW : SW_HIDE);
        // A null focus from here on means that the focused control has just been hidden.
        if (item == focus && !IsWindowVisible(item)) focus = nullptr;
    }
    const EntryLines& lines = logic_->dataFileLines();
    // As wide as its widest line, measured as the report's are, in its own font.
    int widest = 0;
    // Goes through every line, so the time grows with the file; without lines the extent is 0 and
    // the margin is left out.
    EntryLines::Cursor cursor(lines);
    for (std::string_view line; cursor.next(line);)
        widest = std::max(widest, WidthIn(dataFileFont_, line));
    dataFileLines_.show(
        lines.size(), [&lines](std::size_t i) { return lines[i]; },
        lines.empty() ? 0 : widest + window::kExtentMargin);
    // Keys would go to a hidden control otherwise. Only the active window does this, so that the
    // focus is not taken from a dialog or another program.
    if (!focus && GetActiveWindow() == hwnd()) SetFocus(GetNextDlgTabItem(hwnd(), nullptr, FALSE));
}

void MainWindow::commandsChanged() {
    for (const auto& item : window::MainMenu()) {
        // Other kinds of menu item carry no command to enable.
        if (item.kind != window::MenuItemKind::Command) continue;
        EnableMenuItem(menu_, static_cast<UINT>(CommandId(item.command)),
                       MF_BYCOMMAND | (logic_->enabled(item.command) ? MF_ENABLED : MF_GRAYED));
    }
    DrawMenuBar(hwnd());
    EnableWindow(control(Control::CompareButton), logic_->enabled(Command::Compare));
    EnableWindow(control(Control::CloseDataFileButton), logic_->enabled(Command::CloseDataFile));
}

void MainWindow::comparisonStarted() {
    waiting_ = true;
    // From now on take() judges the input; the cursor is set by hand because WM_SETCURSOR comes
    // only when the pointer moves.
    SetInputHold(this);
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

void MainWindow::comparisonEnded() {
    waiting_ = false;
    SetInputHold(nullptr);
    POINT at;
    GetCursorPos(&at);
    // The arrow again at once, not at the next move of the pointer.
    if (WindowFromPoint(at) && GetAncestor(WindowFromPoint(at), GA_ROOT) == hwnd())
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

// Once progress_ is set, holding() is false, so the dialog gets its input, and disabling the main
// window blocks input there instead. Cancelling only asks the logic to stop; the dialog stays
// until closeProgress.
void MainWindow::showProgress() {
    progress_ = std::make_unique<ProgressDialog>(hwnd(), [this] {
        logic_->cancel();
        progressChanged();
    });
    progressChanged();
    // Modal: the main window takes no input while the dialog shows.
    EnableWindow(hwnd(), FALSE);
    progress_->show();
}

void MainWindow::progressChanged() {
    // Without a dialog there is nothing to update, so this may be called at any time.
    if (progress_) progress_->showProgress(logic_->comparisonRun().progress());
}

void MainWindow::closeProgress() {
    if (!progress_) return;
    // The main window is enabled before the dialog goes, so that it takes the
    // activation back.
    EnableWindow(hwnd(), TRUE);
    progress_.reset();
}

// Runs work on a second thread while this one goes on handling messages, and returns when work has
// ended. The thread uses local variables by reference, so it must be joined before they go. work
// must not throw: an exception leaving a thread ends the program.
void MainWindow::waitFor(const std::function<void()>& work) {
    // Input waits as during a comparison, Esc stops the reading, and the
    // window draws itself meanwhile.
    const bool wasWaiting = waiting_;
    waiting_ = true;
    SetInputHold(this);
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    std::atomic<bool> done = false;
    std::thread reader([&] {
        work();
        // Set before the message is posted; the other way round, the loop could wake, find done
        // still false and go back to sleep.
        done = true;
        PostMessageW(hwnd(), WM_NULL, 0, 0);  // wakes the loop up
    });
    if (!RunUntil([&] { return done.load(); })) logic_->cancel();  // the program ends
    reader.join();
    // Within a comparison, waiting_ was true already, so the hold and the wait cursor stay for the
    // comparison to end.
    waiting_ = wasWaiting;
    if (!waiting_) comparisonEnded();
}

int MainWindow::textWidth(std::string_view line) const { return WidthIn(resultFont_, line); }

// May be called from any thread. The lock covers the queue alone, and the message makes the
// window's thread run it.
void MainWindow::post(std::function<void()> work) {
    {
        const std::lock_guard<std::mutex> lock(postedLock_);
        posted_.push_back(std::move(work));
    }
    PostMessageW(hwnd(), kRunPosted, 0, 0);
}

// Empties the queue in the order of posting, so a later kRunPosted may find nothing left. Each
// piece is taken out under the lock but run without it, so that work may itself call post()
// without a deadlock.
void MainWindow::runPosted() {
    for (;;) {
        std::function<void()> work;
        {
            const std::lock_guard<std::mutex> lock(postedLock_);
            if (posted_.empty()) return;
            work = std::move(posted_.front());
            posted_.pop_front();
        }
        work();
    }
}

// Runs work once, since the WM_TIMER case kills the timer when it first fires. timers_ has no
// lock, so this belongs to the window's thread.
void MainWindow::runAfter(std::chrono::milliseconds delay, std::function<void()> work) {
    const UINT_PTR id = nextTimer_++;
    timers_[id] = std::move(work);
    SetTimer(hwnd(), id, static_cast<UINT>(delay.count()), nullptr);
}

void MainWindow::putOnClipboard(const std::string& text) {
    const std::wstring wide = win32::Wide(text);
    bool opened = false;
    // Ends at the first success without a pause; ten failed tries take about 200 milliseconds,
    // during which the window stands still.
    for (int i = 0; i < kClipboardTries && !(opened = OpenClipboard(hwnd())); ++i) Sleep(20);
    // Held by another program: nothing is copied.
    if (!opened) return;
    // Also makes this window the clipboard's owner, which it must be to put data there.
    EmptyClipboard();
    // The terminating null is part of CF_UNICODETEXT: "ab" takes 3 characters, 6 bytes.
    const SIZE_T bytes = (wide.size() + 1) * sizeof(wchar_t);
    if (const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* place = GlobalLock(memory)) {
            std::memcpy(place, wide.c_str(), bytes);
            GlobalUnlock(memory);
            // Once the clipboard has accepted the memory it belongs to the system and must not be
            // freed here; if refused, it is still ours.
            if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

void MainWindow::showRecordDialog() {
    if (recordDialog_) recordDialog_->showModal(hwnd());
}

void MainWindow::showAboutBox() {
    if (aboutBox_) aboutBox_->showModal(hwnd());
}

void MainWindow::showHelp(const std::string& helpFile) {
    // Made at the first call and kept, since closing the help window only hides it.
    if (!help_) help_ = std::make_unique<HelpWindow>();
    help_->openFile(helpFile);
    help_->show();
}

void MainWindow::openWebAddress(const std::string& address) {
    Dialogs().openWebAddress(hwnd(), address);
}

// Posted, so that a caller inside the logic has returned before the window, and the logic's work
// with it, can come to an end.
void MainWindow::closeWindow() { PostMessageW(hwnd(), WM_CLOSE, 0, 0); }

// While a comparison runs without its dialog.

bool MainWindow::holding() const { return waiting_ && !progress_; }

InputHold::Verdict MainWindow::take(const MSG& next) {
    // Messages for other top-level windows, such as the help window, are not held.
    if (GetAncestor(next.hwnd, GA_ROOT) != hwnd()) return Verdict::Leave;
    switch (next.message) {
        case WM_KEYDOWN:
            if (next.wParam != VK_ESCAPE) return Verdict::Leave;
            logic_->cancel();
            return Verdict::Discard;
        case WM_SYSKEYDOWN:
            // Alt+F4 closes the window, which stops the comparison first.
            if (next.wParam != VK_F4) return Verdict::Leave;
            // Takes the same way as the close box, through closeRequested in handle().
            PostMessageW(hwnd(), WM_CLOSE, 0, 0);
            return Verdict::Discard;
        case WM_MOUSEMOVE:
            return Verdict::Discard;
        default:
            // The frame: its close box, and moving the window.
            return next.message >= WM_NCMOUSEMOVE && next.message <= WM_NCXBUTTONDBLCLK
                       ? Verdict::Route
                       : Verdict::Leave;
    }
}

// What the user did.

void MainWindow::command(int id, int notification, HWND from) {
    for (Side side : {Side::A, Side::B}) {
        PaneView& pane = paneView(side);
        if (!pane.holds(from)) continue;
        if (from == pane.driveBox() && notification == CBN_SELCHANGE) {
            const LRESULT drive = SendMessageW(from, CB_GETCURSEL, 0, 0);
            if (drive != CB_ERR) logic_->chooseDrive(side, static_cast<std::size_t>(drive));
        } else if (from == pane.driveBox() && notification == CBN_KILLFOCUS) {
            logic_->syncDriveBoxes();
        } else if (notification == kLineChosen) {
            const bool directories = from == pane.directories().handle();
            const std::optional<std::size_t> line =
                (directories ? pane.directories() : pane.files()).chosen();
            if (!line) return;
            if (directories)
                logic_->openDirectoryLine(side, *line);
            else
                logic_->chooseFile(side, *line);
        }
        // A pane's messages stop here. Their codes overlap with those below: CBN_SELCHANGE is 1,
        // as is an accelerator's code.
        return;
    }
    // Menu items, accelerators and the two buttons.
    if (notification != 0 && notification != 1 && notification != BN_CLICKED) return;
    const int index = id - kCommandIdBase;
    // Checked before the cast, since ids outside the commands' range can arrive here as well.
    if (index < 0 || index > static_cast<int>(Command::None)) return;
    logic_->run(static_cast<Command>(index));
}

void MainWindow::dropFiles(HDROP drop) {
    std::vector<std::string> paths;
    // This index asks for the number of files instead of a name.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    // Only the first item is used.
    if (count > 0) {
        // The first call returns the length without the null. For a path of 10 characters the
        // string holds 10, and the second call is told 11, as a string has room for its null.
        std::wstring name(DragQueryFileW(drop, 0, nullptr, 0), L'\0');
        DragQueryFileW(drop, 0, name.data(), static_cast<UINT>(name.size() + 1));
        paths.push_back(win32::Utf8(name));
    }
    // The name has been copied by now, so the drop can be freed before the logic starts on the
    // file. A drop without files reaches the logic as an empty list.
    DragFinish(drop);
    logic_->dropFiles(paths);
}

// Takes only the corner from the suggested rectangle; the size comes from the layout, so that the
// client area fits it exactly. The line lists follow controls_, because they read their control's
// current font and size to set rows and column.
void MainWindow::changeDpi(UINT dpi, const RECT& suggested) {
    const window::WindowLayout& layout = window::MainWindowLayout();
    PlaceWithClientSize(hwnd(), {suggested.left, suggested.top}, layout.clientWidth,
                        layout.clientHeight, dpi);
    controls_.rescale(dpi);
    results_.rescale(dpi);
    dataFileLines_.rescale(dpi);
    for (Side side : {Side::A, Side::B}) {
        paneView(side).directories().fitColumn();
        paneView(side).files().fitColumn();
    }
}

void MainWindow::rememberFocus() {
    const HWND focus = GetFocus();
    // Focus in another window, such as a dialog, is not remembered.
    if (focus && IsChild(hwnd(), focus)) focus_ = focus;
}

void MainWindow::restoreFocus() {
    // The remembered control may have been hidden by modeChanged or destroyed since; the first
    // control in the tab order takes its place.
    if (!focus_ || !IsWindow(focus_) || !IsWindowVisible(focus_))
        focus_ = GetNextDlgTabItem(hwnd(), nullptr, FALSE);
    if (focus_) SetFocus(focus_);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    // The two line lists draw their rows, from their making on.
    if (message == WM_MEASUREITEM) {
        auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (results_.measure(item) || dataFileLines_.measure(item)) return TRUE;
    } else if (message == WM_DRAWITEM) {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (results_.draw(item) || dataFileLines_.draw(item)) return TRUE;
    }
    // The window is going: a control losing the focus now must not reach the
    // logic.
    if (closing_ || !logic_) return byDefault(message, wParam, lParam);
    switch (message) {
        case WM_COMMAND:
            command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_NOTIFY: {
            NMHDR& header = *reinterpret_cast<NMHDR*>(lParam);
            if (results_.notify(header) || dataFileLines_.notify(header)) return 0;
            LRESULT result = 0;
            if (paneView(Side::A).notify(header, result) ||
                paneView(Side::B).notify(header, result))
                return result;
            break;
        }
        case WM_MOUSEMOVE:
            // The pointer over the window's own surface.
            logic_->syncDriveBoxes();
            return 0;
        case WM_SETCURSOR:
            if (waiting_ && !progress_) {
                SetCursor(LoadCursorW(nullptr, IDC_WAIT));
                // TRUE ends the matter; the default handling would put the ordinary cursor back.
                return TRUE;
            }
            break;
        case WM_DROPFILES:
            dropFiles(reinterpret_cast<HDROP>(wParam));
            return 0;
        case WM_TIMER: {
            const auto timer = timers_.find(wParam);
            // A window timer repeats until killed, so this comes first, even for an id not in
            // timers_.
            KillTimer(hwnd(), wParam);
            if (timer == timers_.end()) return 0;
            // Taken out of the map before it runs, because work may call runAfter, which changes
            // timers_.
            const std::function<void()> work = std::move(timer->second);
            timers_.erase(timer);
            work();
            return 0;
        }
        case kRunPosted:
            runPosted();
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE)
                rememberFocus();
            else
                restoreFocus();
            // Not passed to the default, which would give the focus to the window itself instead
            // of the control just restored.
            return 0;
        case WM_DPICHANGED:
            changeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_CLOSE:
            // The logic may refuse, and then the window stays. DestroyWindow runs the WM_DESTROY
            // case before it returns.
            if (logic_->closeRequested()) DestroyWindow(hwnd());
            return 0;
        case WM_DESTROY:
            // Set first, so that whatever the closing windows send from here on goes past the
            // logic.
            closing_ = true;
            // The help window goes with the main window.
            help_.reset();
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return byDefault(message, wParam, lParam);
}

}  // namespace quorvane::win32_view
