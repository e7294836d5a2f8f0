// The palette presses, the pick-up from a row, the mouse moves of a drag and the drop on
// release. Mouse points are read as the unsigned 16-bit halves they travel in, so a point
// left of or above the window reads as a large number and matches no target. A pen or a
// finger that goes down and up in one place taps: a palette peg goes where its colour key
// would put it, a peg taken out of the row stays out.
#include "ui/dragging.h"

#include <cstdlib>

#include "core/game_state.h"
#include "ui/keyboard_play.h"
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

// Windows marks the mouse messages that a pen or a finger makes with this signature in the
// top 24 bits of GetMessageExtraInfo (a finger also sets 0x80); a mouse leaves them clear.
constexpr DWORD kPenOrTouchSignature = 0xFF515700;
constexpr DWORD kSignatureMask = 0xFFFFFF00;
// A pen or a finger that stays this many pixels from where it went down taps rather than drags.
constexpr std::int32_t kTapSlop = 8;

// Where the drag began and whether the pointer has left the tap's square since.
struct TapWatch {
    bool fromPalette;
    bool moved;
    MousePoint start;
};
TapWatch tapWatch = {false, false, {0, 0}};

bool WithinTapSlop(MousePoint a, MousePoint b) {
    return std::abs(a.x - b.x) <= kTapSlop && std::abs(a.y - b.y) <= kTapSlop;
}

bool IsTap(MousePoint release) {
    const DWORD info = static_cast<DWORD>(GetMessageExtraInfo());
    return (info & kSignatureMask) == kPenOrTouchSignature && !tapWatch.moved &&
           WithinTapSlop(release, tapWatch.start);
}

void StartDrag(HWND main, GameState* game, std::int32_t color, MousePoint at, bool fromPalette) {
    game->dragColor = color;
    SetCapture(main);
    game->dragX = at.x;
    game->dragY = at.y;
    tapWatch = TapWatch{fromPalette, false, at};
}

// The player's rows take drops over their four holes; the code-setting row with a margin on
// both sides, picking the hole itself.
void DropPeg(const GameState* game, LPARAM point) {
    const MainWindowState* w = MainWindow();
    MousePoint at = ReadPoint(point);
    WPARAM color = static_cast<WPARAM>(game->dragColor);
    if (InPlayerDropArea(at.x, at.y)) {
        std::int32_t r = BoardRowAt(at.y);
        if (r == game->currentRow) {
            SendMessageA(w->playerRowWindows[r], UM_DROP_PEG, color, point);
        }
    } else if (InCodeSettingDropArea(at.x, at.y) && game->currentRow == -1) {
        SendMessageA(w->codeSettingRowWindow, UM_DROP_PEG, color, point);
    }
}

}  // namespace

void OnPalettePress(HWND main, LPARAM point) {
    GameState* game = MainGame();
    MousePoint at = ReadPoint(point);
    std::int32_t color = PaletteColorAt(at.x, at.y);
    if (color == 0 || !game->paletteAvailable[color - 1]) {
        return;
    }
    StartDrag(main, game, color, at, true);
    game->dragOffsetX = at.x - kPaletteLeft;
    game->dragOffsetY = at.y - PalettePegTop(color);
}

void OnPickUpPeg(HWND main, WPARAM color, LPARAM point) {
    GameState* game = MainGame();
    MousePoint at = ReadPoint(point);
    std::int32_t c = static_cast<std::int32_t>(color);
    game->paletteAvailable[c - 1] = true;
    StartDrag(main, game, c, at, false);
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
    tapWatch.moved = tapWatch.moved || !WithinTapSlop(at, tapWatch.start);
    InvalidateRect(main, nullptr, FALSE);
}

void OnDragRelease(HWND main, LPARAM point) {
    GameState* game = MainGame();
    if (game->dragColor != 0) {
        POINT target;
        if (!IsTap(ReadPoint(point))) {
            DropPeg(game, point);
        } else if (tapWatch.fromPalette && NextHoleTarget(main, &target)) {
            DropPeg(game, MAKELPARAM(target.x, target.y));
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
