// Child processes of the end-to-end tests: the terminal simulator on a free loopback
// port, and tessaro-cli runs. Each is bounded in time and killed at the end.
#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <string>

class KvtsimProcess {
public:
    // Starts kvtsim --port 0 with the extra options and waits for its port.
    explicit KvtsimProcess(const QStringList &options = {});
    ~KvtsimProcess();

    uint16_t Port() const { return port; }
    // What it has written to standard error so far (its --verbose trace).
    std::string Trace();

private:
    QTemporaryDir traceDir;  // its standard error goes to a file, so it never blocks
    QProcess process;
    uint16_t port = 0;
};

struct CliResult {
    int exitCode = -1;
    std::string out, err;
};
// Runs tessaro-cli with the arguments; killed after timeoutMs.
CliResult RunTessaroCli(const QStringList &args, int timeoutMs = 30000);

// A loopback port on which nothing listens (bound once, then released).
uint16_t ClosedLoopbackPort();
