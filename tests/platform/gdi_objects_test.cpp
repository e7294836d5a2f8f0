// GDI objects as Win32 defines them: a memory DC's starting state, the formats compatible
// bitmaps take, who may select and delete what and when, the count of live objects, the bridge
// the window system uses, and a table of bad calls that must fail with Win32's value.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/gdi_bridge.h"
#include "tests/platform/gdi_test_support.h"

namespace {

using gdi_test::CountsDifference;

bool IsMono(HBITMAP bitmap) {
    PixelView view;
    std::uint32_t rgb;
    return !PlatformBitmapPixels(bitmap, &view) && PlatformReadPixel(bitmap, 0, 0, &rgb);
}

PixelView ViewOf(HBITMAP bitmap) {
    PixelView view = {nullptr, 0, 0, 0};
    EXPECT_TRUE(PlatformBitmapPixels(bitmap, &view));
    return view;
}

HDC ScreenDC() {
    return PlatformCreateWindowDC(nullptr, nullptr, 0, 0, RECT{0, 0, 0, 0});
}

TEST(GdiObjects, MemoryDCStartsWithWin32Defaults) {
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    HBITMAP original = PlatformSelectedBitmap(dc);
    std::uint32_t rgb = 0x123456;
    EXPECT_TRUE(PlatformReadPixel(original, 0, 0, &rgb));
    EXPECT_EQ(rgb, 0u);
    EXPECT_FALSE(PlatformReadPixel(original, 1, 0, &rgb)) << "the default bitmap is 1 x 1";
    EXPECT_TRUE(IsMono(original));

    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, GetStockObject(GRAY_BRUSH)), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SetTextColor(dc, RGB(9, 9, 9)), RGB(0, 0, 0));
    EXPECT_EQ(SetBkColor(dc, RGB(9, 9, 9)), RGB(255, 255, 255));
    POINT previous = {-1, -1};
    EXPECT_TRUE(MoveToEx(dc, 7, 8, &previous));
    EXPECT_EQ(previous.x, 0);
    EXPECT_EQ(previous.y, 0);
    EXPECT_TRUE(MoveToEx(dc, 0, 0, &previous));
    EXPECT_EQ(previous.x, 7);
    EXPECT_EQ(previous.y, 8);

    // Nothing is drawn on the shared default bitmap.
    EXPECT_TRUE(BitBlt(dc, 0, 0, 1, 1, nullptr, 0, 0, WHITENESS));
    EXPECT_TRUE(Rectangle(dc, -1, -1, 3, 3));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(pen));
}

TEST(GdiObjects, CompatibleBitmapTakesTheFormatOfWhatTheDCDrawsOn) {
    HDC screen = ScreenDC();
    HDC fresh = CreateCompatibleDC(nullptr);
    HDC fromScreen = CreateCompatibleDC(screen);
    HBITMAP colour = CreateCompatibleBitmap(screen, 4, 3);
    HBITMAP mono = CreateCompatibleBitmap(fresh, 4, 3);
    EXPECT_FALSE(IsMono(colour));
    EXPECT_TRUE(IsMono(mono));
    EXPECT_TRUE(IsMono(CreateCompatibleBitmap(fromScreen, 0, 5))) << "zero size: 1 x 1 mono";

    SelectObject(fresh, colour);
    HBITMAP likeColour = CreateCompatibleBitmap(fresh, 2, 2);
    SelectObject(fromScreen, mono);
    HBITMAP likeMono = CreateCompatibleBitmap(fromScreen, 2, 2);
    EXPECT_FALSE(IsMono(likeColour));
    EXPECT_TRUE(IsMono(likeMono));

    HBITMAP surface = PlatformCreateColorBitmap(8, 8, nullptr);
    HDC window = PlatformCreateWindowDC(nullptr, surface, 2, 2, RECT{0, 0, 8, 8});
    HBITMAP fromWindow = CreateCompatibleBitmap(window, 2, 2);
    EXPECT_FALSE(IsMono(fromWindow));

    PlatformDeleteWindowDC(window);
    PlatformDeleteWindowDC(screen);
    EXPECT_TRUE(DeleteDC(fresh));
    EXPECT_TRUE(DeleteDC(fromScreen));
    for (HBITMAP bitmap : {colour, mono, likeColour, likeMono, surface, fromWindow}) {
        EXPECT_TRUE(DeleteObject(bitmap));
    }
}

