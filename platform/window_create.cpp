// Creating and destroying windows: CreateWindowExA with WM_NCCREATE and WM_CREATE,
// DestroyWindow with WM_DESTROY from the window down to its children and WM_NCDESTROY back
// up, and IsWindow. A destroyed window's handle is dead as soon as DestroyWindow returns.

#include <algorithm>

#include "platform/gdi_bridge.h"
#include "platform/window_internal.h"

namespace window_system {

namespace {

// Where and how large an overlapped window is when the program leaves it to the system.
constexpr int kDefaultX = 32;
constexpr int kDefaultY = 32;
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// CW_USEDEFAULT gives a default place and size to overlapped windows only; pop-up and child
// windows get zeros instead, as Win32 does.
RECT initial_rect(DWORD style, int x, int y, int width, int height) {
    const bool overlapped = (style & (WS_CHILD | WS_POPUP)) == 0;
    if (x == CW_USEDEFAULT) {
        x = overlapped ? kDefaultX : 0;
        y = overlapped ? kDefaultY : 0;
    }
    if (width == CW_USEDEFAULT) {
        width = overlapped ? kDefaultWidth : 0;
        height = overlapped ? kDefaultHeight : 0;
    }
    return rect_at(x, y, width, height);
}

void free_window(HWND hwnd) {
    Window* window = find_window(hwnd);
    if (window == nullptr) {
        return;
    }
    State& s = state();
    release_window_dcs(hwnd);
    purge_queue(hwnd);
    if (s.capture == hwnd) {
        s.capture = nullptr;
    }
    if (window->menu != nullptr) {
        destroy_menu_tree(window->menu);
        window->menu = nullptr;
    }
    if (window->shownByBackend) {
        notify(&PlatformBackend::destroyTopLevel, hwnd);
    }
    if (window->surface != nullptr) {
        DeleteObject(window->surface);
    }
    if (Window* parent = find_window(window->parent)) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
    }
    --window->windowClass->windowCount;
    s.graveyard.push_back(remove_window_record(*window));
    collect_garbage();
}

// WM_DESTROY goes to the window first, then to each child that is not already on its way
// out; the window and the children still exist throughout.
void send_destroy(HWND hwnd) {
    Window* window = find_window(hwnd);
    if (window == nullptr) {
        return;
    }
    window->phase = Phase::Destroying;
    call_procedure(hwnd, WM_DESTROY, 0, 0);
    window = find_window(hwnd);
    if (window == nullptr) {
        return;
    }
    const std::vector<HWND> children = window->children;
    for (HWND child : children) {
        Window* c = find_window(child);
        if (c != nullptr && c->phase != Phase::Destroying) {
            send_destroy(child);
        }
    }
}

// WM_NCDESTROY goes to the children before their parent; then each record is freed.
void finish_destroy(HWND hwnd) {
    Window* window = find_window(hwnd);
    if (window == nullptr) {
        return;
    }
    const std::vector<HWND> children = window->children;
    for (HWND child : children) {
        Window* c = find_window(child);
        if (c != nullptr && c->phase != Phase::Destroying) {
            send_destroy(child);  // made while its parent was being destroyed
        }
        finish_destroy(child);
    }
    call_procedure(hwnd, WM_NCDESTROY, 0, 0);
    free_window(hwnd);
}

Window* add_window(WindowClass* windowClass, DWORD exStyle, LPCSTR name, DWORD style, RECT rect,
                   Window* parent, HWND owner, HMENU menu) {
    Window* window = add_window_record(std::make_unique<Window>());
    if (window == nullptr) {
        return nullptr;
    }
    window->windowClass = windowClass;
    if (name != nullptr && !IS_INTRESOURCE(name)) {
        window->title = name;
    }
    window->style = style;
    window->exStyle = exStyle;
    window->parent = parent != nullptr ? parent->handle : nullptr;
    window->owner = owner;
    window->rect = rect;
    window->clientWidth = rect.right - rect.left;
    window->clientHeight = rect.bottom - rect.top;
    window->id = parent != nullptr ? reinterpret_cast<UINT_PTR>(menu) : 0;
    window->enabled = (style & WS_DISABLED) == 0;
    window->isButton = windowClass->builtIn && windowClass->proc == button_procedure;
    ++windowClass->windowCount;
    if (parent != nullptr) {
        parent->children.push_back(window->handle);
    }
    return window;
}

// A top-level window comes to the backend before its procedure hears of it, so that what
// WM_CREATE does (a menu, a move, a paint) already has a display to go to.
void show_to_backend(Window& window, HMENU menu) {
    const HWND hwnd = window.handle;
    window.surface = PlatformCreateWindowSurface(0, 0);
    if (window.windowClass->proc == dialog_procedure) {
        resize_surface(window);
        return;  // a dialog's look is the backend's modal loop's, built from its template
    }
    window.shownByBackend = true;
    resize_surface(window);
    notify(&PlatformBackend::createTopLevel, hwnd, window.title.c_str(), window.windowClass->icon,
           window.style);
    const RECT r = window.rect;
    notify(&PlatformBackend::setOuterGeometry, hwnd, static_cast<int>(r.left),
           static_cast<int>(r.top), static_cast<int>(r.right - r.left),
           static_cast<int>(r.bottom - r.top));
    if (menu != nullptr && find_window(hwnd) != nullptr) {
        SetMenu(hwnd, menu);
    }
}

}  // namespace

}  // namespace window_system

