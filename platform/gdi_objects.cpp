// GDI objects: the handle tables, stock objects, memory and window DCs, bitmaps and pens,
// SelectObject and the Delete calls, colours and GetPixel, the bridge the rest of the layer
// uses, and the accounting of live objects.
//
// Lifetime rules, each as Win32 documents it or as we chose where it says nothing:
// - A bitmap is selected into at most one memory DC; SelectObject fails (null) otherwise.
// - Window DCs take no bitmap: their surface is fixed, so selecting a bitmap there fails.
// - DeleteObject on a selected bitmap fails; on a selected pen it succeeds and the pen goes
//   when its last DC lets it go (deselected, or the DC deleted); such a pen can't be selected.
// - DeleteObject on a stock object returns TRUE and does nothing; on a DC handle it fails.
// - DeleteDC frees a memory DC and releases what it holds; a window DC is not DeleteDC's to
//   free (it fails), the window system releases it with PlatformDeleteWindowDC.
// - A fresh memory DC holds the one shared 1 x 1 monochrome stock bitmap; since every such DC
//   shares it, nothing is drawn on it (reading it gives black).
// - CreateCompatibleBitmap needs a DC (null fails); a zero size gives that stock bitmap.
// - Bitmaps over 32767 pixels a side or 32M pixels in all fail, as an allocation would.
// - Window surfaces belong to the window system: DeleteObject frees one, and neither the live
//   counts nor the totals include them, so the program's own objects can be counted exactly.

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/gdi_bridge.h"
#include "platform/gdi_internal.h"

namespace gdi {
namespace {

constexpr int kStockCount = NULL_PEN + 1;
constexpr int kMaxSide = 32767;
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 25;

HGDIOBJ as_object(std::uintptr_t bits) {
    return reinterpret_cast<HGDIOBJ>(bits);
}

bool valid_size(int width, int height) {
    return width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide &&
           std::int64_t{width} * height <= kMaxPixels;
}

HBITMAP add_bitmap(Bitmap bitmap) {
    GdiState& state = gdi_state();
    HBITMAP handle = reinterpret_cast<HBITMAP>(state.bitmaps.add(std::move(bitmap)));
    if (handle != nullptr) {
        ++state.totals.createdBitmaps;
    }
    return handle;
}

Bitmap new_colour_bitmap(int width, int height, std::uint32_t fill) {
    Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.stride = width;
    bitmap.pixels.assign(static_cast<std::size_t>(width) * height, fill);
    return bitmap;
}

Bitmap new_mono_bitmap(int width, int height) {
    Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.mono = true;
    bitmap.stride = (width + 7) / 8;
    bitmap.bits.assign(static_cast<std::size_t>(bitmap.stride) * height, 0);
    return bitmap;
}

HDC add_dc(const DeviceContext& dc) {
    GdiState& state = gdi_state();
    HDC handle = reinterpret_cast<HDC>(state.dcs.add(dc));
    if (handle != nullptr) {
        ++state.totals.createdDCs;
    }
    return handle;
}

DeviceContext default_dc() {
    DeviceContext dc;
    dc.pen = static_cast<HPEN>(gdi_state().stock[BLACK_PEN]);
    dc.brush = static_cast<HBRUSH>(gdi_state().stock[WHITE_BRUSH]);
    return dc;
}

void free_pen(HPEN handle) {
    GdiState& state = gdi_state();
    state.pens.remove(handle);
    ++state.totals.deletedPens;
}

// A DC lets go of its pen: the last DC to do so frees a pen whose deletion was asked for.
void release_pen(HPEN handle) {
    Pen* pen = find_pen(handle);
    if (pen == nullptr || pen->stock) {
        return;
    }
    --pen->selections;
    if (pen->selections == 0 && pen->deletePending) {
        free_pen(handle);
    }
}

void release_bitmap(HBITMAP handle) {
    Bitmap* bitmap = find_bitmap(handle);
    if (bitmap != nullptr) {
        bitmap->selectedIn = nullptr;
    }
}

void free_dc(HDC handle, const DeviceContext& dc) {
    const HBITMAP bitmap = dc.window ? nullptr : dc.bitmap;
    const HPEN pen = dc.pen;
    GdiState& state = gdi_state();
    state.dcs.remove(handle);
    ++state.totals.deletedDCs;
    release_bitmap(bitmap);
    release_pen(pen);
}

HGDIOBJ select_bitmap(HDC handle, DeviceContext& dc, HBITMAP bitmapHandle, Bitmap& bitmap) {
    if (dc.window) {
        return nullptr;
    }
    if (!bitmap.stock) {
        if (bitmap.selectedIn != nullptr && bitmap.selectedIn != handle) {
            return nullptr;
        }
        bitmap.selectedIn = handle;
    }
    const HBITMAP previous = dc.bitmap;
    dc.bitmap = bitmapHandle;
    if (previous != bitmapHandle) {
        release_bitmap(previous);
    }
    return previous;
}

HGDIOBJ select_pen(DeviceContext& dc, HPEN penHandle, Pen& pen) {
    if (pen.deletePending) {
        return nullptr;
    }
    if (!pen.stock) {
        ++pen.selections;
    }
    const HPEN previous = dc.pen;
    dc.pen = penHandle;
    release_pen(previous);
    return previous;
}

}  // namespace

GdiState::GdiState() {
    const COLORREF brushColours[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                     RGB(64, 64, 64), RGB(0, 0, 0)};
    for (int i = WHITE_BRUSH; i <= BLACK_BRUSH; ++i) {
        stock[i] = as_object(brushes.add(Brush{brushColours[i], false, true}));
    }
    stock[NULL_BRUSH] = as_object(brushes.add(Brush{0, true, true}));
    stock[WHITE_PEN] = as_object(pens.add(Pen{RGB(255, 255, 255), false, true, 0, false}));
    stock[BLACK_PEN] = as_object(pens.add(Pen{RGB(0, 0, 0), false, true, 0, false}));
    stock[NULL_PEN] = as_object(pens.add(Pen{0, true, true, 0, false}));
    Bitmap one;
    one.width = one.height = 1;
    one.mono = true;
    one.stock = true;
    one.stride = 1;
    one.bits.assign(1, 0);
    defaultBitmap = static_cast<HBITMAP>(as_object(bitmaps.add(std::move(one))));
}

}  // namespace gdi

