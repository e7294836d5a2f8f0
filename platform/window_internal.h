// What the window-system files share: the records behind window, class and menu handles, the
// one per-thread state (windows, queue, capture, hooks), the calls into the backend, and the
// helpers that walk the window tree. Not seen by ui/ or by backends.
#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/rect_math.h"

struct DialogResource;

namespace window_system {

// Handles carry a serial that is never reused, so a destroyed window's handle stays dead,
// and a kind in bits 20..23 that no GDI handle uses, so a wrong-kind handle finds nothing.
enum class HandleKind : std::uintptr_t { Window = 8, Menu = 9, Cursor = 10 };
std::uintptr_t new_handle_bits(HandleKind kind);

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    bool builtIn = false;
    int windowCount = 0;
};

enum class Phase { Creating, Alive, Destroying };

struct DialogState {
    DLGPROC proc = nullptr;
    const DialogResource* dialogTemplate = nullptr;
    bool ended = false;
    INT_PTR result = 0;
};

struct Window {
    HWND handle = nullptr;
    std::uint64_t made = 0;  // its place in creation order
    WindowClass* windowClass = nullptr;
    std::string title;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;  // children only
    HWND owner = nullptr;   // top-level windows only
    // Children: the rectangle in the parent's client coordinates. Top-level windows: the outer
    // frame in screen coordinates, as last placed.
    RECT rect = {0, 0, 0, 0};
    int clientWidth = 0;
    int clientHeight = 0;
    LONG_PTR userData = 0;
    UINT_PTR id = 0;       // children: the control id
    HMENU menu = nullptr;  // top-level windows: the menu bar
    bool visible = false;
    bool enabled = true;
    RECT update = {0, 0, 0, 0};  // the update region, kept as the union rectangle
    bool erasePending = false;
    HBITMAP surface = nullptr;  // top-level windows shown by the backend
    bool shownByBackend = false;
    std::vector<HWND> children;  // creation order: later ones lie above
    Phase phase = Phase::Creating;
    bool isButton = false;
    bool buttonPressed = false;
    std::unique_ptr<DialogState> dialog;
};

struct MenuItem {
    std::string text;
    UINT id = 0;
    UINT state = 0;  // MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_SEPARATOR, MF_POPUP
    HMENU submenu = nullptr;
};

struct Menu {
    HMENU handle = nullptr;
    std::vector<MenuItem> items;
    HMENU parent = nullptr;  // the menu that holds this one as a popup
    HWND window = nullptr;   // the window whose bar this is
};

struct QueuedMessage {
    MSG msg;
    bool fromInput;        // mouse input, which may be coalesced
    LPARAM extraInfo = 0;  // what GetMessageExtraInfo gives while this message is handled
};

using MessageSpy = void (*)(void*, HWND, UINT, WPARAM, LPARAM);

struct State {
    const PlatformBackend* backend = nullptr;
    // Every window in creation order, and the same windows by the slot that their handles
    // name (see add_window_record), found in constant time: every message and every call on a
    // window starts with a look-up.
    std::map<std::uint64_t, std::unique_ptr<Window>> windows;
    std::vector<Window*> windowSlots;
    std::vector<std::uint32_t> freeWindowSlots;
    std::uint64_t windowsMade = 0;
    std::vector<std::unique_ptr<WindowClass>> classes;
    std::map<std::uintptr_t, std::unique_ptr<Menu>> menus;
    std::deque<QueuedMessage> queue;
    bool quitPending = false;
    int quitCode = 0;
    HWND capture = nullptr;
    HWND focus = nullptr;   // the window that key input goes to
    HWND active = nullptr;  // the top-level that holds the focus or last held it
    bool leftButtonDown = false;
    POINT cursor = {0, 0};        // screen coordinates of the last mouse input
    LPARAM messageExtraInfo = 0;  // of the message the queue gave out last
    struct HandedDC {
        HDC dc;
        HWND hwnd;
        bool paint;
    };
    std::vector<HandedDC> dcs;
    int callDepth = 0;
    std::vector<std::unique_ptr<Window>> graveyard;  // freed while procedures ran
    MessageSpy spy = nullptr;
    void* spyContext = nullptr;
    ATOM nextAtom = 0xC000;
};
State& state();

