// SPDX-License-Identifier: MIT
#include "core/filereplace.h"

#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// As many links in a row as the system itself follows.
constexpr int kMaxLinks = 40;

// Where the content of a path goes.
struct Destination {
    // The path with symbolic links followed to the file they name, which need not exist
    // (a dangling link names the file it will be). The links themselves stay.
    std::string name;
    // A device or a pipe: written where it is, never replaced.
    bool inPlace = false;
};

std::string FolderOf(const std::string &path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The target of the link at `path`, as a path from the current folder. 0 or the errno.
int ReadLink(const std::string &path, std::size_t sizeHint, std::string &target)
{
    std::vector<char> buffer(sizeHint + 1);
    for (;;) {
        const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (n < 0)
            return errno;
        if (std::size_t(n) < buffer.size()) {
            target.assign(buffer.data(), std::size_t(n));
            break;
        }
        buffer.resize(buffer.size() * 2);  // the link changed since lstat
    }
    if (target.empty())
        return ENOENT;
    if (target.front() != '/')
        target = FolderOf(path) + "/" + target;
    return 0;
}

// Follows the links of `name` byte for byte (so that a name which is no valid UTF-8 is
// caught later rather than mangled here), leaving `status` that of what it names, with
// st_mode 0 when nothing is there yet. 0 or the errno.
int FollowLinks(std::string &name, struct stat &status)
{
    if (name.empty())
        return ENOENT;
    for (int links = 0;; ++links) {
        if (::lstat(name.c_str(), &status) != 0) {
            if (errno != ENOENT)
                return errno;
            status.st_mode = 0;  // nothing there yet: a new file
            return 0;
        }
        if (!S_ISLNK(status.st_mode))
            return 0;
        if (links == kMaxLinks)
            return ELOOP;
        std::string target;
        if (const int error = ReadLink(name, std::size_t(status.st_size), target))
            return error;
        name = std::move(target);
    }
}

// 0 with the destination filled in, or the errno that makes the path unwritable.
int FindDestination(const std::string &path, Destination &destination)
{
    std::string name = path;
    struct stat status {};
    if (const int error = FollowLinks(name, status))
        return error;
    destination.name = name;
    if (S_ISDIR(status.st_mode))
        return EISDIR;
    if (status.st_mode != 0) {
        if (::access(name.c_str(), W_OK) != 0)
            return errno;
        destination.inPlace = !S_ISREG(status.st_mode);
    }
    if (destination.inPlace)
        return 0;
    // The new content goes into a temporary file in the destination's folder.
    const std::string folder = FolderOf(name);
    if (::stat(folder.c_str(), &status) != 0)
        return errno;
    if (!S_ISDIR(status.st_mode))
        return ENOTDIR;
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return errno;
    // QSaveFile takes the name as a QString: one that does not convert back to the same
    // bytes would name another file.
    const QByteArray bytes = QByteArray::fromStdString(name);
    if (QFile::encodeName(QFile::decodeName(bytes)) != bytes)
        return EILSEQ;
    return 0;
}

// A device or a pipe, written where it is. QFile does not report the errors of a write
// to a device (a full one, for instance), so the system is asked directly. 0 or the errno.
int WriteInPlace(const std::string &name, const std::string &text)
{
    const int fd = ::open(name.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = 0;
    for (std::size_t done = 0; done < text.size() && error == 0;) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n > 0)
            done += std::size_t(n);
        else if (n == 0)
            error = EIO;
        else if (errno != EINTR)
            error = errno;
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// The whole text into the temporary file. A write that takes only part of the text (a
// disk that fills) is followed by one for the rest, which fails and so gives the reason.
bool WriteAll(QSaveFile &file, const std::string &text)
{
    for (std::size_t done = 0; done < text.size();) {
        const qint64 n = file.write(text.data() + done, qint64(text.size() - done));
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

std::string Reason(const QFileDevice &file) { return file.errorString().toStdString(); }

}  // namespace

std::string FileBehindLinks(const std::string &path, std::string &why)
{
    std::string name = path;
    struct stat status {};
    if (const int error = FollowLinks(name, status)) {
        why = std::strerror(error);
        return {};
    }
    why.clear();
    return name;
}

std::string WhyFileCannotBeReplaced(const std::string &path)
{
    Destination destination;
    const int error = FindDestination(path, destination);
    return error == 0 ? std::string() : std::strerror(error);
}

std::string ReplaceFileContent(const std::string &path, const std::string &text)
{
    Destination destination;
    if (const int error = FindDestination(path, destination))
        return std::strerror(error);
    if (destination.inPlace) {
        const int error = WriteInPlace(destination.name, text);
        return error == 0 ? std::string() : std::strerror(error);
    }
    // The destination is no link: QSaveFile's own following of links has nothing to do,
    // and the temporary file lies in the destination's folder. A failure before commit
    // leaves the old file as it was and removes the temporary file.
    QSaveFile file(QFile::decodeName(QByteArray::fromStdString(destination.name)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Reason(file);
    if (!WriteAll(file, text))
        return Reason(file);
    // The data reaches the disk before the new name does, so a crash cannot leave the
    // name on an empty file. QSaveFile syncs too but does not report a failure.
    if (::fsync(file.handle()) != 0)
        return std::strerror(errno);
    if (!file.commit())
        return Reason(file);
    return {};
}
