#pragma once
// XML property lists: a tree of values read with pugixml.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math.h"

namespace engine {

class PlistValue;
using PlistDict = std::map<std::string, PlistValue>;
using PlistArray = std::vector<PlistValue>;

class PlistValue {
  public:
    using Storage = std::variant<std::monostate, std::string, std::int64_t, double, bool, PlistDict,
                                 PlistArray, std::vector<std::uint8_t>>;

    PlistValue() = default;
    explicit PlistValue(Storage v) : value_(std::move(v)) {}

    bool isString() const { return std::holds_alternative<std::string>(value_); }
    bool isNumber() const {
        return std::holds_alternative<std::int64_t>(value_) ||
               std::holds_alternative<double>(value_);
    }
    bool isDict() const { return std::holds_alternative<PlistDict>(value_); }
    bool isArray() const { return std::holds_alternative<PlistArray>(value_); }
    bool isData() const { return std::holds_alternative<std::vector<std::uint8_t>>(value_); }

    // Typed reads; integers and reals convert to each other, a wrong type gives the fallback.
    // A real (or a number in a string) that is not finite or does not fit an integer gives the
    // fallback of asInteger, logged.
    std::string asString(const std::string& fallback = {}) const;
    double asReal(double fallback = 0) const;
    std::int64_t asInteger(std::int64_t fallback = 0) const;
    bool asBool(bool fallback = false) const;
    const PlistDict& asDict() const;
    const PlistArray& asArray() const;
    const std::vector<std::uint8_t>& asData() const;

    // Dict access: the value under key, or null when this is no dict or the key is absent.
    const PlistValue* find(const std::string& key) const;
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    double getReal(const std::string& key, double fallback = 0) const;
    std::int64_t getInteger(const std::string& key, std::int64_t fallback = 0) const;
    // An integer field that must lie in [lo, hi]: a value outside (or not finite) is logged
    // with `name` (the file) and the fallback is used.
    int getInt(const std::string& key, int fallback, int lo, int hi, const std::string& name) const;
    bool getBool(const std::string& key, bool fallback = false) const;

    const Storage& storage() const { return value_; }

  private:
    Storage value_;
};

// Parses the text of a property list. `name` names the file in log lines. A malformed document
// is logged and gives an empty optional.
std::optional<PlistValue> parsePlist(std::string_view xml, const std::string& name);

// Geometry strings used by atlases: "{x,y}", "{w,h}" and "{{x,y},{w,h}}".
std::optional<Vec2> parsePlistPoint(std::string_view text);
std::optional<Size> parsePlistSize(std::string_view text);
std::optional<Rect> parsePlistRect(std::string_view text);

}  // namespace engine
