// The dialogs of the Win32 main window, each shown modally for real: the
// dialog that saves a record of directory A with its check marks, the About
// box, and the help window beside the main window.

// clang-format off
#include <windows.h>
#include <commctrl.h>  // after windows.h, which it needs
#include <commdlg.h>  // FR_DOWN
#include <richedit.h>
// clang-format on

#include <algorithm>
#include <functional>

#include "cli_runner.h"
#include "datafile/data_file_format.h"
#include "main_window_fixture.h"
#include "platform/win32/wide_text.h"
#include "win32_view/dpi.h"
#include "win32_view/help_window.h"

namespace quorvane::test {
namespace {

using window::Command;
using Control = window::MainWindowControl;

// Runs steps inside the modal loop of the dialog a command opens, and closes
// the dialog when they end, however they end.
void WhileShown(HWND dialog, const std::function<void()>& steps) {
    // Only queues the steps, so it has to be called before the command that opens the dialog. The
    // lambda holds copies because this function has returned by the time the loop runs them;
    // whatever the steps themselves capture by reference must live until the dialog closes.
    WhenLoopRuns([dialog, steps] {
        steps();
        // A failed ASSERT inside the steps returns from the steps alone and still arrives here.
        // Without the WM_CLOSE the modal loop would go on and the test would hang. Steps that
        // closed the dialog themselves leave nothing to do.
        if (IsWindowVisible(dialog)) SendMessageW(dialog, WM_CLOSE, 0, 0);
    });
}

// Puts four files into folder A and keeps the handles of the dialog and its list at hand. The
// dialog is not open yet after SetUp; each test opens it with the SaveDirectoryRecord command.
class RecordDialogTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        for (const char* name : {"a1.txt", "b2.txt", "c3.txt", "d4.txt"})
            put(std::string("a/") + name, name);
        // The pane entered folder A while it was still empty, so it has to read it again to know
        // the four files.
        logic().rereadPane(Side::A);
        dialog = recordDialog->hwnd();
        list = recordDialog->control(window::RecordDialogControl::CheckedFiles);
    }
    // The check marks in list order, so index 0 is a1.txt and index 3 is d4.txt.
    std::vector<bool> marks() {
        std::vector<bool> checked;
        for (int i = 0; i < ListViewCount(list); ++i)
            checked.push_back(ListView_GetCheckState(list, i));
        return checked;
    }
    void select(int index) {
        // Sets selection and focus together, as a click on the row would.
        ListView_SetItemState(list, index, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
    }
    void press(UINT letter) { PressKey(list, letter, /*ctrl=*/true); }

    // Both handles belong to recordDialog and are valid only until TearDown destroys it.
    HWND dialog = nullptr;
    HWND list = nullptr;
};

TEST_F(RecordDialogTest, OpensWithEveryFileCheckedAndTheCheckCommandsWorkFromTheirKeys) {
    // Stays false if the dialog's loop never ran. Without this flag the test would pass with none
    // of the expectations inside the steps checked.
    bool ran = false;
    WhileShown(dialog, [&] {
        ran = true;
        EXPECT_TRUE(recordDialog->showing());
        // A modal dialog disables its owner; the end of the test checks that the main window is
        // enabled again.
        EXPECT_FALSE(IsWindowEnabled(main()));
        EXPECT_EQ(WindowText(dialog), "Aﾃﾞｨﾚｸﾄﾘ情報を保存");
        const SIZE client = ClientSize(dialog);
        EXPECT_EQ(client.cx, 347);
        EXPECT_EQ(client.cy, 314);
        ASSERT_EQ(ListViewCount(list), 4);
        EXPECT_EQ(ListViewLine(list, 2), "c3.txt");
        EXPECT_EQ(WindowText(recordDialog->control(window::RecordDialogControl::FileCount)),
                  "4 files");
        EXPECT_EQ(marks(), (std::vector<bool>{true, true, true, true}));
        // LVNI_SELECTED with a start of -1 searches from the first row, and -1 as the answer means
        // that no row is selected.
        EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), -1);
        EXPECT_EQ(AccessibleDescription(list), "CheckListBox1");

        // Ctrl+F and Ctrl+B do nothing without a selection.
        press('C');
        EXPECT_EQ(marks(), (std::vector<bool>{false, false, false, false}));
        press('F');
        press('B');
        EXPECT_EQ(marks(), (std::vector<bool>{false, false, false, false}));
        select(1);
        EXPECT_EQ(recordDialog->logic().selected(), 1);
        press('F');
        // Ctrl+F checks from the first row down to the selected one: with row 1 selected, rows 0
        // and 1.
        EXPECT_EQ(marks(), (std::vector<bool>{true, true, false, false}));
        press('X');
        // Ctrl+X turns each mark around, which leaves rows 2 and 3 checked.
        EXPECT_EQ(marks(), (std::vector<bool>{false, false, true, true}));
        select(0);
        press('B');
        // Ctrl+B checks from the selected row to the last. Starting at row 0 it fills in the two
        // marks that were missing.
        EXPECT_EQ(marks(), (std::vector<bool>{true, true, true, true}));
        // The user's own mark reaches the logic.
        ListView_SetCheckState(list, 3, FALSE);
        // Count is a command of its own here, not the number of commands: it reports how many
        // files are checked. Four were checked and row 3 has just lost its mark, so the message
        // says 3.
        SendCommand(dialog, win32_view::RecordDialog::kCommandIdBase +
                                static_cast<int>(window::RecordCommand::Count));
        // An ASSERT rather than an EXPECT, because the next lines index into the vector.
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, "3 個選択");
        EXPECT_EQ(dialogs->messages[0].owner, dialog);
        press('A');
        EXPECT_EQ(marks(), (std::vector<bool>{true, true, true, true}));
        // Esc closes it.
        PressKey(list, VK_ESCAPE);
        EXPECT_FALSE(recordDialog->showing());
    });
    // The dialog's modal loop runs inside this call, so the steps above are carried out here and
    // the lines below see the state after closing.
    run(Command::SaveDirectoryRecord);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_TRUE(IsWindowEnabled(main()));
}

