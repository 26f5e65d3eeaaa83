// SPDX-License-Identifier: MIT
/* tarvik: the link library between an application and a satellite terminal.
 *
 * Open a link, register a channel's callback (or poll), and switch the channel's
 * reception on with Zel_TpiSetAckResponse(link, 1) (Zel_DlogSetAckResponse,
 * Zel_IpSetAckResponse): until then the messages the terminal sends on that channel are
 * neither acknowledged nor delivered, and the terminal retries them and gives up. Closing
 * switches every channel off again. The protocol on the wire is described in
 * docs/protocol.md of the source, the library in tarvik(3).
 *
 * Plain C, unmangled names, <stdint.h> types; usable from C, C++ and foreign-function
 * bindings. Build with `pkg-config --cflags --libs tarvik`, or in CMake with
 * `find_package(tarvik)` and `target_link_libraries(app PRIVATE tarvik::tarvik)`.
 *
 * RESULTS
 *   Every function returns 1 for success and 0 for failure unless its comment says
 *   otherwise. There are no error texts and no errno; trouble on the line itself (lost
 *   frames, retries, full queues) shows only in the counters of Zel_GetStats, and a log
 *   file that could not be written only in Dlog_GetFileError. A null pointer where
 *   bytes, a buffer or a result is expected gives 0 (an empty message with a null
 *   pointer is accepted where a count of 0 is).
 *
 * LINK NUMBERS (an unsigned byte in every call)
 *   0        the null link: no device; writes succeed and send nothing, reads fail, so
 *            a message sent on it is never acknowledged. Opened with Zel_Open.
 *   1..31    serial ports COM1..COM31 (3 tries per frame, 100 ms wait for each ACK).
 *            Port n opens /dev/ttyS<n-1>, or the device that the environment variable
 *            TARVIK_COM<n> or Com_SetDevicePath names. Opened with Zel_Open.
 *   32       serial port COM32 with the timing of a socket link (1 try, 1000 ms).
 *   33..64   TCP connections to a terminal (1 try per frame, 1000 ms ACK wait).
 *            Opened with Zel_SocketOpen.
 *   Numbers above 64 fail everywhere.
 *
 * MESSAGES
 *   A message has 1 to 510 bytes and travels in one or two frames, each acknowledged
 *   by the peer before the next is sent. Each link has three channels: TPI (the
 *   terminal's test port), DLOG (its diagnostic log) and IP (interfaces 1..7).
 *   Received messages wait in a queue per channel (TPI 9, DLOG 99, IP 9 messages;
 *   further ones are dropped and counted) until a callback takes them or the
 *   application polls them.
 *
 * THREADS
 *   Every function may be called from any thread. The first open of a link starts two
 *   threads for it that live as long as the process: a receive thread that reads the
 *   transport and answers ACK/NAK, and a dispatch thread that calls the link's
 *   callbacks. Opening and closing are atomic: of several opens (or closes) of one
 *   link at the same time exactly one does the work, and the others return 0 at once
 *   and start nothing, as for a link that is open already (or not open).
 *
 * CALLBACKS
 *   All callbacks of a link (channel, IP interface, diagnostic-log record, OS-message)
 *   run on that link's dispatch thread, one at a time, in the order the messages were
 *   received; DLOG messages are delivered before waiting TPI and IP messages. For
 *   link 0 the record and OS-message callbacks run on the thread that calls
 *   Dlog_InputData or Osmsg_Filter. Return values of callbacks are ignored.
 *   - The byte pointer is valid only until the callback returns; copy what you keep.
 *   - A callback may send on any link (also its own), poll, register or remove
 *     callbacks of channels, and close its own link: Zel_Close then returns 1 without
 *     waiting for the callback it is called from, and no later message of the link
 *     reaches a callback. (Called while another thread is closing the link, it returns
 *     0 at once.) Closing another link from a callback waits for that link's callbacks
 *     like any close: two links whose callbacks close each other deadlock.
 *   - While it runs no other message of the link is delivered: do not block in it;
 *     hand long work to a thread of your own.
 *   - Record and OS-message callbacks run while the link's capture is locked: they
 *     must not feed (Dlog_InputData, refused with 0) or close (Dlog_Close,
 *     Osmsg_Close) that capture, and two captures whose callbacks call into each other
 *     can deadlock.
 *   Registering fails (0) while another callback is registered and the new one is not
 *   null; null removes the callback. To replace one, register null first.
 *
 * LIFETIME
 *   The library keeps its tables and threads for the whole process and frees nothing
 *   at unload: do not dlclose() it after a link was opened. Zel_Close clears the
 *   link's channel callbacks and reception switches; register and switch again after
 *   every open. When Zel_Close (called from another thread) returns, no callback of
 *   that link is running: it waits for a running callback to return, however long
 *   that takes. Removing a callback with null does not wait for a call in
 *   progress, so whatever a callback uses must stay valid until the link is closed.
 *   Queued messages survive a close and are delivered or polled after it. Neither side
 *   frees memory of the other.
 */
