// Keyboard play as drags and drops: a colour key is a press on the palette peg and a release
// over the hole, Backspace a press on the peg in its hole and a release over the palette,
// where nothing takes a drop. The messages go to the windows the mouse would have reached.
#include "ui/keyboard_play.h"

#include "core/game_state.h"
#include "res/resource.h"
#include "ui/layout.h"
#include "ui/main_state.h"

namespace {

// The centre of the peg in a hole, where a drop or a press on it aims, in the row's own client
// coordinates.
POINT HoleCentre(int hole) {
    return HolePegCentre(0, 0, hole);
}

LPARAM Packed(POINT point) {
    return MAKELPARAM(point.x, point.y);
}

// The row that takes pegs now, with its window; false when none does.
bool ActiveRow(HWND* rowWindow, RowState** record) {
    GameState* game = MainGame();
    const MainWindowState* w = MainWindow();
    if (game->currentRow == -1) {
        *rowWindow = w->codeSettingRowWindow;
        *record = game->codeSettingRow;
    } else if (game->currentRow >= 0 && game->currentRow < kBoardRows) {
        *rowWindow = w->playerRowWindows[game->currentRow];
        *record = game->playerRows[game->currentRow];
    } else {
        return false;
    }
    return *record != nullptr && (*record)->active != 0;
}

void PlaceColor(HWND main, std::int32_t color) {
    POINT target;
    if (!MainGame()->paletteAvailable[color - 1] || !NextHoleTarget(main, &target)) {
        return;
    }
    SendMessageA(main, WM_LBUTTONDOWN, MK_LBUTTON, Packed(PalettePegCentre(color)));
    SendMessageA(main, WM_LBUTTONUP, 0, Packed(target));
}

void TakeBackLastPeg(HWND main) {
    HWND row = nullptr;
    RowState* record = nullptr;
    if (!ActiveRow(&row, &record)) {
        return;
    }
    for (int hole = kHoleCount - 1; hole >= 0; --hole) {
        const std::int32_t color = record->holes[hole];
        if (color != 0) {
            SendMessageA(row, WM_LBUTTONDOWN, MK_LBUTTON, Packed(HoleCentre(hole)));
            SendMessageA(main, WM_LBUTTONUP, 0, Packed(PalettePegCentre(color)));
            return;
        }
    }
}

// The digit keys of the top row and of the keypad; 0 for any other key.
std::int32_t ColorOfKey(WPARAM key) {
    if (key >= '1' && key < '1' + kColorCount) {
        return static_cast<std::int32_t>(key - '0');
    }
    if (key >= VK_NUMPAD1 && key < VK_NUMPAD1 + kColorCount) {
        return static_cast<std::int32_t>(key - VK_NUMPAD0);
    }
    return 0;
}

}  // namespace

bool NextHoleTarget(HWND main, POINT* target) {
    HWND row = nullptr;
    RowState* record = nullptr;
    if (!ActiveRow(&row, &record)) {
        return false;
    }
    for (int hole = 0; hole < kHoleCount; ++hole) {
        if (record->holes[hole] == 0) {
            *target = HoleCentre(hole);
            MapWindowPoints(row, main, target, 1);
            return true;
        }
    }
    return false;
}

void KeepFocusOnBoard(HWND main) {
    const HWND button = MainWindow()->randomButton;
    if (GetFocus() == button && GetCapture() != button) {
        SetFocus(main);
    }
}

void OnBoardKey(HWND main, WPARAM virtualKey) {
    const GameState* game = MainGame();
    const MainWindowState* w = MainWindow();
    if (game->gameOver || w->gameOverBoxOpen || game->dragColor != 0 || GetCapture() != nullptr) {
        return;
    }
    if (const std::int32_t color = ColorOfKey(virtualKey)) {
        PlaceColor(main, color);
    } else if (virtualKey == VK_BACK) {
        TakeBackLastPeg(main);
    } else if (virtualKey == 'H') {
        SendMessageA(main, WM_COMMAND, MAKEWPARAM(IDM_HINT, 0), 0);
    } else if (virtualKey == 'R' && game->currentRow == -1) {
        SendMessageA(main, WM_COMMAND, MAKEWPARAM(IDC_RANDOM, BN_CLICKED),
                     reinterpret_cast<LPARAM>(w->randomButton));
    }
}
