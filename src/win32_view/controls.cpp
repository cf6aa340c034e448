/*
 * Makes the child windows a layout describes, then keeps them placed and supplied with fonts.
 * build walks the layout's table once: MakingOf picks class and styles by kind, the caller's hook
 * may change them, and an entry is stored for the control. fit and rescale work from those entries
 * afterwards, the first for a new client size, the second for a new DPI, and both end in place.
 * Entries stand in the order of the table, so one index serves both. The layout is held by pointer
 * and must outlive the object.
 */
#include "win32_view/controls.h"

#include <commctrl.h>
#include <richedit.h>

#include "platform/win32/wide_text.h"
#include "win32_view/accessible_names.h"
#include "win32_view/dpi.h"
#include "win32_view/native_window.h"

namespace quorvane::win32_view {
namespace {

using window::ControlKind;

constexpr int kFirstControlId = 1000;
// How far a drive box's list drops down, at 96 DPI.
constexpr int kDropDownHeight = 200;

// The rich edit control of the system (msftedit.dll), loaded once.
std::wstring RichTextClass() {
    // The static makes the load happen on the first call only. The library is never freed, since
    // the window class of the controls lives in it; when it can't be loaded, a plain edit control
    // takes its place.
    static const bool loaded = LoadLibraryW(L"msftedit.dll") != nullptr;
    return loaded ? MSFTEDIT_CLASS : WC_EDITW;
}

ControlMaking MakingOf(const window::ControlLayout& blueprint, int id) {
    ControlMaking making;
    making.id = id;
    // A negative tab order means the Tab key passes the control by.
    making.style = WS_CHILD | (blueprint.shownAtStart ? WS_VISIBLE : 0) |
                   (blueprint.tabOrder >= 0 ? WS_TABSTOP : 0);
    switch (blueprint.kind) {
        case ControlKind::GroupBox:
            making.className = WC_BUTTONW;
            making.style |= BS_GROUPBOX;
            break;
        case ControlKind::DriveBox:
            making.className = WC_COMBOBOXW;
            making.style |= CBS_DROPDOWNLIST | WS_VSCROLL;
            // The height given to a combo box counts its opened list, so without this the list
            // would have no room to drop down.
            making.extraHeight = kDropDownHeight;
            break;
        case ControlKind::DirectoryList:
        case ControlKind::FileList:
        case ControlKind::ListBox:
            making.className = WC_LISTBOXW;
            // LBS_NOINTEGRALHEIGHT keeps the exact height of the layout; otherwise the list box
            // would shrink to a whole number of rows.
            making.style |= LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL;
            making.exStyle = WS_EX_CLIENTEDGE;
            break;
        case ControlKind::CheckList:
            making.className = WC_LISTVIEWW;
            making.style |= LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
            making.exStyle = WS_EX_CLIENTEDGE;
            break;
        case ControlKind::PushButton:
            making.className = WC_BUTTONW;
            making.style |= blueprint.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
            break;
        case ControlKind::Label:
            making.className = WC_STATICW;
            // SS_NOPREFIX shows an ampersand in the caption as it is, not as an underlined access
            // key.
            making.style |= SS_LEFT | SS_NOPREFIX;
            break;
        case ControlKind::TextBox:
            making.className = WC_EDITW;
            making.style |= ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
            making.exStyle = WS_EX_CLIENTEDGE;
            break;
        case ControlKind::ProgressBar:
            making.className = PROGRESS_CLASSW;
            break;
        case ControlKind::Pages:
            making.className = WC_TABCONTROLW;
            // The controls on the pages are siblings of the tab control, not children, so it must
            // not paint over them.
            making.style |= WS_CLIPSIBLINGS;
            break;
        // The class name stays empty, which is how build knows that no window is to be made.
        case ControlKind::Page:
            // A frame for its controls, drawn by the tab control.
            break;
        case ControlKind::TextLine:
            making.className = WC_EDITW;
            making.style |= ES_AUTOHSCROLL;
            making.exStyle = WS_EX_CLIENTEDGE;
            break;
        case ControlKind::Document:
            making.className = RichTextClass();
            making.style |= ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL;
            making.exStyle = WS_EX_CLIENTEDGE;
            break;
    }
    return making;
}

// Compares what decides the GDI font, so that controls with equal choices share one.
bool SameFont(const window::FontChoice& a, const window::FontChoice& b) {
    return a.family == b.family && a.pixels == b.pixels && a.bold == b.bold;
}

}  // namespace

// The two known families stand for faces picked from those installed; another family is taken by
// its own name. An empty family counts as the window font.
Font FontFor(const window::FontChoice& font, UINT dpi) {
    std::wstring face;
    if (font.family.empty() || font.family == window::kWindowFont.family)
        face = WindowFace();
    else if (font.family == window::kResultFont.family)
        face = ResultFace();
    else
        face = win32::Wide(font.family);
    return Font(face, font.pixels, dpi, font.bold);
}

// The controls are children and go with their parent; the tooltip window is a popup made here, so
// it is destroyed here.
Controls::~Controls() {
    if (tooltips_) DestroyWindow(tooltips_);
}

// Meant to run once for an object, as entries are added without clearing earlier ones. A tab
// control must come before its pages in the layout.
void Controls::build(HWND parent, const window::WindowLayout& layout, UINT dpi,
                     const Customise& customise) {
    layout_ = &layout;
    int index = 0;
    for (const window::ControlLayout& blueprint : layout.controls) {
        // Pages use up an id too, so the id is 1000 plus the index in the table: the entry at
        // index 3 gets 1003 even when index 2 is a page.
        ControlMaking making = MakingOf(blueprint, kFirstControlId + index++);
        // The hook runs before the class name is tested and before anything is created, so it can
        // change every part of the making.
        if (customise) customise(blueprint, making);
        const window::Place place =
            window::PlaceInClient(layout, blueprint, layout.clientWidth, layout.clientHeight);
        if (making.className.empty()) {
            // A page: its tab, and a frame for the controls on it.
            TCITEMW tab{};
            tab.mask = TCIF_TEXT;
            std::wstring caption = win32::Wide(blueprint.caption);
            tab.pszText = caption.data();
            // get throws when the index has no entry yet, which is why the tab control has to be
            // built first.
            const HWND pages = get(static_cast<std::size_t>(blueprint.parent));
            SendMessageW(pages, TCM_INSERTITEMW, SendMessageW(pages, TCM_GETITEMCOUNT, 0, 0),
                         reinterpret_cast<LPARAM>(&tab));
            // The entry without a window keeps later indexes in step with the table; the loops
            // over entries_ must allow for the null control.
            entries_.push_back({&blueprint, nullptr, place, 0, 0});
            continue;
        }
        // The drop-down height is added before scaling: a drive box 20 high becomes 220, which is
        // 330 pixels at 144 DPI.
        const RECT at = ScaledRect(
            {place.left, place.top, place.width, place.height + making.extraHeight}, dpi);
        // A line to type starts empty, its caption shown as a cue: a text set
        // after it was made would tell its window of a change while the
        // controls after it are not made yet.
        const bool textLine = blueprint.kind == ControlKind::TextLine;
        const std::wstring text = textLine ? std::wstring() : win32::Wide(blueprint.caption);
        // For a child window the menu argument carries the command id. The order of creation is
        // also the order in which the Tab key moves.
        const HWND control = CreateWindowExW(
            making.exStyle, making.className.c_str(), text.c_str(), making.style, at.left, at.top,
            at.right - at.left, at.bottom - at.top, parent,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(making.id)), ProgramModule(), nullptr);
        SetAccessibleNames(control, win32::Wide(blueprint.accessibleName), blueprint.name);
        if (!blueprint.hint.empty()) addHint(parent, control, std::string(blueprint.hint));
        if (textLine && !blueprint.caption.empty()) {
            // TRUE keeps the cue visible while the empty line has the focus.
            SendMessageW(control, EM_SETCUEBANNER, TRUE,
                         reinterpret_cast<LPARAM>(win32::Wide(blueprint.caption).c_str()));
        }

        window::FontChoice font = blueprint.font;
        // A control without a family takes the whole window font, its size and weight included.
        if (font.family.empty()) font = window::kWindowFont;
        // Looks for an equal choice already noted, so ten controls in two fonts need only two GDI
        // fonts. The index stays valid across DPI changes because fontChoices_ keeps its order.
        std::size_t fontIndex = 0;
        while (fontIndex < fontChoices_.size() && !SameFont(fontChoices_[fontIndex], font))
            ++fontIndex;
        if (fontIndex == fontChoices_.size()) fontChoices_.push_back(font);
        entries_.push_back({&blueprint, control, place, making.extraHeight, fontIndex});
    }
    // Fonts are made after the loop, when every choice is known.
    giveFonts(dpi);
}

