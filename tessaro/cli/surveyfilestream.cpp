// SPDX-License-Identifier: MIT
#include "surveyfilestream.h"

#include "core/filereplace.h"
#include "core/surveycsvwriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// Only a suffix is added, so both names lie in the same folder and the final rename never has to
// cross file systems.
std::string SurveyFileStream::PartialPath(const std::string &path) { return path + ".partial"; }

// Giving the constructor the same name twice marks a survey written in place: Renamed() is then
// false, which turns off syncing, cutting back, renaming and removing.
std::unique_ptr<SurveyFileStream> SurveyFileStream::Create(const std::string &path,
                                                           std::string &error)
{
    if (path == kStandardOutput) {
        // A duplicate is used so that closing the stream leaves the process's own standard output
        // open.
        const int fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
        if (fd < 0) {
            error = std::strerror(errno);
            return nullptr;
        }
        return std::unique_ptr<SurveyFileStream>(new SurveyFileStream(path, path, fd));
    }
    // Through a symbolic link the file it names is written and renamed into place in its
    // own folder, so that the link stays.
    const std::string target = FileBehindLinks(path, error);
    if (target.empty())
        return nullptr;
    struct stat info {};
    // A target that does not exist yet fails stat and so takes the partial file. /dev/null, a
    // character device, is written in place.
    const bool inPlace =
        ::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
    const std::string writingPath = inPlace ? target : PartialPath(target);
    // O_EXCL makes the test for a leftover partial file and its creation a single step, so two
    // scans cannot both get the same one.
    const int flags = inPlace ? O_WRONLY | O_CLOEXEC : O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
    const int fd = ::open(writingPath.c_str(), flags, 0666);
    if (fd < 0) {
        error = errno == EEXIST ? "'" + writingPath + "' is left from a scan that did not end"
                                : std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<SurveyFileStream>(new SurveyFileStream(target, writingPath, fd));
}

SurveyFileStream::SurveyFileStream(std::string path, std::string writingPath, int fd)
    : path(std::move(path)),
      writingPath(std::move(writingPath)),
      fd(fd)
{
}

SurveyFileStream::~SurveyFileStream() { Close(); }

// Setting fd to -1 makes a second call harmless, as when the destructor follows Discard.
void SurveyFileStream::Close()
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

bool SurveyFileStream::WriteParameters(const std::vector<cParam> &params)
{
    std::string lines;
    // paramsWritten marks how far earlier calls got: after a call with 5 parameters, one with 8
    // appends only the last 3. This relies on the list growing only at its end.
    for (; paramsWritten < params.size(); ++paramsWritten)
        SurveyCsvWriter::AppendParam(lines, params[paramsWritten]);
    return WriteLines(lines);
}

bool SurveyFileStream::WriteColumnHeader(const std::vector<cParam> &params)
{
    // A repeated call adds nothing and still returns true unless a write has failed.
    if (headerWritten || !WriteParameters(params))
        return !Failed();
    std::string lines;
    SurveyCsvWriter::AppendColumnHeader(lines);
    headerWritten = WriteLines(lines);
    return headerWritten;
}

bool SurveyFileStream::WriteSample(const cRssi &sample)
{
    std::string line;
    writer.AppendSample(line, sample);
    if (!WriteLines(line))
        return false;
    // Counted only once the whole line is written, so the number matches the samples in the file.
    ++samplesWritten;
    SyncIfDue();
    return true;
}

bool SurveyFileStream::WriteLines(const std::string &lines)
{
    if (Failed() || fd < 0)
        return false;
    std::size_t done = 0;
    // write may take fewer bytes than asked: if 40 of 60 are taken, the next round offers the
    // other 20.
    while (done < lines.size()) {
        const ssize_t n = ::write(fd, lines.data() + done, lines.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A result of 0 sets no errno, hence EIO; trying again could loop forever.
        if (n <= 0) {
            error = std::strerror(n < 0 ? errno : EIO);
            // A line cut short would fail the whole file's reading: the file ends after
            // the last whole line.
            if (Renamed()) {
                // With linesEnd at 1000 and 30 bytes of the next line written, the file goes back
                // from 1030 to 1000 bytes. The result is ignored because the write error is
                // already recorded.
                [[maybe_unused]] const int cut = ::ftruncate(fd, off_t(linesEnd));
            }
            return false;
        }
        done += std::size_t(n);
    }
    linesEnd += (long long)lines.size();
    unsynced = unsynced || !lines.empty();
    return true;
}

void SurveyFileStream::SyncIfDue()
{
    const auto now = std::chrono::steady_clock::now();
    if (!unsynced || fd < 0 || !Renamed() || now - lastSync < std::chrono::seconds(1))
        return;
    ::fdatasync(fd);
    unsynced = false;
    lastSync = now;
}

// Each step keeps an earlier error, so Error() names the first cause, and the rename happens only
// if all before it succeeded.
bool SurveyFileStream::Commit()
{
    if (fd < 0 || Failed())
        return false;
    // The data reaches the disk before the name does, so a crash cannot leave the name on
    // a shorter file.
    const int synced = Renamed() ? ::fsync(fd) : 0;
    if (synced != 0)
        error = std::strerror(errno);
    // Closed even after a failed sync, so the descriptor is not leaked.
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0 && !Failed())
        error = std::strerror(errno);
    if (!Failed() && Renamed() && ::rename(writingPath.c_str(), path.c_str()) != 0)
        error = std::strerror(errno);
    return !Failed();
}

void SurveyFileStream::Discard()
{
    Close();
    // A device or pipe written in place belongs to the user and must not be unlinked.
    if (Renamed())
        ::unlink(writingPath.c_str());
}
