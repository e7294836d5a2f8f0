// Drawing beyond the reference pictures: random call sequences must give the same pixels on a
// clipped target (a small bitmap, or a window DC with an origin and a clip) as on a bitmap
// large enough that nothing clips; the raster operations the pictures don't show; sloped
// lines.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "platform/gdi_bridge.h"

namespace {

// The starting picture, in DC coordinates, so that it lines up on every target.
std::uint32_t Noise(int x, int y) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    return (h ^ (h >> 15)) & 0xFFFFFF;
}

// RandomCalls makes the first seven; a peg (its mask, then the peg) and a write through the
// target bitmap's pixels are put in by hand.
enum class CallKind { Rectangle, Ellipse, Line, Blit, Pen, Brush, Colours, Peg, Poke };

struct Call {
    CallKind kind;
    int a, b, c, d;  // box, line ends, or blit destination and size
    int sx, sy;      // blit source
    int choice;      // pen, brush, blit source and operation
};

std::vector<Call> RandomCalls(std::mt19937& random, int count) {
    std::uniform_int_distribution<int> coordinate(-45, 110);
    std::uniform_int_distribution<int> size(0, 40);
    std::uniform_int_distribution<int> any(0, 1000);
    std::vector<Call> calls;
    for (int i = 0; i < count; ++i) {
        Call call = {};
        call.kind = static_cast<CallKind>(any(random) % 7);
        call.a = coordinate(random);
        call.b = coordinate(random);
        call.c = call.a + size(random) * (any(random) % 5 == 0 ? -1 : 1);
        call.d = call.b + size(random);
        if (call.kind == CallKind::Line && any(random) % 3 != 0) {
            (any(random) % 2 == 0 ? call.c : call.d) = any(random) % 2 == 0 ? call.a : call.b;
        }
        call.sx = any(random) % 24 - 6;
        call.sy = any(random) % 24 - 6;
        call.choice = any(random);
        calls.push_back(call);
    }
    return calls;
}

// What the calls draw with: pens, a colour and a mono source.
struct Tools {
    HPEN pens[3];
    HDC colourSource;
    HDC monoSource;
    HBITMAP bitmaps[2];
    HGDIOBJ originals[2];
};

Tools MakeTools() {
    Tools tools;
    tools.pens[0] = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    tools.pens[1] = CreatePen(PS_SOLID, 1, RGB(10, 200, 30));
    tools.pens[2] = static_cast<HPEN>(GetStockObject(NULL_PEN));
    HDC screen = PlatformCreateWindowDC(nullptr, nullptr, 0, 0, RECT{0, 0, 0, 0});
    tools.colourSource = CreateCompatibleDC(screen);
    tools.bitmaps[0] = CreateCompatibleBitmap(screen, 24, 20);
    PlatformDeleteWindowDC(screen);
    PixelView view;
    EXPECT_TRUE(PlatformBitmapPixels(tools.bitmaps[0], &view));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 24; ++x) {
            view.pixels[y * view.stride + x] = Noise(x + 1000, y);
        }
    }
    tools.monoSource = CreateCompatibleDC(nullptr);
    tools.bitmaps[1] = CreateBitmap(21, 19, 1, 1, nullptr);
    tools.originals[0] = SelectObject(tools.colourSource, tools.bitmaps[0]);
    tools.originals[1] = SelectObject(tools.monoSource, tools.bitmaps[1]);
    SelectObject(tools.monoSource, GetStockObject(WHITE_BRUSH));
    Ellipse(tools.monoSource, 0, 0, 21, 19);
    return tools;
}

void FreeTools(const Tools& tools) {
    SelectObject(tools.colourSource, tools.originals[0]);
    SelectObject(tools.monoSource, tools.originals[1]);
    DeleteDC(tools.colourSource);
    DeleteDC(tools.monoSource);
    DeleteObject(tools.bitmaps[0]);
    DeleteObject(tools.bitmaps[1]);
    DeleteObject(tools.pens[0]);
    DeleteObject(tools.pens[1]);
}

