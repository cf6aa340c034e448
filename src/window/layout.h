#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "window/commands.h"

namespace quorvane::window {

// Where a control stands, in pixels at 96 dots per inch: left, top, width and
// height, relative to the client area or to the group box that holds it.
struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A font by the name the layout gives it; each view maps the name to a font
// it has.
struct FontChoice {
    std::string_view family;  // empty: the window's font
    int pixels = 12;          // character height
    bool bold = false;
};
inline constexpr FontChoice kWindowFont{"ＭＳ Ｐゴシック", 12, false};
inline constexpr FontChoice kResultFont{"ＭＳ ゴシック", 12, false};

enum class ControlKind {
    GroupBox,
    DriveBox,
    DirectoryList,
    FileList,
    ListBox,
    CheckList,
    PushButton,
    Label,
    TextBox,
    ProgressBar,
    Pages,     // a tab control; its pages are the Page entries that name it as parent
    Page,      // one page of a tab control, its caption the tab's; no control of its own
    TextLine,  // one line of text to type; its caption shows while it is empty
    Document,  // a help document, shown with its headings, paragraphs and lists
};

// How a control follows its container (the client area, a group box or a
// page) when the container is larger than the layout says: which of its
// edges keep their distance from the container's right and bottom edges.
enum class Growth { None, Width, Height, Both };

// The controls of each window, by what they are. The code of the views
// names a control by these, which the compiler checks; its component name
// (Button2 in one window is not Button2 in another) is what the help, the
// tests and assistive technology call it. Each window's table of controls
// lists them in this order, the order of its tab stops.
enum class MainWindowControl : std::size_t {
    PaneAFrame,           // GroupBox1
    PaneADrive,           // DriveComboBox1
    PaneADirectories,     // DirectoryListBox1
    PaneAFiles,           // FileListBox1
    PaneBFrame,           // GroupBox2
    PaneBDrive,           // DriveComboBox2
    PaneBDirectories,     // DirectoryListBox2
    PaneBFiles,           // FileListBox2
    DataFileFrame,        // GroupBox3
    DataFileLines,        // ListBox2
    CloseDataFileButton,  // Button2
    CompareButton,        // Button1
    ResultList,           // ListBox1
    CopyScratch,          // Memo1
};
enum class RecordDialogControl : std::size_t {
    CheckedFiles,       // CheckListBox1
    SaveButton,         // Button1
    CloseButton,        // Button2
    CountButton,        // Button3
    InformationButton,  // Button4
    LineBuffer,         // ListBox2
    FileCount,          // Label1
};
enum class AboutBoxControl : std::size_t {
    Title,      // Label1
    OkButton,   // Button1
    Date,       // Label3
    Copyright,  // Label2
    Licence,    // Label4
    Mail,       // Label5
};
enum class ProgressDialogControl : std::size_t {
    Counts,        // Label1
    Bar,           // ProgressBar1
    CancelButton,  // Button1
};
enum class HelpWindowControl : std::size_t {
    Pages,         // HelpPages
    ContentsPage,  // HelpContentsPage
    Contents,      // HelpContents
    IndexPage,     // HelpIndexPage
    Index,         // HelpIndex
    SearchPage,    // HelpSearchPage
    Query,         // HelpQuery
    Results,       // HelpResults
    Text,          // HelpText
};

// Where a control stands in its window's table of controls.
template <typename Control>
constexpr std::size_t IndexOf(Control control) {
    return static_cast<std::size_t>(control);
}

// The parent of a control that stands directly in the client area.
inline constexpr int kClientArea = -1;

// One control of a window. Its component name is its object name and its
// accessible description, so that tests and assistive technology find it by
// that name; its accessible name says what a person needs to know.
struct ControlLayout {
    std::size_t index;  // its place in its window's table: IndexOf(its control)
    std::string_view name;
    ControlKind kind;
    int parent;  // the index of the group box or page that holds it; kClientArea: none
    Place place;
    std::string_view caption;  // an "&" marks the mnemonic
    std::string_view hint;     // shown as a tool tip
    std::string_view accessibleName;
    int tabOrder;  // place in the window's tab order, from 0; -1: no tab stop
    bool shownAtStart;
    FontChoice font;         // family empty: the window's
    bool isDefault = false;  // the button that Enter presses
    Growth growth = Growth::None;
};

// A window: its object name, caption, client area and controls, in tab order
// (a control without a tab stop stands where the layout lists it).
struct WindowLayout {
    std::string_view name;
    std::string_view caption;
    int clientWidth;
    int clientHeight;
    std::span<const ControlLayout> controls;
};

// The main window (the menu bar comes on top of its client area).
const WindowLayout& MainWindowLayout();
// The dialog that saves a record of directory A (a menu bar on top, too).
const WindowLayout& RecordDialogLayout();
const WindowLayout& AboutBoxLayout();
// Shown while a long comparison runs.
const WindowLayout& ProgressDialogLayout();
// The help topics window: three pages (contents, keywords, search) beside the
// help document. It can be resized: the pages grow in height, the document in
// both directions.
const WindowLayout& HelpWindowLayout();

// A control's entry in its window's table.
const ControlLayout& ControlOf(MainWindowControl control);
const ControlLayout& ControlOf(RecordDialogControl control);
const ControlLayout& ControlOf(AboutBoxControl control);
const ControlLayout& ControlOf(ProgressDialogControl control);
const ControlLayout& ControlOf(HelpWindowControl control);
// Whether an entry of a window's table is that control's.
template <typename Control>
bool IsControl(const ControlLayout& entry, Control control) {
    return &entry == &ControlOf(control);
}
// The group box or page that holds a control of a window; nullptr in the
// client area.
const ControlLayout* ParentOf(const WindowLayout& window, const ControlLayout& control);

// A control's place in its container once the container has grown by
// (width, height) beyond the layout's size.
Place Grown(const ControlLayout& control, int width, int height);
// Where a control stands in the client area when that is width x height, at
// 96 DPI: moved with the containers that hold it and grown as they grew.
Place PlaceInClient(const WindowLayout& window, const ControlLayout& control, int width,
                    int height);

// The caption of every message box and of the standard error box.
inline constexpr std::string_view kMessageBoxCaption = "quorvane";

// A menu shortcut: a key with or without Ctrl.
struct Shortcut {
    // A Windows virtual-key code: 'A' to 'Z', or 0x70 (F1) to 0x7B (F12); 0
    // for no shortcut.
    unsigned char virtualKey = 0;
    bool ctrl = false;
    explicit operator bool() const { return virtualKey != 0; }
};
// "F5", "Ctrl+S"; empty for no shortcut.
std::string ShortcutText(Shortcut shortcut);

enum class MenuItemKind { Submenu, Command, Separator };

// One entry of a menu, top to bottom: a submenu (whose entries name it as
// their parent), a command, or a separator line.
template <typename CommandId>
struct MenuItemLayout {
    std::string_view name;
    MenuItemKind kind;
    std::string_view parent;  // the submenu it stands in; empty: the menu bar
    std::string_view caption;
    Shortcut shortcut;
    CommandId command;
};

std::span<const MenuItemLayout<Command>> MainMenu();
std::span<const MenuItemLayout<RecordCommand>> RecordDialogMenu();

}  // namespace quorvane::window
