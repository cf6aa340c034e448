/*
 * Describes the windows, dialogs and menus as constant tables and works out where a control lands
 * when its window is resized. Each window has an array of controls indexed by its enum and checked
 * at compile time; a WindowLayout adds the size and a span over that array. A parent is an index
 * into the same array, so ParentOf can climb from a control to its container, and PlaceInClient
 * follows that chain to add up offsets and growth. Menus are flat arrays whose entries name their
 * submenu by string. The tables are constant, so references and spans into them stay valid while
 * the program runs.
 */
#include "window/layout.h"

#include <array>

namespace quorvane::window {
namespace {

// Shared by the file lists of both panes, so that their tool tips cannot drift apart.
constexpr std::string_view kFileListHint = "ｸﾘｯｸすると、ﾊﾞｰｼﾞｮﾝ情報";
constexpr FontChoice kArial21Bold{"Arial", 21, true};
constexpr FontChoice kArial12{"Arial", 12, false};
// The same family and size as kWindowFont; only the weight differs, which is why the family is
// spelled out here instead of left empty.
constexpr FontChoice kWindowFontBold{"ＭＳ Ｐゴシック", 12, true};
// An empty family stands for the window's font. Entries that set isDefault or growth must still
// write it out, because those fields come after the font and are filled by position.
constexpr FontChoice kOwn{};
using enum ControlKind;

// Turns a container's enum value into the parent index of a ControlLayout. The result is an int
// because the same field also holds kClientArea, which is -1. The index means something only
// within the table of the enum it came from, so a control must name a container of its own window.
template <typename Control>
constexpr int Inside(Control frame) {
    return static_cast<int>(IndexOf(frame));
}

// Each table lists its window's controls in the order of their enum.
template <std::size_t N>
constexpr bool InControlOrder(const std::array<ControlLayout, N>& controls) {
    // Compares each entry's stated index with its real position. With rows 0, 2, 1 it stops at i =
    // 1, where the index is 2, and returns false. It sees just the rows that are there, so a value
    // added at the end of an enum needs its row added along with it.
    for (std::size_t i = 0; i < N; ++i)
        if (controls[i].index != i) return false;
    return true;
}

// Three columns in a client area 599 wide: pane A from 8 to 185, the result list and compare
// button from 192 to 409, pane B from 416 to 593. DataFileFrame has exactly the place of
// PaneAFrame and starts hidden, so the two frames take turns in one spot. Its children are marked
// as shown, yet they stand inside the hidden frame. Places of children count from their frame: the
// drive box of pane A at (8, 16) is at (16, 16) in the client area.
constexpr std::array kMainWindowControls{
    ControlLayout{IndexOf(MainWindowControl::PaneAFrame),
                  "GroupBox1",
                  GroupBox,
                  kClientArea,
                  {8, 0, 177, 265},
                  "&A ﾃﾞｨﾚｸﾄﾘ",
                  "",
                  "A ﾃﾞｨﾚｸﾄﾘ",
                  -1,
                  true,
                  kOwn},
    ControlLayout{IndexOf(MainWindowControl::PaneADrive),
                  "DriveComboBox1",
                  DriveBox,
                  Inside(MainWindowControl::PaneAFrame),
                  {8, 16, 160, 18},
                  "",
                  "",
                  "A ﾃﾞｨﾚｸﾄﾘ ドライブ",
                  0,
                  true,
                  kOwn},
    ControlLayout{IndexOf(MainWindowControl::PaneADirectories),
                  "DirectoryListBox1",
                  DirectoryList,
                  Inside(MainWindowControl::PaneAFrame),
                  {8, 40, 160, 153},
                  "",
                  "",
                  "A ﾃﾞｨﾚｸﾄﾘ フォルダ",
                  1,
                  true,
                  kOwn},
    ControlLayout{IndexOf(MainWindowControl::PaneAFiles),
                  "FileListBox1",
                  FileList,
                  Inside(MainWindowControl::PaneAFrame),
                  {8, 200, 161, 57},
                  "",
                  kFileListHint,
                  "A ﾃﾞｨﾚｸﾄﾘ ファイル",
                  2,
                  true,
                  kOwn},
    ControlLayout{IndexOf(MainWindowControl::PaneBFrame),
                  "GroupBox2",
                  GroupBox,
                  kClientArea,
                  {416, 0, 177, 265},
                  "&B ﾃﾞｨﾚｸﾄﾘ",
                  "",
                  "B ﾃﾞｨﾚｸﾄﾘ",
                  -1,
                  true,
                  kOwn},
    ControlLayout{IndexOf(MainWindowControl::PaneBDrive),
                  "DriveComboBox2",
                  DriveBox,
                  Inside(MainWindowControl::PaneBFrame),
                  {8, 16, 160, 18},
                  "",
                  "",
                  "B ﾃﾞｨﾚｸﾄﾘ ドライブ",
                  3,
                  true,
                  kOwn},
    ControlLayout{IndexOf(MainWindowControl::PaneBDirectories),
                  "DirectoryListBox2",
                  DirectoryList,
                  Inside(MainWindowControl::PaneBFrame),
                  {8, 40, 160, 153},
                  "",
                  "",
                  "B ﾃﾞｨﾚｸﾄﾘ フォルダ",
                  4,
                  true,
                  kOwn},
    ControlLayout{IndexOf(MainWindowControl::PaneBFiles),
                  "FileListBox2",
                  FileList,
                  Inside(MainWindowControl::PaneBFrame),
                  {8, 200, 161, 57},
                  "",
                  kFileListHint,
                  "B ﾃﾞｨﾚｸﾄﾘ ファイル",
                  5,
                  true,
                  kOwn},
    ControlLayout{IndexOf(MainWindowControl::DataFileFrame),
                  "GroupBox3",
                  GroupBox,
                  kClientArea,
                  {8, 0, 177, 265},
                  "&A ﾃﾞｨﾚｸﾄﾘ ﾃﾞｰﾀ　ﾌｧｲﾙ",
                  "",
                  "A ﾃﾞｨﾚｸﾄﾘ ﾃﾞｰﾀ　ﾌｧｲﾙ",
                  -1,
                  false,
                  kOwn},
    ControlLayout{IndexOf(MainWindowControl::DataFileLines),
                  "ListBox2",
                  ListBox,
                  Inside(MainWindowControl::DataFileFrame),
                  {8, 16, 161, 209},
                  "",
                  "",
                  "A ﾃﾞｨﾚｸﾄﾘ ﾃﾞｰﾀ　ﾌｧｲﾙ",
                  6,
                  true,
                  kOwn},
    ControlLayout{IndexOf(MainWindowControl::CloseDataFileButton),
                  "Button2",
                  PushButton,
                  Inside(MainWindowControl::DataFileFrame),
                  {8, 232, 81, 25},
                  "閉じる(&C)",
                  "ﾃﾞｰﾀﾌｧｲﾙ参照ﾓｰﾄﾞを終了する",
                  "閉じる",
                  7,
                  true,
                  kOwn},
    ControlLayout{IndexOf(MainWindowControl::CompareButton),
                  "Button1",
                  PushButton,
                  kClientArea,
                  {192, 240, 217, 25},
                  "2つのﾃﾞｨﾚｸﾄﾘを比較する(&G)",
                  "",
                  "2つのﾃﾞｨﾚｸﾄﾘを比較する(G)",
                  8,
                  true,
                  kOwn},
    ControlLayout{IndexOf(MainWindowControl::ResultList),
                  "ListBox1",
                  ListBox,
                  kClientArea,
                  {192, 8, 217, 225},
                  "",
                  "比較結果",
                  "比較結果",
                  9,
                  true,
                  kResultFont},
    ControlLayout{IndexOf(MainWindowControl::CopyScratch),
                  "Memo1",
                  TextBox,
                  kClientArea,
                  {256, 24, 137, 121},
                  "",
                  "",
                  "Memo1",
                  -1,
                  false,
                  kOwn},
};

// LineBuffer starts hidden and has no tab stop; its place lies within the area of CheckedFiles, so
// showing it would make the two overlap. FileCount starts with an empty caption, and so takes no
// visible text from this table. The checked list uses the fixed result font rather than the
// window's.
constexpr std::array kRecordDialogControls{
    ControlLayout{IndexOf(RecordDialogControl::CheckedFiles),
                  "CheckListBox1",
                  CheckList,
                  kClientArea,
                  {8, 8, 225, 297},
                  "",
                  "",
                  "Aﾃﾞｨﾚｸﾄﾘのﾌｧｲﾙ",
                  0,
                  true,
                  kResultFont},
    ControlLayout{IndexOf(RecordDialogControl::SaveButton),
                  "Button1",
                  PushButton,
                  kClientArea,
                  {240, 16, 97, 33},
                  "保存(&S)",
                  "名前を付けて保存する",
                  "保存(S)",
                  1,
                  true,
                  kOwn},
    ControlLayout{IndexOf(RecordDialogControl::CloseButton),
                  "Button2",
                  PushButton,
                  kClientArea,
                  {240, 56, 97, 33},
                  "閉じる",
                  "このﾀﾞｲｱﾛｸﾞを閉じる",
                  "閉じる",
                  2,
                  true,
                  kOwn},
    ControlLayout{IndexOf(RecordDialogControl::CountButton),
                  "Button3",
                  PushButton,
                  kClientArea,
                  {240, 128, 97, 33},
                  "選択数確認(&N)",
                  "選択されたﾌｧｲﾙの個数を数える",
                  "選択数確認(N)",
                  3,
                  true,
                  kOwn},
    ControlLayout{IndexOf(RecordDialogControl::InformationButton),
                  "Button4",
                  PushButton,
                  kClientArea,
                  {240, 168, 97, 33},
                  "情報(&I)",
                  "選択ﾌｧｲﾙのﾊﾞｰｼﾞｮﾝ情報",
                  "情報(I)",
                  4,
                  true,
                  kOwn},
    ControlLayout{IndexOf(RecordDialogControl::LineBuffer),
                  "ListBox2",
                  ListBox,
                  kClientArea,
                  {48, 192, 169, 105},
                  "",
                  "",
                  "ListBox2",
                  -1,
                  false,
                  kOwn},
    ControlLayout{IndexOf(RecordDialogControl::FileCount),
                  "Label1",
                  Label,
                  kClientArea,
                  {248, 288, 90, 14},
                  "",
                  "",
                  "",
                  -1,
                  true,
                  kOwn},
};

// The rows follow AboutBoxControl and not the numbers in the component names, which is why Label3
// stands before Label2. The last value of the OkButton row sets isDefault, making it the button
// that Enter presses; the labels have no tab stop, so the button is the only one.
constexpr std::array kAboutBoxControls{
    ControlLayout{IndexOf(AboutBoxControl::Title),
                  "Label1",
                  Label,
                  kClientArea,
                  {8, 8, 90, 21},
                  "quorvane",
                  "",
                  "quorvane",
                  -1,
                  true,
                  kArial21Bold},
    ControlLayout{IndexOf(AboutBoxControl::OkButton),
                  "Button1",
                  PushButton,
                  kClientArea,
                  {184, 8, 57, 25},
                  "OK",
                  "",
                  "OK",
                  0,
                  true,
                  kOwn,
                  true},
    ControlLayout{IndexOf(AboutBoxControl::Date),
                  "Label3",
                  Label,
                  kClientArea,
                  {72, 40, 71, 12},
                  "2002/01/29",
                  "",
                  "2002/01/29",
                  -1,
                  true,
                  kWindowFontBold},
    ControlLayout{IndexOf(AboutBoxControl::Copyright),
                  "Label2",
                  Label,
                  kClientArea,
                  {8, 56, 193, 12},
                  "Copyright (C) 2002 quorvane",
                  "",
                  "Copyright (C) 2002 quorvane",
                  -1,
                  true,
                  kArial12},
    ControlLayout{IndexOf(AboutBoxControl::Licence),
                  "Label4",
                  Label,
                  kClientArea,
                  {8, 80, 92, 12},
                  "フリーソフトウエア",
                  "",
                  "フリーソフトウエア",
                  -1,
                  true,
                  kOwn},
    ControlLayout{IndexOf(AboutBoxControl::Mail),
                  "Label5",
                  Label,
                  kClientArea,
                  {8, 104, 146, 12},
                  "e-mail quorvane@example.org",
                  "",
                  "e-mail quorvane@example.org",
                  -1,
                  true,
                  kOwn},
};

// The margins are 12 on both sides: the counts and the bar run from 12 to 308 in a client area 320
// wide, and the cancel button ends at 216 + 92 = 308 too. The cancel button is also the default
// button, so Enter presses it. Counts has no caption here.
constexpr std::array kProgressDialogControls{
    ControlLayout{IndexOf(ProgressDialogControl::Counts),
                  "Label1",
                  Label,
                  kClientArea,
                  {12, 12, 296, 16},
                  "",
                  "",
                  "",
                  -1,
                  true,
                  kOwn},
    ControlLayout{IndexOf(ProgressDialogControl::Bar),
                  "ProgressBar1",
                  ProgressBar,
                  kClientArea,
                  {12, 36, 296, 18},
                  "",
                  "",
                  "",
                  -1,
                  true,
                  kOwn},
    ControlLayout{IndexOf(ProgressDialogControl::CancelButton),
                  "Button1",
                  PushButton,
                  kClientArea,
                  {216, 66, 92, 25},
                  "キャンセル",
                  "",
                  "キャンセル",
                  0,
                  true,
                  kOwn,
                  true},
};

// ControlOf and ParentOf use an enum value or a parent index directly as an array position. A row
// out of order would make them return a different control, so such a table must fail to compile.
static_assert(InControlOrder(kMainWindowControls));
static_assert(InControlOrder(kRecordDialogControls));
static_assert(InControlOrder(kAboutBoxControls));
static_assert(InControlOrder(kProgressDialogControls));

constexpr std::string_view kHelpCaption = "quorvane ﾍﾙﾌﾟ";
// Each page fills the pages control below its tabs.
constexpr Place kHelpPage{4, 26, 212, 434};
using Help = HelpWindowControl;

// Nested three deep: the pages control holds a page, and the page holds its lists. A page leaves 4
// pixels at the left, right and bottom of the pages control (4 + 212 + 4 = 220, 26 + 434 + 4 =
// 464) and 26 at the top for the tabs. Pages grows in height alone, so the Both and Width settings
// below it add no width: the growth passed down is that of the container. The document takes up
// the extra width of the window.
constexpr std::array kHelpWindowControls{
    ControlLayout{IndexOf(Help::Pages),
                  "HelpPages",
                  Pages,
                  kClientArea,
                  {8, 8, 220, 464},
                  "",
                  "",
                  "ﾍﾙﾌﾟのﾍﾟｰｼﾞ",
                  0,
                  true,
                  kOwn,
                  false,
                  Growth::Height},
    ControlLayout{IndexOf(Help::ContentsPage), "HelpContentsPage", Page, Inside(Help::Pages),
                  kHelpPage, "目次", "", "目次", -1, true, kOwn, false, Growth::Both},
    ControlLayout{IndexOf(Help::Contents),
                  "HelpContents",
                  ListBox,
                  Inside(Help::ContentsPage),
                  {0, 0, 212, 434},
                  "",
                  "",
                  "目次",
                  1,
                  true,
                  kOwn,
                  false,
                  Growth::Both},
    ControlLayout{IndexOf(Help::IndexPage), "HelpIndexPage", Page, Inside(Help::Pages), kHelpPage,
                  "ｷｰﾜｰﾄﾞ", "", "ｷｰﾜｰﾄﾞ", -1, true, kOwn, false, Growth::Both},
    ControlLayout{IndexOf(Help::Index),
                  "HelpIndex",
                  ListBox,
                  Inside(Help::IndexPage),
                  {0, 0, 212, 434},
                  "",
                  "",
                  "ｷｰﾜｰﾄﾞ",
                  2,
                  true,
                  kOwn,
                  false,
                  Growth::Both},
    ControlLayout{IndexOf(Help::SearchPage), "HelpSearchPage", Page, Inside(Help::Pages), kHelpPage,
                  "検索", "", "検索", -1, true, kOwn, false, Growth::Both},
    ControlLayout{IndexOf(Help::Query),
                  "HelpQuery",
                  TextLine,
                  Inside(Help::SearchPage),
                  {0, 0, 212, 22},
                  "検索する言葉",
                  "",
                  "検索する言葉",
                  3,
                  true,
                  kOwn,
                  false,
                  Growth::Width},
    ControlLayout{IndexOf(Help::Results),
                  "HelpResults",
                  ListBox,
                  Inside(Help::SearchPage),
                  {0, 26, 212, 408},
                  "",
                  "",
                  "検索結果",
                  4,
                  true,
                  kOwn,
                  false,
                  Growth::Both},
    ControlLayout{IndexOf(Help::Text),
                  "HelpText",
                  Document,
                  kClientArea,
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

// The nesting here relies on parent indexes at two levels, so a row moved without its enum value
// would also hang lists under the wrong page.
static_assert(InControlOrder(kHelpWindowControls));

// The client size is also the zero point for growth: PlaceInClient subtracts it from the actual
// size. The controls of this window and of the next three keep Growth::None, so they hold their
// places at whatever size is passed in.
const WindowLayout kMainWindow{"Form1", "quorvane", 599, 271, kMainWindowControls};
const WindowLayout kRecordDialog{"Form3", "Aﾃﾞｨﾚｸﾄﾘ情報を保存", 347, 314, kRecordDialogControls};
const WindowLayout kAboutBox{"Form2", "ﾊﾞｰｼﾞｮﾝ情報", 252, 124, kAboutBoxControls};
const WindowLayout kProgressDialog{"ComparisonProgressDialog", "比較しています", 320, 100,
                                   kProgressDialogControls};
// The columns fill the width exactly: 8 + 220 + 8 = 236, where the document starts, and 236 + 476
// + 8 = 720. When changing the size, change the places with it, or growing controls will be off by
// the difference even at the starting size.
const WindowLayout kHelpWindow{"HelpWindow", kHelpCaption, 720, 480, kHelpWindowControls};

// The letter must be a capital, because virtual-key codes for letters equal the capitals' ASCII
// codes. A small 's' is 0x73, which falls in the range of the function keys, and ShortcutText
// would give "Ctrl+F4" for it.
constexpr Shortcut Ctrl(char letter) { return {static_cast<unsigned char>(letter), true}; }
constexpr Shortcut kF1{0x70, false};
constexpr Shortcut kF5{0x74, false};
// Key code 0 converts to false, and ShortcutText makes an empty string of it.
constexpr Shortcut kNone{};

using Item = MenuItemLayout<Command>;

// A flat list that forms a tree through the parent strings: A1 names WindowsW1, which names D1,
// whose empty parent puts it on the menu bar. Names must therefore be unique within the table, and
// each submenu comes before its entries. Submenus and separators carry Command::None. The letter
// after "&" and the shortcut are independent: Compare has the mnemonic G and the key F5, while
// Ctrl+G belongs to CopyPaneBToA.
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
// Names such as B1, B2 and C1 and keys such as Ctrl+A also occur in the main menu with other
// commands, so a name or a shortcut identifies an entry only within its own table. In this menu
// the mnemonic of each command is the same letter as its Ctrl shortcut.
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

// These return the one constant object for each window, never a copy, so a caller may keep the
// reference.
const WindowLayout& MainWindowLayout() { return kMainWindow; }
const WindowLayout& RecordDialogLayout() { return kRecordDialog; }
const WindowLayout& AboutBoxLayout() { return kAboutBox; }
const WindowLayout& ProgressDialogLayout() { return kProgressDialog; }
const WindowLayout& HelpWindowLayout() { return kHelpWindow; }

// Must return a reference to the table element itself. IsControl compares addresses, and the spans
// in the WindowLayouts point into these same arrays, so an entry met while walking a window's
// controls matches the one found here; a copy would never match. The index is not checked, so the
// argument has to be a real value of the enum.
const ControlLayout& ControlOf(MainWindowControl control) {
    return kMainWindowControls[IndexOf(control)];
}
const ControlLayout& ControlOf(RecordDialogControl control) {
    return kRecordDialogControls[IndexOf(control)];
}
const ControlLayout& ControlOf(AboutBoxControl control) {
    return kAboutBoxControls[IndexOf(control)];
}
const ControlLayout& ControlOf(ProgressDialogControl control) {
    return kProgressDialogControls[IndexOf(control)];
}
const ControlLayout& ControlOf(HelpWindowControl control) {
    return kHelpWindowControls[IndexOf(control)];
}

// The control has to belong to the window passed with it, since its parent is just a position in
// that window's table. With another window the same number would pick an unrelated entry.
const ControlLayout* ParentOf(const WindowLayout& window, const ControlLayout& control) {
    // Must come before the cast below: -1 as a std::size_t would be a huge index.
    if (control.parent == kClientArea) return nullptr;
    return &window.controls[static_cast<std::size_t>(control.parent)];
}

// Works on a copy, so the table entry keeps its original size. Left and top never change here;
// only the right and bottom edges move. Growth::None returns the place as laid out, and negative
// amounts shrink it by the same rule, with no lower limit.
Place Grown(const ControlLayout& control, int width, int height) {
    Place place = control.place;
    // Width and height are tested separately so that Both passes both tests. With Width, growth by
    // (100, 50) adds 100 to the width and ignores the 50.
    if (control.growth == Growth::Width || control.growth == Growth::Both) place.width += width;
    if (control.growth == Growth::Height || control.growth == Growth::Both) place.height += height;
    return place;
}

// Recurses outwards until it reaches a control in the client area, then adds growth and offsets on
// the way back. For the help window at 820 x 580, Pages becomes {8, 8, 220, 564}, ContentsPage
// {12, 34, 212, 534}, and the Contents list inside it the same. The recursion ends because a
// parent chain leads to kClientArea; a table whose parents formed a loop would never return.
Place PlaceInClient(const WindowLayout& window, const ControlLayout& control, int width,
                    int height) {
    const ControlLayout* container = ParentOf(window, control);
    // Outermost level: the growth is the actual client size less the laid-out one, so at the
    // layout's own size the place comes back unchanged.
    if (!container) return Grown(control, width - window.clientWidth, height - window.clientHeight);
    // The container's final place is needed first, since both its new size and its position go
    // into the result.
    const Place outer = PlaceInClient(window, *container, width, height);
    // The container's real growth is its computed size less its size in the table. This is not the
    // window's growth: at 820 wide the window gains 100, but Pages gains 0 in width, and so do the
    // pages and lists inside it.
    Place place = Grown(control, outer.width - container->place.width,
                        outer.height - container->place.height);
    // Until here left and top count from the container. As outer is already in client coordinates,
    // adding it once covers the outer levels as well.
    place.left += outer.left;
    place.top += outer.top;
    return place;
}

// The text depends on the key code and ctrl alone and is not translated.
std::string ShortcutText(Shortcut shortcut) {
    // Tested first, because key code 0 would otherwise end up as a NUL character in the text. This
    // holds even when ctrl is set.
    if (!shortcut) return {};
    std::string key;
    // Function keys have no printable code of their own, so they are numbered from 0x70: 0x74
    // gives 0x74 - 0x70 + 1 = 5, hence "F5". Other codes are used as characters, which fits the
    // letters 'A' to 'Z'.
    if (shortcut.virtualKey >= 0x70 && shortcut.virtualKey <= 0x7B)
        key = "F" + std::to_string(shortcut.virtualKey - 0x70 + 1);
    else
        key = std::string(1, static_cast<char>(shortcut.virtualKey));
    return shortcut.ctrl ? "Ctrl+" + key : key;
}

// A view of the constant table in its display order. The two menus have different command types,
// so a RecordCommand cannot slip into the main menu or the other way round.
std::span<const MenuItemLayout<Command>> MainMenu() { return kMainMenu; }
std::span<const MenuItemLayout<RecordCommand>> RecordDialogMenu() { return kRecordDialogMenu; }

}  // namespace quorvane::window
