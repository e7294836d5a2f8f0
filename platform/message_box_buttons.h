// The buttons a message box shows for its MB_ flags, shared by the backends that draw boxes:
// their texts ('&' marks a mnemonic) and answers, the default one, and the answer that Esc
// and the close box give. Not part of the Win32 surface that ui/ sees.
#pragma once

#include <windows.h>

#include <vector>

struct MessageBoxButton {
    const char* text;
    int id;  // IDOK, IDCANCEL, IDYES, ...
};

// Left to right, as Win32 orders them.
std::vector<MessageBoxButton> PlatformMessageBoxButtons(UINT type);
// The position of the default button (MB_DEFBUTTON2 and so on; the first when out of range).
int PlatformMessageBoxDefault(UINT type);
// Cancel where the box has it, OK for a lone OK button, otherwise 0: Esc and the close box
// then do nothing.
int PlatformMessageBoxEscapeAnswer(UINT type);