TEST(GdiObjects, SelectionAndDeletionFollowWin32Rules) {
    HDC a = CreateCompatibleDC(nullptr);
    HDC b = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, nullptr);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    const GdiObjectTotals start = PlatformGdiTotals();

    HGDIOBJ original = SelectObject(a, bitmap);
    EXPECT_EQ(original, PlatformSelectedBitmap(b));
    EXPECT_EQ(SelectObject(b, bitmap), nullptr) << "a bitmap lives in one DC at a time";
    EXPECT_EQ(SelectObject(a, bitmap), bitmap) << "selecting it again where it is, is fine";
    EXPECT_FALSE(DeleteObject(bitmap)) << "a selected bitmap can't be deleted";
    EXPECT_EQ(SelectObject(a, original), bitmap);
    EXPECT_EQ(SelectObject(b, bitmap), original);

    // A selected pen goes when the last DC holding it lets go.
    SelectObject(a, pen);
    SelectObject(b, pen);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_EQ(PlatformGdiTotals().deletedPens, start.deletedPens);
    HDC c = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(c, pen), nullptr) << "a pen waiting to go can't be selected anew";
    EXPECT_EQ(SelectObject(a, GetStockObject(BLACK_PEN)), pen);
    EXPECT_EQ(PlatformGdiTotals().deletedPens, start.deletedPens);
    EXPECT_TRUE(DeleteDC(b)) << "deleting the DC releases its bitmap and its pen";
    EXPECT_EQ(PlatformGdiTotals().deletedPens, start.deletedPens + 1);
    EXPECT_FALSE(DeleteObject(pen)) << "the pen is gone";
    EXPECT_TRUE(DeleteObject(bitmap));

    // Stock objects survive DeleteObject and stay usable.
    for (int stock : {WHITE_BRUSH, GRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN, BLACK_PEN}) {
        EXPECT_TRUE(DeleteObject(GetStockObject(stock))) << stock;
        EXPECT_NE(SelectObject(c, GetStockObject(stock)), nullptr) << stock;
    }
    EXPECT_TRUE(DeleteDC(a));
    EXPECT_TRUE(DeleteDC(c));
}

