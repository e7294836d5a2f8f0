// Redraws every reference picture of the GDI fixtures folder through the public Win32 calls,
// with the call list recorded beside the pictures, and compares every pixel. The peg, row and
// row-peg pictures are drawn by the game's own drawing routines (ui/drawing.h), in the order
// the pictures were made, because its peg DC and mask live for the whole run.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/gdi_bridge.h"
#include "tests/platform/gdi_test_support.h"
#include "tests/support/pictures.h"
#include "ui/drawing.h"

namespace {

using gdi_test::CountsDifference;

// The fixtures' background patterns.
using Pattern = std::uint32_t (*)(int x, int y);

std::uint32_t Blue(int, int) {
    return 0x2040A0;
}  // RGB(32, 64, 160)
std::uint32_t Checker(int x, int y) {
    return (x / 3 + y / 3) % 2 == 0 ? 0x00AAAA : 0xFAC878;
}
std::uint32_t Gradient(int x, int y) {
    return (((8 * x + 4) & 0xFF) << 16) | (((8 * y + 2) & 0xFF) << 8) |
           ((255 - 4 * (x + y)) & 0xFF);
}
std::uint32_t MonoTest(int x, int y) {
    if (x == y) {
        return 0xFFFFFF;
    }
    if (x == 31 - y) {
        return 0xFEFFFF;
    }
    if (x >= 4 && x <= 7 && y >= 20 && y <= 23) {
        return 0x808080;
    }
    return Gradient(x, y);
}

// What stays from the first fixture to the last: the screen DC, the two pens, the six solid
// pegs, and every peg bitmap the peg DC may still hold.
struct DrawingRun {
    HDC screen = nullptr;
    HPEN whitePen = nullptr;
    HPEN blackPen = nullptr;
    HBITMAP pegs[7] = {};           // by colour 1..6, entry 0 unused
    HBITMAP gradientPeg = nullptr;  // the latest fresh gradient peg
    std::vector<HBITMAP> pegBitmaps;
};

HBITMAP ColourBitmap(const DrawingRun& run, int width, int height, Pattern pattern) {
    HBITMAP bitmap = CreateCompatibleBitmap(run.screen, width, height);
    PixelView view;
    if (pattern != nullptr && PlatformBitmapPixels(bitmap, &view)) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                view.pixels[y * view.stride + x] = pattern(x, y);
            }
        }
    }
    return bitmap;
}

HBITMAP FreshGradientPeg(DrawingRun& run) {
    run.gradientPeg = ColourBitmap(run, 32, 32, Gradient);
    run.pegBitmaps.push_back(run.gradientPeg);
    return run.gradientPeg;
}

// The six solid pegs, made once before the first picture that shows them.
void MakeSolidPegs(DrawingRun& run) {
    static const std::uint32_t kPegColours[7] = {0,        0xC81E28, 0x1EA03C, 0x283CD2,
                                                 0xE6D228, 0x963CB4, 0xFA8C14};
    if (run.pegs[1] != nullptr) {
        return;
    }
    for (int c = 1; c <= 6; ++c) {
        run.pegs[c] = ColourBitmap(run, 32, 32, nullptr);
        PixelView view;
        if (PlatformBitmapPixels(run.pegs[c], &view)) {
            std::fill(view.pixels, view.pixels + 32 * view.stride, kPegColours[c]);
        }
        run.pegBitmaps.push_back(run.pegs[c]);
    }
}

// A fixture's destination: its DC, its bitmap and the bitmap the DC started with.
struct Canvas {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ original;
};

Canvas ColourCanvas(const DrawingRun& run, int width, int height, Pattern pattern) {
    HBITMAP bitmap = ColourBitmap(run, width, height, pattern);
    HDC dc = CreateCompatibleDC(run.screen);
    return Canvas{dc, bitmap, SelectObject(dc, bitmap)};
}

