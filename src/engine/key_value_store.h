#pragma once

// Persistent integer values by key. Values are kept in memory and written by flush(): to a
// temporary file that is synced and then renamed over the old file, so a crash at any moment
// leaves either the old or the new values. A file that cannot be read is renamed aside
// (".unreadable", then ".unreadable.2", ... so none is overwritten), logged, and the store starts
// empty; a readable file with a value that is no integer (or does not fit one) loses only that
// key, logged, and so does one whose entry cannot be read (a byte that is no UTF-8, a number
// beyond a double), whose damaged original is then kept aside as well. A file larger than
// kMaxFileBytes, or no regular file, is unreadable. A whole number written as 5.0 reads as 5.
//
// File: JSON object of integers, {"STEP_INDEX": 3, ...}, in the writable directory.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class KeyValueStore {
  public:
    static constexpr const char* kFileName = "keyvalues.json";
    // The largest store file read: a few dozen keys take a few hundred bytes.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

    // The store in the writable directory (loaded on first use).
    static KeyValueStore& getInstance();
    // Drops the instance without flushing (tests).
    static void resetInstance();

    explicit KeyValueStore(std::string path);

    // 0 (or `fallback`) for a key never written.
    int getIntegerForKey(const std::string& key) const { return getIntegerForKey(key, 0); }
    int getIntegerForKey(const std::string& key, int fallback) const;
    void setIntegerForKey(const std::string& key, int value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    // Writes the values durably; false (and logged) if that failed, the old file then stays.
    bool flush();
    const std::string& getPath() const { return _path; }
    // Every key written so far with its value, in key order.
    const std::map<std::string, int>& getAllValues() const { return _values; }

    // Called after every flush that wrote the file, whichever instance wrote it (a platform
    // that mirrors the writable directory elsewhere pushes it on then). Empty to stop.
    static void setFlushListener(std::function<void()> listener);

  private:
    void load();

    std::string _path;
    std::map<std::string, int> _values;
};

}  // namespace engine
