// The palette presses, the pick-up from a row, the mouse moves of a drag and the drop on
// release. Mouse points are read as the unsigned 16-bit halves they travel in, so a point
// left of or above the window reads as a large number and matches no target.
#include "ui/dragging.h"

#include "core/game_state.h"
#include "ui/layout.h"
#include "ui/main_state.h"

namespace {

struct MousePoint {
    std::int32_t x;
    std::int32_t y;
};

MousePoint ReadPoint(LPARAM point) {
    return {LOWORD(point), HIWORD(point)};
}

void StartDrag(HWND main, GameState* game, std::int32_t color, MousePoint at) {
    game->dragColor = color;
    SetCapture(main);
    game->dragX = at.x;
    game->dragY = at.y;
}

}  // namespace

void OnPalettePress(HWND main, LPARAM point) {
    GameState* game = MainGame();
    MousePoint at = ReadPoint(point);
    std::int32_t color = PaletteColorAt(at.x, at.y);
    if (color == 0 || !game->paletteAvailable[color - 1]) {
        return;
    }
    StartDrag(main, game, color, at);
    game->dragOffsetX = at.x - kPaletteLeft;
    game->dragOffsetY = at.y - PalettePegTop(color);
}

void OnPickUpPeg(HWND main, WPARAM color, LPARAM point) {
    GameState* game = MainGame();
    MousePoint at = ReadPoint(point);
    std::int32_t c = static_cast<std::int32_t>(color);
    game->paletteAvailable[c - 1] = true;
    StartDrag(main, game, c, at);
    // The offset is measured from the peg in the pressed hole; the press lies inside the row.
    if (game->currentRow == -1) {
        std::int32_t q = HoleAt(at.x - kCodeSettingRowLeft);
        game->dragOffsetX = at.x - HolePegLeft(kCodeSettingRowLeft, q);
        game->dragOffsetY = at.y - (kCodeSettingRowTop + kHoleTop);
    } else {
        std::int32_t r = BoardRowAt(at.y);
        std::int32_t q = HoleAt(at.x - kPlayerRowLeft);
        game->dragOffsetX = at.x - HolePegLeft(kPlayerRowLeft, q);
        game->dragOffsetY = at.y - (BoardRowTop(r) + kHoleTop);
    }
}

void OnDragMouseMove(HWND main, LPARAM point) {
    GameState* game = MainGame();
    if (game->dragColor == 0) {
        return;
    }
    MousePoint at = ReadPoint(point);
    game->dragX = at.x;
    game->dragY = at.y;
    InvalidateRect(main, nullptr, FALSE);
}

void OnDragRelease(HWND main, LPARAM point) {
    GameState* game = MainGame();
    const MainWindowState* w = MainWindow();
    if (game->dragColor != 0) {
        MousePoint at = ReadPoint(point);
        WPARAM color = static_cast<WPARAM>(game->dragColor);
        // The player's rows take drops over their four holes; the code-setting row with a
        // margin on both sides, picking the hole itself.
        if (InPlayerDropArea(at.x, at.y)) {
            std::int32_t r = BoardRowAt(at.y);
            if (r == game->currentRow) {
                SendMessageA(w->playerRowWindows[r], UM_DROP_PEG, color, point);
            }
        } else if (InCodeSettingDropArea(at.x, at.y) && game->currentRow == -1) {
            SendMessageA(w->codeSettingRowWindow, UM_DROP_PEG, color, point);
        }
    }
    game->dragColor = 0;
    ReleaseCapture();
    InvalidateRect(main, nullptr, FALSE);
}

void OnCaptureLost(HWND main, HWND newCapture) {
    GameState* game = MainGame();
    if (game->dragColor == 0 || newCapture == main) {
        return;
    }
    game->dragColor = 0;
    InvalidateRect(main, nullptr, FALSE);
}