Canvas MonoCanvas(int width, int height) {
    HBITMAP bitmap = CreateBitmap(width, height, 1, 1, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    return Canvas{dc, bitmap, SelectObject(dc, bitmap)};
}

Picture ReadBitmap(HBITMAP bitmap, int width, int height) {
    Picture image;
    image.width = width;
    image.height = height;
    image.rgb.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t rgb = 0xDEADBE;
            PlatformReadPixel(bitmap, x, y, &rgb);
            image.rgb[static_cast<std::size_t>(y) * width + x] = rgb;
        }
    }
    return image;
}

// Takes the bitmap out of its DC, reads it, and frees both.
Picture Finish(const Canvas& canvas, int width, int height) {
    SelectObject(canvas.dc, canvas.original);
    Picture image = ReadBitmap(canvas.bitmap, width, height);
    EXPECT_TRUE(DeleteDC(canvas.dc));
    EXPECT_TRUE(DeleteObject(canvas.bitmap));
    return image;
}

// Ellipses with the white pen and one brush on the blue background.
Picture DrawEllipses(const DrawingRun& run, int width, int height, int brush,
                     const std::vector<RECT>& boxes) {
    const Canvas canvas = ColourCanvas(run, width, height, Blue);
    SelectObject(canvas.dc, run.whitePen);
    SelectObject(canvas.dc, GetStockObject(brush));
    for (const RECT& box : boxes) {
        Ellipse(canvas.dc, box.left, box.top, box.right, box.bottom);
    }
    return Finish(canvas, width, height);
}

// The ellipse sizes the game uses, each at three offsets.
const std::vector<RECT> kGameEllipses = {{1, 1, 33, 33},    {40, 2, 72, 34},   {3, 41, 35, 73},
                                         {80, 1, 90, 11},   {93, 4, 103, 14},  {81, 42, 91, 52},
                                         {110, 1, 125, 16}, {128, 2, 143, 17}, {111, 44, 126, 59},
                                         {146, 1, 151, 6},  {153, 4, 158, 9},  {147, 43, 152, 48}};

std::vector<RECT> EllipseGrid(const std::vector<int>& sizes, int pitch) {
    std::vector<RECT> boxes;
    for (std::size_t j = 0; j < sizes.size(); ++j) {
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const int x = 2 + pitch * static_cast<int>(i);
            const int y = 2 + pitch * static_cast<int>(j);
            boxes.push_back(RECT{x, y, x + sizes[i], y + sizes[j]});
        }
    }
    return boxes;
}

Picture DrawRectangles(const DrawingRun& run) {
    const Canvas canvas = ColourCanvas(run, 70, 40, Blue);
    SelectObject(canvas.dc, GetStockObject(GRAY_BRUSH));
    const RECT blackBoxes[] = {{2, 2, 20, 14},  {24, 2, 25, 3}, {28, 2, 30, 4}, {33, 2, 36, 5},
                               {39, 2, 40, 12}, {43, 2, 53, 3}, {58, 3, 75, 12}};
    const RECT whiteBoxes[] = {{2, 20, 20, 32},  {24, 20, 25, 21}, {28, 20, 30, 22},
                               {33, 20, 36, 23}, {39, 20, 40, 30}, {43, 20, 53, 21},
                               {-4, 34, 10, 46}, {44, 24, 44, 30}};
    SelectObject(canvas.dc, run.blackPen);
    for (const RECT& box : blackBoxes) {
        Rectangle(canvas.dc, box.left, box.top, box.right, box.bottom);
    }
    SelectObject(canvas.dc, run.whitePen);
    for (const RECT& box : whiteBoxes) {
        Rectangle(canvas.dc, box.left, box.top, box.right, box.bottom);
    }
    return Finish(canvas, 70, 40);
}

