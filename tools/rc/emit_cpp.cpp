// Writes compiled resources as C++: one constant array per menu level, dialog and picture in
// each language, the string table, a ResourceTable over them, and a static initialiser that
// expands the pictures kept as palette and indices and registers the table. The output depends only
// on the resources, so building twice gives the same file.
#include "tools/rc/emit_cpp.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <vector>

namespace {

std::string quote(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            // Three octal digits always end the escape, whatever character follows.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\%03o", c);
            out += escape;
        }
    }
    return out + "\"";
}

std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08Xu", value);
    return text;
}

std::string menu_flags(std::uint32_t flags) {
    static const std::pair<std::uint32_t, const char*> kNames[] = {{MF_POPUP, "MF_POPUP"},
                                                                   {MF_SEPARATOR, "MF_SEPARATOR"},
                                                                   {MF_CHECKED, "MF_CHECKED"},
                                                                   {MF_GRAYED, "MF_GRAYED"},
                                                                   {MF_DISABLED, "MF_DISABLED"}};
    std::string out;
    for (const auto& [flag, name] : kNames) {
        if (!(flags & flag)) {
            continue;
        }
        if (!out.empty()) {
            out += " | ";
        }
        out += name;
    }
    return out.empty() ? "MF_STRING" : out;
}

// Children before parents, so each array is defined before the popup that points to it.
void emit_menu_level(std::ostringstream& out, const std::vector<MenuItem>& items,
                     const std::string& name) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].children.empty()) {
            emit_menu_level(out, items[i].children, name + "_" + std::to_string(i));
        }
    }
    out << "const MenuItemResource " << name << "[] = {\n";
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        out << "    {" << ((item.flags & MF_SEPARATOR) ? "nullptr" : quote(item.text)) << ", "
            << item.id << ", " << menu_flags(item.flags) << ", ";
        if (item.children.empty()) {
            out << "nullptr, 0},\n";
        } else {
            out << name << "_" << i << ", " << item.children.size() << "},\n";
        }
    }
    out << "};\n\n";
}

// A constant array of 32-bit words, eight to a line.
void emit_words(std::ostringstream& out, const std::string& name,
                const std::vector<std::uint32_t>& words) {
    out << "const std::uint32_t " << name << "[] = {";
    for (std::size_t i = 0; i < words.size(); ++i) {
        out << (i % 8 == 0 ? "\n    " : " ") << hex(words[i]) << ",";
    }
    out << "\n};\n\n";
}

// With `expanded`, a picture of at most 256 colours goes in as its palette and a byte per
// pixel, which expand_pictures turns into the pixels at start-up: a quarter of the program's
// bytes, for the browser build's download. The names of those pictures go to `expanded`.
void emit_pixels(std::ostringstream& out, const std::string& name, const Image& image,
                 std::vector<std::string>* expanded) {
    const std::set<std::uint32_t> colours(image.pixels.begin(), image.pixels.end());
    if (expanded == nullptr || colours.size() > 256) {
        emit_words(out, name, image.pixels);
        return;
    }
    const std::vector<std::uint32_t> palette(colours.begin(), colours.end());
    emit_words(out, name + "_palette", palette);
    out << "const std::uint8_t " << name << "_indices[] = {";
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const auto index = std::lower_bound(palette.begin(), palette.end(), image.pixels[i]);
        out << (i % 16 == 0 ? "\n    " : " ") << (index - palette.begin()) << ",";
    }
    out << "\n};\n\nstd::uint32_t " << name << "[" << image.pixels.size() << "];\n\n";
    expanded->push_back(name);
}

// The table of pictures kept as palette and indices, and the start-up step that expands them
// before the table is registered.
void emit_expansion(std::ostringstream& out, const std::vector<std::string>& expanded) {
    out << "bool expand_pictures() {\n";
    if (!expanded.empty()) {
        out << "    struct Expansion {\n"
            << "        std::uint32_t* pixels;\n"
            << "        const std::uint32_t* palette;\n"
            << "        const std::uint8_t* indices;\n"
            << "        std::size_t count;\n"
            << "    };\n"
            << "    const Expansion expansions[] = {\n";
        for (const std::string& name : expanded) {
            out << "        {" << name << ", " << name << "_palette, " << name
                << "_indices, sizeof " << name << " / sizeof " << name << "[0]},\n";
        }
        out << "    };\n"
            << "    for (const Expansion& e : expansions) {\n"
            << "        for (std::size_t i = 0; i < e.count; ++i) {\n"
            << "            e.pixels[i] = e.palette[e.indices[i]];\n"
            << "        }\n"
            << "    }\n";
    }
    out << "    return true;\n}\n\n";
}

// Names generated arrays of one resource in one language apart from its translations.
template <typename T>
std::string array_name(const char* kind, const T& resource) {
    char language[8];
    std::snprintf(language, sizeof language, "%04x", resource.language);
    return kind + std::to_string(resource.id) + "_" + language;
}

template <typename T>
std::string table_ref(const std::vector<T>& items, const char* name) {
    return items.empty() ? "nullptr, 0" : std::string(name) + ", " + std::to_string(items.size());
}

