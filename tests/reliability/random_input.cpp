// The random player's choices. Aimed drags take an available colour (or a peg of the active
// row) to an empty hole of the active row, so that games run to their end; the rest is noise:
// presses, moves and releases anywhere, on the edges of every target, off the window, at
// negative and far-off points, and menu commands, keys (mostly the colours still free),
// focus changes, exposes and exits at any moment.
#include "tests/reliability/random_input.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "res/resource.h"
#include "ui/layout.h"

namespace {

constexpr int kExitOneIn = 2500;
constexpr int kMenuPercent = 1;
constexpr int kExposeOneIn = 150;
constexpr int kKeyPercent = 6;
constexpr int kFocusOneIn = 120;

struct KeyStroke {
    int virtualKey;
    int character;  // what WM_CHAR carries, 0 for none
};

// Keys the game does not play with: digits past the colours, Esc, Enter, Space, a letter,
// F1, an arrow, Tab.
constexpr KeyStroke kOtherKeys[] = {{'7', '7'},      {'0', '0'},      {VK_ESCAPE, 27},
                                    {VK_RETURN, 13}, {VK_SPACE, ' '}, {'A', 'a'},
                                    {VK_F1, 0},      {VK_LEFT, 0},    {VK_TAB, 9}};

// Edges of the palette bands, the drop windows, the rows and the button, on both sides.
constexpr int kEdgeX[] = {0,   19,  20,  21,  51,  52,  59,  60,  61,  109, 110, 259,
                          260, 261, 269, 270, 271, 305, 306, 329, 330, 354, 355, 554,
                          555, 624, 625, 626, 627, 632, 633, 639, 640, 641};
constexpr int kEdgeY[] = {-1,  0,   1,   39,  40,  41,  49,  50,  51,  53,  54,
                          55,  89,  90,  93,  94,  133, 134, 253, 254, 293, 294,
                          295, 449, 450, 451, 452, 453, 495, 496, 499, 500};

template <typename T, std::size_t N>
T PickFrom(PlayRandom* random, const T (&values)[N]) {
    return values[random->Between(0, static_cast<int>(N) - 1)];
}

POINT PlayerRowOrigin(int row) {
    return POINT{kPlayerRowLeft, BoardRowTop(row)};
}

// The row that takes pegs now, or -2 for none: -1 the code-setting row, 0..9 a player's row.
int ActiveRowIndex(const GameState& game) {
    if (game.currentRow == -1 && game.playVsComputer) {
        return -1;
    }
    return game.currentRow >= 0 && game.currentRow < kBoardRows ? game.currentRow : -2;
}

const RowState* ActiveRecord(const GameState& game) {
    const int index = ActiveRowIndex(game);
    if (index == -2) {
        return nullptr;
    }
    return index == -1 ? game.codeSettingRow : game.playerRows[index];
}

std::vector<int> HolesWhere(const RowState* row, bool filled) {
    std::vector<int> holes;
    for (int q = 0; row != nullptr && q < 4; ++q) {
        if ((row->holes[q] != 0) == filled) {
            holes.push_back(q);
        }
    }
    return holes;
}

const char* CommandName(UINT id) {
    switch (id) {
        case IDM_NEW_GAME:
            return "New Game";
        case IDM_EXIT:
            return "Exit";
        case IDM_ABOUT:
            return "About";
        case IDM_PLAY_VS_COMPUTER:
            return "Play VS Computer";
        case IDM_AUTO_RANDOM_CODE:
            return "Automatic Random Code";
        case IDM_HOW_TO_PLAY:
            return "How To Play";
        case IDM_SHOW_COLOUR_NUMBERS:
            return "Show Colour Numbers";
    }
    return "unknown";
}

}  // namespace

std::uint64_t PlayRandom::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int PlayRandom::Between(int lo, int hi) {
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    return static_cast<int>(lo + static_cast<std::int64_t>(Next() % span));
}

std::string DescribeEvent(const InputEvent& event) {
    char text[96];
    switch (event.kind) {
        case InputKind::Press:
            std::snprintf(text, sizeof text, "press at (%d, %d)", event.x, event.y);
            break;
        case InputKind::Move:
            std::snprintf(text, sizeof text, "move to (%d, %d)", event.x, event.y);
            break;
        case InputKind::Release:
            std::snprintf(text, sizeof text, "release at (%d, %d)", event.x, event.y);
            break;
        case InputKind::Menu:
            std::snprintf(text, sizeof text, "menu %s", CommandName(event.command));
            break;
        case InputKind::ClickRandomButton:
            return "click the Random button";
        case InputKind::CloseBox:
            return "close box";
        case InputKind::Expose:
            return "expose";
        case InputKind::Key:
            std::snprintf(text, sizeof text, "key %s0x%02X", event.command ? "Alt+" : "", event.x);
            break;
        case InputKind::Focus:
            return event.x == kFocusMain           ? "focus to the main window"
                   : event.x == kFocusRandomButton ? "focus to the Random button"
                                                   : "focus away from the program";
    }
    return text;
}

void InputChooser::Reset() {
    plan_.clear();
    buttonDown_ = false;
}

