// The preprocessor and tokenizer of vexapeg-rc. Lines are read as a C preprocessor reads
// them: splices first, then comments, then directives; the script's remaining lines are
// tokenized and their macros expanded.
#include "tools/rc/script_source.h"

#include "tools/rc/script_expression.h"

#include "platform/ansi_code_page.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr int kMaxIncludeDepth = 32;
// A macro's body names macros expanded in turn, no deeper than this, and one line expands to
// no more tokens: bounds that keep a runaway chain or a doubling definition from exhausting
// the stack or the memory, far above what a resource script needs.
constexpr std::size_t kMaxMacroDepth = 256;
constexpr std::size_t kMaxLineTokens = 65536;
// The whole compile, every line and #if together, handles no more tokens (each macro name
// expanded counts, as does each token it becomes) and token text than these, and reads no
// more files: a few doubling macros used on many lines, or a header
// that includes itself twice, would otherwise grow without bound across lines. The game's
// script needs a few thousand tokens and a handful of files.
constexpr std::size_t kMaxScriptTokens = std::size_t{1} << 20;
constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;
constexpr int kMaxInclusions = 1024;

bool is_identifier_start(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool is_identifier_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::string trim(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t\r\f\v");
    if (begin == std::string::npos) {
        return "";
    }
    std::size_t end = text.find_last_not_of(" \t\r\f\v");
    return text.substr(begin, end - begin + 1);
}

// Splits "name rest" at the end of the leading identifier.
std::pair<std::string, std::string> split_word(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && is_identifier_char(text[i])) {
        ++i;
    }
    return {text.substr(0, i), trim(text.substr(i))};
}

bool read_whole_file(const std::string& path, std::string* content) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    *content = buffer.str();
    return true;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

bool IsMacroName(const std::string& name) {
    if (name.empty() || !is_identifier_start(name[0])) {
        return false;
    }
    for (char c : name) {
        if (!is_identifier_char(c)) {
            return false;
        }
    }
    return true;
}

ScriptSource::ScriptSource(std::vector<std::string> includeDirs)
    : includeDirs_(std::move(includeDirs)) {}

void ScriptSource::Define(const std::string& name, const std::string& body) {
    macros_[name] = Macro{false, body};
}

void ScriptSource::Load(const std::string& path) {
    scriptDir_ = fs::path(path).parent_path().string();
    read_file(path, true, 0, Token{});
}

std::string ScriptSource::FindResourceFile(const std::string& name, const Token& at) {
    std::string found = locate(name, fileNames_[0], false);
    if (found.empty()) {
        Fail(at, "cannot find file '" + name + "'");
    }
    add_dependency(found);
    return found;
}

void ScriptSource::add_dependency(const std::string& path) {
    if (dependencySet_.insert(path).second) {
        dependencies_.push_back(path);
    }
}

void ScriptSource::Fail(const Token& at, const std::string& reason) const {
    throw ScriptError{fileNames_.empty() ? std::string() : fileNames_[at.file], at.line, reason};
}

int ScriptSource::add_file_name(const std::string& path) {
    fileNames_.push_back(path);
    return static_cast<int>(fileNames_.size()) - 1;
}

void ScriptSource::read_file(const std::string& path, bool isScript, int depth,
                             const Token& includedAt) {
    std::error_code ignored;
    std::string canonical = fs::weakly_canonical(path, ignored).string();
    if (onceFiles_.count(canonical)) {
        return;
    }
    std::string content;
    // A directory reads as empty and a device may never end: only a file is a script.
    std::error_code error;
    if (isScript && fs::exists(path, error) && !fs::is_regular_file(path, error)) {
        throw ScriptError{path, 0, "the script is not a regular file"};
    }
    if (!read_whole_file(path, &content)) {
        if (depth == 0) {
            throw ScriptError{path, 0, "cannot open the script"};
        }
        Fail(includedAt, "cannot read '" + path + "'");
    }
    int fileIndex = add_file_name(path);
    add_dependency(path);

    std::vector<Conditional> conditionals;
    for (const LogicalLine& logical : split_lines(content, fileIndex)) {
        std::string text = trim(logical.text);
        if (!text.empty() && text[0] == '#') {
            directive(trim(text.substr(1)), fileIndex, logical.line, isScript, depth,
                      &conditionals);
            continue;
        }
        bool active = conditionals.empty() || conditionals.back().active;
        if (!isScript || !active || text.empty()) {
            continue;
        }
        expand_line(tokenize(text, fileIndex, logical.line), &tokens_, fileIndex, logical.line);
    }
    if (!conditionals.empty()) {
        Fail(Token{Token::kEnd, "", 0, fileIndex, conditionals.back().line}, "#if without #endif");
    }
}

