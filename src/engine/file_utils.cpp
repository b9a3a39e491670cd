/*
 * Finds resource files by name, reads them whole and replaces files on disk in one step. A lookup
 * tries the cache, then the search paths, then the resource root, and getDataFromFile hands the
 * path found to readWholeFile; writing and removing take their path as given. The setters hold the
 * mutex, and those for the root and search paths also empty the cache, because its entries were
 * built from the old values. Failures come back as false or as an empty result.
 */
#include "engine/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
std::unique_ptr<FileUtils>& instanceSlot() {
    static std::unique_ptr<FileUtils> instance;
    return instance;
}

// An empty string stays empty instead of becoming "/", so an empty writable path can still stand
// for the default one.
std::string withSlash(std::string p) {
    if (!p.empty() && p.back() != '/') {
        p.push_back('/');
    }
    return p;
}

// The error_code overload reports trouble such as a forbidden directory as false instead of
// throwing. Symbolic links are followed.
bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    // A relative XDG_DATA_HOME is ignored. With HOME=/home/ann and no XDG_DATA_HOME the result is
    // /home/ann/.local/share/safari-road-trip/.
    if (xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home != nullptr && home[0] != '\0' ? home : "/tmp") + "/.local/share";
    }
    return withSlash(withSlash(base) + "safari-road-trip");
}

// fsync of the directory holding `path`, so a rename into it survives a crash.
void syncDirectoryOf(const std::string& path) {
    std::string dir = fs::path(path).parent_path().string();
    // A bare file name has no parent part; its directory is the current one.
    if (dir.empty()) {
        dir = ".";
    }
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
}  // namespace

FileUtils& FileUtils::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot = std::make_unique<FileUtils>();
    }
    return *slot;
}

// Destroys the object, so references taken from getInstance() earlier must not be used afterwards.
// The next getInstance() starts again from the current directory.
void FileUtils::resetInstance() {
    instanceSlot().reset();
}

FileUtils::FileUtils() {
    std::error_code ec;
    _resourceRoot = withSlash(fs::current_path(ec).string());
}

void FileUtils::setResourceRoot(const std::string& root) {
    std::lock_guard<std::mutex> lock(_mutex);
    _resourceRoot = withSlash(root);
    _fullPathCache.clear();
}

// Takes no lock itself: fullPathForFilename calls it with the non-recursive mutex already held.
// Search paths are stored as given and resolved here, so they follow a later change of the root.
std::string FileUtils::resolveSearchPath(const std::string& path) const {
    if (isAbsolutePath(path)) {
        return withSlash(path);
    }
    return withSlash(_resourceRoot + path);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (front) {
        _searchPaths.insert(_searchPaths.begin(), path);
    } else {
        _searchPaths.push_back(path);
    }
    // A new path, above all one at the front, may now supply a name that was found elsewhere
    // before.
    _fullPathCache.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(_mutex);
    _searchPaths = paths;
    _fullPathCache.clear();
}

bool FileUtils::isAbsolutePath(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) {
        return "";
    }
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _fullPathCache.find(filename);
    if (it != _fullPathCache.end()) {
        return it->second;
    }
    std::string found;
    if (isAbsolutePath(filename)) {
        if (isRegularFile(filename)) {
            found = filename;
        }
    } else {
        // The first match wins. With root "/game/", search path "hd" and name "car.png",
        // "/game/hd/car.png" is tried before "/game/car.png".
        for (const auto& sp : _searchPaths) {
            std::string candidate = resolveSearchPath(sp) + filename;
            if (isRegularFile(candidate)) {
                found = candidate;
                break;
            }
        }
        if (found.empty()) {
            std::string candidate = _resourceRoot + filename;
            if (isRegularFile(candidate)) {
                found = candidate;
            }
        }
    }
    // Only hits are cached: files written later (downloads, saved pictures) must be found.
    if (!found.empty()) {
        _fullPathCache.emplace(filename, found);
    }
    return found;
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

// Looks under the resource root only; the search paths play no part.
bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::error_code ec;
    std::string p = isAbsolutePath(path) ? path : _resourceRoot + path;
    return fs::is_directory(p, ec);
}

// An existing file of zero bytes also gives an empty vector, so callers that must tell it from a
// missing one need isFileExist.
std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        log("file not found: %s", filename.c_str());
        return {};
    }
    std::vector<std::uint8_t> data;
    if (!readWholeFile(path, data)) {
        log("cannot read file: %s", path.c_str());
        return {};
    }
    return data;
}

