// Shared by the browser backend's files: the JavaScript side they call (platform/web/
// web_*.js, a file beside each family's, linked in by the build), the queue of browser events that
// the waits drain, and the backend entry points each file implements. Only platform/web/ includes
// this.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/backend.h"

struct DialogResource;

// The page's side, implemented in the web_*.js file of the same family. Handles travel as
// 32-bit numbers.
extern "C" {
void web_create_frame(int hwnd, const char* title, int captioned);
void web_destroy_frame(int hwnd);
void web_show_frame(int hwnd, int shown);
void web_enable_frame(int hwnd, int enabled);
void web_set_client_size(int hwnd, int width, int height);
void web_put_pixels(int hwnd, const void* rgba, int x, int y, int width, int height);
void web_set_frame_icon(int hwnd, const void* rgba, int width, int height);
void web_menu_bar_begin(int hwnd);
void web_menu_bar_item(int hwnd, int depth, const char* text, int id, int state);
void web_menu_bar_end(int hwnd);
void web_menu_item_state(int hwnd, int id, int state);
void web_close_menus();
void web_create_button(int button, int hwnd, const char* text, int x, int y, int width, int height,
                       int isDefault);
void web_show_button(int button, int shown);
void web_move_button(int button, int x, int y, int width, int height);
void web_destroy_button(int button);
// Renders the button's face as the page shows it into width * height RGBA pixels.
void web_render_button_face(int button, void* rgba, int width, int height);
void web_capture_pointer(int hwnd);
void web_dialog_begin(int dialog, int owner, const char* caption, int x, int y, int width,
                      int height, int closeBox);
void web_dialog_button(int dialog, int id, const char* text, int x, int y, int width, int height,
                       int isDefault, int visible, int enabled);
void web_dialog_static(int dialog, const char* text, int align, int x, int y, int width, int height,
                       int visible);
void web_dialog_icon(int dialog, const void* rgba, int size, int x, int y, int visible);
void web_dialog_end(int dialog);
void web_dialog_close(int dialog);
int web_message_box_open(int owner, const char* text, const char* caption, const int* ids,
                         const char* const* texts, int count, int defaultIndex, int escapeId,
                         int icon);
void web_message_box_close(int box);
// One waiting event into fields[0..5]; 0 when none waits.
int web_take_event(int* fields);
// Suspends the program (ASYNCIFY) until the page has an event for it.
void web_wait_for_event();
void web_first_frame_shown();
// WinMain returned with this exit code: the page says the game has ended.
void web_program_ended(int code);
}

inline int handle_number(const void* handle) {
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(handle));
}
template <typename Handle>
Handle handle_from_number(int value) {
    return reinterpret_cast<Handle>(static_cast<std::uintptr_t>(static_cast<unsigned>(value)));
}

// An icon of the resources at `size` pixels as RGBA bytes for the page (empty without one),
// with its width and height.
std::vector<std::uint8_t> icon_rgba(HICON icon, int size, int* width, int* height);

// Delivers every event the page has queued to the window system; true if one was delivered.
bool deliver_page_events();
// Runs the modal loop of a dialog or message box until done(context) holds: the window
// system's queue is dispatched, the page's events delivered, and the program waits when both
// are idle.
void run_modal_loop(bool (*done)(void* context), void* context);
// The answer a message box got from the page, reported by deliver_page_events.
void message_box_answered(int box, int id);

// web_windows.cpp
void WebCreateTopLevel(HWND hwnd, const char* title, HICON icon, DWORD style);
void WebDestroyTopLevel(HWND hwnd);
void WebSetOuterGeometry(HWND hwnd, int x, int y, int width, int height);
void WebShowTopLevel(HWND hwnd, int cmdShow);
void WebEnableTopLevel(HWND hwnd, BOOL enable);
void WebPresentSurface(HWND hwnd, RECT dirty);
void WebCaptureChanged(HWND hwnd);
void WebWaitForInput();
// A window's menu bar came or went: the client height changes with it.
void menu_bar_changed(HWND hwnd, bool hasMenu);

// web_menus.cpp
void WebSetMenu(HWND hwnd, HMENU menu);
void WebMenuItemChanged(HMENU menu, UINT id);

// web_buttons.cpp
void WebCreateButton(HWND button, HWND topLevel, const char* text, RECT rect, DWORD style);
void WebShowButton(HWND button, BOOL show);
void WebMoveButton(HWND button, RECT rect);
void WebDestroyButton(HWND button);
void WebPrintButton(HWND button, HDC dc);

// web_dialogs.cpp and web_message_box.cpp
void WebRunModalDialog(HWND dialog, const DialogResource* dialogTemplate, HWND owner);
int WebMessageBox(HWND owner, const char* text, const char* caption, UINT type);