// Joins spliced lines, drops comments (a block comment may run over several lines, which
// then form one logical line) and keeps the number of the line each logical line starts on.
std::vector<ScriptSource::LogicalLine> ScriptSource::split_lines(const std::string& content,
                                                                 int fileIndex) const {
    std::vector<LogicalLine> lines;
    std::string current;
    int line = 1;
    int start = 1;
    char quote = 0;
    bool blockComment = false;
    int commentLine = 0;
    for (std::size_t i = 0; i < content.size(); ++i) {
        char c = content[i];
        char next = i + 1 < content.size() ? content[i + 1] : '\0';
        if (c == '\\' &&
            (next == '\n' || (next == '\r' && i + 2 < content.size() && content[i + 2] == '\n'))) {
            i += next == '\r' ? 2 : 1;
            ++line;
            continue;
        }
        if (c == '\n') {
            ++line;
            if (blockComment) {
                continue;
            }
            quote = 0;
            lines.push_back({start, current});
            current.clear();
            start = line;
            continue;
        }
        if (blockComment) {
            if (c == '*' && next == '/') {
                blockComment = false;
                ++i;
                current += ' ';
            }
            continue;
        }
        if (quote) {
            current += c;
            if (c == '\\' && next != '\n' && next != '\0') {
                current += next;
                ++i;
            } else if (c == quote) {
                quote = 0;
            }
            continue;
        }
        if (c == '/' && next == '/') {
            while (i + 1 < content.size() && content[i + 1] != '\n') {
                ++i;
            }
            continue;
        }
        if (c == '/' && next == '*') {
            blockComment = true;
            commentLine = line;
            ++i;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        }
        current += c;
    }
    if (blockComment) {
        Fail(Token{Token::kEnd, "", 0, fileIndex, commentLine}, "unterminated comment");
    }
    if (!current.empty()) {
        lines.push_back({start, current});
    }
    return lines;
}

void ScriptSource::directive(const std::string& text, int fileIndex, int line, bool isScript,
                             int depth, std::vector<Conditional>* conditionals) {
    auto [name, rest] = split_word(text);
    Token at{Token::kEnd, "", 0, fileIndex, line};
    bool active = conditionals->empty() || conditionals->back().active;

    if (name == "if" || name == "ifdef" || name == "ifndef") {
        bool value = false;
        if (active) {
            if (name == "if") {
                value = evaluate_condition(rest, at);
            } else {
                auto [macro, extra] = split_word(rest);
                if (macro.empty() || !extra.empty()) {
                    Fail(at, "#" + name + " needs one name");
                }
                value = macros_.count(macro) == (name == "ifdef" ? 1u : 0u);
            }
        }
        conditionals->push_back({active && value, active && value, false, active, line});
        return;
    }
    if (name == "elif" || name == "else" || name == "endif") {
        if (conditionals->empty()) {
            Fail(at, "#" + name + " without #if");
        }
        Conditional& top = conditionals->back();
        if (name == "endif") {
            conditionals->pop_back();
            return;
        }
        if (top.seenElse) {
            Fail(at, "#" + name + " after #else");
        }
        if (name == "else") {
            top.seenElse = true;
            top.active = top.parentActive && !top.taken;
        } else {
            top.active = top.parentActive && !top.taken && evaluate_condition(rest, at);
        }
        top.taken = top.taken || top.active;
        return;
    }
    if (!active || name.empty()) {
        return;
    }

    if (name == "include") {
        include(rest, fileIndex, line, isScript, depth);
    } else if (name == "define") {
        define_from_directive(rest, at);
    } else if (name == "undef") {
        macros_.erase(split_word(rest).first);
    } else if (name == "pragma") {
        if (split_word(rest).first == "once") {
            std::error_code ignored;
            onceFiles_.insert(fs::weakly_canonical(fileNames_[fileIndex], ignored).string());
        } else if (rest.rfind("code_page", 0) == 0) {
            code_page(rest, at);
        }
    } else if (name == "error") {
        Fail(at, "#error " + rest);
    } else {
        Fail(at, "unknown directive #" + name);
    }
}

