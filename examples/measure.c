/* SPDX-License-Identifier: MIT */
/* A client of libtarvik in plain C: opens a TCP link to a terminal, identifies it (its
 * version texts and its IMEI) and measures one channel on the seven antenna elements.
 *
 *   tarvik-measure ADDRESS PORT [CHANNEL]
 *
 * It polls for the replies: with no TPI callback registered, received TPI messages wait
 * in the link's queue until Zel_TpiPollMsg takes them. The protocol and every message
 * used here are described in docs/protocol.md. */
#define _POSIX_C_SOURCE 200809L

#include <tarvik.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum {
    LINK = 33,         /* the first TCP link */
    REPLY_WAIT = 3000, /* milliseconds to wait for a reply */
    POLL_PAUSE = 10    /* milliseconds between two polls */
};

/* TPI commands; a reply's code is its request's code plus one. */
static const uint8_t EXST[] = {0xC9};
static const uint8_t RQVN[] = {0xD7};
static const uint8_t RQEE[] = {0xD9, 0x00, 0x00, 0x01, 0x06, 0x01};
static const uint8_t ETST[] = {0xC8};
static const uint8_t UIFT[] = {0x9D, 0x00};
static const uint8_t ANT7[] = {0x1E, 0x00};

static void pause_ms(long ms)
{
    struct timespec t;
    t.tv_sec = ms / 1000;
    t.tv_nsec = (ms % 1000) * 1000000L;
    nanosleep(&t, NULL);
}

/* Sends a command: 1 once the terminal has acknowledged it. */
static int send_command(const uint8_t *bytes, uint16_t length)
{
    return Zel_TpiSendMsg(LINK, length, bytes);
}

/* Sends a request and waits for its reply, skipping other messages (a terminal's error
 * report, say). The reply's length, or 0 when none came in time. */
static uint16_t request(const uint8_t *bytes, uint16_t length, uint8_t reply[510])
{
    const uint8_t code = (uint8_t)(bytes[0] + 1);
    int polls;
    if (!send_command(bytes, length))
        return 0;
    for (polls = 0; polls < REPLY_WAIT / POLL_PAUSE; ++polls) {
        uint16_t got = 0;
        if (!Zel_TpiPollMsg(LINK, &got, reply)) {
            pause_ms(POLL_PAUSE);
            continue;
        }
        if (got > 0 && reply[0] == code)
            return got;
        fprintf(stderr, "tarvik-measure: skipping a TPI message %02X of %u bytes\n",
                got ? reply[0] : 0, got);
    }
    return 0;
}

/* The NUL-terminated text at `at` of a reply, or NULL when it has no NUL in the reply. */
static const char *text_at(const uint8_t *reply, uint16_t length, uint16_t at)
{
    if (at >= length || memchr(reply + at, 0, (size_t)(length - at)) == NULL)
        return NULL;
    return (const char *)reply + at;
}

/* The IMEI of an RSEE reply as decimal digits ('?' for a nibble above 9): digit 1 is the
 * high nibble of byte 2, whose bit 3 says the count is odd; then each byte from byte 3
 * gives its low and its high nibble. 0 when the reply is too short. */
static int decode_imei(const uint8_t *reply, uint16_t length, char *out, size_t size)
{
    int count, i;
    if (length < 3)
        return 0;
    count = 2 * (reply[1] & 0x0F) + ((reply[2] & 0x08) ? 1 : 0) - 2;
    if (count < 0)
        count = 0;
    if ((size_t)count >= size)
        return 0;
    for (i = 0; i < count; ++i) {
        const int at = 2 + (i + 1) / 2;
        int nibble;
        if (at >= length)
            return 0;
        nibble = (i % 2 == 1) ? (reply[at] & 0x0F) : (reply[at] >> 4);
        out[i] = nibble <= 9 ? (char)('0' + nibble) : '?';
    }
    out[count] = '\0';
    return 1;
}

