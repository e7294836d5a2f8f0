// The languages of the game's resource script, for the tests that go through each of them: a
// name for their messages and the language its resources are filed under. Built both on the
// project's Win32 layer and with the real Win32 headers.
#pragma once

#include <windows.h>

struct GameLanguage {
    const char* name;
    LANGID id;
};

inline constexpr GameLanguage kGameLanguages[] = {
    {"English", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)},
    {"German", MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL)},
    {"French", MAKELANGID(LANG_FRENCH, SUBLANG_NEUTRAL)},
    {"Spanish", MAKELANGID(LANG_SPANISH, SUBLANG_NEUTRAL)},
    {"Italian", MAKELANGID(LANG_ITALIAN, SUBLANG_NEUTRAL)},
    {"Portuguese", MAKELANGID(LANG_PORTUGUESE, SUBLANG_NEUTRAL)},
    {"Dutch", MAKELANGID(LANG_DUTCH, SUBLANG_NEUTRAL)},
};
