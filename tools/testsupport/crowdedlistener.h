// SPDX-License-Identifier: MIT
// A loopback listener whose queue of finished connections is full: the kernel drops
// further connection requests, so a connect to it stays under way (the client sends its
// request again after about a second, then three) until room is made.
#pragma once

#include <cstdint>

namespace testsupport {

class CrowdedListener {
public:
    CrowdedListener();
    ~CrowdedListener();
    CrowdedListener(const CrowdedListener &) = delete;
    CrowdedListener &operator=(const CrowdedListener &) = delete;

    // 0 when the listener could not be set up.
    uint16_t Port() const { return port_; }
    // Takes the connection that fills the queue; the next request (a repeated one) gets in.
    void MakeRoom();

private:
    int listenFd_ = -1, filler_ = -1, accepted_ = -1;
    uint16_t port_ = 0;
};

}  // namespace testsupport