void ScriptSource::include(const std::string& rest, int fileIndex, int line, bool isScript,
                           int depth) {
    Token at{Token::kEnd, "", 0, fileIndex, line};
    if (rest.size() < 2) {
        Fail(at, "#include needs a file name");
    }
    char open = rest[0];
    char close = open == '<' ? '>' : '"';
    std::size_t end = rest.find(close, 1);
    if ((open != '<' && open != '"') || end == std::string::npos) {
        Fail(at, "#include needs \"file\" or <file>");
    }
    std::string name = rest.substr(1, end - 1);
    std::string found = locate(name, fileNames_[fileIndex], open == '<');
    if (found.empty()) {
        // Toolchain headers that an included header asks for hold no resource symbols.
        if (open == '<' && !isScript) {
            return;
        }
        Fail(at, "cannot find include file '" + name + "'");
    }
    if (depth + 1 > kMaxIncludeDepth) {
        Fail(at, "#include nested too deeply");
    }
    // As in the usual resource compilers, C sources and headers give definitions only, while
    // any other file (another script, one per language) gives resources too.
    std::string extension = fs::path(found).extension().string();
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    bool resources = isScript && extension != ".h" && extension != ".c";
    if (++inclusions_ > kMaxInclusions) {
        Fail(at, "more than " + std::to_string(kMaxInclusions) + " #include in all");
    }
    bool utf8 = utf8_;  // a code page chosen inside the file ends with it
    read_file(found, resources, depth + 1, at);
    utf8_ = utf8;
}

// "code_page(65001)" reads the strings that follow as UTF-8, "code_page(1252)" as they stand;
// either way they end up in 1252, the layer's ANSI code page.
void ScriptSource::code_page(const std::string& rest, const Token& at) {
    std::string value = trim(rest.substr(std::string("code_page").size()));
    if (value.size() < 2 || value.front() != '(' || value.back() != ')') {
        Fail(at, "#pragma code_page needs a number in parentheses");
    }
    value = trim(value.substr(1, value.size() - 2));
    if (value == "65001" || value == "1252") {
        utf8_ = value == "65001";
    } else {
        Fail(at, "code page " + value + " is not supported (65001 or 1252)");
    }
}

void ScriptSource::define_from_directive(const std::string& rest, const Token& at) {
    auto [name, afterName] = split_word(rest);
    if (!IsMacroName(name)) {
        Fail(at, "#define needs a name");
    }
    std::size_t nameEnd = name.size();  // rest starts with the name
    Macro macro;
    if (nameEnd < rest.size() && rest[nameEnd] == '(') {
        std::size_t close = rest.find(')', nameEnd);
        if (close == std::string::npos) {
            Fail(at, "unterminated parameter list of " + name);
        }
        macro.functionLike = true;
        macro.body = trim(rest.substr(close + 1));
    } else {
        macro.body = afterName;
    }
    macros_[name] = macro;
}

