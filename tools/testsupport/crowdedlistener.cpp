#include "crowdedlistener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <initializer_list>

namespace testsupport {

CrowdedListener::CrowdedListener()
{
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr *>(&address), size) != 0
        || ::listen(listenFd_, 0) != 0
        || ::getsockname(listenFd_, reinterpret_cast<sockaddr *>(&address), &size) != 0)
        return;
    // One finished connection fills a queue of length 0.
    filler_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::connect(filler_, reinterpret_cast<sockaddr *>(&address), size) == 0)
        port_ = ntohs(address.sin_port);
}

CrowdedListener::~CrowdedListener()
{
    for (int fd : {filler_, listenFd_, accepted_})
        if (fd >= 0)
            ::close(fd);
}

void CrowdedListener::MakeRoom()
{
    if (accepted_ < 0)
        accepted_ = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
}

}  // namespace testsupport
