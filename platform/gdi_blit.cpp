// BitBlt: the raster operations as a table of data, the conversions between monochrome and
// colour sources and destinations, and clipping that keeps the pixel correspondence between
// source and destination. Operations combine D and S bit by bit on the 24 colour bits or on the
// single monochrome bit. A blit that would only repeat the destination's last one is skipped,
// and the two blits that draw a peg through its mask are done as one pass.

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/gdi_internal.h"
#include "platform/rect_math.h"

namespace gdi {
namespace {

// Each operation is D' = (D AND a(S)) XOR x(S), with a and x each one of 0, S, NOT S or all
// ones; every function of D and S can be written so.
enum Term : std::uint8_t { kZero, kSource, kNotSource, kOnes };

// A term within the format's bits `full` (0xFFFFFF for colour, 1 for unpacked mono).
template <Term term>
std::uint32_t term_of(std::uint32_t s, std::uint32_t full) {
    switch (term) {
        case kZero:
            return 0;
        case kSource:
            return s;
        case kNotSource:
            return ~s & full;
        case kOnes:
            return full;
    }
    return 0;
}

template <Term andTerm, Term xorTerm>
std::uint32_t combine(std::uint32_t d, std::uint32_t s, std::uint32_t full) {
    return (d & term_of<andTerm>(s, full)) ^ term_of<xorTerm>(s, full);
}

// Applies one operation over `rows` rows of `count` pixels. Each operation gets its own loop
// with its terms folded in; the blocks of four pixels, read whole before any is written, let
// the compiler use vector registers even when it does not vectorise loops.
using RunFunction = void (*)(std::uint32_t* dest, std::ptrdiff_t destStride,
                             const std::uint32_t* source, std::ptrdiff_t sourceStride, int count,
                             int rows, std::uint32_t full);

template <Term andTerm, Term xorTerm>
void apply_rows(std::uint32_t* dest, std::ptrdiff_t destStride, const std::uint32_t* source,
                std::ptrdiff_t sourceStride, int count, int rows, std::uint32_t full) {
    for (int j = 0; j < rows; ++j, dest += destStride, source += sourceStride) {
        int i = 0;
        for (; i + 4 <= count; i += 4) {
            std::uint32_t d[4];
            std::uint32_t s[4];
            std::memcpy(d, dest + i, sizeof d);
            std::memcpy(s, source + i, sizeof s);
            for (int k = 0; k < 4; ++k) {
                d[k] = combine<andTerm, xorTerm>(d[k], s[k], full);
            }
            std::memcpy(dest + i, d, sizeof d);
        }
        for (; i < count; ++i) {
            dest[i] = combine<andTerm, xorTerm>(dest[i], source[i], full);
        }
    }
}

struct RasterOp {
    DWORD code;
    Term andTerm;
    Term xorTerm;
    RunFunction run;
};

template <Term andTerm, Term xorTerm>
constexpr RasterOp make_op(DWORD code) {
    return RasterOp{code, andTerm, xorTerm, &apply_rows<andTerm, xorTerm>};
}

constexpr DWORD kDestAndNotSource = 0x00220326;

constexpr RasterOp kRasterOps[] = {
    make_op<kZero, kZero>(BLACKNESS),               // 0
    make_op<kZero, kOnes>(WHITENESS),               // 1
    make_op<kZero, kSource>(SRCCOPY),               // S
    make_op<kZero, kNotSource>(NOTSRCCOPY),         // NOT S
    make_op<kSource, kZero>(SRCAND),                // D AND S
    make_op<kNotSource, kSource>(SRCPAINT),         // D OR S = (D AND NOT S) XOR S
    make_op<kOnes, kSource>(SRCINVERT),             // D XOR S
    make_op<kNotSource, kZero>(kDestAndNotSource),  // D AND NOT S
};

const RasterOp* find_raster_op(DWORD code) {
    for (const RasterOp& op : kRasterOps) {
        if (op.code == code) {
            return &op;
        }
    }
    return nullptr;
}

bool uses_source(const RasterOp& op) {
    return op.andTerm == kSource || op.andTerm == kNotSource || op.xorTerm == kSource ||
           op.xorTerm == kNotSource;
}

// Whether applying the operation twice with the same source gives what applying it once does:
// (((D AND a) XOR x) AND a) XOR x equals (D AND a) XOR x exactly when a AND x is zero for
// every S. SRCINVERT is the one operation of the table for which it is not.
bool idempotent(const RasterOp& op) {
    const bool complementary = (op.andTerm == kSource && op.xorTerm == kNotSource) ||
                               (op.andTerm == kNotSource && op.xorTerm == kSource);
    return op.andTerm == kZero || op.xorTerm == kZero || complementary;
}

// Scratch rows reused by every blit (all drawing runs on one thread).
std::uint32_t* scratch_row(int which, int count) {
    static std::vector<std::uint32_t> rows[2];
    if (rows[which].size() < static_cast<std::size_t>(count)) {
        rows[which].resize(count);
    }
    return rows[which].data();
}

// How source pixels turn into destination pixels.
struct Conversion {
    std::uint32_t monoZero;    // mono to colour: the destination's text colour
    std::uint32_t monoOne;     // mono to colour: the destination's background colour
    std::uint32_t sourceBack;  // colour to mono: the source's background colour becomes 1
};

// Row y of a source that needs converting, from column x, count pixels, in the destination's
// format, written to `out`.
VEXAPEG_GDI_COLD void convert_row(const Bitmap& source, bool monoDest, int x, int y, int count,
                                  const Conversion& conversion, std::uint32_t* out) {
    if (source.mono) {
        const std::uint8_t* row = &source.bits[static_cast<std::size_t>(y) * source.stride];
        if (monoDest) {
            for (int i = 0; i < count; ++i) {
                out[i] = mono_bit(row, x + i);
            }
        } else {
            // Bit 0 takes the text colour and bit 1 the background colour.
            const std::uint32_t change = conversion.monoZero ^ conversion.monoOne;
            for (int i = 0; i < count; ++i) {
                out[i] = conversion.monoZero ^ (change & (0u - mono_bit(row, x + i)));
            }
        }
        return;
    }
    // Only a pixel exactly equal to the source's background colour turns white.
    const std::uint32_t* row = &source.pixels[static_cast<std::size_t>(y) * source.stride + x];
    for (int i = 0; i < count; ++i) {
        out[i] = row[i] == conversion.sourceBack ? 1u : 0u;
    }
}

bool expanded_fits(const Bitmap& source, const Conversion& conversion) {
    return source.expandedVersion == source.version && source.expandedZero == conversion.monoZero &&
           source.expandedOne == conversion.monoOne;
}

// The colour form of a small mono source for the colours of this blit, made when missing or
// stale; null when the source is too large to keep one.
const std::uint32_t* expanded_mono(Bitmap& source, const Conversion& conversion) {
    constexpr int kMaxExpanded = 256 * 256;
    if (source.width * source.height > kMaxExpanded) {
        return nullptr;
    }
    if (!expanded_fits(source, conversion)) {
        source.expanded.resize(static_cast<std::size_t>(source.width) * source.height);
        for (int y = 0; y < source.height; ++y) {
            convert_row(source, false, 0, y, source.width, conversion,
                        &source.expanded[static_cast<std::size_t>(y) * source.width]);
        }
        source.expandedVersion = source.version;
        source.expandedZero = conversion.monoZero;
        source.expandedOne = conversion.monoOne;
    }
    return source.expanded.data();
}

VEXAPEG_GDI_COLD void blit_mono_row(Bitmap& dest, int x, int y, int count,
                                    const std::uint32_t* source, const RasterOp& op) {
    std::uint8_t* row = &dest.bits[static_cast<std::size_t>(y) * dest.stride];
    std::uint32_t* values = scratch_row(1, count);
    for (int i = 0; i < count; ++i) {
        values[i] = mono_bit(row, x + i);
    }
    op.run(values, 0, source, 0, count, 1, 1);
    for (int i = 0; i < count; ++i) {
        const int column = x + i;
        const auto bit = static_cast<std::uint8_t>(0x80 >> (column & 7));
        std::uint8_t& cell = row[column >> 3];
        cell = static_cast<std::uint8_t>(values[i] != 0 ? (cell | bit) : (cell & ~bit));
    }
}

// The part of a bitmap a blit reads, copied out first when it is also the destination.
VEXAPEG_GDI_COLD Bitmap copy_region(const Bitmap& source, int x, int y, int width, int height) {
    Bitmap copy;
    copy.width = width;
    copy.height = height;
    copy.mono = source.mono;
    if (source.mono) {
        copy.stride = (width + 7) / 8;
        copy.bits.assign(static_cast<std::size_t>(copy.stride) * height, 0);
        for (int j = 0; j < height; ++j) {
            const std::uint8_t* from =
                &source.bits[static_cast<std::size_t>(y + j) * source.stride];
            std::uint8_t* to = &copy.bits[static_cast<std::size_t>(j) * copy.stride];
            for (int i = 0; i < width; ++i) {
                to[i >> 3] = static_cast<std::uint8_t>(to[i >> 3] |
                                                       (mono_bit(from, x + i) << (7 - (i & 7))));
            }
        }
        return copy;
    }
    copy.stride = width;
    copy.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int j = 0; j < height; ++j) {
        std::memcpy(&copy.pixels[static_cast<std::size_t>(j) * width],
                    &source.pixels[static_cast<std::size_t>(y + j) * source.stride + x],
                    sizeof(std::uint32_t) * width);
    }
    return copy;
}

// A clipped blit: `count` x `rows` pixels from (sourceX, sourceY) to (destX, destY).
struct Region {
    int destX, destY;
    int sourceX, sourceY;
    int count, rows;
};

RECT region_rect(const Region& r) {
    return RECT{r.destX, r.destY, r.destX + r.count, r.destY + r.rows};
}
RECT source_rect(const Region& r) {
    return RECT{r.sourceX, r.sourceY, r.sourceX + r.count, r.sourceY + r.rows};
}

// Narrows [begin, end) of offsets so that base + offset stays in [low, high).
void clip_offsets(std::int64_t base, int low, int high, std::int64_t* begin, std::int64_t* end) {
    *begin = std::max(*begin, low - base);
    *end = std::min(*end, high - base);
}

// The blit of `width` x `height` pixels from DC point (srcX, srcY) of the source to DC point
// (x, y) of the target, in bitmap coordinates and clipped to both sides at once, so that every
// pixel written keeps its own source pixel; false when nothing is left.
bool clip_blit(const Target& target, const Target* source, int x, int y, int width, int height,
               int srcX, int srcY, Region* region) {
    const std::int64_t dx = std::int64_t{x} + target.originX;
    const std::int64_t dy = std::int64_t{y} + target.originY;
    std::int64_t i0 = 0, i1 = width, j0 = 0, j1 = height;
    clip_offsets(dx, target.left, target.right, &i0, &i1);
    clip_offsets(dy, target.top, target.bottom, &j0, &j1);
    std::int64_t sx = 0, sy = 0;
    if (source != nullptr) {
        sx = std::int64_t{srcX} + source->originX;
        sy = std::int64_t{srcY} + source->originY;
        clip_offsets(sx, source->left, source->right, &i0, &i1);
        clip_offsets(sy, source->top, source->bottom, &j0, &j1);
    }
    if (i0 >= i1 || j0 >= j1) {
        return false;
    }
    *region = Region{static_cast<int>(dx + i0),
                     static_cast<int>(dy + j0),
                     source != nullptr ? static_cast<int>(sx + i0) : 0,
                     source != nullptr ? static_cast<int>(sy + j0) : 0,
                     static_cast<int>(i1 - i0),
                     static_cast<int>(j1 - j0)};
    return true;
}

// Whether 16 pixels are equal: one pass with no early exit over 128-bit lanes. Written with
// vector types because the compiler unrolls a plain loop of 32-bit words fully and then
// leaves it scalar.
constexpr int kSameBlock = 16;
bool same_block(const std::uint32_t* a, const std::uint32_t* b) {
    PixelLanes difference = {0, 0};
    for (int k = 0; k < kSameBlock; k += kPixelsPerLane) {
        PixelLanes x;
        PixelLanes y;
        std::memcpy(&x, a + k, sizeof x);
        std::memcpy(&y, b + k, sizeof y);
        difference |= x ^ y;
    }
    return (difference[0] | difference[1]) == 0;
}

// Whether two rows of pixels are equal. The C library's memcmp picks the widest vector
// registers the processor has; WebAssembly's compares a byte at a time, which made this half
// the time of a frame in the browser build, so there it goes a block at a time.
bool same_row(const std::uint32_t* a, const std::uint32_t* b, int count) {
#ifndef __EMSCRIPTEN__
    return std::memcmp(a, b, sizeof(std::uint32_t) * count) == 0;
#else
    int i = 0;
    for (; i + kSameBlock <= count; i += kSameBlock) {
        if (!same_block(a + i, b + i)) {
            return false;
        }
    }
    for (; i < count; ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
#endif
}

// SRCCOPY onto a window's surface: copies, in each row that differs, the run from its first to
// its last differing pixel, and gives the bounds of those runs (empty when no pixel differed),
// so that the window system shows only what changed. A frame composed off screen and copied
// whole differs from the last one in a few places.
RECT copy_changed_pixels(std::uint32_t* to, std::ptrdiff_t toStride, const std::uint32_t* from,
                         std::ptrdiff_t fromStride, const Region& r) {
    RECT bounds = {r.destX + r.count, r.destY + r.rows, r.destX, r.destY};
    for (int j = 0; j < r.rows; ++j, to += toStride, from += fromStride) {
        if (same_row(to, from, r.count)) {
            continue;
        }
        // The ends of the difference, found a block of pixels at a time first.
        int first = 0;
        while (first + kSameBlock <= r.count && same_block(to + first, from + first)) {
            first += kSameBlock;
        }
        while (to[first] == from[first]) {
            ++first;
        }
        int last = r.count - 1;
        while (last + 1 - kSameBlock > first &&
               same_block(to + last + 1 - kSameBlock, from + last + 1 - kSameBlock)) {
            last -= kSameBlock;
        }
        while (to[last] == from[last]) {
            --last;
        }
        std::memcpy(to + first, from + first, sizeof(std::uint32_t) * (last + 1 - first));
        bounds.left = std::min<LONG>(bounds.left, r.destX + first);
        bounds.right = std::max<LONG>(bounds.right, r.destX + last + 1);
        bounds.top = std::min<LONG>(bounds.top, r.destY + j);
        bounds.bottom = r.destY + j + 1;
    }
    return bounds.left < bounds.right ? bounds : RECT{0, 0, 0, 0};
}

// A source's pixels in the destination's colour format, from the region's source corner:
// the source's own, or the kept colour form of a small mono one; null when rows must be
// converted one at a time.
struct ColourSource {
    const std::uint32_t* pixels;
    std::ptrdiff_t stride;
};
ColourSource colour_source(Bitmap& source, const Region& r, const Conversion& conversion) {
    if (!source.mono) {
        return {&source.pixels[static_cast<std::size_t>(r.sourceY) * source.stride + r.sourceX],
                source.stride};
    }
    if (const std::uint32_t* expanded = expanded_mono(source, conversion)) {
        return {expanded + static_cast<std::size_t>(r.sourceY) * source.width + r.sourceX,
                source.width};
    }
    return {nullptr, 0};
}

// Returns the bounds of the pixels that may have changed.
RECT blit_to_colour(Bitmap& dest, Bitmap& source, const Region& r, const RasterOp& op,
                    const Conversion& conversion) {
    std::uint32_t* to = &dest.pixels[static_cast<std::size_t>(r.destY) * dest.stride + r.destX];
    const ColourSource from = colour_source(source, r, conversion);
    if (from.pixels == nullptr) {
        std::uint32_t* converted = scratch_row(0, r.count);
        for (int j = 0; j < r.rows; ++j, to += dest.stride) {
            convert_row(source, false, r.sourceX, r.sourceY + j, r.count, conversion, converted);
            op.run(to, 0, converted, 0, r.count, 1, 0xFFFFFF);
        }
        return region_rect(r);
    }
    if (op.code == SRCCOPY && dest.surface) {
        return copy_changed_pixels(to, dest.stride, from.pixels, from.stride, r);
    }
    if (op.code == SRCCOPY) {
        // Held in locals: the copies may alias the fields, which would be read for every row.
        const std::uint32_t* row = from.pixels;
        const std::ptrdiff_t stride = dest.stride;
        const std::size_t bytes = sizeof(std::uint32_t) * r.count;
        for (int j = 0, rows = r.rows; j < rows; ++j, to += stride, row += from.stride) {
            std::memcpy(to, row, bytes);
        }
        return region_rect(r);
    }
    op.run(to, dest.stride, from.pixels, from.stride, r.count, r.rows, 0xFFFFFF);
    return region_rect(r);
}

// Adds a blit's changed pixels to those of the bitmap since the window system last took them;
// a bitmap written some other way since then stays changed all over.
void note_changes(Bitmap& dest, std::uint64_t versionBefore, const RECT& written) {
    if (dest.changedVersion != versionBefore) {
        return;
    }
    dest.changedVersion = dest.version;
    dest.changed = rect_math::rect_union(dest.changed, written);
}

VEXAPEG_GDI_COLD void blit_to_mono(Bitmap& dest, const Bitmap& source, const Region& r,
                                   const RasterOp& op, const Conversion& conversion) {
    std::uint32_t* converted = scratch_row(0, r.count);
    for (int j = 0; j < r.rows; ++j) {
        convert_row(source, true, r.sourceX, r.sourceY + j, r.count, conversion, converted);
        blit_mono_row(dest, r.destX, r.destY + j, r.count, converted, op);
    }
}

// A blit worked out in full: what it writes with, where, and what it would repeat.
struct Blit {
    Bitmap* dest;
    const void* destHandle;
    Bitmap* source;  // null for the operations without one
    const RasterOp* op;
    Region region;
    Conversion conversion;
    BlitInputs inputs;
    bool remember;  // whether a repetition of it may be skipped
};

// The repeated-blit memo. A blit whose repetition changes nothing (see idempotent) is kept
// with the bitmap's version right after it: while neither changed, the same blit again leaves
// every pixel as it is. A blit of a bitmap onto itself changes its own source, so it is never
// taken as repeated.
bool repeats_last_blit(const Blit& blit) {
    return blit.remember && blit.dest->lastBlitVersion == blit.dest->version &&
           blit.dest->lastBlit == blit.inputs;
}
void remember_blit(const Blit& blit) {
    if (blit.remember) {
        blit.dest->lastBlit = blit.inputs;
        blit.dest->lastBlitVersion = blit.dest->version;
    }
}

// SRCCOPY of another colour bitmap onto a window's surface, whose version was
// `surfaceVersion` before it: compares with the surface only where the source's drawing
// history leaves a difference possible, then starts that history again from this copy.
RECT copy_onto_surface(const Blit& blit, std::uint64_t surfaceVersion) {
    Bitmap& surface = *blit.dest;
    Bitmap& source = *blit.source;
    const Region& r = blit.region;
    const SurfaceCopy copy = {blit.destHandle, r.destX, r.destY, r.sourceX,
                              r.sourceY,       r.count, r.rows};
    const auto compare = [&surface, &source](const Region& part) {
        write_put_off_fill(source, source_rect(part), PixelUse::Read);
        return copy_changed_pixels(
            &surface.pixels[static_cast<std::size_t>(part.destY) * surface.stride + part.destX],
            surface.stride,
            &source.pixels[static_cast<std::size_t>(part.sourceY) * source.stride + part.sourceX],
            source.stride, part);
    };
    static std::vector<ColumnSpan> columns;
    RECT bounds = {0, 0, 0, 0};
    if (!columns_to_compare(source, surfaceVersion, copy, &columns)) {
        bounds = compare(r);
    } else {
        for (int j = 0; j < r.rows; ++j) {
            const ColumnSpan span = columns[static_cast<std::size_t>(j)];
            if (span.begin < span.end) {
                bounds = rect_math::rect_union(
                    bounds, compare(Region{r.destX + span.begin - r.sourceX, r.destY + j,
                                           span.begin, r.sourceY + j, span.end - span.begin, 1}));
            }
        }
    }
    history_after_copy(source, surface, copy);
    return bounds;
}

bool copies_onto_surface(const Blit& blit) {
    return blit.op->code == SRCCOPY && blit.dest->surface && !blit.source->mono &&
           blit.source != blit.dest;
}

// Writes a blit with a source into its destination and notes what changed.
void write_blit(const Blit& blit) {
    Bitmap& dest = *blit.dest;
    Bitmap* source = blit.source;
    Region region = blit.region;
    std::optional<Bitmap> copy;  // made only for a blit within one bitmap
    if (source == &dest) {
        copy = copy_region(*source, region.sourceX, region.sourceY, region.count, region.rows);
        source = &*copy;
        region.sourceX = region.sourceY = 0;
    }
    const std::uint64_t versionBefore = dest.version++;
    RECT written = region_rect(region);
    if (copies_onto_surface(blit)) {
        written = copy_onto_surface(blit, versionBefore);
    } else if (dest.mono) {
        blit_to_mono(dest, *source, region, *blit.op, blit.conversion);
    } else {
        written = blit_to_colour(dest, *source, region, *blit.op, blit.conversion);
    }
    note_changes(dest, versionBefore, written);
    remember_blit(blit);
    drawing_written(dest);
}

// A peg with a transparent corner is drawn by a pair of blits onto colour: D AND NOT mask,
// which blacks out where the peg goes, then D OR peg. The first is put off, and when the
// second comes for the same pixels both are done in one pass, (D AND NOT mask) OR peg, with
// the bookkeeping of the two blits one after the other. Anything else that comes first, any
// look-up of a GDI object included, writes the first blit on its own beforehand (see
// find_bitmap), so that nothing sees the pixels without it.
Blit pendingMask;

bool defers_as_mask(const Blit& blit) {
    return blit.op->code == kDestAndNotSource && !blit.dest->mono && blit.source->mono &&
           expanded_mono(*blit.source, blit.conversion) != nullptr;
}

bool completes_pending_mask(const Blit& blit) {
    const Region& a = pendingMask.region;
    const Region& b = blit.region;
    return gdi_state().blitPending && blit.op->code == SRCPAINT && blit.dest == pendingMask.dest &&
           blit.source != blit.dest && blit.source != pendingMask.source && a.destX == b.destX &&
           a.destY == b.destY && a.count == b.count && a.rows == b.rows &&
           colour_source(*blit.source, b, blit.conversion).pixels != nullptr;
}

#ifdef __EMSCRIPTEN__
// The browser build's pass over the start of a row, four vectors a step by hand, addressed
// from one position so that their offsets go into the instructions: 6% of its frame faster
// than the compiler's loop, which worked out three addresses for every vector. Returns how
// many pixels it did.
int mask_then_peg_lanes(std::uint32_t* __restrict out, const std::uint32_t* __restrict mask,
                        const std::uint32_t* __restrict peg, int count) {
    constexpr std::uint64_t kColourBits = 0x00FFFFFF00FFFFFFull;
    const PixelLanes colourBits = {kColourBits, kColourBits};
    const auto lane = [&](int at) {
        PixelLanes d, m, p;
        std::memcpy(&d, out + at, sizeof d);
        std::memcpy(&m, mask + at, sizeof m);
        std::memcpy(&p, peg + at, sizeof p);
        d = (d & ~m & colourBits) | p;
        std::memcpy(out + at, &d, sizeof d);
    };
    int i = 0;
    for (; i + 4 * kPixelsPerLane <= count; i += 4 * kPixelsPerLane) {
        lane(i);
        lane(i + kPixelsPerLane);
        lane(i + 2 * kPixelsPerLane);
        lane(i + 3 * kPixelsPerLane);
    }
    for (; i + kPixelsPerLane <= count; i += kPixelsPerLane) {
        lane(i);
    }
    return i;
}
#endif

// (D AND NOT mask) OR peg over `rows` rows of `count` pixels. Built also for AVX2 where the
// processor has it, which the C library's memcpy and memcmp use as well.
#if defined(__x86_64__) && defined(__linux__)
__attribute__((target_clones("avx2", "default")))
#endif
void mask_then_peg(std::uint32_t* to, std::ptrdiff_t stride, ColourSource mask, ColourSource peg,
                   int count, int rows) {
    const std::uint32_t* maskRow = mask.pixels;
    const std::uint32_t* pegRow = peg.pixels;
    for (int j = 0; j < rows; ++j, to += stride, maskRow += mask.stride, pegRow += peg.stride) {
        // The three never overlap (see completes_pending_mask): without the compiler's checks
        // for overlap on every row.
        std::uint32_t* __restrict out = to;
        const std::uint32_t* __restrict m = maskRow;
        const std::uint32_t* __restrict p = pegRow;
        int i = 0;
#ifdef __EMSCRIPTEN__
        i = mask_then_peg_lanes(out, m, p, count);
#endif
        for (; i < count; ++i) {
            out[i] = (out[i] & ~m[i] & 0xFFFFFFu) | p[i];
        }
    }
}

// Both blits of the pair as one pass; `peg` is the second.
void write_masked_peg(const Blit& peg) {
    const Blit& mask = pendingMask;
    gdi_state().blitPending = false;
    Bitmap& dest = *peg.dest;
    const Region& r = peg.region;
    const RECT written = region_rect(r);
    const std::uint64_t maskVersionBefore = dest.version++;
    note_changes(dest, maskVersionBefore, written);
    remember_blit(mask);
    const ColourSource m = colour_source(*mask.source, mask.region, mask.conversion);
    const ColourSource p = colour_source(*peg.source, r, peg.conversion);
    mask_then_peg(&dest.pixels[static_cast<std::size_t>(r.destY) * dest.stride + r.destX],
                  dest.stride, m, p, r.count, r.rows);
    const std::uint64_t pegVersionBefore = dest.version++;
    note_changes(dest, pegVersionBefore, written);
    remember_blit(peg);
    drawing_written(dest);
}

// Writes the blit down in the destination's drawing history; a blit of a bitmap onto itself
// reads pixels other than those it writes, so it goes unrecorded and the history incomplete.
void record_blit(const Blit& blit) {
    if (blit.source == blit.dest) {
        return;
    }
    const BlitInputs& in = blit.inputs;
    record_drawing(*blit.dest, DrawKind::Blit, region_rect(blit.region), blit.op->andTerm == kZero,
                   {static_cast<std::int64_t>(in.rop),
                    static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(in.source)),
                    static_cast<std::int64_t>(in.sourceVersion), in.colours[0], in.colours[1],
                    in.colours[2], in.destX, in.destY, in.sourceX, in.sourceY, in.count, in.rows});
}

}  // namespace

