// What the three GDI files share: the object records behind every handle, the handle tables
// (kind and generation in each handle, so a stale or wrong-kind handle finds nothing), the
// drawing target of a DC and the span writers every primitive ends in.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gdi_bridge.h"
#include "platform/rect_math.h"

// For the small functions every drawing call goes through (the object and target look-ups,
// the drawing history's record compare). The browser build's link keeps one copy of an inline
// function, possibly from a file compiled for size, which the drawing calls would then call:
// there they are inlined everywhere (4% of a frame). The native compiler inlines them where it
// pays, and forced everywhere they made a frame 2% slower.
#ifdef __EMSCRIPTEN__
#define VEXAPEG_GDI_HOT_INLINE [[gnu::always_inline]] inline
#else
#define VEXAPEG_GDI_HOT_INLINE inline
#endif

// For drawing code that a frame seldom or never runs (monochrome conversions, sloped lines, a
// shape's first drawing before it is kept): the browser build compiles it for size inside the
// files it compiles for speed, 0.8 KB less of a first visit.
#ifdef __EMSCRIPTEN__
#define VEXAPEG_GDI_COLD __attribute__((cold, noinline, minsize))
#else
#define VEXAPEG_GDI_COLD
#endif

namespace gdi {

enum class Kind : unsigned { DeviceContext = 1, Bitmap = 2, Pen = 3, Brush = 4 };

// Four pixels in one 128-bit vector (SSE2 here, WebAssembly SIMD in the browser build). Pixel
// loops use it where the compiler would otherwise leave them a word at a time.
using PixelLanes = std::uint64_t __attribute__((vector_size(16)));
constexpr int kPixelsPerLane = sizeof(PixelLanes) / sizeof(std::uint32_t);

// What decides a blit's result besides the destination's pixels: the operation, the source
// bitmap as it was, the colours of the conversion and the clipped rectangle on both sides.
struct BlitInputs {
    DWORD rop = 0;
    const void* source = nullptr;  // the source's HBITMAP
    std::uint64_t sourceVersion = 0;
    std::uint32_t colours[3] = {};
    int destX = 0, destY = 0, sourceX = 0, sourceY = 0, count = 0, rows = 0;

    bool operator==(const BlitInputs& o) const {
        return rop == o.rop && source == o.source && sourceVersion == o.sourceVersion &&
               colours[0] == o.colours[0] && colours[1] == o.colours[1] &&
               colours[2] == o.colours[2] && destX == o.destX && destY == o.destY &&
               sourceX == o.sourceX && sourceY == o.sourceY && count == o.count && rows == o.rows;
    }
};

struct DrawHistory;

// A fill of a large part of a colour bitmap whose pixels are written only where a later call
// reads them or draws on part of them: a frame's back buffer is filled whole and then mostly
// drawn over by rows that write every pixel of theirs (see gdi_put_off_fill.cpp).
struct PutOffFill {
    bool active = false;
    std::uint32_t value = 0;
    RECT box = {0, 0, 0, 0};
    // Parts of the box written since, by the fill itself or by a call that wrote every pixel.
    std::vector<RECT> written;
};

// A bitmap: 32-bit 0x00RRGGBB pixels, or one bit per pixel (1 white, 0 black, leftmost pixel
// in the most significant bit).
struct Bitmap {
    int width = 0;
    int height = 0;
    bool mono = false;
    bool stock = false;    // the 1 x 1 bitmap every memory DC starts with
    bool surface = false;  // a window's surface: the window system's, not counted as the program's
    int stride = 0;        // pixels per row for colour, bytes per row for mono
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint8_t> bits;
    HDC selectedIn = nullptr;   // the memory DC holding it (never set for the stock bitmap)
    std::uint64_t version = 0;  // changes with every write to the pixels
    // A small mono bitmap's colour form for one pair of colours, while `version` is unchanged:
    // a peg mask is blitted to colour hundreds of times a frame and almost never redrawn.
    std::vector<std::uint32_t> expanded;
    std::uint64_t expandedVersion = ~std::uint64_t{0};
    std::uint32_t expandedZero = 0;
    std::uint32_t expandedOne = 0;
    // The last blit into it whose repetition changes nothing (see BitBlt), and `version` right
    // after it: while both still hold, the same blit again leaves every pixel as it is. The
    // peg drawing ANDs the same mask into the same peg bitmap on every frame.
    BlitInputs lastBlit;
    std::uint64_t lastBlitVersion = ~std::uint64_t{0};
    // A surface's pixels that may differ from what the window system last showed: `changed`,
    // as long as every write since then was a blit (each leaves `changedVersion` equal to
    // `version`); after any other write, the whole surface.
    RECT changed = {0, 0, 0, 0};
    std::uint64_t changedVersion = ~std::uint64_t{0};
    // What was drawn on it since it was last copied onto a window's surface, once it has
    // been (see gdi_history.cpp).
    std::unique_ptr<DrawHistory> history;
    // A fill that has not reached every pixel it stands for yet.
    PutOffFill putOff;