TEST_F(RecordDialogTest,
       SaveWritesTheCheckedFilesAsTheCommandLineDoesAndInformationNeedsASelection) {
    const std::string saved = dir.path() + "/chosen.dat";
    WhileShown(dialog, [&] {
        // Takes out b2.txt, which leaves the three files that the command line is given further
        // down.
        ListView_SetCheckState(list, 1, FALSE);
        // The answer handed out in place of a real file dialog, so the save goes to this path
        // without anyone choosing it.
        dialogs->fileAnswers = {saved};
        SendMessageW(recordDialog->control(window::RecordDialogControl::SaveButton), BM_CLICK, 0,
                     0);
        ASSERT_EQ(dialogs->fileDialogs.size(), 1u);
        EXPECT_TRUE(dialogs->fileDialogs[0].save);
        EXPECT_TRUE(dialogs->fileDialogs[0].confirmOverwrite);
        EXPECT_EQ(dialogs->fileDialogs[0].defaultExtension, "dat");
        // The dialog stays open after a save.
        EXPECT_TRUE(recordDialog->showing());

        SendMessageW(recordDialog->control(window::RecordDialogControl::InformationButton),
                     BM_CLICK, 0, 0);
        // Nothing is selected yet, so the button asks for a selection instead of showing a file's
        // details.
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, "ﾌｧｲﾙを選択してください");
        select(2);
        SendMessageW(recordDialog->control(window::RecordDialogControl::InformationButton),
                     BM_CLICK, 0, 0);
        ASSERT_EQ(dialogs->messages.size(), 2u);
        EXPECT_TRUE(dialogs->messages[1].text.starts_with("ﾌｧｲﾙ名:\tc3.txt\n"));

        // With every mark cleared, Save has nothing to write. It must say so before asking for a
        // file name, which is why the count of file dialogs stays at 1.
        press('C');
        SendMessageW(recordDialog->control(window::RecordDialogControl::SaveButton), BM_CLICK, 0,
                     0);
        ASSERT_EQ(dialogs->messages.size(), 3u);
        EXPECT_EQ(dialogs->messages[2].text, "ﾁｪｯｸされたﾌｧｲﾙがありません");
        EXPECT_EQ(dialogs->fileDialogs.size(), 1u);
    });
    run(Command::SaveDirectoryRecord);
    const std::string expected = dir.path() + "/expected.dat";
    ASSERT_EQ(RunCli({"save", a, expected, "a1.txt", "c3.txt", "d4.txt"}).exit, 0);
    // The record saved from the dialog must match the command line's byte for byte, for the same
    // folder and the same three files.
    EXPECT_EQ(ReadFile(saved), ReadFile(expected));
    // A showing starts afresh: every file checked again.
    WhileShown(dialog, [&] { EXPECT_EQ(marks(), (std::vector<bool>{true, true, true, true})); });
    run(Command::SaveDirectoryRecord);
}

