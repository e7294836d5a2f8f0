// Help > Hint and the key H: a message box with the number of codes that still fit the
// player's scored rows and a suggested guess. It places no pegs and changes nothing.
#pragma once

#include <windows.h>

// True while the player has a row to play: after the code is set and until the game is over.
bool HintAvailable();
// Greys Help > Hint or enables it as HintAvailable says; the main window calls it after every
// step of the turn flow.
void UpdateHintItem(HWND main);
// The box, owned by the main window; nothing when the hint is not available.
void ShowHint(HWND main);
