// SPDX-License-Identifier: MIT
// Plain TCP on 127.0.0.1 for test peers, proxies and benchmarks.
#pragma once

#include <cstddef>
#include <cstdint>

namespace testsupport {

// A socket listening on 127.0.0.1 at a free port (its number in `port`), or -1.
int ListenLoopback(uint16_t *port, int backlog = 4);
// A socket connected to 127.0.0.1:port with TCP_NODELAY set, or -1.
int ConnectLoopback(uint16_t port);
void SetNoDelay(int fd);
// Writes all the bytes (never raising SIGPIPE); false when the connection failed.
bool SendAll(int fd, const uint8_t *bytes, std::size_t count);
// Reads exactly `count` bytes (each wait as the socket's receive timeout allows); false
// when the connection ended or failed first.
bool ReceiveAll(int fd, uint8_t *bytes, std::size_t count);

}  // namespace testsupport
