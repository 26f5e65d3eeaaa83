// SPDX-License-Identifier: MIT
#include "outputfile.h"

namespace kvtsim {

// Wraps a C stream whose pointer goes back to null after the first failed write, so later appends
// do nothing and the destructor does not close it twice.
OutputFile::~OutputFile()
{
    if (file_)
        std::fclose(file_);
}

bool OutputFile::Open(const std::string &path)
{
    file_ = std::fopen(path.c_str(), "wb");
    return file_ != nullptr;
}

void OutputFile::Append(const void *bytes, std::size_t count)
{
    if (!file_)
        return;
    if (std::fwrite(bytes, 1, count, file_) != count || std::fflush(file_) != 0) {
        std::fprintf(stderr, "kvtsim: writing %s failed; it stops here\n", what_.c_str());
        std::fclose(file_);
        file_ = nullptr;
    }
}

}  // namespace kvtsim
