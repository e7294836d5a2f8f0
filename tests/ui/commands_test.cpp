// Start-up and the menu commands through the real window procedures: the window's placement
// and first frame, the two options with their check marks and grey state, the information
// dialogs that close only through OK, New Game, Exit and the close box, and the failed
// registration.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/code.h"
#include "core/expert_player.h"
#include "platform/backend.h"
#include "res/resource.h"
#include "tests/ui/ui_test_support.h"
#include "ui/computer_row_window.h"

namespace {

using CommandsTest = GameWindowTest;

void ExpectPlacedAt(HWND window, int width) {
    TestNullWindow state;
    ASSERT_TRUE(TestNullWindowState(window, &state));
    EXPECT_EQ(state.outer.left, 0);
    EXPECT_EQ(state.outer.top, 0);
    EXPECT_EQ(state.outer.right - state.outer.left, width);
    EXPECT_EQ(state.outer.bottom - state.outer.top, kOuterHeight);
}

TEST(StartUp, FirstFrameIsComposedDuringCreation) {
    TestResetPlatform();
    TestSetTickCount(kDefaultTicks);
    HINSTANCE instance = PlatformModuleHandle();
    ASSERT_TRUE(RegisterWindowClasses(instance));
    HWND window = CreateMainWindow(instance);
    ASSERT_NE(window, nullptr);
    TestNullWindow state;
    ASSERT_TRUE(TestNullWindowState(window, &state));
    EXPECT_FALSE(state.shown);
    EXPECT_EQ(state.title, "Vexapeg");
    // The main class carries the program's icon.
    EXPECT_NE(state.icon, nullptr);
    EXPECT_EQ(state.icon, LoadIconA(instance, MAKEINTRESOURCEA(IDI_APP)));
    EXPECT_EQ(
        state.style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME | WS_MAXIMIZEBOX),
        DWORD(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
    ExpectPlacedAt(window, kOuterWidthWithComputer);
    // The window shows the frame already: a row's grey body and a palette peg. The fresh
    // back buffer's default black pen outlines the first row's body; the rows after it get
    // the white pen that the row before left selected.
    EXPECT_EQ(TestWindowPixel(window, kPlayerRowLeft + 5, kBoardRowTop + 20), kGrey);
    EXPECT_EQ(TestWindowPixel(window, kPlayerRowLeft + kRowWidth - 1, kBoardRowTop + 20), kBlack);
    EXPECT_EQ(TestWindowPixel(window, kPlayerRowLeft + kRowWidth - 1, kBoardRowTop + 60), kWhite);
    POINT peg = PaletteCentre(1);
    EXPECT_EQ(TestWindowPixel(window, peg.x, peg.y), PegPixel(1, 16, 16));
    // The game opens in the code-setting phase with the computer on.
    EXPECT_EQ(MainGame()->currentRow, -1);
    EXPECT_TRUE(MainGame()->playVsComputer);
    EXPECT_FALSE(MainGame()->autoRandomCode);
    EXPECT_EQ(TestNullMenuItemState(window, IDM_PLAY_VS_COMPUTER), UINT{MF_CHECKED});
    EXPECT_EQ(TestNullMenuItemState(window, IDM_AUTO_RANDOM_CODE), UINT{0});
    EXPECT_FALSE(MainGame()->expertComputer);
    EXPECT_EQ(TestNullMenuItemState(window, IDM_EXPERT_COMPUTER), UINT{0});
    TestResetPlatform();
}

TEST(StartUp, FailedRegistrationShowsTheBoxAndEnds) {
    TestResetPlatform();
    HINSTANCE instance = PlatformModuleHandle();
    WNDCLASSA taken = {};
    taken.lpfnWndProc = DefWindowProcA;
    taken.hInstance = instance;
    taken.lpszClassName = kMainClassName;
    ASSERT_NE(RegisterClassA(&taken), 0);
    EXPECT_EQ(WinMain(instance, nullptr, const_cast<char*>(""), SW_SHOWDEFAULT), 0);
    ASSERT_EQ(TestModalLog().size(), 1u);
    const TestModalRecord& box = TestModalLog()[0];
    EXPECT_EQ(box.text, "Program requires NT");
    EXPECT_EQ(box.caption, "Vexapeg");
    EXPECT_EQ(box.type, UINT{MB_ICONERROR});
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(FindWindowA(kMainClassName, nullptr), nullptr);
    TestResetPlatform();
}

TEST_F(CommandsTest, PlayVsComputerMovesResizesChecksAndStartsANewGame) {
    ClickRandom();
    PlayRow(NonWinningGuess(Game().computerCode, 0));
    MoveWindow(main_, 200, 150, kOuterWidthWithComputer, kOuterHeight, TRUE);
    struct Step {
        bool computer;
        int width;
        UINT playState;
        UINT autoState;
        int currentRow;
    };
    const Step steps[] = {
        {false, kOuterWidthAlone, MF_UNCHECKED, MF_GRAYED, 0},
        {true, kOuterWidthWithComputer, MF_CHECKED, MF_ENABLED, -1},
        {false, kOuterWidthAlone, MF_UNCHECKED, MF_GRAYED, 0},
    };
    for (const Step& s : steps) {
        MessageLog log;
        log.Start();
        TestChooseMenu(main_, IDM_PLAY_VS_COMPUTER);
        log.Stop();
        EXPECT_EQ(Game().playVsComputer, s.computer);
        ExpectPlacedAt(main_, s.width);
        EXPECT_EQ(TestNullMenuItemState(main_, IDM_PLAY_VS_COMPUTER), s.playState);
        EXPECT_EQ(TestNullMenuItemState(main_, IDM_AUTO_RANDOM_CODE), s.autoState);
        EXPECT_EQ(log.Count(main_, UM_NEW_GAME), 1);
        EXPECT_EQ(Game().currentRow, s.currentRow);
        EXPECT_EQ(PlayerRow(0).holes, (Code{0, 0, 0, 0}));
        EXPECT_EQ(ComputerRow(0).holes, (Code{0, 0, 0, 0}));
        MoveWindow(main_, 200, 150, s.width, kOuterHeight, TRUE);
    }
}

TEST_F(CommandsTest, AutomaticRandomCodeActsFromTheNextGameAndIsGreyWithoutTheComputer) {
    TestChooseMenu(main_, IDM_AUTO_RANDOM_CODE);
    EXPECT_TRUE(Game().autoRandomCode);
    EXPECT_EQ(TestNullMenuItemState(main_, IDM_AUTO_RANDOM_CODE), UINT{MF_CHECKED});
    // Nothing drawn in the game in progress.
    EXPECT_EQ(Game().currentRow, -1);
    EXPECT_EQ(CodeRow().holes, (Code{0, 0, 0, 0}));

    TestChooseMenu(main_, IDM_NEW_GAME);
    EXPECT_EQ(Game().currentRow, 0);
    EXPECT_EQ(Game().playerCode, CodeRow().holes);
    EXPECT_TRUE(ComputerRow(0).active);
    // Drawn at once after the new game's computer code, on the same generator.
    SeedRandom(ticks_);
    Code code;
    DrawRandomCode(code);  // the first game's computer code
    DrawRandomCode(code);  // the new game's
    DrawRandomCode(code);
    EXPECT_EQ(Game().playerCode, code);

    // Without the computer the option is grey, keeps its check and cannot be changed.
    TestChooseMenu(main_, IDM_PLAY_VS_COMPUTER);
    EXPECT_EQ(TestNullMenuItemState(main_, IDM_AUTO_RANDOM_CODE), UINT{MF_CHECKED | MF_GRAYED});
    TestChooseMenu(main_, IDM_AUTO_RANDOM_CODE);
    EXPECT_TRUE(Game().autoRandomCode);
    EXPECT_EQ(Game().playerCode, (Code{0, 0, 0, 0}));
    EXPECT_EQ(Game().currentRow, 0);

    // Back with the computer it acts again.
    TestChooseMenu(main_, IDM_PLAY_VS_COMPUTER);
    EXPECT_EQ(TestNullMenuItemState(main_, IDM_AUTO_RANDOM_CODE), UINT{MF_CHECKED});
    EXPECT_EQ(Game().currentRow, 0);
    EXPECT_NE(Game().playerCode, (Code{0, 0, 0, 0}));

    TestChooseMenu(main_, IDM_AUTO_RANDOM_CODE);
    EXPECT_FALSE(Game().autoRandomCode);
    EXPECT_EQ(TestNullMenuItemState(main_, IDM_AUTO_RANDOM_CODE), UINT{MF_UNCHECKED});
    TestChooseMenu(main_, IDM_NEW_GAME);
    EXPECT_EQ(Game().currentRow, -1);
}

// Expert Computer, step by step: its flag, check mark and grey state, and which computer plays
// the game in progress (the option acts from the next new game only).
TEST_F(CommandsTest, ExpertComputerActsFromTheNextGameAndIsGreyWithoutTheComputer) {
    struct Step {
        UINT command;
        bool flag;
        UINT state;
        bool expertPlays;
    };
    const Step steps[] = {
        {IDM_EXPERT_COMPUTER, true, MF_CHECKED, false},
        {IDM_NEW_GAME, true, MF_CHECKED, true},
        {IDM_PLAY_VS_COMPUTER, true, MF_CHECKED | MF_GRAYED, false},  // no computer plays
        {IDM_EXPERT_COMPUTER, true, MF_CHECKED | MF_GRAYED, false},   // grey: not chosen
        {IDM_PLAY_VS_COMPUTER, true, MF_CHECKED, true},
        {IDM_EXPERT_COMPUTER, false, MF_UNCHECKED, true},
        {IDM_NEW_GAME, false, MF_UNCHECKED, false},
    };
    int step = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(step++));
        TestChooseMenu(main_, s.command);
        EXPECT_EQ(Game().expertComputer, s.flag);
        EXPECT_EQ(TestNullMenuItemState(main_, IDM_EXPERT_COMPUTER), s.state);
        EXPECT_EQ(ComputerRowClass().expertPlays, s.expertPlays);
    }
}

