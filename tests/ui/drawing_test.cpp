// The drawing routines against reference renderings made by a real GDI: the empty rows, a
// row's pegs and feedback pegs, and the masked peg, every pixel compared.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi_bridge.h"
#include "tests/ui/ui_test_support.h"
#include "ui/drawing.h"

namespace {

const std::string kFixtureDir = VEXAPEG_FIXTURE_DIR;
constexpr std::uint32_t kBlue = 0x2040A0;

// A memory DC over a new colour bitmap of the given pixels. The bitmaps stay alive: a peg
// bitmap may still be selected in DrawPeg's own DC, and the others are a few kilobytes.
HDC SurfaceWith(int width, int height, const std::vector<std::uint32_t>& pixels) {
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, PlatformCreateColorBitmap(width, height, pixels.data()));
    return dc;
}

HDC SolidSurface(int width, int height, std::uint32_t rgb) {
    return SurfaceWith(width, height, std::vector<std::uint32_t>(width * height, rgb));
}

std::vector<std::uint32_t> Pattern(int width, int height, std::uint32_t (*pixel)(int, int)) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(pixel(x, y));
        }
    }
    return pixels;
}

std::uint32_t Checker(int x, int y) {
    return (x / 3 + y / 3) % 2 == 0 ? 0x00AAAA : 0xFAC878;
}

std::uint32_t Gradient(int x, int y) {
    return (std::uint32_t((8 * x + 4) % 256) << 16) | (std::uint32_t((8 * y + 2) % 256) << 8) |
           std::uint32_t((255 - 4 * (x + y)) % 256);
}

struct Pens {
    HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HPEN black = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    ~Pens() {
        DeleteObject(white);
        DeleteObject(black);
    }
};

void ExpectMatchesFixture(HDC dc, const std::string& file) {
    Picture expected;
    std::string error;
    ASSERT_TRUE(ReadPicture(kFixtureDir + "/" + file, &expected, &error)) << error;
    EXPECT_TRUE(PixelsMatch(dc, expected)) << file;
}

struct EmptyRowCase {
    const char* file;
    int width, height;
    std::uint32_t background;
    bool whitePenFirst;  // as a row drawn before leaves the DC
    int left, top, right, bottom;
    bool feedbackHoles;
};

TEST(DrawEmptyRow, MatchesReferenceRenderings) {
    const EmptyRowCase cases[] = {
        {"f_row270_fb_0_0_fresh.ppm", 280, 50, kWhite, false, 0, 0, 270, 40, true},
        {"f_row270_fb_3_5_fresh.ppm", 280, 50, kWhite, false, 3, 5, 273, 45, true},
        {"f_row270_fb_0_0_whitepen.ppm", 280, 50, kWhite, true, 0, 0, 270, 40, true},
        {"f_row270_fb_3_5_whitepen.ppm", 280, 50, kWhite, true, 3, 5, 273, 45, true},
        {"f_row210_nofb_0_0_fresh.ppm", 280, 50, kWhite, false, 0, 0, 210, 40, false},
        {"f_row210_nofb_3_5_fresh.ppm", 280, 50, kWhite, false, 3, 5, 213, 45, false},
        {"f_row210_nofb_0_0_whitepen.ppm", 280, 50, kWhite, true, 0, 0, 210, 40, false},
        {"f_row210_nofb_3_5_whitepen.ppm", 280, 50, kWhite, true, 3, 5, 213, 45, false},
        // A blue ground shows the white left edge one pixel below the row.
        {"f_row270_fb_3_5_fresh_bluebg.ppm", 280, 50, kBlue, false, 3, 5, 273, 45, true},
        // The computer row's image: the edges at x = 270 and y = 40 fall outside.
        {"f_rowimage_270x40.ppm", 270, 40, kWhite, false, 0, 0, 270, 40, true},
    };
    Pens pens;
    for (const EmptyRowCase& c : cases) {
        HDC dc = SolidSurface(c.width, c.height, c.background);
        if (c.whitePenFirst) {
            SelectObject(dc, pens.white);
        }
        DrawEmptyRow(dc, c.left, c.top, c.right, c.bottom, pens.white, pens.black, c.feedbackHoles);
        ExpectMatchesFixture(dc, c.file);
        DeleteDC(dc);
    }
}