#ifndef TARVIK_H
#define TARVIK_H

#include <stdint.h>

/* TARVIK_VERSION_MAJOR, _MINOR, _PATCH and TARVIK_VERSION: the version of this header. */
#include "tarvik_version.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- callback types ---- */

/* A TPI or DLOG message: link number, length (1..510) and the message bytes. */
typedef int (*ZelMsgCallback)(uint8_t link, uint16_t length, const uint8_t *bytes);
/* An IP message: link number, interface (1..7), length and the bytes. */
typedef int (*ZelIpCallback)(uint8_t link, uint8_t iface, uint16_t length, const uint8_t *bytes);
/* A diagnostic-log record: link number, record identifier and the record's 12-byte
 * message header (interface, primitive, little-endian data length, 8 further bytes),
 * which its data follows. */
typedef int (*DlogRecordCallback)(uint8_t link, uint16_t id, const uint8_t *header);
/* An OS message picked by the filter: interface and primitive numbers, record
 * identifier, and the message header as for DlogRecordCallback. */
typedef int (*OsmsgCallback)(uint8_t iface, uint8_t prim, uint16_t id, const uint8_t *header);
/* A message of one open IP interface (duplicates already removed). */
typedef int (*IpIfaceCallback)(uint16_t length, const uint8_t *bytes);

/* Counters of one link, counted from library load and never reset. */
typedef struct ZelStats {
    uint32_t dlogOverflows;  /* received DLOG frames refused (NAK) because the DLOG queue was full */
    uint32_t tpiOverflows;   /* received TPI frames refused (NAK) because the TPI queue was full */
    uint32_t ipOverflows;    /* received IP frames refused (NAK) because the IP queue was full */
    uint32_t framesAcked;    /* frames sent and acknowledged by the peer */
    uint32_t retries;        /* waits for an ACK that ran out (a retry follows while tries remain) */
    uint32_t framesFailed;   /* frames sent and given up after their last try */
    uint32_t framesReceived; /* frames received intact (check byte and trailer good), taken or not */
    uint32_t rxErrors;       /* frames received damaged or cut short, each answered with NAK */
    uint32_t naksReceived;   /* NAK bytes received from the peer */
} ZelStats;

/* ---- links, statistics, version ---- */

/* Opens link 0..32 (the null link or a serial port at `baud`, 8N1, raw, no flow
 * control). 0 for a link outside 0..32, a link already open (or being opened or closed
 * by another thread), a port that cannot be opened or an unknown rate. */
int      Zel_Open(uint8_t link, uint32_t baud);
/* Opens link 33..64 as a TCP connection to `address` (dotted IPv4 text, at most 15
 * characters; host names are not resolved) and `port`. Gives up after 3 s. 0 for a
 * bad link or address, a link already open (or being opened or closed by another
 * thread), or no connection. */
uint16_t Zel_SocketOpen(uint8_t link, uint16_t port, const char *address);
/* 1 while the link is open; 0 when closed or the number is above 64. */
int      Zel_IsOpen(uint8_t link);
/* Closes the link: finishes a message being sent, waits until a callback of the link
 * that is running has returned (without a time limit, see LIFETIME) and until the
 * receive thread has stopped using the transport (at most about 5 s), closes the
 * transport and clears the link's callbacks and reception switches. Returns in
 * milliseconds unless a callback keeps it waiting. 1 if the link was open, else 0
 * (also while another thread opens or closes it). */
int      Zel_Close(uint8_t link);
/* Copies the link's counters into *stats, whether the link is open or not. */
int      Zel_GetStats(uint8_t link, ZelStats *stats);
/* Writes the library's major (2) and minor (4) version; either pointer may be null. */
void     Tarvik_GetVer(uint16_t *major, uint16_t *minor);

