// Keyboard focus and activation: SetFocus/GetFocus with WM_KILLFOCUS and WM_SETFOCUS, the
// active top-level with WM_ACTIVATE (whose default handling gives the window the focus), and
// the keys a backend reports, posted to the focus window packed as Win32 packs them.

#include "platform/window_internal.h"

namespace window_system {

namespace {

bool is_key_message(UINT message) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
            return true;
        default:
            return false;
    }
}

// A key message's lParam: a repeat count of 1 in bits 0..15 (no scan code is known), bit 29
// for a system key (Alt held), bit 30 when the key was down before (an auto-repeat, and
// every release), bit 31 for a release.
LPARAM key_lparam(UINT message, bool repeated) {
    const bool release = message == WM_KEYUP || message == WM_SYSKEYUP;
    const bool system = message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
    DWORD bits = 1;
    if (system) {
        bits |= DWORD{1} << 29;
    }
    if (repeated || release) {
        bits |= DWORD{1} << 30;
    }
    if (release) {
        bits |= DWORD{1} << 31;
    }
    return static_cast<LPARAM>(bits);
}

// Moves the focus without activating anything; the window losing it hears WM_KILLFOCUS
// first, then the one gaining it WM_SETFOCUS, each told the other.
void move_focus(HWND hwnd) {
    State& s = state();
    const HWND previous = s.focus;
    if (previous == hwnd) {
        return;
    }
    if (previous != nullptr) {
        call_procedure(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    }
    s.focus = find_window(hwnd) != nullptr ? hwnd : nullptr;
    if (s.focus != nullptr) {
        call_procedure(s.focus, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    }
}

}  // namespace

bool can_be_activated(HWND hwnd) {
    const Window* window = find_window(hwnd);
    return window != nullptr && is_top_level(*window) && window->visible && window->enabled &&
           window->phase != Phase::Destroying;
}

void activate(HWND topLevel, bool minimized) {
    State& s = state();
    const HWND previous = s.active;
    if (previous == topLevel) {
        return;
    }
    s.active = topLevel;
    if (find_window(previous) != nullptr) {
        call_procedure(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0),
                       reinterpret_cast<LPARAM>(topLevel));
    }
    if (topLevel == nullptr || find_window(topLevel) == nullptr) {
        s.active = nullptr;
        move_focus(nullptr);
        return;
    }
    if (s.focus != nullptr && !is_descendant(s.focus, topLevel)) {
        move_focus(nullptr);
    }
    call_procedure(topLevel, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, minimized ? 1 : 0),
                   reinterpret_cast<LPARAM>(previous));
}

void focus_leaves_window(HWND hwnd) {
    State& s = state();
    Window* window = find_window(hwnd);
    if (window == nullptr) {
        return;
    }
    if (s.focus != nullptr && is_descendant(s.focus, hwnd) && !is_top_level(*window)) {
        move_focus(window->parent);
    }
    if (s.active == hwnd) {
        const HWND owner = window->owner;
        activate(can_be_activated(owner) ? owner : nullptr, false);
    }
}

}  // namespace window_system

using namespace window_system;

// Returns the window that had the focus (null when none had it, or when hwnd is not a
// window). The focus window's top-level becomes the active window first; null takes the
// focus away from every window.
HWND WINAPI SetFocus(HWND hwnd) {
    State& s = state();
    const HWND previous = s.focus;
    if (hwnd == nullptr) {
        move_focus(nullptr);
        return previous;
    }
    Window* window = find_window(hwnd);
    if (window == nullptr || window->phase == Phase::Destroying) {
        return nullptr;
    }
    const HWND top = top_level_of(hwnd);
    if (s.active != top) {
        activate(top, false);
    }
    if (find_window(hwnd) != nullptr) {
        move_focus(hwnd);
    }
    return previous;
}

HWND WINAPI GetFocus(void) {
    return state().focus;
}

HWND WINAPI GetActiveWindow(void) {
    return state().active;
}

// Keys reach the focus window only when it lies in the top-level they were typed in and
// both are enabled: a window with a modal dialog or box open, or none of ours active, takes
// no keys.
void PlatformKeyInput(HWND topLevel, UINT message, WPARAM key, bool repeated) {
    Window* top = find_window(topLevel);
    if (top == nullptr || !is_top_level(*top) || !top->enabled || !is_key_message(message)) {
        return;
    }
    const HWND focus = state().focus;
    Window* target = find_window(focus);
    if (target == nullptr || !target->enabled || !is_descendant(focus, topLevel)) {
        return;
    }
    post(focus, message, key, key_lparam(message, repeated), true);
}
