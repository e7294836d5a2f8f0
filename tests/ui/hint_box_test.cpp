// Help > Hint and the key H through the real window procedures: the item's grey state in each
// phase of a game, the box's text before and after scored rows, and that asking changes
// nothing in the game.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/code.h"
#include "res/resource.h"
#include "tests/ui/ui_test_support.h"

namespace {

class HintBoxTest : public GameWindowTest {
protected:
    // The one box that asking with the menu or the key opened, or "" when none opened.
    std::string Ask(bool withKey) {
        TestClearModalLog();
        if (withKey) {
            TestTypeKey(main_, 'H', 'h');
        } else {
            TestChooseMenu(main_, IDM_HINT);
        }
        if (TestModalLog().empty()) {
            return "";
        }
        EXPECT_EQ(TestModalLog().size(), 1u);
        const TestModalRecord& box = TestModalLog()[0];
        EXPECT_FALSE(box.isDialog);
        EXPECT_EQ(box.caption, "Hint");
        EXPECT_EQ(box.type, UINT{MB_OK | MB_ICONINFORMATION});
        EXPECT_EQ(box.owner, main_);
        return box.text;
    }
    UINT HintState() { return TestNullMenuItemState(main_, IDM_HINT); }
};

// Blacks and whites counted apart from the game's scoring.
int Pegs(const Code& secret, const Code& guess) {
    int pegs = 0;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            pegs += secret[i] == guess[j] ? (i == j ? 10 : 1) : 0;
        }
    }
    return pegs;
}

int CodesFitting(const Code& secret, const Code& row) {
    int count = 0;
    for (int n = 1234; n <= 6543; ++n) {
        const Code code = {n / 1000, n / 100 % 10, n / 10 % 10, n % 10};
        bool valid = true;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < i; ++j) {
                valid = valid && code[i] != code[j];
            }
            valid = valid && code[i] >= 1 && code[i] <= 6;
        }
        count += valid && Pegs(code, row) == Pegs(secret, row);
    }
    return count;
}

TEST_F(HintBoxTest, GreyWhileTheCodeIsSetAndOnceTheGameIsOver) {
    EXPECT_EQ(HintState(), UINT{MF_GRAYED});
    EXPECT_EQ(Ask(false), "");
    EXPECT_EQ(Ask(true), "");
    ClickRandom();
    EXPECT_EQ(HintState(), UINT{MF_ENABLED});
    // The player's win ends the game: grey while its "Game Over" box is open, and again in the
    // code-setting phase of the game after it.
    static UINT stateInBox;
    stateInBox = 0;
    TestSetModalHook(
        [](void* main, const TestModalRecord&) {
            stateInBox = TestNullMenuItemState(static_cast<HWND>(main), IDM_HINT);
        },
        main_);
    PlayRow(Game().computerCode);
    TestSetModalHook(nullptr, nullptr);
    EXPECT_EQ(stateInBox, UINT{MF_GRAYED});
    EXPECT_EQ(Game().currentRow, -1);
    EXPECT_EQ(HintState(), UINT{MF_GRAYED});
    // Without the computer a new game starts with a row to play.
    TestChooseMenu(main_, IDM_PLAY_VS_COMPUTER);
    EXPECT_EQ(HintState(), UINT{MF_ENABLED});
    TestChooseMenu(main_, IDM_PLAY_VS_COMPUTER);
    EXPECT_EQ(HintState(), UINT{MF_GRAYED});
}

TEST_F(HintBoxTest, TellsTheCodesThatFitAndASuggestion) {
    StartProgram(TicksWithoutComputerWin(4));
    ClickRandom();
    for (bool withKey : {false, true}) {
        EXPECT_EQ(Ask(withKey),
                  "All 360 codes fit.\nSuggested opening guess: 1 red, 2 yellow, 3 green, 4 cyan.");
    }
    const Code secret = Game().computerCode;
    const Code row = {secret[1], secret[0], secret[3], secret[2]};
    PlayRow(row);
    ASSERT_EQ(Game().currentRow, 1);
    const GameSnapshot before = TakeSnapshot();
    const std::uint64_t drawsBefore = RandomDrawCount();
    const std::string text = Ask(true);
    const std::string count = std::to_string(CodesFitting(secret, row));
    EXPECT_EQ(
        text.rfind(count + " codes fit what your scored rows have shown.\nSuggested guess: ", 0),
        0u)
        << text;
    EXPECT_EQ(Ask(false), text);
    // Nothing in the game moved: rows, palette, frame and the generator.
    const GameSnapshot after = TakeSnapshot();
    EXPECT_EQ(RandomDrawCount(), drawsBefore);
    EXPECT_EQ(after.frame, before.frame);
    for (int i = 0; i < kBoardRows; ++i) {
        EXPECT_EQ(after.playerRows[i].holes, before.playerRows[i].holes);
        EXPECT_EQ(after.computerRows[i].holes, before.computerRows[i].holes);
    }
    EXPECT_EQ(Game().currentRow, 1);
    // With the rows that leave one code, the box names it.
    PlayRow({secret[2], secret[3], secret[0], secret[1]});
    PlayRow({secret[3], secret[2], secret[1], secret[0]});
    const char* names[] = {"red", "yellow", "green", "cyan", "blue", "magenta"};
    std::string code;
    for (int hole = 0; hole < 4; ++hole) {
        code += (hole ? ", " : "") + std::to_string(secret[hole]) + " " + names[secret[hole] - 1];
    }
    ASSERT_FALSE(Game().gameOver);
    EXPECT_EQ(Ask(false), "Only one code fits what your scored rows have shown: " + code + ".");
}

}  // namespace
