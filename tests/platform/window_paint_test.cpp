// Painting and geometry: update rectangles and the erase flag, hidden windows, DCs of
// children drawing into the top-level's surface, what gets presented, and the sizes, places
// and point mapping of windows under the null backend's frame.

#include <climits>
#include <iterator>

#include "platform/backend.h"
#include "platform/gdi_bridge.h"
#include "window_test_support.h"

namespace window_test {
namespace {

class PaintTest : public WindowTest {
protected:
    // Takes the paint GetMessageA would give next for hwnd: BeginPaint's view of it.
    static PAINTSTRUCT PaintNow(HWND hwnd) {
        PAINTSTRUCT paint;
        BeginPaint(hwnd, &paint);
        EndPaint(hwnd, &paint);
        return paint;
    }
    static bool Same(const RECT& a, const RECT& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

TEST_F(PaintTest, InvalidRectanglesGatherIntoOneWithTheEraseFlag) {
    HWND top = MakeTopLevel(0, 0, 300, 200);  // client 294 x 175
    struct Step {
        bool whole;
        RECT rect;
        BOOL erase;
    };
    struct Case {
        std::vector<Step> steps;
        bool pending;
        RECT paint;
        BOOL fErase;
    };
    const Case cases[] = {
        {{{false, {10, 10, 20, 20}, FALSE}}, true, {10, 10, 20, 20}, FALSE},
        {{{false, {10, 10, 20, 20}, FALSE}, {false, {30, 5, 40, 15}, TRUE}},
         true,
         {10, 5, 40, 20},
         TRUE},
        {{{false, {1, 2, 3, 4}, TRUE}, {false, {3, 4, 5, 6}, FALSE}}, true, {1, 2, 5, 6}, TRUE},
        {{{true, {}, FALSE}}, true, {0, 0, 294, 175}, FALSE},
        {{{false, {-10, -10, 5, 5}, FALSE}}, true, {0, 0, 5, 5}, FALSE},
        {{{false, {500, 500, 600, 600}, TRUE}}, false, {0, 0, 0, 0}, FALSE},
        {{{false, {5, 5, 5, 9}, TRUE}}, false, {0, 0, 0, 0}, FALSE},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        ValidateRect(top, nullptr);
        for (const Step& s : c.steps) {
            EXPECT_TRUE(InvalidateRect(top, s.whole ? nullptr : &s.rect, s.erase));
        }
        EXPECT_EQ(PlatformHasPendingMessages(), c.pending) << "case " << i;
        Deliveries().clear();
        const PAINTSTRUCT paint = PaintNow(top);
        EXPECT_TRUE(Same(paint.rcPaint, c.paint)) << "case " << i;
        EXPECT_EQ(paint.fErase, c.fErase) << "case " << i;
        EXPECT_EQ(Delivered({WM_ERASEBKGND}).size(), c.fErase ? 1u : 0u) << "case " << i;
        EXPECT_FALSE(PlatformHasPendingMessages()) << "case " << i;
    }
}

TEST_F(PaintTest, ValidatingTrimsTheUpdateRectangleWhereItCan) {
    HWND top = MakeTopLevel(0, 0, 300, 200);
    struct Case {
        RECT cut;
        RECT left;
    };
    const Case cases[] = {
        {{0, 0, 100, 20}, {0, 20, 100, 50}},   // a band across the top
        {{-5, 40, 200, 60}, {0, 0, 100, 40}},  // across the bottom
        {{0, -1, 50, 60}, {50, 0, 100, 50}},   // down the left side
        {{60, 0, 100, 50}, {0, 0, 60, 50}},    // down the right side
        {{10, 10, 20, 20}, {0, 0, 100, 50}},   // a hole stays painted
        {{-1, -1, 101, 51}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ValidateRect(top, nullptr);
        const RECT area = {0, 0, 100, 50};
        InvalidateRect(top, &area, TRUE);
        EXPECT_TRUE(ValidateRect(top, &c.cut));
        const PAINTSTRUCT paint = PaintNow(top);
        EXPECT_TRUE(Same(paint.rcPaint, c.left)) << c.cut.left << "," << c.cut.top;
        // The erase owed goes with the last of the region.
        const bool nothingLeft = c.left.right == 0;
        EXPECT_EQ(paint.fErase, nothingLeft ? FALSE : TRUE);
    }
}

TEST_F(PaintTest, HiddenWindowsAreOwedNoPaintUntilShownThenParentsComeFirst) {
    RegisterScripted("Plain");
    HWND top = CreateWindowExA(0, "Plain", nullptr, WS_CAPTION, 0, 0, 300, 200, nullptr, nullptr,
                               nullptr, nullptr);
    HWND shown = CreateWindowExA(0, "Plain", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top,
                                 nullptr, nullptr, nullptr);
    HWND hidden = CreateWindowExA(0, "Plain", nullptr, WS_CHILD, 20, 0, 10, 10, top, nullptr,
                                  nullptr, nullptr);
    EXPECT_TRUE(InvalidateRect(top, nullptr, TRUE));
    EXPECT_FALSE(PlatformHasPendingMessages());
    Deliveries().clear();
    EXPECT_FALSE(ShowWindow(top, SW_SHOWDEFAULT));
    EXPECT_TRUE(ShowWindow(top, SW_SHOW));
    TestPumpUntilIdle();
    EXPECT_EQ(Delivered({WM_PAINT}),
              (std::vector<std::pair<HWND, UINT>>{{top, WM_PAINT}, {shown, WM_PAINT}}));
    TestNullWindow state;
    ASSERT_TRUE(TestNullWindowState(top, &state));
    EXPECT_TRUE(state.shown);
    EXPECT_EQ(state.lastShowCommand, SW_SHOW);
    Deliveries().clear();
    ShowWindow(hidden, SW_SHOW);
    ShowWindow(shown, SW_HIDE);  // its place in the parent is owed a paint
    TestPumpUntilIdle();
    EXPECT_EQ(Delivered({WM_PAINT}),
              (std::vector<std::pair<HWND, UINT>>{{top, WM_PAINT}, {hidden, WM_PAINT}}));
}

TEST_F(PaintTest, ClipChildrenKeepsAParentsInvalidationToItself) {
    HWND plain = MakeTopLevel();
    HWND plainChild = MakeChild(plain, 0, 0, 10, 10);
    HWND clipping = MakeTopLevel(0, 0, 300, 200, WS_CAPTION | WS_CLIPCHILDREN);
    HWND clippedChild = MakeChild(clipping, 0, 0, 10, 10);
    TestPumpUntilIdle();
    Deliveries().clear();
    const RECT corner = {0, 0, 5, 5};
    InvalidateRect(plain, &corner, FALSE);
    InvalidateRect(clipping, &corner, FALSE);
    TestPumpUntilIdle();
    EXPECT_EQ(Delivered({WM_PAINT}),
              (std::vector<std::pair<HWND, UINT>>{
                  {plain, WM_PAINT}, {plainChild, WM_PAINT}, {clipping, WM_PAINT}}));
    (void)clippedChild;
}

TEST_F(PaintTest, TheClassBrushErasesOnlyTheUpdateArea) {
    RegisterScripted("Dark", 0, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HWND top = CreateWindowExA(0, "Dark", nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                               nullptr, nullptr, nullptr);
    ValidateRect(top, nullptr);
    const RECT area = {10, 10, 20, 30};
    InvalidateRect(top, &area, TRUE);
    const PAINTSTRUCT paint = PaintNow(top);
    EXPECT_EQ(paint.fErase, FALSE);  // erased already
    struct Probe {
        int x, y;
        std::uint32_t rgb;
    };
    const Probe probes[] = {{10, 10, 0},        {19, 29, 0},        {9, 10, 0xFFFFFF},
                            {20, 10, 0xFFFFFF}, {10, 30, 0xFFFFFF}, {0, 0, 0xFFFFFF}};
    for (const Probe& p : probes) {
        EXPECT_EQ(TestWindowPixel(top, p.x, p.y), p.rgb) << p.x << "," << p.y;
    }
}

TEST_F(PaintTest, AChildsDcDrawsOnTheSurfaceAtItsPlaceAndNowhereElse) {
    HWND top = MakeTopLevel(0, 0, 300, 200);
    HWND child = MakeChild(top, 10, 20, 30, 30);
    HWND grandchild = MakeChild(child, 20, 20, 30, 30);  // sticks out of its parent
    TestPumpUntilIdle();
    TestNullWindow before;
    ASSERT_TRUE(TestNullWindowState(top, &before));

    HDC dc = GetDC(grandchild);
    ASSERT_NE(dc, nullptr);
    const HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Rectangle(dc, -50, -50, 100, 100);
    SelectObject(dc, old);
    EXPECT_EQ(TestDCPixel(dc, 0, 0), 0u);
    EXPECT_EQ(TestDCPixel(dc, 9, 9), 0u);
    EXPECT_EQ(TestDCPixel(dc, 10, 10), 0xFFFFFFFFu);  // outside its parent
    EXPECT_EQ(ReleaseDC(child, dc), 0);               // not the window it was got for
    EXPECT_EQ(ReleaseDC(grandchild, dc), 1);
    EXPECT_EQ(ReleaseDC(grandchild, dc), 0);

    struct Probe {
        int x, y;
        std::uint32_t rgb;
    };
    const Probe probes[] = {{30, 40, 0},        {39, 49, 0},        {29, 40, 0xFFFFFF},
                            {30, 39, 0xFFFFFF}, {40, 40, 0xFFFFFF}, {39, 50, 0xFFFFFF}};
    for (const Probe& p : probes) {
        EXPECT_EQ(TestWindowPixel(top, p.x, p.y), p.rgb) << p.x << "," << p.y;
    }
    TestNullWindow after;
    ASSERT_TRUE(TestNullWindowState(top, &after));
    EXPECT_EQ(after.presentCount, before.presentCount + 1);
    EXPECT_TRUE(Same(after.lastPresented, RECT{30, 40, 40, 50}));
}

TEST_F(PaintTest, EndPaintPresentsWhatWasPainted) {
    HWND top = MakeTopLevel(0, 0, 300, 200);
    HWND child = MakeChild(top, 100, 50, 40, 40);
    TestPumpUntilIdle();
    const RECT area = {5, 6, 15, 16};
    InvalidateRect(child, &area, FALSE);
    PaintNow(child);
    TestNullWindow state;
    ASSERT_TRUE(TestNullWindowState(top, &state));
    EXPECT_TRUE(Same(state.lastPresented, RECT{105, 56, 115, 66}));
}

TEST_F(PaintTest, TheFrameAndMenuBarTakeTheirShareOfTheOuterSize) {
    struct Case {
        DWORD style;
        bool menu;
        int width, height;
        int clientWidth, clientHeight;
    };
    const Case cases[] = {
        {WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, true, 633, 496, 627, 452},
        {WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, true, 333, 496, 327, 452},
        {WS_CAPTION, false, 333, 496, 327, 471},
        {WS_POPUP, false, 100, 50, 100, 50},
        {WS_POPUP | WS_BORDER, false, 100, 50, 98, 48},
        {WS_CAPTION, true, 4, 30, 0, 0},
    };
    for (const Case& c : cases) {
        HWND top = MakeTopLevel(50, 60, 10, 10, c.style);
        if (c.menu) {
            SetMenu(top, LoadMenuA(nullptr, MAKEINTRESOURCEA(kMenuId)));
        }
        Deliveries().clear();
        EXPECT_TRUE(MoveWindow(top, 0, 0, c.width, c.height, TRUE));
        RECT r;
        GetWindowRect(top, &r);
        EXPECT_TRUE(Same(r, RECT{0, 0, c.width, c.height}));
        GetClientRect(top, &r);
        EXPECT_EQ(r.right, c.clientWidth) << c.width << "x" << c.height;
        EXPECT_EQ(r.bottom, c.clientHeight) << c.width << "x" << c.height;
        const auto sizes = Delivered({WM_SIZE});
        ASSERT_EQ(sizes.size(), 1u);
        EXPECT_EQ(Deliveries().back().lParam, MAKELPARAM(c.clientWidth, c.clientHeight));
        // The backend's own record holds the client size it reported.
        TestNullWindow seen;
        ASSERT_TRUE(TestNullWindowState(top, &seen));
        EXPECT_EQ(seen.clientWidth, c.clientWidth) << c.width << "x" << c.height;
        EXPECT_EQ(seen.clientHeight, c.clientHeight) << c.width << "x" << c.height;
        // The surface follows the client area.
        PixelView view;
        ASSERT_TRUE(PlatformBitmapPixels(PlatformWindowSurface(top), &view));
        EXPECT_EQ(view.width, c.clientWidth);
        EXPECT_EQ(view.height, c.clientHeight);
        DestroyWindow(top);
    }
}

TEST_F(PaintTest, SettingAMenuBarShrinksTheClientArea) {
    HWND top = MakeTopLevel(0, 0, 300, 200);
    HMENU menu = LoadMenuA(PlatformModuleHandle(), MAKEINTRESOURCEA(kMenuId));
    RECT r;
    GetClientRect(top, &r);
    EXPECT_EQ(r.bottom, 175);
    EXPECT_TRUE(SetMenu(top, menu));
    EXPECT_EQ(GetMenu(top), menu);
    GetClientRect(top, &r);
    EXPECT_EQ(r.bottom, 175 - TEST_MENU_BAR_HEIGHT);
    GetWindowRect(top, &r);
    EXPECT_EQ(r.bottom, 200);
    EXPECT_TRUE(SetMenu(top, nullptr));
    GetClientRect(top, &r);
    EXPECT_EQ(r.bottom, 175);
    EXPECT_TRUE(DestroyMenu(menu));  // SetMenu leaves the old bar alive
}

TEST_F(PaintTest, ResizingRepaintsWholeOrOnlyWhatComesIntoView) {
    RegisterScripted("Redraw", CS_HREDRAW | CS_VREDRAW);
    RegisterScripted("Keep");
    struct Case {
        const char* className;
        RECT owed;  // after growing 200 x 100 to 250 x 100, not repainting
    };
    const Case cases[] = {{"Redraw", {0, 0, 250, 100}}, {"Keep", {200, 0, 250, 100}}};
    for (const Case& c : cases) {
        HWND top = CreateWindowExA(0, c.className, nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                                   nullptr, nullptr, nullptr, nullptr);
        ValidateRect(top, nullptr);
        MoveWindow(top, 0, 0, 250, 100, FALSE);
        EXPECT_TRUE(Same(PaintNow(top).rcPaint, c.owed)) << c.className;
        MoveWindow(top, 5, 5, 250, 100, FALSE);  // moved, same size
        EXPECT_FALSE(PlatformHasPendingMessages()) << c.className;
        DestroyWindow(top);
    }
}

TEST_F(PaintTest, MapWindowPointsShiftsAndReturnsTheShift) {
    HWND top = MakeTopLevel(100, 50, 300, 200);  // client at (103, 72) on the screen
    HWND child = MakeChild(top, 10, 20, 30, 30);
    struct Case {
        HWND from;
        HWND to;
        POINT shift;
    };
    const Case cases[] = {
        {child, top, {10, 20}},      {top, child, {-10, -20}}, {child, nullptr, {113, 92}},
        {nullptr, top, {-103, -72}}, {child, child, {0, 0}},
    };
    for (const Case& c : cases) {
        POINT points[2] = {{0, 0}, {5, -5}};
        const int result = MapWindowPoints(c.from, c.to, points, 2);
        EXPECT_EQ(points[0].x, c.shift.x);
        EXPECT_EQ(points[0].y, c.shift.y);
        EXPECT_EQ(points[1].x, 5 + c.shift.x);
        EXPECT_EQ(points[1].y, -5 + c.shift.y);
        EXPECT_EQ(result, static_cast<int>(static_cast<DWORD>(MAKELONG(c.shift.x, c.shift.y))));
    }
    RECT r;
    GetWindowRect(child, &r);
    EXPECT_TRUE(Same(r, RECT{113, 92, 143, 122}));
    MoveWindow(child, 0, 0, 5, 5, TRUE);
    GetWindowRect(child, &r);
    EXPECT_TRUE(Same(r, RECT{103, 72, 108, 77}));
}

// Windows moved to the ends of the coordinate range: shifts are worked out in 64 bits and a
// coordinate that would pass the range of LONG stops at its end instead of wrapping.
TEST_F(PaintTest, FarOffWindowsSaturateTheirCoordinatesInsteadOfWrapping) {
    HWND top = MakeTopLevel(100, 50, 300, 200);  // client at (103, 72) on the screen
    HWND far = MakeChild(top, 0, 0, 10, 10);
    MoveWindow(far, INT_MAX - 5, INT_MAX - 5, 10, 10, FALSE);
    HWND farther = MakeChild(far, INT_MAX - 5, 0, 10, 10);
    HWND low = MakeChild(top, 0, 0, 10, 10);
    MoveWindow(low, INT_MIN, INT_MIN + 1, 10, 10, FALSE);
    HWND lower = MakeChild(low, -10, 0, 10, 10);
    const LONG kMax = INT_MAX;
    const LONG kMin = INT_MIN;
    struct Case {
        const char* name;
        HWND from;
        HWND to;
        POINT point;
        POINT expected;
    };
    const Case cases[] = {
        {"far to top", far, top, {5, -5}, {kMax, kMax - 10}},
        {"top to far", top, far, {5, -5}, {10 - kMax, -kMax}},
        {"far to screen", far, nullptr, {0, 0}, {kMax, kMax}},
        {"screen to far", nullptr, far, {0, 0}, {kMin, kMin}},
        {"farther to top", farther, top, {0, 0}, {kMax, kMax - 5}},
        {"low to screen", low, nullptr, {-200, 0}, {kMin, kMin + 1 + 72}},
        {"lower to top", lower, top, {0, 0}, {kMin, kMin + 1}},
        {"far to low", far, low, {0, 0}, {kMax, kMax}},
        {"low to far", low, far, {1, 1}, {kMin, kMin}},
    };
    for (const Case& c : cases) {
        POINT point = c.point;
        MapWindowPoints(c.from, c.to, &point, 1);
        EXPECT_EQ(point.x, c.expected.x) << c.name;
        EXPECT_EQ(point.y, c.expected.y) << c.name;
    }
    POINT point = {0, 0};
    EXPECT_EQ(MapWindowPoints(far, top, &point, 1),
              static_cast<int>(static_cast<DWORD>(MAKELONG(0xFFFA, 0xFFFA))))
        << "the low 16 bits of the shift INT_MAX - 5";
    RECT r;
    GetWindowRect(far, &r);
    EXPECT_TRUE(Same(r, RECT{kMax, kMax, kMax, kMax}));
    GetWindowRect(low, &r);
    EXPECT_TRUE(Same(r, RECT{kMin + 103, kMin + 1 + 72, kMin + 113, kMin + 1 + 82}));
}

}  // namespace
}  // namespace window_test
