/*
 * Screens the start of the text by hand, then lets strtod convert a copy and takes the result only
 * when it used up the whole text.
 */
#include "engine/decimal_text.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace engine {

std::optional<double> parseDecimal(std::string_view text) {
    // strtod takes more than a decimal number: leading blanks, a '+', hexadecimal.
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-') {
        digits.remove_prefix(1);
    }
    if (digits.empty()) {
        return std::nullopt;
    }
    const char first = digits.front();
    const bool decimalStart = (first >= '0' && first <= '9') || first == '.';
    // Lets inf and nan spellings reach strtod; other words with these initials fail the end check.
    const bool wordStart = first == 'i' || first == 'I' || first == 'n' || first == 'N';
    if (!decimalStart && !wordStart) {
        return std::nullopt;
    }
    if (digits.size() > 1 && first == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        return std::nullopt;
    }
    const std::string copy(text);  // strtod needs the terminating zero
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    // Trailing text leaves end short of the copy's end; a range error shows in errno, which strtod
    // never clears itself.
    if (end != copy.c_str() + copy.size() || errno == ERANGE) {
        return std::nullopt;
    }
    return value;
}

}  // namespace engine
