// What vexapeg-rc reads out of a resource script: menus, dialog templates and strings, each in
// its language, and bitmaps and icons, held in plain owning records, and the error every stage
// reports a broken script with. The emitter turns these records into the C++ tables of
// platform/resources.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A fault in the script or in a file it names: where it was found and why it stops the build.
struct ScriptError {
    std::string file;
    int line;
    std::string reason;
};

struct MenuItem {
    std::string text;  // empty for a separator
    std::uint32_t id = 0;
    std::uint32_t flags = 0;  // MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED, MF_DISABLED
    std::vector<MenuItem> children;
};

// A resource's language: MAKELANGID(primary, sublanguage), as a LANGUAGE statement sets it.
// Resources before any LANGUAGE statement are US English, as the usual compilers default.
constexpr std::uint16_t kDefaultLanguage = 0x0409;

struct Menu {
    int id = 0;
    std::uint16_t language = kDefaultLanguage;
    std::vector<MenuItem> items;
};

struct DialogControl {
    std::string className;  // "BUTTON" or "STATIC"
    std::string text;
    int iconId = 0;  // for an icon static: the icon resource it shows
    int id = 0;
    std::uint32_t style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
};

struct Dialog {
    int id = 0;
    std::uint16_t language = kDefaultLanguage;
    std::uint32_t style = 0;
    std::string caption;
    bool hasFont = false;
    std::string fontName;
    int pointSize = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::vector<DialogControl> controls;
};

// Decoded pixels, top row first: 0x00RRGGBB for bitmaps, 0xAARRGGBB for icon images.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

struct Bitmap {
    int id = 0;
    Image image;
};

struct Icon {
    int id = 0;
    std::vector<Image> images;
};

// One string of a STRINGTABLE.
struct StringEntry {
    int id = 0;
    std::uint16_t language = kDefaultLanguage;
    std::string text;
};

struct CompiledResources {
    std::vector<Menu> menus;
    std::vector<Dialog> dialogs;
    std::vector<StringEntry> strings;
    std::vector<Bitmap> bitmaps;
    std::vector<Icon> icons;
};