TEST(GdiObjects, LiveCountsAndTotalsTrackEveryObject) {
    const GdiObjectCounts before = PlatformLiveGdiObjects();
    const GdiObjectTotals totals = PlatformGdiTotals();
    HDC screen = ScreenDC();
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP colour = CreateCompatibleBitmap(screen, 3, 3);
    HBITMAP mono = CreateBitmap(3, 3, 1, 1, nullptr);
    HPEN pen = CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    HBITMAP surface = PlatformCreateWindowSurface(5, 5);

    // A window surface is the window system's, never one of the program's bitmaps.
    GdiObjectCounts expected = before;
    expected.memoryDCs += 1;
    expected.windowDCs += 1;
    expected.colorBitmaps += 1;
    expected.monoBitmaps += 1;
    expected.pens += 1;
    EXPECT_EQ(CountsDifference(expected, PlatformLiveGdiObjects()), "");
    PixelView view = ViewOf(surface);
    EXPECT_EQ(view.width, 5);
    EXPECT_EQ(view.pixels[4 * view.stride + 4], 0xFFFFFFu) << "a surface starts white";

    // Window DCs count as DCs whatever they draw on; the bitmaps under them stay as they were.
    HDC window = PlatformCreateWindowDC(nullptr, surface, 0, 0, RECT{0, 0, 5, 5});
    HDC overColour = PlatformCreateWindowDC(nullptr, colour, 0, 0, RECT{0, 0, 3, 3});
    expected.windowDCs += 2;
    EXPECT_EQ(CountsDifference(expected, PlatformLiveGdiObjects()), "");

    PlatformDeleteWindowDC(overColour);
    PlatformDeleteWindowDC(window);
    PlatformDeleteWindowDC(screen);
    EXPECT_TRUE(DeleteDC(memory));
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(colour), static_cast<HGDIOBJ>(mono),
                           static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(surface)}) {
        EXPECT_TRUE(DeleteObject(object));
    }
    EXPECT_EQ(CountsDifference(before, PlatformLiveGdiObjects()), "");
    const GdiObjectTotals after = PlatformGdiTotals();
    EXPECT_EQ(after.createdDCs - totals.createdDCs, 4);
    EXPECT_EQ(after.deletedDCs - totals.deletedDCs, 4);
    EXPECT_EQ(after.createdBitmaps - totals.createdBitmaps, 2);
    EXPECT_EQ(after.deletedBitmaps - totals.deletedBitmaps, 2);
    EXPECT_EQ(after.createdPens - totals.createdPens, 1);
    EXPECT_EQ(after.deletedPens - totals.deletedPens, 1);
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// What a window's surface reports as changed since it was last taken: copies give the bounds
// of the pixels they really changed, any other drawing the whole surface; changes stay until
// an area that holds them all takes them.
TEST(GdiBridge, SurfaceChangesAreWhatCopiesChangedAndAllElse) {
    const RECT whole = {0, 0, 40, 30};
    HBITMAP surface = PlatformCreateWindowSurface(40, 30);
    HDC window = PlatformCreateWindowDC(nullptr, surface, 0, 0, whole);
    HDC memory = CreateCompatibleDC(window);
    HBITMAP picture = CreateCompatibleBitmap(window, 40, 30);
    HGDIOBJ previous = SelectObject(memory, picture);
    ASSERT_TRUE(BitBlt(memory, 0, 0, 40, 30, nullptr, 0, 0, WHITENESS));

    EXPECT_TRUE(SameRect(PlatformTakeSurfaceChanges(surface, whole), whole)) << "a new surface";
    EXPECT_TRUE(SameRect(PlatformTakeSurfaceChanges(surface, whole), RECT{}));

    struct Case {
        const char* what;
        RECT black;    // drawn black into the picture before it is copied whole
        RECT changed;  // then reported for the whole surface
    };
    const Case cases[] = {
        {"the same white picture again", {}, {}},
        {"one pixel", {7, 5, 8, 6}, {7, 5, 8, 6}},
        {"the same picture again", {7, 5, 8, 6}, {}},
        {"a block at the right edge", {30, 10, 40, 20}, {7, 5, 40, 20}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(BitBlt(memory, 0, 0, 40, 30, nullptr, 0, 0, WHITENESS));
        ASSERT_TRUE(BitBlt(memory, c.black.left, c.black.top, c.black.right - c.black.left,
                           c.black.bottom - c.black.top, nullptr, 0, 0, BLACKNESS));
        ASSERT_TRUE(BitBlt(window, 0, 0, 40, 30, memory, 0, 0, SRCCOPY));
        const RECT got = PlatformTakeSurfaceChanges(surface, whole);
        EXPECT_TRUE(SameRect(got, c.changed)) << c.what << ": " << got.left << "," << got.top << ","
                                              << got.right << "," << got.bottom;
    }
    // A white frame drops the block. A part taken that does not hold all of it reports its
    // share, and the whole change stays for the next.
    ASSERT_TRUE(BitBlt(memory, 0, 0, 40, 30, nullptr, 0, 0, WHITENESS));
    ASSERT_TRUE(BitBlt(window, 0, 0, 40, 30, memory, 0, 0, SRCCOPY));
    EXPECT_TRUE(
        SameRect(PlatformTakeSurfaceChanges(surface, RECT{0, 0, 35, 15}), RECT{30, 10, 35, 15}));
    EXPECT_TRUE(SameRect(PlatformTakeSurfaceChanges(surface, whole), RECT{30, 10, 40, 20}));

    // Drawing other than a blit: the whole surface, also for a later copy of no change.
    EXPECT_TRUE(Ellipse(window, 1, 1, 5, 5));
    ASSERT_TRUE(BitBlt(window, 0, 0, 1, 1, window, 0, 0, SRCCOPY));
    EXPECT_TRUE(
        SameRect(PlatformTakeSurfaceChanges(surface, RECT{0, 0, 10, 10}), RECT{0, 0, 10, 10}));
    EXPECT_TRUE(SameRect(PlatformTakeSurfaceChanges(surface, whole), whole));
    EXPECT_TRUE(SameRect(PlatformTakeSurfaceChanges(surface, whole), RECT{}));

    SelectObject(memory, previous);
    DeleteObject(picture);
    DeleteDC(memory);
    PlatformDeleteWindowDC(window);
    DeleteObject(surface);
}

// Resizes in a seeded random order (narrower, wider, shorter, taller, empty, larger than ever),
// each checked against a plain model: the overlap keeps its pixels, everything else is white.
// A row one pixel longer than a block of 16 that differs only in that pixel; changes that a
// partial take leaves, joined by the next copy's.
TEST(GdiBridge, SurfaceChangesAtTheLastPixelAndPastAPartialTake) {
    const RECT whole = {0, 0, 17, 4};
    HBITMAP surface = PlatformCreateWindowSurface(17, 4);
    HDC window = PlatformCreateWindowDC(nullptr, surface, 0, 0, whole);
    PlatformTakeSurfaceChanges(surface, whole);
    std::vector<std::uint32_t> frame(17 * 4, 0xFFFFFF);
    struct Step {
        std::vector<int> black;  // x + 17 * y of the frame's black pixels, copied whole
        RECT taken;              // then taken
        RECT reported;
    };
    const Step steps[] = {
        {{16 + 17 * 2}, whole, {16, 2, 17, 3}},
        {{1}, {0, 0, 8, 4}, {1, 0, 8, 3}},  // the change is {1, 0, 17, 3}: all of it stays
        {{1, 5 + 17 * 3}, whole, {1, 0, 17, 4}},
        {{1, 5 + 17 * 3}, whole, {}},
    };
    for (const Step& step : steps) {
        std::fill(frame.begin(), frame.end(), 0xFFFFFF);
        for (int at : step.black) {
            frame[at] = 0;
        }
        PlatformDrawPixels(window, 17, 4, frame.data());
        const RECT got = PlatformTakeSurfaceChanges(surface, step.taken);
        EXPECT_TRUE(SameRect(got, step.reported))
            << got.left << "," << got.top << "," << got.right << "," << got.bottom;
        for (int at = 0; at < 17 * 4; ++at) {
            std::uint32_t rgb = 1;
            ASSERT_TRUE(PlatformReadPixel(surface, at % 17, at / 17, &rgb));
            ASSERT_EQ(rgb, frame[at]) << "pixel " << at % 17 << ", " << at / 17;
        }
    }
    PlatformDeleteWindowDC(window);
    DeleteObject(surface);
}

TEST(GdiBridge, ResizingKeepsTheOverlapAndWhitensTheRest) {
    const unsigned seed = 15;
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    int width = 7, height = 5;
    std::vector<std::uint32_t> model(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < model.size(); ++i) {
        model[i] = static_cast<std::uint32_t>(i + 1);
    }
    HBITMAP bitmap = PlatformCreateColorBitmap(width, height, model.data());
    for (int step = 1; step <= 300; ++step) {
        const int newWidth =
            std::uniform_int_distribution<int>(0, step % 50 == 0 ? 40 : 12)(random);
        const int newHeight = std::uniform_int_distribution<int>(0, 10)(random);
        std::vector<std::uint32_t> resized(static_cast<std::size_t>(newWidth) * newHeight,
                                           0xFFFFFF);
        for (int y = 0; y < std::min(height, newHeight); ++y) {
            for (int x = 0; x < std::min(width, newWidth); ++x) {
                resized[y * newWidth + x] = model[y * width + x];
            }
        }
        model.swap(resized);
        width = newWidth;
        height = newHeight;
        PlatformResizeColorBitmap(bitmap, width, height);
        const PixelView view = ViewOf(bitmap);
        ASSERT_EQ(view.width, width) << "step " << step;
        ASSERT_EQ(view.height, height) << "step " << step;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                ASSERT_EQ(view.pixels[y * view.stride + x], model[y * width + x])
                    << "step " << step << " at " << x << ", " << y;
            }
        }
        // New pixels for the next step, each its own value.
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if ((x + y + step) % 3 != 0) {
                    const auto value = static_cast<std::uint32_t>((step << 12) | (y << 6) | x);
                    model[y * width + x] = value;
                    view.pixels[y * view.stride + x] = value;
                }
            }
        }
    }
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(GdiBridge, ColourBitmapsAndWindowDCs) {
    const std::uint32_t pixels[6] = {0x010203, 0x040506, 0xFF070809, 0x0A0B0C, 0, 0xFFFFFF};
    HBITMAP bitmap = PlatformCreateColorBitmap(3, 2, pixels);
    PixelView view = ViewOf(bitmap);
    EXPECT_EQ(view.width, 3);
    EXPECT_EQ(view.height, 2);
    EXPECT_EQ(view.pixels[2], 0x070809u) << "the unused top byte is dropped";
    EXPECT_EQ(view.pixels[view.stride], 0x0A0B0Cu);

    PlatformResizeColorBitmap(bitmap, 4, 1);
    view = ViewOf(bitmap);
    EXPECT_EQ(view.width, 4);
    EXPECT_EQ(view.height, 1);
    EXPECT_EQ(view.pixels[1], 0x040506u);
    EXPECT_EQ(view.pixels[3], 0xFFFFFFu) << "new pixels are white";

    // A window DC: its (0, 0) at the origin, writes only inside the clip.
    PlatformResizeColorBitmap(bitmap, 6, 6);
    view = ViewOf(bitmap);
    std::fill(view.pixels, view.pixels + 6 * view.stride, 0x0000FF);
    const HWND owner = reinterpret_cast<HWND>(std::uintptr_t{0x5000});
    HDC dc = PlatformCreateWindowDC(owner, bitmap, 2, 1, RECT{1, 1, 4, 6});
    EXPECT_EQ(PlatformWindowOfDC(dc), owner);
    EXPECT_EQ(PlatformSelectedBitmap(dc), bitmap);
    EXPECT_TRUE(BitBlt(dc, -2, -1, 6, 6, nullptr, 0, 0, WHITENESS));
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 1 && x < 4 && y >= 1;
            EXPECT_EQ(view.pixels[y * view.stride + x], inside ? 0xFFFFFFu : 0x0000FFu)
                << x << ", " << y;
        }
    }
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255)) << "surface (2, 1)";
    EXPECT_EQ(GetPixel(dc, -2, 0), CLR_INVALID) << "surface (0, 1) is outside the clip";

    // A surface that shrinks under its DC: drawing keeps to what is left.
    PlatformResizeColorBitmap(bitmap, 2, 2);
    EXPECT_TRUE(Ellipse(dc, -2, -1, 6, 6));
    EXPECT_TRUE(BitBlt(dc, -2, -1, 6, 6, nullptr, 0, 0, BLACKNESS));
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID) << "surface (2, 1) is gone";
    EXPECT_EQ(GetPixel(dc, -1, 0), RGB(0, 0, 0)) << "surface (1, 1)";
    EXPECT_FALSE(DeleteDC(dc)) << "window DCs are released by the window system";
    PlatformDeleteWindowDC(dc);
    EXPECT_EQ(PlatformWindowOfDC(dc), nullptr);
    HDC memory = CreateCompatibleDC(nullptr);
    EXPECT_EQ(PlatformWindowOfDC(memory), nullptr);
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_FALSE(PlatformBitmapPixels(bitmap, &view));
}