Picture DrawLines(const DrawingRun& run) {
    const Canvas canvas = ColourCanvas(run, 60, 40, Blue);
    HDC dc = canvas.dc;
    SelectObject(dc, run.whitePen);
    MoveToEx(dc, 2, 30, nullptr);
    LineTo(dc, 2, 2);
    LineTo(dc, 40, 2);
    SelectObject(dc, run.blackPen);
    LineTo(dc, 40, 29);
    LineTo(dc, 2, 29);
    MoveToEx(dc, 20, 2, nullptr);
    LineTo(dc, 20, 30);
    SelectObject(dc, run.whitePen);
    MoveToEx(dc, 21, 2, nullptr);
    LineTo(dc, 21, 30);
    MoveToEx(dc, 50, 5, nullptr);
    LineTo(dc, 50, 100);
    MoveToEx(dc, 45, 35, nullptr);
    LineTo(dc, 100, 35);
    SelectObject(dc, run.blackPen);
    const POINT segments[][2] = {
        {{-10, 37}, {30, 37}}, {{55, 20}, {55, 20}}, {{58, 30}, {58, 10}}, {{40, 33}, {25, 33}}};
    for (const auto& segment : segments) {
        MoveToEx(dc, segment[0].x, segment[0].y, nullptr);
        LineTo(dc, segment[1].x, segment[1].y);
    }
    return Finish(canvas, 60, 40);
}

Picture DrawRops(const DrawingRun& run) {
    const Canvas canvas = ColourCanvas(run, 120, 24, Checker);
    const Canvas source = ColourCanvas(run, 20, 20, Gradient);
    const DWORD rops[] = {SRCCOPY, SRCAND, SRCPAINT, 0x220326};
    for (int i = 0; i < 4; ++i) {
        BitBlt(canvas.dc, 2 + 24 * i, 2, 20, 20, source.dc, 0, 0, rops[i]);
    }
    BitBlt(canvas.dc, 98, 2, 20, 20, nullptr, 0, 0, WHITENESS);
    Finish(source, 20, 20);
    return Finish(canvas, 120, 24);
}

Picture DrawMonoToColour(const DrawingRun& run) {
    const Canvas canvas = ColourCanvas(run, 216, 36, Checker);
    const Canvas mono = MonoCanvas(32, 32);
    DrawPegMask(mono.dc);
    const DWORD rops[] = {SRCCOPY, SRCAND, SRCPAINT, 0x220326};
    for (int i = 0; i < 4; ++i) {
        BitBlt(canvas.dc, 2 + 36 * i, 2, 32, 32, mono.dc, 0, 0, rops[i]);
    }
    SetTextColor(canvas.dc, RGB(255, 0, 0));
    SetBkColor(canvas.dc, RGB(0, 0, 255));
    BitBlt(canvas.dc, 146, 2, 32, 32, mono.dc, 0, 0, SRCCOPY);
    SetTextColor(canvas.dc, RGB(0, 0, 0));
    SetBkColor(canvas.dc, RGB(255, 255, 255));
    SetTextColor(mono.dc, RGB(0, 255, 0));
    SetBkColor(mono.dc, RGB(255, 255, 0));
    BitBlt(canvas.dc, 182, 2, 32, 32, mono.dc, 0, 0, SRCCOPY);
    Finish(mono, 32, 32);
    return Finish(canvas, 216, 36);
}

// A colour picture copied into a monochrome bitmap, with an optional background colour set on
// the source or on the destination first.
Picture DrawColourToMono(const DrawingRun& run, bool sourceBackground, bool destBackground) {
    const Canvas source = ColourCanvas(run, 32, 32, MonoTest);
    const Canvas canvas = MonoCanvas(32, 32);
    if (sourceBackground) {
        SetBkColor(source.dc, RGB(128, 128, 128));
    }
    if (destBackground) {
        SetBkColor(canvas.dc, RGB(128, 128, 128));
    }
    BitBlt(canvas.dc, 0, 0, 32, 32, source.dc, 0, 0, SRCCOPY);
    Finish(source, 32, 32);
    return Finish(canvas, 32, 32);
}