// The expert's game: its renaming drawn right after the new game's code, then its guesses.
TEST_F(CommandsTest, TheExpertPlaysTheNextGameWithItsRenamingFromTheGame) {
    TestChooseMenu(main_, IDM_EXPERT_COMPUTER);
    TestChooseMenu(main_, IDM_NEW_GAME);
    ClickRandom();
    SeedRandom(ticks_);
    Code code;
    DrawRandomCode(code);  // the first game's computer code
    DrawRandomCode(code);  // the new game's
    ExpertState expert = {};
    ResetExpert(&expert);
    DrawRandomCode(code);  // the player's, from Random
    EXPECT_EQ(Game().playerCode, code);
    expert.target = code;
    for (int row = 0; row < 2 && !Game().gameOver; ++row) {
        PlayRow(NonWinningGuess(Game().computerCode, row));
        const ComputerMove move = MakeExpertGuess(&expert);
        EXPECT_EQ(ComputerRow(row).holes, move.guess) << "row " << row;
        EXPECT_EQ(ComputerRow(row).feedback, move.feedback) << "row " << row;
        if (IsFourBlacks(move.feedback)) {
            break;
        }
    }
}

TEST_F(CommandsTest, NewGameKeepsOptionsAndMarkerAndDrawsWithoutReseeding) {
    ClickRandom();
    PlayRow(NonWinningGuess(Game().computerCode, 0));
    ASSERT_NE(ComputerRow(0).holes, (Code{0, 0, 0, 0}));
    const std::uint64_t drawsSoFar = RandomDrawCount() - drawsAtStart_;
    TestChooseMenu(main_, IDM_NEW_GAME);
    EXPECT_EQ(Game().currentRow, -1);
    EXPECT_TRUE(Game().playVsComputer);
    EXPECT_FALSE(Game().autoRandomCode);
    EXPECT_TRUE(CodeRow().active);
    EXPECT_EQ(CodeRow().feedback, (Feedback{3, 0, 0, 0}));
    EXPECT_EQ(CodeRow().holes, (Code{0, 0, 0, 0}));
    EXPECT_EQ(Game().playerCode, (Code{0, 0, 0, 0}));
    EXPECT_EQ(PlayerRow(0).feedback, (Feedback{0, 0, 0, 0}));
    EXPECT_EQ(ComputerRow(0).holes, (Code{0, 0, 0, 0}));
    // The generator runs on from where the game left it.
    const Code drawn = Game().computerCode;
    SeedRandom(ticks_);
    for (std::uint64_t i = 0; i < drawsSoFar; ++i) {
        NextRandom();
    }
    Code expected;
    DrawRandomCode(expected);
    EXPECT_EQ(drawn, expected);
}

