// SPDX-License-Identifier: MIT
// Reads arbitrary bytes as a survey file: the reader must fail cleanly or succeed, and a
// failed read must leave nothing but a fresh survey behind.
#include "core/surveycsvreader.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    std::FILE *file = fmemopen(const_cast<uint8_t *>(data), size, "rb");
    if (file == nullptr)
        return 0;
    SurveyStore store;
    std::string error;
    const bool ok = ParseCsv(file, store, error);
    std::fclose(file);
    if (!ok && (store.HasData() || error.empty()))
        std::abort();
    return 0;
}