using namespace gdi;

HGDIOBJ WINAPI GetStockObject(int object) {
    if (object < 0 || object >= kStockCount) {
        return nullptr;
    }
    return gdi_state().stock[object];
}

// Every DC here is compatible with the one 32-bit screen, so the result is the same whichever
// valid DC (or none) is given.
HDC WINAPI CreateCompatibleDC(HDC dc) {
    if (dc != nullptr && find_dc(dc) == nullptr) {
        return nullptr;
    }
    DeviceContext memory = default_dc();
    memory.bitmap = gdi_state().defaultBitmap;
    return add_dc(memory);
}

// The format of what the DC draws on: colour for window DCs, that of the selected bitmap for
// memory DCs. A zero size gives the 1 x 1 monochrome stock bitmap, as documented.
HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height) {
    DeviceContext* context = find_dc(dc);
    if (context == nullptr || !valid_size(width, height)) {
        return nullptr;
    }
    if (width == 0 || height == 0) {
        return gdi_state().defaultBitmap;
    }
    bool mono = false;
    if (!context->window) {
        const Bitmap* selected = find_bitmap(context->bitmap);
        mono = selected == nullptr || selected->mono;
    }
    return add_bitmap(mono ? new_mono_bitmap(width, height) : new_colour_bitmap(width, height, 0));
}

// One plane of 1 bit (rows padded to 16 bits, as Win32 lays them out) or 32 bits per pixel.
HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                            const void* bits) {
    if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32) || !valid_size(width, height)) {
        return nullptr;
    }
    if (width == 0 || height == 0) {
        return gdi_state().defaultBitmap;
    }
    const auto* source = static_cast<const std::uint8_t*>(bits);
    if (bitsPerPixel == 32) {
        Bitmap bitmap = new_colour_bitmap(width, height, 0);
        if (source != nullptr) {
            for (std::size_t i = 0; i < bitmap.pixels.size(); ++i) {
                std::uint32_t pixel;
                std::memcpy(&pixel, source + 4 * i, 4);
                bitmap.pixels[i] = pixel & 0xFFFFFF;
            }
        }
        return add_bitmap(std::move(bitmap));
    }
    Bitmap bitmap = new_mono_bitmap(width, height);
    if (source != nullptr) {
        const int sourceStride = (width + 15) / 16 * 2;
        for (int y = 0; y < height; ++y) {
            std::memcpy(&bitmap.bits[static_cast<std::size_t>(y) * bitmap.stride],
                        source + static_cast<std::size_t>(y) * sourceStride, bitmap.stride);
        }
        if (width % 8 != 0) {
            const auto keep = static_cast<std::uint8_t>(0xFF << (8 - width % 8));
            for (int y = 0; y < height; ++y) {
                bitmap.bits[static_cast<std::size_t>(y) * bitmap.stride + bitmap.stride - 1] &=
                    keep;
            }
        }
    }
    return add_bitmap(std::move(bitmap));
}

