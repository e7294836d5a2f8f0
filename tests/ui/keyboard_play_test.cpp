// Keyboard play through the real window procedures: each key in each phase against the drag
// and drop it stands for (the same private messages, holes, palette and frame), keys mixed
// with a drag, the focus after the Random button, and keys while a dialog or the "Game Over"
// box is open or after the game is over.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/code.h"
#include "res/resource.h"
#include "tests/ui/ui_test_support.h"

namespace {

using Chain = std::vector<std::string>;

enum class Phase { CodeSetting, Guessing };

// What the player does with the mouse for the same effect as a key.
enum class Gesture {
    None,        // the key does nothing
    DragToHole,  // the colour from the palette into the leftmost empty hole
    PickUp,      // the rightmost peg picked up and dropped on nothing
    Random,      // the "Random" button
};

struct KeyCase {
    const char* name;
    Phase phase;
    Code before;  // dragged into the active row first, from hole 0; 0 ends the list
    WPARAM key;
    Gesture gesture;
    int color;                 // the colour the gesture drags (DragToHole)
    Code holesAfter;           // the row that was active before the key
    const char* paletteAfter;  // colours 1 to 6, '1' available
    Chain chainStart;          // the first private messages the key sends
};

class KeyboardPlayTest : public GameWindowTest {
protected:
    void TypeKey(WPARAM key) { TestTypeKey(main_, key, 0); }

    // The active row's record, and the centre of one of its holes.
    RowState& ActiveRecord(Phase phase) {
        return phase == Phase::CodeSetting ? CodeRow() : PlayerRow(Game().currentRow);
    }
    POINT HoleCentre(Phase phase, int hole) {
        return phase == Phase::CodeSetting ? CodeSettingHoleCentre(hole)
                                           : PlayerHoleCentre(Game().currentRow, hole);
    }

    void Prepare(const KeyCase& c) {
        StartProgram(kDefaultTicks);
        if (c.phase == Phase::Guessing) {
            SetCodeByDragging({2, 4, 6, 1});
        }
        for (int q = 0; q < 4 && c.before[q] != 0; ++q) {
            DragPaletteTo(c.before[q], HoleCentre(c.phase, q));
        }
    }

    void PlayGesture(const KeyCase& c) {
        const RowState& row = ActiveRecord(c.phase);
        switch (c.gesture) {
            case Gesture::None:
                break;
            case Gesture::DragToHole: {
                int hole = 0;
                while (row.holes[hole] != 0) {
                    ++hole;
                }
                DragPaletteTo(c.color, HoleCentre(c.phase, hole));
                break;
            }
            case Gesture::PickUp: {
                int hole = 3;
                while (row.holes[hole] == 0) {
                    --hole;
                }
                const POINT from = HoleCentre(c.phase, hole);
                const POINT nowhere = {300, 470};  // below both boards: no row takes it
                TestDrag(main_, from.x, from.y, nowhere.x, nowhere.y);
                break;
            }
            case Gesture::Random:
                ClickRandom();
                break;
        }
    }

