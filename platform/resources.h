// The compiled form of the resource script: what the build-time resource compiler emits from
// res/vexapeg.rc and what LoadMenuA, LoadBitmapA, LoadIconA and DialogBoxParamA read.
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
};

// Called by the generated file; the last table registered is the one served.
bool RegisterResourceTable(const ResourceTable* table);
// Lookups by numeric id; null when the id is unknown or no table is linked.
const ResourceTable* RegisteredResources();
const MenuResource* FindMenuResource(int id);
const DialogResource* FindDialogResource(int id);
const BitmapResource* FindBitmapResource(int id);
const IconResource* FindIconResource(int id);
// The numeric id of a MAKEINTRESOURCEA name or of a "#123" string; -1 otherwise.
int ResourceIdFromName(LPCSTR name);

// The image of an icon from LoadIconA that suits `size` pixels: the one of that width, else
// the smallest larger one, else the largest. The pixels belong to the compiled resources and
// live as long as the program. False for a null or unknown handle.
bool PlatformIconImage(HICON icon, int size, IconImageResource* out);
