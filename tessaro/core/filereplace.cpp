#include "core/filereplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

// A new file beside `path`, named after it, with the process id and a counter; created
// exclusively with the usual permissions (the umask applies). -1 and errno on failure.
int CreateTemporaryBeside(const std::string &path, std::string &temporary)
{
    static std::atomic<unsigned> counter{0};
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder + "." + name + "." + std::to_string(getpid()) + "."
            + std::to_string(counter.fetch_add(1)) + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// 0 when every byte was written, else the error.
int WriteAll(int fd, const std::string &text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        done += size_t(n);
    }
    return 0;
}

}  // namespace

std::string WhyFileCannotBeReplaced(const std::string &path)
{
    if (path.empty())
        return std::strerror(ENOENT);
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return std::strerror(EISDIR);
        if (!S_ISREG(info.st_mode))  // a device or a pipe is written where it is
            return ::access(path.c_str(), W_OK) == 0 ? std::string() : std::strerror(errno);
    }
    std::string temporary;
    const int fd = CreateTemporaryBeside(path, temporary);
    if (fd < 0)
        return std::strerror(errno);
    ::close(fd);
    ::unlink(temporary.c_str());
    return {};
}

std::string ReplaceFileContent(const std::string &path, const std::string &text)
{
    struct stat info {};
    const bool special = ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
    std::string temporary;
    const int fd = special ? ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC)
                           : CreateTemporaryBeside(path, temporary);
    if (fd < 0)
        return std::strerror(errno);
    int error = WriteAll(fd, text);
    // The data reaches the disk before the new name does, so a crash cannot leave the
    // name on an empty file.
    if (error == 0 && !special && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && !special && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0 && !special)
        ::unlink(temporary.c_str());
    return error == 0 ? std::string() : std::strerror(error);
}
