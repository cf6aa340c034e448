/*
 * Puts message boxes, file dialogs and the opening of web addresses behind one replaceable object.
 * Callers reach it through Dialogs(), which follows whatever SetDialogs() installed last; until
 * then it is the standard set made on first use.
 */
#include "win32_view/user_dialogs.h"

#include <commdlg.h>
#include <shellapi.h>

#include <vector>

#include "platform/wide_text.h"
#include "window/layout.h"

namespace quorvane::win32_view {
namespace {

// Handing out the owning pointer by reference lets SetDialogs() swap its contents in place.
std::unique_ptr<UserDialogs>& Current() {
    static std::unique_ptr<UserDialogs> dialogs = std::make_unique<UserDialogs>();
    return dialogs;
}

void Box(HWND owner, const std::string& text, UINT icon) {
    const std::wstring caption = win32::Wide(window::kMessageBoxCaption);
    MessageBoxW(owner, win32::Wide(text).c_str(), caption.c_str(), MB_OK | icon);
}

}  // namespace

UserDialogs& Dialogs() { return *Current(); }

// After the swap the parameter holds the former dialogs, which pass to the caller. The new pointer
// must not be null, since Dialogs() dereferences it unchecked.
std::unique_ptr<UserDialogs> SetDialogs(std::unique_ptr<UserDialogs> dialogs) {
    Current().swap(dialogs);
    return dialogs;
}

void UserDialogs::message(HWND owner, const std::string& text) { Box(owner, text, 0); }

void UserDialogs::error(HWND owner, const std::string& text) { Box(owner, text, MB_ICONERROR); }

std::optional<std::string> UserDialogs::chooseFile(HWND owner,
                                                   const window::FileDialogSetup& dialog) {
    // The filter: each type's name and pattern, each ended by a zero, then a
    // zero. The dialog gives a name without an extension that of the type
    // chosen, the default extension standing for the first.
    std::wstring filter;
    // A type named "Text" with pattern "*.txt" adds Text, zero, *.txt, zero. The list's final zero
    // is the one c_str() supplies after the last pair.
    const auto addType = [&filter](const std::string& name, const std::string& pattern) {
        filter += win32::Wide(name);
        filter.push_back(L'\0');
        filter += win32::Wide(pattern);
        filter.push_back(L'\0');
    };
    addType(dialog.filterName, dialog.filterPattern);
    for (const window::FileType& type : dialog.moreTypes)
        addType(type.filterName, type.filterPattern);
    const std::wstring extension = win32::Wide(dialog.defaultExtension);
    const std::wstring folder = win32::NativePath(dialog.startFolder);
    // Room for a long path.
    std::vector<wchar_t> name(32768, L'\0');

    OPENFILENAMEW choice{};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = owner;
    // The structure only borrows the filter, name, folder and extension buffers, so these locals
    // must live until the dialog call returns.
    choice.lpstrFilter = filter.c_str();
    choice.nFilterIndex = 1;
    // This buffer is input as well as output: its leading zero means that no file name is
    // suggested.
    choice.lpstrFile = name.data();
    choice.nMaxFile = static_cast<DWORD>(name.size());
    // An empty folder or extension is passed as null, which leaves the starting folder to the
    // system and adds no extension.
    choice.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    choice.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    choice.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
    if (dialog.confirmOverwrite) choice.Flags |= OFN_OVERWRITEPROMPT;
    const BOOL chosen = dialog.save ? GetSaveFileNameW(&choice) : GetOpenFileNameW(&choice);
    // The call also returns false when the dialog itself fails, so callers get the same empty
    // result as for a cancel.
    if (!chosen) return std::nullopt;
    return win32::Utf8(name.data());
}

void UserDialogs::openWebAddress(HWND owner, const std::string& address) {
    ShellExecuteW(owner, L"open", win32::Wide(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace quorvane::win32_view