class AboutAndHelpTest : public MainWindowTest {};

TEST_F(AboutAndHelpTest, TheAboutBoxShowsItsTextsAndClosesOnOkButNotOnEsc) {
    const HWND box = aboutBox->hwnd();
    bool ran = false;
    WhileShown(box, [&] {
        ran = true;
        EXPECT_EQ(WindowText(box), "ﾊﾞｰｼﾞｮﾝ情報");
        const SIZE client = ClientSize(box);
        EXPECT_EQ(client.cx, 252);
        EXPECT_EQ(client.cy, 124);
        EXPECT_FALSE(GetWindowLongPtrW(box, GWL_STYLE) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
        // Walks the layout the box is built from, so a control that is added, moved or renamed
        // there is checked without a change here.
        for (const window::ControlLayout& blueprint : window::AboutBoxLayout().controls) {
            const HWND item =
                aboutBox->control(static_cast<window::AboutBoxControl>(blueprint.index));
            ASSERT_NE(item, nullptr) << blueprint.name;
            EXPECT_EQ(WindowText(item), blueprint.caption);
            const RECT at = PlaceInParent(item);
            EXPECT_EQ(at.left, blueprint.place.left) << blueprint.name;
            EXPECT_EQ(at.top, blueprint.place.top) << blueprint.name;
        }
        // Each label in its own font, sized to its text.
        using Label = window::AboutBoxControl;
        for (const Label label : {Label::Title, Label::Date, Label::Copyright}) {
            const window::FontChoice& blueprint = window::ControlOf(label).font;
            LOGFONTW font{};
            GetObjectW(
                reinterpret_cast<HFONT>(SendMessageW(aboutBox->control(label), WM_GETFONT, 0, 0)),
                sizeof font, &font);
            // A negative lfHeight asks for a character height in pixels, whereas a positive one
            // would mean the cell height, so the sign matters.
            EXPECT_EQ(font.lfHeight, -blueprint.pixels) << window::ControlOf(label).name;
            EXPECT_EQ(font.lfWeight >= FW_BOLD, blueprint.bold) << window::ControlOf(label).name;
        }
        EXPECT_EQ(FontFace(aboutBox->control(window::AboutBoxControl::Title)), "Arial");
        const HWND ok = aboutBox->control(window::AboutBoxControl::OkButton);
        EXPECT_EQ(GetFocus(), ok);
        // On a monitor of 144 DPI, half as large again.
        RECT suggested;
        GetWindowRect(box, &suggested);
        // The rectangle passed along is the box's present, unscaled one. The box must therefore
        // work out its new size from the DPI: 252 by 124 becomes 378 by 186.
        SendMessageW(box, WM_DPICHANGED, MAKEWPARAM(144, 144),
                     reinterpret_cast<LPARAM>(&suggested));
        EXPECT_EQ(ClientSize(box).cx, win32_view::Scaled(252, 144));
        EXPECT_EQ(ClientSize(box).cy, win32_view::Scaled(124, 144));
        EXPECT_EQ(PlaceInParent(ok).left, win32_view::Scaled(184, 144));
        // The focus is on the OK button, so Esc is sent there; the box has to ignore it and close
        // on Return only.
        PressKey(ok, VK_ESCAPE);
        EXPECT_TRUE(aboutBox->showing()) << "Esc closed the About box";
        PressKey(ok, VK_RETURN);
        EXPECT_FALSE(aboutBox->showing());
    });
    run(Command::ShowAbout);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(IsWindowVisible(box));
}

// The system's own message box, as the program shows it: caption, text and,
// for an error, the error icon.
struct ShownBox {
    std::string caption;
    std::string text;
    bool icon = false;
};

// Called by EnumChildWindows for each child of a message box, with the ShownBox to fill in
// travelling as the LPARAM.
BOOL CALLBACK NoteBoxPart(HWND child, LPARAM box) {
    auto* shown = reinterpret_cast<ShownBox*>(box);
    wchar_t kind[32] = {};
    GetClassNameW(child, kind, 32);
    // Window class names are not case-sensitive, hence the comparison that ignores case. Children
    // of other classes, such as the buttons, are passed over.
    if (lstrcmpiW(kind, L"Static") != 0) return TRUE;
    // The static control types are numbers within SS_TYPEMASK and not single flags, so the style
    // has to be masked before it is compared.
    if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
        shown->icon = shown->icon || SendMessageW(child, STM_GETICON, 0, 0) != 0;
    else if (shown->text.empty())
        shown->text = WindowText(child);
    // TRUE keeps the enumeration going; FALSE would end it before the remaining children were
    // seen.
    return TRUE;
}

// Queues the reading first and then calls show, which blocks in the message box's own loop until
// the queued step presses OK. By the time show returns, the result is filled in.
ShownBox ShowAndRead(const std::function<void()>& show) {
    ShownBox shown;
    WhenLoopRuns([&shown] {
        // The message box runs on this thread and is its active window while its loop runs, so no
        // search by title is needed.
        const HWND box = GetActiveWindow();
        shown.caption = WindowText(box);
        EnumChildWindows(box, NoteBoxPart, reinterpret_cast<LPARAM>(&shown));
        // IDOK with a zero high word is what a click on the OK button sends. It comes last because
        // the box's texts can no longer be read once it has closed.
        SendMessageW(box, WM_COMMAND, IDOK, 0);
    });
    show();
    return shown;
}

TEST_F(AboutAndHelpTest, TheSystemsBoxesShowTheMessageAndTheErrorWithItsIcon) {
    // The real dialogs object, in contrast to the recording one whose messages the record dialog
    // tests look at.
    win32_view::UserDialogs system;
    const ShownBox message = ShowAndRead([&] { system.message(main(), "3 個選択"); });
    EXPECT_EQ(message.caption, "quorvane");
    EXPECT_EQ(message.text, "3 個選択");
    EXPECT_FALSE(message.icon);
    const ShownBox error =
        ShowAndRead([&] { system.error(main(), "日付に変換できない値が渡されました."); });
    EXPECT_EQ(error.caption, "quorvane");
    EXPECT_EQ(error.text, "日付に変換できない値が渡されました.");
    EXPECT_TRUE(error.icon);
}

TEST_F(AboutAndHelpTest, F1ShowsTheHelpDocumentsContentsKeywordsAndSearch) {
    PressKey(control(Control::PaneAFiles), VK_F1);
    win32_view::HelpWindow* help = form->helpWindow();
    ASSERT_NE(help, nullptr);
    ASSERT_NE(help->document(), nullptr) << help->openedFile();
    EXPECT_EQ(WindowText(help->hwnd()), help->document()->title());
    // No larger than the screen.
    RECT frame;
    GetWindowRect(help->hwnd(), &frame);
    EXPECT_LE(frame.right - frame.left, GetSystemMetrics(SM_CXSCREEN));

    // The expected lists are taken from the loaded document, so the help text can change without a
    // change to this test.
    std::vector<std::string> titles;
    for (const window::HelpSection& section : help->document()->sections())
        titles.push_back(section.title);
    EXPECT_EQ(ListBoxLines(help->control(window::HelpWindowControl::Contents)), titles);
    std::vector<std::string> keywords;
    for (const window::HelpKeyword& keyword : help->document()->keywords())
        keywords.push_back(keyword.title);
    EXPECT_EQ(ListBoxLines(help->control(window::HelpWindowControl::Index)), keywords);
    // Typing words searches the sections.
    SetWindowTextW(help->control(window::HelpWindowControl::Query), L"CR LF");
    std::vector<std::string> found;
    for (const window::HelpSection* section : help->document()->search("CR LF"))
        found.push_back(section->title);
    // Two empty lists would compare equal and prove nothing, so the search must find something
    // first.
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(ListBoxLines(help->control(window::HelpWindowControl::Results)), found);
    // Each section's heading and each keyword can be shown at the top of the text.
    for (const window::HelpSection& section : help->document()->sections())
        EXPECT_TRUE(help->showTopic(section.anchor)) << section.title;
    for (const window::HelpKeyword& keyword : help->document()->keywords())
        EXPECT_TRUE(help->showTopic(keyword.anchor)) << keyword.title;
    const HWND text = help->control(window::HelpWindowControl::Text);
    const auto first = SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0);
    // The topic shown last was a keyword's, so the text must have scrolled away from its first
    // line.
    EXPECT_GT(first, 0);

    // F1 again brings the same window back; closing it only hides it.
    SendMessageW(help->hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(help->hwnd()));
    run(Command::ShowHelpTopics);
    // The same pointer as before: closing hid the window, and the command shows it again without
    // building a second one.
    EXPECT_EQ(form->helpWindow(), help);
    EXPECT_TRUE(IsWindowVisible(help->hwnd()));
}

