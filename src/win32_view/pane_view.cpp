/*
 * Mirrors a pane in a drive combo box and two lists. Each show() brings the drive box and its
 * selection up to date, then stops early unless the pane's reading count differs from the one last
 * shown. Past that point both lists get a new line count and a callback that turns an index into
 * text. The callbacks hold the pane by reference, so it must outlive their use.
 */
#include "win32_view/pane_view.h"

#include <cwctype>
#include <vector>

#include "platform/win32/wide_text.h"

namespace quorvane::win32_view {
namespace {

// How far a directory line is indented for each step of depth.
constexpr std::size_t kIndentPerStep = 2;

std::vector<std::wstring> DriveBoxTexts(HWND box) {
    std::vector<std::wstring> texts;
    const LRESULT count = SendMessageW(box, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // CB_GETLBTEXTLEN leaves out the closing zero that CB_GETLBTEXT writes, hence one more
        // character.
        std::vector<wchar_t> buffer(
            static_cast<std::size_t>(SendMessageW(box, CB_GETLBTEXTLEN, i, 0)) + 1);
        SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buffer.data()));
        texts.emplace_back(buffer.data());
    }
    return texts;
}

}  // namespace

std::wstring DriveText(const std::string& root) {
    std::wstring text = win32::Wide(root);
    if (text.size() == 3 && text[1] == L':' && text[2] == L'\\')
        return {static_cast<wchar_t>(std::towlower(text[0])), L':'};
    return text;
}

void PaneView::attach(HWND driveBox, HWND directoryList, HWND fileList) {
    driveBox_ = driveBox;
    directories_.attach(directoryList, {.doubleClick = true});
    files_.attach(fileList, {.click = true, .space = true});
}

void PaneView::show(const window::Pane& pane) {
    // A few drives: the box is filled again only when they changed.
    std::vector<std::wstring> drives;
    for (const std::string& drive : pane.drives()) drives.push_back(DriveText(drive));
    if (DriveBoxTexts(driveBox_) != drives) {
        // Emptying the box also drops its selection, which CB_SETCURSEL below sets again.
        SendMessageW(driveBox_, CB_RESETCONTENT, 0, 0);
        for (const std::wstring& drive : drives)
            SendMessageW(driveBox_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(drive.c_str()));
    }
    const std::size_t shown = pane.shownDrive();
    // An index at or past the end of the drives becomes -1, which leaves nothing selected.
    SendMessageW(driveBox_, CB_SETCURSEL,
                 shown < drives.size() ? static_cast<WPARAM>(shown) : static_cast<WPARAM>(-1), 0);

    // shown_ covers the first call: a pane whose count is still 0 would otherwise match the
    // initial shownReading_ and leave the lists unfilled.
    if (shown_ && pane.readings() == shownReading_) return;
    shown_ = true;
    shownReading_ = pane.readings();
    directories_.show(
        pane.directoryLines().size(),
        [&pane](std::size_t i) {
            const window::DirectoryLine& line = pane.directoryLines()[i];
            return std::wstring(static_cast<std::size_t>(line.depth) * kIndentPerStep, L' ') +
                   win32::Wide(line.text);
        },
        pane.currentLine());
    files_.show(pane.fileNames().size(),
                [&pane](std::size_t i) { return win32::Wide(pane.fileNames()[i]); });
}

bool PaneView::notify(NMHDR& header, LRESULT& result) {
    return directories_.notify(header, result) || files_.notify(header, result);
}

}  // namespace quorvane::win32_view
