/*
 * Turns property-list XML into a tree of PlistValue and reads typed values back out of it.
 * parsePlist() loads the text, takes the first element under the root and descends through
 * parseValue() and parseDict(), which call each other for nested containers. A ParseError thrown
 * at any depth is caught in parsePlist(), logged and turned into an empty optional, so a caller
 * gets the whole tree or nothing. The reads answer a wrong type or a missing key with a fallback,
 * a null pointer or a shared empty container. The geometry parsers at the end work on plain
 * strings, apart from the tree.
 */
#include "engine/plist.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/codec.h"
#include "engine/log.h"

namespace engine {

namespace {

// asDict(), asArray() and asData() return references, so a value of another type needs an empty
// object that outlives the call.
const PlistDict kEmptyDict;
const PlistArray kEmptyArray;
const std::vector<std::uint8_t> kEmptyData;

// Carries the reason only; parsePlist() adds the file name when it logs.
struct ParseError {
    std::string message;
};

// The view is made from a C string and so holds no NUL, which strchr would count as a match.
std::string trimmed(const char* s) {
    std::string_view v(s);
    while (!v.empty() && std::strchr(" \t\r\n", v.front()))
        v.remove_prefix(1);
    while (!v.empty() && std::strchr(" \t\r\n", v.back()))
        v.remove_suffix(1);
    return std::string(v);
}

PlistValue parseValue(const pugi::xml_node& node, int depth);

// Walks the children as key and value pairs. Nodes that are not elements, such as comments and
// white space, are skipped before a key and between a key and its value.
PlistValue parseDict(const pugi::xml_node& node, int depth) {
    PlistDict dict;
    pugi::xml_node child = node.first_child();
    while (child) {
        if (child.type() != pugi::node_element) {
            child = child.next_sibling();
            continue;
        }
        if (std::strcmp(child.name(), "key") != 0) {
            throw ParseError{std::string("expected <key> in <dict>, found <") + child.name() + ">"};
        }
        std::string key = child.child_value();
        pugi::xml_node value = child.next_sibling();
        while (value && value.type() != pugi::node_element)
            value = value.next_sibling();
        if (!value)
            throw ParseError{"key \"" + key + "\" has no value"};
        // Without this test a missing value would be reported as an unknown element instead of
        // naming the key that lacks one.
        if (std::strcmp(value.name(), "key") == 0) {
            throw ParseError{"key \"" + key + "\" is followed by another key"};
        }
        // A repeated key keeps its last value.
        dict.insert_or_assign(std::move(key), parseValue(value, depth + 1));
        child = value.next_sibling();
    }
    return PlistValue(PlistValue::Storage(std::move(dict)));
}

// depth is 0 for the top element and grows by one per container. The limit bounds the recursion,
// so a deeply nested document ends in an error and not in an exhausted stack.
PlistValue parseValue(const pugi::xml_node& node, int depth) {
    if (depth > 64)
        throw ParseError{"nesting too deep"};
    const std::string tag = node.name();
    if (tag == "dict")
        return parseDict(node, depth);
    if (tag == "array") {
        PlistArray array;
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_element)
                array.push_back(parseValue(child, depth + 1));
        }
        return PlistValue(PlistValue::Storage(std::move(array)));
    }
    if (tag == "string")
        return PlistValue(PlistValue::Storage(std::string(node.child_value())));
    if (tag == "true")
        return PlistValue(PlistValue::Storage(true));
    if (tag == "false")
        return PlistValue(PlistValue::Storage(false));
    if (tag == "integer" || tag == "real") {
        const std::string text = trimmed(node.child_value());
        // An empty number element counts as integer 0, for <real> as well.
        if (text.empty())
            return PlistValue(PlistValue::Storage(std::int64_t{0}));
        // The conversion functions set errno on a range error but do not clear it on success, so
        // it is reset before each use.
        errno = 0;
        char* end = nullptr;
        if (tag == "integer") {
            const long long v = std::strtoll(text.c_str(), &end, 10);
            // Text that does not fit falls through to the real: "1.5" in an <integer> becomes 1.5,
            // and 9223372036854775808 becomes a double.
            if (end && *end == '\0' && errno == 0) {
                return PlistValue(PlistValue::Storage(static_cast<std::int64_t>(v)));
            }
        }
        errno = 0;
        const double d = std::strtod(text.c_str(), &end);
        // The whole text must be used up, so "12abc" is an error. strtod does accept "inf" and
        // "nan", so a stored real need not be finite.
        if (!end || *end != '\0' || errno == ERANGE) {
            throw ParseError{"<" + tag + "> holds \"" + text + "\", not a number"};
        }
        return PlistValue(PlistValue::Storage(d));
    }
    if (tag == "data") {
        auto bytes = base64Decode(node.child_value());
        if (!bytes)
            throw ParseError{"<data> is not valid base64"};
        return PlistValue(PlistValue::Storage(std::move(*bytes)));
    }
    // Dates stay text, so isString() is true for them.
    if (tag == "date")
        return PlistValue(PlistValue::Storage(std::string(node.child_value())));
    throw ParseError{"unknown element <" + tag + ">"};
}

