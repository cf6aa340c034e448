/*
 * Connects a check-mark list, a menu and buttons to the logic that makes a directory record.
 * Commands arrive in handle() as ids that map onto RecordCommand. The logic's names, checks and
 * selection flow out to the list through listChanged(), and the user's changes come back through
 * listItemChanged(). filling_ keeps the two directions apart, so that the dialog's own updates are
 * not taken for input.
 */
#include "win32_view/record_dialog.h"

#include <commctrl.h>

#include "platform/win32/wide_text.h"
#include "win32_view/menus.h"
#include "win32_view/message_loop.h"
#include "win32_view/user_dialogs.h"

namespace quorvane::win32_view {
namespace {

using window::RecordCommand;
using Control = window::RecordDialogControl;

// The id is the base plus the command's place in the enum: Save, at 7, gives 207, and handle()
// subtracts the base to get 7 back. Reordering RecordCommand therefore changes the ids.
int CommandId(RecordCommand command) {
    return RecordDialog::kCommandIdBase + static_cast<int>(command);
}

}  // namespace

RecordDialog::RecordDialog(window::MainWindowLogic& mainWindow) : logic_(mainWindow, *this) {
    // The menu bar and the accelerators come from the same entries, so a menu item and its
    // shortcut send the same id.
    const std::vector<MenuEntry> entries = MenuEntries(window::RecordDialogMenu(), kCommandIdBase);
    menu_ = BuildMenuBar(entries);
    accelerators_ = BuildAccelerators(entries);
    build(window::RecordDialogLayout(), nullptr, menu_,
          [](const window::ControlLayout& blueprint, ControlMaking& making) {
              using window::IsControl;
              if (IsControl(blueprint, Control::SaveButton))
                  making.id = CommandId(RecordCommand::Save);
              // The dialog's cancel button: Esc presses it.
              if (IsControl(blueprint, Control::CloseButton)) making.id = IDCANCEL;
              if (IsControl(blueprint, Control::CountButton))
                  making.id = CommandId(RecordCommand::Count);
              if (IsControl(blueprint, Control::InformationButton))
                  making.id = CommandId(RecordCommand::Information);
          });
    SetAccelerators(hwnd(), accelerators_);
    list_ = control(Control::CheckedFiles);
    ListView_SetExtendedListViewStyle(
        list_, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    LVCOLUMNW column{};
    // The width is still 0 here; listChanged() fits the column to the names once there are some.
    column.mask = LVCF_WIDTH | LVCF_FMT;
    column.fmt = LVCFMT_LEFT;
    ListView_InsertColumn(list_, 0, &column);
}

RecordDialog::~RecordDialog() {
    // The window is forgotten before the accelerator table registered with it is destroyed.
    if (hwnd()) ForgetWindow(hwnd());
    if (accelerators_) DestroyAcceleratorTable(accelerators_);
}

void RecordDialog::showModal(HWND owner) {
    logic_.listFiles();
    runModal(owner);
}

void RecordDialog::showMessage(const std::string& text) { Dialogs().message(hwnd(), text); }

void RecordDialog::showError(const std::string& text) { Dialogs().error(hwnd(), text); }

std::optional<std::string> RecordDialog::chooseFile(const window::FileDialogSetup& dialog) {
    return Dialogs().chooseFile(hwnd(), dialog);
}

void RecordDialog::listChanged() {
    // The list view sends LVN_ITEMCHANGED from inside the calls below, so a flag held for the
    // length of this method is enough to have listItemChanged() ignore them. Without it,
    // half-filled rows would be written back to the logic.
    filling_ = true;
    const std::vector<std::string>& names = logic_.names();
    // Rows are rebuilt only for different names. A change of checks or selection alone keeps the
    // rows, and with them the scroll position.
    if (names != shownNames_) {
        SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
        ListView_DeleteAllItems(list_);
        for (std::size_t i = 0; i < names.size(); ++i) {
            // pszText takes a writable pointer, so the text is a local that is not const; the list
            // view copies it on insertion.
            std::wstring text = win32::Wide(names[i]);
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = static_cast<int>(i);
            item.pszText = text.data();
            ListView_InsertItem(list_, &item);
        }
        ListView_SetColumnWidth(list_, 0, LVSCW_AUTOSIZE);
        SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
        shownNames_ = names;
    }
    // Checks and selection are set on every call, as they can change while the names stay the
    // same.
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int index = static_cast<int>(i);
        ListView_SetCheckState(list_, index, logic_.checked(i));
        // When the logic has no selection, -1, no index matches and each row loses its selected
        // and focused state.
        const UINT selected = logic_.selected() == index ? LVIS_SELECTED | LVIS_FOCUSED : 0;
        ListView_SetItemState(list_, index, selected, LVIS_SELECTED | LVIS_FOCUSED);
    }
    SetWindowTextW(control(Control::FileCount), win32::Wide(logic_.fileCountText()).c_str());
    filling_ = false;
}

void RecordDialog::listItemChanged(const NMLISTVIEW& change) {
    // An item of -1 stands for a change to all rows at once and has no single index to pass on.
    if (filling_ || change.iItem < 0 || !(change.uChanged & LVIF_STATE)) return;
    const auto index = static_cast<std::size_t>(change.iItem);
    // The check box is kept in the state image bits: 0x1000 is unchecked and 0x2000 checked.
    // Ticking a row gives 0x1000 ^ 0x2000 = 0x3000, which the mask lets through, while a pure
    // selection change gives 0 there.
    if ((change.uNewState ^ change.uOldState) & LVIS_STATEIMAGEMASK)
        logic_.setChecked(index, ListView_GetCheckState(list_, change.iItem) != 0);
    if ((change.uNewState ^ change.uOldState) & LVIS_SELECTED) {
        // A deselected row clears the selection only if the logic still names it. If the logic has
        // already moved from row 2 to row 5, a late notice about row 2 must not wipe out row 5.
        if (change.uNewState & LVIS_SELECTED)
            logic_.select(change.iItem);
        else if (logic_.selected() == change.iItem)
            logic_.select(-1);
    }
}

LRESULT RecordDialog::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (id == IDCANCEL) {
                close();
                return 0;
            }
            const int index = id - kCommandIdBase;
            // Ids below the base give a negative index, and None is the upper bound, so only real
            // commands reach the logic.
            if (index >= 0 && index < static_cast<int>(RecordCommand::None))
                logic_.run(static_cast<RecordCommand>(index));
            return 0;
        }
        case WM_NOTIFY: {
            const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
            // The code is checked first because lParam points to an NMLISTVIEW only for certain
            // list notifications.
            if (header.hwndFrom == list_ && header.code == LVN_ITEMCHANGED)
                listItemChanged(*reinterpret_cast<const NMLISTVIEW*>(lParam));
            return 0;
        }
        default:
            return DialogWindow::handle(message, wParam, lParam);
    }
}

}  // namespace quorvane::win32_view
