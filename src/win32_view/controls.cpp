#include "win32_view/controls.h"

#include <commctrl.h>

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

ControlMaking MakingOf(const window::ControlLayout& blueprint, int id) {
    ControlMaking making;
    making.id = id;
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
            making.extraHeight = kDropDownHeight;
            break;
        case ControlKind::DirectoryList:
        case ControlKind::FileList:
        case ControlKind::ListBox:
            making.className = WC_LISTBOXW;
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
    }
    return making;
}

bool SameFont(const window::FontChoice& a, const window::FontChoice& b) {
    return a.family == b.family && a.pixels == b.pixels && a.bold == b.bold;
}

}  // namespace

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

Controls::~Controls() {
    if (tooltips_) DestroyWindow(tooltips_);
}

void Controls::build(HWND parent, const window::WindowLayout& layout, UINT dpi,
                     const Customise& customise) {
    int index = 0;
    for (const window::ControlLayout& blueprint : layout.controls) {
        ControlMaking making = MakingOf(blueprint, kFirstControlId + index++);
        if (customise) customise(blueprint, making);
        window::Place place = blueprint.place;
        if (const window::ControlLayout* parent = window::ParentOf(layout, blueprint)) {
            const window::Place frame = placeOf(parent->index);
            place.left += frame.left;
            place.top += frame.top;
        }
        const RECT at = ScaledRect(
            {place.left, place.top, place.width, place.height + making.extraHeight}, dpi);
        const HWND control = CreateWindowExW(
            making.exStyle, making.className.c_str(), win32::Wide(blueprint.caption).c_str(),
            making.style, at.left, at.top, at.right - at.left, at.bottom - at.top, parent,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(making.id)), ProgramModule(), nullptr);
        SetAccessibleNames(control, win32::Wide(blueprint.accessibleName), blueprint.name);
        if (!blueprint.hint.empty()) addHint(parent, control, std::string(blueprint.hint));

        window::FontChoice font = blueprint.font;
        if (font.family.empty()) font = window::kWindowFont;
        std::size_t fontIndex = 0;
        while (fontIndex < fontChoices_.size() && !SameFont(fontChoices_[fontIndex], font))
            ++fontIndex;
        if (fontIndex == fontChoices_.size()) fontChoices_.push_back(font);
        entries_.push_back({&blueprint, control, place, making.extraHeight, fontIndex});
    }
    giveFonts(dpi);
}

void Controls::addHint(HWND parent, HWND control, const std::string& hint) {
    if (!tooltips_) {
        tooltips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                    WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr,
                                    ProgramModule(), nullptr);
    }
    std::wstring text = win32::Wide(hint);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = parent;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text.data();
    SendMessageW(tooltips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Controls::giveFonts(UINT dpi) {
    // The fonts in use are deleted only once no control holds them.
    std::vector<Font> fonts;
    for (const window::FontChoice& blueprint : fontChoices_)
        fonts.push_back(FontFor(blueprint, dpi));
    for (const Entry& entry : entries_)
        SendMessageW(entry.control, WM_SETFONT,
                     reinterpret_cast<WPARAM>(fonts[entry.font].handle()), TRUE);
    if (tooltips_ && !fonts.empty())
        SendMessageW(tooltips_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.front().handle()), TRUE);
    fonts_ = std::move(fonts);
}

void Controls::rescale(UINT dpi) {
    // The new fonts first: a combo box measures its height by its font.
    giveFonts(dpi);
    for (const Entry& entry : entries_) {
        const window::Place& p = entry.place;
        const RECT at = ScaledRect({p.left, p.top, p.width, p.height + entry.extraHeight}, dpi);
        SetWindowPos(entry.control, nullptr, at.left, at.top, at.right - at.left,
                     at.bottom - at.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

}  // namespace quorvane::win32_view
