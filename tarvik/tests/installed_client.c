/* Built against the installed library through pkg-config: prints its version. */
#include <stdio.h>
#include <tarvik.h>

int main(void)
{
    uint16_t major = 0, minor = 0;
    Tarvik_GetVer(&major, &minor);
    printf("%u.%u\n", (unsigned)major, (unsigned)minor);
    return Zel_IsOpen(65) == 0 ? 0 : 1;
}
