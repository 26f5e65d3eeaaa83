// SPDX-License-Identifier: MIT
// The terminal simulator of the end-to-end tests on a free loopback port, bounded in time
// and killed at the end (tessaro-cli runs are clirun.h's).
#pragma once

#include "testsupport/kvtsimprocess.h"

#include <QStringList>

#include <cstdint>
#include <string>

// The shared simulator process with the Qt tests' options, failing loudly: the
// constructor throws when the simulator does not report its port.
class KvtsimProcess {
public:
    // Starts kvtsim --port 0 with the extra options and waits for its port.
    explicit KvtsimProcess(const QStringList &options = {});

    uint16_t Port() const { return process.Port(); }
    // What it has written to standard error so far (its --verbose trace).
    std::string Trace() const { return process.Trace(); }

private:
    testsupport::KvtsimProcess process;
};

// A loopback port on which nothing listens (bound once, then released).
uint16_t ClosedLoopbackPort();
