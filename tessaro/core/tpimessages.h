// SPDX-License-Identifier: MIT
// The TPI message set: the commands the program sends, byte for byte, and the decoder
// for the terminal's replies, plus the log texts that belong to each of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One command ready for the link: its exact bytes (at most 17), the log line that is
// written before it is sent, and its short name ("RQVN", "L1RX channel 40") for texts that
// tell what became of it.
struct TpiCommand {
    std::vector<uint8_t> bytes;
    std::string logText;
    std::string name;
};

TpiCommand BuildExst();
TpiCommand BuildRqvn();
TpiCommand BuildRqee();
TpiCommand BuildEtst();
// Byte 1 is the low byte of value.
TpiCommand BuildUift(int value);
// The channel four times, each as an unsigned 32-bit big-endian field.
TpiCommand BuildL1rx(int32_t channel);
TpiCommand BuildAnt7();

// Message codes.
inline constexpr uint8_t kTpiExst = 0xC9;
inline constexpr uint8_t kTpiRqvn = 0xD7;
inline constexpr uint8_t kTpiRsvn = 0xD8;
inline constexpr uint8_t kTpiRqee = 0xD9;
inline constexpr uint8_t kTpiRsee = 0xDA;
inline constexpr uint8_t kTpiEtst = 0xC8;
inline constexpr uint8_t kTpiUift = 0x9D;
inline constexpr uint8_t kTpiL1rx = 0x19;
inline constexpr uint8_t kTpiAnt7 = 0x1E;
inline constexpr uint8_t kTpiRssi7 = 0x1F;
inline constexpr uint8_t kTpiEr00 = 0xF0;
inline constexpr uint8_t kTpiEr01 = 0xF1;
inline constexpr uint8_t kTpiEr02 = 0xF2;
inline constexpr uint8_t kTpiEr03 = 0xF3;
inline constexpr uint8_t kTpiFcie = 0xF4;

// An RSSI7 reply is the code and seven 32-bit raw values.
inline constexpr std::size_t kRssi7Length = 29;

enum class TpiReplyKind { Rssi7, Rsvn, Rsee, Er00, Er01, Er02, Er03, Fcie, Unknown };

// A decoded reply; only the fields of its kind are filled.
struct TpiReply {
    TpiReplyKind kind = TpiReplyKind::Unknown;
    std::array<double, 7> rssi{};  // Rssi7: elements 1..7 in dB
    std::string cpVersion;         // Rsvn
    std::string dspVersion;        // Rsvn
    std::string imei;              // Rsee
};

// Dispatches on byte 0. Never reads beyond length; a reply shorter than its layout
// (and a message of length 0) decodes as Unknown.
TpiReply DecodeTpiReply(std::size_t length, const uint8_t *bytes);

// prefix, then " %02X" for every byte of the message.
std::string FormatTpiBytes(const std::string &prefix, std::size_t length, const uint8_t *bytes);

// Log texts of the replies.
inline constexpr const char *kUnknownTpiPrefix = "Unknown TPI message: ";
std::string Rssi7Text(const std::array<double, 7> &rssi);  // "TPI RSSI7: ant1:-96.0 ... "
std::string CpVersionText(const std::string &cpVersion);   // "Halvane CP %s"
std::string DspVersionText(const std::string &dspVersion); // "Halvane DSP %s"
std::string ImeiText(const std::string &imei);             // "Halvane IMEI: " + imei
// The text of one of the five error reports; empty for any other kind.
std::string TpiErrorText(TpiReplyKind kind);
bool IsTpiError(TpiReplyKind kind);
