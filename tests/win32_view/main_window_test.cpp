// The Win32 main window, created for real under Wine on an X server and
// driven through its messages: its layout, menu and keys, the comparison with
// its report, progress and Cancel, the panes, the information box, drops and
// a change of DPI.

// clang-format off
#include <windows.h>
#include <commctrl.h>  // after windows.h, which it needs
// clang-format on

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <optional>
#include <regex>
#include <thread>

#include "cli_runner.h"
#include "core/report_lines.h"
#include "core/report_text.h"
#include "main_window_fixture.h"
#include "platform/paths.h"
#include "platform/win32/wide_text.h"
#include "slow_report_sink.h"
#include "win32_view/dpi.h"
#include "win32_view/fonts.h"
#include "win32_view/help_window.h"
#include "win32_view/progress_dialog.h"
#include "window/help_file.h"

namespace quorvane::test {
namespace {

using window::Command;
using Control = window::MainWindowControl;
using window::ControlKind;

// A control's place in the client area at 96 DPI: a group box's controls
// stand relative to it.
window::Place AbsolutePlace(const window::WindowLayout& layout,
                            const window::ControlLayout& blueprint) {
    window::Place place = blueprint.place;
    if (const window::ControlLayout* parent = window::ParentOf(layout, blueprint)) {
        const window::Place frame = parent->place;
        place.left += frame.left;
        place.top += frame.top;
    }
    return place;
}

std::string MenuText(HMENU menu, UINT position) {
    wchar_t text[256] = {};
    GetMenuStringW(menu, position, text, 256, MF_BYPOSITION);
    return win32::Utf8(text);
}

TEST_F(MainWindowTest, TheWindowHasTheLayoutsSizesCaptionsNamesAndFonts) {
    const window::WindowLayout& layout = window::MainWindowLayout();
    EXPECT_EQ(WindowText(main()), "quorvane");
    const SIZE client = ClientSize(main());
    EXPECT_EQ(client.cx, 599);
    EXPECT_EQ(client.cy, 271);
    // A fixed frame with the minimise button only.
    const LONG_PTR style = GetWindowLongPtrW(main(), GWL_STYLE);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);

