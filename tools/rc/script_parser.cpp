// Reads resource statements: MENU with POPUP, MENUITEM and SEPARATOR; DIALOG and DIALOGEX
// with STYLE, CAPTION, FONT and the control statements LTEXT, CTEXT, RTEXT, PUSHBUTTON,
// DEFPUSHBUTTON and ICON; BITMAP and ICON files; VERSIONINFO and user-defined files, which
// are checked and skipped. Keywords are case-insensitive, as in the usual resource compilers.
#include "tools/rc/script_parser.h"

#include "tools/rc/image_files.h"
#include "tools/rc/script_expression.h"

#include <windows.h>

#include <cctype>
#include <set>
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

    CompiledResources Run() {
        while (pos_ < tokens_.size()) {
            Statement();
        }
        return std::move(result_);
    }

private:
    const Token& Peek() const { return pos_ < tokens_.size() ? tokens_[pos_] : EndToken(); }
    const Token& EndToken() const {
        static Token end;
        end = tokens_.empty() ? Token{} : tokens_.back();
        end.kind = Token::kEnd;
        end.text = "end of script";
        return end;
    }
    const Token& Next() {
        const Token& token = Peek();
        if (token.kind == Token::kEnd) {
            Fail(token, "unexpected end of script");
        }
        ++pos_;
        return tokens_[pos_ - 1];
    }
    [[noreturn]] void Fail(const Token& at, const std::string& reason) const {
        source_.Fail(at, reason);
    }
    static std::string Describe(const Token& token) {
        if (token.kind == Token::kEnd) {
            return "the end of the script";
        }
        if (token.kind == Token::kString) {
            return "a string";
        }
        return "'" + token.text + "'";
    }

    bool IsKeyword(const Token& token, const char* keyword) const {
        if (token.kind == Token::kIdentifier) {
            return upper(token.text) == keyword;
        }
        if (token.kind != Token::kPunct) {
            return false;
        }
        return (token.text == "{" && std::string(keyword) == "BEGIN") ||
               (token.text == "}" && std::string(keyword) == "END");
    }
    bool Accept(const char* keyword) {
        if (!IsKeyword(Peek(), keyword)) {
            return false;
        }
        ++pos_;
        return true;
    }
    const Token& Expect(const char* keyword, const std::string& context) {
        if (!IsKeyword(Peek(), keyword)) {
            Fail(Peek(),
                 std::string(keyword) + " expected " + context + ", found " + Describe(Peek()));
        }
        return Next();
    }
    bool AcceptComma() {
        if (Peek().text != "," || Peek().kind != Token::kPunct) {
            return false;
        }
        ++pos_;
        return true;
    }
    void ExpectComma(const std::string& context) {
        if (!AcceptComma()) {
            Fail(Peek(), "',' expected " + context + ", found " + Describe(Peek()));
        }
    }
    std::string ReadString(const std::string& what) {
        if (Peek().kind != Token::kString) {
            Fail(Peek(),
                 what + " expected as a string in double quotes, found " + Describe(Peek()));
        }
        return Next().text;
    }
    std::int64_t ReadNumber(const std::string& what, std::int64_t low, std::int64_t high,
                            UnknownIdentifiers unknown = UnknownIdentifiers::kError) {
        const Token& at = Peek();
        if (at.kind == Token::kEnd) {
            Fail(at, what + " expected, found the end of the script");
        }
        std::int64_t value = EvaluateExpression(source_, tokens_, &pos_, unknown);
        if (value < low || value > high) {
            Fail(at, what + " " + std::to_string(value) + " is out of range " +
                         std::to_string(low) + " to " + std::to_string(high));
        }
        return value;
    }
    std::uint32_t ReadStyle(std::uint32_t style) {
        // `NOT x` takes bits away from what was set so far, defaults included.
        for (;;) {
            bool clear = Accept("NOT");
            // Read above the precedence of '|', which joins the terms here.
            std::int64_t bits =
                EvaluateExpression(source_, tokens_, &pos_, UnknownIdentifiers::kError, 4);
            std::uint32_t value = static_cast<std::uint32_t>(bits);
            style = clear ? style & ~value : style | value;
            if (Peek().kind != Token::kPunct || Peek().text != "|") {
                return style;
            }
            ++pos_;
        }
    }
    int ReadCoordinate(const std::string& what) {
        return static_cast<int>(ReadNumber(what, -32768, 32767));
    }
    void SkipMemoryOptions() {
        for (bool found = true; found;) {
            found = false;
            for (const char* option : kMemoryOptions) {
                found = found || Accept(option);
            }
        }
    }

    void Statement();
    void Claim(const Token& at, const std::string& type, int id);
    void MenuStatement(int id);
    std::vector<MenuItem> MenuItems(const Token& begin);
    std::uint32_t MenuOptions();
    void DialogStatement(int id, bool extended);
    DialogControl Control(const Token& keyword, const ControlKind& kind);
    void BitmapStatement(int id, const Token& at);
    void IconStatement(int id, const Token& at);
    void VersionInfoStatement();
    void VersionBlock(const Token& begin);

    ScriptSource& source_;
    const std::vector<Token>& tokens_;
    std::size_t pos_ = 0;
    CompiledResources result_;
    std::set<std::pair<std::string, int>> claimed_;
};