TEST(GdiObjects, CreateBitmapReadsWin32RowLayouts) {
    // Monochrome rows are padded to 16 bits; a set bit is white.
    const unsigned char monoBits[] = {0xA0, 0xFF, 0x5F, 0xFF};
    HBITMAP mono = CreateBitmap(3, 2, 1, 1, monoBits);
    const std::uint32_t monoExpected[2][3] = {{0xFFFFFF, 0, 0xFFFFFF}, {0, 0xFFFFFF, 0}};
    const std::uint32_t colourBits[] = {0xFF112233, 0x00445566};
    HBITMAP colour = CreateBitmap(1, 2, 1, 32, colourBits);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            std::uint32_t rgb = 1;
            EXPECT_TRUE(PlatformReadPixel(mono, x, y, &rgb));
            EXPECT_EQ(rgb, monoExpected[y][x]) << x << ", " << y;
        }
    }
    std::uint32_t rgb = 1;
    EXPECT_TRUE(PlatformReadPixel(colour, 0, 0, &rgb));
    EXPECT_EQ(rgb, 0x112233u);
    EXPECT_TRUE(PlatformReadPixel(colour, 0, 1, &rgb));
    EXPECT_EQ(rgb, 0x445566u);
    EXPECT_TRUE(DeleteObject(mono));
    EXPECT_TRUE(DeleteObject(colour));
}

