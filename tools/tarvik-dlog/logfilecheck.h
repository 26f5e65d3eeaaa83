// SPDX-License-Identifier: MIT
// Checks that tarvik-dlog makes about its log files, so that a capture whose files
// cannot be written fails at once instead of running without saving anything.
#pragma once

#include <ctime>
#include <string>

namespace tarvikdlog {

// The file name that the library makes from the pattern for a moment: strftime in UTC,
// 127 characters at most. Empty when the name does not fit.
std::string logFileName(const std::string &pattern, std::time_t when);

// Whether a file named `path` can be created or replaced: its folder exists, is a folder
// and is writable, and an existing file of that name is writable. Empty when it can,
// else the reason.
std::string whyNotWritable(const std::string &path);

}  // namespace tarvikdlog
