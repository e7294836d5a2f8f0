// Window geometry: client and outer rectangles, MapWindowPoints, MoveWindow, and the client
// size that the backend reports for a top-level window once its frame and menu bar are laid
// out (PlatformSetClientSize), which resizes the window's surface, and the frame's place that
// the window manager chose (PlatformSetWindowPosition).

#include <algorithm>

#include "platform/window_internal.h"

using namespace window_system;

namespace {

constexpr int kMaxSide = 32767;  // the largest surface GDI makes

// With CS_HREDRAW or CS_VREDRAW a change of width or height repaints the whole window;
// otherwise only the part that has just come into view.
void invalidate_after_resize(Window& window, int oldWidth, int oldHeight) {
    const UINT classStyle = window.windowClass->style;
    const bool widthChanged = window.clientWidth != oldWidth;
    const bool heightChanged = window.clientHeight != oldHeight;
    if ((widthChanged && (classStyle & CS_HREDRAW) != 0) ||
        (heightChanged && (classStyle & CS_VREDRAW) != 0)) {
        invalidate(window.handle, nullptr, true);
        return;
    }
    const HWND hwnd = window.handle;
    const int width = window.clientWidth;
    const int height = window.clientHeight;
    if (width > oldWidth) {
        const RECT strip = {oldWidth, 0, width, height};
        invalidate(hwnd, &strip, true);
    }
    if (height > oldHeight) {
        const RECT strip = {0, oldHeight, width, height};
        invalidate(hwnd, &strip, true);
    }
}

BOOL move_child(Window& window, RECT rect, bool repaint) {
    const HWND hwnd = window.handle;
    const RECT old = window.rect;
    const bool resized = rect.right - rect.left != window.clientWidth ||
                         rect.bottom - rect.top != window.clientHeight;
    window.rect = rect;
    window.clientWidth = rect.right - rect.left;
    window.clientHeight = rect.bottom - rect.top;
    if (window.isButton) {
        const POINT origin = origin_in_top_level(window);
        notify(&PlatformBackend::moveButton, hwnd,
               rect_at(origin.x, origin.y, window.clientWidth, window.clientHeight));
    }
    if (resized) {
        call_procedure(hwnd, WM_SIZE, 0,
                       MAKELPARAM(rect.right - rect.left, rect.bottom - rect.top));
    }
    Window* moved = find_window(hwnd);
    if (repaint && moved != nullptr) {
        invalidate(moved->parent, &old, true);
        invalidate(hwnd, nullptr, true);
    }
    return TRUE;
}

}  // namespace

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
    Window* window = find_window(hwnd);
    if (window == nullptr || rect == nullptr) {
        return FALSE;
    }
    *rect = RECT{0, 0, window->clientWidth, window->clientHeight};
    return TRUE;
}

// Screen coordinates: a top-level window's outer frame, a child's own rectangle.
BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect) {
    Window* window = find_window(hwnd);
    if (window == nullptr || rect == nullptr) {
        return FALSE;
    }
    if (is_top_level(*window)) {
        *rect = window->rect;
    } else {
        const POINT origin = origin_on_screen(*window);
        *rect = rect_at(origin.x, origin.y, window->clientWidth, window->clientHeight);
    }
    return TRUE;
}

// A null window stands for the screen. Returns the horizontal shift in the low 16 bits and
// the vertical one in the high 16 bits, as Win32 does; 0 when a handle is bad. The shift is
// worked out in 64 bits and a point it would carry past the range of LONG stops at its end.
int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    WideOrigin fromOrigin = {0, 0};
    WideOrigin toOrigin = {0, 0};
    if (from != nullptr) {
        Window* window = find_window(from);
        if (window == nullptr) {
            return 0;
        }
        fromOrigin = wide_origin_on_screen(*window);
    }
    if (to != nullptr) {
        Window* window = find_window(to);
        if (window == nullptr) {
            return 0;
        }
        toOrigin = wide_origin_on_screen(*window);
    }
    if (points == nullptr && count > 0) {
        return 0;
    }
    const long long dx = fromOrigin.x - toOrigin.x;
    const long long dy = fromOrigin.y - toOrigin.y;
    for (UINT i = 0; i < count; ++i) {
        points[i].x = saturate_coordinate(points[i].x + dx);
        points[i].y = saturate_coordinate(points[i].y + dy);
    }
    return static_cast<int>(static_cast<DWORD>(
        MAKELONG(static_cast<WORD>(dx & 0xFFFF), static_cast<WORD>(dy & 0xFFFF))));
}

// A top-level window's outer frame goes to the backend, which reports the client size back;
// a child moves within its parent's client area.
BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    Window* window = find_window(hwnd);
    if (window == nullptr) {
        return FALSE;
    }
    const RECT rect = rect_at(x, y, width, height);
    if (!is_top_level(*window)) {
        return move_child(*window, rect, repaint != FALSE);
    }
    window->rect = rect;
    if (window->shownByBackend) {
        notify(&PlatformBackend::setOuterGeometry, hwnd, x, y,
               static_cast<int>(rect.right - rect.left), static_cast<int>(rect.bottom - rect.top));
    } else {
        PlatformSetClientSize(hwnd, rect.right - rect.left, rect.bottom - rect.top);
    }
    if (repaint != FALSE) {
        invalidate(hwnd, nullptr, true);
    }
    return TRUE;
}

void PlatformSetWindowPosition(HWND topLevel, int x, int y) {
    Window* window = find_window(topLevel);
    if (window == nullptr || !is_top_level(*window)) {
        return;
    }
    window->rect = rect_at(x, y, window->rect.right - window->rect.left,
                           window->rect.bottom - window->rect.top);
}

void PlatformSetClientSize(HWND topLevel, int width, int height) {
    Window* window = find_window(topLevel);
    if (window == nullptr || !is_top_level(*window)) {
        return;
    }
    width = std::clamp(width, 0, kMaxSide);
    height = std::clamp(height, 0, kMaxSide);
    if (width == window->clientWidth && height == window->clientHeight) {
        return;
    }
    const int oldWidth = window->clientWidth;
    const int oldHeight = window->clientHeight;
    window->clientWidth = width;
    window->clientHeight = height;
    resize_surface(*window);
    invalidate_after_resize(*window, oldWidth, oldHeight);
    if (window->phase != Phase::Creating) {
        call_procedure(topLevel, WM_SIZE, 0, MAKELPARAM(width, height));
    }
}