void Parser::Statement() {
    const Token& first = Peek();
    for (const char* statement : {"STRINGTABLE", "LANGUAGE", "CHARACTERISTICS", "VERSION"}) {
        if (IsKeyword(first, statement)) {
            Fail(first, std::string(statement) + " statements are not supported");
        }
    }
    if (first.kind == Token::kIdentifier) {
        Fail(first, "'" + first.text +
                        "' is not defined; resources are named by numbers (see resource.h)");
    }
    int id = static_cast<int>(ReadNumber("resource id", 1, 65535));
    const Token& type = Next();
    if (type.kind == Token::kNumber) {  // a user-defined type: a file that Windows embeds
        SkipMemoryOptions();
        source_.FindResourceFile(ReadString("file name"), type);
        return;
    }
    std::string keyword = type.kind == Token::kIdentifier ? upper(type.text) : "";
    if (keyword == "MENU") {
        MenuStatement(id);
    } else if (keyword == "DIALOG" || keyword == "DIALOGEX") {
        Claim(type, "DIALOG", id);
        DialogStatement(id, keyword == "DIALOGEX");
    } else if (keyword == "BITMAP") {
        BitmapStatement(id, type);
    } else if (keyword == "ICON") {
        IconStatement(id, type);
    } else if (keyword == "VERSIONINFO") {
        VersionInfoStatement();
    } else if (!keyword.empty()) {
        Fail(type, keyword + " resources are not supported");
    } else {
        Fail(type,
             "resource type expected after id " + std::to_string(id) + ", found " + Describe(type));
    }
}

void Parser::Claim(const Token& at, const std::string& type, int id) {
    if (!claimed_.insert({type, id}).second) {
        Fail(at, "duplicate " + type + " resource " + std::to_string(id));
    }
}

void Parser::MenuStatement(int id) {
    Claim(tokens_[pos_ - 1], "MENU", id);
    SkipMemoryOptions();
    const Token& begin = Expect("BEGIN", "to open the menu");
    result_.menus.push_back(Menu{id, MenuItems(begin)});
}

std::vector<MenuItem> Parser::MenuItems(const Token& begin) {
    std::vector<MenuItem> items;
    for (;;) {
        if (Peek().kind == Token::kEnd) {
            Fail(begin, "BEGIN without END");
        }
        const Token& keyword = Next();
        if (IsKeyword(keyword, "END")) {
            return items;
        }
        MenuItem item;
        if (IsKeyword(keyword, "MENUITEM")) {
            if (Accept("SEPARATOR")) {
                item.flags = MF_SEPARATOR;
            } else {
                item.text = ReadString("menu item text");
                ExpectComma("after the menu item text");
                item.id = static_cast<std::uint32_t>(ReadNumber("command id", 0, 65535));
                item.flags = MenuOptions();
            }
        } else if (IsKeyword(keyword, "POPUP")) {
            item.text = ReadString("popup text");
            item.flags = MF_POPUP | MenuOptions();
            const Token& open = Expect("BEGIN", "to open the popup");
            item.children = MenuItems(open);
        } else {
            Fail(keyword, "MENUITEM, POPUP or END expected, found " + Describe(keyword));
        }
        items.push_back(std::move(item));
    }
}

