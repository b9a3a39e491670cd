/*
 * Checks file names, joins them to a directory and writes files so that the target changes in one
 * step. writeFileAtomically applies the name check itself before it touches the disk, then goes
 * through create, write, flush, close and rename in that order. Each failure after the temporary
 * file exists removes that file again.
 */
#include "native/safe_file_name.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace native {

bool isSafeFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (char c : name) {
        // char may be signed: without the cast, the bytes of a UTF-8 name would be negative and
        // count as control characters.
        auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) {
            return false;
        }
    }
    return true;
}

bool splitSaveName(std::string_view name, std::string& folder, std::string& file) {
    // Only the first slash splits: "icons/a.png" gives "icons" and "a.png", while "a/b/c" leaves
    // "b/c" as the tail, which is refused for its slash.
    const auto slash = name.find('/');
    const std::string_view head = slash == std::string_view::npos ? "" : name.substr(0, slash);
    const std::string_view tail = slash == std::string_view::npos ? name : name.substr(slash + 1);
    // An empty head is accepted only when there was no slash, so "/a.png" fails. The outputs are
    // written only on success.
    if ((slash != std::string_view::npos && !isSafeFileName(head)) || !isSafeFileName(tail)) {
        return false;
    }
    folder = std::string(head);
    file = std::string(tail);
    return true;
}

std::string joinPath(const std::string& directory, std::string_view name) {
    std::string path = directory;
    // An empty directory adds no slash, so the result stays relative instead of pointing at the
    // root.
    if (!path.empty() && path.back() != '/') {
        path.push_back('/');
    }
    path.append(name);
    return path;
}

bool writeFileAtomically(const std::string& directory, std::string_view name, std::string_view data,
                         std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error != nullptr) {
            *error = why;
        }
        return false;
    };
    if (!isSafeFileName(name)) {
        return fail("unsafe file name");
    }
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        return fail("cannot create " + directory + ": " + ec.message());
    }
    const std::string target = joinPath(directory, name);
    // The temporary file sits beside the target because rename cannot move a file between file
    // systems.
    std::string pattern = joinPath(directory, "." + std::string(name) + ".part-XXXXXX");
    // mkstemp replaces the X characters in place, so it needs a writable buffer with its own
    // terminator.
    std::vector<char> tmpl(pattern.begin(), pattern.end());
    tmpl.push_back('\0');
    int fd = mkstemp(tmpl.data());
    if (fd < 0) {
        return fail(std::string("cannot create a temporary file: ") + std::strerror(errno));
    }
    const std::string temp(tmpl.data());
    size_t written = 0;
    while (written < data.size()) {
        ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        // A signal came before anything was written; the same range is tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // The reason is taken before close and unlink, which may change errno.
            std::string why = std::string("write failed: ") + std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return fail(why);
        }
        // A write may take only part of the data: after 4096 of 10000 bytes, the next one starts
        // at offset 4096.
        written += static_cast<size_t>(n);
    }
    // Downloads are shared cache files; mkstemp makes them owner-only.
    ::fchmod(fd, 0644);
    // Two separate statements, so the descriptor is closed even when the flush fails.
    bool synced = ::fsync(fd) == 0;
    bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        std::string why = std::string("flush failed: ") + std::strerror(errno);
        ::unlink(temp.c_str());
        return fail(why);
    }
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        std::string why = std::string("rename failed: ") + std::strerror(errno);
        ::unlink(temp.c_str());
        return fail(why);
    }
    return true;
}

}  // namespace native
