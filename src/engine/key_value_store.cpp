#include "engine/key_value_store.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace engine {

namespace {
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
            for (auto it = doc.begin(); it != doc.end(); ++it) {
                if (!it.value().is_number_integer()) {
                    ok = false;
                    break;
                }
                if (it.value().is_number_unsigned() &&
                    it.value().get<unsigned long long>() >
                        static_cast<unsigned long long>(INT_MAX)) {
                    ok = false;
                    break;
                }
                auto v = it.value().get<long long>();
                if (v < INT_MIN || v > INT_MAX) {
                    ok = false;
                    break;
                }
                values[it.key()] = static_cast<int>(v);
            }
        }
    }
    if (!ok) {
        std::string aside = _path + ".unreadable";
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
    return true;
}

}  // namespace engine