bool ScriptSource::evaluate_condition(const std::string& rest, const Token& at) {
    std::vector<Token> raw = tokenize(rest, at.file, at.line);
    // `defined NAME` and `defined(NAME)` are decided before any macro is expanded.
    std::vector<Token> resolved;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i].kind != Token::kIdentifier || raw[i].text != "defined") {
            resolved.push_back(raw[i]);
            continue;
        }
        bool paren = i + 1 < raw.size() && raw[i + 1].text == "(";
        std::size_t nameAt = i + (paren ? 2 : 1);
        if (nameAt >= raw.size() || raw[nameAt].kind != Token::kIdentifier ||
            (paren && (nameAt + 1 >= raw.size() || raw[nameAt + 1].text != ")"))) {
            Fail(at, "malformed 'defined' in #if");
        }
        Token value = raw[i];
        value.kind = Token::kNumber;
        value.value = macros_.count(raw[nameAt].text) ? 1 : 0;
        resolved.push_back(value);
        i = nameAt + (paren ? 1 : 0);
    }
    std::vector<Token> expanded;
    expand_line(resolved, &expanded, at.file, at.line);
    if (expanded.empty()) {
        Fail(at, "#if needs an expression");
    }
    std::size_t pos = 0;
    std::int64_t value = EvaluateExpression(*this, expanded, &pos, UnknownIdentifiers::kZero);
    if (pos != expanded.size()) {
        Fail(at, "unexpected '" + expanded[pos].text + "' in #if");
    }
    return value != 0;
}

std::vector<Token> ScriptSource::tokenize(const std::string& text, int fileIndex, int line) const {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        Token token{Token::kPunct, "", 0, fileIndex, line};
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (is_identifier_start(c)) {
            token.kind = Token::kIdentifier;
            while (i < text.size() && is_identifier_char(text[i])) {
                token.text += text[i++];
            }
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            read_number(text, &i, &token);
        } else if (c == '"') {
            read_string(text, &i, &token);
        } else {
            static const char* const kTwoChar[] = {"<<", ">>", "<=", ">=", "==", "!=", "&&", "||"};
            for (const char* op : kTwoChar) {
                if (text.compare(i, 2, op) == 0) {
                    token.text = op;
                }
            }
            if (token.text.empty()) {
                if (std::string(",|&^~!+-*/%()<>{}").find(c) == std::string::npos) {
                    Fail(token, std::string("unexpected character '") + c + "'");
                }
                token.text = std::string(1, c);
            }
            i += token.text.size();
        }
        tokens.push_back(token);
    }
    return tokens;
}

// A decimal or hexadecimal number with optional U and L suffixes, at most 32 bits.
void ScriptSource::read_number(const std::string& text, std::size_t* pos, Token* token) const {
    token->kind = Token::kNumber;
    std::size_t start = *pos;
    std::size_t i = start;
    bool hex = text.compare(i, 2, "0x") == 0 || text.compare(i, 2, "0X") == 0;
    if (hex) {
        i += 2;
    }
    std::uint64_t value = 0;
    int digits = 0;
    for (; i < text.size(); ++i, ++digits) {
        bool decimal = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        int digit = hex ? hex_digit(text[i]) : (decimal ? text[i] - '0' : -1);
        if (digit < 0) {
            break;
        }
        value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
        if (value > 0xFFFFFFFFull) {
            Fail(*token, "number too large");
        }
    }
    while (i < text.size() && std::string("LlUu").find(text[i]) != std::string::npos) {
        ++i;
    }
    if (digits == 0 || (i < text.size() && is_identifier_char(text[i]))) {
        Fail(*token, "malformed number '" + text.substr(start, i + 1 - start) + "'");
    }
    token->text = text.substr(start, i - start);
    token->value = static_cast<std::int64_t>(value);
    *pos = i;
}