Picture DrawClippedBlits(const DrawingRun& run) {
    const Canvas canvas = ColourCanvas(run, 40, 40, Checker);
    const Canvas source = ColourCanvas(run, 32, 32, Gradient);
    BitBlt(canvas.dc, -10, -7, 32, 32, source.dc, 0, 0, SRCCOPY);
    BitBlt(canvas.dc, 20, 25, 32, 32, source.dc, 0, 0, SRCCOPY);
    const Canvas mono = MonoCanvas(32, 32);
    DrawPegMask(mono.dc);
    BitBlt(canvas.dc, -12, 15, 32, 32, mono.dc, 0, 0, 0x220326);
    Finish(mono, 32, 32);
    Finish(source, 32, 32);
    return Finish(canvas, 40, 40);
}

// A fresh gradient peg drawn `times` times at (x, y) on a checker background.
Picture DrawGradientPeg(DrawingRun& run, int x, int y, int times) {
    const Canvas canvas = ColourCanvas(run, 50, 50, Checker);
    HBITMAP peg = FreshGradientPeg(run);
    for (int i = 0; i < times; ++i) {
        DrawPeg(canvas.dc, x, y, peg);
    }
    return Finish(canvas, 50, 50);
}

// An empty row on a 280 x 50 picture, white unless a pattern is given, optionally after the
// white pen was selected as a previous row leaves it.
Picture DrawRow(const DrawingRun& run, int l, int t, int width, bool feedbackHoles,
                bool whitePenFirst, Pattern pattern = nullptr, int canvasWidth = 280,
                int canvasHeight = 50) {
    const Canvas canvas = ColourCanvas(run, canvasWidth, canvasHeight, pattern);
    if (pattern == nullptr) {
        BitBlt(canvas.dc, 0, 0, canvasWidth, canvasHeight, nullptr, 0, 0, WHITENESS);
    }
    if (whitePenFirst) {
        SelectObject(canvas.dc, run.whitePen);
    }
    DrawEmptyRow(canvas.dc, l, t, l + width, t + 40, run.whitePen, run.blackPen, feedbackHoles);
    return Finish(canvas, canvasWidth, canvasHeight);
}

Picture DrawRowWithPegs(DrawingRun& run, int width, bool feedbackHoles, const Code& holes,
                        const Feedback& feedback) {
    const Canvas canvas = ColourCanvas(run, 280, 50, nullptr);
    BitBlt(canvas.dc, 0, 0, 280, 50, nullptr, 0, 0, WHITENESS);
    MakeSolidPegs(run);
    SelectObject(canvas.dc, run.whitePen);
    DrawEmptyRow(canvas.dc, 3, 5, 3 + width, 45, run.whitePen, run.blackPen, feedbackHoles);
    DrawRowPegs(canvas.dc, 3, 5, 3 + width, holes, feedback, run.pegs + 1);
    return Finish(canvas, 280, 50);
}

struct Fixture {
    const char* file;
    Picture (*draw)(DrawingRun& run);
};

