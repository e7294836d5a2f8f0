// DefWindowProcA, the default handling every window procedure falls back on: creation goes
// ahead, WM_CLOSE destroys the window, WM_PAINT validates (so nothing is owed a paint
// forever), the background is erased with the class brush, WM_CANCELMODE gives up the
// capture, and a window activated while not minimized takes the focus. Every other message
// returns 0.

#include "platform/window_internal.h"

using namespace window_system;

namespace {

// Fills the DC's clip with the class brush; returns 1 when erased, 0 without a brush. The
// rectangle reaches one pixel past the client area on every side, so that the null pen's
// smaller fill still covers it whole.
LRESULT erase_background(const Window& window, HDC dc) {
    const HBRUSH brush = window.windowClass->background;
    if (brush == nullptr || dc == nullptr) {
        return 0;
    }
    const HGDIOBJ oldBrush = SelectObject(dc, brush);
    if (oldBrush == nullptr) {
        return 0;
    }
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, -1, -1, window.clientWidth + 1, window.clientHeight + 1);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    return 1;
}

}  // namespace

LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    Window* window = find_window(hwnd);
    if (window == nullptr) {
        return 0;
    }
    switch (message) {
        case WM_NCCREATE:
            return TRUE;
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            BeginPaint(hwnd, &paint);
            EndPaint(hwnd, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            return erase_background(*window, reinterpret_cast<HDC>(wParam));
        case WM_CANCELMODE:
            if (GetCapture() == hwnd) {
                ReleaseCapture();
            }
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
                SetFocus(hwnd);
            }
            return 0;
        default:
            return 0;
    }
}

// The caption's close box; a disabled window's close box cannot be pressed.
void PlatformCloseRequested(HWND topLevel) {
    Window* window = find_window(topLevel);
    if (window == nullptr || !is_top_level(*window) || !window->enabled) {
        return;
    }
    SendMessageA(topLevel, WM_CLOSE, 0, 0);
}
