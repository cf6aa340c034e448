/*
 * Turns one flat list of menu entries into a menu bar with nested submenus and an accelerator
 * table for the shortcuts. Both functions take the ids from the same entries, so a menu choice and
 * its shortcut arrive as the same command id. The bar depends on the order of the list: a submenu
 * must stand before the entries that name it as parent.
 */
#include "win32_view/menus.h"

#include <map>
#include <string>

#include "platform/wide_text.h"

namespace quorvane::win32_view {

HMENU BuildMenuBar(const std::vector<MenuEntry>& entries) {
    const HMENU bar = CreateMenu();
    std::map<std::string_view, HMENU> submenus;
    for (const MenuEntry& entry : entries) {
        // An empty parent means the bar itself; at() throws std::out_of_range for a submenu not
        // made yet.
        const HMENU parent = entry.parent.empty() ? bar : submenus.at(entry.parent);
        switch (entry.kind) {
            case window::MenuItemKind::Submenu: {
                const HMENU submenu = CreatePopupMenu();
                submenus[entry.name] = submenu;
                AppendMenuW(parent, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(submenu),
                            win32::Wide(entry.caption).c_str());
                break;
            }
            case window::MenuItemKind::Separator:
                AppendMenuW(parent, MF_SEPARATOR, 0, nullptr);
                break;
            case window::MenuItemKind::Command: {
                std::string caption(entry.caption);
                if (entry.shortcut) caption += "\t" + window::ShortcutText(entry.shortcut);
                AppendMenuW(parent, MF_STRING, static_cast<UINT_PTR>(entry.id),
                            win32::Wide(caption).c_str());
                break;
            }
        }
    }
    return bar;
}

HACCEL BuildAccelerators(const std::vector<MenuEntry>& entries) {
    std::vector<ACCEL> table;
    for (const MenuEntry& entry : entries) {
        if (entry.kind != window::MenuItemKind::Command || !entry.shortcut) continue;
        ACCEL accelerator{};
        // FVIRTKEY makes key a virtual-key code instead of a character.
        accelerator.fVirt = static_cast<BYTE>(FVIRTKEY | (entry.shortcut.ctrl ? FCONTROL : 0));
        accelerator.key = entry.shortcut.virtualKey;
        accelerator.cmd = static_cast<WORD>(entry.id);
        table.push_back(accelerator);
    }
    return CreateAcceleratorTableW(table.data(), static_cast<int>(table.size()));
}

}  // namespace quorvane::win32_view