// Handles of every kind, some dead, for the table of bad calls.
struct BadHandles {
    HDC screen = ScreenDC();
    HDC memory = CreateCompatibleDC(nullptr);  // holds the 1 x 1 default bitmap only
    HDC drawable = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 1, nullptr);
    HBITMAP other = CreateBitmap(4, 4, 1, 1, nullptr);
    HBITMAP surface = PlatformCreateColorBitmap(4, 4, nullptr);
    HDC window = PlatformCreateWindowDC(nullptr, surface, 0, 0, RECT{0, 0, 4, 4});
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HPEN doomedPen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HDC deadDC = CreateCompatibleDC(nullptr);
    HBITMAP deadBitmap = CreateBitmap(2, 2, 1, 1, nullptr);
    HPEN deadPen = CreatePen(PS_SOLID, 1, 0);
    HDC garbage = reinterpret_cast<HDC>(std::uintptr_t{0x7FFF12345678});

    BadHandles() {
        SelectObject(drawable, bitmap);
        SelectObject(drawable, doomedPen);
        DeleteObject(doomedPen);
        DeleteDC(deadDC);
        DeleteObject(deadBitmap);
        DeleteObject(deadPen);
    }
    ~BadHandles() {
        PlatformDeleteWindowDC(window);
        PlatformDeleteWindowDC(screen);
        DeleteDC(memory);
        DeleteDC(drawable);
        DeleteObject(bitmap);
        DeleteObject(other);
        DeleteObject(surface);
        DeleteObject(pen);
    }
};