    Bitmap();
    Bitmap(Bitmap&&) noexcept;
    Bitmap& operator=(Bitmap&&) noexcept;
    ~Bitmap();
};

struct Pen {
    COLORREF colour = 0;
    bool null = false;  // draws nothing
    bool stock = false;
    int selections = 0;          // DCs holding it
    bool deletePending = false;  // DeleteObject came while it was selected
};

struct Brush {
    COLORREF colour = 0;
    bool null = false;
    bool stock = false;
};

struct DeviceContext {
    bool window = false;
    HWND owner = nullptr;      // window DCs only
    HBITMAP bitmap = nullptr;  // memory DC: the selected bitmap; window DC: the surface or null
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF bkColour = RGB(255, 255, 255);
    POINT position = {0, 0};
    int originX = 0;  // where the DC's (0, 0) lies on the bitmap
    int originY = 0;
    RECT clip = {0, 0, 0, 0};  // window DCs: the writable part of the surface
};

// Objects of one kind, addressed by handles that carry kind, slot and generation. Freed slots
// are reused with the next generation, so an old handle to a reused slot finds nothing.
template <typename T>
class HandleTable {
public:
    explicit HandleTable(Kind kind) : kind_(kind) {}

    // Takes the object by value and moves it in, so that a bitmap's pixels are never held
    // twice on the way.
    std::uintptr_t add(T value) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            if (slots_.size() >= kMaxSlots) {
                return 0;
            }
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back(std::make_unique<Slot>());
        }
        Slot& slot = *slots_[index];
        slot.used = true;
        slot.value = std::move(value);
        return encode(index, slot.generation);
    }

    VEXAPEG_GDI_HOT_INLINE T* find(const void* handle) {
        const auto bits = reinterpret_cast<std::uintptr_t>(handle);
        if (((bits >> kKindShift) & 0xF) != static_cast<unsigned>(kind_)) {
            return nullptr;
        }
        const std::uintptr_t slotBits = bits & kSlotMask;
        if (slotBits == 0 || slotBits > slots_.size()) {
            return nullptr;
        }
        Slot& slot = *slots_[slotBits - 1];
        if (!slot.used || (bits >> kGenerationShift) != handle_generation(slot.generation)) {
            return nullptr;
        }
        return &slot.value;
    }

    void remove(const void* handle) {
        if (find(handle) == nullptr) {
            return;
        }
        const std::uint32_t index =
            static_cast<std::uint32_t>((reinterpret_cast<std::uintptr_t>(handle) & kSlotMask) - 1);
        Slot& slot = *slots_[index];
        slot.used = false;
        slot.value = T();
        ++slot.generation;
        free_.push_back(index);
    }

    // Calls f(handle, object) for every live object.
    template <typename F>
    void for_each(F f) {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i]->used) {
                f(reinterpret_cast<void*>(
                      encode(static_cast<std::uint32_t>(i), slots_[i]->generation)),
                  slots_[i]->value);
            }
        }
    }

private:
    static constexpr unsigned kKindShift = 20;
    static constexpr unsigned kGenerationShift = 24;
    static constexpr std::uintptr_t kSlotMask = (std::uintptr_t{1} << kKindShift) - 1;
    static constexpr std::size_t kMaxSlots = kSlotMask - 1;

    struct Slot {
        std::uint32_t generation = 1;
        bool used = false;
        T value;
    };

    // The generation is cut to what a handle holds, so that a handle compares equal to it.
    static std::uintptr_t handle_generation(std::uint32_t generation) {
        constexpr unsigned bits = sizeof(std::uintptr_t) * 8 - kGenerationShift;
        if constexpr (bits >= 32) {
            return generation;
        } else {
            return generation & ((std::uintptr_t{1} << bits) - 1);
        }
    }
    std::uintptr_t encode(std::uint32_t index, std::uint32_t generation) const {
        return (handle_generation(generation) << kGenerationShift) |
               (std::uintptr_t{static_cast<unsigned>(kind_)} << kKindShift) | (index + 1);
    }

    Kind kind_;
    // Each slot on its own, so that a found object stays in place while others are added.
    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<std::uint32_t> free_;
};