// Where a text first stands in a rich edit control; -1 when it does not.
long Find(HWND richEdit, const std::string& text) {
    // Kept in a variable because the message reads the search text through a bare pointer.
    const std::wstring wide = win32::Wide(text);
    FINDTEXTEXW find{};
    // From the first character to the end of the text; -1 as the upper bound means no limit.
    find.chrg = {0, -1};
    find.lpstrText = wide.c_str();
    return static_cast<long>(
        SendMessageW(richEdit, EM_FINDTEXTEXW, FR_DOWN, reinterpret_cast<LPARAM>(&find)));
}

// The character form at a place of a rich edit control.
CHARFORMAT2W FormAt(HWND richEdit, long at) {
    // Selects exactly one character, so that SCF_SELECTION reports that character's form and not a
    // mixture. The control's selection stays changed afterwards.
    CHARRANGE range{at, at + 1};
    SendMessageW(richEdit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    CHARFORMAT2W form{};
    // The control tells the versions of this structure apart by their size, so it must be set
    // before the message is sent.
    form.cbSize = sizeof form;
    SendMessageW(richEdit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&form));
    return form;
}

PARAFORMAT2 ParagraphAt(HWND richEdit, long at) {
    // An empty selection is enough here, because paragraph format is reported for the whole
    // paragraph holding the caret.
    CHARRANGE range{at, at};
    SendMessageW(richEdit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    PARAFORMAT2 form{};
    form.cbSize = sizeof form;
    SendMessageW(richEdit, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&form));
    return form;
}

