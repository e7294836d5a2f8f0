// Menus: HMENU objects built from the compiled menu template (popups, items, separators,
// check and grey states), the menu bar of a top-level window, CheckMenuItem, EnableMenuItem
// and GetMenuState with Win32's return values, the backend's read-only view, and the menu
// command a backend reports. A state changes only through these calls.

#include "platform/resources.h"
#include "platform/window_internal.h"

namespace window_system {

namespace {

constexpr UINT kStateFlags = MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_POPUP;
constexpr UINT kEnableFlags = MF_GRAYED | MF_DISABLED;
constexpr UINT kMenuFailed = static_cast<UINT>(-1);

HMENU build_menu(const MenuItemResource* items, int count, HMENU parent) {
    auto menu = std::make_unique<Menu>();
    const HMENU handle = reinterpret_cast<HMENU>(new_handle_bits(HandleKind::Menu));
    menu->handle = handle;
    menu->parent = parent;
    for (int i = 0; items != nullptr && i < count; ++i) {
        const MenuItemResource& source = items[i];
        MenuItem item;
        item.id = source.id;
        item.state = source.flags & kStateFlags;
        if (source.text != nullptr) {
            item.text = source.text;
        } else {
            item.state |= MF_SEPARATOR;
        }
        if ((item.state & MF_POPUP) != 0) {
            item.submenu = build_menu(source.children, source.childCount, handle);
        }
        menu->items.push_back(std::move(item));
    }
    state().menus.emplace(reinterpret_cast<std::uintptr_t>(handle), std::move(menu));
    return handle;
}

bool find_by_command(Menu& menu, UINT id, Menu** owner, std::size_t* index) {
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        MenuItem& item = menu.items[i];
        if ((item.state & MF_POPUP) != 0) {
            Menu* submenu = find_menu(item.submenu);
            if (submenu != nullptr && find_by_command(*submenu, id, owner, index)) {
                return true;
            }
        } else if ((item.state & MF_SEPARATOR) == 0 && item.id == id) {
            *owner = &menu;
            *index = i;
            return true;
        }
    }
    return false;
}

MenuItem* find_item(HMENU menu, UINT item, UINT flags, HMENU* root) {
    Menu* owner = nullptr;
    std::size_t index = 0;
    if (!find_menu_item(menu, item, flags, &owner, &index)) {
        return nullptr;
    }
    *root = root_menu(owner->handle);
    return &owner->items[index];
}

}  // namespace

Menu* find_menu(HMENU menu) {
    if (menu == nullptr) {
        return nullptr;
    }
    auto& menus = state().menus;
    auto it = menus.find(reinterpret_cast<std::uintptr_t>(menu));
    return it == menus.end() ? nullptr : it->second.get();
}

void destroy_menu_tree(HMENU handle) {
    Menu* menu = find_menu(handle);
    if (menu == nullptr) {
        return;
    }
    for (const MenuItem& item : menu->items) {
        if (item.submenu != nullptr) {
            destroy_menu_tree(item.submenu);
        }
    }
    state().menus.erase(reinterpret_cast<std::uintptr_t>(handle));
}

// MF_BYPOSITION counts the menu's own items; MF_BYCOMMAND searches popups depth first.
bool find_menu_item(HMENU handle, UINT item, UINT flags, Menu** owner, std::size_t* index) {
    Menu* menu = find_menu(handle);
    if (menu == nullptr) {
        return false;
    }
    if ((flags & MF_BYPOSITION) != 0) {
        if (item >= menu->items.size()) {
            return false;
        }
        *owner = menu;
        *index = item;
        return true;
    }
    return find_by_command(*menu, item, owner, index);
}

HMENU root_menu(HMENU handle) {
    Menu* menu = find_menu(handle);
    while (menu != nullptr && menu->parent != nullptr) {
        menu = find_menu(menu->parent);
    }
    return menu != nullptr ? menu->handle : nullptr;
}

}  // namespace window_system

using namespace window_system;

// Menus come from the program's own resources; any other module has none.
HMENU WINAPI LoadMenuA(HINSTANCE instance, LPCSTR name) {
    if (instance != nullptr && instance != PlatformModuleHandle()) {
        return nullptr;
    }
    const MenuResource* resource = FindMenuResource(ResourceIdFromName(name));
    if (resource == nullptr) {
        return nullptr;
    }
    return build_menu(resource->items, resource->itemCount, nullptr);
}

