/*
 * Tests the tables that describe the program's windows and menus, and two helpers for message
 * texts. A window's layout is a list of controls, reached through that window's own enum by
 * position, so the first tests hold positions, names, parents and tab order together.
 * PlaceInClient then works out where a control stands when its window has another size. The menu
 * test follows items to their commands, shortcuts and parent menus. Most expected values are
 * literal, so a change to a table has to be made here as well.
 */
#include "window/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "window/message_text.h"

using namespace quorvane::window;

namespace {

TEST(LayoutTest, EveryWindowsTabOrderRunsThroughItsControlsAndParentsExist) {
    for (const WindowLayout* window :
         {&MainWindowLayout(), &RecordDialogLayout(), &AboutBoxLayout(), &ProgressDialogLayout(),
          &HelpWindowLayout()}) {
        // Tab orders have to count up from 0 in the order of the table, without gaps. A negative
        // one means the control is left out: 0, -1, 1 passes, 0, 2 does not.
        int next = 0;
        std::set<std::string_view> names;
        for (std::size_t i = 0; i < window->controls.size(); ++i) {
            const ControlLayout& control = window->controls[i];
            // The index a control carries must be its position, because lookups go through the
            // position; inserting a control in the middle means renumbering those after it.
            EXPECT_EQ(control.index, i) << control.name;
            // The insertion reports false for a name already in the set. The set is new for each
            // window, so two windows may share a name.
            EXPECT_TRUE(names.insert(control.name).second) << control.name;
            if (control.tabOrder >= 0) {
                EXPECT_EQ(control.tabOrder, next++) << control.name;
            }
            // A page stands in a tab control; every other control in a group
            // box, on a page or in the client area.
            if (const ControlLayout* parent = ParentOf(*window, control)) {
                EXPECT_LT(parent->index, i) << control.name;  // made before what it holds
                if (control.kind == ControlKind::Page) {
                    EXPECT_EQ(parent->kind, ControlKind::Pages) << control.name;
                } else {
                    EXPECT_TRUE(parent->kind == ControlKind::GroupBox ||
                                parent->kind == ControlKind::Page)
                        << control.name;
                }
            }
            // Inside its container, at the layout's size.
            const ControlLayout* parent = ParentOf(*window, control);
            // Places are relative to the container, so the right and bottom edges are held against
            // its width and height alone, not its position. Without a parent, the container is the
            // client area.
            const Place outer =
                parent ? parent->place : Place{0, 0, window->clientWidth, window->clientHeight};
            EXPECT_LE(control.place.left + control.place.width, outer.width) << control.name;
            EXPECT_LE(control.place.top + control.place.height, outer.height) << control.name;
        }
        // A window without a single tab stop would pass the checks in the loop, so it is caught
        // here.
        EXPECT_GT(next, 0) << window->name;
    }
    const ControlLayout& compare = ControlOf(MainWindowControl::CompareButton);
    EXPECT_EQ(compare.name, "Button1");
    EXPECT_EQ(compare.caption, "2つのﾃﾞｨﾚｸﾄﾘを比較する(&G)");
    EXPECT_EQ(compare.place.left, 192);
    EXPECT_EQ(compare.place.width, 217);
    EXPECT_EQ(MainWindowLayout().clientWidth, 599);
    EXPECT_EQ(MainWindowLayout().clientHeight, 271);
    EXPECT_FALSE(ControlOf(MainWindowControl::DataFileFrame).shownAtStart);
    EXPECT_EQ(ControlOf(MainWindowControl::ResultList).font.family, "ＭＳ ゴシック");
}

// The same component name stands for different controls in different
// windows; each window's names reach its own.
TEST(LayoutTest, EachWindowsControlsAreFoundByTheirOwnNames) {
    // Lists the main window's controls by hand; the enum values and component names are paired
    // here independently of the table.
    const std::pair<MainWindowControl, const char*> main[] = {
        {MainWindowControl::PaneAFrame, "GroupBox1"},
        {MainWindowControl::PaneADrive, "DriveComboBox1"},
        {MainWindowControl::PaneADirectories, "DirectoryListBox1"},
        {MainWindowControl::PaneAFiles, "FileListBox1"},
        {MainWindowControl::PaneBFrame, "GroupBox2"},
        {MainWindowControl::PaneBDrive, "DriveComboBox2"},
        {MainWindowControl::PaneBDirectories, "DirectoryListBox2"},
        {MainWindowControl::PaneBFiles, "FileListBox2"},
        {MainWindowControl::DataFileFrame, "GroupBox3"},
        {MainWindowControl::DataFileLines, "ListBox2"},
        {MainWindowControl::CloseDataFileButton, "Button2"},
        {MainWindowControl::CompareButton, "Button1"},
        {MainWindowControl::ResultList, "ListBox1"},
        {MainWindowControl::CopyScratch, "Memo1"}};
    // A control added to the main window without a pair here fails at this point, before the loop
    // could pass it over.
    ASSERT_EQ(std::size(main), MainWindowLayout().controls.size());
    for (const auto& [control, name] : main) {
        EXPECT_EQ(ControlOf(control).name, name);
        // Compares addresses, not contents: ControlOf must refer to the table's own entry rather
        // than to a copy.
        EXPECT_EQ(&MainWindowLayout().controls[IndexOf(control)], &ControlOf(control));
    }
    EXPECT_EQ(ControlOf(MainWindowControl::CloseDataFileButton).caption, "閉じる(&C)");
    // Button2 is the main window's button for closing the data file and also this dialog's close
    // button; the captions tell the two apart.
    EXPECT_EQ(ControlOf(RecordDialogControl::CloseButton).name, "Button2");
    EXPECT_EQ(ControlOf(RecordDialogControl::CloseButton).caption, "閉じる");
    EXPECT_EQ(ControlOf(RecordDialogControl::CheckedFiles).name, "CheckListBox1");
    EXPECT_EQ(ControlOf(RecordDialogControl::FileCount).name, "Label1");
    EXPECT_EQ(ControlOf(AboutBoxControl::OkButton).name, "Button1");
    EXPECT_EQ(ControlOf(AboutBoxControl::Date).name, "Label3");
    EXPECT_EQ(ControlOf(ProgressDialogControl::Bar).name, "ProgressBar1");
    EXPECT_EQ(ControlOf(ProgressDialogControl::CancelButton).caption, "キャンセル");
    EXPECT_TRUE(IsControl(RecordDialogLayout().controls[2], RecordDialogControl::CloseButton));
    // This control has index 2, just as the record dialog's close button has, so a comparison by
    // index alone would wrongly accept it.
    EXPECT_FALSE(IsControl(MainWindowLayout().controls[2], RecordDialogControl::CloseButton));
}

TEST(LayoutTest, TheHelpWindowsControlsGrowWithItAndThePagesWithTheirTabs) {
    const WindowLayout& help = HelpWindowLayout();
    EXPECT_EQ(help.caption, "quorvane ﾍﾙﾌﾟ");
    using Help = HelpWindowControl;
    // Gives left, top, width and height as a vector, which compares as a whole and prints its
    // numbers on failure.
    const auto at = [&](Help control, int width, int height) {
        const Place place = PlaceInClient(help, ControlOf(control), width, height);
        return std::vector<int>{place.left, place.top, place.width, place.height};
    };
    // At the layout's size, where the table puts them.
    EXPECT_EQ(at(Help::Pages, 720, 480), (std::vector<int>{8, 8, 220, 464}));
    // The result is in client coordinates, with the origins of the containers added in: the query
    // starts 4 right of and 26 below the corner of the pages at (8, 8).
    EXPECT_EQ(at(Help::Query, 720, 480), (std::vector<int>{12, 34, 212, 22}));
    EXPECT_EQ(at(Help::Text, 720, 480), (std::vector<int>{236, 8, 476, 464}));
    // 100 pixels wider and 50 taller: the pages grow in height only, the text
    // in both, the query in width only with its page, which does not widen.
    EXPECT_EQ(at(Help::Pages, 820, 530), (std::vector<int>{8, 8, 220, 514}));
    // The height follows the pages through the page that holds the list: the 50 added pixels make
    // it 458, ending at 518, still above the end of the pages at 8 + 514 = 522.
    EXPECT_EQ(at(Help::Results, 820, 530), (std::vector<int>{12, 60, 212, 458}));
    EXPECT_EQ(at(Help::Query, 820, 530), (std::vector<int>{12, 34, 212, 22}));
    // The text takes up all 100 added pixels, 476 + 100 = 576, and so keeps its margin of 8 at the
    // right: 236 + 576 = 812 of 820.
    EXPECT_EQ(at(Help::Text, 820, 530), (std::vector<int>{236, 8, 576, 514}));
    EXPECT_EQ(ControlOf(Help::Results).name, "HelpResults");
    // The main window does not grow.
    const ControlLayout& files = ControlOf(MainWindowControl::PaneBFiles);
    // The size asked for is larger than the layout's 599 by 271, yet the place must come out as at
    // the layout's size.
    const Place place = PlaceInClient(MainWindowLayout(), files, 700, 300);
    EXPECT_EQ((std::vector<int>{place.left, place.top, place.width, place.height}),
              (std::vector<int>{424, 200, 161, 57}));
    std::vector<std::string_view> pages;
    for (const ControlLayout& control : help.controls)
        if (control.kind == ControlKind::Page) pages.push_back(control.caption);
    // The captions are gathered in the order of the table, so this fixes the order of the pages
    // too.
    EXPECT_EQ(pages, (std::vector<std::string_view>{"目次", "ｷｰﾜｰﾄﾞ", "検索"}));
}

TEST(LayoutTest, TheMainMenuHasItsThirteenShortcutsEachOnce) {
    std::vector<std::string> shortcuts;
    std::set<Command> commands;
    for (const auto& item : MainMenu()) {
        // A shortcut of zero means none. The texts are gathered in menu order, so the list below
        // also fixes the order of the items that have one.
        if (item.shortcut) shortcuts.push_back(ShortcutText(item.shortcut));
        if (item.kind == MenuItemKind::Command) {
            EXPECT_NE(item.command, Command::None) << item.name;
            // Two items with the same command would fail here; a command belongs to one item of
            // the main menu.
            EXPECT_TRUE(commands.insert(item.command).second) << item.name;
        }
        if (!item.parent.empty()) {
            // An item names its parent by text, so a misspelt name, or one of an item that is no
            // submenu, shows up here.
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
    // Ctrl+A, Ctrl+C, Ctrl+F and Ctrl+B are in the main menu as well; shortcuts need to differ
    // within a menu, not between windows.
    EXPECT_EQ(recordShortcuts,
              (std::vector<std::string>{"Ctrl+A", "Ctrl+X", "Ctrl+C", "Ctrl+F", "Ctrl+B"}));
}

TEST(MessageTextTest, TheStandardErrorTextEndsWithAFullStopWhereItShould) {
    // A full stop is added after a letter, a digit or a Japanese character. Text that ends in a
    // full stop, another mark or a blank stays as it is, and an empty text stays empty.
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
    // The title, the text and the button stand between rules. Each line break in the text becomes
    // a carriage return and line feed, tabs are kept, and the last line of the text gets a line
    // end of its own. The three blanks after OK are part of the format.
    EXPECT_EQ(MessageBoxClipboardText("quorvane", "ﾌｧｲﾙ名:\tx.dll\n日付:\t\t2023/02/18 22:16:08"),
              "---------------------------\r\nquorvane\r\n---------------------------\r\n"
              "ﾌｧｲﾙ名:\tx.dll\r\n日付:\t\t2023/02/18 22:16:08\r\n"
              "---------------------------\r\nOK   \r\n---------------------------\r\n");
}

}  // namespace
