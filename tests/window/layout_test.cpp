#include "window/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "window/message_text.h"

using namespace quorvane::window;

namespace {

TEST(LayoutTest, EveryWindowsTabOrderRunsThroughItsControlsAndParentsExist) {
    for (const WindowLayout* window :
         {&MainWindowLayout(), &RecordDialogLayout(), &AboutBoxLayout(), &ProgressDialogLayout()}) {
        int next = 0;
        for (const ControlLayout& control : window->controls) {
            if (control.tabOrder >= 0) {
                EXPECT_EQ(control.tabOrder, next++) << control.name;
            }
            if (!control.parent.empty()) {
                EXPECT_EQ(ControlOf(*window, control.parent).kind, ControlKind::GroupBox);
            }
        }
        EXPECT_GT(next, 0) << window->name;
    }
    EXPECT_THROW(ControlOf(MainWindowLayout(), "Button9"), std::out_of_range);
    const ControlLayout& compare = ControlOf(MainWindowLayout(), "Button1");
    EXPECT_EQ(compare.caption, "2つのﾃﾞｨﾚｸﾄﾘを比較する(&G)");
    EXPECT_EQ(compare.place.left, 192);
    EXPECT_EQ(compare.place.width, 217);
    EXPECT_EQ(MainWindowLayout().clientWidth, 599);
    EXPECT_EQ(MainWindowLayout().clientHeight, 271);
    EXPECT_FALSE(ControlOf(MainWindowLayout(), "GroupBox3").shownAtStart);
    EXPECT_EQ(ControlOf(MainWindowLayout(), "ListBox1").font.family, "ＭＳ ゴシック");
}

TEST(LayoutTest, TheMainMenuHasItsThirteenShortcutsEachOnce) {
    std::vector<std::string> shortcuts;
    std::set<Command> commands;
    for (const auto& item : MainMenu()) {
        if (item.shortcut) shortcuts.push_back(ShortcutText(item.shortcut));
        if (item.kind == MenuItemKind::Command) {
            EXPECT_NE(item.command, Command::None) << item.name;
            EXPECT_TRUE(commands.insert(item.command).second) << item.name;
        }
        if (!item.parent.empty()) {
            const bool parentIsSubmenu =
                std::any_of(MainMenu().begin(), MainMenu().end(), [&](const auto& other) {
                    return other.name == item.parent && other.kind == MenuItemKind::Submenu;
                });
            EXPECT_TRUE(parentIsSubmenu) << item.name;
        }
    }
    EXPECT_EQ(shortcuts, (std::vector<std::string>{"F5", "Ctrl+S", "Ctrl+O", "Ctrl+W", "Ctrl+U",
                                                   "Ctrl+C", "Ctrl+A", "Ctrl+B", "Ctrl+D", "Ctrl+E",
                                                   "Ctrl+F", "Ctrl+G", "F1"}));
    std::vector<std::string> recordShortcuts;
    for (const auto& item : RecordDialogMenu())
        if (item.shortcut) recordShortcuts.push_back(ShortcutText(item.shortcut));
    EXPECT_EQ(recordShortcuts,
              (std::vector<std::string>{"Ctrl+A", "Ctrl+X", "Ctrl+C", "Ctrl+F", "Ctrl+B"}));
}

TEST(MessageTextTest, TheStandardErrorTextEndsWithAFullStopWhereItShould) {
    const std::pair<const char*, const char*> cases[] = {{"abc", "abc."},
                                                         {"x1", "x1."},
                                                         {"終了", "終了."},
                                                         {"done.", "done."},
                                                         {"cannot save!", "cannot save!"},
                                                         {"(6)", "(6)"},
                                                         {"trailing ", "trailing "},
                                                         {"", ""}};
    for (const auto& [message, text] : cases) EXPECT_EQ(StandardErrorText(message), text);
}

TEST(MessageTextTest, ACopiedBoxIsFramedAsWindowsFramesIt) {
    EXPECT_EQ(MessageBoxClipboardText("quorvane", "ﾌｧｲﾙ名:\tx.dll\n日付:\t\t2023/02/18 22:16:08"),
              "---------------------------\r\nquorvane\r\n---------------------------\r\n"
              "ﾌｧｲﾙ名:\tx.dll\r\n日付:\t\t2023/02/18 22:16:08\r\n"
              "---------------------------\r\nOK   \r\n---------------------------\r\n");
}

}  // namespace