void finish_pending_blit() {
    gdi_state().blitPending = false;
    write_blit(pendingMask);
}

}  // namespace gdi

using namespace gdi;

// Width or height zero draws nothing and succeeds; a negative one (a mirrored blit in Win32,
// which the program never asks for) draws nothing and fails, as do operations outside the
// table. A source rectangle reaching outside the source bitmap copies only the part that
// exists, without shifting anything. The DCs are found without finishing a put-off mask
// blit, which this blit may complete.
BOOL WINAPI BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                   DWORD rop) {
    GdiState& state = gdi_state();
    DeviceContext* destDC = state.dcs.find(dest);
    const RasterOp* op = find_raster_op(rop);
    if (destDC == nullptr || op == nullptr || width < 0 || height < 0) {
        return FALSE;
    }
    const bool withSource = uses_source(*op);
    const DeviceContext* sourceDC = withSource ? state.dcs.find(src) : nullptr;
    Target source = {};
    if (withSource && (sourceDC == nullptr || !source_target(*sourceDC, &source))) {
        return FALSE;
    }
    Target target;
    Region region;
    if (width == 0 || height == 0 || !draw_target(*destDC, &target) ||
        !clip_blit(target, withSource ? &source : nullptr, x, y, width, height, srcX, srcY,
                   &region)) {
        return TRUE;
    }
    if (!withSource) {
        if (state.blitPending) {
            finish_pending_blit();
        }
        const std::uint32_t value =
            op->xorTerm == kOnes ? (target.bitmap->mono ? 1u : 0xFFFFFFu) : 0;
        const RECT box = region_rect(region);
        record_drawing(*target.bitmap, DrawKind::Fill, box, true,
                       {region.destX, region.destY, region.count, region.rows, value});
        if (!put_off_fill(*target.bitmap, box, value)) {
            write_put_off_fill(*target.bitmap, box, PixelUse::DrawOver);
            fill_rect(target, box.left, box.top, box.right, box.bottom, value);
        }
        drawing_written(*target.bitmap);
        return TRUE;
    }

    Bitmap& destBitmap = *target.bitmap;
    const std::uint32_t full = destBitmap.mono ? 1u : 0xFFFFFFu;
    const Conversion conversion = {pixel_of(destBitmap, destDC->textColour) & full,
                                   pixel_of(destBitmap, destDC->bkColour) & full,
                                   colour_pixel(sourceDC->bkColour)};
    const Blit blit = {&destBitmap,
                       destDC->bitmap,
                       source.bitmap,
                       op,
                       region,
                       conversion,
                       {rop,
                        sourceDC->bitmap,
                        source.bitmap->version,
                        {conversion.monoZero, conversion.monoOne, conversion.sourceBack},
                        region.destX,
                        region.destY,
                        region.sourceX,
                        region.sourceY,
                        region.count,
                        region.rows},
                       idempotent(*op) && source.bitmap != &destBitmap};
    // A copy onto a window's surface reads only the source's pixels it compares.
    if (!copies_onto_surface(blit)) {
        write_put_off_fill(*source.bitmap, source_rect(region), PixelUse::Read);
    }
    write_put_off_fill(destBitmap, region_rect(region),
                       op->andTerm == kZero ? PixelUse::DrawOver : PixelUse::DrawOn);
    if (completes_pending_mask(blit)) {
        record_blit(blit);
        write_masked_peg(blit);
        return TRUE;
    }
    if (state.blitPending) {
        finish_pending_blit();
    }
    record_blit(blit);
    if (repeats_last_blit(blit)) {
        return TRUE;
    }
    if (defers_as_mask(blit)) {
        pendingMask = blit;
        state.blitPending = true;
        return TRUE;
    }
    write_blit(blit);
    return TRUE;
}
