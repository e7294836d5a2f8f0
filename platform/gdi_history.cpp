// The drawing histories of bitmaps copied onto a window's surface. A frame composed off screen
// and copied whole is mostly drawn by the same calls as the frame before; the calls that differ
// bound where the two frames may differ, so the copy compares only there with the surface.
//
// Why that is exact: both frames' histories start with a call that writes every pixel the copy
// takes, so whatever the bitmap held before no longer matters. Equal calls over equal pixels
// write equal pixels. After the calls both histories share at their start, the two bitmaps
// are equal; the calls in the middle that differ write only inside their boxes; the calls both
// share at the end write each pixel from that pixel alone and the call's inputs, so outside
// the middle's boxes they leave the two equal still. The surface holds the frame before
// wherever the copy before reached, as long as nothing else wrote it since.

#include <algorithm>

#include "platform/gdi_internal.h"

namespace gdi {

namespace {

constexpr std::size_t kMaxRecords = 4096;
constexpr std::size_t kInputWords = 13;

struct DrawRecord {
    DrawKind kind = DrawKind::Fill;
    std::uint32_t inputCount = 0;
    std::int64_t inputs[kInputWords] = {};
    RECT box = {0, 0, 0, 0};
    bool covers = false;

    // Every word compared without an early exit, which the compiler keeps in registers
    // instead of calling memcmp.
    VEXAPEG_GDI_HOT_INLINE bool same_call(DrawKind k, const std::int64_t* in,
                                          std::size_t count) const {
        std::int64_t difference = 0;
        for (std::size_t i = 0; i < count; ++i) {
            difference |= inputs[i] ^ in[i];
        }
        return kind == k && inputCount == count && difference == 0;
    }
    bool same_call(const DrawRecord& o) const { return same_call(o.kind, o.inputs, o.inputCount); }
};

}  // namespace

// The calls since the last copy, kept so that a frame drawn as the one before writes nothing
// down: `calls` holds the frame before's calls, and each new call that is the same as the
// next of them only moves `next` on. At the first that differs, the rest of the frame before's
// calls move to `earlierRest` and the new ones follow on in `calls`.
struct DrawHistory {
    std::vector<DrawRecord> calls;
    std::size_t next = 0;
    bool diverged = false;
    std::size_t shared = 0;  // once diverged: how many calls both frames start with
    std::vector<DrawRecord> earlierRest;
    // Whether every write since the copy was recorded, none past the bound, and the bitmap's
    // version after the last of them.
    bool complete = true;
    std::uint64_t version = 0;
    // Whether the frame before was complete likewise, the copy that ended it and the surface's
    // version right after that copy.
    bool earlierComplete = false;
    SurfaceCopy copy = {};
    std::uint64_t surfaceVersion = 0;
};

Bitmap::Bitmap() = default;
Bitmap::Bitmap(Bitmap&&) noexcept = default;
Bitmap& Bitmap::operator=(Bitmap&&) noexcept = default;
Bitmap::~Bitmap() = default;

void record_drawing_on(Bitmap& bitmap, DrawKind kind, const RECT& box, bool covers,
                       std::initializer_list<std::int64_t> inputs) {
    DrawHistory& history = *bitmap.history;
    if (bitmap.version != history.version || history.next >= kMaxRecords ||
        inputs.size() > kInputWords) {
        history.complete = false;
    }
    if (!history.complete) {
        return;
    }
    if (!history.diverged) {
        if (history.next < history.calls.size() &&
            history.calls[history.next].same_call(kind, inputs.begin(), inputs.size())) {
            ++history.next;
            return;
        }
        history.diverged = true;
        history.shared = history.next;
        history.earlierRest.assign(history.calls.begin() + history.next, history.calls.end());
        history.calls.resize(history.next);
    }
    DrawRecord& record = history.calls.emplace_back();
    record.kind = kind;
    record.inputCount = static_cast<std::uint32_t>(inputs.size());
    std::copy(inputs.begin(), inputs.end(), record.inputs);
    record.box = box;
    record.covers = covers;
    ++history.next;
}

void drawing_written(Bitmap& bitmap) {
    if (bitmap.history != nullptr) {
        bitmap.history->version = bitmap.version;
    }
}

namespace {

// Whether a call writes every pixel the copy takes from the source.
bool covers_copy(const DrawRecord& call, const SurfaceCopy& copy) {
    const RECT& box = call.box;
    return call.covers && box.left <= copy.sourceX && box.top <= copy.sourceY &&
           box.right >= copy.sourceX + copy.count && box.bottom >= copy.sourceY + copy.rows;
}

// Widens each row's columns by the part of `box` inside the copy's source.
void add_box(const RECT& box, const SurfaceCopy& copy, std::vector<ColumnSpan>* rows) {
    const int left = std::max<int>(box.left, copy.sourceX);
    const int right = std::min<int>(box.right, copy.sourceX + copy.count);
    const int top = std::max<int>(box.top, copy.sourceY);
    const int bottom = std::min<int>(box.bottom, copy.sourceY + copy.rows);
    if (left >= right || top >= bottom) {
        return;
    }
    for (int y = top; y < bottom; ++y) {
        ColumnSpan& span = (*rows)[static_cast<std::size_t>(y - copy.sourceY)];
        if (span.begin >= span.end) {
            span = {left, right};
        } else {
            span = {std::min(span.begin, left), std::max(span.end, right)};
        }
    }
}

}  // namespace

bool columns_to_compare(const Bitmap& source, std::uint64_t surfaceVersion, const SurfaceCopy& copy,
                        std::vector<ColumnSpan>* rows) {
    const DrawHistory* history = source.history.get();
    if (history == nullptr || !history->complete || !history->earlierComplete ||
        source.version != history->version || !(history->copy == copy) ||
        surfaceVersion != history->surfaceVersion) {
        return false;
    }
    // The calls past those both frames start with: this frame's `now`, the frame before's
    // `before`, less those both end with.
    const std::vector<DrawRecord>& calls = history->calls;
    const std::size_t shared = history->diverged ? history->shared : history->next;
    if (shared == 0 || !covers_copy(calls.front(), copy)) {
        return false;
    }
    const DrawRecord* now = calls.data() + shared;
    std::size_t nowCount = history->diverged ? calls.size() - shared : 0;
    const DrawRecord* before =
        history->diverged ? history->earlierRest.data() : calls.data() + shared;
    std::size_t beforeCount =
        history->diverged ? history->earlierRest.size() : calls.size() - shared;
    while (nowCount > 0 && beforeCount > 0 &&
           now[nowCount - 1].same_call(before[beforeCount - 1])) {
        --nowCount;
        --beforeCount;
    }
    rows->assign(static_cast<std::size_t>(copy.rows), ColumnSpan{0, 0});
    for (std::size_t i = 0; i < nowCount; ++i) {
        add_box(now[i].box, copy, rows);
    }
    for (std::size_t i = 0; i < beforeCount; ++i) {
        add_box(before[i].box, copy, rows);
    }
    return true;
}

void history_after_copy(Bitmap& source, const Bitmap& surface, const SurfaceCopy& copy) {
    if (source.history == nullptr) {
        source.history = std::make_unique<DrawHistory>();
    }
    DrawHistory& history = *source.history;
    if (!history.diverged) {
        history.calls.resize(history.next);
    }
    history.earlierComplete = history.complete && source.version == history.version;
    history.next = 0;
    history.diverged = false;
    history.earlierRest.clear();
    history.complete = true;
    history.version = source.version;
    history.copy = copy;
    history.surfaceVersion = surface.version;
}

}  // namespace gdi