// Replays the calls on dc with every coordinate moved by (dx, dy).
void Replay(HDC dc, const std::vector<Call>& calls, const Tools& tools, int dx, int dy) {
    static const int kBrushes[] = {WHITE_BRUSH, GRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, LTGRAY_BRUSH};
    static const DWORD kRops[] = {SRCCOPY,  SRCAND,     SRCPAINT,  SRCINVERT,
                                  0x220326, NOTSRCCOPY, BLACKNESS, WHITENESS};
    for (const Call& call : calls) {
        switch (call.kind) {
            case CallKind::Rectangle:
                Rectangle(dc, call.a + dx, call.b + dy, call.c + dx, call.d + dy);
                break;
            case CallKind::Ellipse:
                Ellipse(dc, call.a + dx, call.b + dy, call.c + dx, call.d + dy);
                break;
            case CallKind::Line:
                MoveToEx(dc, call.a + dx, call.b + dy, nullptr);
                LineTo(dc, call.c + dx, call.d + dy);
                break;
            case CallKind::Blit:
                BitBlt(dc, call.a + dx, call.b + dy, std::abs(call.c - call.a), call.d - call.b,
                       call.choice % 2 == 0 ? tools.colourSource : tools.monoSource, call.sx,
                       call.sy, kRops[call.choice / 2 % 8]);
                break;
            case CallKind::Pen:
                SelectObject(dc, tools.pens[call.choice % 3]);
                break;
            case CallKind::Brush:
                SelectObject(dc, GetStockObject(kBrushes[call.choice % 5]));
                break;
            case CallKind::Colours:
                SetTextColor(dc, static_cast<COLORREF>(Noise(call.a, 7)));
                SetBkColor(dc, static_cast<COLORREF>(Noise(call.b, 9)));
                break;
            case CallKind::Peg:
                BitBlt(dc, call.a + dx, call.b + dy, 21, 19, tools.monoSource, 0, 0, 0x220326);
                BitBlt(dc, call.a + dx, call.b + dy, 21, 19, tools.colourSource, 0, 0, SRCPAINT);
                break;
            case CallKind::Poke: {
                PixelView view;
                if (PlatformBitmapPixels(PlatformSelectedBitmap(dc), &view)) {
                    const int x = std::clamp(call.a + dx, 0, view.width - 1);
                    const int y = std::clamp(call.b + dy, 0, view.height - 1);
                    view.pixels[y * view.stride + x] ^= 0x5A5A5A;
                }
                break;
            }
        }
    }
}

// A memory DC over a new bitmap whose pixel (x, y) starts as the noise at (x - dx, y - dy).
struct Surface {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ original;
};

Surface NoiseSurface(int width, int height, bool mono, int dx, int dy) {
    HBITMAP bitmap;
    if (mono) {
        const int stride = (width + 15) / 16 * 2;
        std::vector<unsigned char> bits(static_cast<std::size_t>(stride) * height, 0);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (Noise(x - dx, y - dy) & 1) {
                    bits[y * stride + x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
                }
            }
        }
        bitmap = CreateBitmap(width, height, 1, 1, bits.data());
    } else {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                pixels[y * width + x] = Noise(x - dx, y - dy);
            }
        }
        bitmap = PlatformCreateColorBitmap(width, height, pixels.data());
    }
    HDC dc = CreateCompatibleDC(nullptr);
    return Surface{dc, bitmap, SelectObject(dc, bitmap)};
}

void FreeSurface(const Surface& surface) {
    SelectObject(surface.dc, surface.original);
    DeleteDC(surface.dc);
    DeleteObject(surface.bitmap);
}

std::uint32_t Pixel(HBITMAP bitmap, int x, int y) {
    std::uint32_t rgb = 0xBADBAD;
    PlatformReadPixel(bitmap, x, y, &rgb);
    return rgb;
}

constexpr int kMargin = 200;  // the large bitmap's DC (0, 0) lies at (kMargin, kMargin)
constexpr int kLarge = 2 * kMargin + 200;

TEST(GdiDrawing, ClippingNeverChangesWhatStaysVisible) {
    const Tools tools = MakeTools();
    struct Target {
        bool mono;
        bool window;
        int width, height;
        int originX, originY;  // window DCs only
        RECT clip;
    };
    const Target targets[] = {
        {false, false, 64, 48, 0, 0, {}},
        {true, false, 37, 29, 0, 0, {}},
        {false, true, 90, 70, 13, 7, {5, 3, 61, 52}},
        {false, true, 50, 40, -6, -9, {0, 0, 50, 40}},
    };
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        const std::vector<Call> calls = RandomCalls(random, 60);
        for (const Target& t : targets) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", target " << t.width << " x "
                                            << t.height << (t.window ? " window" : ""));
            const Surface large = NoiseSurface(kLarge, kLarge, t.mono, kMargin, kMargin);
            Replay(large.dc, calls, tools, kMargin, kMargin);

            // The clipped target: surface pixel (x, y) is DC pixel (x - ox, y - oy).
            const int ox = t.window ? t.originX : 0;
            const int oy = t.window ? t.originY : 0;
            const Surface small = NoiseSurface(t.width, t.height, t.mono, ox, oy);
            HDC windowDC = nullptr;
            if (t.window) {
                windowDC = PlatformCreateWindowDC(nullptr, small.bitmap, ox, oy, t.clip);
            }
            Replay(t.window ? windowDC : small.dc, calls, tools, 0, 0);
            const RECT clip = t.window ? t.clip : RECT{0, 0, t.width, t.height};
            int failures = 0;
            for (int y = 0; y < t.height && failures < 5; ++y) {
                for (int x = 0; x < t.width && failures < 5; ++x) {
                    const bool inside =
                        x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
                    const std::uint32_t expected =
                        inside ? Pixel(large.bitmap, x - ox + kMargin, y - oy + kMargin)
                               : (t.mono ? ((Noise(x - ox, y - oy) & 1) ? 0xFFFFFF : 0)
                                         : Noise(x - ox, y - oy));
                    const std::uint32_t actual = Pixel(small.bitmap, x, y);
                    if (actual != expected) {
                        ++failures;
                        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex
                                      << actual << ", expected " << expected;
                    }
                }
            }
            if (windowDC != nullptr) {
                PlatformDeleteWindowDC(windowDC);
            }
            FreeSurface(small);
            FreeSurface(large);
        }
    }
    FreeTools(tools);
}

