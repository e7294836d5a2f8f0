// The computer's board through the real window procedures: after the player's row k the
// computer's row k shows the move the core makes for the same generator state, with its
// feedback; a computer win ends the game; without the computer the rows stay empty but are
// still painted; the class makes and releases its objects once.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "core/code.h"
#include "platform/gdi_bridge.h"
#include "res/resource.h"
#include "tests/ui/ui_test_support.h"
#include "ui/computer_row_window.h"

namespace {

using ComputerRowsTest = GameWindowTest;

constexpr int kComputerRowRight = kComputerRowLeft + kRowWidth;

int ComputerRowTop(int row) {
    return BoardRowTop(row);
}

TEST_F(ComputerRowsTest, ShowTheMovesTheCoreMakesAndAWinEndsTheGame) {
    // Chosen so that the game runs a few rows and the computer wins before row 9.
    StartProgram(TicksWithoutComputerWin(3, 100));
    ClickRandom();
    const Code secret = Game().computerCode;
    const Code playerCode = Game().playerCode;
    MessageLog log;
    GameOverWatcher watcher;
    watcher.Start();
    log.Start();
    for (int row = 0; row < kBoardRows && watcher.Snapshots().empty(); ++row) {
        PlayRow(NonWinningGuess(secret, row));
    }
    log.Stop();
    watcher.Stop();
    ASSERT_EQ(watcher.Snapshots().size(), 1u) << "ticks " << ticks_;
    const GameSnapshot& atBox = watcher.Snapshots()[0];

    std::vector<std::uint64_t> drawsBefore;
    std::vector<int> guessRows;
    for (const LoggedMessage& m : log.All()) {
        if (m.message == UM_COMPUTER_GUESS && WindowName(m.window).rfind("comp", 0) == 0) {
            drawsBefore.push_back(m.draws - drawsAtStart_);
            guessRows.push_back(std::stoi(WindowName(m.window).substr(4)));
        }
    }
    ASSERT_GE(drawsBefore.size(), 3u);
    std::vector<ComputerMove> moves = ReplayComputerMoves(ticks_, playerCode, drawsBefore);
    for (std::size_t k = 0; k < moves.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "computer row " << k);
        EXPECT_EQ(guessRows[k], static_cast<int>(k));
        EXPECT_EQ(atBox.computerRows[k].holes, moves[k].guess);
        EXPECT_EQ(atBox.computerRows[k].feedback, moves[k].feedback);
        // The frame shown with the box: the guess's pegs and its feedback, slot by slot.
        for (int q = 0; q < 4; ++q) {
            POINT centre = ComputerHoleCentre(static_cast<int>(k), q);
            EXPECT_EQ(atBox.frame[centre.y * kBackBufferWidth + centre.x],
                      PegPixel(moves[k].guess[q], 16, 16));
        }
    }
    // The last move found the code: it ended the game with the player's row still to play.
    const ComputerMove& last = moves.back();
    ASSERT_TRUE(IsFourBlacks(last.feedback)) << "ticks " << ticks_;
    EXPECT_TRUE(atBox.game.gameOver);
    EXPECT_EQ(atBox.game.currentRow, static_cast<int>(moves.size()));
    EXPECT_EQ(atBox.playerRows[moves.size()].active, 1);
    for (int row = static_cast<int>(moves.size()); row < kBoardRows; ++row) {
        EXPECT_EQ(atBox.computerRows[row].holes, (Code{0, 0, 0, 0})) << row;
    }
}

// Each new game starts the solver afresh: empty history, full tree, and a first move that is
// the core's first move on a fresh solver, whatever the games before did. The replays run at
// the end, since they reseed the generator.
TEST_F(ComputerRowsTest, EveryNewGameStartsTheSolverAfresh) {
    struct FirstMove {
        Code target;
        std::uint64_t drawsBefore;
        Code shown;
    };
    std::vector<FirstMove> firstMoves;
    for (int game = 0; game < 4; ++game) {
        SCOPED_TRACE(testing::Message() << "game " << game);
        ClickRandom();
        const Code target = Game().playerCode;
        MessageLog log;
        log.Start();
        PlayRow(NonWinningGuess(Game().computerCode, 0));
        log.Stop();
        for (const LoggedMessage& m : log.All()) {
            if (m.message == UM_COMPUTER_GUESS && m.window == Parts().computerRowWindows[0]) {
                firstMoves.push_back({target, m.draws - drawsAtStart_, ComputerRow(0).holes});
            }
        }
        TestChooseMenu(main_, IDM_NEW_GAME);
        const SolverState& solver = ComputerRowClass().solver;
        EXPECT_EQ(solver.historyCount, 0);
        EXPECT_EQ(solver.lastFeedback, (Feedback{0, 0, 0, 0}));
        EXPECT_EQ(solver.target, target);  // kept until the next code is set
        int candidates = 0;
        for (int c = 1; c <= kColorCount; ++c) {
            candidates += CountCandidates(solver.tree, 1, c);
        }
        EXPECT_EQ(candidates, 360);
    }
    ASSERT_EQ(firstMoves.size(), 4u);
    for (const FirstMove& move : firstMoves) {
        std::vector<ComputerMove> fresh =
            ReplayComputerMoves(ticks_, move.target, {move.drawsBefore});
        EXPECT_EQ(move.shown, fresh[0].guess);
    }
}

