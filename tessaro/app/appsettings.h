// SPDX-License-Identifier: MIT
// The program's persistent settings: the terminal's IP address and the folder of the last
// survey file, in the per-user settings of organisation "Penholt", application "Tessaro",
// group "Settings", and whether a survey resumes after a fault, in a group of its own
// ("Session"). Read once after the main window is shown, written once at exit.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

inline constexpr uint32_t kDefaultIpAddress = 0xC0A80001;  // 192.168.0.1

struct AppSettings {
    // First octet in the most significant byte.
    uint32_t ipAddress = kDefaultIpAddress;
    // Folder of the last survey file opened or saved, ending in "/"; empty when unknown.
    QString path;
    // Settings > Resume After a Fault.
    bool resumeAfterFault = false;
    // An address given on the command line: used instead of ipAddress for this run, never
    // written back.
    std::optional<uint32_t> addressForThisRun;

    // The address Start connects to.
    uint32_t TerminalAddress() const { return addressForThisRun.value_or(ipAddress); }
    // The IP Address command: the address chosen becomes the setting and is used from now on.
    void SetIpAddress(uint32_t address)
    {
        ipAddress = address;
        addressForThisRun.reset();
    }
};

// Reads "IpAddress" (default 192.168.0.1) and then "Path" (default empty) into settings,
// then "Session/ResumeAfterFault" (default false); a value that is missing or not
// readable as its type keeps its default.
void ReadAppSettings(AppSettings &settings);
// Writes "TestKey" = "TestValue", then "IpAddress" and "Path", then
// "Session/ResumeAfterFault".
void WriteAppSettings(const AppSettings &settings);