// Width 0 and 1 are both one pixel, as Win32 has it; wider and patterned pens are not
// supported and give null. Style 5 is PS_NULL.
HPEN WINAPI CreatePen(int style, int width, COLORREF color) {
    constexpr int kNullStyle = 5;
    if ((style != PS_SOLID && style != kNullStyle) || width < 0 || width > 1) {
        return nullptr;
    }
    GdiState& state = gdi_state();
    HPEN handle = reinterpret_cast<HPEN>(
        state.pens.add(Pen{color & 0xFFFFFF, style == kNullStyle, false, 0, false}));
    if (handle != nullptr) {
        ++state.totals.createdPens;
    }
    return handle;
}

// Returns the object it replaces, or null when the DC or the object is unusable.
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
    DeviceContext* context = find_dc(dc);
    if (context == nullptr) {
        return nullptr;
    }
    if (Bitmap* bitmap = find_bitmap(object)) {
        return select_bitmap(dc, *context, static_cast<HBITMAP>(object), *bitmap);
    }
    if (Pen* pen = find_pen(object)) {
        return select_pen(*context, static_cast<HPEN>(object), *pen);
    }
    if (find_brush(object) != nullptr) {
        const HBRUSH previous = context->brush;
        context->brush = static_cast<HBRUSH>(object);
        return previous;
    }
    return nullptr;
}

BOOL WINAPI DeleteDC(HDC dc) {
    DeviceContext* context = find_dc(dc);
    if (context == nullptr || context->window) {
        return FALSE;
    }
    free_dc(dc, *context);
    return TRUE;
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
    GdiState& state = gdi_state();
    if (Bitmap* bitmap = find_bitmap(object)) {
        if (bitmap->stock) {
            return TRUE;
        }
        if (bitmap->selectedIn != nullptr) {
            return FALSE;
        }
        const bool counted = !bitmap->surface;
        state.bitmaps.remove(object);
        if (counted) {
            ++state.totals.deletedBitmaps;
        }
        return TRUE;
    }
    if (Pen* pen = find_pen(object)) {
        if (pen->stock) {
            return TRUE;
        }
        if (pen->selections > 0) {
            pen->deletePending = true;
        } else {
            free_pen(static_cast<HPEN>(object));
        }
        return TRUE;
    }
    // Every brush is a stock brush.
    return find_brush(object) != nullptr ? TRUE : FALSE;
}

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color) {
    DeviceContext* context = find_dc(dc);
    if (context == nullptr) {
        return CLR_INVALID;
    }
    const COLORREF previous = context->textColour;
    context->textColour = color;
    return previous;
}

COLORREF WINAPI SetBkColor(HDC dc, COLORREF color) {
    DeviceContext* context = find_dc(dc);
    if (context == nullptr) {
        return CLR_INVALID;
    }
    const COLORREF previous = context->bkColour;
    context->bkColour = color;
    return previous;
}

// CLR_INVALID outside the bitmap or outside a window DC's clip.
COLORREF WINAPI GetPixel(HDC dc, int x, int y) {
    DeviceContext* context = find_dc(dc);
    Target target;
    if (context == nullptr || !source_target(*context, &target)) {
        return CLR_INVALID;
    }
    const std::int64_t bx = std::int64_t{x} + target.originX;
    const std::int64_t by = std::int64_t{y} + target.originY;
    if (bx < target.left || bx >= target.right || by < target.top || by >= target.bottom) {
        return CLR_INVALID;
    }
    std::uint32_t rgb = 0;
    PlatformReadPixel(context->bitmap, static_cast<int>(bx), static_cast<int>(by), &rgb);
    return pixel_colour(rgb);
}

