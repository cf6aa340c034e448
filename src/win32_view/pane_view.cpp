#include "win32_view/pane_view.h"

#include <cwctype>
#include <string_view>
#include <vector>

#include "platform/wide_text.h"

namespace quorvane::win32_view {
namespace {

// How far a directory line is indented for each step of depth.
constexpr std::size_t kIndentPerStep = 2;

std::vector<std::wstring> Texts(HWND list, UINT countMessage, UINT lengthMessage,
                                UINT textMessage) {
    std::vector<std::wstring> texts;
    const LRESULT count = SendMessageW(list, countMessage, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring text(static_cast<std::size_t>(SendMessageW(list, lengthMessage, i, 0)), L'\0');
        std::vector<wchar_t> buffer(text.size() + 1);
        SendMessageW(list, textMessage, i, reinterpret_cast<LPARAM>(buffer.data()));
        texts.emplace_back(buffer.data());
    }
    return texts;
}

// Fills a list box with lines, unless it holds them already (which keeps its
// scrolling where the user left it).
void FillListBox(HWND list, const std::vector<std::wstring>& lines) {
    if (Texts(list, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT) == lines) return;
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    SendMessageW(list, LB_INITSTORAGE, lines.size(), 0);
    for (const std::wstring& line : lines)
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

}  // namespace

std::wstring DriveText(const std::string& root) {
    std::wstring text = win32::Wide(root);
    if (text.size() == 3 && text[1] == L':' && text[2] == L'\\')
        return {static_cast<wchar_t>(std::towlower(text[0])), L':'};
    return text;
}

void ShowPane(const PaneControls& controls, const window::Pane& pane) {
    std::vector<std::wstring> drives;
    for (const std::string& drive : pane.drives()) drives.push_back(DriveText(drive));
    if (Texts(controls.driveBox, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT) != drives) {
        SendMessageW(controls.driveBox, CB_RESETCONTENT, 0, 0);
        for (const std::wstring& drive : drives)
            SendMessageW(controls.driveBox, CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(drive.c_str()));
    }
    const std::size_t shown = pane.shownDrive();
    SendMessageW(controls.driveBox, CB_SETCURSEL,
                 shown < drives.size() ? static_cast<WPARAM>(shown) : static_cast<WPARAM>(-1), 0);

    std::vector<std::wstring> lines;
    for (const window::DirectoryLine& line : pane.directoryLines())
        lines.push_back(std::wstring(static_cast<std::size_t>(line.depth) * kIndentPerStep, L' ') +
                        win32::Wide(line.text));
    FillListBox(controls.directoryList, lines);
    if (pane.currentLine() < lines.size())
        SendMessageW(controls.directoryList, LB_SETCURSEL, pane.currentLine(), 0);

    std::vector<std::wstring> files;
    for (const std::string& name : pane.fileNames()) files.push_back(win32::Wide(name));
    FillListBox(controls.fileList, files);
}

}  // namespace quorvane::win32_view
