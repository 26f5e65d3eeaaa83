#include "kvtsimprocess.h"

#include <QElapsedTimer>
#include <QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

KvtsimProcess::KvtsimProcess(const QStringList &options)
{
    process.setStandardErrorFile(traceDir.filePath("kvtsim.err"));
    // --max-seconds ends it even if this process dies without killing it.
    process.start(KVTSIM_PATH, QStringList{"--port", "0", "--max-seconds", "120"} + options);
    if (!process.waitForStarted(5000))
        throw std::runtime_error("kvtsim did not start");
    QElapsedTimer clock;
    clock.start();
    std::string out;
    const std::string listening = "listening on 127.0.0.1:";
    while (clock.elapsed() < 5000) {
        process.waitForReadyRead(100);
        out += process.readAllStandardOutput().toStdString();
        const size_t at = out.find(listening);
        const size_t end = at == std::string::npos ? at : out.find('\n', at);
        if (end != std::string::npos) {
            port = uint16_t(std::stoi(out.substr(at + listening.size())));
            return;
        }
    }
    process.kill();
    process.waitForFinished(2000);
    throw std::runtime_error("kvtsim did not report its port: " + out);
}

KvtsimProcess::~KvtsimProcess()
{
    process.kill();
    process.waitForFinished(2000);
}

std::string KvtsimProcess::Trace()
{
    QFile file(traceDir.filePath("kvtsim.err"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

CliResult RunTessaroCli(const QStringList &args, int timeoutMs)
{
    QProcess cli;
    cli.start(TESSARO_CLI_PATH, args);
    CliResult result;
    if (!cli.waitForStarted(5000))
        return result;
    if (!cli.waitForFinished(timeoutMs)) {
        cli.kill();
        cli.waitForFinished(2000);
        result.err = "tessaro-cli killed after the time limit";
        return result;
    }
    result.exitCode = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    result.out = cli.readAllStandardOutput().toStdString();
    result.err = cli.readAllStandardError().toStdString();
    return result;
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