    for (const window::ControlLayout& blueprint : layout.controls) {
        SCOPED_TRACE(std::string(blueprint.name));
        const HWND item = control(static_cast<Control>(blueprint.index));
        ASSERT_NE(item, nullptr);
        const window::Place place = AbsolutePlace(layout, blueprint);
        const RECT at = PlaceInParent(item);
        EXPECT_EQ(at.left, place.left);
        EXPECT_EQ(at.top, place.top);
        EXPECT_EQ(at.right - at.left, place.width);
        // A drive box is as tall as its font makes it.
        if (blueprint.kind != ControlKind::DriveBox) {
            EXPECT_EQ(at.bottom - at.top, place.height);
        }
        if (blueprint.kind == ControlKind::GroupBox || blueprint.kind == ControlKind::PushButton) {
            EXPECT_EQ(WindowText(item), blueprint.caption);
        }
        EXPECT_EQ(HintOf(main(), item), blueprint.hint);
        EXPECT_EQ(AccessibleName(item), blueprint.accessibleName);
        EXPECT_EQ(AccessibleDescription(item), blueprint.name);
        const window::ControlLayout* parent = window::ParentOf(layout, blueprint);
        const bool frameShown = !parent || parent->shownAtStart;
        EXPECT_EQ(IsWindowVisible(item) != FALSE, blueprint.shownAtStart && frameShown);
        const std::wstring face = window::IsControl(blueprint, Control::ResultList)
                                      ? win32_view::ResultFace()
                                      : win32_view::WindowFace();
        EXPECT_EQ(FontFace(item), win32::Utf8(face));
    }
    EXPECT_EQ(AccessibleDescription(main()), "Form1");
}

TEST_F(MainWindowTest, TheMenuHasEveryCommandWithItsShortcutAndTheKeysReachThem) {
    const HMENU bar = GetMenu(main());
    ASSERT_NE(bar, nullptr);
    // Each entry of the menu table at its place: submenus open below their
    // parent, commands carry their shortcut after a tab.
    std::map<std::string_view, HMENU> submenus;
    std::map<HMENU, UINT> next;
    int commands = 0;
    for (const auto& item : window::MainMenu()) {
        SCOPED_TRACE(std::string(item.name));
        const HMENU parent = item.parent.empty() ? bar : submenus.at(item.parent);
        const UINT position = next[parent]++;
        switch (item.kind) {
            case window::MenuItemKind::Submenu:
                EXPECT_EQ(MenuText(parent, position), item.caption);
                submenus[item.name] = GetSubMenu(parent, static_cast<int>(position));
                ASSERT_NE(submenus[item.name], nullptr);
                break;
            case window::MenuItemKind::Separator:
                EXPECT_EQ(GetMenuState(parent, position, MF_BYPOSITION) & MF_SEPARATOR,
                          static_cast<UINT>(MF_SEPARATOR));
                break;
            case window::MenuItemKind::Command: {
                std::string expected(item.caption);
                if (item.shortcut) expected += "\t" + window::ShortcutText(item.shortcut);
                EXPECT_EQ(MenuText(parent, position), expected);
                EXPECT_EQ(GetMenuItemID(parent, static_cast<int>(position)),
                          static_cast<UINT>(win32_view::MainWindow::kCommandIdBase +
                                            static_cast<int>(item.command)));
                commands += item.shortcut ? 1 : 0;
                break;
            }
        }
    }
    // The thirteen shortcuts, each sending its command.
    ACCEL table[32];
    const int count = CopyAcceleratorTableW(form->accelerators(), table, 32);
    ASSERT_EQ(count, 13);
    EXPECT_EQ(commands, 13);
    for (const auto& item : window::MainMenu()) {
        if (!item.shortcut) continue;
        const bool found = std::any_of(table, table + count, [&](const ACCEL& accelerator) {
            return accelerator.key == item.shortcut.virtualKey &&
                   ((accelerator.fVirt & FCONTROL) != 0) == item.shortcut.ctrl &&
                   accelerator.cmd ==
                       win32_view::MainWindow::kCommandIdBase + static_cast<int>(item.command);
        });
        EXPECT_TRUE(found) << item.name;
    }
    // A shortcut comes before the focused control's own use of the key: Ctrl+A
    // in a file list sends the Windows folder to pane A, not a selection.
    SetFocus(control(Control::PaneBFiles));
    PressKey(control(Control::PaneBFiles), 'B', /*ctrl=*/true);
    EXPECT_NE(logic().pane(Side::B).directory(), b) << "Ctrl+B moved no pane";
    EXPECT_EQ(logic().pane(Side::A).directory(), a);
}

TEST_F(MainWindowTest, TabGoesThroughTheControlsInTheLayoutsOrderAndMnemonicsFocusTheFrames) {
    std::vector<std::string> order;
    HWND at = GetNextDlgTabItem(main(), nullptr, FALSE);
    for (int i = 0; i < 12 && at; ++i) {
        const std::string name = AccessibleDescription(at);
        if (!order.empty() && name == order.front()) break;
        order.push_back(name);
        at = GetNextDlgTabItem(main(), at, FALSE);
    }
    EXPECT_EQ(order, (std::vector<std::string>{
                         "DriveComboBox1", "DirectoryListBox1", "FileListBox1", "DriveComboBox2",
                         "DirectoryListBox2", "FileListBox2", "Button1", "ListBox1"}));

    SetFocus(control(Control::ResultList));
    PressAltKey(control(Control::ResultList), 'A');
    EXPECT_EQ(GetFocus(), control(Control::PaneADrive));
    PressAltKey(GetFocus(), 'B');
    EXPECT_EQ(GetFocus(), control(Control::PaneBDrive));
    // Alt+G presses the Compare button.
    put("a/x.txt", "1");
    put("b/x.txt", "22");
    PressAltKey(GetFocus(), 'G');
    ASSERT_TRUE(PumpUntil([&] { return !logic().comparing(); }));
    Pump();
    EXPECT_EQ(ListViewCount(control(Control::ResultList)), 6);
}

struct ReportCase {
    const char* description;
    int files;         // pairs of files whose sizes differ
    const char* name;  // the name they share, numbered
    const char* fixtureA;
    const char* fixtureB;
};

const ReportCase kReportCases[] = {
    {"a short report of short lines", 2, "f", nullptr, nullptr},
    {"a long report of short lines", 400, "f", nullptr, nullptr},
    {"one wide name", 1, "release_notes_for_build_2024_12_15_x86_64_and_then_some_more", nullptr,
     nullptr},
    {"wide versions", 3, "shellext", "pe/winbuild.dll", "pe/winbuild_v2.dll"},
    {"half-width katakana and kanji", 2, "ﾌｧｲﾙﾊﾞｰｼﾞｮﾝ情報が異なる共有部品の名前_漢字", nullptr,
     nullptr},
    {"nothing in common", 0, "f", nullptr, nullptr},
};

class CompareTest : public MainWindowTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(CompareTest, TheReportFillsTheListWhichScrollsOverItsWidestLinePlusTheMargin) {
    const ReportCase& shape = GetParam();
    for (int i = 0; i < shape.files; ++i) {
        const std::string name = shape.name + std::to_string(i) + ".dll";
        if (shape.fixtureA) {
            dir.copyDated(shape.fixtureA, "a/" + name);
            dir.copyDated(shape.fixtureB, "b/" + name);
        } else {
            put("a/" + name, "1");
            put("b/" + name, "22");
        }
    }
    put("a/only-a.txt", "1");
    compare();

