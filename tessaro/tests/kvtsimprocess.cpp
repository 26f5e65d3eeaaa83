#include "kvtsimprocess.h"

#include "clirun.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <vector>

namespace {

// --max-seconds ends it even if this process dies without killing it.
constexpr std::chrono::seconds kSafetyNet{120};

}  // namespace

KvtsimProcess::KvtsimProcess(const QStringList &options)
    : process(KVTSIM_PATH, ToStdStrings(options), kSafetyNet)
{
    if (!process.Started())
        throw std::runtime_error("kvtsim did not report its port: " + process.ListeningLine() + "\n"
                                 + process.Trace());
}

uint16_t ClosedLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    uint16_t port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), size) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0)
        ::close(fd);
    return port;
}
