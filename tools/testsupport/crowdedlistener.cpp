// SPDX-License-Identifier: MIT
#include "crowdedlistener.h"

#include "loopback.h"

#include <sys/socket.h>
#include <unistd.h>

#include <initializer_list>

namespace testsupport {

// Port() stays 0 until the filler has connected, so a nonzero port also means the queue is
// occupied.
CrowdedListener::CrowdedListener()
{
    uint16_t port = 0;
    listenFd_ = ListenLoopback(&port, 0);
    if (listenFd_ < 0)
        return;
    // One finished connection fills a queue of length 0.
    filler_ = ConnectLoopback(port);
    if (filler_ >= 0)
        port_ = port;
}

CrowdedListener::~CrowdedListener()
{
    // Each descriptor starts at -1, so a setup that stopped halfway closes just what it opened.
    for (int fd : {filler_, listenFd_, accepted_})
        if (fd >= 0)
            ::close(fd);
}

void CrowdedListener::MakeRoom()
{
    // Accepting once frees the single place; later calls do nothing.
    if (accepted_ < 0)
        accepted_ = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
}

}  // namespace testsupport
