// Mouse input: which window a point reaches (capture, topmost visible enabled child, the
// top-level), in whose coordinates and packed how, the capture's own rules, and what a
// disabled window or a point outside the window gets.

#include "platform/backend.h"
#include "window_test_support.h"

namespace window_test {
namespace {

class InputTest : public WindowTest {
protected:
    // The last mouse message delivered: its window and the point as the two 16-bit halves.
    static const Delivery* LastMouse() {
        for (auto it = Deliveries().rbegin(); it != Deliveries().rend(); ++it) {
            if (it->message >= WM_MOUSEMOVE && it->message <= WM_RBUTTONUP) {
                return &*it;
            }
        }
        return nullptr;
    }
};

TEST_F(InputTest, PointsReachTheTopmostVisibleEnabledChild) {
    HWND top = MakeTopLevel(0, 0, 300, 200);
    HWND a = MakeChild(top, 10, 10, 100, 100);
    HWND a1 = MakeChild(a, 5, 5, 20, 20);
    HWND b = MakeChild(top, 50, 50, 100, 100);     // made later, so above a
    MakeChild(top, 150, 10, 50, 50, 0, WS_CHILD);  // hidden
    MakeChild(top, 210, 10, 50, 50, 0, WS_CHILD | WS_VISIBLE | WS_DISABLED);
    struct Case {
        int x, y;
        HWND target;
        int localX, localY;
    };
    const Case cases[] = {
        {12, 12, a, 2, 2},       {20, 20, a1, 5, 5},      {34, 34, a1, 19, 19},
        {35, 35, a, 25, 25},     {60, 60, b, 10, 10},     {109, 109, b, 59, 59},
        {160, 20, top, 160, 20}, {220, 20, top, 220, 20}, {5, 5, top, 5, 5},
        {49, 49, a, 39, 39},     {149, 149, b, 99, 99},   {150, 150, top, 150, 150},
    };
    for (const Case& c : cases) {
        Deliveries().clear();
        TestMoveMouse(top, c.x, c.y);
        const Delivery* d = LastMouse();
        ASSERT_NE(d, nullptr) << c.x << "," << c.y;
        EXPECT_EQ(d->hwnd, c.target) << c.x << "," << c.y;
        EXPECT_EQ(d->lParam, MAKELPARAM(c.localX, c.localY)) << c.x << "," << c.y;
    }
}

TEST_F(InputTest, TheCaptureGetsEverythingInItsOwnCoordinatesPackedAsWin32Packs) {
    HWND top = MakeTopLevel(0, 0, 300, 200);
    HWND a = MakeChild(top, 10, 10, 100, 100);
    HWND a1 = MakeChild(a, 5, 5, 20, 20);  // its client (0, 0) is the top's (15, 15)
    MakeChild(top, 200, 100, 50, 50);
    SetCapture(a1);
    struct Case {
        UINT message;
        int x, y;
        WORD low, high;
        WPARAM buttons;
    };
    const Case cases[] = {
        {WM_LBUTTONDOWN, 220, 120, 205, 105, MK_LBUTTON},    // over another child
        {WM_MOUSEMOVE, -5, -7, 0xFFEC, 0xFFEA, MK_LBUTTON},  // left of and above the window
        {WM_MOUSEMOVE, 5000, 15, 4985, 0, MK_LBUTTON},       // far right of it
        {WM_LBUTTONUP, 15, -100, 0, 0xFF8D, 0},
        {WM_MOUSEMOVE, 16, 16, 1, 1, 0},
    };
    for (const Case& c : cases) {
        Deliveries().clear();
        PlatformMouseInput(top, c.message, c.x, c.y);
        TestPumpUntilIdle();
        const Delivery* d = LastMouse();
        ASSERT_NE(d, nullptr) << c.x << "," << c.y;
        EXPECT_EQ(d->hwnd, a1);
        EXPECT_EQ(d->message, c.message);
        EXPECT_EQ(LOWORD(d->lParam), c.low) << c.x << "," << c.y;
        EXPECT_EQ(HIWORD(d->lParam), c.high) << c.x << "," << c.y;
        EXPECT_EQ(d->wParam, c.buttons);
    }
}

// Capture held by a window of another top-level: the point goes through the screen.
// Moves still waiting in the queue are merged only while the buttons stay as they were: a
// release outside the window, with no capture, reaches no window but still parts the moves.
TEST_F(InputTest, MovesOnEitherSideOfAButtonChangeBothArrive) {
    HWND top = MakeTopLevel(0, 0, 300, 200);
    PlatformMouseInput(top, WM_LBUTTONDOWN, 5, 5);
    PlatformMouseInput(top, WM_MOUSEMOVE, 10, 10);
    PlatformMouseInput(top, WM_LBUTTONUP, -5, 10);
    PlatformMouseInput(top, WM_MOUSEMOVE, 12, 14);
    Deliveries().clear();
    TestPumpUntilIdle();
    std::vector<Delivery> moves;
    for (const Delivery& d : Deliveries()) {
        if (d.message == WM_MOUSEMOVE) {
            moves.push_back(d);
        }
    }
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].wParam, WPARAM{MK_LBUTTON});
    EXPECT_EQ(moves[0].lParam, MAKELPARAM(10, 10));
    EXPECT_EQ(moves[1].wParam, WPARAM{0});
    EXPECT_EQ(moves[1].lParam, MAKELPARAM(12, 14));
}

