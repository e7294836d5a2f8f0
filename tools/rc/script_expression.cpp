// The integer expression evaluator of vexapeg-rc: C's binary operators by precedence
// climbing over a token stream, for #if conditions and the numbers of resource statements.
#include "tools/rc/script_expression.h"

#include <cstdint>
#include <string>
#include <utility>

int BinaryPrecedence(const Token& token) {
    if (token.kind != Token::kPunct) {
        return 0;
    }
    static const std::pair<const char*, int> kTable[] = {
        {"||", 1}, {"&&", 2}, {"|", 3}, {"^", 4},  {"&", 5},  {"==", 6},
        {"!=", 6}, {"<", 7},  {">", 7}, {"<=", 7}, {">=", 7}, {"<<", 8},
        {">>", 8}, {"+", 9},  {"-", 9}, {"*", 10}, {"/", 10}, {"%", 10}};
    for (const auto& [op, precedence] : kTable) {
        if (token.text == op) {
            return precedence;
        }
    }
    return 0;
}

namespace {

// Parentheses and unary operators nest no deeper: far more than a script needs, far less
// than the stack holds.
constexpr int kMaxNesting = 256;
constexpr const char* kWidthNote = " (values are signed 64-bit)";

struct ExpressionReader {
    const ScriptSource& source;
    const std::vector<Token>& tokens;
    std::size_t* pos;
    UnknownIdentifiers unknown;
    int depth = 0;

    const Token& peek() const {
        static const Token kEnd{};
        return *pos < tokens.size() ? tokens[*pos] : kEnd;
    }
    const Token& last() const { return tokens[*pos == 0 ? 0 : *pos - 1]; }

    std::int64_t primary() {
        if (*pos >= tokens.size()) {
            source.Fail(last(), "expression expected at end of input");
        }
        const Token& token = tokens[(*pos)++];
        if (token.kind == Token::kNumber) {
            return token.value;
        }
        if (token.kind == Token::kIdentifier) {
            if (unknown == UnknownIdentifiers::kZero) {
                return 0;
            }
            source.Fail(token, "'" + token.text + "' is not defined");
        }
        if (token.kind == Token::kString) {
            source.Fail(token, "number expected, found a string");
        }
        if (token.text != "(" && token.text != "-" && token.text != "+" && token.text != "~" &&
            token.text != "!") {
            source.Fail(token, "number expected, found '" + token.text + "'");
        }
        if (++depth > kMaxNesting) {
            source.Fail(token, "expression nested too deeply");
        }
        std::int64_t value = token.text == "(" ? parenthesized(token) : unary(token, primary());
        --depth;
        return value;
    }

    std::int64_t parenthesized(const Token& open) {
        std::int64_t value = binary(1);
        if (peek().text != ")") {
            source.Fail(open, "')' expected");
        }
        ++*pos;
        return value;
    }

    std::int64_t unary(const Token& op, std::int64_t value) const {
        if (op.text == "-") {
            if (value == INT64_MIN) {
                source.Fail(op,
                            "arithmetic overflow in -(" + std::to_string(value) + ")" + kWidthNote);
            }
            return -value;
        }
        if (op.text == "~") {
            return static_cast<std::int64_t>(~static_cast<std::uint32_t>(value));
        }
        if (op.text == "!") {
            return value == 0 ? 1 : 0;
        }
        return value;
    }

    std::int64_t binary(int minPrecedence) {
        std::int64_t left = primary();
        for (;;) {
            const Token& op = peek();
            int precedence = BinaryPrecedence(op);
            if (precedence == 0 || precedence < minPrecedence) {
                return left;
            }
            ++*pos;
            std::int64_t right = binary(precedence + 1);
            left = apply(op, left, right);
        }
    }

    [[noreturn]] void overflow(const Token& op, std::int64_t a, std::int64_t b) const {
        source.Fail(op, "arithmetic overflow in " + std::to_string(a) + " " + op.text + " " +
                            std::to_string(b) + kWidthNote);
    }

    // The arithmetic of a script is signed 64-bit; a result outside that range stops the
    // compiler rather than wrap, since no resource number comes near it.
    std::int64_t arithmetic(const Token& op, std::int64_t a, std::int64_t b) const {
        const std::string& o = op.text;
        std::int64_t result = 0;
        if (o == "+" && __builtin_add_overflow(a, b, &result)) {
            overflow(op, a, b);
        }
        if (o == "-" && __builtin_sub_overflow(a, b, &result)) {
            overflow(op, a, b);
        }
        if (o == "*" && __builtin_mul_overflow(a, b, &result)) {
            overflow(op, a, b);
        }
        if (o == "/" || o == "%") {
            if (b == 0) {
                source.Fail(op, "division by zero");
            }
            // The one quotient outside the range, INT64_MIN / -1; its remainder is 0.
            if (b == -1 && a == INT64_MIN) {
                if (o == "%") {
                    return 0;
                }
                overflow(op, a, b);
            }
            result = o == "/" ? a / b : a % b;
        }
        return result;
    }

    std::int64_t apply(const Token& op, std::int64_t a, std::int64_t b) const {
        const std::string& o = op.text;
        if (o == "+" || o == "-" || o == "*" || o == "/" || o == "%") {
            return arithmetic(op, a, b);
        }
        if ((o == "<<" || o == ">>") && (b < 0 || b > 31)) {
            source.Fail(op, "bad shift count");
        }
        if (o == "<<") {
            return static_cast<std::int64_t>(static_cast<std::uint32_t>(a) << b);
        }
        if (o == ">>") {
            return static_cast<std::int64_t>(static_cast<std::uint32_t>(a) >> b);
        }
        if (o == "||") {
            return (a || b) ? 1 : 0;
        }
        if (o == "&&") {
            return (a && b) ? 1 : 0;
        }
        if (o == "|") {
            return a | b;
        }
        if (o == "^") {
            return a ^ b;
        }
        if (o == "&") {
            return a & b;
        }
        return compare(o, a, b);
    }

    static std::int64_t compare(const std::string& o, std::int64_t a, std::int64_t b) {
        if (o == "==") {
            return a == b;
        }
        if (o == "!=") {
            return a != b;
        }
        if (o == "<") {
            return a < b;
        }
        if (o == ">") {
            return a > b;
        }
        return o == "<=" ? a <= b : a >= b;
    }
};

}  // namespace

std::int64_t EvaluateExpression(const ScriptSource& source, const std::vector<Token>& tokens,
                                std::size_t* pos, UnknownIdentifiers unknown, int minPrecedence) {
    ExpressionReader reader{source, tokens, pos, unknown};
    return reader.binary(minPrecedence);
}