    const HWND list = control(Control::ResultList);
    const std::vector<std::string>& lines = report();
    ASSERT_EQ(ListViewCount(list), static_cast<int>(lines.size()));
    ASSERT_GE(lines.size(), 2u);
    for (std::size_t i : {std::size_t{0}, lines.size() / 2, lines.size() - 1})
        EXPECT_EQ(ListViewLine(list, static_cast<int>(i)), lines[i]) << i;
    EXPECT_EQ(lines.back(), std::to_string(shape.files) + " / " + std::to_string(shape.files));

    // The extent: the widest line in the list's own font, plus 28 pixels. The
    // column is as wide, or as the list where the extent is narrower.
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, TextWidth(list, line));
    EXPECT_EQ(logic().horizontalExtent(), widest + 28);
    RECT inside;
    GetClientRect(list, &inside);
    const int column = ListView_GetColumnWidth(list, 0);
    if (widest + 28 > inside.right)
        EXPECT_EQ(column, widest + 28);
    else
        EXPECT_GE(column, widest + 28);
    // A horizontal scroll bar exactly when the extent is wider than the list.
    SCROLLINFO bar{};
    bar.cbSize = sizeof bar;
    bar.fMask = SIF_ALL;
    const bool scrolls =
        GetScrollInfo(list, SB_HORZ, &bar) && bar.nMax >= static_cast<int>(bar.nPage);
    EXPECT_EQ(scrolls, widest + 28 > inside.right) << widest + 28 << " against " << inside.right;
    // A new report starts at the top.
    EXPECT_EQ(ListView_GetTopIndex(list), 0);

    // The same report as the command line's, line for line.
    EXPECT_EQ(ReportText(lines), cliReport({"compare", a, b}));
}

INSTANTIATE_TEST_SUITE_P(Shapes, CompareTest, ::testing::ValuesIn(kReportCases),
                         [](const auto& info) { return ParamName(info.param.description); });

TEST_F(MainWindowTest, TheResultListShowsAMillionLinesAndReachesTheLast) {
    std::vector<std::string>& lines = logic().comparisonRun().comparison().resultLines;
    lines.reserve(1000000);
    for (int i = 0; i < 1000000; ++i) lines.push_back("line " + std::to_string(i));
    form->reportChanged();
    const HWND list = control(Control::ResultList);
    EXPECT_EQ(ListViewCount(list), 1000000);
    SetFocus(list);
    PressKey(list, VK_END);
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), 999999);
    EXPECT_GT(ListView_GetTopIndex(list), 999000);
    EXPECT_EQ(ListViewLine(list, 999999), "line 999999");
    // The window goes on taking input.
    PressKey(list, VK_HOME);
    EXPECT_EQ(ListView_GetTopIndex(list), 0);
}

const std::regex kStopLine("^比較を中止しました \\((\\d+) / 40 ﾌｧｲﾙ\\)$");
// A stop heard before the files were even listed says so too.
const std::regex kEarlyStopLine("^比較を中止しました \\(\\d+ / \\d+ ﾌｧｲﾙ\\)$");

enum class Ending { RunsToItsEnd, Cancel, Escape, DialogClosed, MainWindowClosed };

class ProgressTest : public MainWindowTest, public ::testing::WithParamInterface<Ending> {
  protected:
    void makeSlowComparison() {
        for (int i = 0; i < 40; ++i) {
            const std::string name =
                "release_notes_for_build_2024_12_15_x86_64_" + std::to_string(i) + ".dll";
            dir.copyDated("pe/winbuild.dll", "a/" + name);
            dir.copyDated("pe/winbuild_v2.dll", "b/" + name);
        }
        slow.emplace(logic().comparisonRun().comparison().resultLines);
        logic().comparisonRun().comparison().setSink(&*slow);
    }
    void TearDown() override {
        // A comparison held by a failed step goes on, so that the window can go.
        if (slow) slow->release();
        MainWindowTest::TearDown();
    }
    std::optional<test::SlowReportSink> slow;
};

