#include "engine/key_value_store.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace engine {

namespace {
std::function<void()>& flushListener() {
    static std::function<void()> listener;
    return listener;
}

std::unique_ptr<KeyValueStore>& instanceSlot() {
    static std::unique_ptr<KeyValueStore> instance;
    return instance;
}
}  // namespace

KeyValueStore& KeyValueStore::getInstance() {
    auto& slot = instanceSlot();
    // Built on first use, and again after resetInstance(), which makes it load the file afresh.
    if (!slot) {
        slot =
            std::make_unique<KeyValueStore>(FileUtils::getInstance().getWritablePath() + kFileName);
    }
    return *slot;
}

void KeyValueStore::resetInstance() {
    instanceSlot().reset();
}

KeyValueStore::KeyValueStore(std::string path) : _path(std::move(path)) {
    load();
}

namespace {

// The value as a store integer, or nothing when it is no whole number that fits. A whole
// number written with a fraction or an exponent (5.0, 5e0) counts as that integer.
std::optional<int> storedInteger(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<unsigned long long>();
        return v > static_cast<unsigned long long>(INT_MAX)
                   ? std::nullopt
                   : std::optional<int>(static_cast<int>(v));
    }
    if (value.is_number_integer()) {
        const auto v = value.get<long long>();
        return v < INT_MIN || v > INT_MAX ? std::nullopt : std::optional<int>(static_cast<int>(v));
    }
    if (value.is_number_float()) {
        const double v = value.get<double>();
        return std::isfinite(v) && v == std::floor(v) && v >= INT_MIN && v <= INT_MAX
                   ? std::optional<int>(static_cast<int>(v))
                   : std::nullopt;
    }
    return std::nullopt;
}

// The members of a JSON object as text ("KEY": VALUE), split at the commas between them, for a
// file the parser refused: each member is then read on its own, so a stray byte or number costs
// only its own key. Nothing when the object itself is broken (truncated, not an object).
std::optional<std::vector<std::string_view>> objectMembers(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::size_t at = 0;
    while (at < text.size() && isSpace(text[at])) {
        ++at;
    }
    if (at == text.size() || text[at] != '{') {
        return std::nullopt;
    }
    std::vector<std::string_view> members;
    std::size_t start = ++at;
    int depth = 0;
    bool inString = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (inString) {
            if (c == '\\') {
                ++at;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        } else if ((c == ',' || c == '}') && depth == 0) {
            members.push_back(text.substr(start, at - start));
            start = at + 1;
            if (c == '}') {
                for (++at; at < text.size(); ++at) {
                    if (!isSpace(text[at])) {
                        return std::nullopt;
                    }
                }
                return members;
            }
        }
    }
    return std::nullopt;
}

// A free name beside `path` for a file set aside: ".unreadable", then ".unreadable.2", ...
std::string asideName(const std::string& path) {
    const std::string base = path + ".unreadable";
    std::error_code ec;
    std::string name = base;
    for (int n = 2; std::filesystem::exists(name, ec) && n < 100000; ++n) {
        name = base + "." + std::to_string(n);
    }
    return name;
}

}  // namespace

void KeyValueStore::load() {
    std::error_code ec;
    if (!std::filesystem::exists(_path, ec)) {
        return;
    }
    std::vector<std::uint8_t> bytes;
    bool ok = FileUtils::readWholeFile(_path, bytes, kMaxFileBytes);
    std::map<std::string, int> values;
    bool damaged = false;
    auto take = [&](const nlohmann::json& doc) {
        // One stray value costs only its own key.
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (auto v = storedInteger(it.value())) {
                values[it.key()] = *v;
            } else {
                log("key-value store %s: \"%s\" holds a%s %s, not an integer; dropped",
                    _path.c_str(), it.key().c_str(),
                    it.value().is_array() || it.value().is_object() ? "n" : "",
                    it.value().type_name());
            }
        }
    };
    if (ok) {
        auto doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (doc.is_object()) {
            take(doc);
        } else if (doc.is_discarded()) {
            // A byte that is no UTF-8, a lone surrogate, a number beyond a double: the members
            // are read one by one and only those that cannot be read are lost.
            const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            const auto members = objectMembers(text);
            ok = members.has_value();
            for (std::string_view member : members.value_or(std::vector<std::string_view>{})) {
                if (member.find_first_not_of(" \t\r\n") == std::string_view::npos) {
                    continue;
                }
                auto one = nlohmann::json::parse("{" + std::string(member) + "}", nullptr, false);
                if (one.is_object()) {
                    take(one);
                } else {
                    damaged = true;
                    log("key-value store %s: the entry at byte %zu cannot be read; dropped",
                        _path.c_str(), static_cast<std::size_t>(member.data() - text.data()));
                }
            }
        } else {
            ok = false;
        }
    }
    if (!ok) {
        // Each unreadable file is kept: an earlier one may hold progress worth recovering.
        const std::string aside = asideName(_path);
        std::filesystem::rename(_path, aside, ec);
        log("key-value store %s is unreadable; kept as %s, starting empty", _path.c_str(),
            ec ? "(could not rename)" : aside.c_str());
        return;
    }
    if (damaged) {
        // The file is replaced at the next flush: the damaged original is kept beside it.
        const std::string aside = asideName(_path);
        const bool kept = FileUtils::writeFileAtomically(aside, bytes.data(), bytes.size());
        log("key-value store %s is damaged; kept the rest, the original as %s", _path.c_str(),
            kept ? aside.c_str() : "(could not copy)");
    }
    _values = std::move(values);
}

int KeyValueStore::getIntegerForKey(const std::string& key, int fallback) const {
    auto it = _values.find(key);
    return it == _values.end() ? fallback : it->second;
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    _values[key] = value;
}

bool KeyValueStore::hasKey(const std::string& key) const {
    return _values.count(key) != 0;
}

void KeyValueStore::deleteKey(const std::string& key) {
    _values.erase(key);
}

bool KeyValueStore::flush() {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [k, v] : _values) {
        doc[k] = v;
    }
    std::string text = doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::error_code ec;
    auto dir = std::filesystem::path(_path).parent_path();
    if (!dir.empty()) {
        std::filesystem::create_directories(dir, ec);
    }
    if (!FileUtils::writeFileAtomically(_path, text.data(), text.size())) {
        log("key-value store: flush to %s failed", _path.c_str());
        return false;
    }
    if (const auto& listener = flushListener()) {
        listener();
    }
    return true;
}

void KeyValueStore::setFlushListener(std::function<void()> listener) {
    flushListener() = std::move(listener);
}

}  // namespace engine
