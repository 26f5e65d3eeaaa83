// SPDX-License-Identifier: MIT
// Helpers for the diagnostic-log tests: records in the Varnel form, a scratch folder
// for log files, and a thread-safe collector of record callbacks.
#pragma once

#include "tarvik.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

namespace tarvik::test {

// One Varnel-form record: identifier, interface, primitive and `length` data bytes.
inline std::vector<uint8_t> dlogRecord(uint16_t id, uint8_t iface, uint8_t prim, uint16_t length) {
    std::vector<uint8_t> message(12 + length);
    message[0] = iface;
    message[1] = prim;
    message[2] = static_cast<uint8_t>(length & 0xFF);
    message[3] = static_cast<uint8_t>(length >> 8);
    for (std::size_t i = 0; i < length; ++i) message[12 + i] = static_cast<uint8_t>(id + i);
    std::vector<uint8_t> out(18 + length + 6);
    out.resize(Dlog_CreateVarnelMsg(id, message.data(), out.data()));
    return out;
}

inline std::vector<uint8_t> readFile(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh folder under the system's temporary folder, removed at the end.
class ScratchDir {
public:
    ScratchDir() {
        std::string templ = (std::filesystem::temp_directory_path() / "tarvikdlogXXXXXX").string();
        if (mkdtemp(templ.data()) != nullptr) path_ = templ;
    }
    ~ScratchDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path &path() const { return path_; }
    std::vector<std::filesystem::path> files() const {
        std::vector<std::filesystem::path> out;
        for (const auto &entry : std::filesystem::directory_iterator(path_)) out.push_back(entry.path());
        return out;
    }

private:
    std::filesystem::path path_;
};

struct SeenRecord {
    uint8_t link;
    uint16_t id;
    uint8_t iface;
    uint8_t prim;
    bool operator==(const SeenRecord &) const = default;
};

// Collects record callbacks from any thread.
class RecordLog {
public:
    static int onRecord(uint8_t link, uint16_t id, const uint8_t *header) {
        std::lock_guard lock(mutex());
        seen().push_back({link, id, header[0], header[1]});
        return 0;
    }
    static std::vector<SeenRecord> all() {
        std::lock_guard lock(mutex());
        return seen();
    }
    static void clear() {
        std::lock_guard lock(mutex());
        seen().clear();
    }

private:
    static std::mutex &mutex() {
        static std::mutex m;
        return m;
    }
    static std::vector<SeenRecord> &seen() {
        static std::vector<SeenRecord> s;
        return s;
    }
};

}  // namespace tarvik::test