// Every GDI object of the program, the stock objects and the running totals. Made on first
// use, so that it exists whenever any GDI call comes.
struct GdiState {
    HandleTable<DeviceContext> dcs{Kind::DeviceContext};
    HandleTable<Bitmap> bitmaps{Kind::Bitmap};
    HandleTable<Pen> pens{Kind::Pen};
    HandleTable<Brush> brushes{Kind::Brush};
    HGDIOBJ stock[NULL_PEN + 1] = {};
    HBITMAP defaultBitmap = nullptr;  // the 1 x 1 monochrome bitmap of fresh memory DCs
    GdiObjectTotals totals = {};
    bool blitPending = false;  // a peg's mask blit waits for the peg (see BitBlt)

    GdiState();  // makes the stock objects
};

inline GdiState& gdi_state() {
    static GdiState state;
    return state;
}

// Writes the mask blit that BitBlt put off, waiting for the peg blit that completes it.
void finish_pending_blit();

// The object behind a handle, or null for null, stale and wrong-kind handles. Every GDI call
// but BitBlt reaches its objects through these, so they first write a put-off mask blit:
// whatever the call does then sees the pixels as the blits in their order left them.
inline GdiState& gdi_state_up_to_date() {
    GdiState& state = gdi_state();
    if (state.blitPending) {
        finish_pending_blit();
    }
    return state;
}
inline Bitmap* find_bitmap(const void* handle) {
    return gdi_state_up_to_date().bitmaps.find(handle);
}
inline Pen* find_pen(const void* handle) {
    return gdi_state_up_to_date().pens.find(handle);
}
inline Brush* find_brush(const void* handle) {
    return gdi_state_up_to_date().brushes.find(handle);
}
inline DeviceContext* find_dc(const void* handle) {
    return gdi_state_up_to_date().dcs.find(handle);
}

// Where a DC draws: its bitmap, its origin on it, and the writable rectangle in bitmap
// coordinates (inside the bitmap, and inside the clip of a window DC).
struct Target {
    Bitmap* bitmap;
    int originX;
    int originY;
    int left;
    int top;
    int right;
    int bottom;
};
// The target of a DC; the shared 1 x 1 bitmap of fresh memory DCs only when `allowStock`.
// Its caller found the DC already, so a put-off blit was written then or is BitBlt's to
// complete.
VEXAPEG_GDI_HOT_INLINE bool target_of(const DeviceContext& dc, bool allowStock, Target* target) {
    Bitmap* bitmap = gdi_state().bitmaps.find(dc.bitmap);
    if (bitmap == nullptr || (bitmap->stock && !allowStock)) {
        return false;
    }
    *target = Target{bitmap, dc.originX, dc.originY, 0, 0, bitmap->width, bitmap->height};
    if (dc.window) {
        target->left = std::max<int>(target->left, dc.clip.left);
        target->top = std::max<int>(target->top, dc.clip.top);
        target->right = std::min<int>(target->right, dc.clip.right);
        target->bottom = std::min<int>(target->bottom, dc.clip.bottom);
    }
    return target->left < target->right && target->top < target->bottom;
}
// False when the DC has nothing to draw on (the screen DC, the shared 1 x 1 bitmap of a fresh
// memory DC, a deleted surface) or the writable rectangle is empty.
VEXAPEG_GDI_HOT_INLINE bool draw_target(const DeviceContext& dc, Target* target) {
    return target_of(dc, false, target);
}
// The rectangle of a DC's bitmap that can be read: as draw_target gives it, but also for the
// shared 1 x 1 bitmap; false when there is no bitmap to read.
VEXAPEG_GDI_HOT_INLINE bool source_target(const DeviceContext& dc, Target* target) {
    return target_of(dc, true, target);
}

// A COLORREF is 0x00BBGGRR, a colour pixel 0x00RRGGBB.
inline std::uint32_t colour_pixel(COLORREF colour) {
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}
inline COLORREF pixel_colour(std::uint32_t pixel) {
    return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
}
// A colour as a pixel of the bitmap: a colour pixel, or 0 / 1 on a mono bitmap, which takes
// the nearer of black and white (only pure black and white are ever drawn there).
inline std::uint32_t pixel_of(const Bitmap& bitmap, COLORREF colour) {
    if (!bitmap.mono) {
        return colour_pixel(colour);
    }
    const int sum = GetRValue(colour) + GetGValue(colour) + GetBValue(colour);
    return sum > 3 * 255 / 2 ? 1u : 0u;
}

// How a call uses the pixels of a part of a bitmap: reads them, draws on some of them, or
// draws over every one whatever it held.
enum class PixelUse { Read, DrawOn, DrawOver };

