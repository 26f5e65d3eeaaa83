#include "dlogfile.h"

#include "dlogclock.h"

#include <cstring>

namespace tarvik::dlog {

bool formatLogFileName(const char *pattern, std::time_t t, char (&name)[DlogFileLog::kPatternSize]) {
    name[0] = '\0';
    std::tm utc{};
    if (pattern == nullptr || pattern[0] == '\0' || gmtime_r(&t, &utc) == nullptr) return false;
    return std::strftime(name, sizeof name, pattern, &utc) > 0;
}

void DlogFileLog::reset() {
    std::lock_guard guard(lock_);
    closeFile();
    pattern_[0] = '\0';
    period_ = 0;
    start_ = 0;
    infoRecordSize_ = 0;
}

void DlogFileLog::start(const char *pattern, int32_t period) {
    if (pattern == nullptr || pattern[0] == '\0') return;
    std::lock_guard guard(lock_);
    const std::size_t length = strnlen(pattern, kPatternSize - 1);  // the last character is the NUL
    std::memcpy(pattern_, pattern, length);
    pattern_[length] = '\0';
    period_ = period;
    start_ = clockNow();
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
    header[2] = static_cast<uint8_t>(length & 0xFF);
    header[3] = static_cast<uint8_t>(length >> 8);
    if (count > 0) std::memcpy(header + kVarnelHeaderSize, text, count);
    header[kVarnelHeaderSize + count] = '\0';
    infoRecordSize_ = buildVarnelRecord(0, header, infoRecord_);
}

void DlogFileLog::write(const uint8_t *bytes, std::size_t count) {
    std::lock_guard guard(lock_);
    if (file_ != nullptr && count > 0 && std::fwrite(bytes, 1, count, file_) != count) closeFile();
}

void DlogFileLog::rotateIfDue() {
    std::lock_guard guard(lock_);
    if (!rotates()) return;
    const std::time_t now = clockNow();
    if (now - start_ < period_) return;
    const long missed = static_cast<long>((now - start_) / period_);
    if (missed > kMaxCatchUpFiles) start_ += static_cast<std::time_t>(missed - kMaxCatchUpFiles) * period_;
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
    return file_ != nullptr;
}

void DlogFileLog::closeFile() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
}

void DlogFileLog::openFile() {
    char name[kPatternSize];
    if (formatLogFileName(pattern_, start_, name)) file_ = std::fopen(name, "wb");
}

void DlogFileLog::writeInfoRecord() {
    if (infoRecordSize_ != 0) write(infoRecord_, infoRecordSize_);
}

}  // namespace tarvik::dlog
