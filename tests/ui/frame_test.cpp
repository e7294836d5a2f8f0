// The composed frame at the points that matter: palette column, hole and peg squares,
// feedback slots in their order, divider, the edges one pixel outside a row, the code-setting
// row without feedback slots, the button's picture, the revealed-code strip, and the window
// showing exactly the back buffer.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/game_state.h"
#include "tests/ui/ui_test_support.h"
#include "ui/dragging.h"

namespace {

class FrameTest : public GameWindowTest {
protected:
    // Code 1 2 3 4 set; row 0 played with 6 3 5 2 against a held 6 5 3 1, which scores
    // (2, 1, 1, 0); row 1 holds 4 in hole 0 and 5 in hole 2.
    void SetUp() override {
        GameWindowTest::SetUp();
        SetCodeByDragging({1, 2, 3, 4});
        std::uintptr_t wParam;
        std::intptr_t lParam;
        PackCode({6, 5, 3, 1}, &wParam, &lParam);
        SendMessageA(Parts().playerRowWindows[0], UM_ACTIVATE_ROW, wParam, lParam);
        PlayRow({6, 3, 5, 2});
        DragPaletteTo(4, PlayerHoleCentre(1, 0));
        DragPaletteTo(5, PlayerHoleCentre(1, 2));
    }
};

struct Probe {
    const char* what;
    int x, y;
    std::uint32_t rgb;
};

TEST_F(FrameTest, BoardRowsShowPegsHolesEdgesAndDivider) {
    ASSERT_EQ(PlayerRow(0).feedback, (Feedback{2, 1, 1, 0}));
    const Probe probes[] = {
        {"row 0 peg in hole 0", 90, 70, PegPixel(6, 16, 16)},
        {"row 0 peg in hole 3", 240, 70, PegPixel(2, 16, 16)},
        {"row 0 peg, off centre", 74 + 50 + 4, 54 + 10, PegPixel(3, 4, 10)},
        {"row 0 hole rim left of the peg", 74, 70, kWhite},
        {"row 1 peg in hole 0", 90, 110, PegPixel(4, 16, 16)},
        {"row 1 empty hole's dot", 140, 110, kBlack},
        {"row 1 empty hole's grey", 129, 110, kGrey},
        {"row 1 empty hole's rim", 124, 110, kWhite},
        {"row 2 body", 65, 150, kGrey},
        {"divider, black half", 260, 70, kBlack},
        {"divider, white half", 261, 70, kWhite},
        {"white left edge", 60, 70, kWhite},
        {"white top edge", 100, 50, kWhite},
        {"black bottom edge", 100, 89, kBlack},
        {"body's outline column, white pen of the frame before", 329, 70, kWhite},
        {"black right edge, one pixel outside", 330, 70, kBlack},
        {"two pixels outside on the right", 331, 70, kWhite},
        {"one pixel outside on the left", 59, 70, kWhite},
        {"above the first row", 100, 49, kWhite},
        {"below the last row's bottom edge", 100, 450, kWhite},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(FramePixel(p.x, p.y), p.rgb) << p.what;
    }
    const int expected[2][4] = {{2, 1, 1, 0}, {0, 0, 0, 0}};
    for (int row = 0; row < 2; ++row) {
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(FeedbackSlotShown(kPlayerRowLeft + kRowWidth, BoardRowTop(row), slot),
                      expected[row][slot])
                << "row " << row << " slot " << slot;
        }
    }
}

TEST_F(FrameTest, CodeSettingRowPaletteButtonAndStrip) {
    for (int q = 0; q < 4; ++q) {
        POINT centre = CodeSettingHoleCentre(q);
        EXPECT_EQ(FramePixel(centre.x, centre.y), PegPixel(q + 1, 16, 16)) << "hole " << q;
    }
    // No feedback slots right of its divider: where slot 0's dot would be, the grey body.
    EXPECT_EQ(FramePixel(565 - 53, 9), kGrey);

    // The palette lacks the two colours standing in the active row.
    for (int c = 1; c <= kColorCount; ++c) {
        POINT centre = PaletteCentre(c);
        bool inRow = c == 4 || c == 5;
        EXPECT_EQ(FramePixel(centre.x, centre.y), inRow ? kWhite : PegPixel(c, 16, 16))
            << "colour " << c;
        EXPECT_EQ(FramePixel(kPaletteLeft, PalettePegTop(c)), kWhite) << "corner " << c;
    }

    // The button's picture lies over the code-setting row's last ten columns.
    HDC button = Parts().buttonImage;
    for (int y = 0; y < kRandomButtonHeight; ++y) {
        for (int x = 0; x < kRandomButtonWidth; ++x) {
            ASSERT_EQ(FramePixel(kRandomButtonLeft + x, y), TestDCPixel(button, x, y))
                << "(" << x << ", " << y << ")";
        }
    }

    // No revealed code while the game runs.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(FramePixel(kRevealedCodeLeft + kHolePitch * i + 16, kRevealedCodeTop + 16),
                  kWhite);
    }
}

TEST_F(FrameTest, WindowShowsTheBackBuffer) {
    RECT client;
    ASSERT_TRUE(GetClientRect(main_, &client));
    ASSERT_GT(client.right, 300);
    ASSERT_GT(client.bottom, 300);
    int differences = 0;
    for (int y = 0; y < client.bottom && y < kBackBufferHeight; ++y) {
        for (int x = 0; x < client.right && x < kBackBufferWidth; ++x) {
            differences += TestWindowPixel(main_, x, y) != FramePixel(x, y);
        }
    }
    EXPECT_EQ(differences, 0);
}

// Step by step: the computer's rows, the player's rows, the code-setting row, then the button
// prints itself; the rows draw below everything the main window adds.
TEST_F(FrameTest, RowsArePaintedInTheirOrderAndTheButtonPrintsItself) {
    MessageLog log;
    log.Start();
    InvalidateRect(main_, nullptr, FALSE);
    TestPumpUntilIdle();
    log.Stop();
    std::vector<std::string> order;
    for (const LoggedMessage& m : log.All()) {
        if (m.message == WM_PAINT && WindowName(m.window) != "other") {
            order.push_back(WindowName(m.window));
        } else if (m.message == WM_PRINT && m.window == Parts().randomButton) {
            EXPECT_EQ(m.lParam, LPARAM{PRF_CLIENT});
            order.push_back("button");
        }
    }
    std::vector<std::string> expected = {"main"};
    for (int i = 0; i < kBoardRows; ++i)
        expected.push_back("comp" + std::to_string(i));
    for (int i = 0; i < kBoardRows; ++i)
        expected.push_back("row" + std::to_string(i));
    expected.push_back("code");
    expected.push_back("button");
    EXPECT_EQ(order, expected);
}

}  // namespace