using namespace window_system;

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param) {
    WindowClass* windowClass = find_class(className);
    if (windowClass == nullptr) {
        return nullptr;
    }
    Window* parentWindow = nullptr;
    HWND owner = nullptr;
    if ((style & WS_CHILD) != 0) {
        parentWindow = find_window(parent);
        if (parentWindow == nullptr || parentWindow->phase == Phase::Destroying) {
            return nullptr;
        }
    } else {
        if (parent != nullptr) {
            Window* ownerWindow = find_top_level(parent);
            if (ownerWindow == nullptr) {
                return nullptr;
            }
            owner = ownerWindow->handle;
        }
        if (menu != nullptr && find_menu(menu) == nullptr) {
            return nullptr;
        }
    }
    const RECT rect = initial_rect(style, x, y, width, height);
    Window* window =
        add_window(windowClass, exStyle, windowName, style, rect, parentWindow, owner, menu);
    if (window == nullptr) {
        return nullptr;
    }
    const HWND hwnd = window->handle;
    if (parentWindow == nullptr) {
        show_to_backend(*window, menu);
    }

    CREATESTRUCTA create = {param,
                            instance,
                            menu,
                            parent,
                            static_cast<int>(rect.bottom - rect.top),
                            static_cast<int>(rect.right - rect.left),
                            static_cast<int>(rect.top),
                            static_cast<int>(rect.left),
                            static_cast<LONG>(style),
                            windowName,
                            className,
                            exStyle};
    if (call_procedure(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) == 0) {
        if (find_window(hwnd) != nullptr) {
            call_procedure(hwnd, WM_NCDESTROY, 0, 0);
            free_window(hwnd);
        }
        return nullptr;
    }
    if (Window* w = find_window(hwnd)) {
        w->phase = Phase::Alive;
    }
    if (call_procedure(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    window = find_window(hwnd);
    if (window == nullptr) {
        return nullptr;
    }
    call_procedure(hwnd, WM_SIZE, 0, MAKELPARAM(window->clientWidth, window->clientHeight));
    if ((style & WS_VISIBLE) != 0 && find_window(hwnd) != nullptr) {
        ShowWindow(hwnd, SW_SHOW);
    }
    return find_window(hwnd) != nullptr ? hwnd : nullptr;
}

// Owned windows go first, then the window and its children; the capture and the focus go
// before any of them hears WM_DESTROY (an active window hands activation to its owner), and
// the window leaves the screen first.
BOOL WINAPI DestroyWindow(HWND hwnd) {
    Window* window = find_window(hwnd);
    if (window == nullptr || window->phase == Phase::Destroying) {
        return FALSE;
    }
    std::vector<HWND> owned;
    for (auto& entry : state().windows) {
        if (entry.second->owner == hwnd) {
            owned.push_back(entry.second->handle);
        }
    }
    for (HWND w : owned) {
        DestroyWindow(w);
    }
    if (find_window(hwnd) == nullptr) {
        return TRUE;
    }
    release_capture_within(hwnd);
    focus_leaves_window(hwnd);
    window = find_window(hwnd);
    if (window == nullptr) {
        return TRUE;
    }
    State& s = state();
    if (s.focus != nullptr && is_descendant(s.focus, hwnd)) {
        SetFocus(nullptr);  // a top-level on its way out that was not the active window
    }
    if (window->visible) {
        window->visible = false;
        if (window->shownByBackend) {
            notify(&PlatformBackend::showTopLevel, hwnd, SW_HIDE);
        } else if (!is_top_level(*window)) {
            Window* parent = find_window(window->parent);
            if (parent != nullptr) {
                invalidate(parent->handle, &window->rect, true);
            }
        }
    }
    send_destroy(hwnd);
    finish_destroy(hwnd);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd) {
    return find_window(hwnd) != nullptr ? TRUE : FALSE;
}
