// SPDX-License-Identifier: MIT
// Reads a text file line by line through a fixed-size buffer, never the whole file at
// once. Lines end in LF or CR LF (the CR stays on the line for the caller to trim); the
// last line needs no line end. NUL bytes are ordinary characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

class LineReader {
public:
    enum class Status { Line, End, TooLong, ReadError };

    // Lines longer than maxLength bytes are refused with TooLong, which bounds the memory
    // a damaged or binary file can take.
    LineReader(std::FILE *file, std::size_t maxLength);

    // The next line without its LF; valid until the next call. After TooLong or
    // ReadError the reader is finished.
    Status Next(std::string_view &line);

    // errno of a failed read.
    int ReadErrorNumber() const { return readErrno; }
    // Bytes taken from the file so far, handed out or not.
    int64_t BytesRead() const { return bytesRead; }

private:
    void ReadChunk();

    std::FILE *file;
    std::size_t maxLength;
    std::vector<char> buffer;
    std::size_t begin = 0;  // first byte not yet handed out
    std::size_t end = 0;    // one past the last byte read
    int64_t bytesRead = 0;
    bool atEnd = false;
    int readErrno = 0;
};
