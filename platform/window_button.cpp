// The built-in "button" class: a push button whose face is the backend's (a real widget
// there), told where it stands, and which prints its face for WM_PRINT. A click comes from
// the backend (PlatformButtonClicked) or from a press and release over it, takes the focus as
// Win32's button does, and reaches the parent as WM_COMMAND with BN_CLICKED.

#include "platform/window_internal.h"

using namespace window_system;

namespace {

void notify_parent(const Window& button) {
    SendMessageA(button.parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(button.id), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button.handle));
}

void on_create(HWND hwnd) {
    Window* button = find_window(hwnd);
    const POINT origin = origin_in_top_level(*button);
    const RECT rect = rect_at(origin.x, origin.y, button->clientWidth, button->clientHeight);
    notify(&PlatformBackend::createButton, hwnd, top_level_of(hwnd), button->title.c_str(), rect,
           button->style);
}

// As a Win32 button does: the press takes the capture, and the release clicks only when it
// comes back over the button.
void on_button_up(HWND hwnd, LPARAM lParam) {
    Window* button = find_window(hwnd);
    if (!button->buttonPressed) {
        return;
    }
    button->buttonPressed = false;
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    const bool inside = rect_contains(RECT{0, 0, button->clientWidth, button->clientHeight}, x, y);
    ReleaseCapture();
    button = find_window(hwnd);
    if (inside && button != nullptr) {
        notify_parent(*button);
    }
}

}  // namespace

namespace window_system {

LRESULT CALLBACK button_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            on_create(hwnd);
            return 0;
        case WM_DESTROY:
            notify(&PlatformBackend::destroyButton, hwnd);
            return 0;
        case WM_PRINT:
        case WM_PRINTCLIENT:
            if ((lParam & PRF_CLIENT) != 0 && wParam != 0) {
                notify(&PlatformBackend::printButton, hwnd, reinterpret_cast<HDC>(wParam));
            }
            return 0;
        case WM_LBUTTONDOWN:
            find_window(hwnd)->buttonPressed = true;
            SetFocus(hwnd);
            SetCapture(hwnd);
            return 0;
        case WM_LBUTTONUP:
            on_button_up(hwnd, lParam);
            return 0;
        case WM_CAPTURECHANGED:
            find_window(hwnd)->buttonPressed = false;
            return 0;
        default:
            return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

}  // namespace window_system

// What the backend reports when its button widget was clicked; a disabled button, or one in
// a disabled window, takes no clicks. As a Win32 button does, a clicked button takes the
// focus.
void PlatformButtonClicked(HWND button) {
    Window* window = find_window(button);
    if (window == nullptr || !window->isButton || !window->enabled) {
        return;
    }
    Window* top = find_top_level(button);
    if (top == nullptr || !top->enabled) {
        return;
    }
    SetFocus(button);
    window = find_window(button);
    if (window != nullptr) {
        notify_parent(*window);
    }
}