TEST(DrawRowPegs, MatchesReferenceRenderings) {
    struct Case {
        const char* file;
        int right;
        bool feedbackHoles;
        Code holes;
        Feedback feedback;
    };
    const Case cases[] = {
        {"f_pegs_6531_fb2100.ppm", 273, true, {6, 5, 3, 1}, {2, 1, 0, 0}},
        {"f_pegs_1204_fb2210.ppm", 273, true, {1, 2, 0, 4}, {2, 2, 1, 0}},
        // The code-setting row's marker 3 draws no feedback peg.
        {"f_pegs_6531_fb3000_row210.ppm", 213, false, {6, 5, 3, 1}, {3, 0, 0, 0}},
    };
    const std::uint32_t kSolidPegs[kColorCount] = {0xC81E28, 0x1EA03C, 0x283CD2,
                                                   0xE6D228, 0x963CB4, 0xFA8C14};
    HBITMAP pegs[kColorCount];
    for (int c = 0; c < kColorCount; ++c) {
        std::vector<std::uint32_t> solid(32 * 32, kSolidPegs[c]);
        pegs[c] = PlatformCreateColorBitmap(32, 32, solid.data());
    }
    Pens pens;
    for (const Case& c : cases) {
        HDC dc = SolidSurface(280, 50, kWhite);
        SelectObject(dc, pens.white);
        DrawEmptyRow(dc, 3, 5, c.right, 45, pens.white, pens.black, c.feedbackHoles);
        DrawRowPegs(dc, 3, 5, c.right, c.holes, c.feedback, pegs);
        ExpectMatchesFixture(dc, c.file);
        DeleteDC(dc);
    }
}

TEST(DrawPeg, MasksTheDiscAtAnyPlaceAndTwiceLikeOnce) {
    struct Case {
        const char* file;
        int x, y;
        int times;
    };
    const Case cases[] = {
        {"e_peg_at_5_5.ppm", 5, 5, 1},
        {"e_peg_at_0_0.ppm", 0, 0, 1},
        {"e_peg_at_m10_m7.ppm", -10, -7, 1},
        {"e_peg_twice_5_5.ppm", 5, 5, 2},
    };
    for (const Case& c : cases) {
        HDC dc = SurfaceWith(50, 50, Pattern(50, 50, Checker));
        std::vector<std::uint32_t> gradient = Pattern(32, 32, Gradient);
        HBITMAP peg = PlatformCreateColorBitmap(32, 32, gradient.data());
        for (int i = 0; i < c.times; ++i) {
            DrawPeg(dc, c.x, c.y, peg);
        }
        ExpectMatchesFixture(dc, c.file);
        // The peg picture itself is black outside the disc afterwards.
        HDC pegView = CreateCompatibleDC(nullptr);
        HBITMAP other = PlatformCreateColorBitmap(32, 32, nullptr);
        DrawPeg(dc, 100, 100, other);  // takes `peg` out of DrawPeg's DC, off the surface
        SelectObject(pegView, peg);
        ExpectMatchesFixture(pegView, "e_peg_bitmap_after.ppm");
        DeleteDC(pegView);
        DeleteDC(dc);
    }
}

TEST(DrawPeg, KeepsItsThreeObjectsAfterTheFirstCall) {
    HDC dc = SolidSurface(40, 40, kWhite);
    std::vector<std::uint32_t> solid(32 * 32, 0xC81E28);
    HBITMAP peg = PlatformCreateColorBitmap(32, 32, solid.data());
    DrawPeg(dc, 0, 0, peg);
    PegDrawingObjects first = CurrentPegDrawingObjects();
    ASSERT_NE(first.pegDC, nullptr);
    ASSERT_NE(first.maskBitmap, nullptr);
    ASSERT_NE(first.maskDC, nullptr);
    GdiObjectTotals before = PlatformGdiTotals();
    DrawPeg(dc, 4, 4, peg);
    GdiObjectTotals after = PlatformGdiTotals();
    PegDrawingObjects second = CurrentPegDrawingObjects();
    EXPECT_EQ(second.pegDC, first.pegDC);
    EXPECT_EQ(second.maskBitmap, first.maskBitmap);
    EXPECT_EQ(second.maskDC, first.maskDC);
    EXPECT_EQ(after.createdDCs, before.createdDCs);
    EXPECT_EQ(after.createdBitmaps, before.createdBitmaps);
    DeleteDC(dc);
}

}  // namespace
