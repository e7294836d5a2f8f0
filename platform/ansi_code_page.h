// The ANSI code page of the layer: every char string that crosses the Win32 interface (menu
// items, dialog texts, message boxes, window titles) is Windows-1252, the Western code page,
// as on a Western Windows. Displays speak Unicode, so the backends turn these strings into
// UTF-8, and the resource compiler turns a UTF-8 script's strings into 1252.
#pragma once

#include <string>

// The UTF-8 form of a 1252 string; the five bytes 1252 leaves undefined become U+FFFD.
std::string PlatformAnsiToUtf8(const char* text);
// The 1252 form of a UTF-8 string. False, with *out unspecified, when the text is not valid
// UTF-8 or holds a character that 1252 lacks.
bool PlatformUtf8ToAnsi(const std::string& text, std::string* out);
