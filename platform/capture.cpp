// Mouse capture and mouse input: SetCapture/ReleaseCapture/GetCapture with
// WM_CAPTURECHANGED, and the routing of what the backend reports (to the capture window,
// else the topmost visible enabled child under the point, else the top-level), posted in the
// target's client coordinates packed as Win32 packs them.

#include "platform/window_internal.h"

namespace window_system {

namespace {

// The deepest visible, enabled window under a point of `window`'s client area; children made
// later lie above those made earlier.
HWND hit_test(const Window& window, int x, int y, POINT* local) {
    for (auto it = window.children.rbegin(); it != window.children.rend(); ++it) {
        const Window* child = find_window(*it);
        if (child != nullptr && child->visible && child->enabled &&
            rect_contains(child->rect, x, y)) {
            return hit_test(*child, x - child->rect.left, y - child->rect.top, local);
        }
    }
    *local = POINT{x, y};
    return window.handle;
}

bool is_mouse_message(UINT message) {
    switch (message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            return true;
        default:
            return false;
    }
}

}  // namespace

void release_capture_within(HWND hwnd) {
    const HWND capture = state().capture;
    if (capture != nullptr && is_descendant(capture, hwnd)) {
        ReleaseCapture();
    }
}

}  // namespace window_system

using namespace window_system;

// Returns the window that held the capture before; the one losing it hears
// WM_CAPTURECHANGED with the new holder in lParam.
HWND WINAPI SetCapture(HWND hwnd) {
    if (find_window(hwnd) == nullptr) {
        return nullptr;
    }
    State& s = state();
    const HWND previous = s.capture;
    if (previous == hwnd) {
        return previous;
    }
    s.capture = hwnd;
    if (previous != nullptr) {
        call_procedure(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    }
    notify(&PlatformBackend::captureChanged, top_level_of(s.capture));
    return previous;
}

BOOL WINAPI ReleaseCapture(void) {
    State& s = state();
    const HWND previous = s.capture;
    if (previous == nullptr) {
        return TRUE;
    }
    s.capture = nullptr;
    call_procedure(previous, WM_CAPTURECHANGED, 0, 0);
    notify(&PlatformBackend::captureChanged, static_cast<HWND>(nullptr));
    return TRUE;
}

HWND WINAPI GetCapture(void) {
    return state().capture;
}

// Without a capture, a point outside the client area lies over some other window and is not
// ours; input to a disabled top-level (a modal dialog's owner) is dropped.
void PlatformMouseInput(HWND topLevel, UINT message, int x, int y, LPARAM extraInfo) {
    Window* top = find_window(topLevel);
    if (top == nullptr || !is_top_level(*top) || !is_mouse_message(message)) {
        return;
    }
    State& s = state();
    if (message == WM_LBUTTONDOWN) {
        s.leftButtonDown = true;
    } else if (message == WM_LBUTTONUP) {
        s.leftButtonDown = false;
    }
    const POINT topOrigin = origin_on_screen(*top);
    s.cursor = POINT{saturate_coordinate(static_cast<long long>(topOrigin.x) + x),
                     saturate_coordinate(static_cast<long long>(topOrigin.y) + y)};

    HWND target = nullptr;
    POINT local = {0, 0};
    if (Window* capture = find_window(s.capture)) {
        const POINT origin = origin_on_screen(*capture);
        target = capture->handle;
        local = POINT{saturate_coordinate(static_cast<long long>(s.cursor.x) - origin.x),
                      saturate_coordinate(static_cast<long long>(s.cursor.y) - origin.y)};
    } else {
        if (!top->enabled ||
            !rect_contains(RECT{0, 0, top->clientWidth, top->clientHeight}, x, y)) {
            return;
        }
        target = hit_test(*top, x, y, &local);
    }
    const WPARAM buttons = s.leftButtonDown ? MK_LBUTTON : 0;
    post(target, message, buttons, MAKELPARAM(local.x, local.y), true, extraInfo);
}
