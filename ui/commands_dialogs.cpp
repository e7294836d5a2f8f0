// The menu commands: New Game, Exit, the four options with their check marks, the two modal
// information dialogs, the hint, and the Random command, which belongs to the turn flow.
// Unknown command ids do nothing.
#include "ui/commands_dialogs.h"

#include "core/game_state.h"
#include "res/resource.h"
#include "ui/colour_numbers.h"
#include "ui/hint_box.h"
#include "ui/keyboard_play.h"
#include "ui/main_state.h"

namespace {

UINT CheckState(bool on) {
    return MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED);
}

// Ends the game in progress and starts one in the new mode, with the window resized to show
// or hide the computer's board. Automatic Random Code and Expert Computer keep their values
// and check marks, greyed while the computer is off.
void TogglePlayVsComputer(HWND main) {
    GameState* game = MainGame();
    game->playVsComputer = !game->playVsComputer;
    PlaceMainWindow(main, game->playVsComputer);
    HMENU menu = GetMenu(main);
    CheckMenuItem(menu, IDM_PLAY_VS_COMPUTER, CheckState(game->playVsComputer));
    const UINT computerOptions = MF_BYCOMMAND | (game->playVsComputer ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(menu, IDM_AUTO_RANDOM_CODE, computerOptions);
    EnableMenuItem(menu, IDM_EXPERT_COMPUTER, computerOptions);
    SendMessageA(main, UM_NEW_GAME, 0, 0);
}

// Only the flag and its check mark: the option acts at the next new game.
void ToggleAutoRandomCode(HWND main) {
    GameState* game = MainGame();
    game->autoRandomCode = !game->autoRandomCode;
    CheckMenuItem(GetMenu(main), IDM_AUTO_RANDOM_CODE, CheckState(game->autoRandomCode));
}

// Like Automatic Random Code: the computer of the next new game.
void ToggleExpertComputer(HWND main) {
    GameState* game = MainGame();
    game->expertComputer = !game->expertComputer;
    CheckMenuItem(GetMenu(main), IDM_EXPERT_COMPUTER, CheckState(game->expertComputer));
}

void RunInfoDialog(HWND main, int templateId) {
    DialogBoxParamA(MainWindow()->instance, MAKEINTRESOURCEA(templateId), main, InfoDialogProc, 0);
}

}  // namespace

void OnCommand(HWND main, WPARAM wParam) {
    switch (LOWORD(wParam)) {
        case IDM_NEW_GAME:
            SendMessageA(main, UM_NEW_GAME, 0, 0);
            break;
        case IDM_EXIT:
            SendMessageA(main, WM_CLOSE, 0, 0);
            break;
        case IDM_ABOUT:
            RunInfoDialog(main, IDD_ABOUT);
            break;
        case IDM_PLAY_VS_COMPUTER:
            TogglePlayVsComputer(main);
            break;
        case IDM_AUTO_RANDOM_CODE:
            ToggleAutoRandomCode(main);
            break;
        case IDM_EXPERT_COMPUTER:
            ToggleExpertComputer(main);
            break;
        case IDM_HINT:
            ShowHint(main);
            break;
        case IDM_HOW_TO_PLAY:
            RunInfoDialog(main, IDD_HOW_TO_PLAY);
            break;
        case IDM_SHOW_COLOUR_NUMBERS:
            ToggleColourNumbers(main, MainWindow()->instance);
            break;
        case IDC_RANDOM:
            RunRandomCommand(MainGame(), &MainWindow()->port);
            KeepFocusOnBoard(main);
            break;
    }
}

// OK, Esc and the close box (the last two arrive as IDCANCEL) all close the dialog, which
// only shows text.
INT_PTR CALLBACK InfoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, 0);
                return TRUE;
            }
            break;
    }
    return FALSE;
}
