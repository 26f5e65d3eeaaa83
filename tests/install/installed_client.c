// SPDX-License-Identifier: MIT
/* Built against the installed library, once through pkg-config and once through
 * find_package(tarvik): prints the library's version and fails when the header's
 * version macros do not describe the library it runs with. */
#include <stdio.h>
#include <tarvik.h>

int main(void)
{
    uint16_t major = 0, minor = 0;
    Tarvik_GetVer(&major, &minor);
    printf("%u.%u\n", (unsigned)major, (unsigned)minor);
    if (major != TARVIK_VERSION_MAJOR || minor != TARVIK_VERSION_MINOR)
        return 1;
    return Zel_IsOpen(65) == 0 ? 0 : 1;
}
