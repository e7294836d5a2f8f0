// Top-level windows in the browser: a frame element with a caption, the menu bar and a
// canvas that shows the window's surface at one canvas pixel per surface pixel. The frame's
// measures are fixed, so the client size follows from the outer size alone; each presented
// rectangle is converted to RGBA here and handed to the canvas in one piece.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/gdi_bridge.h"
#include "platform/resources.h"
#include "platform/web/web_internal.h"
#include "platform/web/web_page_numbers.h"

namespace {

struct FrameState {
    DWORD style = 0;
    bool hasMenu = false;
    int outerWidth = 0;
    int outerHeight = 0;
    int clientWidth = -1;
    int clientHeight = -1;
    // The canvas holds nothing yet (new or just resized): the next present shows all it is
    // given, not only what changed in the surface since the last one.
    bool canvasBlank = true;
};

std::unordered_map<HWND, FrameState>& frames() {
    static std::unordered_map<HWND, FrameState> map;
    return map;
}

bool captioned(DWORD style) {
    return (style & WS_CAPTION) == WS_CAPTION;
}

void report_client_size(HWND hwnd, FrameState& frame) {
    const int side = captioned(frame.style) ? kFrameBorder : 0;
    const int top = (captioned(frame.style) ? kFrameBorder + kCaptionHeight : 0) +
                    (frame.hasMenu ? kMenuBarHeight : 0);
    const int width = std::max(0, frame.outerWidth - 2 * side);
    const int height = std::max(0, frame.outerHeight - top - side);
    if (width == frame.clientWidth && height == frame.clientHeight)
        return;
    frame.clientWidth = width;
    frame.clientHeight = height;
    web_set_client_size(handle_number(hwnd), width, height);
    frame.canvasBlank = true;
    PlatformSetClientSize(hwnd, width, height);
    // A resized canvas is blank: have the program compose the whole client area again.
    PlatformExpose(hwnd);
}

void set_caption_icon(HWND hwnd, HICON icon) {
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> rgba = icon_rgba(icon, 16, &width, &height);
    if (!rgba.empty())
        web_set_frame_icon(handle_number(hwnd), rgba.data(), width, height);
}

}  // namespace

std::vector<std::uint8_t> icon_rgba(HICON icon, int size, int* width, int* height) {
    IconImageResource image{};
    if (!icon || !PlatformIconImage(icon, size, &image) || !image.pixels)
        return {};
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(image.width) * image.height * 4);
    for (int i = 0; i < image.width * image.height; ++i) {
        const std::uint32_t argb = image.pixels[i];
        rgba[4 * i + 0] = static_cast<std::uint8_t>(argb >> 16);
        rgba[4 * i + 1] = static_cast<std::uint8_t>(argb >> 8);
        rgba[4 * i + 2] = static_cast<std::uint8_t>(argb);
        rgba[4 * i + 3] = static_cast<std::uint8_t>(argb >> 24);
    }
    *width = image.width;
    *height = image.height;
    return rgba;
}

void WebCreateTopLevel(HWND hwnd, const char* title, HICON icon, DWORD style) {
    FrameState frame;
    frame.style = style;
    frames()[hwnd] = frame;
    web_create_frame(handle_number(hwnd), title ? title : "", captioned(style) ? 1 : 0);
    set_caption_icon(hwnd, icon);
}

void WebDestroyTopLevel(HWND hwnd) {
    frames().erase(hwnd);
    web_destroy_frame(handle_number(hwnd));
}

void WebSetOuterGeometry(HWND hwnd, int, int, int width, int height) {
    auto it = frames().find(hwnd);
    if (it == frames().end())
        return;
    // The page places the frame itself (centred); only the size is the program's.
    it->second.outerWidth = width;
    it->second.outerHeight = height;
    report_client_size(hwnd, it->second);
}

void menu_bar_changed(HWND hwnd, bool hasMenu) {
    auto it = frames().find(hwnd);
    if (it == frames().end() || it->second.hasMenu == hasMenu)
        return;
    it->second.hasMenu = hasMenu;
    report_client_size(hwnd, it->second);
}

void WebShowTopLevel(HWND hwnd, int cmdShow) {
    if (frames().count(hwnd))
        web_show_frame(handle_number(hwnd), cmdShow == SW_HIDE ? 0 : 1);
}

void WebEnableTopLevel(HWND hwnd, BOOL enable) {
    if (frames().count(hwnd))
        web_enable_frame(handle_number(hwnd), enable ? 1 : 0);
}

void WebPresentSurface(HWND hwnd, RECT dirty) {
    auto it = frames().find(hwnd);
    PixelView view{};
    if (it == frames().end() || !PlatformReadBitmapPixels(PlatformWindowSurface(hwnd), &view))
        return;
    // A frame drawn whole often changes a few pixels of it: only those are converted and put
    // on the canvas, unless the canvas is blank.
    const RECT changed = PlatformTakeSurfaceChanges(PlatformWindowSurface(hwnd), dirty);
    const RECT shown = it->second.canvasBlank ? dirty : changed;
    const int left = std::max(0, static_cast<int>(shown.left));
    const int top = std::max(0, static_cast<int>(shown.top));
    const int right = std::min(view.width, static_cast<int>(shown.right));
    const int bottom = std::min(view.height, static_cast<int>(shown.bottom));
    if (left >= right || top >= bottom)
        return;
    if (left == 0 && top == 0 && right == view.width && bottom == view.height)
        it->second.canvasBlank = false;
    // 0x00RRGGBB words become the canvas's R, G, B, A bytes, opaque.
    static std::vector<std::uint32_t> rgba;
    const int width = right - left;
    rgba.resize(static_cast<std::size_t>(width) * (bottom - top));
    std::uint32_t* out = rgba.data();
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* row = view.pixels + static_cast<std::ptrdiff_t>(y) * view.stride;
        for (int x = left; x < right; ++x) {
            const std::uint32_t p = row[x];
            *out++ = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
        }
    }
    web_put_pixels(handle_number(hwnd), rgba.data(), left, top, width, bottom - top);
    static bool firstShown = false;
    if (!firstShown) {
        firstShown = true;
        web_first_frame_shown();
    }
}

void WebCaptureChanged(HWND hwnd) {
    web_capture_pointer(handle_number(hwnd));
}

void WebWaitForInput() {
    while (!PlatformHasPendingMessages()) {
        if (deliver_page_events())
            continue;
        web_wait_for_event();
    }
}