TEST_F(CommandsTest, InformationDialogsCloseThroughOkEscAndTheCloseBox) {
    struct Case {
        UINT command;
        int templateId;
        TestDialogAnswer closing;
        int id;  // the command the answer delivers
    };
    const Case cases[] = {
        {IDM_ABOUT, IDD_ABOUT, TEST_DIALOG_OK, IDOK},
        {IDM_HOW_TO_PLAY, IDD_HOW_TO_PLAY, TEST_DIALOG_ENTER, IDOK},
        {IDM_ABOUT, IDD_ABOUT, TEST_DIALOG_ESC, IDCANCEL},
        {IDM_HOW_TO_PLAY, IDD_HOW_TO_PLAY, TEST_DIALOG_CLOSE_BOX, IDCANCEL},
    };
    static bool ownerEnabledInside;
    TestSetModalHook(
        [](void*, const TestModalRecord& record) {
            ownerEnabledInside = IsWindowEnabled(record.owner) != FALSE;
        },
        nullptr);
    for (const Case& c : cases) {
        TestClearModalLog();
        ownerEnabledInside = true;
        // A dialog that stayed open would be answered OK once more, and say so.
        TestQueueDialogAnswers({c.closing});
        TestChooseMenu(main_, c.command);
        ASSERT_EQ(TestModalLog().size(), 1u);
        const TestModalRecord& dialog = TestModalLog()[0];
        EXPECT_TRUE(dialog.isDialog);
        EXPECT_EQ(dialog.templateId, c.templateId);
        EXPECT_EQ(dialog.owner, main_);
        EXPECT_EQ(dialog.answers, (std::vector<int>{c.id}));
        EXPECT_EQ(dialog.result, 0);
        EXPECT_FALSE(dialog.autoAnswered);
        EXPECT_FALSE(ownerEnabledInside);
        EXPECT_TRUE(IsWindowEnabled(main_));
    }
    EXPECT_EQ(Game().currentRow, -1);
}

