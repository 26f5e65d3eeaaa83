// SPDX-License-Identifier: MIT
// Why a connection to the terminal could not be made, in the system's words, for the
// message after a failed open: the link library reports only that it failed.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// "connection refused by 192.0.2.1:50005", "no answer from 192.0.2.1:50005 within 3
// seconds", "no route to host (192.0.2.1:50005)", ... An open that took seconds
// (`openTook`) waited out the library's connect time-out; a faster failure is tried once
// more here, waiting at most a second, to learn its reason. address: first octet in the
// most significant byte.
std::string WhyConnectFailed(uint32_t address, uint16_t port, std::chrono::milliseconds openTook);
