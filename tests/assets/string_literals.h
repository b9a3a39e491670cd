/*
 * Walks the text once and jumps over each comment or literal as a whole, so a quote inside one of
 * them cannot start another literal. A branch that passes newlines must count them, or later line
 * numbers drift. It must also leave i on the last character it used, since the loop adds one.
 */
#pragma once
// The string literals of a C++ source text, outside comments and character literals.

#include <string>
#include <vector>

namespace assets_test {

struct Literal {
    // The text as written in the source: escapes are not resolved, and the enclosing quotes and
    // raw delimiters are left out.
    std::string text;
    int line = 0;
};

inline std::vector<Literal> stringLiterals(const std::string& src) {
    std::vector<Literal> out;
    int line = 1;
    for (size_t i = 0; i < src.size(); ++i) {
        const char c = src[i];
        const char next = i + 1 < src.size() ? src[i + 1] : '\0';
        if (c == '\n') {
            ++line;
        } else if (c == '/' && next == '/') {
            while (i < src.size() && src[i] != '\n') {
                ++i;
            }
            // Steps back so that the loop meets the newline itself and counts it.
            --i;
        } else if (c == '/' && next == '*') {
            i += 2;
            while (i + 1 < src.size() && !(src[i] == '*' && src[i + 1] == '/')) {
                line += src[i] == '\n' ? 1 : 0;
                ++i;
            }
            ++i;
        } else if (c == '"' && i > 0 && src[i - 1] == 'R') {
            // Raw string R"delim( ... )delim"
            const size_t open = src.find('(', i);
            if (open == std::string::npos) {
                break;
            }
            // For R"js(...)js" the end mark is )js", so a plain quote inside the text does not end
            // it.
            const std::string close = ")" + src.substr(i + 1, open - i - 1) + "\"";
            const size_t end = src.find(close, open);
            const std::string text =
                src.substr(open + 1, (end == std::string::npos ? src.size() : end) - open - 1);
            out.push_back({text, line});
            for (char ch : text) {
                line += ch == '\n' ? 1 : 0;
            }
            i = end == std::string::npos ? src.size() : end + close.size() - 1;
        } else if (c == '\'' || c == '"') {
            const int start = line;
            std::string text;
            for (++i; i < src.size() && src[i] != c; ++i) {
                if (src[i] == '\\' && i + 1 < src.size()) {
                    text += src[i];
                    ++i;
                }
                line += src[i] == '\n' ? 1 : 0;
                text += src[i];
            }
            if (c == '"') {
                out.push_back({text, start});
            }
        }
    }
    return out;
}

}  // namespace assets_test