std::uint32_t Parser::MenuOptions() {
    static const std::pair<const char*, std::uint32_t> kOptions[] = {
        {"CHECKED", MF_CHECKED}, {"GRAYED", MF_GRAYED}, {"INACTIVE", MF_DISABLED}};
    std::uint32_t flags = 0;
    for (;;) {
        bool comma = AcceptComma();
        const Token& token = Peek();
        bool matched = false;
        for (const auto& [name, flag] : kOptions) {
            if (IsKeyword(token, name)) {
                flags |= flag;
                matched = true;
            }
        }
        if (matched) {
            ++pos_;
            continue;
        }
        if (IsKeyword(token, "MENUBREAK") || IsKeyword(token, "MENUBARBREAK") ||
            IsKeyword(token, "HELP")) {
            Fail(token, "menu option " + token.text + " is not supported");
        }
        if (comma) {
            Fail(token, "menu option expected, found " + Describe(token));
        }
        return flags;
    }
}

void Parser::DialogStatement(int id, bool extended) {
    SkipMemoryOptions();
    Dialog dialog;
    dialog.id = id;
    dialog.x = ReadCoordinate("dialog x");
    ExpectComma("after the dialog's x");
    dialog.y = ReadCoordinate("dialog y");
    ExpectComma("after the dialog's y");
    dialog.cx = ReadCoordinate("dialog width");
    ExpectComma("after the dialog's width");
    dialog.cy = ReadCoordinate("dialog height");
    if (extended && AcceptComma()) {
        ReadNumber("help id", 0, 0xFFFFFFFFll);
    }

    // Without a STYLE statement a dialog is a bordered popup with a system menu.
    dialog.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
    bool hasCaption = false;
    for (;;) {
        const Token& token = Peek();
        if (IsKeyword(token, "BEGIN")) {
            break;
        }
        Next();
        if (IsKeyword(token, "STYLE")) {
            dialog.style = ReadStyle(0);
        } else if (IsKeyword(token, "CAPTION")) {
            dialog.caption = ReadString("caption");
            hasCaption = true;
        } else if (IsKeyword(token, "FONT")) {
            dialog.pointSize = static_cast<int>(ReadNumber("font size", 1, 255));
            ExpectComma("after the font size");
            dialog.fontName = ReadString("font name");
            dialog.hasFont = true;
            // DIALOGEX may add weight, italic flag and character set; they are not kept.
            for (int extra = 0; extended && extra < 3 && AcceptComma(); ++extra) {
                ReadNumber("font attribute", 0, 0xFFFF);
            }
        } else if (token.kind == Token::kIdentifier) {
            Fail(token, "dialog statement " + upper(token.text) + " is not supported");
        } else {
            Fail(token, "STYLE, CAPTION, FONT or BEGIN expected, found " + Describe(token));
        }
    }
    // A caption needs a title bar and a font statement sets the font flag, as on Windows.
    if (hasCaption) {
        dialog.style |= WS_CAPTION;
    }
    if (dialog.hasFont) {
        dialog.style |= DS_SETFONT;
    }

    const Token& begin = Next();
    for (;;) {
        if (Peek().kind == Token::kEnd) {
            Fail(begin, "BEGIN without END");
        }
        const Token& keyword = Next();
        if (IsKeyword(keyword, "END")) {
            break;
        }
        const ControlKind* kind = nullptr;
        for (const ControlKind& candidate : kControlKinds) {
            if (IsKeyword(keyword, candidate.keyword)) {
                kind = &candidate;
            }
        }
        if (kind == nullptr) {
            Fail(keyword, keyword.kind == Token::kIdentifier
                              ? "control statement " + upper(keyword.text) + " is not supported"
                              : "control statement or END expected, found " + Describe(keyword));
        }
        dialog.controls.push_back(Control(keyword, *kind));
    }
    result_.dialogs.push_back(std::move(dialog));
}