// Puts off a fill of `box` (inside the bitmap) with `value` if the bitmap takes one: the
// pixels are as filled for every call from then on. False when the caller must fill now.
bool put_off_fill(Bitmap& bitmap, const RECT& box, std::uint32_t value);
void write_put_off_fill_in(Bitmap& bitmap, const RECT& part, PixelUse use);
// Before a call uses the pixels of `part` (bitmap coordinates): writes what a put-off fill
// left unwritten there, unless the call draws over all of it anyway. Most calls land inside
// the part written last (a row's body, then what is drawn on it), which is checked here.
VEXAPEG_GDI_HOT_INLINE void write_put_off_fill(Bitmap& bitmap, const RECT& part, PixelUse use) {
    const PutOffFill& fill = bitmap.putOff;
    if (fill.active &&
        (fill.written.empty() || !rect_math::rect_contains(fill.written.back(), part))) {
        write_put_off_fill_in(bitmap, part, use);
    }
}
inline void write_whole_put_off_fill(Bitmap& bitmap) {
    write_put_off_fill(bitmap, RECT{0, 0, bitmap.width, bitmap.height}, PixelUse::Read);
}

// Writes `value` over columns [left, right) of rows [top, bottom), which lie inside the
// colour bitmap, leaving its version as it is.
void fill_pixels_in(Bitmap& bitmap, int left, int top, int right, int bottom, std::uint32_t value);

// Writes `value` over columns [x0, x1) of row y, clipped to the target (bitmap coordinates).
void fill_row(const Target& target, std::int64_t y, std::int64_t x0, std::int64_t x1,
              std::uint32_t value);
// Writes `value` over columns [x0, x1) of rows [y0, y1), clipped to the target.
void fill_rect(const Target& target, std::int64_t x0, std::int64_t y0, std::int64_t x1,
               std::int64_t y1, std::uint32_t value);
// Writes `value` over rows [y0, y1) of column x, clipped to the target.
void fill_column(const Target& target, std::int64_t x, std::int64_t y0, std::int64_t y1,
                 std::uint32_t value);

// The drawing history of a bitmap that is copied onto a window's surface. Each drawing call
// on it is written down with every input that decides its pixels; when the bitmap is copied
// onto the same part of the same surface again, the calls that differ from those of the copy
// before bound the pixels that may differ, and only those are compared with the surface.
enum class DrawKind : std::int64_t { Fill = 1, Blit, Rectangle, Ellipse, Line };

// Writes down a drawing call about to write into `bitmap`: its inputs, the box of pixels it
// may write (bitmap coordinates, clipped) and whether it writes every pixel of that box
// whatever was there. Then the call draws, then drawing_written.
void record_drawing_on(Bitmap& bitmap, DrawKind kind, const RECT& box, bool covers,
                       std::initializer_list<std::int64_t> inputs);
inline void record_drawing(Bitmap& bitmap, DrawKind kind, const RECT& box, bool covers,
                           std::initializer_list<std::int64_t> inputs) {
    if (bitmap.history != nullptr) {
        record_drawing_on(bitmap, kind, box, covers, inputs);
    }
}
// After a recorded call wrote: any later change of `version` not followed by a record is a
// write the history does not know, and the next copy compares every pixel.
void drawing_written(Bitmap& bitmap);

// A copy of a bitmap onto a window's surface, clipped: the surface and both corners.
struct SurfaceCopy {
    const void* surface;
    int destX, destY, sourceX, sourceY, count, rows;
    bool operator==(const SurfaceCopy& o) const {
        return surface == o.surface && destX == o.destX && destY == o.destY &&
               sourceX == o.sourceX && sourceY == o.sourceY && count == o.count && rows == o.rows;
    }
};
// Columns [begin, end) of one row of a copy's source.
struct ColumnSpan {
    int begin, end;
};
// For each row of the copy, the columns of `source` that may differ from what the same copy
// before left on the surface, whose version was `surfaceVersion` before this copy; false
// when that is not known and every pixel must be compared.
bool columns_to_compare(const Bitmap& source, std::uint64_t surfaceVersion, const SurfaceCopy& copy,
                        std::vector<ColumnSpan>* rows);
// After the copy: its drawing history starts again, bound to this copy.
void history_after_copy(Bitmap& source, const Bitmap& surface, const SurfaceCopy& copy);

// Mono rows: bit x of a row of bytes.
inline std::uint32_t mono_bit(const std::uint8_t* row, int x) {
    return (row[x >> 3] >> (7 - (x & 7))) & 1u;
}

}  // namespace gdi
