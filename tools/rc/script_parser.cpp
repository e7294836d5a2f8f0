// Reads resource statements: LANGUAGE, which sets the language of the resources that follow;
// MENU with POPUP, MENUITEM and SEPARATOR; DIALOG and DIALOGEX with STYLE, CAPTION, FONT,
// LANGUAGE and the control statements LTEXT, CTEXT, RTEXT, PUSHBUTTON, DEFPUSHBUTTON and ICON;
// STRINGTABLE; BITMAP and ICON files; VERSIONINFO and user-defined files, which are checked
// and skipped. Keywords are case-insensitive, as in the usual resource compilers.
#include "tools/rc/script_parser.h"

#include "tools/rc/image_files.h"
#include "tools/rc/script_expression.h"

#include <windows.h>

#include <cctype>
#include <cstdio>
#include <set>
#include <tuple>
#include <utility>

namespace {

// A control statement: the window class it makes and the styles it has unless told otherwise.
struct ControlKind {
    const char* keyword;
    const char* className;
    std::uint32_t defaultStyle;
    bool icon;  // the first argument is an icon resource, and the size may be left out
};

const ControlKind kControlKinds[] = {
    {"LTEXT", "STATIC", SS_LEFT | WS_GROUP, false},
    {"CTEXT", "STATIC", SS_CENTER | WS_GROUP, false},
    {"RTEXT", "STATIC", SS_RIGHT | WS_GROUP, false},
    {"PUSHBUTTON", "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, false},
    {"DEFPUSHBUTTON", "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, false},
    {"ICON", "STATIC", SS_ICON, true},
};

// Popups in a menu and blocks in a version resource nest no deeper, far beyond any real
// script, so that a runaway script fails instead of exhausting the stack.
constexpr int kMaxBlockDepth = 64;

// The pictures of one script decode to no more pixels in all (the game's come to about
// 90,000): each becomes C++ text of about a dozen bytes per pixel, and a file named by many
// resources is decoded for each.
constexpr std::size_t kMaxScriptPixels = std::size_t{1} << 22;

// Old memory options that may follow a resource type; they mean nothing to a modern loader.
const char* const kMemoryOptions[] = {"PRELOAD", "LOADONCALL", "FIXED",  "MOVEABLE", "DISCARDABLE",
                                      "PURE",    "IMPURE",     "SHARED", "NONSHARED"};

std::string upper(const std::string& text) {
    std::string result = text;
    for (char& c : result) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

class Parser {
public:
    explicit Parser(ScriptSource* source) : source_(*source), tokens_(source->Tokens()) {}

    CompiledResources run() {
        while (pos_ < tokens_.size()) {
            statement();
        }
        return std::move(result_);
    }

private:
    const Token& peek() const { return pos_ < tokens_.size() ? tokens_[pos_] : end_token(); }
    const Token& end_token() const {
        static Token end;
        end = tokens_.empty() ? Token{} : tokens_.back();
        end.kind = Token::kEnd;
        end.text = "end of script";
        return end;
    }
    const Token& next() {
        const Token& token = peek();
        if (token.kind == Token::kEnd) {
            fail(token, "unexpected end of script");
        }
        ++pos_;
        return tokens_[pos_ - 1];
    }
    [[noreturn]] void fail(const Token& at, const std::string& reason) const {
        source_.Fail(at, reason);
    }
    static std::string describe(const Token& token) {
        if (token.kind == Token::kEnd) {
            return "the end of the script";
        }
        if (token.kind == Token::kString) {
            return "a string";
        }
        return "'" + token.text + "'";
    }

    bool is_keyword(const Token& token, const char* keyword) const {
        if (token.kind == Token::kIdentifier) {
            return upper(token.text) == keyword;
        }
        if (token.kind != Token::kPunct) {
            return false;
        }
        return (token.text == "{" && std::string(keyword) == "BEGIN") ||
               (token.text == "}" && std::string(keyword) == "END");
    }
    bool accept(const char* keyword) {
        if (!is_keyword(peek(), keyword)) {
            return false;
        }
        ++pos_;
        return true;
    }
    const Token& expect(const char* keyword, const std::string& context) {
        if (!is_keyword(peek(), keyword)) {
            fail(peek(),
                 std::string(keyword) + " expected " + context + ", found " + describe(peek()));
        }
        return next();
    }
    bool accept_comma() {
        if (peek().text != "," || peek().kind != Token::kPunct) {
            return false;
        }
        ++pos_;
        return true;
    }
    void expect_comma(const std::string& context) {
        if (!accept_comma()) {
            fail(peek(), "',' expected " + context + ", found " + describe(peek()));
        }
    }
    std::string read_string(const std::string& what) {
        if (peek().kind != Token::kString) {
            fail(peek(),
                 what + " expected as a string in double quotes, found " + describe(peek()));
        }
        return next().text;
    }
    std::int64_t read_number(const std::string& what, std::int64_t low, std::int64_t high,
                             UnknownIdentifiers unknown = UnknownIdentifiers::kError) {
        const Token& at = peek();
        if (at.kind == Token::kEnd) {
            fail(at, what + " expected, found the end of the script");
        }
        std::int64_t value = EvaluateExpression(source_, tokens_, &pos_, unknown);
        if (value < low || value > high) {
            fail(at, what + " " + std::to_string(value) + " is out of range " +
                         std::to_string(low) + " to " + std::to_string(high));
        }
        return value;
    }
    std::uint32_t read_style(std::uint32_t style) {
        // `NOT x` takes bits away from what was set so far, defaults included.
        for (;;) {
            bool clear = accept("NOT");
            // Read above the precedence of '|', which joins the terms here.
            std::int64_t bits =
                EvaluateExpression(source_, tokens_, &pos_, UnknownIdentifiers::kError, 4);
            std::uint32_t value = static_cast<std::uint32_t>(bits);
            style = clear ? style & ~value : style | value;
            if (peek().kind != Token::kPunct || peek().text != "|") {
                return style;
            }
            ++pos_;
        }
    }
    int read_coordinate(const std::string& what) {
        return static_cast<int>(read_number(what, -32768, 32767));
    }
    void skip_memory_options() {
        for (bool found = true; found;) {
            found = false;
            for (const char* option : kMemoryOptions) {
                found = found || accept(option);
            }
        }
    }

    void statement();
    void claim(const Token& at, const std::string& type, int id, std::uint16_t language = 0);
    std::uint16_t read_language();
    std::uint16_t resource_language();
    void menu_statement(int id, const Token& at);
    std::vector<MenuItem> menu_items(const Token& begin, int depth);
    std::uint32_t menu_options();
    void dialog_statement(int id, bool extended, const Token& at);
    void string_table_statement();
    DialogControl control(const Token& keyword, const ControlKind& kind);
    void bitmap_statement(int id, const Token& at);
    void icon_statement(int id, const Token& at);
    void count_pixels(const Image& image, const Token& at);
    void version_info_statement();
    void version_block(const Token& begin, int depth);

    ScriptSource& source_;
    const std::vector<Token>& tokens_;
    std::size_t pos_ = 0;
    CompiledResources result_;
    std::set<std::tuple<std::string, int, std::uint16_t>> claimed_;
    std::uint16_t language_ = kDefaultLanguage;  // of the last LANGUAGE statement
    std::size_t pixels_ = 0;
};

void Parser::statement() {
    const Token& first = peek();
    if (accept("LANGUAGE")) {
        language_ = read_language();
        return;
    }
    if (accept("STRINGTABLE")) {
        string_table_statement();
        return;
    }
    for (const char* statement : {"CHARACTERISTICS", "VERSION"}) {
        if (is_keyword(first, statement)) {
            fail(first, std::string(statement) + " statements are not supported");
        }
    }
    if (first.kind == Token::kIdentifier) {
        fail(first, "'" + first.text +
                        "' is not defined; resources are named by numbers (see resource.h)");
    }
    int id = static_cast<int>(read_number("resource id", 1, 65535));
    const Token& type = next();
    if (type.kind == Token::kNumber) {  // a user-defined type: a file that Windows embeds
        skip_memory_options();
        source_.FindResourceFile(read_string("file name"), type);
        return;
    }
    std::string keyword = type.kind == Token::kIdentifier ? upper(type.text) : "";
    if (keyword == "MENU") {
        menu_statement(id, type);
    } else if (keyword == "DIALOG" || keyword == "DIALOGEX") {
        dialog_statement(id, keyword == "DIALOGEX", type);
    } else if (keyword == "BITMAP") {
        bitmap_statement(id, type);
    } else if (keyword == "ICON") {
        icon_statement(id, type);
    } else if (keyword == "VERSIONINFO") {
        version_info_statement();
    } else if (!keyword.empty()) {
        fail(type, keyword + " resources are not supported");
    } else {
        fail(type,
             "resource type expected after id " + std::to_string(id) + ", found " + describe(type));
    }
}

// Menus, dialogs and strings may exist once per language; pictures are shared by all.
void Parser::claim(const Token& at, const std::string& type, int id, std::uint16_t language) {
    if (!claimed_.insert({type, id, language}).second) {
        char hexLanguage[8];
        std::snprintf(hexLanguage, sizeof hexLanguage, "%04X", language);
        fail(at, "duplicate " + type + " resource " + std::to_string(id) +
                     (language ? std::string(" in language 0x") + hexLanguage : ""));
    }
}

// "LANGUAGE primary, sublanguage" after the keyword: MAKELANGID of the two.
std::uint16_t Parser::read_language() {
    int primary = static_cast<int>(read_number("primary language", 0, 0x3FF));
    expect_comma("after the primary language");
    int sublanguage = static_cast<int>(read_number("sublanguage", 0, 0x3F));
    return static_cast<std::uint16_t>(MAKELANGID(primary, sublanguage));
}

// A LANGUAGE option of one resource, before its BEGIN; else the script's current language.
std::uint16_t Parser::resource_language() {
    return accept("LANGUAGE") ? read_language() : language_;
}

void Parser::menu_statement(int id, const Token& at) {
    skip_memory_options();
    Menu menu;
    menu.id = id;
    menu.language = resource_language();
    claim(at, "MENU", id, menu.language);
    menu.items = menu_items(expect("BEGIN", "to open the menu"), 1);
    result_.menus.push_back(std::move(menu));
}

// STRINGTABLE [LANGUAGE x, y] BEGIN id[,] "text" ... END
void Parser::string_table_statement() {
    skip_memory_options();
    std::uint16_t language = resource_language();
    const Token& begin = expect("BEGIN", "to open the string table");
    for (;;) {
        if (peek().kind == Token::kEnd) {
            fail(begin, "BEGIN without END");
        }
        if (accept("END")) {
            return;
        }
        const Token& idToken = peek();
        StringEntry entry;
        entry.id = static_cast<int>(read_number("string id", 0, 65535));
        entry.language = language;
        accept_comma();
        entry.text = read_string("string text");
        claim(idToken, "STRING", entry.id, language);
        result_.strings.push_back(std::move(entry));
    }
}

std::vector<MenuItem> Parser::menu_items(const Token& begin, int depth) {
    if (depth > kMaxBlockDepth) {
        fail(begin, "menu nested too deeply");
    }
    std::vector<MenuItem> items;
    for (;;) {
        if (peek().kind == Token::kEnd) {
            fail(begin, "BEGIN without END");
        }
        const Token& keyword = next();
        if (is_keyword(keyword, "END")) {
            return items;
        }
        MenuItem item;
        if (is_keyword(keyword, "MENUITEM")) {
            if (accept("SEPARATOR")) {
                item.flags = MF_SEPARATOR;
            } else {
                item.text = read_string("menu item text");
                expect_comma("after the menu item text");
                item.id = static_cast<std::uint32_t>(read_number("command id", 0, 65535));
                item.flags = menu_options();
            }
        } else if (is_keyword(keyword, "POPUP")) {
            item.text = read_string("popup text");
            item.flags = MF_POPUP | menu_options();
            const Token& open = expect("BEGIN", "to open the popup");
            item.children = menu_items(open, depth + 1);
        } else {
            fail(keyword, "MENUITEM, POPUP or END expected, found " + describe(keyword));
        }
        items.push_back(std::move(item));
    }
}

std::uint32_t Parser::menu_options() {
    static const std::pair<const char*, std::uint32_t> kOptions[] = {
        {"CHECKED", MF_CHECKED}, {"GRAYED", MF_GRAYED}, {"INACTIVE", MF_DISABLED}};
    std::uint32_t flags = 0;
    for (;;) {
        bool comma = accept_comma();
        const Token& token = peek();
        bool matched = false;
        for (const auto& [name, flag] : kOptions) {
            if (is_keyword(token, name)) {
                flags |= flag;
                matched = true;
            }
        }
        if (matched) {
            ++pos_;
            continue;
        }
        if (is_keyword(token, "MENUBREAK") || is_keyword(token, "MENUBARBREAK") ||
            is_keyword(token, "HELP")) {
            fail(token, "menu option " + token.text + " is not supported");
        }
        if (comma) {
            fail(token, "menu option expected, found " + describe(token));
        }
        return flags;
    }
}

void Parser::dialog_statement(int id, bool extended, const Token& at) {
    skip_memory_options();
    Dialog dialog;
    dialog.id = id;
    dialog.language = language_;
    dialog.x = read_coordinate("dialog x");
    expect_comma("after the dialog's x");
    dialog.y = read_coordinate("dialog y");
    expect_comma("after the dialog's y");
    dialog.cx = read_coordinate("dialog width");
    expect_comma("after the dialog's width");
    dialog.cy = read_coordinate("dialog height");
    if (extended && accept_comma()) {
        read_number("help id", 0, 0xFFFFFFFFll);
    }

    // Without a STYLE statement a dialog is a bordered popup with a system menu.
    dialog.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
    bool hasCaption = false;
    for (;;) {
        const Token& token = peek();
        if (is_keyword(token, "BEGIN")) {
            break;
        }
        next();
        if (is_keyword(token, "STYLE")) {
            dialog.style = read_style(0);
        } else if (is_keyword(token, "LANGUAGE")) {
            dialog.language = read_language();
        } else if (is_keyword(token, "CAPTION")) {
            dialog.caption = read_string("caption");
            hasCaption = true;
        } else if (is_keyword(token, "FONT")) {
            dialog.pointSize = static_cast<int>(read_number("font size", 1, 255));
            expect_comma("after the font size");
            dialog.fontName = read_string("font name");
            dialog.hasFont = true;
            // DIALOGEX may add weight, italic flag and character set; they are not kept.
            for (int extra = 0; extended && extra < 3 && accept_comma(); ++extra) {
                read_number("font attribute", 0, 0xFFFF);
            }
        } else if (token.kind == Token::kIdentifier) {
            fail(token, "dialog statement " + upper(token.text) + " is not supported");
        } else {
            fail(token, "STYLE, CAPTION, FONT or BEGIN expected, found " + describe(token));
        }
    }
    // A caption needs a title bar and a font statement sets the font flag, as on Windows.
    if (hasCaption) {
        dialog.style |= WS_CAPTION;
    }
    if (dialog.hasFont) {
        dialog.style |= DS_SETFONT;
    }
    claim(at, "DIALOG", id, dialog.language);

    const Token& begin = next();
    for (;;) {
        if (peek().kind == Token::kEnd) {
            fail(begin, "BEGIN without END");
        }
        const Token& keyword = next();
        if (is_keyword(keyword, "END")) {
            break;
        }
        const ControlKind* kind = nullptr;
        for (const ControlKind& candidate : kControlKinds) {
            if (is_keyword(keyword, candidate.keyword)) {
                kind = &candidate;
            }
        }
        if (kind == nullptr) {
            fail(keyword, keyword.kind == Token::kIdentifier
                              ? "control statement " + upper(keyword.text) + " is not supported"
                              : "control statement or END expected, found " + describe(keyword));
        }
        dialog.controls.push_back(control(keyword, *kind));
    }
    result_.dialogs.push_back(std::move(dialog));
}

DialogControl Parser::control(const Token& keyword, const ControlKind& kind) {
    DialogControl control;
    control.className = kind.className;
    std::string name = upper(keyword.text);
    if (kind.icon) {
        if (peek().kind == Token::kString) {
            fail(peek(), "icon controls name their icon by number");
        }
        control.iconId = static_cast<int>(read_number("icon id", 1, 65535));
    } else {
        control.text = read_string(name + " text");
    }
    expect_comma("after the " + name + " text");
    control.id = static_cast<int>(read_number("control id", -32768, 65535));
    expect_comma("after the control id");
    control.x = read_coordinate("control x");
    expect_comma("after the control's x");
    control.y = read_coordinate("control y");
    // An icon static may leave its size out: Windows sizes it to the icon.
    bool sized = !kind.icon || accept_comma();
    if (sized) {
        if (!kind.icon) {
            expect_comma("after the control's y");
        }
        control.cx = read_coordinate("control width");
        expect_comma("after the control's width");
        control.cy = read_coordinate("control height");
    }
    control.style = WS_CHILD | WS_VISIBLE | kind.defaultStyle;
    if (sized && accept_comma()) {
        control.style = read_style(control.style);
    }
    if (accept_comma()) {
        fail(tokens_[pos_ - 1], "extended control styles are not supported");
    }
    return control;
}

void Parser::bitmap_statement(int id, const Token& at) {
    claim(at, "BITMAP", id);
    skip_memory_options();
    const Token& nameToken = peek();
    std::string name = read_string("bitmap file name");
    std::string path = source_.FindResourceFile(name, nameToken);
    Bitmap bitmap;
    bitmap.id = id;
    std::string reason;
    if (!ReadBitmapFile(path, &bitmap.image, &reason)) {
        fail(nameToken, "bitmap '" + name + "': " + reason);
    }
    count_pixels(bitmap.image, nameToken);
    result_.bitmaps.push_back(std::move(bitmap));
}

void Parser::icon_statement(int id, const Token& at) {
    claim(at, "ICON", id);
    skip_memory_options();
    const Token& nameToken = peek();
    std::string name = read_string("icon file name");
    std::string path = source_.FindResourceFile(name, nameToken);
    Icon icon;
    icon.id = id;
    std::string reason;
    if (!ReadIconFile(path, &icon.images, &reason)) {
        fail(nameToken, "icon '" + name + "': " + reason);
    }
    for (const Image& image : icon.images) {
        count_pixels(image, nameToken);
    }
    result_.icons.push_back(std::move(icon));
}

void Parser::count_pixels(const Image& image, const Token& at) {
    pixels_ += image.pixels.size();
    if (pixels_ > kMaxScriptPixels) {
        fail(at, "the pictures come to more than " + std::to_string(kMaxScriptPixels) +
                     " pixels in all");
    }
}

// The version block only matters to Windows; its values are read for form, symbols and all.
void Parser::version_info_statement() {
    static const char* const kVersions[] = {"FILEVERSION", "PRODUCTVERSION"};
    static const char* const kValues[] = {"FILEFLAGSMASK", "FILEFLAGS", "FILEOS", "FILETYPE",
                                          "FILESUBTYPE"};
    for (;;) {
        const Token& token = peek();
        if (is_keyword(token, "BEGIN")) {
            break;
        }
        next();
        bool known = false;
        for (const char* keyword : kVersions) {
            if (!is_keyword(token, keyword)) {
                continue;
            }
            known = true;
            read_number("version part", 0, 65535, UnknownIdentifiers::kZero);
            for (int part = 1; part < 4 && accept_comma(); ++part) {
                read_number("version part", 0, 65535, UnknownIdentifiers::kZero);
            }
        }
        for (const char* keyword : kValues) {
            if (!is_keyword(token, keyword)) {
                continue;
            }
            known = true;
            read_number(upper(token.text), 0, 0xFFFFFFFFll, UnknownIdentifiers::kZero);
        }
        if (!known) {
            fail(token, "version statement or BEGIN expected, found " + describe(token));
        }
    }
    version_block(next(), 1);
}

void Parser::version_block(const Token& begin, int depth) {
    if (depth > kMaxBlockDepth) {
        fail(begin, "version block nested too deeply");
    }
    for (;;) {
        if (peek().kind == Token::kEnd) {
            fail(begin, "BEGIN without END");
        }
        const Token& keyword = next();
        if (is_keyword(keyword, "END")) {
            return;
        }
        if (is_keyword(keyword, "BLOCK")) {
            read_string("block name");
            version_block(expect("BEGIN", "to open the block"), depth + 1);
        } else if (is_keyword(keyword, "VALUE")) {
            read_string("value name");
            while (accept_comma()) {
                if (peek().kind == Token::kString) {
                    next();
                } else {
                    read_number("value", -0x80000000ll, 0xFFFFFFFFll, UnknownIdentifiers::kZero);
                }
            }
        } else {
            fail(keyword, "BLOCK, VALUE or END expected, found " + describe(keyword));
        }
    }
}

}  // namespace

CompiledResources ParseScript(ScriptSource* source) {
    return Parser(source).run();
}