// A string in double quotes: "" stands for one quote, and the usual backslash escapes work.
void ScriptSource::read_string(const std::string& text, std::size_t* pos, Token* token) const {
    static const std::pair<char, char> kEscapes[] = {
        {'n', '\n'}, {'t', '\t'}, {'r', '\r'}, {'a', '\a'}, {'\\', '\\'}, {'"', '"'}, {'\'', '\''}};
    token->kind = Token::kString;
    std::size_t i = *pos + 1;
    std::string literal;  // characters as written, up to the next escape
    auto flush = [&] {
        std::string converted;
        if (utf8_ && !PlatformUtf8ToAnsi(literal, &converted)) {
            Fail(*token, "string is not UTF-8 or holds a character outside code page 1252");
        }
        token->text += utf8_ ? converted : literal;
        literal.clear();
    };
    for (;;) {
        if (i >= text.size()) {
            Fail(*token, "unterminated string");
        }
        char c = text[i++];
        if (c != '\\' && c != '"') {
            literal += c;
            continue;
        }
        flush();
        if (c == '"' && i < text.size() && text[i] == '"') {
            token->text += '"';
            ++i;
        } else if (c == '"') {
            break;
        } else if (i < text.size() && text[i] == 'x') {
            int value = 0, count = 0;
            for (++i; i < text.size() && count < 2 && hex_digit(text[i]) >= 0; ++i, ++count) {
                value = value * 16 + hex_digit(text[i]);
            }
            if (count == 0) {
                Fail(*token, "\\x without hex digits in string");
            }
            token->text += static_cast<char>(value);
        } else {
            char escape = i < text.size() ? text[i++] : '\0';
            bool known = false;
            for (const auto& [letter, meaning] : kEscapes) {
                if (escape == letter) {
                    token->text += meaning;
                    known = true;
                }
            }
            if (!known) {
                Fail(*token, std::string("unknown escape \\") + escape + " in string");
            }
        }
    }
    *pos = i;
}

void ScriptSource::expand_line(const std::vector<Token>& raw, std::vector<Token>* out,
                               int fileIndex, int line) {
    std::set<std::string> active;
    expand(raw, out, &active, out->size() + kMaxLineTokens, fileIndex, line);
}

// Replaces object-like macros by their bodies, recursively; a macro is not expanded inside
// its own expansion. The expanded tokens carry the position of the line that used them.
// `limit` is the size `out` may not reach.
void ScriptSource::expand(const std::vector<Token>& raw, std::vector<Token>* out,
                          std::set<std::string>* active, std::size_t limit, int fileIndex,
                          int line) {
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const Token& token = raw[i];
        if (out->size() >= limit) {
            Fail(token, "the line has more than " + std::to_string(kMaxLineTokens) +
                            " tokens after macro expansion");
        }
        count_expanded(token);
        auto macro = token.kind == Token::kIdentifier ? macros_.find(token.text) : macros_.end();
        if (macro == macros_.end() || active->count(token.text)) {
            Token copy = token;
            copy.file = fileIndex;
            copy.line = line;
            out->push_back(copy);
            continue;
        }
        if (macro->second.functionLike) {
            if (i + 1 < raw.size() && raw[i + 1].text == "(") {
                Fail(token, "function-like macro '" + token.text + "' cannot be used here");
            }
            Token copy = token;
            copy.file = fileIndex;
            copy.line = line;
            out->push_back(copy);
            continue;
        }
        if (active->size() >= kMaxMacroDepth) {
            Fail(token, "macros nested too deeply");
        }
        active->insert(token.text);
        expand(tokenize(macro->second.body, fileIndex, line), out, active, limit, fileIndex, line);
        active->erase(token.text);
    }
}

void ScriptSource::count_expanded(const Token& token) {
    expandedBytes_ += token.text.size();
    if (++expandedTokens_ > kMaxScriptTokens) {
        Fail(token, "the script expands to more than " + std::to_string(kMaxScriptTokens) +
                        " tokens in all");
    }
    if (expandedBytes_ > kMaxScriptBytes) {
        Fail(token, "the script expands to more than " + std::to_string(kMaxScriptBytes) +
                        " bytes of tokens in all");
    }
}

std::string ScriptSource::locate(const std::string& name, const std::string& fromFile,
                                 bool angled) const {
    std::vector<fs::path> candidates;
    if (fs::path(name).is_absolute()) {
        candidates.push_back(name);
    } else {
        if (!angled) {
            candidates.push_back(fs::path(fromFile).parent_path() / name);
            candidates.push_back(fs::path(scriptDir_) / name);
        }
        for (const std::string& dir : includeDirs_) {
            candidates.push_back(fs::path(dir) / name);
        }
    }
    for (const fs::path& candidate : candidates) {
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) {
            return candidate.lexically_normal().string();
        }
    }
    return "";
}
