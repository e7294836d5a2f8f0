// The reading half of vexapeg-rc: turns a resource script and the headers it includes into
// one stream of tokens. It runs the preprocessor (#include, #define, #undef, the #if family,
// #pragma once, comments, line splices) and expands object-like macros, so the statement
// parser sees numbers where the script wrote symbols.
#pragma once

#include "tools/rc/resource_model.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// A name #define and -D accept: an identifier, as in C.
bool IsMacroName(const std::string& name);

struct Token {
    enum Kind { kEnd, kIdentifier, kNumber, kString, kPunct };
    Kind kind = kEnd;
    std::string text;        // identifier or punctuator as written; a string's decoded value
    std::int64_t value = 0;  // a number's value
    int file = 0;            // index for ScriptSource::FileName
    int line = 0;
};

class ScriptSource {
public:
    explicit ScriptSource(std::vector<std::string> includeDirs);

    // A macro given on the command line; the body is tokenized when the macro is used.
    void Define(const std::string& name, const std::string& body);
    // Reads the script and the files it includes. The script's lines and those of the scripts
    // it includes become tokens; included headers (.h, .c) contribute their preprocessor
    // definitions and nothing else, the way a C header full of declarations can be shared
    // with the program. Throws ScriptError.
    void Load(const std::string& path);

    const std::vector<Token>& Tokens() const { return tokens_; }
    const std::string& FileName(int index) const { return fileNames_[index]; }
    // Every file read so far, the script first: what the generated code depends on.
    const std::vector<std::string>& Dependencies() const { return dependencies_; }

    // A file named by a statement of the script (a bitmap, an icon): looked up beside the
    // script, then on the include path. Throws ScriptError at `at` when it is nowhere.
    std::string FindResourceFile(const std::string& name, const Token& at);

    [[noreturn]] void Fail(const Token& at, const std::string& reason) const;

private:
    struct Macro {
        bool functionLike = false;
        std::string body;
    };
    struct Conditional {
        bool active;  // lines are being read
        bool taken;   // some branch of this #if was taken
        bool seenElse;
        bool parentActive;  // the region around the #if is being read
        int line;
    };
    struct LogicalLine {
        int line;
        std::string text;
    };

    void read_file(const std::string& path, bool isScript, int depth, const Token& includedAt);
    std::vector<LogicalLine> split_lines(const std::string& content, int fileIndex) const;
    void directive(const std::string& text, int fileIndex, int line, bool isScript, int depth,
                   std::vector<Conditional>* conditionals);
    void include(const std::string& rest, int fileIndex, int line, bool isScript, int depth);
    void code_page(const std::string& rest, const Token& at);
    void define_from_directive(const std::string& rest, const Token& at);
    bool evaluate_condition(const std::string& rest, const Token& at);
    std::vector<Token> tokenize(const std::string& text, int fileIndex, int line) const;
    void read_number(const std::string& text, std::size_t* pos, Token* token) const;
    void read_string(const std::string& text, std::size_t* pos, Token* token) const;
    void expand_line(const std::vector<Token>& raw, std::vector<Token>* out, int fileIndex,
                     int line);
    void expand(const std::vector<Token>& raw, std::vector<Token>* out,
                std::set<std::string>* active, std::size_t limit, int fileIndex, int line);
    void count_expanded(const Token& token);
    void add_dependency(const std::string& path);
    std::string locate(const std::string& name, const std::string& fromFile, bool angled) const;
    int add_file_name(const std::string& path);

    std::vector<std::string> includeDirs_;
    std::map<std::string, Macro> macros_;
    std::vector<std::string> fileNames_;
    std::vector<std::string> dependencies_;
    std::set<std::string> dependencySet_;
    // What the whole compile has expanded and read so far, against its bounds.
    std::size_t expandedTokens_ = 0;
    std::size_t expandedBytes_ = 0;
    int inclusions_ = 0;
    std::set<std::string> onceFiles_;
    std::string scriptDir_;
    std::vector<Token> tokens_;
    bool utf8_ = false;  // strings are read as UTF-8 (#pragma code_page(65001))
};
