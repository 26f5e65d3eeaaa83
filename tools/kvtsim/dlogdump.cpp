/*
 * Keeps one binary file open and adds each block of bytes to it until a write fails.
 */
#include "dlogdump.h"

namespace kvtsim {

DlogDump::~DlogDump()
{
    if (file_)
        std::fclose(file_);
}

bool DlogDump::Open(const std::string &path)
{
    file_ = std::fopen(path.c_str(), "wb");
    return file_ != nullptr;
}

void DlogDump::Append(const Bytes &bytes)
{
    if (!file_)
        return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() || std::fflush(file_) != 0) {
        std::fprintf(stderr, "kvtsim: writing the DLOG dump failed; it stops here\n");
        std::fclose(file_);
        // Null makes later Append calls return early and keeps the destructor from closing twice.
        file_ = nullptr;
    }
}

}  // namespace kvtsim