    std::string Palette() {
        std::string shown;
        for (bool available : Game().paletteAvailable) {
            shown += available ? '1' : '0';
        }
        return shown;
    }
};

// clang-format off
const KeyCase kKeyCases[] = {
    // name, phase, pegs before, key, gesture, its colour, holes after, palette after, chain
    {"first colour of the code", Phase::CodeSetting, {0}, '3',
     Gesture::DragToHole, 3, {3, 0, 0, 0}, "110111", {"DROP_PEG>code", "COLOR_PLACED>main"}},
    {"keypad colour after two", Phase::CodeSetting, {1, 2, 0, 0}, VK_NUMPAD5,
     Gesture::DragToHole, 5, {1, 2, 5, 0}, "001101", {"DROP_PEG>code", "COLOR_PLACED>main"}},
    {"fourth colour sets the code", Phase::CodeSetting, {1, 2, 5, 0}, '6',
     Gesture::DragToHole, 6, {1, 2, 5, 6}, "111111",
     {"DROP_PEG>code", "COLOR_PLACED>main", "SCORE_ROW>code", "ADVANCE_ROW>main"}},
    {"colour already placed", Phase::CodeSetting, {1, 0, 0, 0}, '1',
     Gesture::None, 0, {1, 0, 0, 0}, "011111", {}},
    {"keypad colour already placed", Phase::CodeSetting, {4, 0, 0, 0}, VK_NUMPAD4,
     Gesture::None, 0, {4, 0, 0, 0}, "111011", {}},
    {"no colour 7", Phase::CodeSetting, {0}, '7',
     Gesture::None, 0, {0, 0, 0, 0}, "111111", {}},
    {"no colour 0", Phase::CodeSetting, {0}, VK_NUMPAD0,
     Gesture::None, 0, {0, 0, 0, 0}, "111111", {}},
    {"another letter", Phase::CodeSetting, {0}, 'A',
     Gesture::None, 0, {0, 0, 0, 0}, "111111", {}},
    {"backspace takes the last peg back", Phase::CodeSetting, {1, 2, 0, 0}, VK_BACK,
     Gesture::PickUp, 0, {1, 0, 0, 0}, "011111", {"PICK_UP_PEG>main"}},
    {"backspace on an empty row", Phase::CodeSetting, {0}, VK_BACK,
     Gesture::None, 0, {0, 0, 0, 0}, "111111", {}},
    {"R draws the code", Phase::CodeSetting, {5, 0, 0, 0}, 'R',
     Gesture::Random, 0, {0, 0, 0, 0}, "111111", {"SCORE_ROW>code", "ADVANCE_ROW>main"}},
    {"first colour of a guess", Phase::Guessing, {0}, '4',
     Gesture::DragToHole, 4, {4, 0, 0, 0}, "111011", {"DROP_PEG>row0", "COLOR_PLACED>main"}},
    {"fourth colour scores the guess", Phase::Guessing, {1, 2, 3, 0}, VK_NUMPAD6,
     Gesture::DragToHole, 6, {1, 2, 3, 6}, "111111",
     {"DROP_PEG>row0", "COLOR_PLACED>main", "SCORE_ROW>row0"}},
    {"backspace in a guess", Phase::Guessing, {6, 5, 4, 0}, VK_BACK,
     Gesture::PickUp, 0, {6, 5, 0, 0}, "111100", {"PICK_UP_PEG>main"}},
    {"R while guessing", Phase::Guessing, {3, 0, 0, 0}, 'R',
     Gesture::None, 0, {3, 0, 0, 0}, "110111", {}},
};
// clang-format on

TEST_F(KeyboardPlayTest, EachKeyDoesWhatItsDragAndDropDoes) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        // The mouse first, in a program of its own from the same start.
        Prepare(c);
        RowState* const mouseRow = &ActiveRecord(c.phase);
        MessageLog mouseLog;
        mouseLog.Start();
        PlayGesture(c);
        mouseLog.Stop();
        const Chain mouseChain = mouseLog.PrivateChain();  // while its windows exist
        const Code mouseHoles = mouseRow->holes;
        const GameSnapshot byMouse = TakeSnapshot();

        Prepare(c);
        RowState* const keyRow = &ActiveRecord(c.phase);
        ASSERT_EQ(GetFocus(), main_);
        MessageLog keyLog;
        keyLog.Start();
        TypeKey(c.key);
        keyLog.Stop();
        const GameSnapshot byKey = TakeSnapshot();

        const Chain chain = keyLog.PrivateChain();
        EXPECT_EQ(chain, mouseChain);
        ASSERT_GE(chain.size(), c.chainStart.size());
        EXPECT_EQ(Chain(chain.begin(), chain.begin() + c.chainStart.size()), c.chainStart);
        if (c.chainStart.empty()) {
            EXPECT_TRUE(chain.empty());
        }
        if (c.gesture == Gesture::Random) {
            EXPECT_EQ(keyRow->holes, Game().playerCode) << "the drawn code";
        } else {
            EXPECT_EQ(keyRow->holes, c.holesAfter);
        }
        EXPECT_EQ(keyRow->holes, mouseHoles);
        EXPECT_EQ(Palette(), c.paletteAfter);
        EXPECT_EQ(byKey.game.currentRow, byMouse.game.currentRow);
        EXPECT_EQ(byKey.game.dragColor, 0);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_TRUE(byKey.frame == byMouse.frame) << "the frame after the key";
        EXPECT_TRUE(byKey.screen == byMouse.screen) << "the screen after the key";
    }
}

