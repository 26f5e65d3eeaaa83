// SPDX-License-Identifier: MIT
// A file that the simulator writes as it goes (--dlog-dump, --record): every piece is
// appended and flushed at once, so that a test or a script can read it while the
// simulator runs. A write that fails closes the file with one line on standard error.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace kvtsim {

class OutputFile {
public:
    // `what` names the file in the error line, e.g. "the DLOG dump".
    explicit OutputFile(std::string what) : what_(std::move(what)) {}
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // Creates (or empties) the file; false when it cannot be written.
    bool Open(const std::string &path);
    // Appends when a file is open.
    void Append(const void *bytes, std::size_t count);
    void Append(const std::string &text) { Append(text.data(), text.size()); }

private:
    std::string what_;
    std::FILE *file_ = nullptr;
};

}  // namespace kvtsim