HBITMAP PlatformCreateColorBitmap(int width, int height, const std::uint32_t* pixels) {
    if (!valid_size(width, height)) {
        return nullptr;
    }
    Bitmap bitmap = new_colour_bitmap(width, height, 0xFFFFFF);
    if (pixels != nullptr) {
        for (std::size_t i = 0; i < bitmap.pixels.size(); ++i) {
            bitmap.pixels[i] = pixels[i] & 0xFFFFFF;
        }
    }
    return add_bitmap(std::move(bitmap));
}

void PlatformDrawPixels(HDC dc, int width, int height, const std::uint32_t* pixels) {
    HBITMAP bitmap = PlatformCreateColorBitmap(width, height, pixels);
    if (bitmap == nullptr) {
        return;
    }
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

// Moves the kept rows of a colour bitmap to the new stride within its own pixels, and makes
// the rest white. Rows move towards the start top first and towards the end bottom first, so
// that no row is overwritten before it has moved; the pixels must already hold the larger of
// the two sizes.
static void resize_in_place(Bitmap& bitmap, int width, int height) {
    const std::size_t from = static_cast<std::size_t>(bitmap.stride);
    const std::size_t to = static_cast<std::size_t>(width);
    const int keepWidth = std::min(width, bitmap.width);
    const int keepHeight = std::min(height, bitmap.height);
    std::uint32_t* pixels = bitmap.pixels.data();
    auto move_row = [&](int y) {
        std::uint32_t* row = pixels + y * to;
        if (keepWidth > 0) {
            std::memmove(row, pixels + y * from, sizeof(std::uint32_t) * keepWidth);
        }
        std::fill(row + keepWidth, row + to, 0xFFFFFFu);
    };
    if (to <= from) {
        for (int y = 0; y < keepHeight; ++y) {
            move_row(y);
        }
    } else {
        for (int y = keepHeight - 1; y >= 0; --y) {
            move_row(y);
        }
    }
    std::fill(pixels + keepHeight * to, pixels + height * to, 0xFFFFFFu);
}

// Within the pixels' capacity the bitmap is resized in place, so that a window's surface
// resized a few times while its window is set up never holds its pixels twice.
void PlatformResizeColorBitmap(HBITMAP handle, int width, int height) {
    Bitmap* bitmap = find_bitmap(handle);
    if (bitmap == nullptr || bitmap->mono || bitmap->stock || !valid_size(width, height)) {
        return;
    }
    write_whole_put_off_fill(*bitmap);
    const std::size_t count = static_cast<std::size_t>(width) * height;
    if (count <= bitmap->pixels.capacity()) {
        bitmap->pixels.resize(std::max(count, bitmap->pixels.size()));
        resize_in_place(*bitmap, width, height);
        bitmap->pixels.resize(count);
        if (count < bitmap->pixels.capacity() / 2) {
            bitmap->pixels.shrink_to_fit();
        }
    } else {
        Bitmap resized = new_colour_bitmap(width, height, 0xFFFFFF);
        const int keepWidth = std::min(width, bitmap->width);
        const int keepHeight = keepWidth > 0 ? std::min(height, bitmap->height) : 0;
        for (int y = 0; y < keepHeight; ++y) {
            std::memcpy(&resized.pixels[static_cast<std::size_t>(y) * resized.stride],
                        &bitmap->pixels[static_cast<std::size_t>(y) * bitmap->stride],
                        sizeof(std::uint32_t) * keepWidth);
        }
        bitmap->pixels.swap(resized.pixels);
    }
    bitmap->width = width;
    bitmap->height = height;
    bitmap->stride = width;
    ++bitmap->version;
}

bool PlatformBitmapPixels(HBITMAP handle, PixelView* view) {
    Bitmap* bitmap = find_bitmap(handle);
    if (bitmap == nullptr || bitmap->mono || view == nullptr) {
        return false;
    }
    write_whole_put_off_fill(*bitmap);
    ++bitmap->version;  // the caller may write through the view
    *view = PixelView{bitmap->pixels.data(), bitmap->width, bitmap->height, bitmap->stride};
    return true;
}

bool PlatformReadBitmapPixels(HBITMAP handle, PixelView* view) {
    Bitmap* bitmap = find_bitmap(handle);
    if (bitmap == nullptr || bitmap->mono || view == nullptr) {
        return false;
    }
    write_whole_put_off_fill(*bitmap);
    *view = PixelView{bitmap->pixels.data(), bitmap->width, bitmap->height, bitmap->stride};
    return true;
}

RECT PlatformTakeSurfaceChanges(HBITMAP surface, RECT area) {
    Bitmap* bitmap = find_bitmap(surface);
    if (bitmap == nullptr) {
        return area;
    }
    const RECT changed = bitmap->changedVersion == bitmap->version
                             ? bitmap->changed
                             : RECT{0, 0, bitmap->width, bitmap->height};
    if (changed.left >= changed.right || changed.top >= changed.bottom) {
        return RECT{0, 0, 0, 0};
    }
    const RECT part = {std::max(area.left, changed.left), std::max(area.top, changed.top),
                       std::min(area.right, changed.right), std::min(area.bottom, changed.bottom)};
    if (area.left <= changed.left && area.top <= changed.top && area.right >= changed.right &&
        area.bottom >= changed.bottom) {
        bitmap->changed = RECT{0, 0, 0, 0};
        bitmap->changedVersion = bitmap->version;
    }
    return part.left < part.right && part.top < part.bottom ? part : RECT{0, 0, 0, 0};
}

HBITMAP PlatformSelectedBitmap(HDC dc) {
    const DeviceContext* context = find_dc(dc);
    return context != nullptr ? context->bitmap : nullptr;
}

bool PlatformReadPixel(HBITMAP handle, int x, int y, std::uint32_t* rgb) {
    Bitmap* bitmap = find_bitmap(handle);
    if (bitmap == nullptr || rgb == nullptr || x < 0 || y < 0 || x >= bitmap->width ||
        y >= bitmap->height) {
        return false;
    }
    write_put_off_fill(*bitmap, RECT{x, y, x + 1, y + 1}, PixelUse::Read);
    if (bitmap->mono) {
        const std::uint8_t* row = &bitmap->bits[static_cast<std::size_t>(y) * bitmap->stride];
        *rgb = mono_bit(row, x) != 0 ? 0xFFFFFF : 0;
    } else {
        *rgb = bitmap->pixels[static_cast<std::size_t>(y) * bitmap->stride + x];
    }
    return true;
}

// Added to the table without add_bitmap, so the totals never see it.
HBITMAP PlatformCreateWindowSurface(int width, int height) {
    if (!valid_size(width, height)) {
        return nullptr;
    }
    Bitmap bitmap = new_colour_bitmap(width, height, 0xFFFFFF);
    bitmap.surface = true;
    return reinterpret_cast<HBITMAP>(gdi_state().bitmaps.add(std::move(bitmap)));
}

// A null surface makes the screen DC: a colour device that keeps nothing drawn on it.
HDC PlatformCreateWindowDC(HWND owner, HBITMAP surface, int originX, int originY, RECT clip) {
    if (surface != nullptr) {
        const Bitmap* bitmap = find_bitmap(surface);
        if (bitmap == nullptr || bitmap->mono || bitmap->stock) {
            return nullptr;
        }
    }
    DeviceContext dc = default_dc();
    dc.window = true;
    dc.owner = owner;
    dc.bitmap = surface;
    dc.originX = originX;
    dc.originY = originY;
    dc.clip = clip;
    return add_dc(dc);
}

void PlatformDeleteWindowDC(HDC dc) {
    DeviceContext* context = find_dc(dc);
    if (context != nullptr && context->window) {
        free_dc(dc, *context);
    }
}

HWND PlatformWindowOfDC(HDC dc) {
    const DeviceContext* context = find_dc(dc);
    return context != nullptr && context->window ? context->owner : nullptr;
}

GdiObjectCounts PlatformLiveGdiObjects() {
    GdiState& state = gdi_state();
    GdiObjectCounts counts = {};
    state.dcs.for_each([&counts](void*, const DeviceContext& dc) {
        ++(dc.window ? counts.windowDCs : counts.memoryDCs);
    });
    state.bitmaps.for_each([&counts](void*, const Bitmap& bitmap) {
        if (!bitmap.stock && !bitmap.surface) {
            ++(bitmap.mono ? counts.monoBitmaps : counts.colorBitmaps);
        }
    });
    state.pens.for_each([&counts](void*, const Pen& pen) {
        if (!pen.stock) {
            ++counts.pens;
        }
    });
    return counts;
}

GdiObjectTotals PlatformGdiTotals() {
    return gdi_state().totals;
}
