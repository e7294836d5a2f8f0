// The turn flow driven by events, with the rows played as plain objects behind a recording
// port: each case checks the nested order of the sends of one event and the state after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/guess_selection.h"
#include "tree_helpers.h"

namespace {

using tree_helpers::Digits;

// The main window and its 21 rows as plain objects. Every send is recorded, indented by its
// nesting, before it is delivered; rows answer as the board and computer row windows do.
struct Table {
    GameState game = {};
    SolverState solver = {};       // the computer row class's solver
    Code heldCode = {0, 0, 0, 0};  // the board row class's code to score against
    std::vector<std::string> trace;
    int depth = 0;
    TurnPort port = {};

    Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;
    ~Table() {
        FreeRowStates(&game);
        if (solver.tree != nullptr) {
            FreeCandidateNode(solver.tree);
        }
    }
};

void Send(const Table& t, TurnReceiver receiver, int row, std::uint32_t message,
          std::uintptr_t wParam = 0, std::intptr_t lParam = 0) {
    t.port.send(t.port.context, receiver, row, message, wParam, lParam);
}

std::string Packed(std::uintptr_t wParam, std::intptr_t lParam) {
    return Digits(UnpackCode(wParam, lParam));
}

std::string Describe(TurnReceiver receiver, int row, std::uint32_t message, std::uintptr_t wParam,
                     std::intptr_t lParam) {
    const std::string colour = std::to_string(wParam);
    if (receiver == TurnReceiver::Main) {
        switch (message) {
            case UM_ADVANCE_ROW:
                return "main UM_ADVANCE_ROW";
            case UM_COLOR_PLACED:
                return "main UM_COLOR_PLACED " + colour;
            case UM_GAME_OVER:
                return "main UM_GAME_OVER";
            case UM_NEW_GAME:
                return "main UM_NEW_GAME";
            case UM_PLAYER_CODE_SET:
                return "main UM_PLAYER_CODE_SET " + Packed(wParam, lParam);
            case kWmCommand:
                if ((wParam & 0xFFFFu) == IDC_RANDOM && lParam == 0) {
                    return "main WM_COMMAND IDC_RANDOM";
                }
                break;
            default:
                break;
        }
        return "main unexpected " + std::to_string(message);
    }
    const std::string name = receiver == TurnReceiver::CodeSettingRow ? "codeset"
                             : receiver == TurnReceiver::PlayerRow
                                 ? "player" + std::to_string(row)
                                 : "computer" + std::to_string(row);
    switch (message) {
        case UM_ACTIVATE_ROW:
            return name + " UM_ACTIVATE_ROW " + Packed(wParam, lParam);
        case UM_DROP_PEG:
            return name + " UM_DROP_PEG " + colour;
        case UM_SCORE_ROW:
            return name + " UM_SCORE_ROW";
        case UM_COMPUTER_GUESS:
            return name + " UM_COMPUTER_GUESS";
        case UM_NEW_GAME:
            return name + " UM_NEW_GAME";
        default:
            return name + " unexpected " + std::to_string(message);
    }
}

// A board row: drop, scoring and hand-over in the order the row window keeps.
void DeliverToBoardRow(Table& t, TurnReceiver receiver, int row, std::uint32_t message,
                       std::uintptr_t wParam, std::intptr_t lParam) {
    const bool codeSetting = receiver == TurnReceiver::CodeSettingRow;
    RowState* state = codeSetting ? t.game.codeSettingRow : t.game.playerRows[row];
    const int left = codeSetting ? 355 : 60;
    if (message == UM_ACTIVATE_ROW) {
        state->active = 1;
        t.heldCode = UnpackCode(wParam, lParam);
    } else if (message == UM_DROP_PEG) {
        const int x = static_cast<int>(static_cast<std::uintptr_t>(lParam) & 0xFFFFu) - left;
        const int hole = x / 50;
        if (hole < 0 || hole > 3 || state->holes[hole] != 0) {
            return;
        }
        state->holes[hole] = static_cast<std::int32_t>(wParam);
        Send(t, TurnReceiver::Main, 0, UM_COLOR_PLACED, wParam, 0);
        if (state->holes[0] != 0 && state->holes[1] != 0 && state->holes[2] != 0 &&
            state->holes[3] != 0) {
            Send(t, receiver, row, UM_SCORE_ROW);
        }
    } else if (message == UM_SCORE_ROW) {
        if (state->feedback[0] != kCodeSettingMarker) {
            ScoreGuess(state->feedback, t.heldCode, state->holes);
            if (IsFourBlacks(state->feedback)) {
                Send(t, TurnReceiver::Main, 0, UM_GAME_OVER);
            }
        }
        Send(t, TurnReceiver::Main, 0, UM_ADVANCE_ROW);
        state->active = 0;
        if (state->feedback[0] == kCodeSettingMarker) {
            std::uintptr_t codeW = 0;
            std::intptr_t codeL = 0;
            PackCode(state->holes, &codeW, &codeL);
            Send(t, TurnReceiver::Main, 0, UM_PLAYER_CODE_SET, codeW, codeL);
        }
    }
}

void DeliverToComputerRow(Table& t, int row, std::uint32_t message, std::uintptr_t wParam,
                          std::intptr_t lParam) {
    RowState* state = t.game.computerRows[row];
    if (message == UM_ACTIVATE_ROW) {
        state->active = 1;
        t.solver.target = UnpackCode(wParam, lParam);
    } else if (message == UM_COMPUTER_GUESS) {
        const ComputerMove move = MakeComputerGuess(&t.solver);
        state->holes = move.guess;
        state->feedback = move.feedback;
        if (IsFourBlacks(move.feedback)) {
            Send(t, TurnReceiver::Main, 0, UM_GAME_OVER);
        }
        state->active = 0;
    } else if (message == UM_NEW_GAME) {
        ResetSolver(&t.solver);
    }
}

void DeliverToMain(Table& t, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    switch (message) {
        case UM_ADVANCE_ROW:
            AdvanceRow(&t.game, &t.port);
            break;
        case UM_COLOR_PLACED:
            MarkColorPlaced(&t.game, static_cast<std::int32_t>(wParam));
            break;
        case UM_GAME_OVER:
            MarkGameOver(&t.game);
            break;
        case UM_NEW_GAME:
            StartNewGame(&t.game, &t.port);
            break;
        case UM_PLAYER_CODE_SET:
            SetPlayerCode(&t.game, &t.port, wParam, lParam);
            break;
        case kWmCommand:
            if ((wParam & 0xFFFFu) == IDC_RANDOM) {
                RunRandomCommand(&t.game, &t.port);
            }
            break;
        default:
            break;
    }
}

void RecordAndDeliver(void* context, TurnReceiver receiver, int row, std::uint32_t message,
                      std::uintptr_t wParam, std::intptr_t lParam) {
    Table& t = *static_cast<Table*>(context);
    t.trace.push_back(std::string(t.depth, ' ') + Describe(receiver, row, message, wParam, lParam));
    ++t.depth;
    if (receiver == TurnReceiver::Main) {
        DeliverToMain(t, message, wParam, lParam);
    } else if (receiver == TurnReceiver::ComputerRow) {
        DeliverToComputerRow(t, row, message, wParam, lParam);
    } else {
        DeliverToBoardRow(t, receiver, row, message, wParam, lParam);
    }
    --t.depth;
}

Table::Table() {
    port.context = this;
    port.send = RecordAndDeliver;
    port.clearBackBuffer = [](void* context) {
        Table& t = *static_cast<Table*>(context);
        t.trace.push_back(std::string(t.depth, ' ') + "clear back buffer");
    };
    port.invalidateMain = [](void* context, bool erase) {
        Table& t = *static_cast<Table*>(context);
        t.trace.push_back(std::string(t.depth, ' ') + (erase ? "invalidate erase" : "invalidate"));
    };
}

// The main window's creation as the game runs it; tick 1 gives the computer the code 6513.
void StartProgram(Table& t) {
    InitGameOptions(&t.game);
    SeedRandom(1);
    DrawRandomCode(t.game.computerCode);
    AllocateRowStates(&t.game);
    ResetSolver(&t.solver);  // the computer row class builds its tree with its first window
    OpenFirstGame(&t.game, &t.port);
}

// What the main window sends when a drag ends over a hole of a row (main client coordinates).
void DropPeg(Table& t, TurnReceiver receiver, int row, int hole, std::int32_t colour) {
    const int left = receiver == TurnReceiver::CodeSettingRow ? 355 : 60;
    const int top = receiver == TurnReceiver::CodeSettingRow ? 0 : 50 + 40 * row;
    const std::intptr_t point = (top + 20) * 65536 + left + 50 * hole + 25;
    Send(t, receiver, row, UM_DROP_PEG, static_cast<std::uintptr_t>(colour), point);
}

void DropPegs(Table& t, TurnReceiver receiver, int row, const char* digits) {
    for (int hole = 0; digits[hole] != '\0'; ++hole) {
        DropPeg(t, receiver, row, hole, digits[hole] - '0');
    }
}

// Sets the player's code 1234 with pegs, puts the generator in `state` for the computer's first
// move, and plays `rows` full rows of 1234, which never wins against 6513.
void PlayUpTo(Table& t, std::uint32_t state, int rows) {
    StartProgram(t);
    DropPegs(t, TurnReceiver::CodeSettingRow, 0, "1234");
    SeedRandom(state);
    for (int row = 0; row < rows; ++row) {
        DropPegs(t, TurnReceiver::PlayerRow, row, "1234");
    }
}

void StartWithoutComputer(Table& t) {
    StartProgram(t);
    t.game.playVsComputer = false;
    SeedRandom(1);
    Send(t, TurnReceiver::Main, 0, UM_NEW_GAME);
}

struct Expected {
    std::int32_t currentRow;
    bool gameOver;
    int activePlayerRow;  // -1 when no player's row is active
    bool codeSettingActive;
    int computerGuesses;
    const char* playerCode;
};

struct ChainCase {
    const char* name;
    void (*setup)(Table&);
    void (*event)(Table&);
    std::vector<std::string> trace;
    Expected after;
};

const ChainCase kChains[] = {
    {"the first game opens in the code-setting phase",
     [](Table&) {},
     StartProgram,
     {"codeset UM_ACTIVATE_ROW 0000"},
     {-1, false, -1, true, 0, "0000"}},
    {"a peg that does not fill the row",
     StartProgram,
     [](Table& t) { DropPeg(t, TurnReceiver::CodeSettingRow, 0, 2, 5); },
     {"codeset UM_DROP_PEG 5", " main UM_COLOR_PLACED 5"},
     {-1, false, -1, true, 0, "0000"}},
    {"the fourth peg of the code-setting row sets the player's code and opens row 0",
     [](Table& t) {
         StartProgram(t);
         DropPegs(t, TurnReceiver::CodeSettingRow, 0, "123");
     },
     [](Table& t) { DropPeg(t, TurnReceiver::CodeSettingRow, 0, 3, 4); },
     {"codeset UM_DROP_PEG 4", " main UM_COLOR_PLACED 4", " codeset UM_SCORE_ROW",
      "  main UM_ADVANCE_ROW", "   player0 UM_ACTIVATE_ROW 6513", "  main UM_PLAYER_CODE_SET 1234",
      "   computer0 UM_ACTIVATE_ROW 1234", "   player0 UM_ACTIVATE_ROW 6513"},
     {0, false, 0, false, 0, "1234"}},
    {"the Random command over a peg already placed sets the code and opens row 0",
     [](Table& t) {
         StartProgram(t);
         DropPeg(t, TurnReceiver::CodeSettingRow, 0, 0, 5);
     },
     [](Table& t) { Send(t, TurnReceiver::Main, 0, kWmCommand, IDC_RANDOM, 0); },
     {"main WM_COMMAND IDC_RANDOM", " codeset UM_SCORE_ROW", "  main UM_ADVANCE_ROW",
      "   player0 UM_ACTIVATE_ROW 6513", "  main UM_PLAYER_CODE_SET 6243",
      "   computer0 UM_ACTIVATE_ROW 6243", "   player0 UM_ACTIVATE_ROW 6513", " invalidate"},
     {0, false, 0, false, 0, "6243"}},
    {"the Random command after the code is set does nothing",
     [](Table& t) { PlayUpTo(t, 1, 1); },
     [](Table& t) { Send(t, TurnReceiver::Main, 0, kWmCommand, IDC_RANDOM, 0); },
     {"main WM_COMMAND IDC_RANDOM"},
     {1, false, 1, false, 1, "1234"}},
    {"a full row 0 without a win opens row 1 and asks the computer for its guess",
     [](Table& t) {
         PlayUpTo(t, 1, 0);
         DropPegs(t, TurnReceiver::PlayerRow, 0, "123");
     },
     [](Table& t) { DropPeg(t, TurnReceiver::PlayerRow, 0, 3, 4); },
     {"player0 UM_DROP_PEG 4", " main UM_COLOR_PLACED 4", " player0 UM_SCORE_ROW",
      "  main UM_ADVANCE_ROW", "   player1 UM_ACTIVATE_ROW 6513", "   computer0 UM_COMPUTER_GUESS"},
     {1, false, 1, false, 1, "1234"}},
    {"the player's win in row 4 ends the game before the computer's guess there",
     [](Table& t) {
         PlayUpTo(t, 1, 4);
         DropPegs(t, TurnReceiver::PlayerRow, 4, "651");
     },
     [](Table& t) { DropPeg(t, TurnReceiver::PlayerRow, 4, 3, 3); },
     {"player4 UM_DROP_PEG 3", " main UM_COLOR_PLACED 3", " player4 UM_SCORE_ROW",
      "  main UM_GAME_OVER", "  main UM_ADVANCE_ROW", "   player5 UM_ACTIVATE_ROW 6513"},
     {5, true, 5, false, 4, "1234"}},
    {"the computer's fifth guess wins and ends the game",
     [](Table& t) {
         PlayUpTo(t, 1, 4);
         DropPegs(t, TurnReceiver::PlayerRow, 4, "123");
     },
     [](Table& t) { DropPeg(t, TurnReceiver::PlayerRow, 4, 3, 4); },
     {"player4 UM_DROP_PEG 4", " main UM_COLOR_PLACED 4", " player4 UM_SCORE_ROW",
      "  main UM_ADVANCE_ROW", "   player5 UM_ACTIVATE_ROW 6513", "   computer4 UM_COMPUTER_GUESS",
      "    main UM_GAME_OVER"},
     {5, true, 5, false, 5, "1234"}},
    {"the last row without a win gives the computer its last guess and ends the game",
     [](Table& t) {
         PlayUpTo(t, 5, 9);
         DropPegs(t, TurnReceiver::PlayerRow, 9, "123");
     },
     [](Table& t) { DropPeg(t, TurnReceiver::PlayerRow, 9, 3, 4); },
     {"player9 UM_DROP_PEG 4", " main UM_COLOR_PLACED 4", " player9 UM_SCORE_ROW",
      "  main UM_ADVANCE_ROW", "   computer9 UM_COMPUTER_GUESS", "   main UM_GAME_OVER"},
     {10, true, -1, false, 10, "1234"}},
    {"a player's win in the last row still gives the computer its guess",
     [](Table& t) {
         PlayUpTo(t, 5, 9);
         DropPegs(t, TurnReceiver::PlayerRow, 9, "651");
     },
     [](Table& t) { DropPeg(t, TurnReceiver::PlayerRow, 9, 3, 3); },
     {"player9 UM_DROP_PEG 3", " main UM_COLOR_PLACED 3", " player9 UM_SCORE_ROW",
      "  main UM_GAME_OVER", "  main UM_ADVANCE_ROW", "   computer9 UM_COMPUTER_GUESS",
      "   main UM_GAME_OVER"},
     {10, true, -1, false, 10, "1234"}},
    {"a new game after the computer's win draws a code without reseeding",
     [](Table& t) {
         PlayUpTo(t, 1, 5);
         SeedRandom(0);
     },
     [](Table& t) { Send(t, TurnReceiver::Main, 0, UM_NEW_GAME); },
     {"main UM_NEW_GAME", " clear back buffer", " computer0 UM_NEW_GAME",
      " codeset UM_ACTIVATE_ROW 0000", " invalidate erase"},
     {-1, false, -1, true, 0, "0000"}},
    {"the New Game command in the middle of a row",
     [](Table& t) {
         PlayUpTo(t, 1, 2);
         DropPegs(t, TurnReceiver::PlayerRow, 2, "56");
         SeedRandom(1);
     },
     [](Table& t) { Send(t, TurnReceiver::Main, 0, UM_NEW_GAME); },
     {"main UM_NEW_GAME", " clear back buffer", " computer0 UM_NEW_GAME",
      " codeset UM_ACTIVATE_ROW 0000", " invalidate erase"},
     {-1, false, -1, true, 0, "0000"}},
    {"a new game with the automatic random code sets the player's code at once",
     [](Table& t) {
         StartProgram(t);
         t.game.autoRandomCode = true;
         SeedRandom(1);
     },
     [](Table& t) { Send(t, TurnReceiver::Main, 0, UM_NEW_GAME); },
     {"main UM_NEW_GAME", " clear back buffer", " computer0 UM_NEW_GAME",
      " codeset UM_ACTIVATE_ROW 0000", " main WM_COMMAND IDC_RANDOM", "  codeset UM_SCORE_ROW",
      "   main UM_ADVANCE_ROW", "    player0 UM_ACTIVATE_ROW 6513",
      "   main UM_PLAYER_CODE_SET 6243", "    computer0 UM_ACTIVATE_ROW 6243",
      "    player0 UM_ACTIVATE_ROW 6513", "  invalidate", " invalidate erase"},
     {0, false, 0, false, 0, "6243"}},
    {"without the computer a new game goes straight to row 0",
     [](Table& t) {
         StartProgram(t);
         t.game.playVsComputer = false;
         SeedRandom(1);
     },
     [](Table& t) { Send(t, TurnReceiver::Main, 0, UM_NEW_GAME); },
     {"main UM_NEW_GAME", " clear back buffer", " computer0 UM_NEW_GAME", " main UM_ADVANCE_ROW",
      "  player0 UM_ACTIVATE_ROW 6513", " invalidate erase"},
     // The code-setting row keeps the active flag of the first game; nothing reads it.
     {0, false, 0, true, 0, "0000"}},
    {"without the computer a full row only opens the next",
     [](Table& t) {
         StartWithoutComputer(t);
         DropPegs(t, TurnReceiver::PlayerRow, 0, "123");
     },
     [](Table& t) { DropPeg(t, TurnReceiver::PlayerRow, 0, 3, 4); },
     {"player0 UM_DROP_PEG 4", " main UM_COLOR_PLACED 4", " player0 UM_SCORE_ROW",
      "  main UM_ADVANCE_ROW", "   player1 UM_ACTIVATE_ROW 6513"},
     {1, false, 1, true, 0, "0000"}},
    {"without the computer the player's win ends the game",
     [](Table& t) {
         StartWithoutComputer(t);
         DropPegs(t, TurnReceiver::PlayerRow, 0, "1234");
         DropPegs(t, TurnReceiver::PlayerRow, 1, "651");
     },
     [](Table& t) { DropPeg(t, TurnReceiver::PlayerRow, 1, 3, 3); },
     {"player1 UM_DROP_PEG 3", " main UM_COLOR_PLACED 3", " player1 UM_SCORE_ROW",
      "  main UM_GAME_OVER", "  main UM_ADVANCE_ROW", "   player2 UM_ACTIVATE_ROW 6513"},
     {2, true, 2, true, 0, "0000"}},
    {"without the computer the last row ends the game",
     [](Table& t) {
         StartWithoutComputer(t);
         for (int row = 0; row < 9; ++row) {
             DropPegs(t, TurnReceiver::PlayerRow, row, "1234");
         }
         DropPegs(t, TurnReceiver::PlayerRow, 9, "123");
     },
     [](Table& t) { DropPeg(t, TurnReceiver::PlayerRow, 9, 3, 4); },
     {"player9 UM_DROP_PEG 4", " main UM_COLOR_PLACED 4", " player9 UM_SCORE_ROW",
      "  main UM_ADVANCE_ROW", "   main UM_GAME_OVER"},
     {10, true, -1, true, 0, "0000"}},
};

// What holds after every event: the marker survives, the palette lacks exactly the colours of
// the active row, and the computer's rows show its moves of this game with their feedback.
void CheckInvariants(const Table& t, const std::string& name) {
    const GameState& g = t.game;
    EXPECT_EQ(g.codeSettingRow->feedback[0], kCodeSettingMarker) << name;
    const RowState* active = nullptr;
    if (g.currentRow >= 0 && g.currentRow < kBoardRows) {
        active = g.playerRows[g.currentRow];
    } else if (g.currentRow == -1 && g.playVsComputer) {
        active = g.codeSettingRow;
    }
    for (int colour = 1; colour <= 6; ++colour) {
        const bool inActiveRow =
            active != nullptr &&
            std::find(active->holes.begin(), active->holes.end(), colour) != active->holes.end();
        EXPECT_EQ(g.paletteAvailable[colour - 1], !inActiveRow) << name << ": colour " << colour;
    }
    for (int row = 0; row < kBoardRows; ++row) {
        const RowState* computer = g.computerRows[row];
        if (row < t.solver.historyCount) {
            Feedback expected;
            ScoreGuess(expected, g.playerCode, t.solver.history[row]);
            EXPECT_EQ(computer->holes, t.solver.history[row]) << name << ": computer row " << row;
            EXPECT_EQ(computer->feedback, expected) << name << ": computer row " << row;
            EXPECT_EQ(computer->active, 0) << name << ": computer row " << row;
        } else {
            EXPECT_EQ(Digits(computer->holes) + Digits(computer->feedback), "00000000")
                << name << ": computer row " << row;
        }
    }
}

TEST(TurnFlow, ChainsOfOneEvent) {
    for (const ChainCase& c : kChains) {
        Table t;
        c.setup(t);
        t.trace.clear();
        c.event(t);
        EXPECT_EQ(t.trace, c.trace) << c.name;
        const GameState& g = t.game;
        EXPECT_EQ(g.currentRow, c.after.currentRow) << c.name;
        EXPECT_EQ(g.gameOver, c.after.gameOver) << c.name;
        for (int row = 0; row < kBoardRows; ++row) {
            EXPECT_EQ(g.playerRows[row]->active, row == c.after.activePlayerRow ? 1 : 0)
                << c.name << ": player row " << row;
        }
        EXPECT_EQ(g.codeSettingRow->active, c.after.codeSettingActive ? 1 : 0) << c.name;
        EXPECT_EQ(t.solver.historyCount, c.after.computerGuesses) << c.name;
        EXPECT_EQ(Digits(g.playerCode), c.after.playerCode) << c.name;
        CheckInvariants(t, c.name);
    }
}

TEST(TurnFlow, FirstGameStartsWithTheStartOptions) {
    Table t;
    t.game.playVsComputer = false;
    t.game.autoRandomCode = true;
    StartProgram(t);
    EXPECT_TRUE(t.game.playVsComputer);
    EXPECT_FALSE(t.game.autoRandomCode);
    EXPECT_FALSE(t.game.gameOver);
    EXPECT_EQ(Digits(t.game.computerCode), "6513");
    EXPECT_EQ(Digits(t.game.codeSettingRow->feedback), "3000");
    for (bool available : t.game.paletteAvailable) {
        EXPECT_TRUE(available);
    }
}

TEST(TurnFlow, CodeSettingHandsTheCodeToBothBoards) {
    Table t;
    StartProgram(t);
    DropPegs(t, TurnReceiver::CodeSettingRow, 0, "3156");
    EXPECT_EQ(Digits(t.solver.target), "3156");
    EXPECT_EQ(t.game.computerRows[0]->active, 1);
    EXPECT_EQ(Digits(t.heldCode), "6513") << "the last activation is player row 0's";
    EXPECT_EQ(Digits(t.game.codeSettingRow->holes), "3156");
    EXPECT_EQ(Digits(t.game.codeSettingRow->feedback), "3000") << "never scored";
}

TEST(TurnFlow, NewGameClearsTheBoardsAndKeepsWhatItShould) {
    Table t;
    PlayUpTo(t, 1, 3);
    t.game.autoRandomCode = false;
    t.game.dragColor = 4;
    t.game.dragX = 100;
    const Code target = t.solver.target;
    SeedRandom(0);
    Send(t, TurnReceiver::Main, 0, UM_NEW_GAME);
    EXPECT_EQ(Digits(t.game.computerCode), "3452") << "drawn from the running generator";
    for (int row = 0; row < kBoardRows; ++row) {
        for (const RowState* r : {t.game.playerRows[row], t.game.computerRows[row]}) {
            EXPECT_EQ(r->active, 0) << "row " << row;
            EXPECT_EQ(Digits(r->holes) + Digits(r->feedback), "00000000") << "row " << row;
        }
    }
    EXPECT_EQ(Digits(t.game.codeSettingRow->holes), "0000");
    EXPECT_EQ(t.solver.target, target) << "a new game leaves the solver's target";
    EXPECT_EQ(tree_helpers::CountNodes(t.solver.tree), 517);
    EXPECT_TRUE(t.game.playVsComputer);
    EXPECT_EQ(t.game.dragColor, 4);
    EXPECT_EQ(t.game.dragX, 100);
}

// Several whole games in a row, with the player's code drawn by the Random command; the solver
// starts afresh each time, so no game sees more than ten moves.
TEST(TurnFlow, GamesFollowOneAnother) {
    Table t;
    StartProgram(t);
    for (int game = 0; game < 5; ++game) {
        if (game > 0) {
            Send(t, TurnReceiver::Main, 0, UM_NEW_GAME);
        }
        Send(t, TurnReceiver::Main, 0, kWmCommand, IDC_RANDOM, 0);
        ASSERT_EQ(t.game.currentRow, 0) << "game " << game;
        while (!t.game.gameOver) {
            const int row = t.game.currentRow;
            ASSERT_LT(row, kBoardRows) << "game " << game;
            DropPegs(t, TurnReceiver::PlayerRow, row, "1234");
            ASSERT_EQ(t.game.currentRow, row + 1) << "game " << game;
            ASSERT_LE(t.solver.historyCount, 10) << "game " << game;
            CheckInvariants(t, "game " + std::to_string(game));
        }
    }
}

TEST(PackCode, TravelsAsHighAndLowHalves) {
    struct Case {
        Code code;
        std::uintptr_t wParam;
        std::intptr_t lParam;
    };
    const Case cases[] = {
        {{3, 1, 5, 6}, 3 * 65536 + 1, 5 * 65536 + 6},
        {{0, 0, 0, 0}, 0, 0},
        {{6, 5, 4, 3}, 6 * 65536 + 5, 4 * 65536 + 3},
    };
    for (const Case& c : cases) {
        std::uintptr_t wParam = 1;
        std::intptr_t lParam = 1;
        PackCode(c.code, &wParam, &lParam);
        EXPECT_EQ(wParam, c.wParam) << Digits(c.code);
        EXPECT_EQ(lParam, c.lParam) << Digits(c.code);
        EXPECT_EQ(UnpackCode(wParam, lParam), c.code);
    }
    // Only the two 16-bit halves of each parameter are read, unsigned.
    EXPECT_EQ(UnpackCode(~std::uintptr_t{0}, -1), (Code{65535, 65535, 65535, 65535}));
    EXPECT_EQ(UnpackCode(0x00010002u, static_cast<std::intptr_t>(0x7FFF0003)),
              (Code{1, 2, 32767, 3}));
}

}  // namespace
