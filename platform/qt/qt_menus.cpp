// Menu bars on Qt: a QMenuBar built from a window's HMENU (popups, items, separators, '&'
// mnemonics), whose check marks and grey states mirror the HMENU and change only when the
// window system says so; choosing an item reports its command id.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/qt/qt_internal.h"

namespace {

// Shows an item's state from the HMENU. Only a checked item is checkable, so an unchecked
// one shows no empty box where Win32 shows nothing.
void show_state(QAction* action, UINT state) {
    const bool checked = (state & MF_CHECKED) != 0;
    action->setCheckable(checked);
    action->setChecked(checked);
    action->setEnabled((state & (MF_GRAYED | MF_DISABLED)) == 0);
}

void refresh_action(TopLevelWindow* window, const MenuAction& entry) {
    const UINT state = GetMenuState(window->menu(), entry.id, MF_BYCOMMAND);
    if (state != static_cast<UINT>(-1))
        show_state(entry.action, state);
}

void add_command(TopLevelWindow* window, QWidget* container, const PlatformMenuItemInfo& item) {
    auto* action = new QAction(QtText(item.text), container);
    container->addAction(action);
    show_state(action, item.state);
    const MenuAction entry{action, item.id};
    window->menuActions().push_back(entry);
    QObject::connect(action, &QAction::triggered, window, [window, entry] {
        // Qt has just toggled a checkable action by itself; the HMENU says what it shows.
        refresh_action(window, entry);
        // Win32's menu loop ends with the choice: the keys that follow go to the window, not
        // to the bar's mnemonics, which a bar opened with Alt would otherwise keep taking.
        if (window->client())
            window->client()->setFocus(Qt::OtherFocusReason);
        PlatformMenuCommand(window->hwnd(), entry.id);
    });
}

// Adds the items of `menu` to a QMenu or to the bar itself (Win32 allows commands there).
template <typename Container>
void add_items(TopLevelWindow* window, Container* target, HMENU menu) {
    const int count = PlatformMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        PlatformMenuItemInfo item{};
        if (!PlatformMenuItem(menu, position, &item))
            continue;
        if (item.state & MF_SEPARATOR) {
            target->addSeparator();
        } else if ((item.state & MF_POPUP) && item.submenu) {
            QMenu* child = target->addMenu(QtText(item.text));
            child->menuAction()->setEnabled((item.state & (MF_GRAYED | MF_DISABLED)) == 0);
            QObject::connect(child, &QMenu::aboutToShow, window,
                             [window] { end_capture_in(window->hwnd()); });
            add_items(window, child, item.submenu);
        } else {
            add_command(window, target, item);
        }
    }
}

QMenuBar* build_menu_bar(TopLevelWindow* window, HMENU menu) {
    auto* bar = new QMenuBar(window);
    bar->setObjectName(QStringLiteral("menuBar"));
    // The bar belongs to the window, between caption and client area, as in Win32: the
    // client size the program sees depends on it.
    bar->setNativeMenuBar(false);
    add_items(window, bar, menu);
    return bar;
}

}  // namespace

void QtSetMenu(HWND hwnd, HMENU menu) {
    TopLevelWindow* window = find_top_level_window(hwnd);
    if (!window)
        return;
    window->menuActions().clear();
    window->setMenuBar(menu ? build_menu_bar(window, menu) : nullptr, menu);
}

void QtMenuItemChanged(HMENU, UINT id) {
    // The item may sit in any popup of any window's bar: refresh every action with that id
    // from its window's own menu.
    for (TopLevelWindow* window : all_top_level_windows()) {
        if (!window->menu())
            continue;
        for (const MenuAction& entry : window->menuActions()) {
            if (entry.id == id)
                refresh_action(window, entry);
        }
    }
}
