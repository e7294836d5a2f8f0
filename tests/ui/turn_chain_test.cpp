// One move as a nested chain of sends through the real window procedures: the order of the
// private messages after the fourth peg of a guess row and of the code-setting row, scoring
// as the row shows it, the ends of a game, and the one "Game Over" box per ended game even
// when the player acts while it is open.
#include <windows.h>

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "core/code.h"
#include "res/resource.h"
#include "tests/ui/ui_test_support.h"
#include "ui/board_row_window.h"
#include "ui/computer_row_window.h"

namespace {

using Chain = std::vector<std::string>;

class TurnChainTest : public GameWindowTest {
protected:
    // Plays the active row with the chain of its fourth peg logged.
    void PlayRowLoggingLastPeg(const Code& guess, MessageLog* log) {
        int row = Game().currentRow;
        for (int q = 0; q < 3; ++q) {
            DragPaletteTo(guess[q], PlayerHoleCentre(row, q));
        }
        log->Start();
        DragPaletteTo(guess[3], PlayerHoleCentre(row, 3));
        log->Stop();
    }

    const LoggedMessage* Find(const MessageLog& log, HWND window, UINT message) {
        for (const LoggedMessage& m : log.All()) {
            if (m.window == window && m.message == message)
                return &m;
        }
        return nullptr;
    }
};

constexpr std::uint32_t kCodeSettingBit = 1u << 10;

TEST_F(TurnChainTest, FourthPegOfTheCodeSettingRowSetsThePlayersCode) {
    const Code code = {3, 1, 5, 6};
    for (int q = 0; q < 3; ++q) {
        DragPaletteTo(code[q], CodeSettingHoleCentre(q));
    }
    MessageLog log;
    log.Start();
    DragPaletteTo(code[3], CodeSettingHoleCentre(3));
    log.Stop();
    EXPECT_EQ(log.PrivateChain(),
              (Chain{"DROP_PEG>code", "COLOR_PLACED>main", "SCORE_ROW>code", "ADVANCE_ROW>main",
                     "ACTIVATE_ROW>row0", "PLAYER_CODE_SET>main", "ACTIVATE_ROW>comp0",
                     "ACTIVATE_ROW>row0"}));
    // Still active while main advances, inactive before it reports the code.
    const LoggedMessage* advance = Find(log, main_, UM_ADVANCE_ROW);
    const LoggedMessage* codeSet = Find(log, main_, UM_PLAYER_CODE_SET);
    ASSERT_TRUE(advance && codeSet);
    EXPECT_TRUE(advance->activeRows & kCodeSettingBit);
    EXPECT_FALSE(codeSet->activeRows & kCodeSettingBit);
    EXPECT_EQ(codeSet->wParam, WPARAM{3 * 65536 + 1});
    EXPECT_EQ(codeSet->lParam, LPARAM{5 * 65536 + 6});

    EXPECT_EQ(Game().currentRow, 0);
    EXPECT_EQ(Game().playerCode, code);
    EXPECT_EQ(CodeRow().feedback, (Feedback{3, 0, 0, 0}));
    EXPECT_TRUE(PlayerRow(0).active);
    EXPECT_TRUE(ComputerRow(0).active);
    EXPECT_EQ(ComputerRowClass().solver.target, code);
    EXPECT_EQ(ComputerRowClass().solver.historyCount, 0);
    EXPECT_EQ(BoardRowClass().heldCode, Game().computerCode);
    for (bool available : Game().paletteAvailable) {
        EXPECT_TRUE(available);
    }
}

TEST_F(TurnChainTest, RandomButtonSetsTheCodeOnceAndOnlyInItsPhase) {
    MessageLog log;
    log.Start();
    ClickRandom();
    log.Stop();
    EXPECT_EQ(log.PrivateChain(),
              (Chain{"SCORE_ROW>code", "ADVANCE_ROW>main", "ACTIVATE_ROW>row0",
                     "PLAYER_CODE_SET>main", "ACTIVATE_ROW>comp0", "ACTIVATE_ROW>row0"}));
    EXPECT_EQ(Game().currentRow, 0);
    EXPECT_EQ(Game().playerCode, CodeRow().holes);
    // The code the core draws right after the computer's, on the same seed.
    SeedRandom(ticks_);
    Code expected;
    DrawRandomCode(expected);
    DrawRandomCode(expected);
    EXPECT_EQ(Game().playerCode, expected);
    // A second press changes nothing.
    Code before = Game().playerCode;
    ClickRandom();
    EXPECT_EQ(Game().playerCode, before);
    EXPECT_EQ(Game().currentRow, 0);
}

TEST_F(TurnChainTest, FourthPegOfAGuessRowScoresAndHandsTheTurnOn) {
    StartProgram(TicksWithoutComputerWin(1));
    ClickRandom();
    MessageLog log;
    PlayRowLoggingLastPeg(NonWinningGuess(Game().computerCode, 0), &log);
    EXPECT_EQ(log.PrivateChain(),
              (Chain{"DROP_PEG>row0", "COLOR_PLACED>main", "SCORE_ROW>row0", "ADVANCE_ROW>main",
                     "ACTIVATE_ROW>row1", "COMPUTER_GUESS>comp0"}));
    const LoggedMessage* advance = Find(log, main_, UM_ADVANCE_ROW);
    ASSERT_TRUE(advance);
    EXPECT_TRUE(advance->activeRows & 1u);
    EXPECT_FALSE(PlayerRow(0).active);
    EXPECT_TRUE(PlayerRow(1).active);
    EXPECT_EQ(Game().currentRow, 1);
    EXPECT_NE(ComputerRow(0).holes, (Code{0, 0, 0, 0}));
}

// The row scores against the code of its last activation; the cases send that activation
// themselves, so the held code is known.
TEST_F(TurnChainTest, RowShowsTheFeedbackOfItsGuess) {
    struct Case {
        Code held;
        Code guess;
        Feedback feedback;
    };
    const Case cases[] = {
        {{1, 2, 4, 3}, {1, 2, 3, 4}, {2, 2, 1, 1}}, {{1, 2, 3, 4}, {5, 6, 1, 2}, {1, 1, 0, 0}},
        {{1, 2, 3, 4}, {4, 3, 2, 1}, {1, 1, 1, 1}}, {{2, 4, 6, 1}, {3, 5, 1, 6}, {1, 1, 0, 0}},
        {{1, 2, 3, 4}, {1, 2, 3, 5}, {2, 2, 2, 0}}, {{6, 5, 3, 1}, {6, 5, 3, 1}, {2, 2, 2, 2}},
    };
    constexpr int kRows = static_cast<int>(std::size(cases));
    StartProgram(TicksWithoutComputerWin(kRows));
    ClickRandom();
    GameOverWatcher watcher;
    watcher.Start();
    for (int row = 0; row < kRows; ++row) {
        const Case& c = cases[row];
        std::uintptr_t wParam;
        std::intptr_t lParam;
        PackCode(c.held, &wParam, &lParam);
        SendMessageA(Parts().playerRowWindows[row], UM_ACTIVATE_ROW, wParam, lParam);
        MessageLog log;
        PlayRowLoggingLastPeg(c.guess, &log);
        const RowState& shown =
            watcher.Snapshots().empty() ? PlayerRow(row) : watcher.Snapshots()[0].playerRows[row];
        EXPECT_EQ(shown.feedback, c.feedback) << "row " << row;
        const bool fourBlacks = c.feedback == Feedback{2, 2, 2, 2};  // by hand, not the core's
        EXPECT_EQ(log.Count(main_, UM_GAME_OVER), fourBlacks ? 1 : 0);
    }
    watcher.Stop();
    EXPECT_EQ(watcher.Snapshots().size(), 1u);
}

// How a game ends: a player's win in row 4, a player's win in row 9, and ten rows with no
// win on either board. The tick count is chosen so that the computer does not win first.
TEST_F(TurnChainTest, GameEndsWithTheRevealedCodeOneBoxAndOneNewGame) {
    struct Case {
        const char* name;
        int winningRow;  // -1: no win
        Chain lastPegChain;
        int currentRowAfter;
        int computerRowsFilled;
    };
    const Case cases[] = {
        {"win in row 4",
         4,
         {"DROP_PEG>row4", "COLOR_PLACED>main", "SCORE_ROW>row4", "GAME_OVER>main",
          "ADVANCE_ROW>main", "ACTIVATE_ROW>row5"},
         5,
         4},
        {"win in row 9",
         9,
         {"DROP_PEG>row9", "COLOR_PLACED>main", "SCORE_ROW>row9", "GAME_OVER>main",
          "ADVANCE_ROW>main", "COMPUTER_GUESS>comp9", "GAME_OVER>main"},
         10,
         10},
        {"no win in ten rows",
         -1,
         {"DROP_PEG>row9", "COLOR_PLACED>main", "SCORE_ROW>row9", "ADVANCE_ROW>main",
          "COMPUTER_GUESS>comp9", "GAME_OVER>main"},
         10,
         10},
    };
    const std::uint32_t ticks = TicksWithoutComputerWin(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartProgram(ticks);
        ClickRandom();
        const Code secret = Game().computerCode;
        int lastRow = c.winningRow < 0 ? 9 : c.winningRow;
        for (int row = 0; row < lastRow; ++row) {
            PlayRow(NonWinningGuess(secret, row));
        }
        GameOverWatcher watcher;
        watcher.Start();
        MessageLog log;
        PlayRowLoggingLastPeg(c.winningRow < 0 ? NonWinningGuess(secret, 9) : secret, &log);
        watcher.Stop();

        Chain chain = log.PrivateChain();
        ASSERT_GE(chain.size(), c.lastPegChain.size());
        EXPECT_EQ(Chain(chain.begin(), chain.begin() + c.lastPegChain.size()), c.lastPegChain);

        ASSERT_EQ(watcher.Snapshots().size(), 1u);
        const GameSnapshot& atBox = watcher.Snapshots()[0];
        EXPECT_TRUE(atBox.game.gameOver);
        EXPECT_EQ(atBox.game.currentRow, c.currentRowAfter);
        for (int row = 0; row < kBoardRows; ++row) {
            EXPECT_EQ(atBox.playerRows[row].active, row == c.currentRowAfter ? 1 : 0) << row;
            bool filled = atBox.computerRows[row].holes != Code{0, 0, 0, 0};
            EXPECT_EQ(filled, row < c.computerRowsFilled) << "computer row " << row;
        }
        // The frame shown with the box: the computer's code above the player's board, each
        // peg above its hole column, on the screen as in the back buffer.
        for (int i = 0; i < 4; ++i) {
            int x = kRevealedCodeLeft + kHolePitch * i + 16;
            std::uint32_t peg = PegPixel(secret[i], 16, 16);
            EXPECT_EQ(atBox.frame[26 * kBackBufferWidth + x], peg) << "hole " << i;
            EXPECT_EQ(atBox.screen[26 * atBox.screenWidth + x], peg) << "hole " << i;
        }

        const std::vector<TestModalRecord>& modal = TestModalLog();
        ASSERT_EQ(modal.size(), 1u);
        EXPECT_FALSE(modal[0].isDialog);
        EXPECT_EQ(modal[0].text, "Game Over");
        EXPECT_EQ(modal[0].caption, "");
        EXPECT_EQ(modal[0].type, UINT{MB_OK});
        EXPECT_EQ(modal[0].owner, nullptr);
        EXPECT_EQ(log.Count(main_, UM_NEW_GAME), 1);

        // The new game: code-setting phase, boards cleared, marker kept, strip empty again.
        EXPECT_FALSE(Game().gameOver);
        EXPECT_EQ(Game().currentRow, -1);
        EXPECT_TRUE(CodeRow().active);
        EXPECT_EQ(CodeRow().feedback, (Feedback{3, 0, 0, 0}));
        for (int row = 0; row < kBoardRows; ++row) {
            EXPECT_EQ(PlayerRow(row).holes, (Code{0, 0, 0, 0}));
            EXPECT_EQ(ComputerRow(row).holes, (Code{0, 0, 0, 0}));
        }
        EXPECT_EQ(FramePixel(kRevealedCodeLeft + 16, kRevealedCodeTop + 16), kWhite);
    }
}

// The box has no owner, so the window stays usable while it is open. Whatever the player does
// meanwhile, the ended game gives one box and one new game, and the frames composed meanwhile
// still show the revealed code.
TEST_F(TurnChainTest, InputWhileGameOverBoxIsOpenGivesNoSecondBoxOrGame) {
    struct Case {
        const char* name;
        void (*action)(void*);
        bool endedGameInside;  // the action leaves the ended game on show
    };
    static HWND window;
    static std::vector<GameSnapshot> inside;
    const Case cases[] = {
        {"a drag over the board",
         [](void*) {
             POINT from = PaletteCentre(2);
             TestPressMouse(window, from.x, from.y);
             TestMoveMouse(window, 150, 300);
             inside.push_back(TakeSnapshot());
             TestReleaseMouse(window, 340, 200);
         },
         true},
        {"New Game from the menu",
         [](void*) {
             TestChooseMenu(window, 40001);
             inside.push_back(TakeSnapshot());
         },
         false},
    };
    const std::uint32_t ticks = TicksWithoutComputerWin(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartProgram(ticks);
        window = main_;
        inside.clear();
        ClickRandom();
        const Code secret = Game().computerCode;
        for (int row = 0; row < 4; ++row) {
            PlayRow(NonWinningGuess(secret, row));
        }
        GameOverWatcher watcher;
        watcher.SetActionInsideBox(c.action, nullptr);
        watcher.Start();
        MessageLog log;
        PlayRowLoggingLastPeg(secret, &log);
        watcher.Stop();

        EXPECT_EQ(watcher.Snapshots().size(), 1u);
        EXPECT_EQ(TestModalLog().size(), 1u);
        EXPECT_EQ(log.Count(main_, UM_NEW_GAME), 1);
        EXPECT_FALSE(Game().gameOver);
        EXPECT_EQ(Game().currentRow, -1);
        ASSERT_EQ(inside.size(), 1u);
        EXPECT_EQ(inside[0].game.gameOver, c.endedGameInside);
        if (c.endedGameInside) {
            // Painted during the box: the ended game's frame with the code revealed and
            // the dragged peg at the mouse.
            const std::vector<std::uint32_t>& frame = inside[0].frame;
            EXPECT_EQ(frame[(kRevealedCodeTop + 16) * kBackBufferWidth + kRevealedCodeLeft + 16],
                      PegPixel(secret[0], 16, 16));
            EXPECT_EQ(frame[300 * kBackBufferWidth + 150], PegPixel(2, 16, 16));
        }
    }
}

// With the computer off the box opens after the tenth row, when there is no row 10: a drag
// the player ends on the board's bottom edge meanwhile (y 450, just past the last row) must
// reach no row window.
TEST_F(TurnChainTest, DropOnTheBoardsBottomEdgeWhileGameOverBoxIsOpenReachesNoRow) {
    static HWND window;
    static int dragColorInside;
    window = main_;
    dragColorInside = 0;
    TestChooseMenu(main_, IDM_PLAY_VS_COMPUTER);
    ASSERT_FALSE(Game().playVsComputer);
    ASSERT_EQ(Game().currentRow, 0);
    const Code secret = Game().computerCode;
    for (int row = 0; row < 9; ++row) {
        PlayRow(NonWinningGuess(secret, row));
    }
    GameOverWatcher watcher;
    watcher.SetActionInsideBox(
        [](void*) {
            const POINT from = PaletteCentre(2);
            TestPressMouse(window, from.x, from.y);
            dragColorInside = MainGame()->dragColor;
            TestReleaseMouse(window, 100, 450);
        },
        nullptr);
    watcher.Start();
    MessageLog log;
    PlayRowLoggingLastPeg(NonWinningGuess(secret, 9), &log);
    watcher.Stop();
    ASSERT_EQ(watcher.Snapshots().size(), 1u);
    EXPECT_EQ(watcher.Snapshots()[0].game.currentRow, kBoardRows);
    EXPECT_EQ(dragColorInside, 2) << "the press inside the box starts a drag";
    int drops = 0;
    for (const std::string& step : log.PrivateChain()) {
        drops += step.rfind("DROP_PEG>", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(drops, 1) << "only the tenth row's own last peg";
}

// Exit chosen while the box is open destroys the window inside its own paint; when the box
// returns there is no game left to start, and nothing touches the freed records.
TEST_F(TurnChainTest, ExitWhileGameOverBoxIsOpenEndsTheProgramCleanly) {
    StartProgram(TicksWithoutComputerWin(2));
    ClickRandom();
    const Code secret = Game().computerCode;
    PlayRow(NonWinningGuess(secret, 0));
    static HWND window;
    window = main_;
    GameOverWatcher watcher;
    watcher.SetActionInsideBox([](void*) { TestChooseMenu(window, 40002); }, nullptr);
    watcher.Start();
    MessageLog log;
    PlayRowLoggingLastPeg(secret, &log);
    watcher.Stop();
    EXPECT_EQ(watcher.Snapshots().size(), 1u);
    EXPECT_FALSE(IsWindow(main_));
    EXPECT_TRUE(TestQuitSeen());
    EXPECT_EQ(TestExitCode(), 0);
    EXPECT_EQ(log.Count(main_, UM_NEW_GAME), 0);
    EXPECT_EQ(MainGame()->playerRows[0], nullptr);
}

}  // namespace
