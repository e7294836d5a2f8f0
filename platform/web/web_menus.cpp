// Menu bars in the browser: the page builds a bar of elements from a window's HMENU (popups,
// items, separators, '&' mnemonics opened with Alt), and shows check marks and grey states
// only as the HMENU has them; choosing an item reports its command id.
#include <unordered_map>

#include "platform/web/web_internal.h"

namespace {

std::unordered_map<HWND, HMENU>& bars() {
    static std::unordered_map<HWND, HMENU> map;
    return map;
}

// Items in order, each with its depth: 0 for the bar's own items, 1 for a popup's, ...
void send_items(HWND hwnd, HMENU menu, int depth) {
    const int count = PlatformMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        PlatformMenuItemInfo item{};
        if (!PlatformMenuItem(menu, position, &item))
            continue;
        web_menu_bar_item(handle_number(hwnd), depth, item.text ? item.text : "",
                          static_cast<int>(item.id), static_cast<int>(item.state));
        if ((item.state & MF_POPUP) && item.submenu)
            send_items(hwnd, item.submenu, depth + 1);
    }
}

}  // namespace

void WebSetMenu(HWND hwnd, HMENU menu) {
    if (menu) {
        bars()[hwnd] = menu;
        web_menu_bar_begin(handle_number(hwnd));
        send_items(hwnd, menu, 0);
        web_menu_bar_end(handle_number(hwnd));
    } else {
        bars().erase(hwnd);
        web_menu_bar_end(handle_number(hwnd));
    }
    menu_bar_changed(hwnd, menu != nullptr);
}

void WebMenuItemChanged(HMENU, UINT id) {
    // The item may sit in any popup of any window's bar: each bar shows its own menu's state.
    for (const auto& entry : bars()) {
        const UINT state = GetMenuState(entry.second, id, MF_BYCOMMAND);
        if (state != static_cast<UINT>(-1))
            web_menu_item_state(handle_number(entry.first), static_cast<int>(id),
                                static_cast<int>(state));
    }
}