bool FileUtils::readWholeFile(const std::string& path, std::vector<std::uint8_t>& out,
                              std::size_t maxBytes) {
    out.clear();
    // Without blocking: opening a named pipe for reading would wait for a writer for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    // Checked on the open descriptor rather than the path, so the file tested is the very file
    // that is read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        log("file %s is not a regular file; not read", path.c_str());
        ::close(fd);
        return false;
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        log("file %s holds %lld bytes, more than the %zu read at most; not read", path.c_str(),
            static_cast<long long>(info.st_size), maxBytes);
        ::close(fd);
        return false;
    }
    // The size only saves reallocations; the loop below reads until end of file, whatever the size
    // said.
    out.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the call before any data came; the read is simply repeated.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        // A file that grows while it is read is held to the same bound.
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            log("file %s grew past the %zu bytes read at most; not read", path.c_str(), maxBytes);
            ok = false;
            break;
        }
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    // Callers never see part of a file: a failed read empties what was gathered.
    if (!ok) {
        out.clear();
    }
    return ok;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    auto data = getDataFromFile(filename);
    return std::string(data.begin(), data.end());
}

std::string FileUtils::getWritablePath() const {
    std::string path;
    {
        // The lock covers only the copy of the path, not the disk work below.
        std::lock_guard<std::mutex> lock(_mutex);
        path = _writablePath.empty() ? defaultWritablePath() : _writablePath;
    }
    std::error_code ec;
    if (!fs::is_directory(path, ec)) {
        fs::create_directories(path, ec);
        // The path is returned even if it could not be created; a later write there then reports
        // its own failure.
        if (ec) {
            log("cannot create writable directory %s: %s", path.c_str(), ec.message().c_str());
        }
    }
    return path;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    _writablePath = withSlash(path);
}

std::string FileUtils::writablePathFor(const std::string& name) const {
    // An embedded zero byte is refused because the system calls would end the name there and open
    // a different file. Callers must check for the empty result.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) {
        log("refusing file name outside the writable directory: %s", name.c_str());
        return "";
    }
    return getWritablePath() + name;
}

bool FileUtils::writeFileAtomically(const std::string& path, const void* data, std::size_t size) {
    const std::string tmp = path + ".tmp";
    // Created afresh and exclusively: whatever lies there (a file left by a crash, a planted
    // link) is removed first, and a link that reappears makes the open fail.
    ::unlink(tmp.c_str());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("cannot write %s: %s", tmp.c_str(), std::strerror(errno));
        return false;
    }
    auto fail = [&](const char* what) {
        // Logged before the clean-up, since close and unlink may overwrite errno.
        log("cannot %s %s: %s", what, tmp.c_str(), std::strerror(errno));
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    const auto* p = static_cast<const char*>(data);
    std::size_t left = size;
    // One write may take fewer bytes than asked: if 6 of 10 are taken, p moves on by 6 and left
    // becomes 4. With size 0 the loop is skipped and an empty file results.
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A full disk or a file size limit: a short write is followed by a failing one.
            if (n == 0) {
                errno = ENOSPC;
            }
            return fail("write");
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on incomplete contents.
    if (::fsync(fd) != 0) {
        return fail("sync");
    }
    // Does not go through fail(), which would close the descriptor a second time.
    if (::close(fd) != 0) {
        log("cannot close %s: %s", tmp.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // The temporary file lies in the same directory, hence on the same file system, where rename
    // swaps the name in one step.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        log("cannot replace %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    syncDirectoryOf(path);
    return true;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    return writeFileAtomically(path, text.data(), text.size());
}

bool FileUtils::createDirectory(const std::string& path) const {
    std::error_code ec;
    fs::create_directories(path, ec);
    // Judged by the error code, because create_directories also returns false when the directory
    // already exists.
    if (ec) {
        log("cannot create directory %s: %s", path.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

bool FileUtils::removeFile(const std::string& path) const {
    std::error_code ec;
    bool removed = fs::remove(path, ec);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Cached hits are returned without another look at the disk, so a removed file would
        // otherwise still be found.
        _fullPathCache.clear();
    }
    // False also when there was nothing to remove.
    return removed && !ec;
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(_mutex);
    _fullPathCache.clear();
}

}  // namespace engine
