// SPDX-License-Identifier: MIT
// Runs a test in a fixed local time zone given as a POSIX TZ rule (no zone database
// needed) and puts the old zone back afterwards.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

class LocalZone {
public:
    explicit LocalZone(const char *rule)
    {
        if (const char *old = std::getenv("TZ")) {
            saved = old;
            hadZone = true;
        }
        setenv("TZ", rule, 1);
        tzset();
    }
    ~LocalZone()
    {
        if (hadZone)
            setenv("TZ", saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone &) = delete;
    LocalZone &operator=(const LocalZone &) = delete;

private:
    std::string saved;
    bool hadZone = false;
};
