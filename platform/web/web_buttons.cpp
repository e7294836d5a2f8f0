// Push buttons in the browser: the "button" class as a real button element over the canvas
// of its top-level, reporting clicks, and its face rendered by the page into a DC for
// WM_PRINT, so the composed frame holds the face the page shows.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdi_bridge.h"
#include "platform/web/web_internal.h"

namespace {

// The face as 0x00RRGGBB pixels, from the page's RGBA rendering.
std::vector<std::uint32_t> render_face(HWND button, int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    web_render_button_face(handle_number(button), pixels.data(), width, height);
    for (std::uint32_t& p : pixels)
        p = ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
    return pixels;
}

}  // namespace

void WebCreateButton(HWND button, HWND topLevel, const char* text, RECT rect, DWORD style) {
    web_create_button(handle_number(button), handle_number(topLevel), text ? text : "", rect.left,
                      rect.top, rect.right - rect.left, rect.bottom - rect.top,
                      (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? 1 : 0);
}

void WebShowButton(HWND button, BOOL show) {
    web_show_button(handle_number(button), show ? 1 : 0);
}

void WebMoveButton(HWND button, RECT rect) {
    web_move_button(handle_number(button), rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top);
}

void WebDestroyButton(HWND button) {
    web_destroy_button(handle_number(button));
}

// Through BitBlt from a colour bitmap, which applies the DC's origin, clipping and colour
// conversion whatever kind of DC the program passes.
void WebPrintButton(HWND button, HDC dc) {
    RECT rect{};
    if (!GetWindowRect(button, &rect))
        return;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return;
    const std::vector<std::uint32_t> face = render_face(button, width, height);
    PlatformDrawPixels(dc, width, height, face.data());
}