TEST_P(ProgressTest, ALongComparisonShowsItsProgressAndStopsOnCancelEscOrClose) {
    const Ending ending = GetParam();
    makeSlowComparison();
    logic().comparisonRun().setProgressDelay(std::chrono::milliseconds(0));
    // The dialog shows, modal, with the files done, while the comparison
    // waits at its fifth differing file; it goes on after the step taken.
    slow->holdAt(5);
    run(Command::Compare);
    ASSERT_TRUE(PumpUntil([&] { return form->progressDialog() && slow->holding(); }));
    win32_view::ProgressDialog* progress = form->progressDialog();
    const HWND dialog = progress->hwnd();
    EXPECT_EQ(WindowText(dialog), "比較しています");
    EXPECT_FALSE(IsWindowEnabled(main()));
    EXPECT_TRUE(
        std::regex_search(WindowText(progress->control(window::ProgressDialogControl::Counts)),
                          std::regex("^比較しています\\.\\.\\. \\d+ / 40 ﾌｧｲﾙ$")));
    const HWND cancel = progress->control(window::ProgressDialogControl::CancelButton);
    EXPECT_EQ(WindowText(cancel), "キャンセル");
    switch (ending) {
        case Ending::RunsToItsEnd:
            break;
        case Ending::Cancel:
            SendMessageW(cancel, BM_CLICK, 0, 0);
            break;
        case Ending::Escape:
            // Only the key: the comparison may end as soon as it is heard.
            RouteKeyDown(cancel, VK_ESCAPE);
            break;
        case Ending::DialogClosed:
            SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case Ending::MainWindowClosed:
            SendMessageW(main(), WM_CLOSE, 0, 0);
            break;
    }
    if (ending != Ending::RunsToItsEnd) {
        EXPECT_TRUE(
            std::regex_search(WindowText(progress->control(window::ProgressDialogControl::Counts)),
                              std::regex("^中止しています\\.\\.\\. ")));
        EXPECT_FALSE(IsWindowEnabled(cancel));
    }
    slow->release();
    if (ending == Ending::MainWindowClosed) {
        // The window closes once the comparison has stopped.
        ASSERT_TRUE(PumpUntil([&] { return !IsWindow(main()); }));
        return;
    }
    ASSERT_TRUE(PumpUntil([&] { return !logic().comparing(); }));
    Pump();
    EXPECT_EQ(form->progressDialog(), nullptr);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(IsWindowEnabled(main()));
    const std::vector<std::string>& lines = report();
    ASSERT_FALSE(lines.empty());
    std::smatch stop;
    if (ending == Ending::RunsToItsEnd) {
        EXPECT_EQ(lines.back(), "40 / 40");
    } else {
        ASSERT_TRUE(std::regex_match(lines.back(), stop, kStopLine)) << lines.back();
        EXPECT_LT(std::stoi(stop[1]), 40);
    }
    EXPECT_EQ(ListViewCount(control(Control::ResultList)), static_cast<int>(lines.size()));
    EXPECT_GT(logic().horizontalExtent(), 28);
}

INSTANTIATE_TEST_SUITE_P(Endings, ProgressTest,
                         ::testing::Values(Ending::RunsToItsEnd, Ending::Cancel, Ending::Escape,
                                           Ending::DialogClosed, Ending::MainWindowClosed));

TEST_F(MainWindowTest, EscBeforeTheProgressShowsStopsTheComparisonAndOtherKeysWaitForItsEnd) {
    for (int i = 0; i < 40; ++i) {
        put("a/f" + std::to_string(i) + ".txt", "1");
        put("b/f" + std::to_string(i) + ".txt", "22");
    }
    logic().rereadPane(Side::A);
    test::SlowReportSink slow(logic().comparisonRun().comparison().resultLines);
    logic().comparisonRun().comparison().setSink(&slow);
    logic().comparisonRun().setProgressDelay(std::chrono::seconds(60));
    const HWND files = control(Control::PaneAFiles);
    SetFocus(files);
    ASSERT_EQ(ListViewSelected(files), -1);
    slow.holdAt(1);
    run(Command::Compare);
    // The wait cursor, and every command but Cancel and Exit refused.
    EXPECT_FALSE(IsWindowEnabled(control(Control::CompareButton)));
    EXPECT_EQ(GetMenuState(GetMenu(main()),
                           static_cast<UINT>(win32_view::MainWindow::kCommandIdBase +
                                             static_cast<int>(Command::SaveReport)),
                           MF_BYCOMMAND) &
                  MF_GRAYED,
              static_cast<UINT>(MF_GRAYED));
    // Esc while the comparison waits at its first differing file.
    PostMessageW(files, WM_KEYDOWN, VK_ESCAPE, 1);
    PostMessageW(files, WM_KEYDOWN, VK_DOWN, 1);
    ASSERT_TRUE(PumpUntil([&] { return logic().comparisonRun().progress().stopping; }));
    slow.release();
    ASSERT_TRUE(PumpUntil([&] { return !logic().comparing(); }));
    EXPECT_TRUE(std::regex_match(report().back(), kEarlyStopLine)) << report().back();
    EXPECT_TRUE(IsWindowEnabled(control(Control::CompareButton)));
    // The arrow key waited, and moved in the list once the comparison ended.
    Pump();
    EXPECT_NE(ListViewSelected(files), -1);
}