InputEvent InputChooser::Next(const GameState& game) {
    if (random_->OneIn(kExitOneIn)) {
        return random_->Percent(50) ? InputEvent{InputKind::CloseBox, 0, 0, 0}
                                    : InputEvent{InputKind::Menu, 0, 0, IDM_EXIT};
    }
    if (random_->Percent(kMenuPercent)) {
        return Menu();
    }
    if (random_->OneIn(kExposeOneIn)) {
        return InputEvent{InputKind::Expose, 0, 0, 0};
    }
    if (random_->Percent(kKeyPercent)) {
        return Key(game);
    }
    if (random_->OneIn(kFocusOneIn)) {
        return InputEvent{InputKind::Focus, random_->Between(kFocusMain, kFocusNone), 0, 0};
    }
    if (plan_.empty()) {
        if (buttonDown_) {
            const POINT to = AnyPoint(game);
            plan_.push_back(InputEvent{InputKind::Release, to.x, to.y, 0});
        } else {
            return StartGesture(game);
        }
    }
    return Planned();
}

InputEvent InputChooser::StartGesture(const GameState& game) {
    const int roll = random_->Between(0, 99);
    if (roll < 50 || roll >= 90) {
        PlanAimedDrag(game);
    } else if (roll < 62) {
        const POINT from = AnyPoint(game);
        plan_.push_back(InputEvent{InputKind::Press, from.x, from.y, 0});
        for (int moves = random_->Between(0, 3); moves > 0; --moves) {
            const POINT via = AnyPoint(game);
            plan_.push_back(InputEvent{InputKind::Move, via.x, via.y, 0});
        }
        const POINT to = AnyPoint(game);
        plan_.push_back(InputEvent{InputKind::Release, to.x, to.y, 0});
    } else if (roll < 76) {
        const POINT at = AnyPoint(game);
        return InputEvent{InputKind::Move, at.x, at.y, 0};
    } else if (roll < 81) {
        const POINT at = AnyPoint(game);
        return InputEvent{InputKind::Release, at.x, at.y, 0};
    } else {
        return InputEvent{InputKind::ClickRandomButton, 0, 0, 0};
    }
    return Planned();
}

// A press on something that can be dragged, a few moves, and most often a release over an
// empty hole of the active row.
void InputChooser::PlanAimedDrag(const GameState& game) {
    bool aimed = false;
    POINT from = AimedSource(game, &aimed);
    if (!aimed) {
        from = AnyPoint(game);
    }
    plan_.push_back(InputEvent{InputKind::Press, from.x, from.y, 0});
    bool onTarget = false;
    POINT to = AimedTarget(game, &onTarget);
    if (!onTarget || random_->Percent(20)) {
        to = AnyPoint(game);
    }
    for (int moves = random_->Between(0, 3); moves > 0; --moves) {
        const POINT via = random_->Percent(50) ? AnyPoint(game) : to;
        plan_.push_back(InputEvent{InputKind::Move, via.x, via.y, 0});
    }
    if (random_->Percent(60)) {
        plan_.push_back(InputEvent{InputKind::Move, to.x, to.y, 0});
    }
    plan_.push_back(InputEvent{InputKind::Release, to.x, to.y, 0});
}

InputEvent InputChooser::Menu() {
    const int roll = random_->Between(0, 99);
    UINT id = IDM_HOW_TO_PLAY;
    if (roll < 25) {
        id = IDM_NEW_GAME;
    } else if (roll < 40) {
        id = IDM_PLAY_VS_COMPUTER;
    } else if (roll < 55) {
        id = IDM_AUTO_RANDOM_CODE;
    } else if (roll < 70) {
        id = IDM_SHOW_COLOUR_NUMBERS;
    } else if (roll < 85) {
        id = IDM_ABOUT;
    }
    return InputEvent{InputKind::Menu, 0, 0, id};
}

// Mostly a colour still free, on the top row or the keypad, so that keys fill rows too; else
// Backspace, R (Random while the code is set), another key, or any of them with Alt held.
InputEvent InputChooser::Key(const GameState& game) {
    std::vector<int> colours;
    for (int c = 1; c <= kColorCount; ++c) {
        if (game.paletteAvailable[c - 1]) {
            colours.push_back(c);
        }
    }
    KeyStroke stroke = PickFrom(random_, kOtherKeys);
    const int roll = random_->Between(0, 99);
    if (roll < 60 && !colours.empty()) {
        const int c = colours[random_->Between(0, static_cast<int>(colours.size()) - 1)];
        stroke =
            random_->Percent(70) ? KeyStroke{'0' + c, '0' + c} : KeyStroke{VK_NUMPAD0 + c, '0' + c};
    } else if (roll < 75) {
        stroke = KeyStroke{VK_BACK, 8};
    } else if (roll < 80) {
        stroke = KeyStroke{'R', 'r'};
    }
    const bool alt = random_->Percent(10);
    return InputEvent{InputKind::Key, stroke.virtualKey, alt ? 0 : stroke.character, alt ? 1u : 0u};
}