TEST_F(KeyboardPlayTest, KeysAndTheMouseMix) {
    // A key during a drag does nothing; the drag goes on and drops as usual.
    const POINT from = PaletteCentre(2);
    Press(from);
    Move(CodeSettingHoleCentre(1));
    TypeKey('3');
    TypeKey(VK_BACK);
    EXPECT_EQ(CodeRow().holes, (Code{0, 0, 0, 0}));
    EXPECT_EQ(Game().dragColor, 2);
    Release(CodeSettingHoleCentre(1));
    EXPECT_EQ(CodeRow().holes, (Code{0, 2, 0, 0}));
    // Keys fill the leftmost empty hole and take from the rightmost filled one, wherever the
    // mouse put the pegs.
    TypeKey('3');
    EXPECT_EQ(CodeRow().holes, (Code{3, 2, 0, 0}));
    TestDrag(main_, CodeSettingHoleCentre(1).x, CodeSettingHoleCentre(1).y,
             CodeSettingHoleCentre(3).x, CodeSettingHoleCentre(3).y);
    EXPECT_EQ(CodeRow().holes, (Code{3, 0, 0, 2}));
    TypeKey(VK_NUMPAD1);
    EXPECT_EQ(CodeRow().holes, (Code{3, 1, 0, 2}));
    TypeKey(VK_BACK);
    EXPECT_EQ(CodeRow().holes, (Code{3, 1, 0, 0}));
    // The mouse finishes the code, then keys play the first guess.
    DragPaletteTo(2, CodeSettingHoleCentre(2));
    DragPaletteTo(4, CodeSettingHoleCentre(3));
    ASSERT_EQ(Game().currentRow, 0);
    TypeKey('5');
    DragPaletteTo(6, PlayerHoleCentre(0, 1));
    TypeKey('1');
    EXPECT_EQ(PlayerRow(0).holes, (Code{5, 6, 1, 0}));
}

TEST_F(KeyboardPlayTest, AfterAClickOnRandomTheKeysStillReachTheBoard) {
    ClickRandom();
    ASSERT_EQ(Game().currentRow, 0);
    EXPECT_EQ(GetFocus(), main_);
    TypeKey('2');
    EXPECT_EQ(PlayerRow(0).holes, (Code{2, 0, 0, 0}));
}

TEST_F(KeyboardPlayTest, AutoRepeatAndKeyReleasesPlayNoMore) {
    // A held key repeats its press: each repeat is one more key, and a colour placed already
    // is not placed twice. Releases and characters do nothing.
    TestKeyInput(main_, WM_KEYDOWN, '4');
    TestKeyInput(main_, WM_KEYDOWN, '4', true);
    TestKeyInput(main_, WM_CHAR, '5');
    TestKeyInput(main_, WM_KEYUP, '6');
    EXPECT_EQ(CodeRow().holes, (Code{4, 0, 0, 0}));
    TestKeyInput(main_, WM_KEYDOWN, '5');
    TestKeyInput(main_, WM_KEYDOWN, VK_BACK);
    TestKeyInput(main_, WM_KEYDOWN, VK_BACK, true);
    TestKeyInput(main_, WM_KEYDOWN, VK_BACK, true);
    EXPECT_EQ(CodeRow().holes, (Code{0, 0, 0, 0}));
    // Alt with a digit is a system key, which the board leaves alone.
    TestKeyInput(main_, WM_SYSKEYDOWN, '1');
    EXPECT_EQ(CodeRow().holes, (Code{0, 0, 0, 0}));
}

// Keys typed at the main window while a modal UI is open: first as the keyboard finds it,
// then after the player clicked the main window to bring it forward (the "Game Over" box
// has no owner, so the window can take the focus while the box is open; a dialog's owner is
// disabled and cannot).
struct KeysInsideModal {
    HWND main;
    Code codeRowHoles;
    Code rowHoles[kBoardRows];
    Chain chain;
    int opened;
    GameSnapshot atOpen;  // as the first one opened
};

void TypeEveryKeyInside(void* context, const TestModalRecord&) {
    auto* k = static_cast<KeysInsideModal*>(context);
    if (k->opened++ == 0) {
        k->atOpen = TakeSnapshot();
    }
    MessageLog log;
    log.Start();
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            SetFocus(k->main);
        }
        for (WPARAM key :
             {WPARAM{'1'}, WPARAM{'2'}, WPARAM{VK_NUMPAD3}, WPARAM{VK_BACK}, WPARAM{'R'}}) {
            TestTypeKey(k->main, key, 0);
        }
    }
    log.Stop();
    k->chain = log.PrivateChain();
    k->codeRowHoles = MainGame()->codeSettingRow->holes;
    for (int r = 0; r < kBoardRows; ++r) {
        k->rowHoles[r] = MainGame()->playerRows[r]->holes;
    }
}

TEST_F(KeyboardPlayTest, KeysDoNothingWhileADialogIsOpen) {
    TypeKey('6');
    for (UINT dialog : {IDM_ABOUT, IDM_HOW_TO_PLAY}) {
        KeysInsideModal inside{main_, {}, {}, {}, 0, {}};
        TestSetModalHook(TypeEveryKeyInside, &inside);
        TestChooseMenu(main_, dialog);
        TestSetModalHook(nullptr, nullptr);
        ASSERT_EQ(inside.opened, 1);
        EXPECT_EQ(inside.codeRowHoles, (Code{6, 0, 0, 0}));
        EXPECT_EQ(inside.chain, Chain{});
        EXPECT_EQ(GetFocus(), main_) << "the focus comes back with the dialog closed";
    }
    TypeKey('5');
    EXPECT_EQ(CodeRow().holes, (Code{6, 5, 0, 0}));
}

