// The thin layer between the program and the link library: open and close the terminal's
// link, send TPI messages on it, and hand every received TPI message from the library's
// dispatch thread to the user-interface thread as a posted TpiMessageEvent, stamped in the
// order of arrival so that the session can tell a reply from one that came before its
// request went out.
#pragma once

#include "core/tpimessageevent.h"

#include <cstdint>

class QObject;

// Stores the object that receives every TpiMessageEvent; set before a link is opened.
// The object must outlive every open link (set null before destroying it).
void LinkSetWindow(QObject *notifyWindow);
// Remembers link as the bound link (also when the open fails), opens the TCP link and, on
// success, registers LinkTpiCallback and turns on acknowledging TPI messages. 1 or 0.
int LinkOpenSocket(uint8_t link, uint16_t port, const char *address);
// Unregisters the callback and closes the bound link.
void LinkClose();
// Sends one TPI message on the bound link; returns the library's result.
int LinkSendTpi(uint8_t length, const uint8_t *bytes);
// The library's TPI callback (its dispatch thread): stamps the message with the next
// receive stamp, copies it and posts it to the notify window. 0 when the copy cannot be
// made or there is no window to post to; the copy is freed then.
int LinkTpiCallback(uint8_t link, uint16_t length, const uint8_t *bytes);
// The receive stamp of the latest message that reached LinkTpiCallback (0 before the
// first). Stamps count up in the order of arrival for the life of the process.
uint64_t LinkLastReceiveStamp();
