// The texts the code shows (the Random button, the Game Over box, ...), loaded from the
// resource script's string table in the user's language.
#pragma once

#include <windows.h>

#include <string>

// String `id` of the string table; empty when the table lacks it.
std::string LoadText(HINSTANCE instance, UINT id);
