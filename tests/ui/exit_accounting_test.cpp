// A whole run through WinMain, from start to the Exit command, with the layer's object
// accounting: at the end only what lasts on purpose is alive (the three sets of peg bitmaps
// and DrawPeg's two DCs and mask), and everything else was released once. Needs a process of
// its own, so that nothing made before counts: CTest runs it apart from the other tests.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/gdi_bridge.h"
#include "res/resource.h"
#include "tests/ui/ui_test_support.h"
#include "ui/computer_row_window.h"
#include "ui/drawing.h"

namespace {

int idleCalls = 0;
HBITMAP madeBitmaps[3];  // back buffer, button picture, computer rows' image

// What the user does while the message loop waits: sets a code with the Random button, drags
// one peg into the first row and back out, then chooses Exit.
void UserInput(void*) {
    HWND main = FindWindowA(kMainClassName, nullptr);
    if (!main) {
        return;
    }
    POINT palette = PaletteCentre(2);
    POINT hole = PlayerHoleCentre(0, 1);
    switch (idleCalls++) {
        case 0:
            PlatformButtonClicked(MainWindow()->randomButton);
            PlatformMouseInput(main, WM_LBUTTONDOWN, palette.x, palette.y);
            PlatformMouseInput(main, WM_MOUSEMOVE, hole.x, hole.y);
            PlatformMouseInput(main, WM_LBUTTONUP, hole.x, hole.y);
            break;
        case 1:
            PlatformMouseInput(main, WM_LBUTTONDOWN, hole.x, hole.y);
            PlatformMouseInput(main, WM_MOUSEMOVE, palette.x, palette.y);
            PlatformMouseInput(main, WM_LBUTTONUP, palette.x, palette.y);
            break;
        case 2:
            madeBitmaps[0] = MainWindow()->backBufferBitmap;
            madeBitmaps[1] = MainWindow()->buttonImageBitmap;
            madeBitmaps[2] = ComputerRowClass().rowImageBitmap;
            PlatformMenuCommand(main, IDM_EXIT);
            break;
    }
}

TEST(ExitAccounting, RunEndsWithCodeZeroAndOnlyLastingObjectsAlive) {
    GdiObjectTotals start = PlatformGdiTotals();
    if (start.createdDCs || start.createdBitmaps || start.createdPens) {
        GTEST_SKIP() << "needs a fresh process: run with --gtest_filter=ExitAccounting.*";
    }
    TestResetPlatform();
    TestSetTickCount(kDefaultTicks);
    TestSetIdleHook(UserInput, nullptr);
    int exitCode = WinMain(PlatformModuleHandle(), nullptr, const_cast<char*>(""), SW_SHOWDEFAULT);
    TestSetIdleHook(nullptr, nullptr);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(TestIdleQuitCount(), 0);
    EXPECT_EQ(idleCalls, 3);
    EXPECT_EQ(FindWindowA(kMainClassName, nullptr), nullptr);

    GdiObjectCounts live = PlatformLiveGdiObjects();
    EXPECT_EQ(live.pens, 0);
    EXPECT_EQ(live.windowDCs, 0);
    EXPECT_EQ(live.memoryDCs, 2) << "DrawPeg's peg DC and mask DC";
    EXPECT_EQ(live.monoBitmaps, 1) << "DrawPeg's mask";
    EXPECT_EQ(live.colorBitmaps, 3 * kColorCount) << "the three sets of peg bitmaps";
    PegDrawingObjects kept = CurrentPegDrawingObjects();
    EXPECT_NE(kept.pegDC, nullptr);
    EXPECT_NE(kept.maskDC, nullptr);

    // Made and released once: two pens per row class, and the back buffer's, the button
    // picture's and the computer rows' image bitmaps with their DCs.
    GdiObjectTotals totals = PlatformGdiTotals();
    EXPECT_EQ(totals.createdPens, 4);
    EXPECT_EQ(totals.deletedPens, 4);
    // The three sets of pegs and DrawPeg's mask stay; the back buffer, the button picture and
    // the computer row image are each made and deleted once.
    EXPECT_EQ(totals.createdBitmaps, 3 * kColorCount + 1 + 3);
    EXPECT_EQ(totals.deletedBitmaps, 3);
    EXPECT_EQ(totals.createdDCs - totals.deletedDCs, live.memoryDCs);
    for (HBITMAP bitmap : madeBitmaps) {
        PixelView view;
        EXPECT_NE(bitmap, nullptr);
        EXPECT_FALSE(PlatformBitmapPixels(bitmap, &view));
    }

    EXPECT_EQ(ComputerRowClass().solver.tree, nullptr);
    EXPECT_EQ(ComputerRowClass().rowImage, nullptr);
    EXPECT_EQ(MainGame()->playerRows[0], nullptr);
    EXPECT_EQ(MainGame()->codeSettingRow, nullptr);
}

}  // namespace
