// The compiled form of the resource script: what the build-time resource compiler emits from
// res/vexapeg.rc and what LoadMenuA, LoadBitmapA, LoadIconA, LoadStringA and DialogBoxParamA
// read. Menus, dialogs and strings exist once per language; the lookups pick the language as
// Windows does (see FindLocalizedLanguage).
// The generated file registers its table with a static initialiser when it is linked in.
#pragma once

#include <windows.h>

#include <cstdint>

struct MenuItemResource {
    const char* text;  // with '&' mnemonics; null for a separator
    UINT id;           // command id; 0 for popups and separators
    UINT flags;        // MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED as in the script
    const MenuItemResource* children;  // items of a popup
    int childCount;
};

struct MenuResource {
    int id;
    const MenuItemResource* items;  // the menu bar's popups and items, left to right
    int itemCount;
    LANGID language;  // MAKELANGID of the script's LANGUAGE statement
};

struct DialogControlResource {
    const char* className;  // "BUTTON", "STATIC" (upper case, as the script's keywords give)
    const char* text;       // the control's text; for an SS_ICON static, empty
    int iconId;             // for an SS_ICON static: the icon resource; otherwise 0
    int id;                 // control id; -1 for statics nobody addresses
    DWORD style;            // full style, WS_CHILD and WS_VISIBLE included
    int x, y, cx, cy;       // dialog units
};

struct DialogResource {
    int id;
    DWORD style;
    const char* caption;
    const char* fontName;  // null without DS_SETFONT
    int pointSize;
    int x, y, cx, cy;  // dialog units
    const DialogControlResource* controls;
    int controlCount;
    LANGID language;
};

struct StringResource {
    int id;
    LANGID language;
    const char* text;  // code page 1252
};

struct BitmapResource {
    int id;
    int width, height;
    const std::uint32_t* pixels;  // 0x00RRGGBB, top-down, width * height
};

struct IconImageResource {
    int width, height;
    const std::uint32_t* pixels;  // 0xAARRGGBB, top-down; alpha 0 where the AND mask is set
};

struct IconResource {
    int id;
    const IconImageResource* images;
    int imageCount;
};

struct ResourceTable {
    const MenuResource* menus;
    int menuCount;
    const DialogResource* dialogs;
    int dialogCount;
    const BitmapResource* bitmaps;
    int bitmapCount;
    const IconResource* icons;
    int iconCount;
    const StringResource* strings;
    int stringCount;
};

// Called by the generated file; the last table registered is the one served.
bool RegisterResourceTable(const ResourceTable* table);
// Lookups by numeric id; null when the id is unknown or no table is linked. Menus, dialogs
// and strings come in the thread's interface language (GetThreadUILanguage).
const ResourceTable* RegisteredResources();
const MenuResource* FindMenuResource(int id);
const DialogResource* FindDialogResource(int id);
// The string `id` as LoadStringA finds it: from the block of sixteen ids that holds it, in the
// block's best language; null when that block has no such string.
const StringResource* FindStringResource(int id);
const BitmapResource* FindBitmapResource(int id);
const IconResource* FindIconResource(int id);
// Of the languages a resource exists in, the one Windows serves to a user of `wanted`: that
// very language, else its primary language with the neutral sublanguage, else another
// sublanguage of its primary language, else US English, else any English, else the first
// listed. -1 when `count` is 0.
int FindLocalizedLanguage(const LANGID* available, int count, LANGID wanted);

// The language a locale name means: "de_DE.UTF-8", "pt-BR", "fr", "C", ... The primary
// language alone when the country is not one of the sublanguages known here; LANG_NEUTRAL
// for "C", "POSIX" and names of languages the layer does not know.
LANGID PlatformLanguageFromLocaleName(const char* name);
// The user's interface language from the environment, in gettext's order: the first set of
// LC_ALL, LC_MESSAGES and LANG; US English when none names a known language.
LANGID PlatformLanguageFromEnvironment();

// The numeric id of a MAKEINTRESOURCEA name or of a "#123" string; -1 otherwise.
int ResourceIdFromName(LPCSTR name);

// The image of an icon from LoadIconA that suits `size` pixels: the one of that width, else
// the smallest larger one, else the largest. The pixels belong to the compiled resources and
// live as long as the program. False for a null or unknown handle.
bool PlatformIconImage(HICON icon, int size, IconImageResource* out);
