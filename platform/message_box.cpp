// MessageBoxA: the backend shows the box and returns the button pressed. An owner is
// disabled while its box is open, as in Win32; without an owner every window stays enabled.
// The box is the active window while it is open, so none of ours has the focus then; the
// window that was active before is activated again after it.

#include "platform/window_internal.h"

using namespace window_system;

// Returns 0 for a bad owner handle. A null text is empty and a null caption is "Error", as
// Win32 has them.
int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    HWND ownerTop = nullptr;
    if (owner != nullptr) {
        ownerTop = top_level_of(owner);
        if (ownerTop == nullptr) {
            return 0;
        }
    }
    const bool disableOwner = ownerTop != nullptr && IsWindowEnabled(ownerTop);
    if (disableOwner) {
        EnableWindow(ownerTop, FALSE);
    }
    const HWND wasActive = GetActiveWindow();
    activate(nullptr, false);
    const auto box = backend().messageBox;
    const int answer = box != nullptr ? box(ownerTop, text != nullptr ? text : "",
                                            caption != nullptr ? caption : "Error", type)
                                      : 0;
    if (disableOwner && find_window(ownerTop) != nullptr) {
        EnableWindow(ownerTop, TRUE);
    }
    if (GetActiveWindow() == nullptr && can_be_activated(wasActive)) {
        activate(wasActive, false);
    }
    return answer;
}
