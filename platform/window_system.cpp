// The window system's shared state: handles, the lookup of window records, the walks over
// the window tree and its coordinates, the one door through which every message reaches a
// window procedure, the choice of backend and the module handle.

#include <algorithm>
#include <climits>

#include "platform/gdi_bridge.h"
#include "platform/window_internal.h"

namespace window_system {

namespace {

constexpr unsigned kKindShift = 20;
constexpr unsigned kSerialShift = 24;
constexpr std::uint32_t kLowSerialBits = 20;
constexpr std::uint32_t kHighSerialMask = 0x7F;
constexpr std::uintptr_t kSlotMask = (std::uintptr_t{1} << kKindShift) - 1;

// The module handle: Win32's customary image base, a value no other handle takes.
const HINSTANCE kModule = reinterpret_cast<HINSTANCE>(std::uintptr_t{0x00400000});

}  // namespace

// As on 64-bit Windows, a handle keeps its meaning in 31 bits (a positive 32-bit number): the
// browser build has no more, and its page passes handles as such numbers. For menus and
// cursors the serial fills the 20 bits below the kind, then the 7 above it, so that 2^27
// handles are made before one comes again; windows put their slot below the kind instead.
std::uintptr_t new_handle_bits(HandleKind kind) {
    static std::uint32_t serial = 0;
    ++serial;
    const std::uintptr_t low = serial & ((std::uint32_t{1} << kLowSerialBits) - 1);
    const std::uintptr_t high = (serial >> kLowSerialBits) & kHighSerialMask;
    return (high << kSerialShift) | (static_cast<std::uintptr_t>(kind) << kKindShift) | low;
}

namespace {

// A window's handle: its slot (one more than its index in windowSlots) below the kind, and 7
// bits of a serial above it, so that an old handle to a reused slot is told from the new one.
std::uintptr_t new_window_handle_bits(std::uint32_t slot) {
    static std::uint32_t serial = 0;
    ++serial;
    return (std::uintptr_t{serial & kHighSerialMask} << kSerialShift) |
           (static_cast<std::uintptr_t>(HandleKind::Window) << kKindShift) | (slot + 1);
}

}  // namespace

State& state() {
    static State instance;
    return instance;
}

const PlatformBackend& backend() {
    State& s = state();
    if (s.backend == nullptr) {
        s.backend = PlatformNullBackend();
    }
    return *s.backend;
}

// A window's handle holds, besides the serial and the kind, one more than its slot in
// windowSlots, which the window keeps while it lives. The slot finds it in constant time and
// keeps apart the handles of the windows alive at once; the serial tells an old handle to a
// reused slot from the new one.
Window* find_window(HWND hwnd) {
    const auto bits = reinterpret_cast<std::uintptr_t>(hwnd);
    const std::uintptr_t slot = bits & kSlotMask;
    const auto& slots = state().windowSlots;
    if (slot == 0 || slot > slots.size()) {
        return nullptr;
    }
    Window* window = slots[slot - 1];
    return window != nullptr && window->handle == hwnd ? window : nullptr;
}

Window* add_window_record(std::unique_ptr<Window> record) {
    State& s = state();
    std::uint32_t slot;
    if (!s.freeWindowSlots.empty()) {
        slot = s.freeWindowSlots.back();
        s.freeWindowSlots.pop_back();
    } else if (s.windowSlots.size() < kSlotMask) {
        slot = static_cast<std::uint32_t>(s.windowSlots.size());
        s.windowSlots.push_back(nullptr);
    } else {
        return nullptr;
    }
    Window* window = record.get();
    window->handle = reinterpret_cast<HWND>(new_window_handle_bits(slot));
    window->made = ++s.windowsMade;
    s.windowSlots[slot] = window;
    s.windows.emplace(window->made, std::move(record));
    return window;
}

std::unique_ptr<Window> remove_window_record(const Window& window) {
    State& s = state();
    const auto slot = static_cast<std::uint32_t>(
        (reinterpret_cast<std::uintptr_t>(window.handle) & kSlotMask) - 1);
    s.windowSlots[slot] = nullptr;
    s.freeWindowSlots.push_back(slot);
    const auto it = s.windows.find(window.made);
    std::unique_ptr<Window> record = std::move(it->second);
    s.windows.erase(it);
    return record;
}

bool is_top_level(const Window& window) {
    return window.parent == nullptr;
}

Window* find_top_level(HWND hwnd) {
    Window* window = find_window(hwnd);
    while (window != nullptr && !is_top_level(*window)) {
        window = find_window(window->parent);
    }
    return window;
}

HWND top_level_of(HWND hwnd) {
    Window* window = find_top_level(hwnd);
    return window != nullptr ? window->handle : nullptr;
}

bool is_descendant(HWND hwnd, HWND ancestor) {
    for (Window* window = find_window(hwnd); window != nullptr;
         window = find_window(window->parent)) {
        if (window->handle == ancestor) {
            return true;
        }
    }
    return false;
}

bool is_drawable(const Window& window) {
    for (const Window* w = &window; w != nullptr; w = find_window(w->parent)) {
        if (!w->visible) {
            return false;
        }
    }
    return true;
}

namespace {

WideOrigin wide_origin_in_top_level(const Window& window) {
    WideOrigin origin = {0, 0};
    for (const Window* w = &window; w != nullptr && !is_top_level(*w); w = find_window(w->parent)) {
        origin.x += w->rect.left;
        origin.y += w->rect.top;
    }
    return origin;
}

POINT saturated(WideOrigin origin) {
    return POINT{saturate_coordinate(origin.x), saturate_coordinate(origin.y)};
}

}  // namespace

POINT origin_in_top_level(const Window& window) {
    return saturated(wide_origin_in_top_level(window));
}

POINT origin_on_screen(const Window& window) {
    return saturated(wide_origin_on_screen(window));
}

// The client area's place inside the outer frame is not reported by backends; borders are
// taken as equal on the left, right and bottom, with the caption and menu bar on top, which is
// how a Win32 frame is laid out.
WideOrigin wide_origin_on_screen(const Window& window) {
    const Window* top = find_top_level(window.handle);
    WideOrigin origin = wide_origin_in_top_level(window);
    if (top == nullptr) {
        return origin;
    }
    const int outerWidth = top->rect.right - top->rect.left;
    const int outerHeight = top->rect.bottom - top->rect.top;
    const int side = std::max(0, (outerWidth - top->clientWidth) / 2);
    const int topEdge = std::max(0, outerHeight - top->clientHeight - side);
    origin.x += static_cast<long long>(top->rect.left) + side;
    origin.y += static_cast<long long>(top->rect.top) + topEdge;
    return origin;
}

RECT visible_client_in_top_level(const Window& window) {
    const POINT origin = origin_in_top_level(window);
    RECT visible = rect_at(origin.x, origin.y, window.clientWidth, window.clientHeight);
    for (const Window* w = find_window(window.parent); w != nullptr; w = find_window(w->parent)) {
        const POINT o = origin_in_top_level(*w);
        visible = rect_intersect(visible, rect_at(o.x, o.y, w->clientWidth, w->clientHeight));
    }
    return visible;
}

LRESULT call_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = find_window(hwnd);
    if (window == nullptr || window->windowClass == nullptr ||
        window->windowClass->proc == nullptr) {
        return 0;
    }
    const WNDPROC proc = window->windowClass->proc;
    State& s = state();
    if (s.spy != nullptr) {
        s.spy(s.spyContext, hwnd, message, wParam, lParam);
    }
    ++s.callDepth;
    const LRESULT result = proc(hwnd, message, wParam, lParam);
    --s.callDepth;
    collect_garbage();
    return result;
}