/* ---- channels ----
 * Send: blocks until every frame of the message is acknowledged (1) or one failed
 * after its tries (0); 0 at once on a link that is not open or for a length of 0. The
 * peer puts together messages of at most 510 bytes: send no longer ones. Senders of one
 * link are served one message at a time. On a TCP link whose connection broke, the send
 * reconnects once to the same address and switches TPI reception on; while DLOG
 * reception is on (someone takes the log) it also asks the terminal for its log again
 * (the notification of Dlog_NotifyKvt). A log nobody acknowledges would hold the
 * terminal's replies back, so a link without DLOG reception is not sent one.
 * When a send returns 1, the messages that arrived before that acknowledgement have been
 * handed to their callbacks. No write waits longer than the link's ACK wait for the peer to
 * take bytes: a peer that stops reading fails the send and ends the connection as a hang-up
 * does. A received frame whose channel queue is full is answered with NAK (and counted as
 * an overflow), so the peer sends it again. */
int Zel_TpiSendMsg(uint8_t link, uint16_t length, const uint8_t *bytes);
int Zel_DlogSendMsg(uint8_t link, uint16_t length, const uint8_t *bytes);
/* The same on IP interface `iface` (1..7; 0 for any other). */
int Zel_IpSendMsg(uint8_t link, uint8_t iface, uint16_t length, const uint8_t *bytes);
/* Registers the channel's callback (see CALLBACKS); works on closed links too. Waiting
 * messages are delivered within 100 ms of registering. */
int Zel_TpiRegisterCallback(uint8_t link, ZelMsgCallback callback);
int Zel_DlogRegisterCallback(uint8_t link, ZelMsgCallback callback);
int Zel_IpRegisterCallback(uint8_t link, ZelIpCallback callback);
/* Moves the oldest waiting message into `buffer` (at least 510 bytes) and its length
 * into *length (and its interface into *iface): 1. 0 when the queue is empty or a
 * callback of the channel is registered (the callback takes the messages then). */
int Zel_TpiPollMsg(uint8_t link, uint16_t *length, uint8_t *buffer);
int Zel_DlogPollMsg(uint8_t link, uint16_t *length, uint8_t *buffer);
int Zel_IpPollMsg(uint8_t link, uint8_t *iface, uint16_t *length, uint8_t *buffer);
/* Switches reception of the channel on (non-zero) or off. While off, frames of the
 * channel are neither stored nor acknowledged, so the peer retries and gives up. */
int Zel_TpiSetAckResponse(uint8_t link, int on);
int Zel_DlogSetAckResponse(uint8_t link, int on);
/* The same for the IP interfaces whose bit (1 << (iface - 1)) is set in `mask`. */
int Zel_IpSetAckResponse(uint8_t link, uint8_t mask, int on);

/* ---- serial ports (port n is the transport of link n, 1..32; port 0 has no device) ----
 * The link opens and uses its port itself; call these directly only for a port that no
 * open link uses, or for the modem lines. On port 0 writes, the line setters and the
 * line queries succeed (queries report the line on) and reads fail. */
/* Opens port 1..32 at `baud` (any rate termios names), exclusively. 1 for port 0. */
int Com_Open(uint8_t port, uint32_t baud);
/* Closes the port and wakes a read waiting on it. 1 also when it was not open; 0 for
 * port 0 or a failed close. */
int Com_Close(uint8_t port);
/* Writes all `count` bytes (1000 ms + 1000 ms per byte at most): 1 only if all were
 * written. */
int Com_Write(uint8_t port, uint16_t count, const uint8_t *bytes);
/* Reads exactly `count` bytes (1 when count is 0). A byte gives up after the read
 * timeout (1000 ms between bytes, 1000 ms + 200 ms per byte in all): then 0. A line
 * error reopens the port and gives 0. */
int Com_Read(uint8_t port, uint16_t count, uint8_t *buffer);
/* Discards received input and ends a read waiting on another thread (it gives 0). */
int Com_PurgeRead(uint8_t port);
/* Sets all three read timeouts to `milliseconds`; 0 means a read waits for its bytes. */
int Com_SetReadTimeout(uint8_t port, uint32_t milliseconds);
/* Raise (non-zero) or drop the DTR or RTS line; 0 on a device without modem lines. */
int Com_SetDtr(uint8_t port, int on);
int Com_SetRts(uint8_t port, int on);
/* Set *on to 1 while the carrier-detect, clear-to-send, ring or data-set-ready line is
 * on, else 0; 0 on a device without modem lines. */
