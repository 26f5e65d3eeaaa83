// SPDX-License-Identifier: MIT
#include "core/linereader.h"

#include <cerrno>
#include <cstring>

namespace {
// Large blocks: fewer reads and fewer moves of a line cut at a block's end.
constexpr std::size_t kChunkSize = 1024 * 1024;
}

LineReader::LineReader(std::FILE *f, std::size_t maxLineLength) : file(f), maxLength(maxLineLength)
{
    buffer.resize(kChunkSize);
}

void LineReader::ReadChunk()
{
    // Move the unfinished line to the front, then append one chunk behind it.
    std::memmove(buffer.data(), buffer.data() + begin, end - begin);
    end -= begin;
    begin = 0;
    if (buffer.size() < end + kChunkSize)
        buffer.resize(end + kChunkSize);
    errno = 0;
    const std::size_t count = std::fread(buffer.data() + end, 1, kChunkSize, file);
    end += count;
    bytesRead += int64_t(count);
    if (count < kChunkSize) {
        atEnd = true;
        if (std::ferror(file))
            readErrno = errno != 0 ? errno : EIO;
    }
}

LineReader::Status LineReader::Next(std::string_view &line)
{
    std::size_t scanned = begin;  // bytes before this hold no LF
    for (;;) {
        const char *first = buffer.data() + begin;
        const void *lf = std::memchr(buffer.data() + scanned, '\n', end - scanned);
        if (lf) {
            const std::size_t length = std::size_t(static_cast<const char *>(lf) - first);
            if (length > maxLength)
                return Status::TooLong;
            line = std::string_view(first, length);
            begin += length + 1;
            return Status::Line;
        }
        if (end - begin > maxLength)
            return Status::TooLong;
        if (atEnd) {
            if (readErrno != 0)
                return Status::ReadError;
            if (begin == end)
                return Status::End;
            line = std::string_view(first, end - begin);
            begin = end;
            return Status::Line;
        }
        const std::size_t pending = end - begin;
        ReadChunk();
        scanned = pending;
    }
}