InputEvent InputChooser::Planned() {
    InputEvent event = plan_.front();
    plan_.pop_front();
    if (event.kind == InputKind::Press && buttonDown_) {
        event.kind = InputKind::Move;  // a plan made before the button went down elsewhere
    }
    if (event.kind == InputKind::Press) {
        buttonDown_ = true;
    } else if (event.kind == InputKind::Release) {
        buttonDown_ = false;
    }
    return event;
}

POINT InputChooser::AnyPoint(const GameState& game) {
    PlayRandom& r = *random_;
    const int row = r.Percent(50) && game.currentRow >= 0 && game.currentRow < kBoardRows
                        ? game.currentRow
                        : r.Between(0, kBoardRows - 1);
    const POINT origin = PlayerRowOrigin(row);
    switch (r.Between(0, 11)) {
        case 0:  // the palette column and its margins
            return POINT{r.Between(15, 57), r.Between(45, 300)};
        case 1:  // a hole of a player's row
            return POINT{origin.x + 50 * r.Between(0, 3) + r.Between(0, 49),
                         origin.y + r.Between(0, 39)};
        case 2:  // a divider or the feedback slots of a player's row
            return POINT{origin.x + r.Between(195, 269), origin.y + r.Between(0, 39)};
        case 3:  // the code-setting row and its margins
            return POINT{r.Between(265, 645), r.Between(-3, 43)};
        case 4:  // the computer's board
            return POINT{r.Between(355, 625), r.Between(50, 450)};
        case 5:  // the Random button
            return POINT{r.Between(550, 630), r.Between(-2, 42)};
        case 6:  // anywhere in the layout
            return POINT{r.Between(0, 639), r.Between(0, 499)};
        case 7:  // around the window, mostly outside its client area
            return POINT{r.Between(-40, 700), r.Between(-40, 560)};
        case 8:  // left of or above the window
            return r.Percent(50) ? POINT{r.Between(-32768, -1), r.Between(-100, 600)}
                                 : POINT{r.Between(-100, 700), r.Between(-32768, -1)};
        case 9:  // far off, to the edge of the 16-bit range and past it
            return POINT{r.Between(600, 70000), r.Between(-40000, 70000)};
        case 10:
            return POINT{PickFrom(random_, kEdgeX), PickFrom(random_, kEdgeY)};
        default:  // the strip above the player's board, where the code is revealed
            return POINT{r.Between(55, 275), r.Between(0, 50)};
    }
}

POINT InputChooser::AimedSource(const GameState& game, bool* found) {
    const RowState* active = ActiveRecord(game);
    const std::vector<int> filled = HolesWhere(active, true);
    std::vector<int> colours;
    for (int c = 1; c <= kColorCount; ++c) {
        if (game.paletteAvailable[c - 1]) {
            colours.push_back(c);
        }
    }
    *found = true;
    if (!filled.empty() && (colours.empty() || random_->Percent(20))) {
        const int q = filled[random_->Between(0, static_cast<int>(filled.size()) - 1)];
        const int index = ActiveRowIndex(game);
        const POINT origin =
            index == -1 ? POINT{kCodeSettingRowLeft, kCodeSettingRowTop} : PlayerRowOrigin(index);
        return POINT{origin.x + kHolePitch * q + random_->Between(0, kHolePitch - 1),
                     origin.y + random_->Between(0, kRowHeight - 1)};
    }
    if (!colours.empty()) {
        const int c = colours[random_->Between(0, static_cast<int>(colours.size()) - 1)];
        return POINT{random_->Between(kPaletteLeft + 1, kPaletteLeft + kPegSize - 1),
                     PalettePegTop(c) + random_->Between(c == 1, kPalettePitch - 1)};
    }
    *found = false;
    return POINT{0, 0};
}

// A point that drops into empty hole q: the player's rows take x over their holes (61..259),
// the code-setting row picks the hole from its own x / 50, truncated toward zero.
POINT InputChooser::AimedTarget(const GameState& game, bool* found) {
    const std::vector<int> empty = HolesWhere(ActiveRecord(game), false);
    *found = !empty.empty();
    if (empty.empty()) {
        return POINT{0, 0};
    }
    const int q = empty[random_->Between(0, static_cast<int>(empty.size()) - 1)];
    const int index = ActiveRowIndex(game);
    const int last = kHolePitch - 1;  // the last pixel of a hole's column
    if (index == -1) {
        const int column = kCodeSettingRowLeft + kHolePitch * q;
        const int left = q == 0 ? kCodeSettingRowLeft - last : column;
        return POINT{random_->Between(left, column + last),
                     random_->Between(kCodeSettingRowTop + 1, kCodeSettingRowTop + kRowHeight - 1)};
    }
    const POINT origin = PlayerRowOrigin(index);
    const int column = kPlayerRowLeft + kHolePitch * q;
    return POINT{random_->Between(std::max(kPlayerRowLeft + 1, column),
                                  std::min(kPlayerRowLeft + kHoleAreaWidth - 1, column + last)),
                 random_->Between(origin.y + 1, origin.y + kRowHeight - 1)};
}
