// What the GDI part of the layer offers the rest of the layer (window system, resources and
// the Qt backend): surfaces for windows, bitmaps made from pixels, pixel access, and the count
// of live objects. Not part of the Win32 surface that ui/ sees.
#pragma once

#include <windows.h>

#include <cstdint>

// A view of a bitmap's pixels. Colour bitmaps are 32-bit 0x00RRGGBB; monochrome ones are read
// and written through the functions below, never through this view.
struct PixelView {
    std::uint32_t* pixels;  // first pixel of the top row
    int width;
    int height;
    int stride;  // in pixels
};

// A colour bitmap with the given pixels (0x00RRGGBB top-down, or white when null).
HBITMAP PlatformCreateColorBitmap(int width, int height, const std::uint32_t* pixels);
// Draws width x height pixels (0x00RRGGBB top-down) at (0, 0) of any DC through a temporary
// colour bitmap and BitBlt, so the DC's origin, clipping and colour conversion apply.
void PlatformDrawPixels(HDC dc, int width, int height, const std::uint32_t* pixels);
// Resizes a colour bitmap, keeping the overlapping pixels and filling the rest white.
void PlatformResizeColorBitmap(HBITMAP bitmap, int width, int height);
// The pixels of a colour bitmap; false for monochrome, unknown or deleted bitmaps. Writes
// through the view count as drawing only until the next GDI call that uses the bitmap.
bool PlatformBitmapPixels(HBITMAP bitmap, PixelView* view);
// The same view for reading only: the bitmap's pixels do not count as drawn.
bool PlatformReadBitmapPixels(HBITMAP bitmap, PixelView* view);
// The part of `area` of a window's surface whose pixels may have changed since the window
// system last took them with this call (empty when none did); when `area` holds all of
// them, they count as shown from then on.
RECT PlatformTakeSurfaceChanges(HBITMAP surface, RECT area);
// The bitmap selected into a DC (the 1 x 1 default one when none was chosen).
HBITMAP PlatformSelectedBitmap(HDC dc);
// A pixel of any bitmap as 0x00RRGGBB (monochrome reads 0 or 0xFFFFFF); false out of range.
bool PlatformReadPixel(HBITMAP bitmap, int x, int y, std::uint32_t* rgb);

// A window's surface: a white colour bitmap of the given size that the window system owns
// and frees with DeleteObject. Surfaces are not the program's objects: neither the live
// counts nor the totals below include them. Null for a size no bitmap can have.
HBITMAP PlatformCreateWindowSurface(int width, int height);
// A window DC: draws into `surface` (a colour bitmap, normally a window surface), with the
// DC's coordinate (0, 0) at (originX, originY) of the surface and nothing written outside
// `clip` (surface coordinates). Released with PlatformDeleteWindowDC, never with DeleteDC.
// A null surface gives the screen DC (GetDC(NULL)): 32-bit colour, keeping nothing drawn on it.
// Null when `surface` is not a colour bitmap.
HDC PlatformCreateWindowDC(HWND owner, HBITMAP surface, int originX, int originY, RECT clip);
void PlatformDeleteWindowDC(HDC dc);
// The window a DC draws for, or null for memory DCs and unknown handles.
HWND PlatformWindowOfDC(HDC dc);

// Live objects made by the program, window DCs included (stock objects and window surfaces
// excluded).
struct GdiObjectCounts {
    int memoryDCs;
    int windowDCs;
    int colorBitmaps;
    int monoBitmaps;
    int pens;
};
GdiObjectCounts PlatformLiveGdiObjects();
// Totals since start, so tests can tell "released once" from "never made"; they leave out the
// same objects as the live counts.
struct GdiObjectTotals {
    int createdDCs, deletedDCs;
    int createdBitmaps, deletedBitmaps;
    int createdPens, deletedPens;
};
GdiObjectTotals PlatformGdiTotals();