// A large fill waits for the calls after it; whatever they do, reads included, the pixels
// must be those of the same fill written at once, done here a row at a time, too small to
// wait. Between batches of random calls come reads, other fills, and blits that read the
// bitmap, onto itself too.
TEST(GdiDrawing, WaitingFillGivesWhatAFillWrittenAtOnceGives) {
    const Tools tools = MakeTools();
    constexpr int kWidth = 150;
    constexpr int kHeight = 120;
    // The same fill: one blit on `waiting`, a blit per row on `direct`.
    const auto fill = [](HDC waiting, HDC direct, const RECT& box, DWORD rop) {
        ASSERT_TRUE(BitBlt(waiting, box.left, box.top, box.right - box.left, box.bottom - box.top,
                           nullptr, 0, 0, rop));
        for (LONG y = box.top; y < box.bottom; ++y) {
            ASSERT_TRUE(BitBlt(direct, box.left, y, box.right - box.left, 1, nullptr, 0, 0, rop));
        }
    };
    const auto samePixels = [](HBITMAP a, HBITMAP b, int width, int height) {
        int failures = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (Pixel(a, x, y) != Pixel(b, x, y) && ++failures <= 3) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex
                                  << Pixel(a, x, y) << ", expected " << Pixel(b, x, y);
                }
            }
        }
        return failures == 0;
    };
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        const Surface waiting = NoiseSurface(kWidth, kHeight, false, 0, 0);
        const Surface direct = NoiseSurface(kWidth, kHeight, false, 0, 0);
        const Surface readBack = NoiseSurface(40, 30, false, 0, 0);
        const Surface readBackDirect = NoiseSurface(40, 30, false, 0, 0);
        const auto randomBox = [&random] {
            const LONG left = static_cast<LONG>(random() % 40);
            const LONG top = static_cast<LONG>(random() % 30);
            return RECT{left, top, left + 64 + static_cast<LONG>(random() % 47),
                        top + 64 + static_cast<LONG>(random() % 27)};
        };
        fill(waiting.dc, direct.dc, RECT{0, 0, kWidth, kHeight}, WHITENESS);
        for (int batch = 0; batch < 12; ++batch) {
            const std::vector<Call> calls =
                RandomCalls(random, 1 + static_cast<int>(random() % 12));
            Replay(waiting.dc, calls, tools, 20, 10);
            Replay(direct.dc, calls, tools, 20, 10);
            const int x = static_cast<int>(random() % kWidth);
            const int y = static_cast<int>(random() % kHeight);
            switch (random() % 6) {
                case 0:
                    EXPECT_EQ(Pixel(waiting.bitmap, x, y), Pixel(direct.bitmap, x, y));
                    break;
                case 1:
                    fill(waiting.dc, direct.dc,
                         random() % 2 ? randomBox() : RECT{0, 0, kWidth, kHeight},
                         random() % 2 ? WHITENESS : BLACKNESS);
                    break;
                case 2:
                    BitBlt(waiting.dc, x - 20, y - 15, 50, 40, waiting.dc, y, x % 90, SRCINVERT);
                    BitBlt(direct.dc, x - 20, y - 15, 50, 40, direct.dc, y, x % 90, SRCINVERT);
                    break;
                case 3:
                    BitBlt(readBack.dc, 0, 0, 40, 30, waiting.dc, x - 10, y - 10, SRCCOPY);
                    BitBlt(readBackDirect.dc, 0, 0, 40, 30, direct.dc, x - 10, y - 10, SRCCOPY);
                    EXPECT_TRUE(samePixels(readBack.bitmap, readBackDirect.bitmap, 40, 30));
                    break;
                case 4:  // draws nothing, with any pen and brush
                    Rectangle(waiting.dc, x, y, x + 1, y + 1);
                    Rectangle(direct.dc, x, y, x + 1, y + 1);
                    break;
                default:
                    break;
            }
        }
        EXPECT_TRUE(samePixels(waiting.bitmap, direct.bitmap, kWidth, kHeight));
        FreeSurface(readBackDirect);
        FreeSurface(readBack);
        FreeSurface(direct);
        FreeSurface(waiting);
    }
    FreeTools(tools);
}

