// The board row window: painting into the back buffer, pick-up of a peg by a press, the drop
// of a dragged peg into a hole, and scoring with the hand-over of the turn in the order the
// main window relies on. Each row's RowState is read from its user data on every message.
#include "ui/board_row_window.h"

#include "core/game_state.h"
#include "ui/colour_numbers.h"
#include "ui/drawing.h"
#include "ui/layout.h"
#include "ui/row_class_objects.h"

namespace {

BoardRowClassState boardClass;

bool IsCodeSettingRow(const RowState* record) {
    return record->feedback[0] == kCodeSettingMarker;
}

// The first window of the class makes the pens and loads the bitmaps; the others share them.
void OnCreate(const CREATESTRUCTA* creation) {
    if (boardClass.whitePen) {
        return;
    }
    boardClass = BoardRowClassState{};
    CreateRowClassObjects(creation->hInstance, &boardClass.whitePen, &boardClass.blackPen,
                          boardClass.pegBitmaps);
}

void OnPaint(HWND row) {
    const RowState* record = RowRecord(row);
    if (boardClass.backBuffer) {
        RECT box;
        GetClientRect(row, &box);
        MapWindowPoints(row, GetParent(row), reinterpret_cast<POINT*>(&box), 2);
        DrawEmptyRow(boardClass.backBuffer, box.left, box.top, box.right, box.bottom,
                     boardClass.whitePen, boardClass.blackPen, !IsCodeSettingRow(record));
        DrawRowPegs(boardClass.backBuffer, box.left, box.top, box.right, record->holes,
                    record->feedback, ShownPegBitmaps(boardClass.pegBitmaps));
    }
    ValidateRect(row, nullptr);
}

// A press on a peg of the active row hands it to the main window to drag; the hole is
// emptied when that send returns. A hole answers to its whole column of the hole pitch.
void OnPress(HWND row, LPARAM point) {
    RowState* record = RowRecord(row);
    int x = LOWORD(point);
    int y = HIWORD(point);
    if (!record->active || HoleAt(x) >= kHoleCount) {
        return;
    }
    int hole = HoleAt(x);
    POINT inMain = {x, y};
    MapWindowPoints(row, GetParent(row), &inMain, 1);
    if (record->holes[hole] != 0) {
        SendMessageA(GetParent(row), UM_PICK_UP_PEG, static_cast<WPARAM>(record->holes[hole]),
                     MAKELPARAM(inMain.x, inMain.y));
    }
    record->holes[hole] = 0;
}

void OnActivate(HWND row, WPARAM wParam, LPARAM lParam) {
    RowState* record = RowRecord(row);
    record->active = 1;
    boardClass.heldCode = UnpackCode(wParam, lParam);
}

// The drop names a point in the main window; the hole is HoleAt the row's own x, so a point
// up to 49 pixels left of the row still lands in hole 0.
void OnDrop(HWND row, WPARAM color, LPARAM point) {
    POINT inRow = {LOWORD(point), HIWORD(point)};
    MapWindowPoints(GetParent(row), row, &inRow, 1);
    int hole = HoleAt(inRow.x);
    RowState* record = RowRecord(row);
    if (hole < 0 || hole >= kHoleCount || record->holes[hole] != 0) {
        return;
    }
    record->holes[hole] = static_cast<std::int32_t>(color);
    SendMessageA(GetParent(row), UM_COLOR_PLACED, color, 0);
    record = RowRecord(row);
    for (std::int32_t c : record->holes) {
        if (c == 0) {
            return;
        }
    }
    SendMessageA(row, UM_SCORE_ROW, 0, 0);
}

// Scoring and hand-over, in this order: feedback, four blacks, advance, inactive, and for the
// code-setting row the player's code.
void OnScore(HWND row) {
    HWND main = GetParent(row);
    RowState* record = RowRecord(row);
    if (!IsCodeSettingRow(record)) {
        ScoreGuess(record->feedback, boardClass.heldCode, record->holes);
    }
    if (IsFourBlacks(record->feedback)) {
        SendMessageA(main, UM_GAME_OVER, 0, 0);
    }
    SendMessageA(main, UM_ADVANCE_ROW, 0, 0);
    record = RowRecord(row);
    record->active = 0;
    if (IsCodeSettingRow(record)) {
        std::uintptr_t wParam;
        std::intptr_t lParam;
        PackCode(record->holes, &wParam, &lParam);
        SendMessageA(main, UM_PLAYER_CODE_SET, wParam, lParam);
    }
}

// The pens go once, with the first window destroyed; the records are the main window's and
// are already freed, so nothing here touches them.
void OnDestroy() {
    DeleteRowClassPens(&boardClass.whitePen, &boardClass.blackPen);
    boardClass.backBuffer = nullptr;
}

}  // namespace

LRESULT CALLBACK BoardRowWindowProc(HWND row, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            OnCreate(reinterpret_cast<const CREATESTRUCTA*>(lParam));
            return 0;
        case WM_PAINT:
            OnPaint(row);
            return 0;
        case WM_LBUTTONDOWN:
            OnPress(row, lParam);
            return 0;
        case UM_ACTIVATE_ROW:
            OnActivate(row, wParam, lParam);
            return 0;
        case UM_DROP_PEG:
            OnDrop(row, wParam, lParam);
            return 0;
        case UM_SCORE_ROW:
            OnScore(row);
            return 0;
        case UM_SET_BACKBUFFER:
            boardClass.backBuffer = reinterpret_cast<HDC>(lParam);
            return 0;
        case WM_DESTROY:
            OnDestroy();
            return 0;
    }
    return DefWindowProcA(row, message, wParam, lParam);
}

const BoardRowClassState& BoardRowClass() {
    return boardClass;
}
