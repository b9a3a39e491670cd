#include "engine/key_value_store.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <optional>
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

// The value as a store integer, or nothing when it is no whole number that fits.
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
    bool ok = FileUtils::readWholeFile(_path, bytes);
    std::map<std::string, int> values;
    if (ok) {
        auto doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            ok = false;
        } else {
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