TEST_F(ComputerRowsTest, RowShowsItsGuessAndFeedbackInTheSlotOrder) {
    ClickRandom();
    // A row's record as a move leaves it; the frame draws what the record holds.
    ComputerRow(2).holes = {6, 5, 3, 1};
    ComputerRow(2).feedback = {2, 1, 0, 0};
    ComputerRow(3).holes = {1, 2, 3, 4};
    ComputerRow(3).feedback = {2, 2, 2, 1};
    InvalidateRect(main_, nullptr, FALSE);
    TestPumpUntilIdle();
    const int expected[][4] = {{2, 1, 0, 0}, {2, 2, 2, 1}, {0, 0, 0, 0}};
    for (int row = 2; row <= 4; ++row) {
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(FeedbackSlotShown(kComputerRowRight, ComputerRowTop(row), slot),
                      expected[row - 2][slot])
                << "row " << row << " slot " << slot;
        }
    }
    EXPECT_EQ(FramePixel(ComputerHoleCentre(2, 0).x, ComputerHoleCentre(2, 0).y),
              PegPixel(6, 16, 16));
    EXPECT_EQ(FramePixel(ComputerHoleCentre(4, 0).x, ComputerHoleCentre(4, 0).y), kBlack);
}

TEST_F(ComputerRowsTest, ImageEdgesAndDivider) {
    const int top = ComputerRowTop(1);
    struct Probe {
        int x, y;
        std::uint32_t rgb;
    };
    const Probe probes[] = {
        {kComputerRowLeft, top + 20, kWhite},        // white left edge
        {kComputerRowLeft + 5, top, kWhite},         // white top edge
        {kComputerRowLeft + 5, top + 39, kBlack},    // black bottom edge
        {kComputerRowLeft + 269, top + 20, kBlack},  // the fresh image's black outline
        {kComputerRowLeft + 270, top + 20, kWhite},  // its black edge fell outside
        {kComputerRowLeft - 1, top + 20, kWhite},    // one pixel left of the row
        {kComputerRowLeft + 200, top + 20, kBlack},  // divider, black half
        {kComputerRowLeft + 201, top + 20, kWhite},  // divider, white half
        {kComputerRowLeft + 5, top + 20, kGrey},     // body
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(FramePixel(p.x, p.y), p.rgb) << "(" << p.x << ", " << p.y << ")";
    }
}

TEST_F(ComputerRowsTest, ClassMakesOneTreeAndOneRowImage) {
    const ComputerRowClassState& computerClass = ComputerRowClass();
    ASSERT_NE(computerClass.solver.tree, nullptr);
    HDC image = computerClass.rowImage;
    ASSERT_NE(image, nullptr);  // made at the first frame
    GdiObjectTotals before = PlatformGdiTotals();
    for (int i = 0; i < 3; ++i) {
        InvalidateRect(main_, nullptr, FALSE);
        TestPumpUntilIdle();
    }
    GdiObjectTotals after = PlatformGdiTotals();
    EXPECT_EQ(computerClass.rowImage, image);
    EXPECT_EQ(after.createdBitmaps, before.createdBitmaps);
    EXPECT_EQ(after.createdPens, before.createdPens);
}

TEST_F(ComputerRowsTest, WithoutTheComputerRowsStayEmptyButArePainted) {
    TestChooseMenu(main_, IDM_PLAY_VS_COMPUTER);
    ASSERT_FALSE(Game().playVsComputer);
    EXPECT_EQ(Game().currentRow, 0);
    EXPECT_TRUE(PlayerRow(0).active);
    EXPECT_EQ(Game().playerCode, (Code{0, 0, 0, 0}));
    const Code secret = Game().computerCode;
    MessageLog log;
    log.Start();
    for (int row = 0; row < 3; ++row) {
        PlayRow(NonWinningGuess(secret, row));
    }
    log.Stop();
    int guesses = 0;
    int paintsOfComputerRows = 0;
    for (const LoggedMessage& m : log.All()) {
        bool computerRow = WindowName(m.window).rfind("comp", 0) == 0;
        guesses += computerRow && m.message == UM_COMPUTER_GUESS;
        paintsOfComputerRows += computerRow && m.message == WM_PAINT;
    }
    EXPECT_EQ(guesses, 0);
    EXPECT_GT(log.Count(main_, WM_PAINT), 0);
    EXPECT_GE(paintsOfComputerRows, log.Count(main_, WM_PAINT) * kBoardRows);
    for (int row = 0; row < kBoardRows; ++row) {
        EXPECT_EQ(ComputerRow(row).holes, (Code{0, 0, 0, 0}));
        // Still composed into the back buffer, outside the narrowed window.
        EXPECT_EQ(FramePixel(kComputerRowLeft + 5, ComputerRowTop(row) + 20), kGrey);
    }
    EXPECT_EQ(Game().currentRow, 3);
}

TEST_F(ComputerRowsTest, WithoutTheComputerTheTenthRowEndsTheGame) {
    TestChooseMenu(main_, IDM_PLAY_VS_COMPUTER);
    const Code secret = Game().computerCode;
    for (int row = 0; row < 9; ++row) {
        PlayRow(NonWinningGuess(secret, row));
    }
    GameOverWatcher watcher;
    watcher.Start();
    PlayRow(NonWinningGuess(secret, 9));
    watcher.Stop();
    ASSERT_EQ(watcher.Snapshots().size(), 1u);
    EXPECT_EQ(watcher.Snapshots()[0].game.currentRow, 10);
    // The new game without the computer goes straight to row 0.
    EXPECT_EQ(Game().currentRow, 0);
    EXPECT_TRUE(PlayerRow(0).active);
    EXPECT_FALSE(Game().gameOver);
}

}  // namespace
