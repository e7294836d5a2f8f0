// A window's attributes: visibility (ShowWindow, UpdateWindow), the enabled state, the
// pointer-sized user data, the parent or owner, the title, and FindWindowA over the
// top-level windows.

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/window_internal.h"

using namespace window_system;

namespace {

bool same_text(const std::string& a, const char* b) {
    if (std::strlen(b) != a.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

namespace {

bool show_command_activates(int cmdShow) {
    switch (cmdShow) {
        case SW_HIDE:
        case SW_SHOWNOACTIVATE:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
        case SW_SHOWNA:
            return false;
        default:
            return true;
    }
}

}  // namespace

// Returns whether the window was visible before. A window that comes to be shown is painted
// whole, children included; a child that hides leaves its place in the parent to repaint.
// Showing a top-level activates it unless the command says not to; hiding a window moves
// the focus out of it.
BOOL WINAPI ShowWindow(HWND hwnd, int cmdShow) {
    Window* window = find_window(hwnd);
    if (window == nullptr) {
        return FALSE;
    }
    const bool wasVisible = window->visible;
    const bool show = cmdShow != SW_HIDE;
    if (!show && wasVisible) {
        focus_leaves_window(hwnd);
        window = find_window(hwnd);
        if (window == nullptr) {
            return TRUE;
        }
    }
    if (show != wasVisible) {
        call_procedure(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        window = find_window(hwnd);
        if (window == nullptr) {
            return wasVisible ? TRUE : FALSE;
        }
        window->visible = show;
        if (window->isButton) {
            notify(&PlatformBackend::showButton, hwnd, show ? TRUE : FALSE);
        }
    }
    if (window->shownByBackend) {
        notify(&PlatformBackend::showTopLevel, hwnd, cmdShow);
    }
    if (show && !wasVisible) {
        invalidate_tree(hwnd);
    } else if (!show && wasVisible && !is_top_level(*window)) {
        const RECT place = window->rect;
        invalidate(window->parent, &place, true);
    }
    if (show && is_top_level(*window) && window->enabled && show_command_activates(cmdShow)) {
        activate(hwnd, cmdShow == SW_SHOWMINIMIZED);
    }
    return wasVisible ? TRUE : FALSE;
}

// Sends WM_PAINT at once when the update region is not empty; children are left to the queue.
BOOL WINAPI UpdateWindow(HWND hwnd) {
    Window* window = find_window(hwnd);
    if (window == nullptr) {
        return FALSE;
    }
    if (is_drawable(*window) && !rect_empty(window->update)) {
        call_procedure(hwnd, WM_PAINT, 0, 0);
    }
    return TRUE;
}

// Returns nonzero when the window was disabled before. Disabling first sends WM_CANCELMODE
// (the default handling gives up the capture); a change is announced with WM_ENABLE.
BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
    Window* window = find_window(hwnd);
    if (window == nullptr) {
        return FALSE;
    }
    const bool wasEnabled = window->enabled;
    const bool enabled = enable != FALSE;
    if (wasEnabled == enabled) {
        return wasEnabled ? FALSE : TRUE;
    }
    if (!enabled) {
        call_procedure(hwnd, WM_CANCELMODE, 0, 0);
        window = find_window(hwnd);
        if (window == nullptr) {
            return FALSE;
        }
    }
    window->enabled = enabled;
    if (window->shownByBackend) {
        notify(&PlatformBackend::enableTopLevel, hwnd, enabled ? TRUE : FALSE);
    }
    call_procedure(hwnd, WM_ENABLE, enabled ? TRUE : FALSE, 0);
    return wasEnabled ? FALSE : TRUE;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
    Window* window = find_window(hwnd);
    return window != nullptr && window->enabled ? TRUE : FALSE;
}

// Only GWLP_USERDATA is kept; it holds a whole pointer. Other indexes fail with 0.
LONG_PTR WINAPI SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    Window* window = find_window(hwnd);
    if (window == nullptr || index != GWLP_USERDATA) {
        return 0;
    }
    const LONG_PTR previous = window->userData;
    window->userData = value;
    return previous;
}

LONG_PTR WINAPI GetWindowLongPtrA(HWND hwnd, int index) {
    Window* window = find_window(hwnd);
    if (window == nullptr || index != GWLP_USERDATA) {
        return 0;
    }
    return window->userData;
}

// A child's parent; a pop-up's owner; null for other top-level windows, as Win32 answers.
HWND WINAPI GetParent(HWND hwnd) {
    Window* window = find_window(hwnd);
    if (window == nullptr) {
        return nullptr;
    }
    if (!is_top_level(*window)) {
        return window->parent;
    }
    return (window->style & WS_POPUP) != 0 ? window->owner : nullptr;
}

// Top-level windows only; either name may be null to match any; no regard to case.
HWND WINAPI FindWindowA(LPCSTR className, LPCSTR windowName) {
    WindowClass* windowClass = nullptr;
    if (className != nullptr) {
        windowClass = find_class(className);
        if (windowClass == nullptr) {
            return nullptr;
        }
    }
    for (auto& entry : state().windows) {
        const Window& window = *entry.second;
        if (!is_top_level(window) || window.phase == Phase::Destroying) {
            continue;
        }
        if (windowClass != nullptr && window.windowClass != windowClass) {
            continue;
        }
        if (windowName != nullptr && !same_text(window.title, windowName)) {
            continue;
        }
        return window.handle;
    }
    return nullptr;
}

// Copies at most maxCount - 1 characters and a terminating zero; returns the count copied.
int WINAPI GetWindowTextA(HWND hwnd, LPSTR text, int maxCount) {
    Window* window = find_window(hwnd);
    if (window == nullptr || text == nullptr || maxCount <= 0) {
        return 0;
    }
    const std::size_t count =
        std::min(window->title.size(), static_cast<std::size_t>(maxCount - 1));
    std::memcpy(text, window->title.data(), count);
    text[count] = '\0';
    return static_cast<int>(count);
}