TEST_F(MainWindowTest, AClickEnterOrSpaceInAFileListShowsItsInformationButArrowsOnlyMove) {
    const std::string dll = dir.copyDated("pe/fallback.dll", "b/fallback.dll");
    put("b/plain.txt", "x");
    logic().rereadPane(Side::B);
    Pump();
    const HWND files = control(Control::PaneBFiles);
    ASSERT_EQ(ListViewLines(files), (std::vector<std::string>{"fallback.dll", "plain.txt"}));
    const ProgramResult info = RunCli({"info", dll});
    ASSERT_EQ(info.exit, 0);
    // The box's text is the command line's, without its last line end.
    const std::string expected = info.out.substr(0, info.out.size() - 1);

    const RECT line = ListViewLineRect(files, 0);
    ClickList(files, {line.left + 4, (line.top + line.bottom) / 2});
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, expected);
    EXPECT_EQ(dialogs->messages[0].owner, main());

    SetFocus(files);
    PressKey(files, VK_DOWN);
    EXPECT_EQ(dialogs->messages.size(), 1u) << "an arrow key showed the information";
    EXPECT_EQ(ListViewSelected(files), 1);
    PressKey(files, VK_RETURN);
    ASSERT_EQ(dialogs->messages.size(), 2u);
    EXPECT_TRUE(dialogs->messages[1].text.starts_with("ﾌｧｲﾙ名:\tplain.txt\n"));
    PressKey(files, VK_UP);
    PressKey(files, VK_SPACE);
    ASSERT_EQ(dialogs->messages.size(), 3u);
    EXPECT_EQ(dialogs->messages[2].text, expected);
    // A click below the last line chooses nothing.
    ClickList(files, {line.left + 4, line.bottom + 3 * (line.bottom - line.top)});
    EXPECT_EQ(dialogs->messages.size(), 3u);
}

TEST_F(MainWindowTest, ThePanesShowTheirDirectoryLinesFilesAndDrives) {
    dir.mkdir("a/sub");
    put("a/z.txt", "1");
    put("a/.hidden", "1");
    logic().rereadPane(Side::A);
    Pump();
    const window::Pane& pane = logic().pane(Side::A);
    const std::vector<std::string> lines = ListViewLines(control(Control::PaneADirectories));
    ASSERT_EQ(lines.size(), pane.directoryLines().size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i],
                  std::string(static_cast<std::size_t>(pane.directoryLines()[i].depth) * 2, ' ') +
                      pane.directoryLines()[i].text);
    EXPECT_EQ(static_cast<std::size_t>(ListViewSelected(control(Control::PaneADirectories))),
              pane.currentLine());
    EXPECT_EQ(ListViewLines(control(Control::PaneAFiles)),
              (std::vector<std::string>{".hidden", "z.txt"}));

    // The drive box lists the system's drives, by letter.
    wchar_t roots[512];
    const DWORD length = GetLogicalDriveStringsW(512, roots);
    std::vector<std::string> drives;
    for (const wchar_t* root = roots; length && *root; root += wcslen(root) + 1)
        drives.push_back(win32::Utf8(win32_view::DriveText(win32::Utf8(root))));
    const HWND driveBox = control(Control::PaneADrive);
    ASSERT_EQ(static_cast<std::size_t>(SendMessageW(driveBox, CB_GETCOUNT, 0, 0)), drives.size());
    wchar_t shown[16];
    SendMessageW(driveBox, CB_GETLBTEXT, SendMessageW(driveBox, CB_GETCURSEL, 0, 0),
                 reinterpret_cast<LPARAM>(shown));
    EXPECT_EQ(win32::Utf8(shown), win32::Utf8(win32_view::DriveText(pane.driveOf(a))));

    // Choosing a drive enters its root; a drive box that shows another
    // drive goes back to its pane's when the pointer crosses the window.
    const auto other = static_cast<WPARAM>(drives.size() > 1 && pane.shownDrive() == 0 ? 1 : 0);
    SendMessageW(driveBox, CB_SETCURSEL, other, 0);
    SendMessageW(main(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(driveBox), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(driveBox));
    EXPECT_EQ(logic().pane(Side::A).directory(), logic().pane(Side::A).drives()[other]);
    logic().enterDirectory(Side::A, a);
    logic().showDrive(Side::A, other);
    SendMessageW(main(), WM_MOUSEMOVE, 0, MAKELPARAM(190, 250));
    EXPECT_EQ(SendMessageW(driveBox, CB_GETCURSEL, 0, 0),
              static_cast<LRESULT>(logic().pane(Side::A).shownDrive()));
    EXPECT_EQ(logic().pane(Side::A).drives()[logic().pane(Side::A).shownDrive()], pane.driveOf(a));

    // Opening a line, with Enter or a double-click, enters it.
    const HWND dirs = control(Control::PaneADirectories);
    const int sub = static_cast<int>(pane.directoryLines().size() - 1);
    SelectListViewLine(dirs, sub);
    SetFocus(dirs);
    PressKey(dirs, VK_RETURN);
    EXPECT_EQ(logic().pane(Side::A).directory(), a + "\\sub");
    EXPECT_EQ(ListViewLines(control(Control::PaneAFiles)), std::vector<std::string>{});
    const RECT parent = ListViewLineRect(dirs, static_cast<int>(pane.currentLine()) - 1);
    ClickList(dirs, {parent.left + 4, (parent.top + parent.bottom) / 2}, /*twice=*/true);
    EXPECT_EQ(logic().pane(Side::A).directory(), a);
}