int Com_GetDcd(uint8_t port, int *on);
int Com_GetCts(uint8_t port, int *on);
int Com_GetRi(uint8_t port, int *on);
int Com_GetDsr(uint8_t port, int *on);
/* The device file that port n (1..32) opens from the next Com_Open on: overrides the
 * default /dev/ttyS<n-1> and TARVIK_COM<n>. 0 for another port or a path of 256 bytes
 * or more. */
int Com_SetDevicePath(uint8_t port, const char *path);

/* ---- TCP (links 33..64) ----
 * The transport of the socket links, used by Zel_SocketOpen, the senders and the
 * receive thread; call these directly only for a link number that is not opened with
 * Zel_SocketOpen. */
/* Connects (TCP_NODELAY, 3 s at most) and remembers port and address for reconnects. */
int socket_connect(uint8_t link, uint16_t port, const char *address);
/* Shuts the connection down and closes it once no read uses it any more. */
int socket_close(uint8_t link);
/* Sends all bytes; on a broken connection reconnects once and sends again (see the
 * channel sends). */
int socket_send_data(uint8_t link, uint16_t count, const uint8_t *bytes);
/* Blocks until at least one byte arrived (1) or the connection failed or closed (0). */
int socket_recv_data(uint8_t link, uint16_t count, uint8_t *buffer);
/* How many times a send has connected the link again after its connection broke, for
 * the life of the process (a client can tell a dropped and restored link this way). 0 for
 * a link that is no socket link or a null count. */
int socket_get_reconnects(uint8_t link, uint32_t *count);

/* ---- diagnostic-log capture ----
 * A capture (4 at most at a time) takes a link's DLOG stream, writes it unchanged into
 * files named by applying the strftime `pattern` to UTC time, and cuts it into records
 * for its record callback. Link 0 has no link: the application feeds it. */
/* Starts a capture on `link`, opening link 1..32 at 115200 baud when it is not open
 * (a socket link must be open already). With a non-empty pattern (127 characters at
 * most) the first file is created now, replacing a file of that name; a file that
 * cannot be created does not fail the open (Dlog_GetFileError tells) and the capture
 * then writes no file until the next one. A new file starts every `period` seconds on the
 * grid of the first (0 or a negative period: never); each later file starts with the
 * information record of Dlog_StoreInfo. 0 when 4 captures are in use, the link has one
 * or cannot be opened, or the link's DLOG callback is someone else's; the capture
 * record then stays taken until Dlog_Close. */
int      Dlog_Open(uint8_t link, const char *pattern, int32_t period);
/* The same, opening socket link 33..64 to `address`:`port` when it is not open. */
uint16_t Dlog_SocketOpen(uint8_t link, uint16_t port, const char *address, const char *pattern, int32_t period);
/* 1 while the link has a capture. */
int      Dlog_IsOpen(uint8_t link);
/* Ends the capture: switches DLOG reception off and removes the library's feed (only
 * if it is still the link's DLOG callback), rotates if due, closes the file. The link
 * stays open. Waits for a feed in progress. 0 without a capture. */
int      Dlog_Close(uint8_t link);
/* Registers the record callback of the link's capture (see CALLBACKS); 0 without a
 * capture. */
int      Dlog_RegisterCallback(uint8_t link, DlogRecordCallback callback);
/* Feeds bytes into the link's capture (the library's own DLOG callback; the
 * application calls it for link 0). A record is passed on once a byte after it has
 * arrived. 0 without a capture or from inside that capture's record callback. */
int      Dlog_InputData(uint8_t link, uint16_t count, const uint8_t *bytes);
/* Tells the terminal that a log client is there (a 21-byte DLOG message), which starts
 * its log stream: the result of the send; 1 for link 0. */
int      Dlog_NotifyKvt(uint8_t link);
/* Keeps up to 51199 bytes of text (NUL added) as the information record written at
 * the start of every later file. 0 without a capture. */