DialogControl Parser::Control(const Token& keyword, const ControlKind& kind) {
    DialogControl control;
    control.className = kind.className;
    std::string name = upper(keyword.text);
    if (kind.icon) {
        if (Peek().kind == Token::kString) {
            Fail(Peek(), "icon controls name their icon by number");
        }
        control.iconId = static_cast<int>(ReadNumber("icon id", 1, 65535));
    } else {
        control.text = ReadString(name + " text");
    }
    ExpectComma("after the " + name + " text");
    control.id = static_cast<int>(ReadNumber("control id", -32768, 65535));
    ExpectComma("after the control id");
    control.x = ReadCoordinate("control x");
    ExpectComma("after the control's x");
    control.y = ReadCoordinate("control y");
    // An icon static may leave its size out: Windows sizes it to the icon.
    bool sized = !kind.icon || AcceptComma();
    if (sized) {
        if (!kind.icon) {
            ExpectComma("after the control's y");
        }
        control.cx = ReadCoordinate("control width");
        ExpectComma("after the control's width");
        control.cy = ReadCoordinate("control height");
    }
    control.style = WS_CHILD | WS_VISIBLE | kind.defaultStyle;
    if (sized && AcceptComma()) {
        control.style = ReadStyle(control.style);
    }
    if (AcceptComma()) {
        Fail(tokens_[pos_ - 1], "extended control styles are not supported");
    }
    return control;
}

void Parser::BitmapStatement(int id, const Token& at) {
    Claim(at, "BITMAP", id);
    SkipMemoryOptions();
    const Token& nameToken = Peek();
    std::string name = ReadString("bitmap file name");
    std::string path = source_.FindResourceFile(name, nameToken);
    Bitmap bitmap;
    bitmap.id = id;
    std::string reason;
    if (!ReadBitmapFile(path, &bitmap.image, &reason)) {
        Fail(nameToken, "bitmap '" + name + "': " + reason);
    }
    result_.bitmaps.push_back(std::move(bitmap));
}

void Parser::IconStatement(int id, const Token& at) {
    Claim(at, "ICON", id);
    SkipMemoryOptions();
    const Token& nameToken = Peek();
    std::string name = ReadString("icon file name");
    std::string path = source_.FindResourceFile(name, nameToken);
    Icon icon;
    icon.id = id;
    std::string reason;
    if (!ReadIconFile(path, &icon.images, &reason)) {
        Fail(nameToken, "icon '" + name + "': " + reason);
    }
    result_.icons.push_back(std::move(icon));
}

// The version block only matters to Windows; its values are read for form, symbols and all.
void Parser::VersionInfoStatement() {
    static const char* const kVersions[] = {"FILEVERSION", "PRODUCTVERSION"};
    static const char* const kValues[] = {"FILEFLAGSMASK", "FILEFLAGS", "FILEOS", "FILETYPE",
                                          "FILESUBTYPE"};
    for (;;) {
        const Token& token = Peek();
        if (IsKeyword(token, "BEGIN")) {
            break;
        }
        Next();
        bool known = false;
        for (const char* keyword : kVersions) {
            if (!IsKeyword(token, keyword)) {
                continue;
            }
            known = true;
            ReadNumber("version part", 0, 65535, UnknownIdentifiers::kZero);
            for (int part = 1; part < 4 && AcceptComma(); ++part) {
                ReadNumber("version part", 0, 65535, UnknownIdentifiers::kZero);
            }
        }
        for (const char* keyword : kValues) {
            if (!IsKeyword(token, keyword)) {
                continue;
            }
            known = true;
            ReadNumber(upper(token.text), 0, 0xFFFFFFFFll, UnknownIdentifiers::kZero);
        }
        if (!known) {
            Fail(token, "version statement or BEGIN expected, found " + Describe(token));
        }
    }
    VersionBlock(Next());
}

void Parser::VersionBlock(const Token& begin) {
    for (;;) {
        if (Peek().kind == Token::kEnd) {
            Fail(begin, "BEGIN without END");
        }
        const Token& keyword = Next();
        if (IsKeyword(keyword, "END")) {
            return;
        }
        if (IsKeyword(keyword, "BLOCK")) {
            ReadString("block name");
            VersionBlock(Expect("BEGIN", "to open the block"));
        } else if (IsKeyword(keyword, "VALUE")) {
            ReadString("value name");
            while (AcceptComma()) {
                if (Peek().kind == Token::kString) {
                    Next();
                } else {
                    ReadNumber("value", -0x80000000ll, 0xFFFFFFFFll, UnknownIdentifiers::kZero);
                }
            }
        } else {
            Fail(keyword, "BLOCK, VALUE or END expected, found " + Describe(keyword));
        }
    }
}

}  // namespace

CompiledResources ParseScript(ScriptSource* source) {
    return Parser(source).Run();
}
