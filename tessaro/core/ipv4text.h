// SPDX-License-Identifier: MIT
// IPv4 addresses as 32-bit numbers, first octet in the most significant byte
// (0xC0A80001 is 192.168.0.1), and their dotted text.
#pragma once

#include <cstdint>
#include <string>

// "%d.%d.%d.%d", most significant byte first.
std::string FormatIpv4(uint32_t address);

// Four decimal octets 0..255 separated by dots, nothing else (no blanks, no sign, at most
// three digits each). False, with address unchanged, for any other text.
bool ParseIpv4(const std::string &text, uint32_t &address);