// A guess that is not the code: the code's colours turned by one hole.
Code WrongGuess(const Code& code) {
    return Code{code[1], code[2], code[3], code[0]};
}

void TypeCode(HWND main, const Code& code) {
    for (std::int32_t color : code) {
        TestTypeKey(main, static_cast<WPARAM>('0' + color), static_cast<char>('0' + color));
    }
}

TEST_F(KeyboardPlayTest, AGameIsPlayedToTheEndWithTheKeyboardAloneAndTheBoxStopsTheKeys) {
    StartProgram(TicksWithoutComputerWin(2));
    KeysInsideModal inside{main_, {}, {}, {}, 0, {}};
    TestSetModalHook(TypeEveryKeyInside, &inside);
    TypeKey('R');
    ASSERT_EQ(Game().currentRow, 0);
    const Code secret = Game().computerCode;
    const Code playerCode = Game().playerCode;
    TypeCode(main_, WrongGuess(secret));
    ASSERT_EQ(Game().currentRow, 1);
    EXPECT_EQ(PlayerRow(0).holes, WrongGuess(secret));
    // A slip and its correction on the winning row.
    TypeKey(static_cast<WPARAM>('0' + secret[0]));
    TypeKey(static_cast<WPARAM>(VK_NUMPAD0 + secret[1]));
    TypeKey(VK_BACK);
    TypeCode(main_, Code{secret[1], secret[2], secret[3], 0});
    TestSetModalHook(nullptr, nullptr);

    ASSERT_EQ(inside.opened, 1) << "one Game Over box";
    const GameSnapshot& over = inside.atOpen;
    EXPECT_TRUE(over.game.gameOver);
    EXPECT_EQ(over.playerRows[1].holes, secret);
    EXPECT_EQ(over.playerRows[1].feedback, (Feedback{2, 2, 2, 2}));
    // Nothing typed inside the box changed the board, with or without the focus.
    EXPECT_EQ(inside.chain, Chain{});
    EXPECT_EQ(inside.rowHoles[1], secret);
    EXPECT_EQ(inside.rowHoles[2], (Code{0, 0, 0, 0}));
    EXPECT_EQ(inside.codeRowHoles, playerCode);
    // The box closed and the next game began; its code is set from the keyboard again.
    EXPECT_FALSE(Game().gameOver);
    EXPECT_EQ(Game().currentRow, -1);
    TypeKey('1');
    EXPECT_EQ(CodeRow().holes, (Code{1, 0, 0, 0}));
}

// Inside the "Game Over" box: File > New Game, a click on the board and the key 1, as a
// player who does not wait for the box; the new game's code row as the key left it.
struct NewGameInsideBox {
    HWND main;
    int opened;
    Code codeRowHoles;
};

void NewGameClickAndKeyInside(void* context, const TestModalRecord&) {
    auto* inside = static_cast<NewGameInsideBox*>(context);
    ++inside->opened;
    TestChooseMenu(inside->main, IDM_NEW_GAME);
    TestPressMouse(inside->main, 150, 300);
    TestReleaseMouse(inside->main, 150, 300);
    SetFocus(inside->main);  // the click brings the window forward: the box has no owner
    TestTypeKey(inside->main, '1', '1');
    inside->codeRowHoles = MainGame()->codeSettingRow->holes;
}

TEST_F(KeyboardPlayTest, ANewGameStartedUnderTheGameOverBoxTakesNoKeyUntilTheBoxIsAnswered) {
    StartProgram(TicksWithoutComputerWin(1));
    TypeKey('R');
    NewGameInsideBox inside{main_, 0, {9, 9, 9, 9}};
    TestSetModalHook(NewGameClickAndKeyInside, &inside);
    TypeCode(main_, Game().computerCode);
    TestSetModalHook(nullptr, nullptr);
    ASSERT_EQ(inside.opened, 1) << "one Game Over box";
    EXPECT_EQ(inside.codeRowHoles, (Code{0, 0, 0, 0}));
    // The new game is the one started from the menu, and takes keys once the box is gone.
    EXPECT_FALSE(Game().gameOver);
    EXPECT_EQ(Game().currentRow, -1);
    EXPECT_EQ(CodeRow().holes, (Code{0, 0, 0, 0}));
    TypeKey('1');
    EXPECT_EQ(CodeRow().holes, (Code{1, 0, 0, 0}));
}

}  // namespace
