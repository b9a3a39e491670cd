#pragma once

// Reads a decimal number written in the C locale, the whole text or nothing:
//
//   engine::parseDecimal("2.5")    // 2.5
//   engine::parseDecimal("-1e3")   // -1000
//   engine::parseDecimal(" 2")     // nullopt: blanks, a '+', hex and trailing text are refused
//   engine::parseDecimal("1e999")  // nullopt: out of range
//
// It stands where std::from_chars for double would, which not every standard library the
// game builds with has.

#include <optional>
#include <string_view>

namespace engine {

std::optional<double> parseDecimal(std::string_view text);

}  // namespace engine