TEST_F(CommandsTest, ExitAndCloseBoxEndTheProgramWithCodeZero) {
    struct Case {
        const char* name;
        bool closeBox;
    };
    for (const Case& c : {Case{"Exit", false}, Case{"close box", true}}) {
        SCOPED_TRACE(c.name);
        StartProgram(kDefaultTicks);
        ClickRandom();
        if (c.closeBox) {
            TestCloseBox(main_);
        } else {
            TestChooseMenu(main_, IDM_EXIT);
        }
        EXPECT_TRUE(TestQuitSeen());
        EXPECT_EQ(TestExitCode(), 0);
        EXPECT_FALSE(IsWindow(main_));
        EXPECT_EQ(MainGame()->playerRows[0], nullptr);
        EXPECT_EQ(MainGame()->codeSettingRow, nullptr);
        EXPECT_EQ(MainGame()->computerRows[9], nullptr);
    }
}

TEST_F(CommandsTest, UnknownCommandsDoNothing) {
    GameState before = Game();
    SendMessageA(main_, WM_COMMAND, 40007, 0);
    SendMessageA(main_, WM_COMMAND, 12, 0);
    EXPECT_EQ(Game().currentRow, before.currentRow);
    EXPECT_EQ(Game().computerCode, before.computerCode);
    EXPECT_EQ(TestModalLog().size(), 0u);
}

}  // namespace
