// The "Show Colour Numbers" option through the real window procedures: its check mark, the
// frame redrawn at once with every peg (palette, rows, code-setting row, dragged peg,
// computer's rows, revealed code) showing the numbered picture's pixels, nothing in the game
// changed by it, and the frame of before once it is off again.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/code.h"
#include "res/resource.h"
#include "tests/ui/ui_test_support.h"
#include "ui/colour_numbers.h"
#include "ui/layout.h"

namespace {

using ColourNumbersTest = GameWindowTest;

UINT Checked(HWND main) {
    return GetMenuState(GetMenu(main), IDM_SHOW_COLOUR_NUMBERS, MF_BYCOMMAND) & MF_CHECKED;
}

// Where the numbered picture of a colour differs from the plain one: the digit's pixels.
std::vector<POINT> DigitPixels(int color) {
    std::vector<POINT> pixels;
    for (int y = 0; y < kPegSize; ++y) {
        for (int x = 0; x < kPegSize; ++x) {
            if (NumberedPegPixel(color, x, y) != PegPixel(color, x, y)) {
                pixels.push_back(POINT{x, y});
            }
        }
    }
    return pixels;
}

// A peg drawn with its top left corner at (left, top) in a 640-wide frame: how many of its
// digit pixels show the numbered picture, and how many the plain one.
struct PegCheck {
    int numbered = 0;
    int plain = 0;
    int digitPixels = 0;
};

PegCheck CheckPeg(const std::vector<std::uint32_t>& frame, int left, int top, int color) {
    PegCheck check;
    for (const POINT& p : DigitPixels(color)) {
        const std::uint32_t shown = frame[(top + p.y) * kBackBufferWidth + left + p.x];
        check.numbered += shown == NumberedPegPixel(color, p.x, p.y) ? 1 : 0;
        check.plain += shown == PegPixel(color, p.x, p.y) ? 1 : 0;
        ++check.digitPixels;
    }
    return check;
}

// Every peg of the frame as the game stands: its place and colour.
struct ShownPeg {
    std::string where;
    int left, top, color;
};

std::vector<ShownPeg> PegsOf(const GameSnapshot& s) {
    std::vector<ShownPeg> pegs;
    for (int c = 1; c <= kColorCount; ++c) {
        if (s.game.paletteAvailable[c - 1] && c != s.game.dragColor) {
            pegs.push_back({"palette " + std::to_string(c), kPaletteLeft, PalettePegTop(c), c});
        }
    }
    for (int q = 0; q < kHoleCount; ++q) {
        auto add = [&](const std::string& where, const RowState& row, int left, int top) {
            if (row.holes[q] != 0) {
                pegs.push_back({where + " hole " + std::to_string(q), left + 14 + 50 * q, top + 4,
                                row.holes[q]});
            }
        };
        add("code", s.codeSettingRow, kCodeSettingRowLeft, kCodeSettingRowTop);
        for (int r = 0; r < kBoardRows; ++r) {
            add("row " + std::to_string(r), s.playerRows[r], kPlayerRowLeft, BoardRowTop(r));
            add("computer row " + std::to_string(r), s.computerRows[r], kComputerRowLeft,
                BoardRowTop(r));
        }
        if (s.game.gameOver) {
            pegs.push_back({"revealed " + std::to_string(q), kRevealedCodeLeft + kHolePitch * q,
                            kRevealedCodeTop, s.game.computerCode[q]});
        }
    }
    if (s.game.dragColor != 0) {
        pegs.push_back({"dragged", s.game.dragX - s.game.dragOffsetX,
                        s.game.dragY - s.game.dragOffsetY, s.game.dragColor});
    }
    return pegs;
}

// Each peg shows the numbered picture's digit (or the plain picture's pixels there) whole.
void ExpectEveryPeg(const GameSnapshot& s, bool numbered, std::size_t atLeast) {
    const std::vector<ShownPeg> pegs = PegsOf(s);
    EXPECT_GE(pegs.size(), atLeast);
    for (const ShownPeg& peg : pegs) {
        const PegCheck check = CheckPeg(s.frame, peg.left, peg.top, peg.color);
        EXPECT_GT(check.digitPixels, 20) << peg.where;
        EXPECT_EQ(numbered ? check.numbered : check.plain, check.digitPixels) << peg.where;
    }
}

TEST_F(ColourNumbersTest, TheOptionStartsOffAndTheMenuItemChecksAndUnchecksIt) {
    EXPECT_EQ(Checked(main_), 0u);
    EXPECT_EQ(TestNullMenuItemState(main_, IDM_SHOW_COLOUR_NUMBERS), 0u);
    EXPECT_FALSE(ColourNumbersShown());
    TestChooseMenu(main_, IDM_SHOW_COLOUR_NUMBERS);
    EXPECT_EQ(Checked(main_), static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(TestNullMenuItemState(main_, IDM_SHOW_COLOUR_NUMBERS), static_cast<UINT>(MF_CHECKED));
    EXPECT_TRUE(ColourNumbersShown());
    TestChooseMenu(main_, IDM_SHOW_COLOUR_NUMBERS);
    EXPECT_EQ(Checked(main_), 0u);
    EXPECT_FALSE(ColourNumbersShown());
    // A new run starts with it off, whatever the last one left.
    TestChooseMenu(main_, IDM_SHOW_COLOUR_NUMBERS);
    StartProgram(kDefaultTicks);
    EXPECT_EQ(Checked(main_), 0u);
    EXPECT_FALSE(ColourNumbersShown());
}

TEST_F(ColourNumbersTest, TogglingRedrawsAtOnceAndChangesNothingInTheGame) {
    StartProgram(TicksWithoutComputerWin(2));
    SetCodeByDragging({3, 1, 5, 6});
    PlayRow({1, 2, 3, 4});
    DragPaletteTo(5, PlayerHoleCentre(1, 0));
    DragPaletteTo(6, PlayerHoleCentre(1, 2));
    const GameSnapshot before = TakeSnapshot();
    const std::uint64_t draws = RandomDrawCount();

    MessageLog log;
    log.Start();
    TestChooseMenu(main_, IDM_SHOW_COLOUR_NUMBERS);
    log.Stop();
    const GameSnapshot on = TakeSnapshot();
    EXPECT_TRUE(log.PrivateChain().empty());
    EXPECT_EQ(RandomDrawCount(), draws);
    EXPECT_EQ(on.game.currentRow, before.game.currentRow);
    for (int c = 0; c < kColorCount; ++c) {
        EXPECT_EQ(on.game.paletteAvailable[c], before.game.paletteAvailable[c]);
    }
    for (int r = 0; r < kBoardRows; ++r) {
        EXPECT_EQ(on.playerRows[r].holes, before.playerRows[r].holes);
        EXPECT_EQ(on.playerRows[r].feedback, before.playerRows[r].feedback);
        EXPECT_EQ(on.computerRows[r].holes, before.computerRows[r].holes);
    }
    EXPECT_EQ(on.codeSettingRow.holes, before.codeSettingRow.holes);
    // Redrawn: the screen shows the new frame; every peg carries its number, and nothing
    // but the digits changed.
    EXPECT_FALSE(on.screen == before.screen);
    ExpectEveryPeg(before, false, 14);
    ExpectEveryPeg(on, true, 14);
    int changed = 0;
    for (std::size_t i = 0; i < on.frame.size(); ++i) {
        changed += on.frame[i] != before.frame[i] ? 1 : 0;
    }
    int digits = 0;
    for (const ShownPeg& peg : PegsOf(on)) {
        digits += static_cast<int>(DigitPixels(peg.color).size());
    }
    EXPECT_EQ(changed, digits);

    TestChooseMenu(main_, IDM_SHOW_COLOUR_NUMBERS);
    const GameSnapshot off = TakeSnapshot();
    EXPECT_TRUE(off.frame == before.frame) << "off again: the frame of before";
    EXPECT_TRUE(off.screen == before.screen);
}

// Snapshots taken while the "Game Over" box is open.
void SnapshotInsideBox(void* context, const TestModalRecord&) {
    static_cast<std::vector<GameSnapshot>*>(context)->push_back(TakeSnapshot());
}

TEST_F(ColourNumbersTest, EveryPegTheGameShowsCarriesItsNumber) {
    StartProgram(TicksWithoutComputerWin(3));
    TestChooseMenu(main_, IDM_SHOW_COLOUR_NUMBERS);
    // The palette with all six colours, then a code half set and a peg in mid-drag.
    ExpectEveryPeg(TakeSnapshot(), true, 6);
    DragPaletteTo(2, CodeSettingHoleCentre(0));
    DragPaletteTo(4, CodeSettingHoleCentre(1));
    Press(PaletteCentre(6));
    Move(POINT{300, 300});
    GameSnapshot dragging = TakeSnapshot();
    ASSERT_EQ(dragging.game.dragColor, 6);
    ExpectEveryPeg(dragging, true, 6);
    Release(CodeSettingHoleCentre(2));
    DragPaletteTo(1, CodeSettingHoleCentre(3));
    // Two rows of guesses and the computer's answers, then the win with the code revealed.
    const Code secret = Game().computerCode;
    PlayRow({secret[1], secret[2], secret[3], secret[0]});
    PlayRow({secret[2], secret[3], secret[0], secret[1]});
    ExpectEveryPeg(TakeSnapshot(), true, 4 + 8 + 8);
    std::vector<GameSnapshot> inBox;
    TestSetModalHook(SnapshotInsideBox, &inBox);
    PlayRow(secret);
    TestSetModalHook(nullptr, nullptr);
    ASSERT_EQ(inBox.size(), 1u);
    ASSERT_TRUE(inBox[0].game.gameOver);
    ExpectEveryPeg(inBox[0], true, 4 + 12 + 8 + 4);
}

}  // namespace
