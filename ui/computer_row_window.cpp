// The computer row window: the class objects and the candidate tree made with the first
// window, the row image made at the first paint, the computer's move in a row (the standard
// solver's or the expert's), the reset at each new game, and the release of every class object
// exactly once.
#include "ui/computer_row_window.h"

#include "core/candidate_tree.h"
#include "core/game_state.h"
#include "ui/colour_numbers.h"
#include "ui/drawing.h"
#include "ui/layout.h"
#include "ui/row_class_objects.h"

namespace {

// The row image is one row's body with its holes and empty feedback slots.
constexpr int kImageWidth = kRowWidth;
constexpr int kImageHeight = kRowHeight;

ComputerRowClassState computerClass;

// While the class's objects do not exist: pens, bitmaps and the full tree of 360 codes; the
// rest of the solver starts as zeros.
void OnCreate(const CREATESTRUCTA* creation) {
    if (computerClass.whitePen) {
        return;
    }
    computerClass = ComputerRowClassState{};
    CreateRowClassObjects(creation->hInstance, &computerClass.whitePen, &computerClass.blackPen,
                          computerClass.pegBitmaps);
    computerClass.solver.tree = BuildDistinctColorTree();
}

// The image is made with a DC of the row itself; its body is outlined with the new DC's
// default black pen.
void MakeRowImage(HWND row) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(row, &paint);
    computerClass.rowImage =
        CreateWhitePicture(dc, kImageWidth, kImageHeight, &computerClass.rowImageBitmap);
    EndPaint(row, &paint);
    DrawEmptyRow(computerClass.rowImage, 0, 0, kImageWidth, kImageHeight, computerClass.whitePen,
                 computerClass.blackPen, true);
}

// The feedback pegs are outlined with the pen the back buffer holds, normally the white pen
// that the board rows left there in the frame before.
void OnPaint(HWND row) {
    RECT box;
    GetClientRect(row, &box);
    if (!computerClass.rowImage) {
        MakeRowImage(row);
    }
    if (computerClass.backBuffer) {
        MapWindowPoints(row, GetParent(row), reinterpret_cast<POINT*>(&box), 2);
        BitBlt(computerClass.backBuffer, box.left, box.top, kImageWidth, kImageHeight,
               computerClass.rowImage, 0, 0, SRCCOPY);
        const RowState* record = RowRecord(row);
        DrawRowPegs(computerClass.backBuffer, box.left, box.top, box.right, record->holes,
                    record->feedback, ShownPegBitmaps(computerClass.pegBitmaps));
    }
    ValidateRect(row, nullptr);
}

void OnActivate(HWND row, WPARAM wParam, LPARAM lParam) {
    RowRecord(row)->active = 1;
    computerClass.solver.target = UnpackCode(wParam, lParam);
    computerClass.expert.target = computerClass.solver.target;
}

// The standard solver starts afresh in every game; the expert, chosen for this game, draws its
// renaming too, after the game's code.
void OnNewGame(WPARAM expert) {
    ResetSolver(&computerClass.solver);
    computerClass.expertPlays = expert != 0;
    if (computerClass.expertPlays) {
        ResetExpert(&computerClass.expert);
    }
}

// The move: guess, score against the player's code and prune, all in the core; then the row
// shows it and reports a win before it goes inactive.
void OnComputerGuess(HWND row) {
    ComputerMove move = computerClass.expertPlays ? MakeExpertGuess(&computerClass.expert)
                                                  : MakeComputerGuess(&computerClass.solver);
    RowState* record = RowRecord(row);
    record->holes = move.guess;
    record->feedback = move.feedback;
    if (IsFourBlacks(record->feedback)) {
        SendMessageA(GetParent(row), UM_GAME_OVER, 0, 0);
    }
    RowRecord(row)->active = 0;
}

// The first window destroyed releases everything; the DC goes before the bitmap and the pen
// selected into it. The records are the main window's and are already freed.
void OnDestroy() {
    if (computerClass.rowImage) {
        DeleteDC(computerClass.rowImage);
        DeleteObject(computerClass.rowImageBitmap);
        computerClass.rowImage = nullptr;
        computerClass.rowImageBitmap = nullptr;
    }
    DeleteRowClassPens(&computerClass.whitePen, &computerClass.blackPen);
    if (computerClass.solver.tree) {
        computerClass.solver.tree = FreeCandidateNode(computerClass.solver.tree);
    }
    computerClass.backBuffer = nullptr;
}

}  // namespace

LRESULT CALLBACK ComputerRowWindowProc(HWND row, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            OnCreate(reinterpret_cast<const CREATESTRUCTA*>(lParam));
            return 0;
        case WM_PAINT:
            OnPaint(row);
            return 0;
        case UM_ACTIVATE_ROW:
            OnActivate(row, wParam, lParam);
            return 0;
        case UM_COMPUTER_GUESS:
            OnComputerGuess(row);
            return 0;
        case UM_NEW_GAME:
            OnNewGame(wParam);
            return 0;
        case UM_SET_BACKBUFFER:
            computerClass.backBuffer = reinterpret_cast<HDC>(lParam);
            return 0;
        case WM_DESTROY:
            OnDestroy();
            return 0;
    }
    return DefWindowProcA(row, message, wParam, lParam);
}

const ComputerRowClassState& ComputerRowClass() {
    return computerClass;
}
