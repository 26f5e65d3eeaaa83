// --dlog-dump: the exact DLOG byte stream the client acknowledged, appended to a file
// message by message and flushed at once, so that a test can compare it with what a
// log capture wrote.
#pragma once

#include "tpiresponder.h"

#include <cstdio>
#include <string>

namespace kvtsim {

class DlogDump {
public:
    DlogDump() = default;
    ~DlogDump();
    DlogDump(const DlogDump &) = delete;
    DlogDump &operator=(const DlogDump &) = delete;

    // Creates (or empties) the file; false when it cannot be written.
    bool Open(const std::string &path);
    // Appends when a file is open.
    void Append(const Bytes &bytes);

private:
    std::FILE *file_ = nullptr;
};

}  // namespace kvtsim