TEST_F(InputTest, CaptureAcrossTopLevelsMapsThroughTheScreen) {
    HWND first = MakeTopLevel(0, 0, 300, 200);
    HWND second = MakeTopLevel(400, 100, 300, 200);
    SetCapture(second);
    TestMoveMouse(first, 10, 10);
    const Delivery* d = LastMouse();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->hwnd, second);
    EXPECT_EQ(static_cast<short>(LOWORD(d->lParam)), 10 - 400);
    EXPECT_EQ(static_cast<short>(HIWORD(d->lParam)), 10 - 100);
}

TEST_F(InputTest, WithoutCaptureOutsidePointsAndDisabledWindowsGetNothing) {
    HWND top = MakeTopLevel(0, 0, 300, 200);
    RECT client;
    GetClientRect(top, &client);
    const POINT outside[] = {{-1, 5}, {5, -1}, {client.right, 5}, {5, client.bottom}};
    for (const POINT& p : outside) {
        Deliveries().clear();
        TestPressMouse(top, p.x, p.y);
        EXPECT_EQ(LastMouse(), nullptr) << p.x << "," << p.y;
    }
    EnableWindow(top, FALSE);
    Deliveries().clear();
    TestPressMouse(top, 5, 5);
    TestReleaseMouse(top, 5, 5);
    EXPECT_EQ(LastMouse(), nullptr);
    EnableWindow(top, TRUE);
    TestPressMouse(top, 5, 5);
    EXPECT_NE(LastMouse(), nullptr);
}

// GetMessageExtraInfo answers, while a message is handled, with what the backend gave the
// input that made it: a pen's or a finger's mark on mouse messages, 0 for the mouse, for
// messages posted by the program and for the paint that the queue makes up.
TEST_F(InputTest, ExtraInfoTravelsWithTheInputItCameWith) {
    HWND top = MakeTopLevel(0, 0, 300, 200);
    std::vector<std::pair<UINT, LPARAM>> seen;
    for (UINT message : {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP, WM_USER, WM_PAINT}) {
        Handlers()[message] = [&seen, message](HWND hwnd, WPARAM, LPARAM) {
            seen.emplace_back(message, GetMessageExtraInfo());
            if (message == WM_PAINT) {
                ValidateRect(hwnd, nullptr);
            }
            return 0;
        };
    }
    TestPumpUntilIdle();
    seen.clear();
    PlatformMouseInput(top, WM_LBUTTONDOWN, 10, 10, kTouchExtraInfo);
    PlatformMouseInput(top, WM_MOUSEMOVE, 11, 10, kTouchExtraInfo);
    PlatformMouseInput(top, WM_MOUSEMOVE, 12, 10, kPenExtraInfo);  // replaces the one before
    PostMessageA(top, WM_USER, 0, 0);
    PlatformMouseInput(top, WM_LBUTTONUP, 12, 10, kPenExtraInfo);
    PlatformMouseInput(top, WM_LBUTTONDOWN, 12, 10);
    InvalidateRect(top, nullptr, FALSE);
    TestPumpUntilIdle();
    const std::vector<std::pair<UINT, LPARAM>> expected = {
        {WM_LBUTTONDOWN, kTouchExtraInfo}, {WM_MOUSEMOVE, kPenExtraInfo}, {WM_USER, 0},
        {WM_LBUTTONUP, kPenExtraInfo},     {WM_LBUTTONDOWN, 0},           {WM_PAINT, 0},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(GetMessageExtraInfo(), 0);
}

TEST_F(InputTest, SetCaptureReturnsThePreviousHolderWhichHearsOfTheChange) {
    HWND top = MakeTopLevel();
    HWND a = MakeChild(top, 0, 0, 10, 10);
    HWND b = MakeChild(top, 20, 0, 10, 10);
    Deliveries().clear();
    EXPECT_EQ(SetCapture(a), nullptr);
    EXPECT_EQ(TestNullCaptureWindow(), top);
    EXPECT_EQ(SetCapture(b), a);
    EXPECT_EQ(SetCapture(b), b);
    EXPECT_EQ(GetCapture(), b);
    HWND gone = MakeChild(top, 0, 0, 1, 1);
    DestroyWindow(gone);
    EXPECT_EQ(SetCapture(gone), nullptr);
    EXPECT_EQ(GetCapture(), b);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(TestNullCaptureWindow(), nullptr);
    EXPECT_TRUE(ReleaseCapture());
    std::vector<std::pair<HWND, LPARAM>> changes;
    for (const Delivery& d : Deliveries()) {
        if (d.message == WM_CAPTURECHANGED) {
            changes.emplace_back(d.hwnd, d.lParam);
        }
    }
    EXPECT_EQ(changes,
              (std::vector<std::pair<HWND, LPARAM>>{{a, reinterpret_cast<LPARAM>(b)}, {b, 0}}));
}

TEST_F(InputTest, DisablingTheHolderGivesUpTheCapture) {
    HWND top = MakeTopLevel();
    SetCapture(top);
    Deliveries().clear();
    EXPECT_FALSE(EnableWindow(top, FALSE));  // it was enabled
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Delivered({WM_CANCELMODE, WM_CAPTURECHANGED, WM_ENABLE}),
              (std::vector<std::pair<HWND, UINT>>{
                  {top, WM_CANCELMODE}, {top, WM_CAPTURECHANGED}, {top, WM_ENABLE}}));
    EXPECT_TRUE(EnableWindow(top, FALSE));  // it was disabled
    EXPECT_FALSE(IsWindowEnabled(top));
    TestNullWindow state;
    ASSERT_TRUE(TestNullWindowState(top, &state));
    EXPECT_FALSE(state.enabled);
}

}  // namespace
}  // namespace window_test
