// The integer expression evaluator of vexapeg-rc: C's binary operators by precedence
// climbing over a token stream, for #if conditions and the numbers of resource statements.
#include "tools/rc/script_expression.h"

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

struct ExpressionReader {
    const ScriptSource& source;
    const std::vector<Token>& tokens;
    std::size_t* pos;
    UnknownIdentifiers unknown;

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
        if (token.text == "(") {
            std::int64_t value = binary(1);
            if (peek().text != ")") {
                source.Fail(token, "')' expected");
            }
            ++*pos;
            return value;
        }
        if (token.text == "-") {
            return -primary();
        }
        if (token.text == "+") {
            return primary();
        }
        if (token.text == "~") {
            return static_cast<std::int64_t>(~static_cast<std::uint32_t>(primary()));
        }
        if (token.text == "!") {
            return primary() == 0 ? 1 : 0;
        }
        if (token.kind == Token::kString) {
            source.Fail(token, "number expected, found a string");
        }
        source.Fail(token, "number expected, found '" + token.text + "'");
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

    std::int64_t apply(const Token& op, std::int64_t a, std::int64_t b) {
        const std::string& o = op.text;
        if ((o == "/" || o == "%") && b == 0) {
            source.Fail(op, "division by zero");
        }
        if ((o == "<<" || o == ">>") && (b < 0 || b > 31)) {
            source.Fail(op, "bad shift count");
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
        if (o == "<=") {
            return a <= b;
        }
        if (o == ">=") {
            return a >= b;
        }
        if (o == "<<") {
            return static_cast<std::int64_t>(static_cast<std::uint32_t>(a) << b);
        }
        if (o == ">>") {
            return static_cast<std::int64_t>(static_cast<std::uint32_t>(a) >> b);
        }
        if (o == "+") {
            return a + b;
        }
        if (o == "-") {
            return a - b;
        }
        if (o == "*") {
            return a * b;
        }
        if (o == "/") {
            return a / b;
        }
        return a % b;
    }
};

}  // namespace

std::int64_t EvaluateExpression(const ScriptSource& source, const std::vector<Token>& tokens,
                                std::size_t* pos, UnknownIdentifiers unknown, int minPrecedence) {
    ExpressionReader reader{source, tokens, pos, unknown};
    return reader.binary(minPrecedence);
}
