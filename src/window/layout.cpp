#include "window/layout.h"

#include <array>
#include <stdexcept>

namespace quorvane::window {
namespace {

constexpr std::string_view kFileListHint = "ｸﾘｯｸすると、ﾊﾞｰｼﾞｮﾝ情報";
constexpr FontChoice kArial21Bold{"Arial", 21, true};
constexpr FontChoice kArial12{"Arial", 12, false};
constexpr FontChoice kWindowFontBold{"ＭＳ Ｐゴシック", 12, true};
constexpr FontChoice kOwn{};
using enum ControlKind;

constexpr std::array kMainWindowControls{
    ControlLayout{
        "GroupBox1", GroupBox, "", {8, 0, 177, 265}, "&A ﾃﾞｨﾚｸﾄﾘ", "", "A ﾃﾞｨﾚｸﾄﾘ", -1, true, kOwn},
    ControlLayout{"DriveComboBox1",
                  DriveBox,
                  "GroupBox1",
                  {8, 16, 160, 18},
                  "",
                  "",
                  "A ﾃﾞｨﾚｸﾄﾘ ドライブ",
                  0,
                  true,
                  kOwn},
    ControlLayout{"DirectoryListBox1",
                  DirectoryList,
                  "GroupBox1",
                  {8, 40, 160, 153},
                  "",
                  "",
                  "A ﾃﾞｨﾚｸﾄﾘ フォルダ",
                  1,
                  true,
                  kOwn},
    ControlLayout{"FileListBox1",
                  FileList,
                  "GroupBox1",
                  {8, 200, 161, 57},
                  "",
                  kFileListHint,
                  "A ﾃﾞｨﾚｸﾄﾘ ファイル",
                  2,
                  true,
                  kOwn},
    ControlLayout{"GroupBox2",
                  GroupBox,
                  "",
                  {416, 0, 177, 265},
                  "&B ﾃﾞｨﾚｸﾄﾘ",
                  "",
                  "B ﾃﾞｨﾚｸﾄﾘ",
                  -1,
                  true,
                  kOwn},
    ControlLayout{"DriveComboBox2",
                  DriveBox,
                  "GroupBox2",
                  {8, 16, 160, 18},
                  "",
                  "",
                  "B ﾃﾞｨﾚｸﾄﾘ ドライブ",
                  3,
                  true,
                  kOwn},
    ControlLayout{"DirectoryListBox2",
                  DirectoryList,
                  "GroupBox2",
                  {8, 40, 160, 153},
                  "",
                  "",
                  "B ﾃﾞｨﾚｸﾄﾘ フォルダ",
                  4,
                  true,
                  kOwn},
    ControlLayout{"FileListBox2",
                  FileList,
                  "GroupBox2",
                  {8, 200, 161, 57},
                  "",
                  kFileListHint,
                  "B ﾃﾞｨﾚｸﾄﾘ ファイル",
                  5,
                  true,
                  kOwn},
    ControlLayout{"GroupBox3",
                  GroupBox,
                  "",
                  {8, 0, 177, 265},
                  "&A ﾃﾞｨﾚｸﾄﾘ ﾃﾞｰﾀ　ﾌｧｲﾙ",
                  "",
                  "A ﾃﾞｨﾚｸﾄﾘ ﾃﾞｰﾀ　ﾌｧｲﾙ",
                  -1,
                  false,
                  kOwn},
    ControlLayout{"ListBox2",
                  ListBox,
                  "GroupBox3",
                  {8, 16, 161, 209},
                  "",
                  "",
                  "A ﾃﾞｨﾚｸﾄﾘ ﾃﾞｰﾀ　ﾌｧｲﾙ",
                  6,
                  true,
                  kOwn},
    ControlLayout{"Button2",
                  PushButton,
                  "GroupBox3",
                  {8, 232, 81, 25},
                  "閉じる(&C)",
                  "ﾃﾞｰﾀﾌｧｲﾙ参照ﾓｰﾄﾞを終了する",
                  "閉じる",
                  7,
                  true,
                  kOwn},
    ControlLayout{"Button1",
                  PushButton,
                  "",
                  {192, 240, 217, 25},
                  "2つのﾃﾞｨﾚｸﾄﾘを比較する(&G)",
                  "",
                  "2つのﾃﾞｨﾚｸﾄﾘを比較する(G)",
                  8,
                  true,
                  kOwn},
    ControlLayout{"ListBox1",
                  ListBox,
                  "",
                  {192, 8, 217, 225},
                  "",
                  "比較結果",
                  "比較結果",
                  9,
                  true,
                  kResultFont},
    ControlLayout{"Memo1", TextBox, "", {256, 24, 137, 121}, "", "", "Memo1", -1, false, kOwn},
};

constexpr std::array kRecordDialogControls{
    ControlLayout{"CheckListBox1",
                  CheckList,
                  "",
                  {8, 8, 225, 297},
                  "",
                  "",
                  "Aﾃﾞｨﾚｸﾄﾘのﾌｧｲﾙ",
                  0,
                  true,
                  kResultFont},
    ControlLayout{"Button1",
                  PushButton,
                  "",
                  {240, 16, 97, 33},
                  "保存(&S)",
                  "名前を付けて保存する",
                  "保存(S)",
                  1,
                  true,
                  kOwn},
    ControlLayout{"Button2",
                  PushButton,
                  "",
                  {240, 56, 97, 33},
                  "閉じる",
                  "このﾀﾞｲｱﾛｸﾞを閉じる",
                  "閉じる",
                  2,
                  true,
                  kOwn},
    ControlLayout{"Button3",
                  PushButton,
                  "",
                  {240, 128, 97, 33},
                  "選択数確認(&N)",
                  "選択されたﾌｧｲﾙの個数を数える",
                  "選択数確認(N)",
                  3,
                  true,
                  kOwn},
    ControlLayout{"Button4",
                  PushButton,
                  "",
                  {240, 168, 97, 33},
                  "情報(&I)",
                  "選択ﾌｧｲﾙのﾊﾞｰｼﾞｮﾝ情報",
                  "情報(I)",
                  4,
                  true,
                  kOwn},
    ControlLayout{
        "ListBox2", ListBox, "", {48, 192, 169, 105}, "", "", "ListBox2", -1, false, kOwn},
    ControlLayout{"Label1", Label, "", {248, 288, 90, 14}, "", "", "", -1, true, kOwn},
};

constexpr std::array kAboutBoxControls{
    ControlLayout{
        "Label1", Label, "", {8, 8, 90, 21}, "quorvane", "", "quorvane", -1, true, kArial21Bold},
    ControlLayout{"Button1", PushButton, "", {184, 8, 57, 25}, "OK", "", "OK", 0, true, kOwn, true},
    ControlLayout{"Label3",
                  Label,
                  "",
                  {72, 40, 71, 12},
                  "2002/01/29",
                  "",
                  "2002/01/29",
                  -1,
                  true,
                  kWindowFontBold},
    ControlLayout{"Label2",
                  Label,
                  "",
                  {8, 56, 193, 12},
                  "Copyright (C) 2002 quorvane",
                  "",
                  "Copyright (C) 2002 quorvane",
                  -1,
                  true,
                  kArial12},
    ControlLayout{"Label4",
                  Label,
                  "",
                  {8, 80, 92, 12},
                  "フリーソフトウエア",
                  "",
                  "フリーソフトウエア",
                  -1,
                  true,
                  kOwn},
    ControlLayout{"Label5",
                  Label,
                  "",
                  {8, 104, 146, 12},
                  "e-mail quorvane@example.org",
                  "",
                  "e-mail quorvane@example.org",
                  -1,
                  true,
                  kOwn},
};

constexpr std::array kProgressDialogControls{
    ControlLayout{"Label1", Label, "", {12, 12, 296, 16}, "", "", "", -1, true, kOwn},
    ControlLayout{"ProgressBar1", ProgressBar, "", {12, 36, 296, 18}, "", "", "", -1, true, kOwn},
    ControlLayout{"Button1",
                  PushButton,
                  "",
                  {216, 66, 92, 25},
                  "キャンセル",
                  "",
                  "キャンセル",
                  0,
                  true,
                  kOwn,
                  true},
};

constexpr std::string_view kHelpCaption = "quorvane ﾍﾙﾌﾟ";
// Each page fills the pages control below its tabs.
constexpr Place kHelpPage{4, 26, 212, 434};

constexpr std::array kHelpWindowControls{
    ControlLayout{"HelpPages",
                  Pages,
                  "",
                  {8, 8, 220, 464},
                  "",
                  "",
                  "ﾍﾙﾌﾟのﾍﾟｰｼﾞ",
                  0,
                  true,
                  kOwn,
                  false,
                  Growth::Height},
    ControlLayout{"HelpContentsPage", Page, "HelpPages", kHelpPage, "目次", "", "目次", -1, true,
                  kOwn, false, Growth::Both},
    ControlLayout{"HelpContents",
                  ListBox,
                  "HelpContentsPage",
                  {0, 0, 212, 434},
                  "",
                  "",
                  "目次",
                  1,
                  true,
                  kOwn,
                  false,
                  Growth::Both},
    ControlLayout{"HelpIndexPage", Page, "HelpPages", kHelpPage, "ｷｰﾜｰﾄﾞ", "", "ｷｰﾜｰﾄﾞ", -1, true,
                  kOwn, false, Growth::Both},
    ControlLayout{"HelpIndex",
                  ListBox,
                  "HelpIndexPage",
                  {0, 0, 212, 434},
                  "",
                  "",
                  "ｷｰﾜｰﾄﾞ",
                  2,
                  true,
                  kOwn,
                  false,
                  Growth::Both},
    ControlLayout{"HelpSearchPage", Page, "HelpPages", kHelpPage, "検索", "", "検索", -1, true,
                  kOwn, false, Growth::Both},
    ControlLayout{"HelpQuery",
                  TextLine,
                  "HelpSearchPage",
                  {0, 0, 212, 22},
                  "検索する言葉",
                  "",
                  "検索する言葉",
                  3,
                  true,
                  kOwn,
                  false,
                  Growth::Width},
    ControlLayout{"HelpResults",
                  ListBox,
                  "HelpSearchPage",
                  {0, 26, 212, 408},
                  "",
                  "",
                  "検索結果",
                  4,
                  true,
                  kOwn,
                  false,
                  Growth::Both},
    ControlLayout{"HelpText",
                  Document,
                  "",
                  {236, 8, 476, 464},
                  "",
                  "",
                  "ﾍﾙﾌﾟ",
                  5,
                  true,
                  kOwn,
                  false,
                  Growth::Both},
};

const WindowLayout kMainWindow{"Form1", "quorvane", 599, 271, kMainWindowControls};
const WindowLayout kRecordDialog{"Form3", "Aﾃﾞｨﾚｸﾄﾘ情報を保存", 347, 314, kRecordDialogControls};
const WindowLayout kAboutBox{"Form2", "ﾊﾞｰｼﾞｮﾝ情報", 252, 124, kAboutBoxControls};
const WindowLayout kProgressDialog{"ComparisonProgressDialog", "比較しています", 320, 100,
                                   kProgressDialogControls};
const WindowLayout kHelpWindow{"HelpWindow", kHelpCaption, 720, 480, kHelpWindowControls};

constexpr Shortcut Ctrl(char letter) { return {static_cast<unsigned char>(letter), true}; }
constexpr Shortcut kF1{0x70, false};
constexpr Shortcut kF5{0x74, false};
constexpr Shortcut kNone{};

using Item = MenuItemLayout<Command>;

constexpr std::array kMainMenu{
    Item{"File1", MenuItemKind::Submenu, "", "ﾌｧｲﾙ(&F)", kNone, Command::None},
    Item{"N1", MenuItemKind::Command, "File1", "2つのﾃﾞｨﾚｸﾄﾘを比較する(&G)", kF5, Command::Compare},
    Item{"AS1", MenuItemKind::Command, "File1", "Aﾃﾞｨﾚｸﾄﾘ情報を保存(&S)...", Ctrl('S'),
         Command::SaveDirectoryRecord},
    Item{"AO1", MenuItemKind::Command, "File1", "Aﾃﾞｨﾚｸﾄﾘ情報を開く(&O)...", Ctrl('O'),
         Command::OpenDataFile},
    Item{"T1", MenuItemKind::Command, "File1", "比較結果を保存する(&T)...", Ctrl('W'),
         Command::SaveReport},
    Item{"N4", MenuItemKind::Command, "File1", "最新の情報に更新(&R)", Ctrl('U'), Command::Refresh},
    Item{"N2", MenuItemKind::Separator, "File1", "-", kNone, Command::None},
    Item{"Exit1", MenuItemKind::Command, "File1", "終了(&X)", kNone, Command::Exit},
    Item{"Edit1", MenuItemKind::Submenu, "", "編集(&E)", kNone, Command::None},
    Item{"Copy1", MenuItemKind::Command, "Edit1", "比較結果をｺﾋﾟｰ(&C)", Ctrl('C'),
         Command::CopyReport},
    Item{"D1", MenuItemKind::Submenu, "", "ﾃﾞｨﾚｸﾄﾘ(&D)", kNone, Command::None},
    Item{"WindowsW1", MenuItemKind::Submenu, "D1", "Windowsﾃﾞｨﾚｸﾄﾘ(&W)", kNone, Command::None},
    Item{"A1", MenuItemKind::Command, "WindowsW1", "&A", Ctrl('A'), Command::WindowsDirectoryToA},
    Item{"B1", MenuItemKind::Command, "WindowsW1", "&B", Ctrl('B'), Command::WindowsDirectoryToB},
    Item{"WindowsSystemS1", MenuItemKind::Submenu, "D1", "Windows Systemﾃﾞｨﾚｸﾄﾘ(&S)", kNone,
         Command::None},
    Item{"A2", MenuItemKind::Command, "WindowsSystemS1", "&A", Ctrl('D'),
         Command::SystemDirectoryToA},
    Item{"B2", MenuItemKind::Command, "WindowsSystemS1", "&B", Ctrl('E'),
         Command::SystemDirectoryToB},
    Item{"C1", MenuItemKind::Submenu, "D1", "ﾃﾞｽｸﾄｯﾌﾟ(&D)", kNone, Command::None},
    Item{"A3", MenuItemKind::Command, "C1", "&A", kNone, Command::DesktopToA},
    Item{"B3", MenuItemKind::Command, "C1", "&B", kNone, Command::DesktopToB},
    Item{"AB1", MenuItemKind::Command, "D1", "A->B (&A)", Ctrl('F'), Command::CopyPaneAToB},
    Item{"BA1", MenuItemKind::Command, "D1", "B->A (&B)", Ctrl('G'), Command::CopyPaneBToA},
    Item{"Help1", MenuItemKind::Submenu, "", "ﾍﾙﾌﾟ(&H)", kNone, Command::None},
    Item{"SearchforHelpOn1", MenuItemKind::Command, "Help1", "ﾄﾋﾟｯｸの検索(&H)", kF1,
         Command::ShowHelpTopics},
    Item{"quorvanehomepage1", MenuItemKind::Command, "Help1", "quorvane　homepage(&M)", kNone,
         Command::OpenHomepage},
    Item{"N3", MenuItemKind::Separator, "Help1", "-", kNone, Command::None},
    Item{"About1", MenuItemKind::Command, "Help1", "ﾊﾞｰｼﾞｮﾝ情報(&A)", kNone, Command::ShowAbout},
};

using RecordItem = MenuItemLayout<RecordCommand>;
constexpr std::array kRecordDialogMenu{
    RecordItem{"S1", MenuItemKind::Submenu, "", "選択(&S)", kNone, RecordCommand::None},
    RecordItem{"SelectAll1", MenuItemKind::Command, "S1", "すべて選択(&A)", Ctrl('A'),
               RecordCommand::CheckAll},
    RecordItem{"X1", MenuItemKind::Command, "S1", "反転(&X)", Ctrl('X'),
               RecordCommand::InvertChecks},
    RecordItem{"C1", MenuItemKind::Command, "S1", "すべて解除(&C)", Ctrl('C'),
               RecordCommand::UncheckAll},
    RecordItem{"B1", MenuItemKind::Command, "S1", "選択ﾌｧｲﾙ以前全部(&F)", Ctrl('F'),
               RecordCommand::CheckUpToSelected},
    RecordItem{"B2", MenuItemKind::Command, "S1", "選択ﾌｧｲﾙ以降全部(&B)", Ctrl('B'),
               RecordCommand::CheckFromSelected},
};

}  // namespace

const WindowLayout& MainWindowLayout() { return kMainWindow; }
const WindowLayout& RecordDialogLayout() { return kRecordDialog; }
const WindowLayout& AboutBoxLayout() { return kAboutBox; }
const WindowLayout& ProgressDialogLayout() { return kProgressDialog; }
const WindowLayout& HelpWindowLayout() { return kHelpWindow; }

const ControlLayout& ControlOf(const WindowLayout& window, std::string_view name) {
    for (const ControlLayout& control : window.controls)
        if (control.name == name) return control;
    throw std::out_of_range("no control " + std::string(name) + " in " + std::string(window.name));
}

Place Grown(const ControlLayout& control, int width, int height) {
    Place place = control.place;
    if (control.growth == Growth::Width || control.growth == Growth::Both) place.width += width;
    if (control.growth == Growth::Height || control.growth == Growth::Both) place.height += height;
    return place;
}

Place PlaceInClient(const WindowLayout& window, const ControlLayout& control, int width,
                    int height) {
    if (control.parent.empty())
        return Grown(control, width - window.clientWidth, height - window.clientHeight);
    const ControlLayout& container = ControlOf(window, control.parent);
    const Place outer = PlaceInClient(window, container, width, height);
    Place place =
        Grown(control, outer.width - container.place.width, outer.height - container.place.height);
    place.left += outer.left;
    place.top += outer.top;
    return place;
}

std::string ShortcutText(Shortcut shortcut) {
    if (!shortcut) return {};
    std::string key;
    if (shortcut.virtualKey >= 0x70 && shortcut.virtualKey <= 0x7B)
        key = "F" + std::to_string(shortcut.virtualKey - 0x70 + 1);
    else
        key = std::string(1, static_cast<char>(shortcut.virtualKey));
    return shortcut.ctrl ? "Ctrl+" + key : key;
}

std::span<const MenuItemLayout<Command>> MainMenu() { return kMainMenu; }
std::span<const MenuItemLayout<RecordCommand>> RecordDialogMenu() { return kRecordDialogMenu; }

}  // namespace quorvane::window
