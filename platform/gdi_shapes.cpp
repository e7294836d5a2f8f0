// Shapes with a 1-pixel pen: Rectangle, Ellipse, MoveToEx and LineTo, and the span writers
// they end in. Every shape is worked out whole in bitmap coordinates and only then clipped,
// so clipping never changes which pixels of a shape stay visible. Ellipse outlines and fills
// are computed once per size and kept.
//
// Rules beyond what the reference pictures show, as we chose them:
// - Boxes with reversed corners are put in order first.
// - With the null pen a box's border is left out and its inside filled as with a pen.
// - Ellipses more than 32767 pixels wide or high fail.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/gdi_internal.h"

namespace gdi {
namespace {

constexpr std::int64_t kMaxEllipseSide = 32767;
constexpr std::size_t kMaxCachedShapes = 64;

VEXAPEG_GDI_COLD void fill_mono_row(std::uint8_t* row, int x0, int x1, std::uint32_t value) {
    const std::uint8_t fill = value != 0 ? 0xFF : 0x00;
    const int first = x0 >> 3;
    const int last = (x1 - 1) >> 3;
    const auto head = static_cast<std::uint8_t>(0xFF >> (x0 & 7));
    const auto tail = static_cast<std::uint8_t>(0xFF << (7 - ((x1 - 1) & 7)));
    if (first == last) {
        const auto mask = static_cast<std::uint8_t>(head & tail);
        row[first] = static_cast<std::uint8_t>((row[first] & ~mask) | (fill & mask));
        return;
    }
    row[first] = static_cast<std::uint8_t>((row[first] & ~head) | (fill & head));
    std::memset(row + first + 1, fill, last - first - 1);
    row[last] = static_cast<std::uint8_t>((row[last] & ~tail) | (fill & tail));
}

// The pen and brush of a DC as pixel values of its target; a null pen or brush draws nothing.
struct Paint {
    bool pen;
    std::uint32_t penValue;
    bool brush;
    std::uint32_t brushValue;
};

Paint paint_of(const DeviceContext& dc, const Bitmap& bitmap) {
    Paint paint = {false, 0, false, 0};
    if (const Pen* pen = find_pen(dc.pen); pen != nullptr && !pen->null) {
        paint.pen = true;
        paint.penValue = pixel_of(bitmap, pen->colour);
    }
    if (const Brush* brush = find_brush(dc.brush); brush != nullptr && !brush->null) {
        paint.brush = true;
        paint.brushValue = pixel_of(bitmap, brush->colour);
    }
    return paint;
}

// A 1 x 1 box draws nothing at all, as GDI does.
bool draws_nothing(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
    return right - left == 1 && bottom - top == 1;
}

// A box of columns [left, right) and rows [top, bottom) in bitmap coordinates, both at least
// one wide: the pen on its border, the brush strictly inside.
void draw_box(const Target& target, const Paint& paint, std::int64_t left, std::int64_t top,
              std::int64_t right, std::int64_t bottom) {
    if (draws_nothing(left, top, right, bottom)) {
        return;
    }
    if (paint.brush) {
        fill_rect(target, left + 1, top + 1, right - 1, bottom - 1, paint.brushValue);
    }
    if (paint.pen) {
        fill_row(target, top, left, right, paint.penValue);
        fill_row(target, bottom - 1, left, right, paint.penValue);
        fill_column(target, left, top + 1, bottom - 1, paint.penValue);
        fill_column(target, right - 1, top + 1, bottom - 1, paint.penValue);
    }
}

// One row of an ellipse in box coordinates: up to two runs of outline, and the fill between
// them (fillStart >= fillEnd when the row has none).
struct EllipseRow {
    std::int32_t runStart[2];
    std::int32_t runEnd[2];  // exclusive
    int runCount;
    std::int32_t fillStart;
    std::int32_t fillEnd;
};

struct EllipseShape {
    int width;
    int height;
    std::vector<EllipseRow> rows;
};

// The outline is a walk over the quarter from the middle of the right side towards the middle
// of the bottom, driven by an integer error term, mirrored into the other three quarters. Each
// row's fill lies strictly between its leftmost and rightmost outline pixel; rows the walk
// never reaches (the tips of tall, narrow boxes) get neither outline nor fill.
VEXAPEG_GDI_COLD std::unique_ptr<EllipseShape> build_ellipse(int w, int h) {
    auto shape = std::make_unique<EllipseShape>();
    shape->width = w;
    shape->height = h;
    shape->rows.assign(h, EllipseRow{{0, 0}, {0, 0}, 0, 0, 0});
    std::vector<std::int32_t> minX(h, -1);
    std::vector<std::int32_t> maxX(h, -1);

    const std::int64_t a = w - 1;
    const std::int64_t b = h - 1;
    const std::int64_t odd = b % 2;
    std::int64_t kx = 4 * b * b * (1 - a);    // error change of the next column step
    std::int64_t ky = 4 * a * a * (1 + odd);  // error change of the next row step
    std::int64_t e = kx + ky + a * a * odd;
    const std::int64_t gx = 8 * b * b;
    const std::int64_t gy = 8 * a * a;
    std::int64_t x = a;
    std::int64_t y = h / 2;
    while (x >= w / 2 && y <= b) {
        const auto row = static_cast<std::size_t>(y);
        const auto column = static_cast<std::int32_t>(x);
        maxX[row] = std::max(maxX[row], column);
        minX[row] = minX[row] < 0 ? column : std::min(minX[row], column);
        const std::int64_t d = 2 * e;  // both tests use the error from before either step
        bool stepped = false;
        if (d >= kx) {
            --x;
            kx += gx;
            e += kx;
            stepped = true;
        }
        if (d <= ky) {
            ++y;
            ky += gy;
            e += ky;
            stepped = true;
        }
        if (!stepped) {
            break;
        }
    }

    for (std::int64_t row = h / 2; row <= b; ++row) {
        if (maxX[row] < 0) {
            continue;
        }
        const std::int32_t right0 = minX[row];
        const std::int32_t right1 = maxX[row] + 1;
        const auto left0 = static_cast<std::int32_t>(a - maxX[row]);
        const auto left1 = static_cast<std::int32_t>(a - minX[row] + 1);
        EllipseRow spans = {{left0, right0}, {left1, right1}, 2, left1, right0};
        if (left1 >= right0) {
            spans = {{std::min(left0, right0), 0}, {std::max(left1, right1), 0}, 1, 0, 0};
        }
        shape->rows[row] = spans;
        shape->rows[b - row] = spans;
    }
    return shape;
}

const EllipseShape& cached_ellipse(int w, int h) {
    static std::vector<std::unique_ptr<EllipseShape>> cache;
    for (const auto& shape : cache) {
        if (shape->width == w && shape->height == h) {
            return *shape;
        }
    }
    if (cache.size() >= kMaxCachedShapes) {
        cache.clear();
    }
    cache.push_back(build_ellipse(w, h));
    return *cache.back();
}

// Stores of eight and four pixels at a time, which the compiler turns into vector stores; a
// run of four or more ends with four pixels that may overlap those before, instead of single
// stores. The browser build's compiler stores an array of pixels a word at a time, three
// times slower, so there the eight are held as two vectors; natively the array was faster.
void fill_pixels(std::uint32_t* row, std::int32_t from, std::int32_t to, std::uint32_t value) {
    const std::int32_t count = to - from;
    std::uint32_t* pixels = row + from;
    if (count < 4) {
        for (std::int32_t x = 0; x < count; ++x) {
            pixels[x] = value;
        }
        return;
    }
#ifdef __EMSCRIPTEN__
    const std::uint64_t pair = (std::uint64_t{value} << 32) | value;
    const PixelLanes eight[2] = {{pair, pair}, {pair, pair}};
#else
    const std::uint32_t eight[8] = {value, value, value, value, value, value, value, value};
#endif
    std::int32_t x = 0;
    for (; x + 8 <= count; x += 8) {
        std::memcpy(pixels + x, eight, sizeof eight);
    }
    if (x + 4 <= count) {
        std::memcpy(pixels + x, eight, 4 * sizeof(std::uint32_t));
        x += 4;
    }
    if (x < count) {
        std::memcpy(pixels + count - 4, eight, 4 * sizeof(std::uint32_t));
    }
}

// A colour ellipse drawn with both pen and brush as it lands on the pixels, for one size and
// pair of colours: each row is one run, outline, fill and outline, copied whole. The frame
// draws hundreds of ellipses of a few sizes in two or three pairs of colours.
struct EllipseStamp {
    int width;
    int height;
    std::uint32_t pen;
    std::uint32_t brush;
    std::vector<std::int32_t> start;  // per row: the run's first column and its length
    std::vector<std::int32_t> length;
    std::vector<std::uint32_t> pixels;  // the runs, row after row
};

VEXAPEG_GDI_COLD std::unique_ptr<EllipseStamp> build_stamp(const EllipseShape& shape,
                                                           const Paint& paint) {
    auto stamp = std::make_unique<EllipseStamp>();
    stamp->width = shape.width;
    stamp->height = shape.height;
    stamp->pen = paint.penValue;
    stamp->brush = paint.brushValue;
    for (const EllipseRow& row : shape.rows) {
        const std::int32_t start = row.runCount > 0 ? row.runStart[0] : 0;
        const std::int32_t end = row.runCount > 0 ? row.runEnd[row.runCount - 1] : 0;
        stamp->start.push_back(start);
        stamp->length.push_back(end - start);
        const std::size_t first = stamp->pixels.size();
        stamp->pixels.resize(first + (end - start), paint.brushValue);
        for (int i = 0; i < row.runCount; ++i) {
            std::fill(stamp->pixels.begin() + first + (row.runStart[i] - start),
                      stamp->pixels.begin() + first + (row.runEnd[i] - start), paint.penValue);
        }
    }
    return stamp;
}

const EllipseStamp& cached_stamp(const EllipseShape& shape, const Paint& paint) {
    static std::vector<std::unique_ptr<EllipseStamp>> cache;
    for (const auto& stamp : cache) {
        if (stamp->width == shape.width && stamp->height == shape.height &&
            stamp->pen == paint.penValue && stamp->brush == paint.brushValue) {
            return *stamp;
        }
    }
    if (cache.size() >= kMaxCachedShapes) {
        cache.clear();
    }
    cache.push_back(build_stamp(shape, paint));
    return *cache.back();
}

// Copies of eight and four pixels at a time, which the compiler turns into vector loads and
// stores, ending as fill_pixels does.
void copy_pixels(std::uint32_t* to, const std::uint32_t* from, std::int32_t count) {
    if (count < 4) {
        for (std::int32_t x = 0; x < count; ++x) {
            to[x] = from[x];
        }
        return;
    }
    std::int32_t x = 0;
    for (; x + 8 <= count; x += 8) {
        std::memcpy(to + x, from + x, 8 * sizeof(std::uint32_t));
    }
    if (x + 4 <= count) {
        std::memcpy(to + x, from + x, 4 * sizeof(std::uint32_t));
        x += 4;
    }
    if (x < count) {
        std::memcpy(to + count - 4, from + count - 4, 4 * sizeof(std::uint32_t));
    }
}

// The common case of a colour ellipse wholly inside the target: no clipping on any row.
void draw_whole_ellipse(const Target& target, const Paint& paint, const EllipseShape& shape,
                        int left, int top) {
    Bitmap& bitmap = *target.bitmap;
    std::uint32_t* row = &bitmap.pixels[static_cast<std::size_t>(top) * bitmap.stride + left];
    ++bitmap.version;
    if (paint.pen && paint.brush) {
        // Held in locals: the copies' stores may alias any field, which would otherwise be
        // read again for every row.
        const EllipseStamp& stamp = cached_stamp(shape, paint);
        const std::uint32_t* from = stamp.pixels.data();
        const std::int32_t* start = stamp.start.data();
        const std::int32_t* length = stamp.length.data();
        const std::ptrdiff_t stride = bitmap.stride;
        for (int y = 0, height = stamp.height; y < height; ++y, row += stride) {
            copy_pixels(row + start[y], from, length[y]);
            from += length[y];
        }
        return;
    }
    for (const EllipseRow& spans : shape.rows) {
        if (paint.brush) {
            fill_pixels(row, spans.fillStart, spans.fillEnd, paint.brushValue);
        }
        if (paint.pen) {
            for (int i = 0; i < spans.runCount; ++i) {
                fill_pixels(row, spans.runStart[i], spans.runEnd[i], paint.penValue);
            }
        }
        row += bitmap.stride;
    }
}

void draw_ellipse_shape(const Target& target, const Paint& paint, const EllipseShape& shape,
                        std::int64_t left, std::int64_t top) {
    if (!target.bitmap->mono && left >= target.left && top >= target.top &&
        left + shape.width <= target.right && top + shape.height <= target.bottom) {
        draw_whole_ellipse(target, paint, shape, static_cast<int>(left), static_cast<int>(top));
        return;
    }
    const std::int64_t y0 = std::max<std::int64_t>(top, target.top);
    const std::int64_t y1 = std::min<std::int64_t>(top + shape.height, target.bottom);
    for (std::int64_t y = y0; y < y1; ++y) {
        const EllipseRow& row = shape.rows[static_cast<std::size_t>(y - top)];
        if (paint.brush && row.fillStart < row.fillEnd) {
            fill_row(target, y, left + row.fillStart, left + row.fillEnd, paint.brushValue);
        }
        if (paint.pen) {
            for (int i = 0; i < row.runCount; ++i) {
                fill_row(target, y, left + row.runStart[i], left + row.runEnd[i], paint.penValue);
            }
        }
    }
}

// A DC's box in bitmap coordinates with its corners put in order.
struct Box {
    std::int64_t left, top, right, bottom;
};

// The part of columns [left, right) and rows [top, bottom) inside the target.
RECT clipped_box(const Target& target, std::int64_t left, std::int64_t top, std::int64_t right,
                 std::int64_t bottom) {
    const auto clip = [](std::int64_t v, int low, int high) {
        return static_cast<LONG>(std::clamp<std::int64_t>(v, low, high));
    };
    return RECT{clip(left, target.left, target.right), clip(top, target.top, target.bottom),
                clip(right, target.left, target.right), clip(bottom, target.top, target.bottom)};
}

// A pen or brush as one input of a drawing record: its pixel value, or -1 for none.
std::int64_t paint_input(bool present, std::uint32_t value) {
    return present ? std::int64_t{value} : -1;
}

// Writes a box-shaped call (a rectangle or an ellipse) down in the bitmap's drawing history.
// `clipped` is the part of the box inside the target.
void record_box_call(const Target& target, DrawKind kind, const Box& box, const RECT& clipped,
                     const Paint& paint) {
    record_drawing(*target.bitmap, kind, clipped, false,
                   {box.left, box.top, box.right, box.bottom, target.left, target.top, target.right,
                    target.bottom, paint_input(paint.pen, paint.penValue),
                    paint_input(paint.brush, paint.brushValue)});
}

Box box_of(const Target& target, int left, int top, int right, int bottom) {
    Box box = {std::int64_t{left} + target.originX, std::int64_t{top} + target.originY,
               std::int64_t{right} + target.originX, std::int64_t{bottom} + target.originY};
    if (box.left > box.right) {
        std::swap(box.left, box.right);
    }
    if (box.top > box.bottom) {
        std::swap(box.top, box.bottom);
    }
    return box;
}

// The steps a walk from `from` along `step` (+1 or -1) takes to reach [low, high) on that
// axis, as the range [*first, *last]; empty when *first > *last.
void steps_into_range(std::int64_t from, std::int64_t step, std::int64_t low, std::int64_t high,
                      std::int64_t* first, std::int64_t* last) {
    *first = step > 0 ? low - from : from - (high - 1);
    *last = step > 0 ? high - 1 - from : from - low;
}

// Products of a line's lengths (up to 2^33 each) need more than 64 bits.
__extension__ using Wide = __int128;

// floor(a / b) for b > 0.
Wide floor_divide(Wide a, Wide b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// A sloped line: a plain Bresenham walk leaving out the end point. The program draws none, so
// how it rounds exact halves has not been matched to any reference. The walk steps along its
// major axis every time; after k steps it has made ceil((2 minor k - major) / (2 major)) steps
// along the other axis. Only the part inside the target is walked: it starts at the first
// pixel inside, with the position and error term the whole walk has there, and stops at the
// first pixel past the target (a line leaves a box at most once).
VEXAPEG_GDI_COLD void draw_sloped_line(const Target& target, std::uint32_t value, std::int64_t x0,
                                       std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    const std::int64_t dx = x1 > x0 ? x1 - x0 : x0 - x1;
    const std::int64_t dy = y1 > y0 ? y1 - y0 : y0 - y1;
    const std::int64_t stepX = x1 > x0 ? 1 : -1;
    const std::int64_t stepY = y1 > y0 ? 1 : -1;
    const bool xMajor = dx >= dy;
    const std::int64_t major = xMajor ? dx : dy;
    const std::int64_t minor = xMajor ? dy : dx;
    std::int64_t majorFirst, majorLast, minorFirst, minorLast;
    steps_into_range(xMajor ? x0 : y0, xMajor ? stepX : stepY, xMajor ? target.left : target.top,
                     xMajor ? target.right : target.bottom, &majorFirst, &majorLast);
    steps_into_range(xMajor ? y0 : x0, xMajor ? stepY : stepX, xMajor ? target.top : target.left,
                     xMajor ? target.bottom : target.right, &minorFirst, &minorLast);
    const auto minorAfter = [&](Wide k) {
        return static_cast<std::int64_t>(-floor_divide(-(2 * minor * k - major), Wide{2} * major));
    };
    // The first step with minorAfter(k) >= minorFirst, then the first inside on both axes.
    Wide first = 0;
    if (minorFirst > 0) {
        first = floor_divide(Wide{major} * (2 * Wide{minorFirst} - 1), Wide{2} * minor) + 1;
    }
    first = std::max<Wide>({first, majorFirst, 0});
    if (first >= major || first > majorLast || minorAfter(first) > minorLast) {
        return;
    }
    const auto k = static_cast<std::int64_t>(first);
    const std::int64_t i = xMajor ? k : minorAfter(k);
    const std::int64_t j = xMajor ? minorAfter(k) : k;
    std::int64_t x = x0 + stepX * i;
    std::int64_t y = y0 + stepY * j;
    std::int64_t error = static_cast<std::int64_t>(Wide{dx} - dy - Wide{i} * dy + Wide{j} * dx);
    while ((x != x1 || y != y1) && x >= target.left && x < target.right && y >= target.top &&
           y < target.bottom) {
        fill_row(target, y, x, x + 1, value);
        const std::int64_t twice = 2 * error;
        if (twice > -dy) {
            error -= dy;
            x += stepX;
        }
        if (twice < dx) {
            error += dx;
            y += stepY;
        }
    }
}

}  // namespace

void fill_row(const Target& target, std::int64_t y, std::int64_t x0, std::int64_t x1,
              std::uint32_t value) {
    if (y < target.top || y >= target.bottom) {
        return;
    }
    const int from = static_cast<int>(std::max<std::int64_t>(x0, target.left));
    const int to = static_cast<int>(std::min<std::int64_t>(x1, target.right));
    if (from >= to) {
        return;
    }
    Bitmap& bitmap = *target.bitmap;
    ++bitmap.version;
    const auto rowStart = static_cast<std::size_t>(y) * bitmap.stride;
    if (bitmap.mono) {
        fill_mono_row(&bitmap.bits[rowStart], from, to, value);
    } else {
        fill_pixels(&bitmap.pixels[rowStart], from, to, value);
    }
}

// A long run of pixels: a short start filled by hand, doubled by copying, then copied on in
// pieces small enough to stay in the first-level cache, which runs about as fast as memset.
void fill_run(std::uint32_t* pixels, std::size_t count, std::uint32_t value) {
    constexpr std::size_t kStart = 64;
    constexpr std::size_t kPiece = 8192;  // 32 KB
    std::size_t done = std::min(count, kStart);
    fill_pixels(pixels, 0, static_cast<std::int32_t>(done), value);
    while (done < count) {
        const std::size_t piece = std::min({done, kPiece, count - done});
        std::memcpy(pixels + done, pixels, sizeof(std::uint32_t) * piece);
        done += piece;
    }
}

// Colour rectangles fill their first row and copy it down, which the C library's copy does
// with the widest vectors; rectangles of whole rows are one run. In the browser build a copy
// is a call out of the program per row, and filling every row was 1.5% of a frame faster.
void fill_pixels_in(Bitmap& bitmap, int left, int top, int right, int bottom, std::uint32_t value) {
    std::uint32_t* first = &bitmap.pixels[static_cast<std::size_t>(top) * bitmap.stride + left];
    if (left == 0 && right == bitmap.stride) {
        fill_run(first, static_cast<std::size_t>(right) * (bottom - top), value);
        return;
    }
    const std::ptrdiff_t stride = bitmap.stride;  // a local: the stores may alias the field
#ifdef __EMSCRIPTEN__
    for (int y = top; y < bottom; ++y, first += stride) {
        fill_pixels(first, 0, right - left, value);
    }
#else
    fill_pixels(first, 0, right - left, value);
    const std::size_t bytes = sizeof(std::uint32_t) * (right - left);
    std::uint32_t* row = first;
    for (int y = top + 1; y < bottom; ++y) {
        row += stride;
        std::memcpy(row, first, bytes);
    }
#endif
}

void fill_rect(const Target& target, std::int64_t x0, std::int64_t y0, std::int64_t x1,
               std::int64_t y1, std::uint32_t value) {
    const int left = static_cast<int>(std::max<std::int64_t>(x0, target.left));
    const int right = static_cast<int>(std::min<std::int64_t>(x1, target.right));
    const int top = static_cast<int>(std::max<std::int64_t>(y0, target.top));
    const int bottom = static_cast<int>(std::min<std::int64_t>(y1, target.bottom));
    if (left >= right || top >= bottom) {
        return;
    }
    Bitmap& bitmap = *target.bitmap;
    ++bitmap.version;
    if (bitmap.mono) {
        for (int y = top; y < bottom; ++y) {
            fill_mono_row(&bitmap.bits[static_cast<std::size_t>(y) * bitmap.stride], left, right,
                          value);
        }
        return;
    }
    fill_pixels_in(bitmap, left, top, right, bottom, value);
}

void fill_column(const Target& target, std::int64_t x, std::int64_t y0, std::int64_t y1,
                 std::uint32_t value) {
    if (x < target.left || x >= target.right) {
        return;
    }
    const int from = static_cast<int>(std::max<std::int64_t>(y0, target.top));
    const int to = static_cast<int>(std::min<std::int64_t>(y1, target.bottom));
    if (from >= to) {
        return;
    }
    Bitmap& bitmap = *target.bitmap;
    ++bitmap.version;
    const int column = static_cast<int>(x);
    if (bitmap.mono) {
        const auto bit = static_cast<std::uint8_t>(0x80 >> (column & 7));
        std::uint8_t* cell =
            &bitmap.bits[static_cast<std::size_t>(from) * bitmap.stride + (column >> 3)];
        for (int y = from; y < to; ++y, cell += bitmap.stride) {
            *cell = static_cast<std::uint8_t>(value != 0 ? (*cell | bit) : (*cell & ~bit));
        }
        return;
    }
    std::uint32_t* pixel = &bitmap.pixels[static_cast<std::size_t>(from) * bitmap.stride + column];
    const std::ptrdiff_t stride = bitmap.stride;  // a local: the stores may alias the field
    for (int y = from; y < to; ++y, pixel += stride) {
        *pixel = value;
    }
}

}  // namespace gdi

using namespace gdi;

BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom) {
    DeviceContext* context = find_dc(dc);
    if (context == nullptr) {
        return FALSE;
    }
    Target target;
    if (!draw_target(*context, &target)) {
        return TRUE;
    }
    const Box box = box_of(target, left, top, right, bottom);
    if (box.left == box.right || box.top == box.bottom) {
        return TRUE;
    }
    const Paint paint = paint_of(*context, *target.bitmap);
    const RECT clipped = clipped_box(target, box.left, box.top, box.right, box.bottom);
    record_box_call(target, DrawKind::Rectangle, box, clipped, paint);
    const bool everyPixel =
        paint.pen && paint.brush && !draws_nothing(box.left, box.top, box.right, box.bottom);
    write_put_off_fill(*target.bitmap, clipped, everyPixel ? PixelUse::DrawOver : PixelUse::DrawOn);
    draw_box(target, paint, box.left, box.top, box.right, box.bottom);
    drawing_written(*target.bitmap);
    return TRUE;
}

