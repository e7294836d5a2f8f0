// The colour numbers option and its numbered peg pictures, resources IDB_NUMBERED_PEG1 to
// IDB_NUMBERED_PEG6, loaded the way the plain ones are.
#include "ui/colour_numbers.h"

#include "res/resource.h"

namespace {

struct ColourNumbersState {
    bool shown;
    HBITMAP numbered[kColorCount];  // null until first shown
};

ColourNumbersState colourNumbers;

void LoadNumberedPegs(HINSTANCE instance) {
    for (int c = 1; c <= kColorCount; ++c) {
        colourNumbers.numbered[c - 1] =
            LoadBitmapA(instance, MAKEINTRESOURCEA(IDB_NUMBERED_PEG1 - 1 + c));
    }
}

}  // namespace

const HBITMAP* ShownPegBitmaps(const HBITMAP plain[kColorCount]) {
    return colourNumbers.shown ? colourNumbers.numbered : plain;
}

bool ColourNumbersShown() {
    return colourNumbers.shown;
}

void ToggleColourNumbers(HWND main, HINSTANCE instance) {
    if (colourNumbers.numbered[0] == nullptr) {
        LoadNumberedPegs(instance);
    }
    colourNumbers.shown = !colourNumbers.shown;
    CheckMenuItem(GetMenu(main), IDM_SHOW_COLOUR_NUMBERS,
                  MF_BYCOMMAND | (colourNumbers.shown ? MF_CHECKED : MF_UNCHECKED));
    InvalidateRect(main, nullptr, FALSE);
}

void ResetColourNumbers() {
    colourNumbers = ColourNumbersState{};
}