TEST(GdiDrawing, RasterOperationsCombineBitByBit) {
    const std::uint32_t d = 0x00F0CC;
    const std::uint32_t s = 0x3C0FAA;
    struct Case {
        DWORD rop;
        std::uint32_t colour;  // the colour result of D = 0x00F0CC, S = 0x3C0FAA
        int mono[4];           // the mono results for (D, S) = (0, 0), (0, 1), (1, 0), (1, 1)
    };
    const Case cases[] = {
        {SRCCOPY, 0x3C0FAA, {0, 1, 0, 1}},   {SRCAND, 0x000088, {0, 0, 0, 1}},
        {SRCPAINT, 0x3CFFEE, {0, 1, 1, 1}},  {SRCINVERT, 0x3CFF66, {0, 1, 1, 0}},
        {0x220326, 0x00F044, {0, 0, 1, 0}},  {NOTSRCCOPY, 0xC3F055, {1, 0, 1, 0}},
        {BLACKNESS, 0x000000, {0, 0, 0, 0}}, {WHITENESS, 0xFFFFFF, {1, 1, 1, 1}},
    };
    HBITMAP colourDest = PlatformCreateColorBitmap(1, 1, &d);
    HBITMAP colourSource = PlatformCreateColorBitmap(1, 1, &s);
    HDC dest = CreateCompatibleDC(nullptr);
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ destOriginal = SelectObject(dest, colourDest);
    HGDIOBJ sourceOriginal = SelectObject(source, colourSource);
    const unsigned char monoDestBits[] = {0x30, 0};    // D per pixel: 0, 0, 1, 1
    const unsigned char monoSourceBits[] = {0x50, 0};  // S per pixel: 0, 1, 0, 1
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "operation " << std::hex << c.rop);
        SelectObject(dest, colourDest);
        SelectObject(source, colourSource);
        PixelView view;
        ASSERT_TRUE(PlatformBitmapPixels(colourDest, &view));
        view.pixels[0] = d;
        EXPECT_TRUE(BitBlt(dest, 0, 0, 1, 1, source, 0, 0, c.rop));
        EXPECT_EQ(view.pixels[0], c.colour);

        HBITMAP monoDest = CreateBitmap(4, 1, 1, 1, monoDestBits);
        HBITMAP monoSource = CreateBitmap(4, 1, 1, 1, monoSourceBits);
        SelectObject(dest, monoDest);
        SelectObject(source, monoSource);
        EXPECT_TRUE(BitBlt(dest, 0, 0, 4, 1, source, 0, 0, c.rop));
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(Pixel(monoDest, x, 0), c.mono[x] != 0 ? 0xFFFFFFu : 0u) << "pixel " << x;
        }
        SelectObject(dest, destOriginal);
        SelectObject(source, sourceOriginal);
        DeleteObject(monoDest);
        DeleteObject(monoSource);
    }
    DeleteDC(dest);
    DeleteDC(source);
    DeleteObject(colourDest);
    DeleteObject(colourSource);
}

TEST(GdiDrawing, BlitWithinOneBitmapReadsTheSourceBeforeWriting) {
    std::vector<std::uint32_t> pixels(12 * 3);
    for (int i = 0; i < 36; ++i) {
        pixels[i] = static_cast<std::uint32_t>(i + 1);
    }
    for (int shift : {-3, 3}) {
        SCOPED_TRACE(shift);
        HBITMAP bitmap = PlatformCreateColorBitmap(12, 3, pixels.data());
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ original = SelectObject(dc, bitmap);
        EXPECT_TRUE(BitBlt(dc, 3 + shift, 1, 6, 2, dc, 3, 0, SRCINVERT));
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 12; ++x) {
                std::uint32_t expected = pixels[y * 12 + x];
                const int i = x - 3 - shift;
                if (y >= 1 && i >= 0 && i < 6) {
                    expected ^= pixels[(y - 1) * 12 + 3 + i];
                }
                EXPECT_EQ(Pixel(bitmap, x, y), expected) << x << ", " << y;
            }
        }
        SelectObject(dc, original);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
}

// A mono source blitted to colour again and again (the peg mask) must show every change made
// to it between blits.
TEST(GdiDrawing, ChangedMonoSourceIsSeenByTheNextBlit) {
    const Surface mono = NoiseSurface(20, 12, true, 0, 0);
    const Surface colour = NoiseSurface(20, 12, false, 0, 0);
    SetTextColor(colour.dc, RGB(200, 0, 0));
    SetBkColor(colour.dc, RGB(0, 0, 90));
    struct Change {
        const char* what;
        void (*apply)(HDC mono);
    };
    const Change changes[] = {
        {"nothing", [](HDC) {}},
        {"rectangle",
         [](HDC dc) {
             SelectObject(dc, GetStockObject(WHITE_BRUSH));
             Rectangle(dc, 2, 2, 9, 7);
         }},
        {"ellipse",
         [](HDC dc) {
             SelectObject(dc, GetStockObject(BLACK_BRUSH));
             SelectObject(dc, GetStockObject(WHITE_PEN));
             Ellipse(dc, 5, 1, 19, 11);
         }},
        {"line",
         [](HDC dc) {
             SelectObject(dc, GetStockObject(BLACK_PEN));
             MoveToEx(dc, 0, 5, nullptr);
             LineTo(dc, 20, 5);
         }},
        {"blit onto it", [](HDC dc) { BitBlt(dc, 3, 0, 6, 12, nullptr, 0, 0, WHITENESS); }},
        {"blit within it", [](HDC dc) { BitBlt(dc, 10, 3, 10, 9, dc, 0, 0, SRCINVERT); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply(mono.dc);
        EXPECT_TRUE(BitBlt(colour.dc, 0, 0, 20, 12, mono.dc, 0, 0, SRCCOPY));
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 20; ++x) {
                const std::uint32_t expected =
                    Pixel(mono.bitmap, x, y) != 0 ? 0x00005Au : 0xC80000u;
                ASSERT_EQ(Pixel(colour.bitmap, x, y), expected) << x << ", " << y;
            }
        }
    }
    FreeSurface(mono);
    FreeSurface(colour);
}

