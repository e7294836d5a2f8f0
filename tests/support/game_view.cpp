// The layout's points from ui/layout.h and the copy of the records that ui/main_state.h holds.
#include "tests/support/game_view.h"

#include "ui/layout.h"
#include "ui/main_state.h"

POINT PaletteCentre(int color) {
    return PalettePegCentre(color);
}

POINT PlayerHoleCentre(int row, int hole) {
    return HolePegCentre(kPlayerRowLeft, BoardRowTop(row), hole);
}

POINT CodeSettingHoleCentre(int hole) {
    return HolePegCentre(kCodeSettingRowLeft, kCodeSettingRowTop, hole);
}

POINT ComputerHoleCentre(int row, int hole) {
    return HolePegCentre(kComputerRowLeft, BoardRowTop(row), hole);
}

GameRecords CopyGameRecords() {
    GameRecords records{};
    const GameState* game = MainGame();
    records.game = *game;
    for (int i = 0; i < kBoardRows; ++i) {
        records.playerRows[i] = *game->playerRows[i];
        records.computerRows[i] = *game->computerRows[i];
    }
    records.codeSettingRow = *game->codeSettingRow;
    return records;
}