// A bar belongs to one window at a time and a popup is no bar. The old bar is left alive,
// as Win32 does; the backend reports the client size the new bar leaves.
BOOL WINAPI SetMenu(HWND hwnd, HMENU menu) {
    Window* window = find_window(hwnd);
    if (window == nullptr || !is_top_level(*window)) {
        return FALSE;
    }
    Menu* bar = nullptr;
    if (menu != nullptr) {
        bar = find_menu(menu);
        if (bar == nullptr || bar->parent != nullptr ||
            (bar->window != nullptr && bar->window != hwnd)) {
            return FALSE;
        }
    }
    if (Menu* old = find_menu(window->menu)) {
        old->window = nullptr;
    }
    window->menu = menu;
    if (bar != nullptr) {
        bar->window = hwnd;
    }
    if (window->shownByBackend) {
        notify(&PlatformBackend::setMenu, hwnd, menu);
    }
    return TRUE;
}

HMENU WINAPI GetMenu(HWND hwnd) {
    Window* window = find_window(hwnd);
    return window != nullptr && is_top_level(*window) ? window->menu : nullptr;
}

// A bar that is destroyed leaves its window; a popup leaves the item that opened it.
BOOL WINAPI DestroyMenu(HMENU handle) {
    Menu* menu = find_menu(handle);
    if (menu == nullptr) {
        return FALSE;
    }
    if (Menu* parent = find_menu(menu->parent)) {
        for (MenuItem& item : parent->items) {
            if (item.submenu == handle) {
                item.submenu = nullptr;
            }
        }
    }
    const HWND window = menu->window;
    destroy_menu_tree(handle);
    if (Window* w = find_window(window)) {
        w->menu = nullptr;
        if (w->shownByBackend) {
            notify(&PlatformBackend::setMenu, window, static_cast<HMENU>(nullptr));
        }
    }
    return TRUE;
}

// Returns the previous check state, MF_CHECKED or MF_UNCHECKED; (DWORD)-1 without the item.
DWORD WINAPI CheckMenuItem(HMENU menu, UINT item, UINT check) {
    HMENU root = nullptr;
    MenuItem* found = find_item(menu, item, check, &root);
    if (found == nullptr) {
        return static_cast<DWORD>(-1);
    }
    const DWORD previous = (found->state & MF_CHECKED) != 0 ? MF_CHECKED : MF_UNCHECKED;
    found->state = (found->state & ~MF_CHECKED) | (check & MF_CHECKED);
    notify(&PlatformBackend::menuItemChanged, root, found->id);
    return previous;
}

// Returns the previous state, MF_ENABLED, MF_GRAYED or MF_DISABLED; -1 without the item.
BOOL WINAPI EnableMenuItem(HMENU menu, UINT item, UINT enable) {
    HMENU root = nullptr;
    MenuItem* found = find_item(menu, item, enable, &root);
    if (found == nullptr) {
        return -1;
    }
    const BOOL previous = static_cast<BOOL>(found->state & kEnableFlags);
    found->state = (found->state & ~kEnableFlags) | (enable & kEnableFlags);
    notify(&PlatformBackend::menuItemChanged, root, found->id);
    return previous;
}

// A popup's item gives its flags in the low byte and its submenu's item count in the high
// byte, as Win32 does; (UINT)-1 without the item.
UINT WINAPI GetMenuState(HMENU menu, UINT item, UINT flags) {
    HMENU root = nullptr;
    MenuItem* found = find_item(menu, item, flags, &root);
    if (found == nullptr) {
        return kMenuFailed;
    }
    if ((found->state & MF_POPUP) != 0) {
        const Menu* submenu = find_menu(found->submenu);
        const UINT count = submenu != nullptr ? static_cast<UINT>(submenu->items.size()) : 0;
        return ((count & 0xFF) << 8) | (found->state & 0xFF);
    }
    return found->state;
}

int PlatformMenuItemCount(HMENU handle) {
    const Menu* menu = find_menu(handle);
    return menu != nullptr ? static_cast<int>(menu->items.size()) : -1;
}

bool PlatformMenuItem(HMENU handle, int position, PlatformMenuItemInfo* info) {
    const Menu* menu = find_menu(handle);
    if (menu == nullptr || info == nullptr || position < 0 ||
        static_cast<std::size_t>(position) >= menu->items.size()) {
        return false;
    }
    const MenuItem& item = menu->items[static_cast<std::size_t>(position)];
    *info = PlatformMenuItemInfo{item.text.c_str(), item.id, item.state, item.submenu};
    return true;
}

// Posted like the real menu's command, and only for an item that can be chosen.
void PlatformMenuCommand(HWND topLevel, UINT id) {
    Window* window = find_window(topLevel);
    if (window == nullptr || !is_top_level(*window) || !window->enabled) {
        return;
    }
    HMENU root = nullptr;
    const MenuItem* item = find_item(window->menu, id, MF_BYCOMMAND, &root);
    if (item == nullptr || (item->state & kEnableFlags) != 0) {
        return;
    }
    post(topLevel, WM_COMMAND, MAKEWPARAM(id, 0), 0, false);
}
