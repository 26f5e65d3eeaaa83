// SPDX-License-Identifier: MIT
#include "dlogfile.h"

#include "dlogclock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tarvik::dlog {

namespace {

// Writes every byte, going on after a short write; 0, or the error that stopped it.
int writeAll(int fd, const uint8_t *bytes, std::size_t count) {
    // Bounded: each pass writes at least one byte or ends.
    for (std::size_t pass = 0; count > 0 && pass <= count; ++pass) {
        const ssize_t n = ::write(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        // A zero return sets no errno, so EIO stands in for it and the caller still sees a
        // failure.
        if (n <= 0) return n < 0 ? errno : EIO;
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
    return count == 0 ? 0 : EIO;
}

}  // namespace

bool formatLogFileName(const char *pattern, std::time_t t, char (&name)[DlogFileLog::kPatternSize]) {
    name[0] = '\0';
    std::tm utc{};
    if (pattern == nullptr || pattern[0] == '\0' || gmtime_r(&t, &utc) == nullptr) return false;
    // strftime gives 0 when the name and its NUL do not fit, and also for an empty result; either
    // way the buffer is no usable name.
    return std::strftime(name, sizeof name, pattern, &utc) > 0;
}

void DlogFileLog::reset() {
    std::lock_guard guard(lock_);
    // Closing comes first because it may note an error, which the last assignment then wipes with
    // the rest.
    closeFile();
    pattern_[0] = '\0';
    period_ = 0;
    start_ = 0;
    infoRecordSize_ = 0;
    failure_ = Failure{};
}

void DlogFileLog::start(const char *pattern, int32_t period) {
    if (pattern == nullptr || pattern[0] == '\0') return;
    std::lock_guard guard(lock_);
    const std::size_t length = strnlen(pattern, kPatternSize - 1);  // the last character is the NUL
    std::memcpy(pattern_, pattern, length);
    pattern_[length] = '\0';
    period_ = period;
    start_ = clockNow();
    // This first file gets no info record; rotateIfDue and createNextFile write one into the files
    // they open.
    openFile();
}

void DlogFileLog::storeInfo(const uint8_t *text, std::size_t count) {
    if (count > kMaxInfoText) count = kMaxInfoText;
    std::lock_guard guard(lock_);
    const uint16_t length = static_cast<uint16_t>(count + 1);  // with the NUL
    uint8_t *header = infoRecord_ + kHeaderOffset;
    std::memset(header, 0, kVarnelHeaderSize);
    header[0] = kInfoInterface;
    header[1] = kInfoPrimitive;
    // Low byte first: a length of 300 would be stored as 0x2C, 0x01.
    header[2] = static_cast<uint8_t>(length & 0xFF);
    header[3] = static_cast<uint8_t>(length >> 8);
    if (count > 0) std::memcpy(header + kVarnelHeaderSize, text, count);
    header[kVarnelHeaderSize + count] = '\0';
    infoRecordSize_ = buildVarnelRecord(0, header, infoRecord_);
}

void DlogFileLog::write(const uint8_t *bytes, std::size_t count) {
    std::lock_guard guard(lock_);
    if (file_ < 0 || count == 0) return;
    if (const int error = writeAll(file_, bytes, count); error != 0) {
        noteFailure(error, fileName_);
        // With the file closed, later bytes are dropped until a rotation or createNextFile opens
        // another.
        closeFile();
    }
}

void DlogFileLog::rotateIfDue() {
    std::lock_guard guard(lock_);
    if (!rotates()) return;
    const std::time_t now = clockNow();
    if (now - start_ < period_) return;
    const long missed = static_cast<long>((now - start_) / period_);
    // Skips the oldest periods so that the loop opens at most kMaxCatchUpFiles files: with 10
    // periods missed and a limit of 3, start_ would move on by 7 periods.
    if (missed > kMaxCatchUpFiles) start_ += static_cast<std::time_t>(missed - kMaxCatchUpFiles) * period_;
    // start_ moves in whole periods, not to now, so the boundaries do not drift: start 1000,
    // period 60 and now 1130 give files for 1060 and 1120 when none is skipped, and the last stays
    // open.
    while (now - start_ >= period_) {
        closeFile();
        start_ += period_;
        openFile();
        writeInfoRecord();
    }
}

bool DlogFileLog::createNextFile() {
    std::lock_guard guard(lock_);
    if (pattern_[0] == '\0') return false;
    closeFile();
    start_ = clockNow();
    openFile();
    writeInfoRecord();
    return true;
}

void DlogFileLog::stopFile() {
    std::lock_guard guard(lock_);
    closeFile();
}

bool DlogFileLog::hasFile() const {
    std::lock_guard guard(lock_);
    return file_ >= 0;
}

DlogFileLog::Failure DlogFileLog::firstFailure() const {
    std::lock_guard guard(lock_);
    return failure_;
}

void DlogFileLog::closeFile() {
    if (file_ < 0) return;
    // An interrupted close is neither retried nor noted: on Linux the descriptor is already gone,
    // and a second close could hit a file another thread has just opened.
    if (::close(file_) != 0 && errno != EINTR) noteFailure(errno, fileName_);
    file_ = -1;
}

void DlogFileLog::openFile() {
    if (!formatLogFileName(pattern_, start_, fileName_)) {
        // The pattern gave no name, or one too long to keep: the pattern stands for it.
        noteFailure(ENAMETOOLONG, pattern_);
        return;
    }
    // O_TRUNC empties an existing file, so a pattern that gives the same name twice keeps only the
    // later contents.
    file_ = ::open(fileName_, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file_ < 0) noteFailure(errno, fileName_);
}

void DlogFileLog::noteFailure(int error, const char *name) {
    if (failure_.error != 0) return;
    failure_.error = error;
    std::strncpy(failure_.name, name, sizeof failure_.name - 1);
    failure_.name[sizeof failure_.name - 1] = '\0';
}

void DlogFileLog::writeInfoRecord() {
    // write takes lock_ again while the callers here already hold it, so lock_ has to be
    // re-entrant.
    if (infoRecordSize_ != 0) write(infoRecord_, infoRecordSize_);
}

}  // namespace tarvik::dlog