// The backend in place (the null backend until one is set), and a call of one of its
// functions that skips fields a backend left null.
const PlatformBackend& backend();
template <typename Field, typename... Args>
void notify(Field PlatformBackend::*field, Args... args) {
    const Field function = backend().*field;
    if (function != nullptr) {
        function(args...);
    }
}

Window* find_window(HWND hwnd);
// Gives a new window record its handle and adds it to the windows; null when no slot is left.
Window* add_window_record(std::unique_ptr<Window> record);
// Takes a window out of the windows: its handle finds nothing from then on.
std::unique_ptr<Window> remove_window_record(const Window& window);
Window* find_top_level(HWND hwnd);  // hwnd itself when it is top-level, else its ancestor
bool is_top_level(const Window& window);
HWND top_level_of(HWND hwnd);
bool is_descendant(HWND hwnd, HWND ancestor);  // also true for hwnd == ancestor
// Visible, with every ancestor visible: windows that can be painted.
bool is_drawable(const Window& window);
// Where a window's client (0, 0) lies on its top-level's client area, and on the screen.
// Worked out in 64 bits; a coordinate beyond the range of LONG stops at its end (Win32 says
// nothing of windows placed that far, and wrapping around would put them on the far side).
POINT origin_in_top_level(const Window& window);
POINT origin_on_screen(const Window& window);
struct WideOrigin {
    long long x, y;
};
WideOrigin wide_origin_on_screen(const Window& window);  // before it stops at LONG's ends
// The part of the top-level's client area that a window's client area can draw on.
RECT visible_client_in_top_level(const Window& window);

// Calls the window's procedure (the spy first); 0 when hwnd is dead.
LRESULT call_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Frees windows queued in the graveyard when no procedure is running.
void collect_garbage();

WindowClass* find_class(LPCSTR name);
void register_built_in_classes();
LRESULT CALLBACK button_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK dialog_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
extern const char kDialogClassName[];

// Messages and the queue. take_message removes what GetMessageA would return next (a paint
// stays owed until validated); with keepQuit a quit stays pending for the main loop.
// dispatch_pending dispatches until nothing is left and reports a quit it took.
void post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool fromInput,
          LPARAM extraInfo = 0);
void purge_queue(HWND hwnd);
bool take_message(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool keepQuit);
int dispatch_pending(bool keepQuit, bool* quitMet, int* quitCode);

// Painting.
void invalidate(HWND hwnd, const RECT* rect, bool erase);
void invalidate_tree(HWND hwnd);  // the window and all visible descendants, erasing
HWND next_window_to_paint(HWND filter);
void release_window_dcs(HWND hwnd);
void present(const Window& window, RECT rectInWindow);
void resize_surface(Window& window);

// Capture.
void release_capture_within(HWND hwnd);  // when hwnd or a descendant holds the capture

// Activation and focus. activate makes a top-level the active window (null: none of ours),
// with WM_ACTIVATE to the one leaving and the one coming; minimized tells the new one it is
// minimized, which keeps its default handling from taking the focus. focus_leaves_window is
// for a window about to be hidden or destroyed: the focus within it falls back to its parent,
// and an active top-level hands activation on to its owner when that can take it.
// can_be_activated: a visible, enabled top-level that is not being destroyed.
void activate(HWND topLevel, bool minimized);
void focus_leaves_window(HWND hwnd);
bool can_be_activated(HWND hwnd);

// Menus.
Menu* find_menu(HMENU menu);
void destroy_menu_tree(HMENU menu);
bool find_menu_item(HMENU menu, UINT item, UINT flags, Menu** owner, std::size_t* index);
HMENU root_menu(HMENU menu);

// Rectangles, and coordinates that stop at the ends of LONG's range rather than wrap.
LONG saturate_coordinate(long long value);
using rect_math::rect_empty;
using rect_math::rect_intersect;
using rect_math::rect_union;
RECT rect_offset(const RECT& r, int dx, int dy);
bool rect_contains(const RECT& r, int x, int y);
RECT rect_at(int x, int y, int width, int height);  // far edges saturate too

// The tick count's test override, and a fresh reading of the environment next time.
void set_tick_override(std::uint32_t value);
void reset_tick_count();

// Resets the window system to a fresh state (no windows, classes, menus, queue).
void reset_window_system();

// The null backend's part of the test driver's reset, kept in null_backend_test_hooks.cpp.
void reset_null_backend();

}  // namespace window_system