// Counts the messages sent to one window of this thread while it lives.
class SentMessages {
  public:
    explicit SentMessages(HWND window)
        : hook_(SetWindowsHookExW(WH_CALLWNDPROC, Count, nullptr, GetCurrentThreadId())) {
        target_ = window;
        count_ = 0;
    }
    ~SentMessages() { UnhookWindowsHookEx(hook_); }
    SentMessages(const SentMessages&) = delete;
    SentMessages& operator=(const SentMessages&) = delete;
    int count() const { return count_; }

  private:
    static LRESULT CALLBACK Count(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HC_ACTION && reinterpret_cast<const CWPSTRUCT*>(lParam)->hwnd == target_)
            ++count_;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline HWND target_ = nullptr;
    static inline int count_ = 0;
    HHOOK hook_;
};

TEST_F(MainWindowTest, AFolderOfManyFilesIsShownWithoutAMessageForEachFile) {
    constexpr int kFiles = 1000;
    for (int i = 0; i < kFiles; ++i) {
        std::string name = std::to_string(i);
        dir.write("many/f" + std::string(4 - name.size(), '0') + name + ".txt", "");
    }
    const HWND files = control(Control::PaneAFiles);
    const HWND folders = control(Control::PaneADirectories);
    int sentToFiles = 0;
    int sentToFolders = 0;
    {
        SentMessages toFiles(files);
        logic().enterDirectory(Side::A, dir.path() + "/many");
        UpdateWindow(main());
        Pump();
        sentToFiles = toFiles.count();
    }
    {
        // The way back, to a folder of a few files.
        SentMessages toFolders(folders);
        logic().enterDirectory(Side::A, a);
        UpdateWindow(main());
        Pump();
        sentToFolders = toFolders.count();
    }
    logic().enterDirectory(Side::A, dir.path() + "/many");
    Pump();
    EXPECT_EQ(ListViewCount(files), kFiles);
    EXPECT_EQ(ListViewLine(files, 0), "f0000.txt");
    EXPECT_EQ(ListViewLine(files, kFiles - 1), "f0999.txt");
    // What it costs the lists is a screenful of lines, whatever the count.
    EXPECT_LT(sentToFiles, 100);
    EXPECT_LT(sentToFolders, 100);
}

// Runs step from the event loop once started holds.
void OnceStarted(const std::atomic<bool>& started, std::function<void()> step) {
    WhenLoopRuns([&started, step] {
        if (started)
            step();
        else
            OnceStarted(started, step);
    });
}

