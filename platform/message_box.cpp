// MessageBoxA: the backend shows the box and returns the button pressed. An owner is
// disabled while its box is open, as in Win32; without an owner every window stays enabled.
// The box is the active window while it is open, so none of ours has the focus then; the
// window that was active before is activated again after it. Also the buttons each kind of
// box has, for the backends that draw them.

#include "platform/message_box_buttons.h"
#include "platform/window_internal.h"

using namespace window_system;

std::vector<MessageBoxButton> PlatformMessageBoxButtons(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {{"OK", IDOK}, {"Cancel", IDCANCEL}};
        case MB_ABORTRETRYIGNORE:
            return {{"&Abort", IDABORT}, {"&Retry", IDRETRY}, {"&Ignore", IDIGNORE}};
        case MB_YESNOCANCEL:
            return {{"&Yes", IDYES}, {"&No", IDNO}, {"Cancel", IDCANCEL}};
        case MB_YESNO:
            return {{"&Yes", IDYES}, {"&No", IDNO}};
        case MB_RETRYCANCEL:
            return {{"&Retry", IDRETRY}, {"Cancel", IDCANCEL}};
        case MB_CANCELTRYCONTINUE:
            return {{"Cancel", IDCANCEL}, {"&Try Again", IDTRYAGAIN}, {"&Continue", IDCONTINUE}};
        default:
            return {{"OK", IDOK}};
    }
}

int PlatformMessageBoxDefault(UINT type) {
    const int position = static_cast<int>((type & MB_DEFMASK) >> 8);
    return position < static_cast<int>(PlatformMessageBoxButtons(type).size()) ? position : 0;
}

int PlatformMessageBoxEscapeAnswer(UINT type) {
    const std::vector<MessageBoxButton> buttons = PlatformMessageBoxButtons(type);
    for (const MessageBoxButton& button : buttons) {
        if (button.id == IDCANCEL) {
            return IDCANCEL;
        }
    }
    return buttons.size() == 1 && buttons[0].id == IDOK ? IDOK : 0;
}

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
