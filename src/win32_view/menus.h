#pragma once

#include <windows.h>

#include <span>
#include <string_view>
#include <vector>

#include "window/layout.h"

namespace quorvane::win32_view {

// One entry of a menu as the menu bar and the accelerator table are made
// from it: each command gets the id idBase + its number.
struct MenuEntry {
    std::string_view parent;
    std::string_view name;
    window::MenuItemKind kind;
    std::string_view caption;
    window::Shortcut shortcut;
    int id;
};

template <typename CommandId>
std::vector<MenuEntry> MenuEntries(std::span<const window::MenuItemLayout<CommandId>> items,
                                   int idBase) {
    std::vector<MenuEntry> entries;
    for (const auto& item : items)
        entries.push_back({item.parent, item.name, item.kind, item.caption, item.shortcut,
                           idBase + static_cast<int>(item.command)});
    return entries;
}

// The menu bar, each command's caption followed by its shortcut ("\tCtrl+S").
HMENU BuildMenuBar(const std::vector<MenuEntry>& entries);
// The accelerator table of every shortcut; each sends its command's id.
HACCEL BuildAccelerators(const std::vector<MenuEntry>& entries);

}  // namespace quorvane::win32_view
