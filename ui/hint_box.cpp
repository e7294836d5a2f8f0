// The hint's box: the player's scored rows go to the core's hint, and its count and suggestion
// come back as a text in colour numbers and names, from the string table in the player's
// language.
#include "ui/hint_box.h"

#include <cstddef>
#include <string>

#include "core/game_state.h"
#include "core/hint.h"
#include "res/resource.h"
#include "ui/main_state.h"
#include "ui/texts.h"

namespace {

// Text `id` of the string table in the player's language.
std::string Text(UINT id) {
    return LoadText(MainWindow()->instance, id);
}

// The box's text, built in place: long enough for every text of the hint, cut short (and
// still ended) rather than overrun.
struct HintText {
    char text[256];
    std::size_t length;
};

void Append(HintText* out, const char* text) {
    for (; *text != '\0' && out->length + 1 < sizeof out->text; ++text) {
        out->text[out->length++] = *text;
    }
    out->text[out->length] = '\0';
}

// A whole number from 0 up in decimal digits.
void AppendDecimal(HintText* out, int value) {
    char digits[12];
    int first = static_cast<int>(sizeof digits) - 1;
    digits[first] = '\0';
    do {
        digits[--first] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && first > 0);
    Append(out, digits + first);
}

// "1 red, 2 yellow, 3 green, 4 cyan": each hole's colour number and name, hole 0 first.
void AppendCode(HintText* out, const Code& code) {
    for (int hole = 0; hole < 4; ++hole) {
        Append(out, hole > 0 ? ", " : "");
        AppendDecimal(out, code[hole]);
        Append(out, " ");
        Append(out, Text(IDS_COLOUR_NAME_1 + code[hole] - 1).c_str());
    }
}

// The pattern with its %d replaced by the count and its %s by the suggestion; a string
// table's texts keep the same two marks. Written out here rather than with snprintf, whose
// formatting of every kind of number would weigh on the page.
void FillHintText(HintText* out, const Hint& hint, int scoredRows) {
    const std::string pattern = Text(scoredRows == 0     ? IDS_HINT_ALL_FIT
                                     : hint.fitting == 1 ? IDS_HINT_ONE_FITS
                                                         : IDS_HINT_MANY_FIT);
    out->length = 0;
    out->text[0] = '\0';
    for (const char* p = pattern.c_str(); *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 'd') {
            AppendDecimal(out, hint.fitting);
            ++p;
        } else if (p[0] == '%' && p[1] == 's') {
            AppendCode(out, hint.suggestion);
            ++p;
        } else {
            const char one[2] = {*p, '\0'};
            Append(out, one);
        }
    }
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
    HintText text;
    FillHintText(&text, ComputeHint(guesses, feedbacks, rows), rows);
    MessageBoxA(main, text.text, Text(IDS_HINT_CAPTION).c_str(), MB_OK | MB_ICONINFORMATION);
}
