// Modal dialogs: DialogBoxParamA builds a dialog window for a template, disables the owner,
// sends WM_INITDIALOG, lets the backend run the modal loop until EndDialog, then re-enables
// the owner and destroys the dialog, which hands activation and the focus back to the owner. The
// dialog window's procedure calls the program's dialog procedure and does the default dialog
// handling for what that leaves alone.

#include "platform/resources.h"
#include "platform/window_internal.h"

namespace window_system {

namespace {

// Dialog units become pixels with the base units of a nominal 8 x 16 dialog font; only the
// backend shows the dialog, so these pixels serve GetWindowRect and GetClientRect alone.
constexpr int kBaseX = 8;
constexpr int kBaseY = 16;

RECT dialog_rect(const DialogResource& dialogTemplate, HWND owner) {
    POINT origin = {0, 0};
    if (Window* window = find_window(owner)) {
        origin = origin_on_screen(*window);
    }
    const auto along = [](LONG from, long long by) {
        return saturate_coordinate(static_cast<long long>(from) + by);
    };
    const LONG x = along(origin.x, dialogTemplate.x * kBaseX / 4);
    const LONG y = along(origin.y, dialogTemplate.y * kBaseY / 8);
    return RECT{x, y, along(x, dialogTemplate.cx * kBaseX / 4),
                along(y, dialogTemplate.cy * kBaseY / 8)};
}

HWND create_dialog(const DialogResource& dialogTemplate, HWND owner, HINSTANCE instance,
                   DLGPROC proc) {
    const RECT r = dialog_rect(dialogTemplate, owner);
    const DWORD style = dialogTemplate.style & ~(WS_VISIBLE | WS_CHILD);
    const HWND dialog =
        CreateWindowExA(0, kDialogClassName, dialogTemplate.caption, style, r.left, r.top,
                        r.right - r.left, r.bottom - r.top, owner, nullptr, instance, nullptr);
    if (Window* window = find_window(dialog)) {
        window->dialog = std::make_unique<DialogState>();
        window->dialog->proc = proc;
        window->dialog->dialogTemplate = &dialogTemplate;
    }
    return dialog;
}

}  // namespace

// The default dialog handling: the close box asks for IDCANCEL; a command the dialog
// procedure did not take, IDCANCEL included, does nothing, so only EndDialog ends a dialog.
LRESULT CALLBACK dialog_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = find_window(hwnd);
    const DLGPROC proc =
        window != nullptr && window->dialog != nullptr ? window->dialog->proc : nullptr;
    if (proc != nullptr) {
        const INT_PTR handled = proc(hwnd, message, wParam, lParam);
        if (handled != FALSE) {
            return message == WM_INITDIALOG ? handled : 0;
        }
    }
    switch (message) {
        case WM_CLOSE:
            SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return 0;
        case WM_COMMAND:
        case WM_INITDIALOG:
            return 0;
        default:
            return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

}  // namespace window_system

using namespace window_system;

// Returns EndDialog's result; -1 for an unknown template, a bad owner, or a dialog that went
// away without EndDialog. The owner is the owner window's top-level; one that a dialog or box
// had already disabled stays disabled.
INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner,
                               DLGPROC dialogProc, LPARAM initParam) {
    const DialogResource* dialogTemplate = FindDialogResource(ResourceIdFromName(templateName));
    if (dialogTemplate == nullptr || (instance != nullptr && instance != PlatformModuleHandle())) {
        return -1;
    }
    HWND ownerTop = nullptr;
    if (owner != nullptr) {
        ownerTop = top_level_of(owner);
        if (ownerTop == nullptr) {
            return -1;
        }
    }
    const HWND dialog = create_dialog(*dialogTemplate, ownerTop, instance, dialogProc);
    if (dialog == nullptr) {
        return -1;
    }
    const bool disableOwner = ownerTop != nullptr && IsWindowEnabled(ownerTop);
    if (disableOwner) {
        EnableWindow(ownerTop, FALSE);
    }
    SendMessageA(dialog, WM_INITDIALOG, 0, initParam);
    const auto run = backend().runModalDialog;
    if (!PlatformDialogEnded(dialog)) {
        activate(dialog, false);  // and it takes the focus: its controls are the backend's
        if (run != nullptr && !PlatformDialogEnded(dialog)) {
            run(dialog, dialogTemplate, ownerTop);
        }
    }
    Window* window = find_window(dialog);
    const bool ended = window != nullptr && window->dialog->ended;
    const INT_PTR result = ended ? window->dialog->result : -1;
    if (disableOwner && find_window(ownerTop) != nullptr) {
        EnableWindow(ownerTop, TRUE);
    }
    if (find_window(dialog) != nullptr) {
        DestroyWindow(dialog);
    }
    return result;
}

// Marks the dialog ended; DialogBoxParamA returns once the modal loop sees it.
BOOL WINAPI EndDialog(HWND dialog, INT_PTR result) {
    Window* window = find_window(dialog);
    if (window == nullptr || window->dialog == nullptr) {
        return FALSE;
    }
    window->dialog->ended = true;
    window->dialog->result = result;
    return TRUE;
}

bool PlatformDialogEnded(HWND dialog) {
    Window* window = find_window(dialog);
    return window == nullptr || window->dialog == nullptr || window->dialog->ended;
}

std::string PlatformControlText(const char* text) {
    std::string shown;
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '&') {
            if (p[1] == '&') {
                shown += *++p;
            }
            continue;
        }
        shown += *p;
    }
    return shown;
}

// A button, Enter or Esc in the dialog: WM_COMMAND with the control id, as a click sends it.
void PlatformDialogCommand(HWND dialog, int id) {
    if (PlatformDialogEnded(dialog)) {
        return;
    }
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}
