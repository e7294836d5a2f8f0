// The headless test driver: input as a backend reports it (mouse, keys, menus, buttons),
// followed by a pump that never blocks; the quit it meets; pixels of surfaces and DCs; the
// message spy and the tick count; and the reset to a fresh window system between tests.

#include "platform/test_driver.h"

#include "platform/backend.h"
#include "platform/gdi_bridge.h"
#include "platform/window_internal.h"

namespace {

bool quit_seen = false;
int exit_code = -1;

constexpr std::uint32_t kNoPixel = 0xFFFFFFFF;

}  // namespace

void TestResetPlatform() {
    window_system::reset_window_system();
    window_system::reset_null_backend();
    window_system::reset_tick_count();
    quit_seen = false;
    exit_code = -1;
}

void TestPressMouse(HWND topLevel, int x, int y) {
    PlatformMouseInput(topLevel, WM_LBUTTONDOWN, x, y);
    TestPumpUntilIdle();
}

void TestMoveMouse(HWND topLevel, int x, int y) {
    PlatformMouseInput(topLevel, WM_MOUSEMOVE, x, y);
    TestPumpUntilIdle();
}

void TestReleaseMouse(HWND topLevel, int x, int y) {
    PlatformMouseInput(topLevel, WM_LBUTTONUP, x, y);
    TestPumpUntilIdle();
}

void TestPointerInput(HWND topLevel, UINT message, int x, int y, LPARAM extraInfo) {
    PlatformMouseInput(topLevel, message, x, y, extraInfo);
    TestPumpUntilIdle();
}

void TestDrag(HWND topLevel, int x0, int y0, int x1, int y1) {
    TestPressMouse(topLevel, x0, y0);
    TestMoveMouse(topLevel, x1, y1);
    TestReleaseMouse(topLevel, x1, y1);
}

void TestKeyInput(HWND topLevel, UINT message, WPARAM key, bool repeated) {
    PlatformKeyInput(topLevel, message, key, repeated);
    TestPumpUntilIdle();
}

void TestTypeKey(HWND topLevel, WPARAM virtualKey, char character) {
    TestKeyInput(topLevel, WM_KEYDOWN, virtualKey);
    if (character != 0) {
        TestKeyInput(topLevel, WM_CHAR, static_cast<unsigned char>(character));
    }
    TestKeyInput(topLevel, WM_KEYUP, virtualKey);
}

void TestChooseMenu(HWND topLevel, UINT id) {
    PlatformMenuCommand(topLevel, id);
    TestPumpUntilIdle();
}

void TestClickButton(HWND button) {
    PlatformButtonClicked(button);
    TestPumpUntilIdle();
}

void TestCloseBox(HWND topLevel) {
    PlatformCloseRequested(topLevel);
    TestPumpUntilIdle();
}

bool TestPumpUntilIdle() {
    bool quitMet = false;
    int code = 0;
    window_system::dispatch_pending(false, &quitMet, &code);
    if (quitMet) {
        quit_seen = true;
        exit_code = code;
    }
    return !quit_seen;
}

bool TestQuitSeen() {
    return quit_seen;
}

int TestExitCode() {
    return exit_code;
}

void TestSetMessageSpy(void (*spy)(void* context, HWND hwnd, UINT message, WPARAM wParam,
                                   LPARAM lParam),
                       void* context) {
    window_system::state().spy = spy;
    window_system::state().spyContext = context;
}

std::uint32_t TestWindowPixel(HWND topLevel, int x, int y) {
    std::uint32_t rgb = 0;
    const HBITMAP surface = PlatformWindowSurface(topLevel);
    if (surface == nullptr || !PlatformReadPixel(surface, x, y, &rgb)) {
        return kNoPixel;
    }
    return rgb;
}

std::uint32_t TestDCPixel(HDC dc, int x, int y) {
    const COLORREF colour = GetPixel(dc, x, y);
    if (colour == CLR_INVALID) {
        return kNoPixel;
    }
    return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

void TestSetTickCount(std::uint32_t ticks) {
    window_system::set_tick_override(ticks);
}
