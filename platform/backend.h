// The table of plain functions through which the window system reaches a display: the Qt
// backend for the program, the null backend for headless tests. The window system owns every
// window, its surface and the message queue; a backend only shows them and reports input back
// through the Platform* entry points at the end of this file.
#pragma once

#include <windows.h>

#include <string>

struct DialogResource;
struct MenuResource;

struct PlatformBackend {
    // A top-level window came to exist or went away.
    void (*createTopLevel)(HWND hwnd, const char* title, HICON icon, DWORD style);
    void (*destroyTopLevel)(HWND hwnd);
    // Place the outer frame at (x, y) with the given outer size; the backend then reports the
    // resulting client size with PlatformSetClientSize.
    void (*setOuterGeometry)(HWND hwnd, int x, int y, int width, int height);
    void (*showTopLevel)(HWND hwnd, int cmdShow);
    void (*enableTopLevel)(HWND hwnd, BOOL enable);
    // The window's surface changed in `dirty` (client coordinates): show it.
    void (*presentSurface)(HWND hwnd, RECT dirty);

    // The menu bar of a top-level window (null removes it), and a change of one item's
    // check or grey state that the backend must mirror.
    void (*setMenu)(HWND hwnd, HMENU menu);
    void (*menuItemChanged)(HMENU menu, UINT id);

    // A "button" child: create it hidden at its rectangle in the top-level's client
    // coordinates, show or hide it as ShowWindow does (WS_VISIBLE shows it right after
    // WM_CREATE), move it, destroy it, and render its face into a DC for WM_PRINT.
    void (*createButton)(HWND button, HWND topLevel, const char* text, RECT rect, DWORD style);
    void (*showButton)(HWND button, BOOL show);
    void (*moveButton)(HWND button, RECT rect);
    void (*destroyButton)(HWND button);
    void (*printButton)(HWND button, HDC dc);

    // Mouse capture moved to hwnd's top-level (null when released).
    void (*captureChanged)(HWND hwnd);

    // Block until input may have arrived (the window system's queue is then checked again).
    void (*waitForInput)();

    // Run a modal dialog built from its template until PlatformDialogEnded(dialog) is true.
    void (*runModalDialog)(HWND dialog, const DialogResource* dialogTemplate, HWND owner);
    // A modal message box; returns the id of the button pressed (IDOK, IDCANCEL, ...). Text
    // and caption are never null: MessageBoxA gives "" and "Error" for them.
    int (*messageBox)(HWND owner, const char* text, const char* caption, UINT type);
};

// Installs the backend (the null backend is in place until then).
void PlatformSetBackend(const PlatformBackend* backend);
const PlatformBackend* PlatformNullBackend();

// Entry points for backends: what the user did, in the top-level window's client
// coordinates. Mouse input is routed to the capture window, else to the topmost child under
// the point, and posted to the queue as Win32 packs it.
// extraInfo is what GetMessageExtraInfo gives while the message is handled: 0 for a mouse,
// Win32's pen-or-touch signature (kPenExtraInfo, kTouchExtraInfo below) for a pen or a finger.
void PlatformMouseInput(HWND topLevel, UINT message, int x, int y, LPARAM extraInfo = 0);
constexpr LPARAM kPenExtraInfo = static_cast<LPARAM>(0xFF515700u);
constexpr LPARAM kTouchExtraInfo = static_cast<LPARAM>(0xFF515780u);
void PlatformCloseRequested(HWND topLevel);        // the close box: sends WM_CLOSE
void PlatformMenuCommand(HWND topLevel, UINT id);  // posts WM_COMMAND if the item is enabled
void PlatformButtonClicked(HWND button);           // sends WM_COMMAND BN_CLICKED to the parent
// A key went down or up, or a character was typed, in a top-level window: posted to the
// focus window as Win32 packs it. message is WM_KEYDOWN, WM_KEYUP or WM_CHAR (WM_SYSKEYDOWN/UP
// for keys pressed with Alt); key is the virtual-key code (the character code for WM_CHAR);
// repeated is true for an auto-repeated press (lParam bit 30 set). Dropped unless the focus
// window lies in topLevel and both are enabled.
void PlatformKeyInput(HWND topLevel, UINT message, WPARAM key, bool repeated);
void PlatformExpose(HWND topLevel);  // invalidates the whole client area
void PlatformSetClientSize(HWND topLevel, int width, int height);
// The window manager placed the outer frame at (x, y) on the screen. A backend reports what
// its platform tells it; where the platform tells a program no positions (Wayland), it reports
// none, and the windows keep the positions the program gave them, so that the screen
// coordinates the program sees stay consistent among its windows and its mouse input.
void PlatformSetWindowPosition(HWND topLevel, int x, int y);
void PlatformDialogCommand(HWND dialog, int id);  // IDOK, IDCANCEL, ... to the dialog procedure
bool PlatformDialogEnded(HWND dialog);
// A control's text as Win32 shows it: an '&' marks the next letter as the mnemonic and is not
// shown, "&&" shows one '&'.
std::string PlatformControlText(const char* text);
// The surface that a top-level window's DCs draw into (a colour bitmap, client-sized).
HBITMAP PlatformWindowSurface(HWND topLevel);
// True while messages wait in the queue (posted, a quit, or a window with an invalid area).
bool PlatformHasPendingMessages();
// Dispatches what waits in the queue, as a modal loop does while a dialog or message box is
// open; a WM_QUIT met here is kept for the main loop.
void PlatformDispatchPendingMessages();
// The modal loop of a dialog or message box, until done(context) holds: each round dispatches
// what waits in the queue and then, unless that ended the loop, runs the backend's own half,
// wait(waitContext), which delivers the platform's input or waits for it.
void PlatformRunModalLoop(bool (*done)(void* context), void* context,
                          void (*wait)(void* waitContext), void* waitContext);
// The module handle that main() passes to WinMain.
HINSTANCE PlatformModuleHandle();

// A read-only view of a menu for building a menu bar: the items of `menu` in order, each with
// its text ('&' marks the mnemonic; empty for separators), command id, GetMenuState flags
// (MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_SEPARATOR, MF_POPUP) and, for a popup, its menu.
struct PlatformMenuItemInfo {
    const char* text;  // valid until the menu changes or is destroyed
    UINT id;
    UINT state;
    HMENU submenu;
};
int PlatformMenuItemCount(HMENU menu);  // -1 for a bad handle
bool PlatformMenuItem(HMENU menu, int position, PlatformMenuItemInfo* info);