/* The seven RSSI values of an RSSI7 reply in dB: raw / 64 - 240 of each unsigned 32-bit
 * big-endian raw value, antenna 1 first. 0 when the reply is too short. */
static int decode_rssi7(const uint8_t *reply, uint16_t length, double values[7])
{
    int k;
    if (length < 29)
        return 0;
    for (k = 0; k < 7; ++k) {
        const uint8_t *raw = reply + 1 + 4 * k;
        const unsigned long value = ((unsigned long)raw[0] << 24) | ((unsigned long)raw[1] << 16)
            | ((unsigned long)raw[2] << 8) | raw[3];
        values[k] = (double)value / 64.0 - 240.0;
    }
    return 1;
}

/* Identifies the terminal and measures the channel: 0, or 1 after saying what failed. */
static int identify_and_measure(int channel)
{
    uint8_t reply[510];
    uint8_t l1rx[17];
    char imei[32];
    double values[7];
    const char *cp, *dsp;
    uint16_t length;
    int k;

    send_command(EXST, sizeof EXST); /* out of a test mode left from before, if any */
    length = request(RQVN, sizeof RQVN, reply);
    cp = text_at(reply, length, 1);
    dsp = cp ? text_at(reply, length, (uint16_t)(1 + strlen(cp) + 1)) : NULL;
    if (cp == NULL || dsp == NULL) {
        fputs("tarvik-measure: no version reply (RSVN)\n", stderr);
        return 1;
    }
    printf("terminal: CP %s, DSP %s\n", cp, dsp);

    length = request(RQEE, sizeof RQEE, reply);
    if (!decode_imei(reply, length, imei, sizeof imei)) {
        fputs("tarvik-measure: no identity reply (RSEE)\n", stderr);
        return 1;
    }
    printf("IMEI: %s\n", imei);

    /* L1RX: the code, then the channel four times as 32-bit big-endian numbers. */
    l1rx[0] = 0x19;
    for (k = 0; k < 4; ++k) {
        l1rx[1 + 4 * k] = 0;
        l1rx[2 + 4 * k] = 0;
        l1rx[3 + 4 * k] = (uint8_t)(channel >> 8);
        l1rx[4 + 4 * k] = (uint8_t)channel;
    }
    if (!send_command(ETST, sizeof ETST) || !send_command(UIFT, sizeof UIFT)
        || !send_command(l1rx, sizeof l1rx)) {
        fputs("tarvik-measure: the terminal did not take the test-mode commands\n", stderr);
        return 1;
    }
    length = request(ANT7, sizeof ANT7, reply);
    if (!decode_rssi7(reply, length, values)) {
        fputs("tarvik-measure: no measurement (RSSI7)\n", stderr);
        return 1;
    }
    printf("channel %d:", channel);
    for (k = 0; k < 7; ++k)
        printf(" %.1f", values[k]);
    printf(" dB\n");
    send_command(EXST, sizeof EXST);
    return 0;
}

/* A whole number from min to max, or -1. */
static long number(const char *text, long min, long max)
{
    char *end = NULL;
    const long value = strtol(text, &end, 10);
    return (*text != '\0' && *end == '\0' && value >= min && value <= max) ? value : -1;
}

int main(int argc, char **argv)
{
    long port, channel = 10;
    int status;
    if (argc < 3 || argc > 4 || (port = number(argv[2], 1, 65535)) < 0
        || (argc == 4 && (channel = number(argv[3], 1, 251)) < 0)) {
        fputs("usage: tarvik-measure ADDRESS PORT [CHANNEL 1..251, default 10]\n", stderr);
        return 2;
    }
    if (!Zel_SocketOpen(LINK, (uint16_t)port, argv[1])) {
        fprintf(stderr, "tarvik-measure: cannot connect to %s port %ld\n", argv[1], port);
        return 1;
    }
    /* Without this, the terminal's replies are neither acknowledged nor kept. */
    Zel_TpiSetAckResponse(LINK, 1);
    status = identify_and_measure((int)channel);
    Zel_Close(LINK);
    return status;
}