std::intptr_t Bits(const void* handle) {
    return reinterpret_cast<std::intptr_t>(handle);
}

TEST(GdiObjects, BadCallsFailWithWin32ValuesAndNeverCrash) {
    const GdiObjectCounts before = PlatformLiveGdiObjects();
    {
        BadHandles h;
        const std::intptr_t invalid = static_cast<std::intptr_t>(CLR_INVALID);
        HDC penAsDC = reinterpret_cast<HDC>(h.pen);
        HGDIOBJ dcAsObject = h.drawable;
        struct Case {
            const char* what;
            std::function<std::intptr_t()> call;
            std::intptr_t expected;
        };
        const std::vector<Case> cases = {
            {"select into null DC", [&] { return Bits(SelectObject(nullptr, h.pen)); }, 0},
            {"select into dead DC", [&] { return Bits(SelectObject(h.deadDC, h.pen)); }, 0},
            {"select into a pen", [&] { return Bits(SelectObject(penAsDC, h.pen)); }, 0},
            {"select into garbage", [&] { return Bits(SelectObject(h.garbage, h.pen)); }, 0},
            {"select null", [&] { return Bits(SelectObject(h.memory, nullptr)); }, 0},
            {"select dead bitmap", [&] { return Bits(SelectObject(h.memory, h.deadBitmap)); }, 0},
            {"select dead pen", [&] { return Bits(SelectObject(h.memory, h.deadPen)); }, 0},
            {"select a DC", [&] { return Bits(SelectObject(h.memory, dcAsObject)); }, 0},
            {"select HGDI_ERROR", [&] { return Bits(SelectObject(h.memory, HGDI_ERROR)); }, 0},
            {"select bitmap held elsewhere", [&] { return Bits(SelectObject(h.memory, h.bitmap)); },
             0},
            {"select bitmap into window DC", [&] { return Bits(SelectObject(h.window, h.other)); },
             0},
            {"select pen awaiting deletion",
             [&] { return Bits(SelectObject(h.memory, h.doomedPen)); }, 0},
            {"delete null DC", [&] { return std::intptr_t{DeleteDC(nullptr)}; }, FALSE},
            {"delete dead DC", [&] { return std::intptr_t{DeleteDC(h.deadDC)}; }, FALSE},
            {"delete window DC", [&] { return std::intptr_t{DeleteDC(h.window)}; }, FALSE},
            {"delete pen as DC", [&] { return std::intptr_t{DeleteDC(penAsDC)}; }, FALSE},
            {"delete null object", [&] { return std::intptr_t{DeleteObject(nullptr)}; }, FALSE},
            {"delete dead bitmap", [&] { return std::intptr_t{DeleteObject(h.deadBitmap)}; },
             FALSE},
            {"delete dead pen", [&] { return std::intptr_t{DeleteObject(h.deadPen)}; }, FALSE},
            {"delete a DC as object", [&] { return std::intptr_t{DeleteObject(dcAsObject)}; },
             FALSE},
            {"delete garbage", [&] { return std::intptr_t{DeleteObject(h.garbage)}; }, FALSE},
            {"delete selected bitmap", [&] { return std::intptr_t{DeleteObject(h.bitmap)}; },
             FALSE},
            {"delete stock brush",
             [&] { return std::intptr_t{DeleteObject(GetStockObject(GRAY_BRUSH))}; }, TRUE},
            {"stock object -1", [&] { return Bits(GetStockObject(-1)); }, 0},
            {"stock object 9", [&] { return Bits(GetStockObject(9)); }, 0},
            {"compatible DC of dead DC", [&] { return Bits(CreateCompatibleDC(h.deadDC)); }, 0},
            {"compatible bitmap of null DC",
             [&] { return Bits(CreateCompatibleBitmap(nullptr, 4, 4)); }, 0},
            {"compatible bitmap of dead DC",
             [&] { return Bits(CreateCompatibleBitmap(h.deadDC, 4, 4)); }, 0},
            {"compatible bitmap negative",
             [&] { return Bits(CreateCompatibleBitmap(h.screen, -1, 4)); }, 0},
            {"compatible bitmap huge",
             [&] { return Bits(CreateCompatibleBitmap(h.screen, 1 << 20, 1 << 20)); }, 0},
            {"bitmap with two planes", [&] { return Bits(CreateBitmap(4, 4, 2, 1, nullptr)); }, 0},
            {"bitmap of 8 bits", [&] { return Bits(CreateBitmap(4, 4, 1, 8, nullptr)); }, 0},
            {"bitmap negative", [&] { return Bits(CreateBitmap(4, -4, 1, 1, nullptr)); }, 0},
            {"wide pen", [&] { return Bits(CreatePen(PS_SOLID, 3, 0)); }, 0},
            {"dashed pen", [&] { return Bits(CreatePen(1, 1, 0)); }, 0},
            {"rectangle on dead DC", [&] { return std::intptr_t{Rectangle(h.deadDC, 0, 0, 2, 2)}; },
             FALSE},
            {"ellipse on garbage", [&] { return std::intptr_t{Ellipse(h.garbage, 0, 0, 9, 9)}; },
             FALSE},
            {"ellipse too large",
             [&] { return std::intptr_t{Ellipse(h.drawable, 0, 0, 40000, 9)}; }, FALSE},
            {"move on null DC", [&] { return std::intptr_t{MoveToEx(nullptr, 0, 0, nullptr)}; },
             FALSE},
            {"line on dead DC", [&] { return std::intptr_t{LineTo(h.deadDC, 3, 3)}; }, FALSE},
            {"text colour on dead DC",
             [&] { return static_cast<std::intptr_t>(SetTextColor(h.deadDC, 0)); }, invalid},
            {"background on pen",
             [&] { return static_cast<std::intptr_t>(SetBkColor(penAsDC, 0)); }, invalid},
            {"pixel of dead DC",
             [&] { return static_cast<std::intptr_t>(GetPixel(h.deadDC, 0, 0)); }, invalid},
            {"pixel outside",
             [&] { return static_cast<std::intptr_t>(GetPixel(h.drawable, 4, 0)); }, invalid},
            {"pixel at -1", [&] { return static_cast<std::intptr_t>(GetPixel(h.drawable, 0, -1)); },
             invalid},
            {"pixel of screen",
             [&] { return static_cast<std::intptr_t>(GetPixel(h.screen, 0, 0)); }, invalid},
            {"pixel of default bitmap",
             [&] { return static_cast<std::intptr_t>(GetPixel(h.memory, 0, 0)); }, 0},
            {"blit to dead DC",
             [&] { return std::intptr_t{BitBlt(h.deadDC, 0, 0, 2, 2, h.drawable, 0, 0, SRCCOPY)}; },
             FALSE},
            {"blit from dead DC",
             [&] { return std::intptr_t{BitBlt(h.drawable, 0, 0, 2, 2, h.deadDC, 0, 0, SRCCOPY)}; },
             FALSE},
            {"blit without source",
             [&] { return std::intptr_t{BitBlt(h.drawable, 0, 0, 2, 2, nullptr, 0, 0, SRCAND)}; },
             FALSE},
            {"blit from screen",
             [&] { return std::intptr_t{BitBlt(h.drawable, 0, 0, 2, 2, h.screen, 0, 0, SRCCOPY)}; },
             FALSE},
            {"blit unknown operation",
             [&] {
                 return std::intptr_t{BitBlt(h.drawable, 0, 0, 2, 2, h.window, 0, 0, 0xF00021)};
             },
             FALSE},
            {"blit negative width",
             [&] {
                 return std::intptr_t{BitBlt(h.drawable, 2, 0, -2, 2, h.window, 0, 0, SRCCOPY)};
             },
             FALSE},
            {"blit zero height",
             [&] { return std::intptr_t{BitBlt(h.drawable, 0, 0, 2, 0, h.window, 0, 0, SRCCOPY)}; },
             TRUE},
            {"blit wholly outside",
             [&] {
                 return std::intptr_t{BitBlt(h.drawable, 9, 9, 2, 2, h.window, 0, 0, BLACKNESS)};
             },
             TRUE},
            {"blit to DC without bitmap",
             [&] { return std::intptr_t{BitBlt(h.memory, 0, 0, 2, 2, h.window, 0, 0, SRCCOPY)}; },
             TRUE},
            {"blit to screen",
             [&] { return std::intptr_t{BitBlt(h.screen, 0, 0, 2, 2, h.window, 0, 0, SRCCOPY)}; },
             TRUE},
            {"blit far outside",
             [&] {
                 return std::intptr_t{BitBlt(h.drawable, 0x7FFFFFF0, -0x7FFFFFF0, 0x7FFFFFFF,
                                             0x7FFFFFFF, h.window, -0x7FFFFFFF, 0x7FFFFFFF,
                                             SRCINVERT)};
             },
             TRUE},
            {"rectangle far outside",
             [&] { return std::intptr_t{Rectangle(h.window, -0x7FFFFFFF, 0, 0x7FFFFFFF, 2)}; },
             TRUE},
            {"line far outside",
             [&] {
                 MoveToEx(h.window, -0x7FFFFFFF, 1, nullptr);
                 return std::intptr_t{LineTo(h.window, 0x7FFFFFFF, 1)};
             },
             TRUE},
        };
        for (const Case& c : cases) {
            EXPECT_EQ(c.call(), c.expected) << c.what;
        }
        std::uint32_t rgb = 0;
        EXPECT_FALSE(PlatformReadPixel(h.deadBitmap, 0, 0, &rgb));
        EXPECT_FALSE(PlatformBitmapPixels(h.bitmap, nullptr));
        EXPECT_EQ(PlatformSelectedBitmap(h.deadDC), nullptr);
        EXPECT_EQ(PlatformCreateWindowDC(nullptr, h.bitmap, 0, 0, RECT{0, 0, 1, 1}), nullptr)
            << "a window surface is colour";
        EXPECT_EQ(PlatformCreateWindowSurface(-1, 4), nullptr);
        EXPECT_EQ(PlatformCreateWindowSurface(40000, 1), nullptr);
        PlatformDeleteWindowDC(h.memory);
        EXPECT_NE(PlatformSelectedBitmap(h.memory), nullptr) << "not a window DC: left alone";
        PlatformResizeColorBitmap(h.deadBitmap, 3, 3);
        PlatformResizeColorBitmap(h.bitmap, 3, 3);
        EXPECT_TRUE(PlatformReadPixel(h.bitmap, 3, 3, &rgb)) << "a mono bitmap is not resized";
    }
    EXPECT_EQ(CountsDifference(before, PlatformLiveGdiObjects()), "");
}

}  // namespace