void emit_menus(std::ostringstream& out, const std::vector<Menu>& menus) {
    for (const Menu& menu : menus) {
        if (!menu.items.empty()) {
            emit_menu_level(out, menu.items, array_name("menu", menu));
        }
    }
    if (menus.empty()) {
        return;
    }
    out << "const MenuResource menus[] = {\n";
    for (const Menu& menu : menus) {
        out << "    {" << menu.id << ", ";
        if (menu.items.empty()) {
            out << "nullptr, 0, ";
        } else {
            out << array_name("menu", menu) << ", " << menu.items.size() << ", ";
        }
        out << menu.language << "},\n";
    }
    out << "};\n\n";
}

void emit_dialogs(std::ostringstream& out, const std::vector<Dialog>& dialogs) {
    for (const Dialog& dialog : dialogs) {
        if (dialog.controls.empty()) {
            continue;
        }
        out << "const DialogControlResource " << array_name("dialog", dialog)
            << "_controls[] = {\n";
        for (const DialogControl& c : dialog.controls) {
            out << "    {" << quote(c.className) << ", " << quote(c.text) << ", " << c.iconId
                << ", " << c.id << ", " << hex(c.style) << ", " << c.x << ", " << c.y << ", "
                << c.cx << ", " << c.cy << "},\n";
        }
        out << "};\n\n";
    }
    if (dialogs.empty()) {
        return;
    }
    out << "const DialogResource dialogs[] = {\n";
    for (const Dialog& d : dialogs) {
        out << "    {" << d.id << ", " << hex(d.style) << ", " << quote(d.caption) << ", "
            << (d.hasFont ? quote(d.fontName) : "nullptr") << ", " << d.pointSize << ", " << d.x
            << ", " << d.y << ", " << d.cx << ", " << d.cy << ", ";
        if (d.controls.empty()) {
            out << "nullptr, 0, ";
        } else {
            out << array_name("dialog", d) << "_controls, " << d.controls.size() << ", ";
        }
        out << d.language << "},\n";
    }
    out << "};\n\n";
}

void emit_strings(std::ostringstream& out, const std::vector<StringEntry>& strings) {
    if (strings.empty()) {
        return;
    }
    out << "const StringResource strings[] = {\n";
    for (const StringEntry& s : strings) {
        out << "    {" << s.id << ", " << s.language << ", " << quote(s.text) << "},\n";
    }
    out << "};\n\n";
}

void emit_pictures(std::ostringstream& out, const CompiledResources& resources,
                   std::vector<std::string>* expanded) {
    for (const Bitmap& bitmap : resources.bitmaps) {
        emit_pixels(out, "bitmap" + std::to_string(bitmap.id) + "_pixels", bitmap.image, expanded);
    }
    if (!resources.bitmaps.empty()) {
        out << "const BitmapResource bitmaps[] = {\n";
        for (const Bitmap& b : resources.bitmaps) {
            out << "    {" << b.id << ", " << b.image.width << ", " << b.image.height << ", bitmap"
                << b.id << "_pixels},\n";
        }
        out << "};\n\n";
    }
    for (const Icon& icon : resources.icons) {
        std::string base = "icon" + std::to_string(icon.id);
        for (std::size_t i = 0; i < icon.images.size(); ++i) {
            emit_pixels(out, base + "_image" + std::to_string(i), icon.images[i], expanded);
        }
        out << "const IconImageResource " << base << "_images[] = {\n";
        for (std::size_t i = 0; i < icon.images.size(); ++i) {
            out << "    {" << icon.images[i].width << ", " << icon.images[i].height << ", " << base
                << "_image" << i << "},\n";
        }
        out << "};\n\n";
    }
    if (!resources.icons.empty()) {
        out << "const IconResource icons[] = {\n";
        for (const Icon& icon : resources.icons) {
            out << "    {" << icon.id << ", icon" << icon.id << "_images, " << icon.images.size()
                << "},\n";
        }
        out << "};\n\n";
    }
}

}  // namespace

std::string EmitResourceCpp(const CompiledResources& resources, const std::string& scriptName,
                            bool palettePictures) {
    std::ostringstream out;
    out << "// Generated by vexapeg-rc from " << scriptName << "; edit the script, not this file.\n"
        << "#include \"platform/resources.h\"\n\n"
        << (palettePictures ? "#include <cstddef>\n" : "") << "#include <cstdint>\n\n"
        << "namespace {\n\n";
    emit_menus(out, resources.menus);
    emit_dialogs(out, resources.dialogs);
    emit_strings(out, resources.strings);
    std::vector<std::string> expanded;
    emit_pictures(out, resources, palettePictures ? &expanded : nullptr);
    if (palettePictures) {
        emit_expansion(out, expanded);
    }
    out << "const ResourceTable table = {" << table_ref(resources.menus, "menus") << ", "
        << table_ref(resources.dialogs, "dialogs") << ", "
        << table_ref(resources.bitmaps, "bitmaps") << ", " << table_ref(resources.icons, "icons")
        << ", " << table_ref(resources.strings, "strings") << "};\n\n"
        << "[[maybe_unused]] const bool registered = "
        << (palettePictures ? "expand_pictures() && " : "") << "RegisterResourceTable(&table);\n\n"
        << "}  // namespace\n";
    return out.str();
}