// Boxes one or two pixels wide or high are drawn as rectangles, as GDI does.
BOOL WINAPI Ellipse(HDC dc, int left, int top, int right, int bottom) {
    DeviceContext* context = find_dc(dc);
    const std::int64_t w = std::abs(std::int64_t{right} - left);
    const std::int64_t h = std::abs(std::int64_t{bottom} - top);
    if (context == nullptr || w > kMaxEllipseSide || h > kMaxEllipseSide) {
        return FALSE;
    }
    Target target;
    if (w == 0 || h == 0 || !draw_target(*context, &target)) {
        return TRUE;
    }
    const Box box = box_of(target, left, top, right, bottom);
    const Paint paint = paint_of(*context, *target.bitmap);
    const RECT clipped = clipped_box(target, box.left, box.top, box.right, box.bottom);
    record_box_call(target, DrawKind::Ellipse, box, clipped, paint);
    write_put_off_fill(*target.bitmap, clipped, PixelUse::DrawOn);
    if (w <= 2 || h <= 2) {
        draw_box(target, paint, box.left, box.top, box.right, box.bottom);
    } else if (box.right > target.left && box.left < target.right && box.bottom > target.top &&
               box.top < target.bottom) {
        const EllipseShape& shape = cached_ellipse(static_cast<int>(w), static_cast<int>(h));
        draw_ellipse_shape(target, paint, shape, box.left, box.top);
    }
    drawing_written(*target.bitmap);
    return TRUE;
}

BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
    DeviceContext* context = find_dc(dc);
    if (context == nullptr) {
        return FALSE;
    }
    if (previous != nullptr) {
        *previous = context->position;
    }
    context->position = POINT{x, y};
    return TRUE;
}

// From the current position up to the end point, leaving out the end point itself, which
// becomes the current position: in a chain of lines each corner is drawn once, by the later
// line.
BOOL WINAPI LineTo(HDC dc, int x, int y) {
    DeviceContext* context = find_dc(dc);
    if (context == nullptr) {
        return FALSE;
    }
    const POINT from = context->position;
    context->position = POINT{x, y};
    Target target;
    if (!draw_target(*context, &target)) {
        return TRUE;
    }
    const Paint paint = paint_of(*context, *target.bitmap);
    if (!paint.pen) {
        return TRUE;
    }
    const std::int64_t x0 = std::int64_t{from.x} + target.originX;
    const std::int64_t y0 = std::int64_t{from.y} + target.originY;
    const std::int64_t x1 = std::int64_t{x} + target.originX;
    const std::int64_t y1 = std::int64_t{y} + target.originY;
    const RECT box = clipped_box(target, std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1,
                                 std::max(y0, y1) + 1);
    record_drawing(
        *target.bitmap, DrawKind::Line, box, false,
        {x0, y0, x1, y1, target.left, target.top, target.right, target.bottom, paint.penValue});
    write_put_off_fill(*target.bitmap, box, PixelUse::DrawOn);
    if (y0 == y1) {
        fill_row(target, y0, x0 < x1 ? x0 : x1 + 1, x0 < x1 ? x1 : x0 + 1, paint.penValue);
    } else if (x0 == x1) {
        fill_column(target, x0, y0 < y1 ? y0 : y1 + 1, y0 < y1 ? y1 : y0 + 1, paint.penValue);
    } else {
        draw_sloped_line(target, paint.penValue, x0, y0, x1, y1);
    }
    drawing_written(*target.bitmap);
    return TRUE;
}
