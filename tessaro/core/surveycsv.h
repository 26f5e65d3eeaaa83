// SPDX-License-Identifier: MIT
// The survey CSV file, the form in which a survey leaves the program and comes back: one
// line per parameter ("key,value"), an empty line, the column header, then one line per
// sample, oldest first ("HH:MM:SS,scan,channel,0,v1,...,v7", the values with one decimal).
// The writer (surveycsvwriter) produces exactly this with CR LF line ends; the reader
// (surveycsvreader) accepts more: LF line ends, blanks, empty fields, quoted fields, a
// header in any letter case, lenient numbers (lenientnumbers) and a byte-order mark.
// Fields are split and quoted by csvfield.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The column header, in order.
inline constexpr std::array<const char *, 11> kColumnNames = {
    "Time", "Scan", "Chan", "Squint", "Ant1", "Ant2", "Ant3", "Ant4", "Ant5", "Ant6", "Ant7",
};

// Where each column is in a sample line.
inline constexpr std::size_t kTimeColumn = 0;
inline constexpr std::size_t kScanColumn = 1;
inline constexpr std::size_t kChannelColumn = 2;
inline constexpr std::size_t kSquintColumn = 3;
inline constexpr std::size_t kFirstValueColumn = 4;

// The only squint a survey has.
inline constexpr int kSquint = 0;

// The line end of every written line.
inline constexpr std::string_view kCsvLineEnd = "\r\n";

// Longest line the reader takes; a longer one fails the read.
inline constexpr std::size_t kMaxCsvLineLength = 1024 * 1024;

// A UTF-8 byte-order mark, which an editor may put before the first line; the reader skips it.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