TEST_F(AboutAndHelpTest, TheHelpShowsItsHeadingsParagraphsAndListsAsTheLinuxWindowDoes) {
    PressKey(control(Control::PaneAFiles), VK_F1);
    win32_view::HelpWindow* help = form->helpWindow();
    ASSERT_NE(help, nullptr);
    ASSERT_NE(help->document(), nullptr) << help->openedFile();
    const HWND text = help->control(window::HelpWindowControl::Text);
    // Each block a paragraph of its own, the title once.
    std::string shown = WindowText(text);
    // Brings both kinds of line end down to one. A CR LF pair turns into two breaks with an empty
    // piece between them, which the loop below drops.
    for (char& c : shown)
        if (c == '\r') c = '\n';
    std::vector<std::string> paragraphs;
    for (std::size_t at = 0; at <= shown.size();) {
        // After the last break find gives npos, which min turns into the end of the text, so the
        // last paragraph is still taken.
        const std::size_t end = std::min(shown.find('\n', at), shown.size());
        if (end > at) paragraphs.push_back(shown.substr(at, end - at));
        at = end + 1;
    }
    std::vector<std::string> blocks;
    for (const window::HelpBlock& block : help->document()->blocks())
        blocks.push_back(block.text());
    EXPECT_EQ(paragraphs, blocks);
    EXPECT_EQ(std::count(paragraphs.begin(), paragraphs.end(), help->document()->title()), 1);

    // An item of a bulleted list serves as the measure of body text; the headings are only
    // required to be taller than it, not to have a fixed height.
    const CHARFORMAT2W body = FormAt(text, Find(text, "ファイル名"));
    EXPECT_FALSE(body.dwEffects & CFE_BOLD);
    EXPECT_EQ(ParagraphAt(text, Find(text, "ファイル名")).wNumbering, PFN_BULLET);
    for (const char* heading :
         {"quorvane ヘルプ", "はじめに", "比較結果の読み方", "ﾌｧｲﾙ メニュー"}) {
        const long at = Find(text, heading);
        ASSERT_GE(at, 0) << heading;
        const CHARFORMAT2W form = FormAt(text, at);
        EXPECT_TRUE(form.dwEffects & CFE_BOLD) << heading;
        EXPECT_GT(form.yHeight, body.yHeight) << heading;
        EXPECT_NE(ParagraphAt(text, at).wNumbering, PFN_BULLET) << heading;
    }
    // A paragraph is no list item.
    EXPECT_NE(ParagraphAt(text, Find(text, "最後の 2 行")).wNumbering, PFN_BULLET);
    // Showing a topic puts its heading at the top, with what goes before it
    // above the text's edge.
    ASSERT_TRUE(help->showTopic("file-menu"));
    const long heading = Find(text, "ﾌｧｲﾙ メニュー");
    // The y position of a character in the control's client area, which is negative once the
    // character is scrolled above the upper edge.
    const auto top = [&](long at) {
        POINTL shown{};
        SendMessageW(text, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&shown), at);
        return shown.y;
    };
    EXPECT_GE(top(heading), 0);
    // Two characters back passes over the paragraph break before the heading and lands in what
    // precedes it.
    EXPECT_LT(top(heading - 2), 0);
}