// Splits "{a,b}" into its numbers; nested braces are flattened.
bool parseNumbers(std::string_view text, float* out, int count) {
    // Separators are skipped wherever they stand and the grouping is not checked: "{{1,2},{3,4}}"
    // and "1 2 3 4" give the same four numbers.
    int n = 0;
    // strtod needs a terminating NUL, which a string_view does not promise.
    std::string buf(text);
    const char* p = buf.c_str();
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        const double v = std::strtod(p, &end);
        if (end == p)
            return false;
        // Checked before the write, so a surplus number cannot run past the end of out.
        if (n >= count)
            return false;
        out[n++] = static_cast<float>(v);
        p = end;
    }
    // Too few numbers fail as well. out may then be partly filled, so it is valid only when this
    // returns true.
    return n == count;
}

}  // namespace

// Numbers and booleans are not turned into text; they give the fallback.
std::string PlistValue::asString(const std::string& fallback) const {
    if (auto* s = std::get_if<std::string>(&value_))
        return *s;
    return fallback;
}

double PlistValue::asReal(double fallback) const {
    if (auto* d = std::get_if<double>(&value_))
        return *d;
    if (auto* i = std::get_if<std::int64_t>(&value_))
        return static_cast<double>(*i);
    if (auto* b = std::get_if<bool>(&value_))
        return *b ? 1.0 : 0.0;
    if (auto* s = std::get_if<std::string>(&value_)) {
        char* end = nullptr;
        const double v = std::strtod(s->c_str(), &end);
        // A leading number is enough here: "12px" gives 12, while "px" gives the fallback.
        if (end != s->c_str())
            return v;
    }
    return fallback;
}

namespace {

// The real as an integer (towards zero), or nothing when it is not finite or does not fit.
std::optional<std::int64_t> integerOf(double v) {
    // 2^63: the first real above every int64.
    constexpr double kLimit = 9223372036854775808.0;
    // The lower bound is itself a valid int64 and is let through, the upper one is not. Converting
    // a real outside this range would be undefined.
    if (!std::isfinite(v) || v >= kLimit || v < -kLimit)
        return std::nullopt;
    return static_cast<std::int64_t>(v);
}

}  // namespace

// A stored integer is returned directly, since a detour through double would lose digits beyond
// 2^53. Reals and numeric strings are cut towards zero: "3.9" gives 3.
std::int64_t PlistValue::asInteger(std::int64_t fallback) const {
    if (auto* i = std::get_if<std::int64_t>(&value_))
        return *i;
    if (auto* b = std::get_if<bool>(&value_))
        return *b ? 1 : 0;
    double real = 0;
    if (auto* d = std::get_if<double>(&value_)) {
        real = *d;
    } else if (auto* s = std::get_if<std::string>(&value_)) {
        char* end = nullptr;
        real = std::strtod(s->c_str(), &end);
        if (end == s->c_str())
            return fallback;
    } else {
        // A wrong type gives the fallback silently; only a number that does not fit is logged.
        return fallback;
    }
    if (auto i = integerOf(real))
        return *i;
    log("plist: the number %g does not fit an integer; using %lld", real,
        static_cast<long long>(fallback));
    return fallback;
}

bool PlistValue::asBool(bool fallback) const {
    if (auto* b = std::get_if<bool>(&value_))
        return *b;
    if (isNumber())
        return asReal() != 0;
    // The comparison is exact, so other text such as "yes" is false and does not give the
    // fallback.
    if (auto* s = std::get_if<std::string>(&value_))
        return *s == "true" || *s == "1";
    return fallback;
}

