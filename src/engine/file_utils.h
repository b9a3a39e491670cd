#pragma once

// Resource lookup and file access. Relative search paths are taken relative to the resource
// root; names are looked up in each search path in order, then as given (relative to the
// resource root, or absolute). Lookups are cached. Missing files give empty results and a log
// line, never an exception.

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
  public:
    static FileUtils& getInstance();
    // Forgets search paths, roots and the cache (tests).
    static void resetInstance();

    FileUtils();

    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return _resourceRoot; }
    // Appends (or, with front, prepends) a search path; relative paths are under the root.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // Full path of an existing file, or "" when no search path has it.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;
    static bool isAbsolutePath(const std::string& path);

    // Whole file contents; empty (and logged) when missing or unreadable.
    std::vector<std::uint8_t> getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;

    // The writable directory, ending in '/'. Default: $XDG_DATA_HOME/safari-road-trip/ (or
    // ~/.local/share/safari-road-trip/), created on first use.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);
    // Path of a plain file name inside the writable directory; "" for names that would leave
    // it (separators, "..", absolute paths).
    std::string writablePathFor(const std::string& name) const;

    // Files read whole are refused past this size unless the caller states a bound of its own.
    static constexpr std::size_t kMaxReadBytes = std::size_t{32} << 20;
    // Reads a whole regular file by path, of at most `maxBytes`. False when it is missing or
    // cannot be read, and (logged) when it is no regular file (a named pipe is never waited on)
    // or is larger; nothing is read then.
    static bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& out,
                              std::size_t maxBytes = kMaxReadBytes);
    // Writes a whole file atomically: into "PATH.tmp", created afresh (a file or link already
    // there is removed, never written through), every write, the sync and the close checked,
    // then renamed over the old file. On any failure the old file stays, the temporary one is
    // removed and false is returned (logged).
    static bool writeFileAtomically(const std::string& path, const void* data, std::size_t size);
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;

    void purgeCachedEntries();

  private:
    std::string resolveSearchPath(const std::string& path) const;

    mutable std::mutex _mutex;
    std::string _resourceRoot;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
    mutable std::unordered_map<std::string, std::string> _fullPathCache;
};

}  // namespace engine