// A blit repeated onto the same destination (the peg mask ANDed into a peg bitmap on every
// frame) must give what the same blit gives on a fresh copy of the destination, whatever
// changed in between: the destination, the source, the colours or the source bitmap itself.
TEST(GdiDrawing, RepeatedBlitSeesEveryChangeInBetween) {
    struct Change {
        const char* what;
        void (*apply)(HDC dest, HDC source, HBITMAP destBitmap, HBITMAP sourceBitmap,
                      HBITMAP otherSource);
    };
    const Change changes[] = {
        {"nothing", [](HDC, HDC, HBITMAP, HBITMAP, HBITMAP) {}},
        {"rectangle on the destination",
         [](HDC dest, HDC, HBITMAP, HBITMAP, HBITMAP) {
             SelectObject(dest, GetStockObject(WHITE_BRUSH));
             Rectangle(dest, 4, 1, 12, 9);
         }},
        {"ellipse on the source",
         [](HDC, HDC source, HBITMAP, HBITMAP, HBITMAP) {
             SelectObject(source, GetStockObject(BLACK_BRUSH));
             Ellipse(source, 0, 0, 14, 10);
         }},
        {"write through the destination's pixels",
         [](HDC, HDC, HBITMAP destBitmap, HBITMAP, HBITMAP) {
             PixelView view;
             if (PlatformBitmapPixels(destBitmap, &view)) {
                 view.pixels[3 * view.stride + 6] ^= 0x123456;
             }
         }},
        {"write through the source's pixels",
         [](HDC, HDC, HBITMAP, HBITMAP sourceBitmap, HBITMAP) {
             PixelView view;
             if (PlatformBitmapPixels(sourceBitmap, &view)) {
                 view.pixels[2 * view.stride + 4] ^= 0x654321;
             }
         }},
        {"destination colours",
         [](HDC dest, HDC, HBITMAP, HBITMAP, HBITMAP) {
             SetTextColor(dest, RGB(10, 200, 30));
             SetBkColor(dest, RGB(250, 250, 250));
         }},
        {"source background",
         [](HDC, HDC source, HBITMAP, HBITMAP sourceBitmap, HBITMAP) {
             std::uint32_t rgb = 0;
             PlatformReadPixel(sourceBitmap, 5, 4, &rgb);
             SetBkColor(source, RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
         }},
        {"another source bitmap", [](HDC, HDC source, HBITMAP, HBITMAP,
                                     HBITMAP otherSource) { SelectObject(source, otherSource); }},
    };
    const DWORD rops[] = {SRCCOPY, SRCAND, SRCPAINT, 0x220326, NOTSRCCOPY, SRCINVERT};
    for (const bool monoDest : {false, true}) {
        for (const bool monoSource : {false, true}) {
            for (const DWORD rop : rops) {
                for (const Change& change : changes) {
                    SCOPED_TRACE(testing::Message() << change.what << ", operation " << std::hex
                                                    << rop << (monoDest ? ", mono destination" : "")
                                                    << (monoSource ? ", mono source" : ""));
                    const Surface dest = NoiseSurface(20, 12, monoDest, 0, 0);
                    const Surface source = NoiseSurface(16, 12, monoSource, 3, 1);
                    const Surface other = NoiseSurface(16, 12, monoSource, 7, 5);
                    EXPECT_TRUE(BitBlt(dest.dc, 3, 2, 14, 9, source.dc, 1, 1, rop));
                    change.apply(dest.dc, source.dc, dest.bitmap, source.bitmap, other.bitmap);

                    // The copy is blitted through the destination's own DC, with its colours.
                    const Surface fresh = NoiseSurface(20, 12, monoDest, 0, 0);
                    EXPECT_TRUE(BitBlt(fresh.dc, 0, 0, 20, 12, dest.dc, 0, 0, SRCCOPY));
                    SelectObject(fresh.dc, fresh.original);
                    EXPECT_TRUE(BitBlt(dest.dc, 3, 2, 14, 9, source.dc, 1, 1, rop));
                    SelectObject(dest.dc, fresh.bitmap);
                    EXPECT_TRUE(BitBlt(dest.dc, 3, 2, 14, 9, source.dc, 1, 1, rop));
                    SelectObject(dest.dc, dest.bitmap);
                    for (int y = 0; y < 12; ++y) {
                        for (int x = 0; x < 20; ++x) {
                            ASSERT_EQ(Pixel(dest.bitmap, x, y), Pixel(fresh.bitmap, x, y))
                                << x << ", " << y;
                        }
                    }
                    SelectObject(source.dc, source.bitmap);
                    FreeSurface(fresh);
                    FreeSurface(other);
                    FreeSurface(source);
                    FreeSurface(dest);
                }
            }
        }
    }
}

// A peg is drawn with a pair of blits: D AND NOT mask, then D OR peg. From a mono mask they
// must give what they give from the mask's colour form (the mask blitted to colour with the
// destination's colours first), which is blitted like any colour source; and so must the
// pairs that only look like one.
TEST(GdiDrawing, MaskThenPegPairGivesWhatTheTwoBlitsGive) {
    struct Case {
        const char* what;
        int x, y, width, height;  // both blits, in DC coordinates
        int maskX, maskY;
        int pegX, pegY;
        int pegShiftX;  // the peg blit's x beside the mask blit's
        bool monoPeg;   // the peg blitted from mono, in the destination's colours
        bool samePair;  // the peg blitted from the mask bitmap itself
        bool window;    // a window DC with an origin and a clip on a window surface
        bool between;   // an ellipse on the destination between the two
    };
    const Case cases[] = {
        {"inside", 10, 6, 32, 32, 0, 0, 0, 0, 0, false, false, false, false},
        {"odd offsets", 7, 3, 19, 13, 5, 3, 9, 11, 0, false, false, false, false},
        {"clipped left and top", -9, -5, 32, 32, 0, 0, 0, 0, 0, false, false, false, false},
        {"clipped right and bottom", 51, 29, 32, 32, 0, 0, 0, 0, 0, false, false, false, false},
        {"sources clipped", 4, 2, 40, 40, 3, 7, 6, 1, 0, false, false, false, false},
        {"window DC", 3, 1, 32, 32, 0, 0, 0, 0, 0, false, false, true, false},
        {"window DC, clipped", -20, 30, 32, 32, 1, 0, 0, 2, 0, false, false, true, false},
        {"mono peg", 8, 8, 32, 32, 0, 0, 0, 0, 0, true, false, false, false},
        {"peg from the mask bitmap", 8, 8, 32, 32, 0, 0, 2, 1, 0, true, true, false, false},
        {"peg one pixel aside", 8, 8, 32, 32, 0, 0, 0, 0, 1, false, false, false, false},
        {"ellipse in between", 8, 8, 32, 32, 0, 0, 0, 0, 0, false, false, false, true},
    };
    constexpr int kWidth = 70, kHeight = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RECT changes[2] = {};
        std::vector<std::uint32_t> pixels[2];
        for (const bool fromColour : {false, true}) {
            const Surface dest = NoiseSurface(kWidth, kHeight, false, 0, 0);
            const Surface mask = NoiseSurface(33, 33, true, 2, 5);
            const Surface peg = NoiseSurface(33, 33, c.monoPeg, 1, 3);
            HBITMAP surface = nullptr;
            HDC windowDC = nullptr;
            if (c.window) {
                surface = PlatformCreateWindowSurface(kWidth, kHeight);
                windowDC = PlatformCreateWindowDC(nullptr, surface, 5, 4, RECT{2, 3, 60, 45});
                BitBlt(windowDC, -5, -4, kWidth, kHeight, dest.dc, 0, 0, SRCCOPY);
                PlatformTakeSurfaceChanges(surface, RECT{0, 0, kWidth, kHeight});
            }
            HDC target = c.window ? windowDC : dest.dc;
            SetTextColor(target, RGB(20, 140, 230));
            SetBkColor(target, RGB(250, 60, 7));
            const Surface colourMask = NoiseSurface(33, 33, false, 0, 0);
            SetTextColor(colourMask.dc, RGB(20, 140, 230));
            SetBkColor(colourMask.dc, RGB(250, 60, 7));
            BitBlt(colourMask.dc, 0, 0, 33, 33, mask.dc, 0, 0, SRCCOPY);
            EXPECT_TRUE(BitBlt(target, c.x, c.y, c.width, c.height,
                               fromColour ? colourMask.dc : mask.dc, c.maskX, c.maskY, 0x220326));
            if (c.between) {
                Ellipse(target, c.x + 3, c.y + 2, c.x + 25, c.y + 19);
            }
            EXPECT_TRUE(BitBlt(target, c.x + c.pegShiftX, c.y, c.width, c.height,
                               c.samePair ? mask.dc : peg.dc, c.pegX, c.pegY, SRCPAINT));
            HBITMAP drawn = c.window ? surface : dest.bitmap;
            changes[fromColour] =
                c.window ? PlatformTakeSurfaceChanges(drawn, RECT{0, 0, kWidth, kHeight})
                         : RECT{0, 0, 0, 0};
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    pixels[fromColour].push_back(Pixel(drawn, x, y));
                }
            }
            if (windowDC != nullptr) {
                PlatformDeleteWindowDC(windowDC);
                DeleteObject(surface);
            }
            FreeSurface(colourMask);
            FreeSurface(peg);
            FreeSurface(mask);
            FreeSurface(dest);
        }
        EXPECT_EQ(changes[0].left, changes[1].left);
        EXPECT_EQ(changes[0].top, changes[1].top);
        EXPECT_EQ(changes[0].right, changes[1].right);
        EXPECT_EQ(changes[0].bottom, changes[1].bottom);
        for (std::size_t i = 0; i < pixels[0].size(); ++i) {
            ASSERT_EQ(pixels[0][i], pixels[1][i])
                << "pixel (" << i % kWidth << ", " << i / kWidth << ")";
        }
    }
}