void collect_garbage() {
    State& s = state();
    if (s.callDepth == 0) {
        s.graveyard.clear();
    }
}

LONG saturate_coordinate(long long value) {
    return static_cast<LONG>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

RECT rect_offset(const RECT& r, int dx, int dy) {
    const auto shift = [](LONG v, int by) {
        return saturate_coordinate(static_cast<long long>(v) + by);
    };
    return RECT{shift(r.left, dx), shift(r.top, dy), shift(r.right, dx), shift(r.bottom, dy)};
}

// Negative sizes count as 0; a far edge beyond the range of LONG stops at its end.
RECT rect_at(int x, int y, int width, int height) {
    const auto edge = [](int from, int size) {
        return saturate_coordinate(static_cast<long long>(from) + std::max(0, size));
    };
    return RECT{x, y, edge(x, width), edge(y, height)};
}

bool rect_contains(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Destroys what the program left behind, the way it would go (procedures see WM_DESTROY),
// then drops whatever is left of the state.
void reset_window_system() {
    State& s = state();
    s.backend = PlatformNullBackend();
    s.spy = nullptr;
    for (;;) {
        HWND top = nullptr;
        for (auto& entry : s.windows) {
            if (is_top_level(*entry.second) && entry.second->phase != Phase::Destroying) {
                top = entry.second->handle;
                break;
            }
        }
        if (top == nullptr || !DestroyWindow(top)) {
            break;
        }
    }
    for (auto& dc : s.dcs) {
        PlatformDeleteWindowDC(dc.dc);
    }
    s.dcs.clear();
    for (auto& entry : s.windows) {
        if (entry.second->surface != nullptr) {
            DeleteObject(entry.second->surface);
        }
        s.graveyard.push_back(std::move(entry.second));
    }
    s.windows.clear();
    s.windowSlots.clear();
    s.freeWindowSlots.clear();
    collect_garbage();
    s.classes.clear();
    s.menus.clear();
    s.queue.clear();
    s.quitPending = false;
    s.quitCode = 0;
    s.capture = nullptr;
    s.focus = nullptr;
    s.active = nullptr;
    s.leftButtonDown = false;
    s.cursor = POINT{0, 0};
    s.nextAtom = 0xC000;
}

}  // namespace window_system

void PlatformSetBackend(const PlatformBackend* backend) {
    window_system::state().backend = backend != nullptr ? backend : PlatformNullBackend();
}

HINSTANCE PlatformModuleHandle() {
    return window_system::kModule;
}
