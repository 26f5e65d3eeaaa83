// SPDX-License-Identifier: MIT
// LeakSanitizer's list of leaks that are not ours: fontconfig keeps its configuration and
// font cache for the life of the process (Qt draws text through it), and libdbus keeps its
// connection data (Qt's X11 platform talks to the session bus).
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