TEST(GdiDrawing, SlopedLinesStartAtTheirFirstPointAndLeaveOutTheLast) {
    const POINT ends[][2] = {{{2, 3}, {17, 9}},  {{17, 9}, {2, 3}},  {{5, 18}, {9, 1}},
                             {{1, 1}, {18, 18}}, {{18, 2}, {3, 15}}, {{10, 10}, {11, 19}}};
    for (const auto& line : ends) {
        SCOPED_TRACE(testing::Message()
                     << line[0].x << "," << line[0].y << " to " << line[1].x << "," << line[1].y);
        const Surface surface = NoiseSurface(20, 20, false, 0, 0);
        BitBlt(surface.dc, 0, 0, 20, 20, nullptr, 0, 0, BLACKNESS);
        SelectObject(surface.dc, GetStockObject(WHITE_PEN));
        MoveToEx(surface.dc, line[0].x, line[0].y, nullptr);
        EXPECT_TRUE(LineTo(surface.dc, line[1].x, line[1].y));
        EXPECT_EQ(GetPixel(surface.dc, line[0].x, line[0].y), RGB(255, 255, 255));
        EXPECT_EQ(GetPixel(surface.dc, line[1].x, line[1].y), RGB(0, 0, 0));
        int drawn = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                drawn += GetPixel(surface.dc, x, y) != 0 ? 1 : 0;
            }
        }
        const int length = static_cast<int>(
            std::max(std::abs(line[1].x - line[0].x), std::abs(line[1].y - line[0].y)));
        EXPECT_EQ(drawn, length) << "one pixel per step along the longer axis";
        POINT position;
        MoveToEx(surface.dc, 0, 0, &position);
        EXPECT_EQ(position.x, line[1].x);
        EXPECT_EQ(position.y, line[1].y);
        FreeSurface(surface);
    }
}