// In the order the pictures were made: the first peg drawn decides what the peg DC is
// compatible with, and later pictures find the peg DC and the mask as earlier ones left them.
const Fixture kFixtures[] = {
    {"a_peg_mask.pbm",
     [](DrawingRun&) {
         const Canvas mask = MonoCanvas(32, 32);
         DrawPegMask(mask.dc);
         return Finish(mask, 32, 32);
     }},
    {"b_ell_game_sizes_gray.ppm",
     [](DrawingRun& run) { return DrawEllipses(run, 160, 80, GRAY_BRUSH, kGameEllipses); }},
    {"b_ell_game_sizes_black.ppm",
     [](DrawingRun& run) { return DrawEllipses(run, 160, 80, BLACK_BRUSH, kGameEllipses); }},
    {"b_ell_grid_1to8.ppm",
     [](DrawingRun& run) {
         return DrawEllipses(run, 100, 100, GRAY_BRUSH, EllipseGrid({1, 2, 3, 4, 5, 6, 7, 8}, 12));
     }},
    {"b_ell_grid_medium.ppm",
     [](DrawingRun& run) {
         return DrawEllipses(run, 180, 180, GRAY_BRUSH, EllipseGrid({9, 12, 17, 24, 33}, 36));
     }},
    {"b_ell_nonsquare.ppm",
     [](DrawingRun& run) {
         return DrawEllipses(run, 280, 100, GRAY_BRUSH,
                             {{5, 5, 275, 45},
                              {5, 55, 38, 75},
                              {50, 55, 70, 88},
                              {80, 55, 210, 60},
                              {80, 65, 83, 95},
                              {220, 55, 300, 95}});
     }},
    {"b_ell_clipped.ppm",
     [](DrawingRun& run) {
         const Canvas canvas = ColourCanvas(run, 40, 40, Blue);
         SelectObject(canvas.dc, run.whitePen);
         SelectObject(canvas.dc, GetStockObject(BLACK_BRUSH));
         Ellipse(canvas.dc, -10, -7, 22, 25);
         SelectObject(canvas.dc, GetStockObject(GRAY_BRUSH));
         Ellipse(canvas.dc, 25, 20, 57, 52);
         return Finish(canvas, 40, 40);
     }},
    {"c_rect.ppm", [](DrawingRun& run) { return DrawRectangles(run); }},
    {"c_lines.ppm", [](DrawingRun& run) { return DrawLines(run); }},
    {"d_rop_colour.ppm", [](DrawingRun& run) { return DrawRops(run); }},
    {"d_mono_to_colour.ppm", [](DrawingRun& run) { return DrawMonoToColour(run); }},
    {"d_colour_to_mono.pbm", [](DrawingRun& run) { return DrawColourToMono(run, false, false); }},
    {"d_colour_to_mono_srcbk.pbm",
     [](DrawingRun& run) { return DrawColourToMono(run, true, false); }},
    {"d_colour_to_mono_dstbk.pbm",
     [](DrawingRun& run) { return DrawColourToMono(run, false, true); }},
    {"d_clip.ppm", [](DrawingRun& run) { return DrawClippedBlits(run); }},
    {"e_peg_at_5_5.ppm", [](DrawingRun& run) { return DrawGradientPeg(run, 5, 5, 1); }},
    {"e_peg_bitmap_after.ppm", [](DrawingRun& run) { return ReadBitmap(run.gradientPeg, 32, 32); }},
    {"e_peg_at_m10_m7.ppm", [](DrawingRun& run) { return DrawGradientPeg(run, -10, -7, 1); }},
    {"e_peg_at_0_0.ppm", [](DrawingRun& run) { return DrawGradientPeg(run, 0, 0, 1); }},
    {"e_peg_twice_5_5.ppm", [](DrawingRun& run) { return DrawGradientPeg(run, 5, 5, 2); }},
    {"f_row270_fb_0_0_fresh.ppm",
     [](DrawingRun& run) { return DrawRow(run, 0, 0, 270, true, false); }},
    {"f_row270_fb_3_5_fresh.ppm",
     [](DrawingRun& run) { return DrawRow(run, 3, 5, 270, true, false); }},
    {"f_row270_fb_0_0_whitepen.ppm",
     [](DrawingRun& run) { return DrawRow(run, 0, 0, 270, true, true); }},
    {"f_row270_fb_3_5_whitepen.ppm",
     [](DrawingRun& run) { return DrawRow(run, 3, 5, 270, true, true); }},
    {"f_row210_nofb_0_0_fresh.ppm",
     [](DrawingRun& run) { return DrawRow(run, 0, 0, 210, false, false); }},
    {"f_row210_nofb_3_5_fresh.ppm",
     [](DrawingRun& run) { return DrawRow(run, 3, 5, 210, false, false); }},
    {"f_row210_nofb_0_0_whitepen.ppm",
     [](DrawingRun& run) { return DrawRow(run, 0, 0, 210, false, true); }},
    {"f_row210_nofb_3_5_whitepen.ppm",
     [](DrawingRun& run) { return DrawRow(run, 3, 5, 210, false, true); }},
    {"f_row270_fb_3_5_fresh_bluebg.ppm",
     [](DrawingRun& run) { return DrawRow(run, 3, 5, 270, true, false, Blue); }},
    {"f_rowimage_270x40.ppm",
     [](DrawingRun& run) { return DrawRow(run, 0, 0, 270, true, false, nullptr, 270, 40); }},
    {"f_pegs_6531_fb2100.ppm",
     [](DrawingRun& run) {
         return DrawRowWithPegs(run, 270, true, {6, 5, 3, 1}, {2, 1, 0, 0});
     }},
    {"f_pegs_1204_fb2210.ppm",
     [](DrawingRun& run) {
         return DrawRowWithPegs(run, 270, true, {1, 2, 0, 4}, {2, 2, 1, 0});
     }},
    {"f_pegs_6531_fb3000_row210.ppm",
     [](DrawingRun& run) {
         return DrawRowWithPegs(run, 210, false, {6, 5, 3, 1}, {3, 0, 0, 0});
     }},
};

