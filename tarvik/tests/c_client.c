// SPDX-License-Identifier: MIT
/* A client of the link library written in plain C against its public header only:
 * opens a TCP link, sends one TPI message and polls for the answer. */
#define _POSIX_C_SOURCE 199309L
#include "tarvik.h"

#include <string.h>
#include <time.h>

/* Returns 1 when the answer `expected` came back, 0 otherwise. */
int tarvik_c_client_exchange(uint8_t link, uint16_t port, const char *message, const char *expected)
{
    uint8_t buffer[510];
    uint16_t length = 0;
    int answered = 0;
    int round;
    const struct timespec pause = {0, 10 * 1000 * 1000};

    if (!Zel_SocketOpen(link, port, "127.0.0.1"))
        return 0;
    if (Zel_TpiSetAckResponse(link, 1) &&
        Zel_TpiSendMsg(link, (uint16_t)strlen(message), (const uint8_t *)message)) {
        for (round = 0; round < 300 && !answered; ++round) {
            if (Zel_TpiPollMsg(link, &length, buffer))
                answered = length == strlen(expected) && memcmp(buffer, expected, length) == 0;
            else
                nanosleep(&pause, NULL);
        }
    }
    Zel_Close(link);
    return answered;
}