// A frame composed off screen and copied onto a window's surface, again and again with a
// change between frames: after each copy the surface holds the frame where the copy reached
// and what it held elsewhere, and reports as changed the bounds of the pixels that changed.
TEST(GdiDrawing, FramesCopiedOntoAWindowShowEveryChange) {
    constexpr int kWidth = 90;
    constexpr int kHeight = 70;
    const RECT whole = {0, 0, kWidth, kHeight};
    // The frame's calls change for good; a write through the back buffer's pixels, a frame
    // without the fill and a copy in part last one frame.
    struct Frame {
        std::vector<Call> calls;
        bool filled = true;  // begins by filling the whole back buffer
        RECT copied = {0, 0, kWidth, kHeight};
    };
    // A peg somewhere on or partly off the back buffer, and a call put in among the frame's.
    static constexpr auto kRandomPeg = [](std::mt19937& random) {
        Call peg = {};
        peg.kind = CallKind::Peg;
        peg.a = static_cast<int>(random() % 100) - 10;
        peg.b = static_cast<int>(random() % 80) - 10;
        return peg;
    };
    static constexpr auto kInsert = [](std::mt19937& random, Frame* frame, const Call& call) {
        frame->calls.insert(
            frame->calls.begin() + static_cast<long>(random() % frame->calls.size()), call);
    };
    // Each changes the next frame; true when it drew on the window itself.
    using Change = bool (*)(std::mt19937&, Frame*, const Tools&, HDC window);
    struct NamedChange {
        const char* what;
        Change apply;
    };
    static const NamedChange kChanges[] = {
        {"nothing", [](std::mt19937&, Frame*, const Tools&, HDC) { return false; }},
        {"a call moved",
         [](std::mt19937& random, Frame* frame, const Tools&, HDC) {
             Call& call = frame->calls[random() % frame->calls.size()];
             const int step = static_cast<int>(random() % 7) - 3;
             call.a += step;
             call.c += step;
             call.b += 1;
             call.d += 1;
             return false;
         }},
        {"a call dropped",
         [](std::mt19937& random, Frame* frame, const Tools&, HDC) {
             frame->calls.erase(frame->calls.begin() +
                                static_cast<long>(random() % frame->calls.size()));
             return false;
         }},
        {"a call added",
         [](std::mt19937& random, Frame* frame, const Tools&, HDC) {
             kInsert(random, frame, RandomCalls(random, 1).front());
             return false;
         }},
        {"a peg added",
         [](std::mt19937& random, Frame* frame, const Tools&, HDC) {
             kInsert(random, frame, kRandomPeg(random));
             return false;
         }},
        {"another pen, brush or colours",
         [](std::mt19937& random, Frame* frame, const Tools&, HDC) {
             for (Call& call : frame->calls) {
                 if (call.kind == CallKind::Pen || call.kind == CallKind::Brush ||
                     call.kind == CallKind::Colours) {
                     call.choice += 1 + static_cast<int>(random() % 4);
                     call.a += 1;
                     return false;
                 }
             }
             return false;
         }},
        {"the colour source drawn on",
         [](std::mt19937& random, Frame*, const Tools& tools, HDC) {
             SelectObject(tools.colourSource, GetStockObject(BLACK_BRUSH));
             const int x = static_cast<int>(random() % 20);
             Ellipse(tools.colourSource, x, 2, x + 6, 9);
             return false;
         }},
        {"the back buffer written through its pixels",
         [](std::mt19937& random, Frame* frame, const Tools&, HDC) {
             Call poke = {};
             poke.kind = CallKind::Poke;
             poke.a = static_cast<int>(random() % kWidth);
             poke.b = static_cast<int>(random() % kHeight);
             kInsert(random, frame, poke);
             return false;
         }},
        {"the window drawn on",
         [](std::mt19937& random, Frame*, const Tools&, HDC window) {
             SelectObject(window, GetStockObject(GRAY_BRUSH));
             const int x = static_cast<int>(random() % 80);
             Ellipse(window, x, 5, x + 9, 14);
             return true;
         }},
        {"the fill left out",
         [](std::mt19937&, Frame* frame, const Tools&, HDC) {
             frame->filled = false;
             return false;
         }},
        {"copied in part, a peg added",
         [](std::mt19937& random, Frame* frame, const Tools&, HDC) {
             const int left = static_cast<int>(random() % 40);
             const int top = static_cast<int>(random() % 30);
             frame->copied = RECT{left, top, left + 45, top + 35};
             frame->calls.push_back(kRandomPeg(random));
             return false;
         }},
    };
    const auto surfacePixels = [](HBITMAP bitmap) {
        PixelView view;
        EXPECT_TRUE(PlatformReadBitmapPixels(bitmap, &view));
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < view.height; ++y) {
            pixels.insert(pixels.end(), view.pixels + y * view.stride,
                          view.pixels + y * view.stride + view.width);
        }
        return pixels;
    };

    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        const Tools tools = MakeTools();
        HBITMAP surface = PlatformCreateWindowSurface(kWidth, kHeight);
        HDC window = PlatformCreateWindowDC(nullptr, surface, 0, 0, whole);
        HDC back = CreateCompatibleDC(window);
        HBITMAP backBitmap = CreateCompatibleBitmap(window, kWidth, kHeight);
        HGDIOBJ original = SelectObject(back, backBitmap);
        PlatformTakeSurfaceChanges(surface, whole);  // a new surface is changed all over
        std::mt19937 random(seed);
        Frame frame;
        frame.calls = RandomCalls(random, 40);
        for (int round = 0; round < 60; ++round) {
            // Unchanged frames at first, so that the history of the calls has been taken.
            const NamedChange& change =
                round < 3 ? kChanges[0] : kChanges[random() % std::size(kChanges)];
            SCOPED_TRACE(testing::Message()
                         << "seed " << seed << ", frame " << round << ", " << change.what);
            const bool drewOnWindow = change.apply(random, &frame, tools, window);
            const std::vector<std::uint32_t> before = surfacePixels(surface);
            if (frame.filled) {
                ASSERT_TRUE(BitBlt(back, 0, 0, kWidth, kHeight, nullptr, 0, 0, WHITENESS));
            }
            Replay(back, frame.calls, tools, 0, 0);
            const RECT& c = frame.copied;
            ASSERT_TRUE(BitBlt(window, c.left, c.top, c.right - c.left, c.bottom - c.top, back,
                               c.left, c.top, SRCCOPY));
            const RECT reported = PlatformTakeSurfaceChanges(surface, whole);

            const std::vector<std::uint32_t> after = surfacePixels(surface);
            RECT changed = {kWidth, kHeight, 0, 0};
            int failures = 0;
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    const std::size_t i = static_cast<std::size_t>(y) * kWidth + x;
                    const bool inCopy = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                    const std::uint32_t expected = inCopy ? Pixel(backBitmap, x, y) : before[i];
                    if (after[i] != expected && ++failures <= 3) {
                        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex
                                      << after[i] << ", expected " << expected;
                    }
                    if (after[i] != before[i]) {
                        changed = {std::min<LONG>(changed.left, x), std::min<LONG>(changed.top, y),
                                   std::max<LONG>(changed.right, x + 1),
                                   std::max<LONG>(changed.bottom, y + 1)};
                    }
                }
            }
            const RECT expected = drewOnWindow                   ? whole
                                  : changed.left < changed.right ? changed
                                                                 : RECT{0, 0, 0, 0};
            EXPECT_TRUE(reported.left == expected.left && reported.top == expected.top &&
                        reported.right == expected.right && reported.bottom == expected.bottom)
                << "reported " << reported.left << "," << reported.top << "," << reported.right
                << "," << reported.bottom << ", changed " << expected.left << "," << expected.top
                << "," << expected.right << "," << expected.bottom;

            frame.filled = true;
            frame.copied = whole;
            frame.calls.erase(
                std::remove_if(frame.calls.begin(), frame.calls.end(),
                               [](const Call& call) { return call.kind == CallKind::Poke; }),
                frame.calls.end());
        }
        SelectObject(back, original);
        DeleteObject(backBitmap);
        DeleteDC(back);
        PlatformDeleteWindowDC(window);
        DeleteObject(surface);
        FreeTools(tools);
    }
}

}  // namespace