// The reference points into this value, or to the shared empty dict, so it must not be kept longer
// than the value.
const PlistDict& PlistValue::asDict() const {
    if (auto* d = std::get_if<PlistDict>(&value_))
        return *d;
    return kEmptyDict;
}

const PlistArray& PlistValue::asArray() const {
    if (auto* a = std::get_if<PlistArray>(&value_))
        return *a;
    return kEmptyArray;
}

const std::vector<std::uint8_t>& PlistValue::asData() const {
    if (auto* d = std::get_if<std::vector<std::uint8_t>>(&value_))
        return *d;
    return kEmptyData;
}

// The pointer leads into the dict itself and is valid only while this value lives and keeps the
// entry.
const PlistValue* PlistValue::find(const std::string& key) const {
    auto* d = std::get_if<PlistDict>(&value_);
    if (!d)
        return nullptr;
    auto it = d->find(key);
    return it == d->end() ? nullptr : &it->second;
}

// The fallback covers both an absent key and a value of the wrong type, as in the getters below.
std::string PlistValue::getString(const std::string& key, const std::string& fallback) const {
    const PlistValue* v = find(key);
    return v ? v->asString(fallback) : fallback;
}

double PlistValue::getReal(const std::string& key, double fallback) const {
    const PlistValue* v = find(key);
    return v ? v->asReal(fallback) : fallback;
}

std::int64_t PlistValue::getInteger(const std::string& key, std::int64_t fallback) const {
    const PlistValue* v = find(key);
    return v ? v->asInteger(fallback) : fallback;
}

int PlistValue::getInt(const std::string& key, int fallback, int lo, int hi,
                       const std::string& name) const {
    const PlistValue* v = find(key);
    if (!v)
        return fallback;
    // Through a real, so that one of any size (or none, NaN) is checked before it is converted.
    const double real = v->asReal(std::numeric_limits<double>::quiet_NaN());
    // The negated form matters: comparisons with NaN are false, so NaN lands here too. A wrong
    // type arrives as NaN and is therefore logged, while an absent key is not.
    if (!(real >= lo && real <= hi)) {
        log("plist %s: %s %g is outside %d to %d; using %d", name.c_str(), key.c_str(), real, lo,
            hi, fallback);
        return fallback;
    }
    // Cut towards zero after the check: 3.7 within 0 to 10 gives 3.
    return static_cast<int>(real);
}

bool PlistValue::getBool(const std::string& key, bool fallback) const {
    const PlistValue* v = find(key);
    return v ? v->asBool(fallback) : fallback;
}

std::optional<PlistValue> parsePlist(std::string_view xml, const std::string& name) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        log("plist %s: malformed XML (%s at offset %d)", name.c_str(), result.description(),
            static_cast<int>(result.offset));
        return std::nullopt;
    }
    pugi::xml_node root = doc.child("plist");
    if (!root) {
        log("plist %s: no <plist> root element", name.c_str());
        return std::nullopt;
    }
    // Comments may precede the value. Elements after the first one are ignored.
    pugi::xml_node top = root.first_child();
    while (top && top.type() != pugi::node_element)
        top = top.next_sibling();
    if (!top) {
        log("plist %s: empty <plist>", name.c_str());
        return std::nullopt;
    }
    try {
        return parseValue(top, 0);
    } catch (const ParseError& e) {
        log("plist %s: %s", name.c_str(), e.message.c_str());
        return std::nullopt;
    }
}

// Needs exactly two numbers: "{3,4}" gives x 3 and y 4.
std::optional<Vec2> parsePlistPoint(std::string_view text) {
    float v[2];
    if (!parseNumbers(text, v, 2))
        return std::nullopt;
    return Vec2{v[0], v[1]};
}

std::optional<Size> parsePlistSize(std::string_view text) {
    float v[2];
    if (!parseNumbers(text, v, 2))
        return std::nullopt;
    return Size{v[0], v[1]};
}

// Origin first, then size: "{{1,2},{30,40}}" is 30 wide and 40 high at (1, 2).
std::optional<Rect> parsePlistRect(std::string_view text) {
    float v[4];
    if (!parseNumbers(text, v, 4))
        return std::nullopt;
    return Rect{Vec2{v[0], v[1]}, Size{v[2], v[3]}};
}

}  // namespace engine
