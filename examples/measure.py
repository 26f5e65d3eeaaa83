#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A client of libtarvik in Python (ctypes): opens a TCP link to a terminal, identifies it
(its version texts and its IMEI) and measures one channel on the seven antenna elements.

    measure.py [--library PATH] ADDRESS PORT [CHANNEL]

It takes the replies with a callback, which the library calls on the link's own dispatch
thread; the callback copies each message and hands it over through a queue. The protocol
and every message used here are described in docs/protocol.md.
"""

import argparse
import ctypes
import ctypes.util
import queue
import sys
import time

LINK = 33           # the first TCP link
REPLY_WAIT = 3.0    # seconds to wait for a reply

EXST = bytes([0xC9])
RQVN = bytes([0xD7])
RQEE = bytes([0xD9, 0x00, 0x00, 0x01, 0x06, 0x01])
ETST = bytes([0xC8])
UIFT = bytes([0x9D, 0x00])
ANT7 = bytes([0x1E, 0x00])

# int callback(uint8_t link, uint16_t length, const uint8_t *bytes)
MessageCallback = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_uint8, ctypes.c_uint16,
                                   ctypes.POINTER(ctypes.c_uint8))


def load_library(path):
    lib = ctypes.CDLL(path or ctypes.util.find_library("tarvik") or "libtarvik.so.2")
    lib.Zel_SocketOpen.argtypes = [ctypes.c_uint8, ctypes.c_uint16, ctypes.c_char_p]
    lib.Zel_SocketOpen.restype = ctypes.c_uint16
    lib.Zel_Close.argtypes = [ctypes.c_uint8]
    lib.Zel_TpiSendMsg.argtypes = [ctypes.c_uint8, ctypes.c_uint16, ctypes.c_char_p]
    lib.Zel_TpiRegisterCallback.argtypes = [ctypes.c_uint8, MessageCallback]
    lib.Zel_TpiSetAckResponse.argtypes = [ctypes.c_uint8, ctypes.c_int]
    return lib


class Terminal:
    """One TCP link to a terminal, its TPI replies arriving through a callback."""

    def __init__(self, lib, address, port):
        self.lib = lib
        self.replies = queue.Queue()
        # Kept here: the library calls it for as long as the link is open.
        self.callback = MessageCallback(self._received)
        if not lib.Zel_SocketOpen(LINK, port, address.encode()):
            raise RuntimeError(f"cannot connect to {address} port {port}")
        lib.Zel_TpiRegisterCallback(LINK, self.callback)
        # Without this, the terminal's replies are neither acknowledged nor delivered.
        lib.Zel_TpiSetAckResponse(LINK, 1)

    def _received(self, link, length, data):
        # The bytes are valid only during the call: copy them.
        self.replies.put(ctypes.string_at(data, length))
        return 0

    def close(self):
        # When Zel_Close returns, the callback is not running and will not run again.
        self.lib.Zel_Close(LINK)

    def send(self, command):
        """True once the terminal has acknowledged the command."""
        return self.lib.Zel_TpiSendMsg(LINK, len(command), command) == 1

    def request(self, command):
        """The reply to a request (its code is the request's plus one), or None."""
        if not self.send(command):
            return None
        code = command[0] + 1
        deadline = time.monotonic() + REPLY_WAIT
        while (left := deadline - time.monotonic()) > 0:
            try:
                reply = self.replies.get(timeout=left)
            except queue.Empty:
                return None
            if reply and reply[0] == code:
                return reply
            print(f"measure.py: skipping a TPI message {reply[:1].hex()} of {len(reply)} bytes",
                  file=sys.stderr)
        return None


def texts(reply):
    """The CP and DSP version texts of an RSVN reply, each ending in NUL, or None."""
    parts = reply[1:].split(b"\0")
    if len(parts) < 3:
        return None
    return parts[0].decode(errors="replace"), parts[1].decode(errors="replace")


def imei(reply):
    """The IMEI of an RSEE reply: digit 1 is the high nibble of byte 2, whose bit 3 says the
    count is odd; then each byte from byte 3 gives its low and its high nibble."""
    if len(reply) < 3:
        return None
    count = max(0, 2 * (reply[1] & 0x0F) + (1 if reply[2] & 0x08 else 0) - 2)
    digits = []
    for i in range(count):
        at = 2 + (i + 1) // 2
        if at >= len(reply):
            return None
        nibble = reply[at] & 0x0F if i % 2 == 1 else reply[at] >> 4
        digits.append(str(nibble) if nibble <= 9 else "?")
    return "".join(digits)


def rssi7(reply):
    """The seven values of an RSSI7 reply in dB (raw / 64 - 240), antenna 1 first."""
    if len(reply) < 29:
        return None
    return [int.from_bytes(reply[1 + 4 * k:5 + 4 * k], "big") / 64.0 - 240.0 for k in range(7)]


def identify_and_measure(terminal, channel):
    terminal.send(EXST)  # out of a test mode left from before, if any
    versions = texts(terminal.request(RQVN) or b"")
    if versions is None:
        raise RuntimeError("no version reply (RSVN)")
    print(f"terminal: CP {versions[0]}, DSP {versions[1]}")

    identity = imei(terminal.request(RQEE) or b"")
    if identity is None:
        raise RuntimeError("no identity reply (RSEE)")
    print(f"IMEI: {identity}")

    l1rx = bytes([0x19]) + channel.to_bytes(4, "big") * 4
    if not (terminal.send(ETST) and terminal.send(UIFT) and terminal.send(l1rx)):
        raise RuntimeError("the terminal did not take the test-mode commands")
    values = rssi7(terminal.request(ANT7) or b"")
    if values is None:
        raise RuntimeError("no measurement (RSSI7)")
    print(f"channel {channel}: " + " ".join(f"{v:.1f}" for v in values) + " dB")
    terminal.send(EXST)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--library", help="path of libtarvik (default: the installed one)")
    parser.add_argument("address")
    parser.add_argument("port", type=int)
    parser.add_argument("channel", type=int, nargs="?", default=10)
    args = parser.parse_args()
    if not 1 <= args.port <= 65535 or not 1 <= args.channel <= 251:
        parser.error("PORT is 1..65535 and CHANNEL 1..251")
    lib = load_library(args.library)
    try:
        terminal = Terminal(lib, args.address, args.port)
    except RuntimeError as error:
        print(f"measure.py: {error}", file=sys.stderr)
        return 1
    try:
        identify_and_measure(terminal, args.channel)
        return 0
    except RuntimeError as error:
        print(f"measure.py: {error}", file=sys.stderr)
        return 1
    finally:
        terminal.close()


if __name__ == "__main__":
    sys.exit(main())
