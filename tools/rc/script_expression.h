// Integer expressions of a resource script: what #if tests and what a statement's numbers
// are written as, evaluated over the tokens ScriptSource produced.
#pragma once

#include "tools/rc/script_source.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// How an expression treats an identifier left over after macro expansion.
enum class UnknownIdentifiers {
    kError,  // a resource statement: every symbol must be defined
    kZero,   // #if, and statements whose values are only checked for form
};

// Reads an integer expression starting at tokens[*pos] and leaves *pos after it. It stops at
// the first token that cannot continue the expression (a comma, a keyword). Binary operators
// of lower precedence than `minPrecedence` end it too, so a caller can handle `|` itself.
// The operators are C's, except ?: ; unary NOT is left to the callers that allow it.
std::int64_t EvaluateExpression(const ScriptSource& source, const std::vector<Token>& tokens,
                                std::size_t* pos, UnknownIdentifiers unknown,
                                int minPrecedence = 1);
// The precedence EvaluateExpression gives a binary operator; 0 for anything else.
int BinaryPrecedence(const Token& token);
