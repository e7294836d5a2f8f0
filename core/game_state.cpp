// The turn flow over the one GameState: the start of the first game, the handlers of the main
// window's private messages, the Random command and the new game. Every event for a row or for
// the main window itself goes out through the caller's TurnPort, synchronously and in order.
#include "core/game_state.h"

#include <cstdio>
#include <cstdlib>

namespace {

RowState* AllocateRowState() {
    void* memory = std::calloc(1, sizeof(RowState));
    if (memory == nullptr) {
        std::fprintf(stderr, "vexapeg: out of memory: cannot allocate a row record\n");
        std::exit(EXIT_FAILURE);
    }
    return static_cast<RowState*>(memory);
}

void ClearRowState(RowState* row) {
    row->active = 0;
    row->holes = {0, 0, 0, 0};
    row->feedback = {0, 0, 0, 0};
}

void MakePaletteAvailable(GameState* game) {
    for (bool& available : game->paletteAvailable) {
        available = true;
    }
}

void SendActivate(const TurnPort* port, TurnReceiver receiver, int row, const Code& code) {
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    PackCode(code, &wParam, &lParam);
    port->send(port->context, receiver, row, UM_ACTIVATE_ROW, wParam, lParam);
}

void Send(const TurnPort* port, TurnReceiver receiver, int row, std::uint32_t message) {
    port->send(port->context, receiver, row, message, 0, 0);
}

}  // namespace

void PackCode(const Code& code, std::uintptr_t* wParam, std::intptr_t* lParam) {
    *wParam = static_cast<std::uintptr_t>(code[0]) * 65536u + static_cast<std::uintptr_t>(code[1]);
    *lParam = static_cast<std::intptr_t>(code[2]) * 65536 + static_cast<std::intptr_t>(code[3]);
}

Code UnpackCode(std::uintptr_t wParam, std::intptr_t lParam) {
    const std::uintptr_t high = static_cast<std::uintptr_t>(lParam);
    return {static_cast<std::int32_t>((wParam >> 16) & 0xFFFFu),
            static_cast<std::int32_t>(wParam & 0xFFFFu),
            static_cast<std::int32_t>((high >> 16) & 0xFFFFu),
            static_cast<std::int32_t>(high & 0xFFFFu)};
}

void InitGameOptions(GameState* game) {
    game->playVsComputer = true;
    game->autoRandomCode = false;
    game->expertComputer = false;
}

void AllocateRowStates(GameState* game) {
    for (RowState*& row : game->playerRows) {
        row = AllocateRowState();
    }
    game->codeSettingRow = AllocateRowState();
    for (RowState*& row : game->computerRows) {
        row = AllocateRowState();
    }
    MakePaletteAvailable(game);
}

void FreeRowStates(GameState* game) {
    for (RowState*& row : game->playerRows) {
        std::free(row);
        row = nullptr;
    }
    std::free(game->codeSettingRow);
    game->codeSettingRow = nullptr;
    for (RowState*& row : game->computerRows) {
        std::free(row);
        row = nullptr;
    }
}

void OpenFirstGame(GameState* game, const TurnPort* port) {
    game->codeSettingRow->feedback[0] = kCodeSettingMarker;
    game->currentRow = -1;
    SendActivate(port, TurnReceiver::CodeSettingRow, 0, Code{0, 0, 0, 0});
}

void AdvanceRow(GameState* game, const TurnPort* port) {
    // The tenth row gives the computer its last guess even after a player's win, then ends the
    // game whatever happened before.
    if (game->currentRow == kBoardRows - 1) {
        if (game->playVsComputer) {
            Send(port, TurnReceiver::ComputerRow, kBoardRows - 1, UM_COMPUTER_GUESS);
        }
        Send(port, TurnReceiver::Main, 0, UM_GAME_OVER);
    }
    ++game->currentRow;
    if (game->currentRow >= 0 && game->currentRow < kBoardRows) {
        SendActivate(port, TurnReceiver::PlayerRow, game->currentRow, game->computerCode);
    }
    MakePaletteAvailable(game);
    // The sends above may have ended the game, so the state is read again here. The computer
    // answers the row just finished; leaving the code-setting phase gives it nothing to answer.
    if (!game->gameOver && game->playVsComputer && game->currentRow >= 1 &&
        game->currentRow < kBoardRows) {
        Send(port, TurnReceiver::ComputerRow, game->currentRow - 1, UM_COMPUTER_GUESS);
    }
}

void SetPlayerCode(GameState* game, const TurnPort* port, std::uintptr_t wParam,
                   std::intptr_t lParam) {
    game->currentRow = 0;
    game->playerCode = UnpackCode(wParam, lParam);
    if (game->playVsComputer) {
        SendActivate(port, TurnReceiver::ComputerRow, 0, game->playerCode);
    }
    SendActivate(port, TurnReceiver::PlayerRow, 0, game->computerCode);
}

void MarkGameOver(GameState* game) {
    game->gameOver = true;
}

void MarkColorPlaced(GameState* game, std::int32_t color) {
    if (color >= 1 && color <= kColorCount) {
        game->paletteAvailable[color - 1] = false;
    }
}

void RunRandomCommand(GameState* game, const TurnPort* port) {
    if (game->currentRow != -1) {
        return;
    }
    DrawRandomCode(game->playerCode);
    // The drawn code replaces whatever pegs the player had put into the row.
    game->codeSettingRow->holes = game->playerCode;
    Send(port, TurnReceiver::CodeSettingRow, 0, UM_SCORE_ROW);
    port->invalidateMain(port->context, false);
}

void StartNewGame(GameState* game, const TurnPort* port) {
    port->clearBackBuffer(port->context);
    DrawRandomCode(game->computerCode);
    for (RowState* row : game->playerRows) {
        ClearRowState(row);
    }
    for (RowState* row : game->computerRows) {
        ClearRowState(row);
    }
    // The code-setting row keeps its active flag and its marker for the whole run.
    game->playerCode = {0, 0, 0, 0};
    game->codeSettingRow->holes = {0, 0, 0, 0};
    MakePaletteAvailable(game);
    game->gameOver = false;
    // The expert plays only against a player, and draws its renaming only then.
    const bool expertPlays = game->expertComputer && game->playVsComputer;
    port->send(port->context, TurnReceiver::ComputerRow, 0, UM_NEW_GAME, expertPlays ? 1u : 0u, 0);
    game->currentRow = -1;
    if (game->playVsComputer) {
        SendActivate(port, TurnReceiver::CodeSettingRow, 0, Code{0, 0, 0, 0});
        if (game->autoRandomCode) {
            port->send(port->context, TurnReceiver::Main, 0, kWmCommand, IDC_RANDOM, 0);
        }
    } else {
        Send(port, TurnReceiver::Main, 0, UM_ADVANCE_ROW);
    }
    port->invalidateMain(port->context, true);
}