void Controls::addHint(HWND parent, HWND control, const std::string& hint) {
    // One tooltip window serves all hints and is made with the first of them.
    if (!tooltips_) {
        tooltips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                    WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr,
                                    ProgramModule(), nullptr);
    }
    std::wstring text = win32::Wide(hint);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // The tool is named by its window handle, and the tooltip subclasses that window to see the
    // mouse, so no messages have to be relayed to it.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = parent;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text.data();
    SendMessageW(tooltips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Controls::giveFonts(UINT dpi) {
    // The fonts in use are deleted only once no control holds them.
    std::vector<Font> fonts;
    // Built in the order of fontChoices_, so that the index in an entry finds its font.
    for (const window::FontChoice& blueprint : fontChoices_)
        fonts.push_back(FontFor(blueprint, dpi));
    for (const Entry& entry : entries_)
        if (entry.control)
            SendMessageW(entry.control, WM_SETFONT,
                         reinterpret_cast<WPARAM>(fonts[entry.font].handle()), TRUE);
    if (tooltips_ && !fonts.empty())
        SendMessageW(tooltips_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.front().handle()), TRUE);
    // The move assignment deletes the old fonts, which the controls have let go of by now.
    fonts_ = std::move(fonts);
}

// Does nothing before build. The new places are stored at 96 DPI, so a later rescale keeps the
// size fitted here.
void Controls::fit(int width, int height, UINT dpi) {
    if (!layout_) return;
    for (Entry& entry : entries_)
        entry.place = window::PlaceInClient(*layout_, *entry.blueprint, width, height);
    place(dpi);
}

void Controls::rescale(UINT dpi) {
    // The new fonts first: a combo box measures its height by its font.
    giveFonts(dpi);
    place(dpi);
}

void Controls::place(UINT dpi) {
    for (const Entry& entry : entries_) {
        if (!entry.control) continue;
        const window::Place& p = entry.place;
        // The drop-down height is added again, or a drive box would lose its list at the first
        // move.
        const RECT at = ScaledRect({p.left, p.top, p.width, p.height + entry.extraHeight}, dpi);
        SetWindowPos(entry.control, nullptr, at.left, at.top, at.right - at.left,
                     at.bottom - at.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

}  // namespace quorvane::win32_view