TEST_F(MainWindowTest, AFolderIsReadWhileTheWindowAnswersAndEscStopsTheReading) {
    put("b/x.txt", "1");
    // A reading as slow as a folder of 200,000 files on a slow disk: it lasts
    // until the window stops it, however long the window takes (a window that
    // never answers is ended by the test's own time limit).
    std::atomic<bool> started = false;
    std::atomic<bool> reading = false;
    logic().setFolderReader(
        [&](const std::string& folder, SystemError& error, const std::function<bool()>& stopping) {
            reading = true;
            started = true;
            while (!stopping())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            auto contents = window::ReadPaneContents(folder, error, stopping);
            reading = false;
            return contents;
        });
    const HWND files = control(Control::PaneAFiles);
    bool answered = false;
    bool painted = false;
    OnceStarted(started, [&] {
        answered = reading;
        InvalidateRect(files, nullptr, TRUE);
        // After the paint, which comes before any timer.
        WhenLoopRuns([&] {
            painted = reading && !GetUpdateRect(files, nullptr, FALSE);
            PostMessageW(files, WM_KEYDOWN, VK_ESCAPE, 1);
        });
    });
    logic().enterDirectory(Side::A, b);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(painted);
    EXPECT_EQ(logic().pane(Side::A).directory(), a);  // Esc left the pane where it was
    EXPECT_TRUE(dialogs->errors.empty());
    EXPECT_FALSE(logic().reading());
    // Without Esc it reads to its end.
    logic().setFolderReader(window::ReadPaneContents);
    logic().enterDirectory(Side::A, b);
    EXPECT_EQ(logic().pane(Side::A).directory(), b);
    EXPECT_EQ(ListViewLines(files), std::vector<std::string>{"x.txt"});
}

TEST_F(MainWindowTest, ADropMovesPaneBToTheFirstItemsFolderWhereverItIsDropped) {
    dir.mkdir("drop/inner");
    const std::string drop = ParentDirectory(a) + "\\drop";
    const std::string first = put("drop/first.txt", "1");
    const std::string second = put("b/second.txt", "1");
    SendMessageW(main(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({first, second})), 0);
    EXPECT_EQ(logic().pane(Side::B).directory(), drop);
    EXPECT_EQ(ListViewLines(control(Control::PaneBFiles)), std::vector<std::string>{"first.txt"});
    EXPECT_EQ(logic().pane(Side::A).directory(), a);
    // A dropped folder gives its parent; a folder that has gone, the error box.
    SendMessageW(main(), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(MakeDrop({dir.path() + "/drop/inner"})), 0);
    EXPECT_EQ(logic().pane(Side::B).directory(), drop);
    SendMessageW(main(), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(MakeDrop({dir.path() + "/gone/x.txt"})), 0);
    ASSERT_EQ(dialogs->errors.size(), 1u);
    EXPECT_TRUE(dialogs->errors[0].text.starts_with("ディレクトリ ")) << dialogs->errors[0].text;
    EXPECT_TRUE(dialogs->errors[0].text.ends_with(" は開けません.")) << dialogs->errors[0].text;
    EXPECT_EQ(logic().pane(Side::B).directory(), drop);
}