TEST_F(AboutAndHelpTest, TheHelpDescribesWhatTheWindowsProgramDoes) {
    PressKey(control(Control::PaneAFiles), VK_F1);
    win32_view::HelpWindow* help = form->helpWindow();
    ASSERT_NE(help, nullptr);
    ASSERT_NE(help->document(), nullptr) << help->openedFile();
    const std::string shown = WindowText(help->control(window::HelpWindowControl::Text));
    // Terms that belong to the Windows wording of the help must be there, and those of the Linux
    // wording below must not, so mixing up the two help texts fails here.
    for (const char* said : {"GetWindowsDirectory", "GetSystemDirectory", "Shell Folders",
                             "ドライブ文字", "quorvane-cli.exe"})
        EXPECT_NE(shown.find(said), std::string::npos) << said;
    for (const char* unsaid :
         {"Wine", "drive_c", "XDG_DESKTOP_DIR", "マウントポイント", "~/Desktop"})
        EXPECT_EQ(shown.find(unsaid), std::string::npos) << unsaid;
}

TEST_F(AboutAndHelpTest, AMissingHelpFileIsSaidInsideTheHelpWindow) {
    form->showHelp("missing.HLP");
    win32_view::HelpWindow* help = form->helpWindow();
    ASSERT_NE(help, nullptr);
    // The window is created even when the file cannot be found; only its document stays null.
    EXPECT_EQ(help->document(), nullptr);
    EXPECT_EQ(WindowText(help->control(window::HelpWindowControl::Text)),
              "ﾍﾙﾌﾟﾌｧｲﾙ missing.HLP が見つかりません。");
}

}  // namespace
}  // namespace quorvane::test
