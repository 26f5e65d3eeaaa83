// SPDX-License-Identifier: MIT
#include "kvtsimprocess.h"

#include "clirun.h"
#include "testsupport/loopback.h"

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
    // The member is already built here, so throwing still runs its destructor during unwinding.
    if (!process.Started())
        throw std::runtime_error("kvtsim did not report its port: " + process.ListeningLine() + "\n"
                                 + process.Trace());
}

uint16_t ClosedLoopbackPort()
{
    // Zero stands for failure unless listening stores a port; the tests assert that the result is
    // not zero before they connect to it.
    uint16_t port = 0;
    const int fd = testsupport::ListenLoopback(&port);
    if (fd >= 0)
        ::close(fd);
    return port;
}