int      Dlog_StoreInfo(uint8_t link, uint16_t count, const uint8_t *bytes);
/* Whether log bytes were lost to a file: 1 when, since Dlog_Open, a log file could not
 * be created or a write to it failed (the disk is full, a file-size limit was reached,
 * ...), else 0 (also without a capture). On 1, *error is the system's error number of
 * the first such failure (an errno value: ENOSPC, EFBIG, EACCES, ...) and `name` gets the
 * file's name, cut to size - 1 characters and a NUL (`name` may be null when size is 0).
 * A failed write closes the file and the capture goes on without one until the next
 * rotation; bytes already written stay as they are. Poll it while capturing to stop at
 * once. A process with a file-size limit (RLIMIT_FSIZE) should ignore SIGXFSZ, or a write
 * beyond the limit ends it instead of failing with EFBIG. */
int      Dlog_GetFileError(uint8_t link, int *error, char *name, uint16_t size);
/* Closes the current file; the next rotation or Dlog_CreateNextLogFile opens one
 * again. 0 without a capture. */
int      Dlog_StopLoggingToFile(uint8_t link);
/* Starts a new file now (and a new rotation grid) with the information record. 0
 * without a capture or without a pattern; a file that cannot be created does not fail
 * it (Dlog_GetFileError tells). */
int      Dlog_CreateNextLogFile(uint8_t link);
/* Build a log record from `message` (12-byte header with little-endian data length at
 * bytes 2..3, then the data; Oskary: 10-byte header, big-endian length) into `out`
 * (18 + length + 5 bytes at most): the record's length, filled with 0xFF to a multiple
 * of 6; 0 when the data length is over 51200. */
uint16_t Dlog_CreateVarnelMsg(uint16_t id, const uint8_t *message, uint8_t *out);
uint16_t Dlog_CreateOskaryMsg(uint16_t id, const uint8_t *message, uint8_t *out);

/* ---- OS-message filter ----
 * Dispatches the records of a link's capture by the interface and primitive names of
 * the built-in dictionary. Register before records flow: registration takes no lock. */
/* Opens the filter (and a capture with pattern and period, as Dlog_Open does, unless
 * the link has one) and makes Osmsg_Filter the capture's record callback. 0 when the
 * filter is open already, the capture cannot be opened or has a record callback of
 * its own (the filter then stays open until Osmsg_Close). */
int      Osmsg_Open(uint8_t link, const char *pattern, int32_t period);
/* The same with Dlog_SocketOpen. */
uint16_t Osmsg_SocketOpen(uint8_t link, uint16_t port, const char *address, const char *pattern, int32_t period);
/* Closes the link's capture (Dlog_Close) and drops every registration. 0 when the
 * filter is not open. */
int      Osmsg_Close(uint8_t link);
/* Dispatches one record to the all-messages callback, then the interface's, then the
 * primitive's; records of an unknown interface reach none. Always 1. */
int      Osmsg_Filter(uint8_t link, uint16_t id, const uint8_t *header);
/* Registers the callback for every record (null removes it). 0 while another one is
 * registered. */
int      Osmsg_RegisterAllMsgs(uint8_t link, OsmsgCallback callback);
/* Registers the callback for one interface, or one primitive of it, by exact name
 * (letter case counts). 0 while the filter is closed, for a name not in the
 * dictionary, or when that slot has a callback already: a registration is neither
 * replaced nor removed before Osmsg_Close. */
int      Osmsg_RegisterInterface(uint8_t link, const char *iface, OsmsgCallback callback);
int      Osmsg_RegisterPrim(uint8_t link, const char *iface, const char *prim, OsmsgCallback callback);

/* ---- IP interfaces ----
 * Interfaces 1..7 of a link with retransmitted duplicates removed (by the 4-bit
 * sequence number in byte 0). The library registers its own IP callback on the link
 * while an interface is open. */
/* Opens interface `iface` with `callback` (replacing an earlier one), opening link
 * 1..32 at 115200 baud when it is not open (a socket link must be open already), and
 * switches its reception on. 0 for a bad interface, a link that cannot be opened, or
 * while the application's own IP callback is registered on the link. */
int Ip_Open(uint8_t link, uint8_t iface, IpIfaceCallback callback);
/* Closes the interface; the last one removes the library's IP callback, after which
 * messages wait in the queue for Zel_IpPollMsg. The link stays open and reception
 * stays on. 1 if the interface was open. */
int Ip_Close(uint8_t link, uint8_t iface);
/* Zel_IpSendMsg with the same arguments. */
int Ip_Send(uint8_t link, uint8_t iface, uint16_t length, const uint8_t *bytes);

#ifdef __cplusplus
}
#endif
#endif
