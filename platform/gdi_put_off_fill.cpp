// Put-off fills. A frame's back buffer is filled whole on every frame and then mostly drawn
// over by pictures and rectangles that write every pixel of theirs, so the fill's pixels are
// written only where something needs them: a call that reads them or draws on part of them.
// The parts written since the fill, by either kind of call, are kept; when there are too many
// of them, or another fill comes that does not cover this one, the rest is written at once.
//
// Why the pixels are always right: a pixel of the box outside every written part has not
// been touched since the fill, and every call that touches one writes the fill there first,
// or, when it writes every pixel of its part, marks the part written instead. Writing the
// fill on such a pixel early is always allowed: it is what the pixel holds.

#include "platform/gdi_internal.h"

namespace gdi {

namespace {

using rect_math::rect_contains;
using rect_math::rect_empty;
using rect_math::rect_intersect;
using rect_math::rect_union;

// Fills smaller than this are written at once: they gain little from waiting.
constexpr long kMinPutOffPixels = 64 * 64;
// Written parts kept before the rest of the fill is written.
constexpr std::size_t kMaxWrittenParts = 64;
// How far past the last written part a call may reach and widen it instead of adding one.
constexpr LONG kWidenMargin = 2;

// Writes the fill over `part` less the first `count` written parts, the latest first (a call
// mostly touches what was drawn just before): the pieces of `part` around the latest that
// overlaps it are taken on with the parts before that one.
void write_unwritten(Bitmap& bitmap, const RECT& part, std::size_t count) {
    const std::vector<RECT>& written = bitmap.putOff.written;
    for (std::size_t i = count; i-- > 0;) {
        const RECT common = rect_intersect(part, written[i]);
        if (rect_empty(common)) {
            continue;
        }
        if (part.top < common.top) {
            write_unwritten(bitmap, RECT{part.left, part.top, part.right, common.top}, i);
        }
        if (common.bottom < part.bottom) {
            write_unwritten(bitmap, RECT{part.left, common.bottom, part.right, part.bottom}, i);
        }
        if (part.left < common.left) {
            write_unwritten(bitmap, RECT{part.left, common.top, common.left, common.bottom}, i);
        }
        if (common.right < part.right) {
            write_unwritten(bitmap, RECT{common.right, common.top, part.right, common.bottom}, i);
        }
        return;
    }
    fill_pixels_in(bitmap, part.left, part.top, part.right, part.bottom, bitmap.putOff.value);
}

// The fill over `part` less every written part.
void write_unwritten(Bitmap& bitmap, const RECT& part) {
    write_unwritten(bitmap, part, bitmap.putOff.written.size());
}

void end_fill(PutOffFill& fill) {
    fill.active = false;
    fill.written.clear();
}

void write_rest(Bitmap& bitmap) {
    write_unwritten(bitmap, bitmap.putOff.box);
    end_fill(bitmap.putOff);
}

}  // namespace

bool put_off_fill(Bitmap& bitmap, const RECT& box, std::uint32_t value) {
    const long pixels = static_cast<long>(box.right - box.left) * (box.bottom - box.top);
    if (bitmap.mono || bitmap.surface || pixels < kMinPutOffPixels) {
        return false;
    }
    PutOffFill& fill = bitmap.putOff;
    if (fill.active && !rect_contains(box, fill.box)) {
        write_rest(bitmap);
    }
    fill.active = true;
    fill.value = value;
    fill.box = box;
    fill.written.clear();
    ++bitmap.version;
    return true;
}

void write_put_off_fill_in(Bitmap& bitmap, const RECT& part, PixelUse use) {
    PutOffFill& fill = bitmap.putOff;
    const RECT inside = rect_intersect(part, fill.box);
    if (rect_empty(inside)) {
        return;
    }
    for (auto w = fill.written.rbegin(); w != fill.written.rend(); ++w) {
        if (rect_contains(*w, inside)) {
            return;
        }
    }
    if (rect_contains(inside, fill.box)) {
        if (use == PixelUse::DrawOver) {
            end_fill(fill);
        } else {
            write_rest(bitmap);
        }
        return;
    }
    // What was only read holds the fill as it should, so it need not be kept.
    if (use == PixelUse::Read) {
        write_unwritten(bitmap, inside);
        return;
    }
    // A call just past the edge of the last part (a row's outline drawn one pixel outside
    // its body) widens that part.
    if (!fill.written.empty()) {
        const RECT& last = fill.written.back();
        const RECT reach = {last.left - kWidenMargin, last.top - kWidenMargin,
                            last.right + kWidenMargin, last.bottom + kWidenMargin};
        if (rect_contains(reach, inside)) {
            const RECT joined = rect_union(last, inside);
            write_unwritten(bitmap, joined);
            fill.written.back() = joined;
            return;
        }
    }
    if (fill.written.size() >= kMaxWrittenParts) {
        write_rest(bitmap);
        return;
    }
    if (use == PixelUse::DrawOn) {
        write_unwritten(bitmap, inside);
    }
    fill.written.push_back(inside);
}

}  // namespace gdi
