// SPDX-License-Identifier: MIT
// The machine's load average, printed beside every measured figure.
#pragma once

#include <fstream>
#include <string>

namespace bench {

// The first three fields of /proc/loadavg (over 1, 5 and 15 minutes), or "n/a".
inline std::string LoadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    if (!(file >> one >> five >> fifteen))
        return "n/a";
    return one + " " + five + " " + fifteen;
}

}  // namespace bench
