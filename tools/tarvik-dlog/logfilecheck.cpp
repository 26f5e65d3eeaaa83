// SPDX-License-Identifier: MIT
#include "logfilecheck.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tarvikdlog {

namespace {

// The library keeps 128 bytes for a name, its NUL included.
constexpr std::size_t kMaxName = 127;

// "a/b.dlg" gives "a", "b.dlg" gives "." and "/b.dlg" gives "/", where cutting before the slash
// would leave nothing.
std::string folderOf(const std::string &path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string logFileName(const std::string &pattern, std::time_t when) {
    std::tm utc{};
    if (gmtime_r(&when, &utc) == nullptr) return {};
    char name[kMaxName + 1] = {};
    // strftime returns 0 when the text and its NUL exceed 128 bytes and leaves the buffer
    // unspecified, so the length decides what is returned.
    const std::size_t length = std::strftime(name, sizeof name, pattern.c_str(), &utc);
    return std::string(name, length);
}

std::string whyNotWritable(const std::string &path) {
    const std::string folder = folderOf(path);
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return "folder '" + folder + "': " + std::strerror(errno);
    if (!S_ISDIR(info.st_mode)) return "'" + folder + "' is not a folder";
    // Creating a file takes both write and search permission on its folder.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return "folder '" + folder + "': " + std::strerror(errno);
    // A missing file passes, as the folder checks already cover creating it.
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return "it is a folder";
        if (::access(path.c_str(), W_OK) != 0) return std::strerror(errno);
    }
    return {};
}

}  // namespace tarvikdlog
