// Painting: update regions (kept as one rectangle each, with the erase flag), InvalidateRect
// and ValidateRect, BeginPaint/EndPaint with WM_ERASEBKGND, GetDC/ReleaseDC over the
// top-level's surface, and the choice of the next window that is owed a WM_PAINT. Releasing
// a window DC hands what it covered to the backend to show.

#include <algorithm>
#include <cstring>

#include "platform/gdi_bridge.h"
#include "platform/window_internal.h"

namespace window_system {

namespace {

RECT client_rect(const Window& window) {
    return RECT{0, 0, window.clientWidth, window.clientHeight};
}

// A DC for a window draws on its top-level's surface at the window's offset, and nowhere
// outside `clip` (window coordinates) or outside the window and its ancestors.
HDC make_dc(const Window& window, RECT clip, bool paint) {
    Window* top = find_top_level(window.handle);
    if (top == nullptr || top->surface == nullptr) {
        return nullptr;
    }
    const POINT origin = origin_in_top_level(window);
    const RECT surfaceClip =
        rect_intersect(rect_offset(clip, origin.x, origin.y), visible_client_in_top_level(window));
    HDC dc = PlatformCreateWindowDC(window.handle, top->surface, origin.x, origin.y, surfaceClip);
    if (dc != nullptr) {
        state().dcs.push_back(State::HandedDC{dc, window.handle, paint});
    }
    return dc;
}

// Frees a DC handed out for hwnd; false when there was none such.
bool take_back_dc(HWND hwnd, HDC dc, bool paint) {
    auto& dcs = state().dcs;
    for (auto it = dcs.begin(); it != dcs.end(); ++it) {
        if (it->dc == dc && it->hwnd == hwnd && it->paint == paint) {
            dcs.erase(it);
            PlatformDeleteWindowDC(dc);
            return true;
        }
    }
    return false;
}

// Takes `cut` out of the update rectangle where what is left is still one rectangle: a
// cut that spans the region's whole width or height trims it from that side.
RECT subtract(RECT update, const RECT& cut) {
    if (cut.left <= update.left && cut.right >= update.right) {
        if (cut.top <= update.top && cut.bottom > update.top) {
            update.top = std::min(cut.bottom, update.bottom);
        } else if (cut.bottom >= update.bottom && cut.top < update.bottom) {
            update.bottom = std::max(cut.top, update.top);
        }
    }
    if (cut.top <= update.top && cut.bottom >= update.bottom) {
        if (cut.left <= update.left && cut.right > update.left) {
            update.left = std::min(cut.right, update.right);
        } else if (cut.right >= update.right && cut.left < update.right) {
            update.right = std::max(cut.left, update.left);
        }
    }
    return rect_empty(update) ? RECT{0, 0, 0, 0} : update;
}

HWND first_invalid(const Window& window) {
    if (!window.visible) {
        return nullptr;
    }
    if (!rect_empty(window.update)) {
        return window.handle;
    }
    for (HWND child : window.children) {
        const Window* c = find_window(child);
        if (c != nullptr) {
            if (HWND found = first_invalid(*c)) {
                return found;
            }
        }
    }
    return nullptr;
}

void invalidate_all_top_levels() {
    std::vector<HWND> tops;
    for (auto& entry : state().windows) {
        if (is_top_level(*entry.second)) {
            tops.push_back(entry.second->handle);
        }
    }
    for (HWND hwnd : tops) {
        invalidate_tree(hwnd);
    }
}

}  // namespace

// Hidden windows keep no update region, as in Win32: showing them paints them whole. A
// parent without WS_CLIPCHILDREN paints over its children, so they are owed a paint too.
void invalidate(HWND hwnd, const RECT* rect, bool erase) {
    Window* window = find_window(hwnd);
    if (window == nullptr || !is_drawable(*window)) {
        return;
    }
    const RECT area =
        rect != nullptr ? rect_intersect(*rect, client_rect(*window)) : client_rect(*window);
    if (rect_empty(area)) {
        return;
    }
    window->update = rect_union(window->update, area);
    window->erasePending = window->erasePending || erase;
    if ((window->style & WS_CLIPCHILDREN) != 0) {
        return;
    }
    const std::vector<HWND> children = window->children;
    for (HWND child : children) {
        const Window* c = find_window(child);
        if (c == nullptr) {
            continue;
        }
        const RECT overlap = rect_intersect(area, c->rect);
        if (!rect_empty(overlap)) {
            const RECT inChild = rect_offset(overlap, -c->rect.left, -c->rect.top);
            invalidate(child, &inChild, erase);
        }
    }
}

void invalidate_tree(HWND hwnd) {
    invalidate(hwnd, nullptr, true);
    Window* window = find_window(hwnd);
    if (window == nullptr) {
        return;
    }
    const std::vector<HWND> children = window->children;
    for (HWND child : children) {
        invalidate_tree(child);
    }
}

// Top-level windows in the order they were made, each before its children.
HWND next_window_to_paint(HWND filter) {
    if (filter != nullptr) {
        const Window* window = find_window(filter);
        return window != nullptr && is_drawable(*window) ? first_invalid(*window) : nullptr;
    }
    for (auto& entry : state().windows) {
        if (is_top_level(*entry.second)) {
            if (HWND found = first_invalid(*entry.second)) {
                return found;
            }
        }
    }
    return nullptr;
}

void release_window_dcs(HWND hwnd) {
    auto& dcs = state().dcs;
    for (auto it = dcs.begin(); it != dcs.end();) {
        if (it->hwnd == hwnd) {
            PlatformDeleteWindowDC(it->dc);
            it = dcs.erase(it);
        } else {
            ++it;
        }
    }
}

void present(const Window& window, RECT rectInWindow) {
    const Window* top = find_top_level(window.handle);
    if (top == nullptr || !top->shownByBackend) {
        return;
    }
    const POINT origin = origin_in_top_level(window);
    const RECT dirty = rect_intersect(rect_offset(rectInWindow, origin.x, origin.y),
                                      visible_client_in_top_level(window));
    if (!rect_empty(dirty)) {
        notify(&PlatformBackend::presentSurface, top->handle, dirty);
    }
}

void resize_surface(Window& window) {
    if (window.surface != nullptr) {
        PlatformResizeColorBitmap(window.surface, window.clientWidth, window.clientHeight);
    }
}

}  // namespace window_system

