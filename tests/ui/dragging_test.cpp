// Dragging pegs with the mouse through the real window procedures: the palette's press bands
// and dead zones, where drops land or are refused, pick-up and re-drop, the grab offset
// that keeps a dragged peg exactly where it was grabbed, and the taps of a pen or a finger.
#include <windows.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/backend.h"
#include "res/resource.h"
#include "tests/ui/ui_test_support.h"
#include "ui/dragging.h"

namespace {

using DraggingTest = GameWindowTest;

// The 32 x 32 square of the composed frame with its top left corner at (x, y).
std::vector<std::uint32_t> FrameSquare(int x, int y) {
    std::vector<std::uint32_t> square;
    for (int dy = 0; dy < 32; ++dy) {
        for (int dx = 0; dx < 32; ++dx) {
            square.push_back(FramePixel(x + dx, y + dy));
        }
    }
    return square;
}

TEST_F(DraggingTest, PaletteAnswersInItsBandsOnly) {
    struct Case {
        int x, y;
        int color;  // 0: the press starts no drag
    };
    const Case cases[] = {
        {21, 55, 1},
        {51, 93, 1},
        {36, 94, 2},
        {36, 133, 2},
        {36, 134, 3},
        {36, 173, 3},
        {36, 174, 4},
        {36, 213, 4},
        {36, 214, 5},
        {36, 253, 5},
        {36, 254, 6},
        {36, 293, 6},
        // Dead zones: on the column's edges, above the first peg, below the sixth band.
        {20, 70, 0},
        {52, 70, 0},
        {36, 54, 0},
        {36, 30, 0},
        {36, 294, 0},
        {36, 400, 0},
        // The main window's own area beside the column.
        {10, 70, 0},
        {56, 70, 0},
        {340, 200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "press at (" << c.x << ", " << c.y << ")");
        Press({c.x, c.y});
        EXPECT_EQ(Game().dragColor, c.color);
        EXPECT_EQ(GetCapture(), c.color ? main_ : nullptr);
        if (c.color) {
            EXPECT_EQ(Game().dragOffsetX, c.x - kPaletteLeft);
            EXPECT_EQ(Game().dragOffsetY, c.y - PalettePegTop(c.color));
        }
        Release({c.x, c.y});
        EXPECT_EQ(Game().dragColor, 0);
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(DraggingTest, ColourInTheActiveRowCannotBeTakenFromThePalette) {
    DragPaletteTo(3, CodeSettingHoleCentre(1));
    ASSERT_EQ(CodeRow().holes[1], 3);
    EXPECT_FALSE(Game().paletteAvailable[2]);
    Press(PaletteCentre(3));
    EXPECT_EQ(Game().dragColor, 0);
    Release(PaletteCentre(3));
    // Not drawn in the palette, and its neighbours are.
    EXPECT_EQ(FramePixel(PaletteCentre(3).x, PaletteCentre(3).y), kWhite);
    EXPECT_EQ(FramePixel(PaletteCentre(2).x, PaletteCentre(2).y), PegPixel(2, 16, 16));
}

// Drops in the code-setting phase: the row's drop window runs from x 271 to 639 and y 1 to
// 39, and the row picks the hole by its own x / 50 truncated toward zero.
TEST_F(DraggingTest, CodeSettingRowTakesDropsByItsOwnColumns) {
    struct Case {
        int x, y;
        int hole;  // -1: refused
    };
    const Case cases[] = {
        {306, 20, 0}, {354, 20, 0}, {305, 20, -1}, {355, 20, 0},  {404, 20, 0},
        {405, 20, 1}, {554, 20, 3}, {555, 20, -1}, {600, 20, -1}, {380, 1, 0},
        {380, 39, 0}, {380, 0, -1}, {380, 40, -1}, {271, 20, -1}, {100, 70, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drop at (" << c.x << ", " << c.y << ")");
        MessageLog log;
        log.Start();
        DragPaletteTo(5, {c.x, c.y});
        log.Stop();
        for (int q = 0; q < 4; ++q) {
            EXPECT_EQ(CodeRow().holes[q], q == c.hole ? 5 : 0);
        }
        EXPECT_EQ(Game().paletteAvailable[4], c.hole < 0);
        EXPECT_EQ(log.Count(main_, UM_COLOR_PLACED), c.hole < 0 ? 0 : 1);
        if (c.hole >= 0) {
            // Take it out again for the next case.
            Press(CodeSettingHoleCentre(c.hole));
            Release(PaletteCentre(5));
        }
    }
    EXPECT_EQ(Game().currentRow, -1);
}

TEST_F(DraggingTest, PlayerRowTakesDropsOverItsHolesOnlyWhenActive) {
    ClickRandom();
    ASSERT_EQ(Game().currentRow, 0);
    struct Case {
        int x, y;
        int hole;
    };
    const Case cases[] =
        {
            {61, 51, 0},   {61, 89, 0},    {60, 70, -1},  {110, 70, 1},
            {259, 70, 3},  {260, 70, -1},  {300, 70, -1}, {100, 50, -1},
            {100, 90, -1}, {100, 130, -1}, {385, 20, -1},  // the code-setting row, outside its
                                                           // phase
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drop at (" << c.x << ", " << c.y << ")");
        DragPaletteTo(2, {c.x, c.y});
        for (int q = 0; q < 4; ++q) {
            EXPECT_EQ(PlayerRow(0).holes[q], q == c.hole ? 2 : 0);
            EXPECT_EQ(PlayerRow(1).holes[q], 0);
        }
        EXPECT_EQ(Game().paletteAvailable[1], c.hole < 0);
        if (c.hole >= 0) {
            Press(PlayerHoleCentre(0, c.hole));
            Release(PaletteCentre(2));
        }
    }
}

TEST_F(DraggingTest, InTheCodeSettingPhaseThePlayersRowsRefuseDrops) {
    DragPaletteTo(1, PlayerHoleCentre(0, 0));
    EXPECT_EQ(PlayerRow(0).holes[0], 0);
    EXPECT_TRUE(Game().paletteAvailable[0]);
}

TEST_F(DraggingTest, DropOnFilledHoleChangesNothingAndSendsNothing) {
    DragPaletteTo(4, CodeSettingHoleCentre(2));
    MessageLog log;
    log.Start();
    DragPaletteTo(6, CodeSettingHoleCentre(2));
    log.Stop();
    EXPECT_EQ(CodeRow().holes[2], 4);
    EXPECT_TRUE(Game().paletteAvailable[5]);
    EXPECT_EQ(log.Count(main_, UM_COLOR_PLACED), 0);
    EXPECT_EQ(log.Count(Parts().codeSettingRowWindow, UM_SCORE_ROW), 0);
    // Shown in the palette again in the frame after the release.
    EXPECT_EQ(FramePixel(PaletteCentre(6).x, PaletteCentre(6).y), PegPixel(6, 16, 16));
}

TEST_F(DraggingTest, PegTakenOutReturnsToPaletteOrIntoAnEmptyHoleOfTheSameRow) {
    ClickRandom();
    DragPaletteTo(1, PlayerHoleCentre(0, 0));
    DragPaletteTo(2, PlayerHoleCentre(0, 1));
    MessageLog log;
    log.Start();
    // Out of hole 0 and into hole 3 of the same row.
    Press(PlayerHoleCentre(0, 0));
    EXPECT_EQ(Game().dragColor, 1);
    EXPECT_TRUE(Game().paletteAvailable[0]);
    EXPECT_EQ(PlayerRow(0).holes[0], 0);
    Release(PlayerHoleCentre(0, 3));
    EXPECT_EQ(PlayerRow(0).holes, (Code{0, 2, 0, 1}));
    EXPECT_FALSE(Game().paletteAvailable[0]);
    // Out of hole 1 and dropped on the main window's own area: back in the palette.
    Press(PlayerHoleCentre(0, 1));
    Release({340, 200});
    log.Stop();
    EXPECT_EQ(PlayerRow(0).holes, (Code{0, 0, 0, 1}));
    EXPECT_TRUE(Game().paletteAvailable[1]);
    EXPECT_EQ(log.PrivateChain(),
              (std::vector<std::string>{"PICK_UP_PEG>main", "DROP_PEG>row0", "COLOR_PLACED>main",
                                        "PICK_UP_PEG>main"}));
}

TEST_F(DraggingTest, PressesThatGiveUpNoPegSendNothing) {
    ClickRandom();
    DragPaletteTo(1, PlayerHoleCentre(0, 0));
    MessageLog log;
    log.Start();
    const POINT presses[] = {
        PlayerHoleCentre(0, 1),      // an empty hole of the active row
        {kPlayerRowLeft + 200, 70},  // the divider of the active row
        {kPlayerRowLeft + 250, 70},  // its feedback area
        PlayerHoleCentre(1, 0),      // an inactive row
        CodeSettingHoleCentre(0)     // the code-setting row, inactive now
    };
    for (POINT p : presses) {
        Press(p);
        EXPECT_EQ(Game().dragColor, 0);
        Release(p);
    }
    log.Stop();
    EXPECT_EQ(log.Count(main_, UM_PICK_UP_PEG), 0);
    EXPECT_EQ(PlayerRow(0).holes, (Code{1, 0, 0, 0}));
}

// The code-setting row has four holes; a press past them (its x 200 to 249 would be a fifth
// hole's) starts no drag and leaves the row's marker, stored right after the holes, alone.
TEST_F(DraggingTest, CodeSettingRowPressPastItsFourthHoleTakesNothing) {
    ASSERT_EQ(Game().currentRow, -1);
    const int marker = CodeRow().feedback[0];
    ASSERT_EQ(marker, 3);
    MessageLog log;
    log.Start();
    SendMessageA(Parts().codeSettingRowWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(205, 20));
    log.Stop();
    EXPECT_EQ(Game().dragColor, 0);
    EXPECT_EQ(log.Count(main_, UM_PICK_UP_PEG), 0);
    EXPECT_EQ(CodeRow().feedback[0], marker);
    EXPECT_EQ(CodeRow().holes, (Code{0, 0, 0, 0}));
}

// A peg drawn for its press point stands exactly where it stood: the frame after a move to
// the press point itself equals the frame before the press, wherever in the band or the hole's
// 50-pixel column the press was, margins included.
TEST_F(DraggingTest, GrabOffsetKeepsThePegWhereItWasGrabbed) {
    for (int color : {1, 6}) {
        int top = PalettePegTop(color);
        for (POINT p : {POINT{21, top + 1}, POINT{51, top + 39}, POINT{36, top + 16}}) {
            SCOPED_TRACE(testing::Message() << "palette press at (" << p.x << ", " << p.y << ")");
            std::vector<std::uint32_t> before = FrameSquare(kPaletteLeft, top);
            Press(p);
            Move(p);
            EXPECT_EQ(FrameSquare(kPaletteLeft, top), before);
            Release(p);
        }
    }
    DragPaletteTo(2, CodeSettingHoleCentre(1));
    for (POINT p : {POINT{kCodeSettingRowLeft + 50, 0}, POINT{kCodeSettingRowLeft + 99, 39},
                    POINT{kCodeSettingRowLeft + 63, 20}}) {
        SCOPED_TRACE(testing::Message() << "code row press at (" << p.x << ", " << p.y << ")");
        std::vector<std::uint32_t> before =
            FrameSquare(HolePegLeft(kCodeSettingRowLeft, 1), kHoleTop);
        Press(p);
        ASSERT_EQ(Game().dragColor, 2);
        Move(p);
        EXPECT_EQ(FrameSquare(HolePegLeft(kCodeSettingRowLeft, 1), kHoleTop), before);
        Release(CodeSettingHoleCentre(1));  // back into the hole it came from
        ASSERT_EQ(CodeRow().holes[1], 2);
    }
    ClickRandom();
    DragPaletteTo(1, PlayerHoleCentre(0, 2));
    const int color = 1;
    for (POINT p : {POINT{kPlayerRowLeft + 100, 50}, POINT{kPlayerRowLeft + 149, 89},
                    POINT{kPlayerRowLeft + 113, 70}}) {
        SCOPED_TRACE(testing::Message() << "row press at (" << p.x << ", " << p.y << ")");
        std::vector<std::uint32_t> before =
            FrameSquare(HolePegLeft(kPlayerRowLeft, 2), BoardRowTop(0) + kHoleTop);
        Press(p);
        ASSERT_EQ(Game().dragColor, color);
        Move(p);
        EXPECT_EQ(FrameSquare(HolePegLeft(kPlayerRowLeft, 2), BoardRowTop(0) + kHoleTop), before);
        Release(PlayerHoleCentre(0, 2));
        ASSERT_EQ(PlayerRow(0).holes[2], color);
    }
}

TEST_F(DraggingTest, DraggedPegFollowsTheMouseAndLeavesThePaletteGap) {
    POINT from = PaletteCentre(4);
    Press(from);
    Move({200, 470});
    // Its top left corner keeps the grab offset (16, 16) to the mouse.
    EXPECT_EQ(FramePixel(200, 470), PegPixel(4, 16, 16));
    EXPECT_EQ(FramePixel(200 - 16 + 3, 470 - 16 + 16), PegPixel(4, 3, 16));
    EXPECT_EQ(FramePixel(from.x, from.y), kWhite);
    // Dragged off the window to the left: drawn nowhere, and the release drops nothing.
    TestMoveMouse(main_, -40, 70);
    EXPECT_EQ(Game().dragX, 65536 - 40);
    EXPECT_EQ(FramePixel(200, 470), kWhite);
    TestReleaseMouse(main_, -40, 70);
    EXPECT_EQ(Game().dragColor, 0);
    EXPECT_EQ(FramePixel(from.x, from.y), PegPixel(4, 16, 16));
}

// A dialog opened from the menu in mid-drag disables the main window, which loses the
// capture; the drag ends there and the peg is back where a drop on nothing puts it.
TEST_F(DraggingTest, CaptureLostInMidDragEndsTheDrag) {
    struct Case {
        bool fromRow;
        UINT command;
    };
    const Case cases[] = {{false, IDM_HOW_TO_PLAY}, {false, IDM_ABOUT}, {true, IDM_HOW_TO_PLAY}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromRow ? "peg taken out of the code-setting row" : "palette peg");
        StartProgram(kDefaultTicks);
        if (c.fromRow) {
            DragPaletteTo(2, CodeSettingHoleCentre(1));
            Press(CodeSettingHoleCentre(1));
        } else {
            Press(PaletteCentre(2));
        }
        Move({200, 470});
        ASSERT_EQ(Game().dragColor, 2);
        TestQueueDialogAnswers({TEST_DIALOG_OK});
        TestChooseMenu(main_, c.command);
        EXPECT_EQ(Game().dragColor, 0);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_TRUE(Game().paletteAvailable[1]);
        EXPECT_EQ(Game().codeSettingRow->holes[1], 0);
        EXPECT_EQ(FramePixel(PaletteCentre(2).x, PaletteCentre(2).y), PegPixel(2, 16, 16));
        EXPECT_EQ(FramePixel(200, 470), kWhite);
        // The release that follows finds no drag and drops nothing.
        Release(CodeSettingHoleCentre(1));
        EXPECT_EQ(Game().codeSettingRow->holes[1], 0);
    }
}

// A press and a release by pen or finger within a few pixels: a palette peg goes into the
// leftmost empty hole, a peg in the row goes back to the palette. The mouse, a pointer that
// moved away and came back, or a release too far keep the rules of a drag.
TEST_F(DraggingTest, PenAndFingerTapsPlaceAndTakeBack) {
    struct Case {
        const char* name;
        LPARAM extraInfo;
        bool onPlacedPeg;  // on hole 1's peg, else on palette colour 5
        POINT release;     // from the press point
        bool detour;       // a move 30 pixels away and back before the release
        Code after;        // the code-setting row, which held {3, 2, 0, 0}
    };
    const Case cases[] = {
        {"finger on the palette", kTouchExtraInfo, false, {0, 0}, false, {3, 2, 5, 0}},
        {"pen on the palette", kPenExtraInfo, false, {0, 0}, false, {3, 2, 5, 0}},
        {"finger that slid 8 pixels", kTouchExtraInfo, false, {8, -8}, false, {3, 2, 5, 0}},
        {"finger that slid 9 pixels", kTouchExtraInfo, false, {0, 9}, false, {3, 2, 0, 0}},
        {"finger that went away and back", kTouchExtraInfo, false, {0, 0}, true, {3, 2, 0, 0}},
        {"mouse on the palette", 0, false, {0, 0}, false, {3, 2, 0, 0}},
        {"another signature", static_cast<LPARAM>(0xFF515600u), false, {0, 0}, false, {3, 2, 0, 0}},
        {"finger on a placed peg", kTouchExtraInfo, true, {0, 0}, false, {3, 0, 0, 0}},
        {"pen on a placed peg", kPenExtraInfo, true, {3, 3}, false, {3, 0, 0, 0}},
        {"mouse on a placed peg", 0, true, {0, 0}, false, {3, 2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartProgram(kDefaultTicks);
        DragPaletteTo(3, CodeSettingHoleCentre(0));
        DragPaletteTo(2, CodeSettingHoleCentre(1));
        const POINT at = c.onPlacedPeg ? CodeSettingHoleCentre(1) : PaletteCentre(5);
        TestPointerInput(main_, WM_LBUTTONDOWN, at.x, at.y, c.extraInfo);
        if (c.detour) {
            TestPointerInput(main_, WM_MOUSEMOVE, at.x + 30, at.y, c.extraInfo);
        }
        TestPointerInput(main_, WM_LBUTTONUP, at.x + c.release.x, at.y + c.release.y, c.extraInfo);
        EXPECT_EQ(CodeRow().holes, c.after);
        EXPECT_EQ(Game().paletteAvailable[1], c.after[1] == 0);
        EXPECT_EQ(Game().paletteAvailable[4], c.after[2] == 0);
        EXPECT_EQ(Game().dragColor, 0);
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

// Taps alone set the code and play a row: the same private messages, rows and frames as the
// colour keys of the same game.
TEST_F(DraggingTest, TapsPlayAsTheColourKeysDo) {
    const int colors[] = {3, 1, 5, 2, 4, 6, 1, 2};
    auto play = [&](bool byTaps) {
        StartProgram(kDefaultTicks);
        MessageLog log;
        log.Start();
        for (int color : colors) {
            if (byTaps) {
                const POINT p = PaletteCentre(color);
                TestPointerInput(main_, WM_LBUTTONDOWN, p.x, p.y, kTouchExtraInfo);
                TestPointerInput(main_, WM_LBUTTONUP, p.x, p.y, kTouchExtraInfo);
            } else {
                TestTypeKey(main_, '0' + color, static_cast<char>('0' + color));
            }
        }
        log.Stop();
        return std::make_pair(log.PrivateChain(), TakeSnapshot());
    };
    const auto byKeys = play(false);
    const auto byTaps = play(true);
    EXPECT_EQ(byTaps.first, byKeys.first);
    EXPECT_EQ(byTaps.second.game.currentRow, 1);
    EXPECT_EQ(byTaps.second.playerRows[0].holes, (Code{4, 6, 1, 2}));
    EXPECT_TRUE(byTaps.second.frame == byKeys.second.frame);
    EXPECT_TRUE(byTaps.second.screen == byKeys.second.screen);
}

TEST_F(DraggingTest, EveryReleaseRepaintsTheWholeWindow) {
    MessageLog log;
    log.Start();
    Release({340, 200});
    log.Stop();
    EXPECT_EQ(log.Count(main_, WM_PAINT), 1);
}

}  // namespace
