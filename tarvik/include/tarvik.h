/* The public C interface of the link library, as every client (the survey program,
 * tests, other applications, ctypes bindings) sees it. Plain C, unmangled names,
 * <stdint.h> types. Every function returns 1 for success and 0 for failure unless
 * a comment says otherwise. */
#ifndef TARVIK_H
#define TARVIK_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- callbacks ---- */
typedef int (*ZelMsgCallback)(uint8_t link, uint16_t length, const uint8_t *bytes);            /* TPI, DLOG */
typedef int (*ZelIpCallback)(uint8_t link, uint8_t iface, uint16_t length, const uint8_t *bytes);
typedef int (*DlogRecordCallback)(uint8_t link, uint16_t id, const uint8_t *header);
typedef int (*OsmsgCallback)(uint8_t iface, uint8_t prim, uint16_t id, const uint8_t *header);
typedef int (*IpIfaceCallback)(uint16_t length, const uint8_t *bytes);

typedef struct ZelStats {
    uint32_t dlogOverflows, tpiOverflows, ipOverflows;
    uint32_t framesAcked, retries, framesFailed;
    uint32_t framesReceived, rxErrors, naksReceived;
} ZelStats;

/* ---- links, statistics, version ---- */
int      Zel_Open(uint8_t link, uint32_t baud);                       /* links 0..32 */
uint16_t Zel_SocketOpen(uint8_t link, uint16_t port, const char *address); /* links 33..64 */
int      Zel_IsOpen(uint8_t link);
int      Zel_Close(uint8_t link);
int      Zel_GetStats(uint8_t link, ZelStats *stats);
void     Tarvik_GetVer(uint16_t *major, uint16_t *minor);            /* 2.4 */

/* ---- channels ----
 * A send returns 1 once the peer has acknowledged every frame of the message; by then the
 * messages that arrived before that acknowledgement have been handed to their callbacks.
 * No write waits longer than the link's ACK wait for the peer to take bytes: a peer that
 * stops reading fails the send and ends the connection as a hang-up does. A received
 * frame whose channel queue is full is answered with NAK (and counted as an overflow), so
 * the peer sends it again. */
int Zel_TpiSendMsg(uint8_t link, uint16_t length, const uint8_t *bytes);
int Zel_DlogSendMsg(uint8_t link, uint16_t length, const uint8_t *bytes);
int Zel_IpSendMsg(uint8_t link, uint8_t iface, uint16_t length, const uint8_t *bytes);
int Zel_TpiRegisterCallback(uint8_t link, ZelMsgCallback callback);
int Zel_DlogRegisterCallback(uint8_t link, ZelMsgCallback callback);
int Zel_IpRegisterCallback(uint8_t link, ZelIpCallback callback);
int Zel_TpiPollMsg(uint8_t link, uint16_t *length, uint8_t *buffer);  /* buffer >= 510 bytes */
int Zel_DlogPollMsg(uint8_t link, uint16_t *length, uint8_t *buffer);
int Zel_IpPollMsg(uint8_t link, uint8_t *iface, uint16_t *length, uint8_t *buffer);
int Zel_TpiSetAckResponse(uint8_t link, int on);
int Zel_DlogSetAckResponse(uint8_t link, int on);
int Zel_IpSetAckResponse(uint8_t link, uint8_t mask, int on);

/* ---- serial ports (port n = link n, 1..32; port 0 = no device) ---- */
int Com_Open(uint8_t port, uint32_t baud);
int Com_Close(uint8_t port);
int Com_Write(uint8_t port, uint16_t count, const uint8_t *bytes);
int Com_Read(uint8_t port, uint16_t count, uint8_t *buffer);
int Com_PurgeRead(uint8_t port);
int Com_SetReadTimeout(uint8_t port, uint32_t milliseconds);
int Com_SetDtr(uint8_t port, int on);
int Com_SetRts(uint8_t port, int on);
int Com_GetDcd(uint8_t port, int *on);
int Com_GetCts(uint8_t port, int *on);
int Com_GetRi(uint8_t port, int *on);
int Com_GetDsr(uint8_t port, int *on);
/* Addition for POSIX systems: the device file that port n opens. Default
 * "/dev/ttyS<n-1>"; the environment variable TARVIK_COM<n> (e.g. TARVIK_COM3=/dev/ttyUSB0)
 * overrides the default, and this call overrides both. 0 for a port outside 1..32 or a
 * path of 256 bytes or more. Takes effect at the next Com_Open. */
int Com_SetDevicePath(uint8_t port, const char *path);

/* ---- TCP (links 33..64) ---- */
int socket_connect(uint8_t link, uint16_t port, const char *address);
int socket_close(uint8_t link);
int socket_send_data(uint8_t link, uint16_t count, const uint8_t *bytes);
int socket_recv_data(uint8_t link, uint16_t count, uint8_t *buffer);

/* ---- diagnostic-log capture ---- */
int      Dlog_Open(uint8_t link, const char *pattern, int32_t period);
uint16_t Dlog_SocketOpen(uint8_t link, uint16_t port, const char *address, const char *pattern, int32_t period);
int      Dlog_IsOpen(uint8_t link);
int      Dlog_Close(uint8_t link);
int      Dlog_RegisterCallback(uint8_t link, DlogRecordCallback callback);
int      Dlog_InputData(uint8_t link, uint16_t count, const uint8_t *bytes);
int      Dlog_NotifyKvt(uint8_t link);
int      Dlog_StoreInfo(uint8_t link, uint16_t count, const uint8_t *bytes);
int      Dlog_StopLoggingToFile(uint8_t link);
int      Dlog_CreateNextLogFile(uint8_t link);
uint16_t Dlog_CreateVarnelMsg(uint16_t id, const uint8_t *message, uint8_t *out);
uint16_t Dlog_CreateOskaryMsg(uint16_t id, const uint8_t *message, uint8_t *out);

/* ---- OS-message filter ---- */
int      Osmsg_Open(uint8_t link, const char *pattern, int32_t period);
uint16_t Osmsg_SocketOpen(uint8_t link, uint16_t port, const char *address, const char *pattern, int32_t period);
int      Osmsg_Close(uint8_t link);
int      Osmsg_Filter(uint8_t link, uint16_t id, const uint8_t *header);
int      Osmsg_RegisterAllMsgs(uint8_t link, OsmsgCallback callback);
int      Osmsg_RegisterInterface(uint8_t link, const char *iface, OsmsgCallback callback);
int      Osmsg_RegisterPrim(uint8_t link, const char *iface, const char *prim, OsmsgCallback callback);

/* ---- IP interfaces ---- */
int Ip_Open(uint8_t link, uint8_t iface, IpIfaceCallback callback);
int Ip_Close(uint8_t link, uint8_t iface);
int Ip_Send(uint8_t link, uint8_t iface, uint16_t length, const uint8_t *bytes);

#ifdef __cplusplus
}
#endif
#endif