TEST(GdiFixtures, EveryReferencePictureIsRedrawnPixelForPixel) {
    const GdiObjectCounts before = PlatformLiveGdiObjects();
    const bool pegObjectsMadeHere = CurrentPegDrawingObjects().pegDC == nullptr;
    DrawingRun run;
    run.screen = PlatformCreateWindowDC(nullptr, nullptr, 0, 0, RECT{0, 0, 0, 0});
    run.whitePen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    run.blackPen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    ASSERT_NE(run.screen, nullptr);

    std::set<std::string> drawn;
    for (const Fixture& fixture : kFixtures) {
        SCOPED_TRACE(fixture.file);
        drawn.insert(fixture.file);
        Picture expected;
        std::string error;
        if (!ReadPicture(std::string(VEXAPEG_FIXTURE_DIR) + "/" + fixture.file, &expected,
                         &error)) {
            ADD_FAILURE() << error;
            continue;
        }
        const std::string differences = PictureDifferences(expected, fixture.draw(run));
        EXPECT_TRUE(differences.empty()) << fixture.file << ": " << differences;
    }
    for (const auto& entry : std::filesystem::directory_iterator(VEXAPEG_FIXTURE_DIR)) {
        const std::string extension = entry.path().extension().string();
        if ((extension == ".ppm" || extension == ".pbm") &&
            drawn.count(entry.path().filename().string()) == 0) {
            ADD_FAILURE() << "no call list here for " << entry.path().filename();
        }
    }

    // DrawPeg keeps its peg DC, with the last peg it drew, its mask and the mask's DC for the
    // life of the program; everything else made here goes.
    const PegDrawingObjects kept = CurrentPegDrawingObjects();
    const HBITMAP heldPeg = PlatformSelectedBitmap(kept.pegDC);
    for (HBITMAP peg : run.pegBitmaps) {
        if (peg != heldPeg) {
            EXPECT_TRUE(DeleteObject(peg));
        }
    }
    EXPECT_TRUE(DeleteObject(run.whitePen));
    EXPECT_TRUE(DeleteObject(run.blackPen));
    PlatformDeleteWindowDC(run.screen);
    GdiObjectCounts expected = before;
    expected.colorBitmaps += 1;
    if (pegObjectsMadeHere) {
        expected.memoryDCs += 2;
        expected.monoBitmaps += 1;
    }
    EXPECT_EQ(CountsDifference(expected, PlatformLiveGdiObjects()), "");
}

// A line on a white 400 x 400 window surface through a DC with the given origin and clip
// (surface coordinates), in black; the whole surface read back.
Picture DrawLineOnSurface(POINT from, POINT to, POINT origin, RECT clip) {
    constexpr int kSide = 400;
    HBITMAP surface = PlatformCreateWindowSurface(kSide, kSide);
    HDC dc = PlatformCreateWindowDC(nullptr, surface, origin.x, origin.y, clip);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
    PlatformDeleteWindowDC(dc);
    Picture image = ReadBitmap(surface, kSide, kSide);
    DeleteObject(surface);
    return image;
}