using namespace window_system;

// A null window stands for all windows, as Win32 has it.
BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (hwnd == nullptr) {
        invalidate_all_top_levels();
        return TRUE;
    }
    if (find_window(hwnd) == nullptr) {
        return FALSE;
    }
    invalidate(hwnd, rect, erase != FALSE);
    return TRUE;
}

BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rect) {
    if (hwnd == nullptr) {
        invalidate_all_top_levels();
        return TRUE;
    }
    Window* window = find_window(hwnd);
    if (window == nullptr) {
        return FALSE;
    }
    window->update = rect != nullptr ? subtract(window->update, *rect) : RECT{0, 0, 0, 0};
    if (rect_empty(window->update)) {
        window->erasePending = false;
    }
    return TRUE;
}

// Validates the whole update region, clips the DC to it, and has the background erased
// first when the region was invalidated with erasing: fErase then says whether the erase
// was left undone (WM_ERASEBKGND returned 0).
HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
    Window* window = find_window(hwnd);
    if (window == nullptr || paint == nullptr) {
        return nullptr;
    }
    const RECT area = rect_intersect(window->update, client_rect(*window));
    const bool erase = window->erasePending;
    window->update = RECT{0, 0, 0, 0};
    window->erasePending = false;
    HDC dc = make_dc(*window, area, true);
    std::memset(paint, 0, sizeof(*paint));
    paint->hdc = dc;
    paint->rcPaint = area;
    if (erase && dc != nullptr) {
        const LRESULT erased = call_procedure(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        paint->fErase = erased != 0 ? FALSE : TRUE;
    }
    return dc;
}

BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    Window* window = find_window(hwnd);
    if (window == nullptr || paint == nullptr) {
        return TRUE;
    }
    if (take_back_dc(hwnd, paint->hdc, true)) {
        present(*window, paint->rcPaint);
    }
    return TRUE;
}

// There is no screen DC: a null window gets no DC.
HDC WINAPI GetDC(HWND hwnd) {
    Window* window = find_window(hwnd);
    if (window == nullptr) {
        return nullptr;
    }
    return make_dc(*window, client_rect(*window), false);
}

int WINAPI ReleaseDC(HWND hwnd, HDC dc) {
    Window* window = find_window(hwnd);
    if (window == nullptr || !take_back_dc(hwnd, dc, false)) {
        return 0;
    }
    present(*window, client_rect(*window));
    return 1;
}

void PlatformExpose(HWND topLevel) {
    Window* window = find_window(topLevel);
    if (window != nullptr && is_top_level(*window)) {
        invalidate_tree(topLevel);
    }
}

HBITMAP PlatformWindowSurface(HWND topLevel) {
    Window* window = find_window(topLevel);
    return window != nullptr && is_top_level(*window) ? window->surface : nullptr;
}
