// The hint's box: the player's scored rows go to the core's hint, and its count and suggestion
// come back as a text in colour numbers and names. The English texts live in one table by
// their string ids, ready for a string table.
#include "ui/hint_box.h"

#include <cstdio>
#include <string>

#include "core/game_state.h"
#include "core/hint.h"
#include "res/resource.h"
#include "ui/main_window.h"

namespace {

struct UiText {
    UINT id;
    const char* text;
};

constexpr UiText kTexts[] = {
    {IDS_HINT_CAPTION, "Hint"},
    {IDS_HINT_ALL_FIT, "All 360 codes fit.\nSuggested opening guess: %s."},
    {IDS_HINT_MANY_FIT, "%d codes fit what your scored rows have shown.\nSuggested guess: %s."},
    {IDS_HINT_ONE_FITS, "Only one code fits what your scored rows have shown: %s."},
    {IDS_COLOUR_NAME_1, "red"},
    {IDS_COLOUR_NAME_2, "yellow"},
    {IDS_COLOUR_NAME_3, "green"},
    {IDS_COLOUR_NAME_4, "cyan"},
    {IDS_COLOUR_NAME_5, "blue"},
    {IDS_COLOUR_NAME_6, "magenta"},
};

const char* Text(UINT id) {
    for (const UiText& entry : kTexts) {
        if (entry.id == id) {
            return entry.text;
        }
    }
    return "";
}

// "1 red, 2 yellow, 3 green, 4 cyan": each hole's colour number and name, hole 0 first.
std::string DescribeCode(const Code& code) {
    std::string text;
    for (int hole = 0; hole < 4; ++hole) {
        if (hole > 0) {
            text += ", ";
        }
        text += std::to_string(code[hole]) + " " + Text(IDS_COLOUR_NAME_1 + code[hole] - 1);
    }
    return text;
}

std::string HintText(const Hint& hint, int scoredRows) {
    const std::string guess = DescribeCode(hint.suggestion);
    char text[256];
    if (scoredRows == 0) {
        std::snprintf(text, sizeof text, Text(IDS_HINT_ALL_FIT), guess.c_str());
    } else if (hint.fitting == 1) {
        std::snprintf(text, sizeof text, Text(IDS_HINT_ONE_FITS), guess.c_str());
    } else {
        std::snprintf(text, sizeof text, Text(IDS_HINT_MANY_FIT), hint.fitting, guess.c_str());
    }
    return text;
}

}  // namespace

bool HintAvailable() {
    const GameState* game = MainGame();
    return !game->gameOver && game->currentRow >= 0 && game->currentRow < kBoardRows;
}

void UpdateHintItem(HWND main) {
    EnableMenuItem(GetMenu(main), IDM_HINT,
                   MF_BYCOMMAND | (HintAvailable() ? MF_ENABLED : MF_GRAYED));
}

void ShowHint(HWND main) {
    if (!HintAvailable()) {
        return;
    }
    const GameState* game = MainGame();
    Code guesses[kBoardRows];
    Feedback feedbacks[kBoardRows];
    const int rows = game->currentRow;
    for (int r = 0; r < rows; ++r) {
        guesses[r] = game->playerRows[r]->holes;
        feedbacks[r] = game->playerRows[r]->feedback;
    }
    const std::string text = HintText(ComputeHint(guesses, feedbacks, rows), rows);
    MessageBoxA(main, text.c_str(), Text(IDS_HINT_CAPTION), MB_OK | MB_ICONINFORMATION);
}