// A clipped line keeps the steps of the whole line. Each line runs through (200, 200) along
// n * (a, b): once with its ends inside the surface and nothing clipped, which is the
// reference, then through a small clip box with those ends and with ends near the limits of
// int (the walk repeats every (a, b), so its pixels near the middle are the same), also
// through a DC whose origin is not 0.
TEST(GdiLines, ClippedAndUnclippedLinesAgreeOnTheVisiblePixels) {
    constexpr int kCentre = 200;
    const RECT everywhere = {0, 0, 400, 400};
    const RECT clip = {150, 160, 231, 250};
    struct Direction {
        int a, b;
    };
    const Direction directions[] = {{7, 3},   {3, 7},  {1, 1},    {-5, 2},  {2, -9},
                                    {13, 12}, {97, 1}, {-4, -11}, {-1, 30}, {-6, -6}};
    for (const Direction& d : directions) {
        const int longer = std::max(std::abs(d.a), std::abs(d.b));
        const auto ends = [&](int n, POINT origin) {
            return std::pair<POINT, POINT>{
                {kCentre - n * d.a - origin.x, kCentre - n * d.b - origin.y},
                {kCentre + n * d.a - origin.x, kCentre + n * d.b - origin.y}};
        };
        const int near = 190 / longer;
        const int far = (INT_MAX - 2 * kCentre) / longer;
        const auto [refFrom, refTo] = ends(near, {0, 0});
        Picture expected = DrawLineOnSurface(refFrom, refTo, {0, 0}, everywhere);
        for (int y = 0; y < expected.height; ++y) {
            for (int x = 0; x < expected.width; ++x) {
                if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) {
                    expected.rgb[static_cast<std::size_t>(y) * expected.width + x] = 0xFFFFFF;
                }
            }
        }
        for (int n : {near, far}) {
            for (POINT origin : {POINT{0, 0}, POINT{30, -40}}) {
                const auto [from, to] = ends(n, origin);
                SCOPED_TRACE(testing::Message() << "direction (" << d.a << ", " << d.b << ") from ("
                                                << from.x << ", " << from.y << ") to (" << to.x
                                                << ", " << to.y << "), origin " << origin.x);
                EXPECT_EQ(PictureDifferences(expected, DrawLineOnSurface(from, to, origin, clip)),
                          "");
            }
        }
    }
}

// Lines whose ends lie as far out as int reaches, worked out by hand: from (INT_MIN, INT_MIN)
// to (INT_MAX, INT_MAX - 1) the walk is at y = x - 1 across the surface, and from (0, 0) to
// (10^8, 1) it steps down only halfway, at x = 5 * 10^7.
TEST(GdiLines, LinesWithFarOffEndsDrawTheirVisiblePart) {
    struct Case {
        const char* name;
        POINT from, to;
        int rowOffset;  // y - x of the pixels drawn, or -1000 for y = 0
    };
    const Case cases[] = {
        {"corner to corner", {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX - 1}, -1},
        {"almost flat", {0, 0}, {100000000, 1}, -1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture expected;
        expected.width = 400;
        expected.height = 400;
        expected.rgb.assign(400 * 400, 0xFFFFFF);
        for (int x = 0; x < 400; ++x) {
            const int y = c.rowOffset == -1000 ? 0 : x + c.rowOffset;
            if (y >= 0 && y < 400) {
                expected.rgb[static_cast<std::size_t>(y) * 400 + x] = 0x000000;
            }
        }
        EXPECT_EQ(
            PictureDifferences(expected, DrawLineOnSurface(c.from, c.to, {0, 0}, {0, 0, 400, 400})),
            "");
    }
}

}  // namespace
