#include "kvtsimprocess.h"

#include <QProcess>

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

std::vector<std::string> ToStdStrings(const QStringList &list)
{
    std::vector<std::string> strings;
    for (const QString &item : list)
        strings.push_back(item.toStdString());
    return strings;
}

}  // namespace

KvtsimProcess::KvtsimProcess(const QStringList &options)
    : process(KVTSIM_PATH, ToStdStrings(options), kSafetyNet)
{
    if (!process.Started())
        throw std::runtime_error("kvtsim did not report its port: " + process.ListeningLine() + "\n"
                                 + process.Trace());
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
