// The game-wide record, the private message numbers and the turn flow that carries a game from
// the setting of the player's code to its end. The turn flow sends its events through a
// TurnPort that the caller supplies: the main window turns them into window messages, tests
// into calls on plain row objects.
#pragma once

#include <cstdint>

#include "core/code.h"

// Private messages, numbered from WM_USER (1024, a name the core has no header for). The same
// number means different things at different receivers.
constexpr std::uint32_t UM_ADVANCE_ROW = 1025;      // to main
constexpr std::uint32_t UM_ACTIVATE_ROW = 1025;     // to a row, with a packed Code
constexpr std::uint32_t UM_COLOR_PLACED = 1026;     // to main, wParam colour
constexpr std::uint32_t UM_DROP_PEG = 1029;         // to a board row, colour and point
constexpr std::uint32_t UM_SCORE_ROW = 1030;        // to a board row
constexpr std::uint32_t UM_GAME_OVER = 1030;        // to main
constexpr std::uint32_t UM_PICK_UP_PEG = 1031;      // to main, colour and point
constexpr std::uint32_t UM_COMPUTER_GUESS = 1032;   // to a computer row
constexpr std::uint32_t UM_NEW_GAME = 1033;         // to main, or to computer row 0 (wParam 1:
                                                    // the expert plays)
constexpr std::uint32_t UM_PLAYER_CODE_SET = 1034;  // to main, with a packed Code
constexpr std::uint32_t UM_SET_BACKBUFFER = 1035;   // to row 0 of each row class

// The Random command: WM_COMMAND with this control id in the low word of wParam.
constexpr std::uint32_t kWmCommand = 0x0111;
constexpr std::uint32_t IDC_RANDOM = 11;

constexpr int kBoardRows = 10;
constexpr std::int32_t kCodeSettingMarker = 3;  // feedback[0] of the code-setting row

// The record behind every row window.
struct RowState {
    std::uint8_t active;
    Code holes;
    Feedback feedback;
};

struct GameState {
    Code computerCode;
    Code playerCode;
    std::int32_t currentRow;  // -1 code setting, 0..9 active row, 10 after the tenth row
    bool playVsComputer;
    bool autoRandomCode;
    bool expertComputer;  // the option; the computer rows learn it at each new game
    bool gameOver;
    bool paletteAvailable[6];  // entry c-1 for colour c
    std::int32_t dragColor;
    std::int32_t dragX, dragY;
    std::int32_t dragOffsetX, dragOffsetY;
    // Allocated one by one, zeroed, by AllocateRowStates; freed by FreeRowStates.
    RowState* playerRows[kBoardRows];
    RowState* codeSettingRow;
    RowState* computerRows[kBoardRows];
};

// Where a send of the turn flow goes.
enum class TurnReceiver { Main, PlayerRow, CodeSettingRow, ComputerRow };

// The turn flow's view of the windows. `send` delivers one message synchronously and returns
// when the receiver has handled it; `row` is the row index for PlayerRow and ComputerRow, 0
// otherwise. All three functions must be set.
struct TurnPort {
    void* context;
    void (*send)(void* context, TurnReceiver receiver, int row, std::uint32_t message,
                 std::uintptr_t wParam, std::intptr_t lParam);
    void (*clearBackBuffer)(void* context);
    void (*invalidateMain)(void* context, bool erase);
};

// A Code travels as wParam = c0 * 65536 + c1, lParam = c2 * 65536 + c3; halves read unsigned.
void PackCode(const Code& code, std::uintptr_t* wParam, std::intptr_t* lParam);
Code UnpackCode(std::uintptr_t wParam, std::intptr_t lParam);

// Start of the first game, in three calls that the main window's creation makes among its own
// work; between them it seeds the generator and draws the computer's code with SeedRandom and
// DrawRandomCode. Options to their start values (computer on, automatic random code and the
// expert off).
void InitGameOptions(GameState* game);
// Allocates the 21 zeroed records (a failed allocation ends the program with a message) and
// makes all six palette colours available.
void AllocateRowStates(GameState* game);
// Frees the 21 records and clears the links.
void FreeRowStates(GameState* game);
// Writes the code-setting marker, enters the code-setting phase and activates that row.
void OpenFirstGame(GameState* game, const TurnPort* port);

// The handlers of the main window's private messages and of the Random command.
void AdvanceRow(GameState* game, const TurnPort* port);
void SetPlayerCode(GameState* game, const TurnPort* port, std::uintptr_t wParam,
                   std::intptr_t lParam);
void MarkGameOver(GameState* game);
// Colours outside 1..6 are ignored.
void MarkColorPlaced(GameState* game, std::int32_t color);
void RunRandomCommand(GameState* game, const TurnPort* port);
void StartNewGame(GameState* game, const TurnPort* port);