TEST_F(MainWindowTest, ANewDpiScalesTheWindowItsControlsAndFonts) {
    const UINT dpi = 144;
    RECT suggested;
    GetWindowRect(main(), &suggested);
    SendMessageW(main(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    const SIZE client = ClientSize(main());
    EXPECT_EQ(client.cx, win32_view::Scaled(599, dpi));
    EXPECT_EQ(client.cy, win32_view::Scaled(271, dpi));
    const RECT list = PlaceInParent(control(Control::ResultList));
    EXPECT_EQ(list.left, win32_view::Scaled(192, dpi));
    EXPECT_EQ(list.top, win32_view::Scaled(8, dpi));
    EXPECT_EQ(list.right - list.left, win32_view::Scaled(217, dpi));
    const RECT files = PlaceInParent(control(Control::PaneBFiles));
    EXPECT_EQ(files.left, win32_view::Scaled(416 + 8, dpi));
    EXPECT_EQ(files.top, win32_view::Scaled(200, dpi));
    LOGFONTW font{};
    GetObjectW(
        reinterpret_cast<HFONT>(SendMessageW(control(Control::CompareButton), WM_GETFONT, 0, 0)),
        sizeof font, &font);
    EXPECT_EQ(font.lfHeight, -18);
    // The report's column follows: its extent is kept at 96 DPI; the rows
    // follow the list's new font.
    put("a/" + std::string(60, 'x') + ".txt", "1");
    put("b/" + std::string(60, 'x') + ".txt", "22");
    compare();
    const HWND results = control(Control::ResultList);
    ASSERT_GT(win32_view::Scaled(logic().horizontalExtent(), dpi), ClientSize(results).cx);
    EXPECT_EQ(ListView_GetColumnWidth(results, 0),
              win32_view::Scaled(logic().horizontalExtent(), dpi));
    RECT row;
    ASSERT_TRUE(ListView_GetItemRect(results, 0, &row, LVIR_BOUNDS));
    EXPECT_EQ(row.bottom - row.top, win32_view::Scaled(12, dpi));
}

// The result list and the data file's lines have rows as high as their
// fonts' characters, 12 pixels, as the list boxes they stand for: as many
// rows show as in the Linux window (17 of a wide report).
TEST_F(MainWindowTest, TheLinesListsRowsAreAsHighAsTheirFontsCharacters) {
    put("a/x.txt", "1");
    put("b/x.txt", "22");
    compare();
    const std::string dataFile = dir.path() + "/a.dat";
    ASSERT_EQ(RunCli({"save", a, dataFile}).exit, 0);
    dialogs->fileAnswers = {dataFile};
    run(Command::OpenDataFile);
    for (const Control shown : {Control::ResultList, Control::DataFileLines}) {
        SCOPED_TRACE(std::string(window::ControlOf(shown).name));
        const HWND list = control(shown);
        RECT row;
        ASSERT_TRUE(ListView_GetItemRect(list, 0, &row, LVIR_BOUNDS));
        EXPECT_EQ(row.bottom - row.top, window::ControlOf(shown).font.pixels);
        EXPECT_EQ(ListView_GetCountPerPage(list), ClientSize(list).cy / 12);
        EXPECT_TRUE(GetWindowLongPtrW(list, GWL_STYLE) & LVS_OWNERDRAWFIXED);
    }
}

// A comparison that stops on an error, as the first of the window: the scroll
// range stays as it was, and the lines found show all the same, whole as far
// as the list reaches.
TEST_F(MainWindowTest, AComparisonThatStopsOnAnErrorShowsItsLinesAndKeepsTheScrollRange) {
    put("a/aaa.txt", "1");
    put("b/aaa.txt", "22");
    SetLocalLastWrite(put("a/old.txt", "1"), 1975, 1, 1, 0, 0, 0);
    put("b/old.txt", "1");
    compare();
    ASSERT_EQ(dialogs->errors.size(), 1u);
    EXPECT_EQ(dialogs->errors[0].text, "日付に変換できない値が渡されました.");
    ASSERT_EQ(report(), (std::vector<std::string>{"aaa.txt", "size a: 1", "     b: 2", ""}));
    EXPECT_EQ(logic().horizontalExtent(), 28);
    const HWND list = control(Control::ResultList);
    ASSERT_EQ(ListViewCount(list), 4);
    const int column = ListView_GetColumnWidth(list, 0);
    for (const std::string& line : report()) EXPECT_GT(column, TextWidth(list, line)) << line;
    // Nothing to scroll sideways: the range of the list as it was.
    SCROLLINFO bar{};
    bar.cbSize = sizeof bar;
    bar.fMask = SIF_ALL;
    const bool scrolls =
        GetScrollInfo(list, SB_HORZ, &bar) && bar.nMax >= static_cast<int>(bar.nPage);
    EXPECT_FALSE(scrolls);
}

TEST_F(MainWindowTest, TheHomepageGoesToTheShellAndAnErrorToTheStandardErrorBox) {
    run(Command::OpenHomepage);
    EXPECT_EQ(dialogs->webAddresses, std::vector<std::string>{window::kHomepageAddress});
    // A Compare that cannot list A shows the error, with its full stop.
    logic().enterDirectory(Side::A, dir.mkdir("gone"));
    RemoveDirectoryW(win32::Wide(NativeForm(dir.path() + "/gone")).c_str());
    compare();
    ASSERT_EQ(dialogs->errors.size(), 1u);
    EXPECT_TRUE(dialogs->errors[0].text.ends_with("は開けません.")) << dialogs->errors[0].text;
    EXPECT_EQ(dialogs->errors[0].owner, main());
}

TEST_F(MainWindowTest, ExitClosesTheWindowAndTheHelpWindowWithIt) {
    PressKey(control(Control::ResultList), VK_F1);
    win32_view::HelpWindow* help = form->helpWindow();
    ASSERT_NE(help, nullptr);
    const HWND helpWindow = help->hwnd();
    EXPECT_TRUE(IsWindowVisible(helpWindow));
    run(Command::Exit);
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(main()); }));
    EXPECT_FALSE(IsWindow(helpWindow));
    MSG quit;
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

}  // namespace
}  // namespace quorvane::test
