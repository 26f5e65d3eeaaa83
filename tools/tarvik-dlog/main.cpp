// tarvik-dlog: captures a terminal's diagnostic log over TCP into rotating files and
// prints one line per log record, named from the OS-message dictionary.
#include "dlogoptions.h"
#include "recordline.h"
#include "tarvik.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

std::atomic<bool> stopRequested{false};
std::atomic<unsigned long> recordsPrinted{0};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

extern "C" void onSignal(int) { stopRequested.store(true); }

// Runs on the link's dispatch thread.
int printRecord(uint8_t, uint8_t, uint16_t id, const uint8_t *header) {
    const std::string line = tarvikdlog::formatRecordLine(id, header);
    std::fprintf(stdout, "%s\n", line.c_str());
    recordsPrinted.fetch_add(1);
    return 0;
}

bool registerPrinter(const tarvikdlog::Options &o) {
    if (o.filterInterface.empty()) return Osmsg_RegisterAllMsgs(o.link, &printRecord) != 0;
    if (o.filterPrimitive.empty()) return Osmsg_RegisterInterface(o.link, o.filterInterface.c_str(), &printRecord) != 0;
    return Osmsg_RegisterPrim(o.link, o.filterInterface.c_str(), o.filterPrimitive.c_str(), &printRecord) != 0;
}

void waitForEnd(int maxSeconds) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + seconds(maxSeconds);
    while (!stopRequested.load() && (maxSeconds == 0 || steady_clock::now() < deadline))
        std::this_thread::sleep_for(milliseconds(50));
}

}  // namespace

int main(int argc, char **argv) {
    const auto parsed = tarvikdlog::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tarvik-dlog: %s\n%s", parsed.error.c_str(), tarvikdlog::kUsage);
        return 2;
    }
    const tarvikdlog::Options &o = parsed.options;
    if (o.help) {
        std::fputs(tarvikdlog::kUsage, stdout);
        return 0;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    struct sigaction action {};
    action.sa_handler = &onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    // The filter is set up before the link carries records, so registration comes first
    // on a link this tool opens itself.
    if (!Zel_SocketOpen(o.link, o.port, o.address.c_str())) {
        std::fprintf(stderr, "tarvik-dlog: cannot connect to %s port %u\n", o.address.c_str(), o.port);
        return 1;
    }
    int status = 0;
    if (!Osmsg_Open(o.link, o.pattern.c_str(), o.rotateSeconds)) {
        std::fprintf(stderr, "tarvik-dlog: cannot start the log capture on link %u\n", o.link);
        status = 1;
    } else if (!registerPrinter(o)) {
        std::fprintf(stderr, "tarvik-dlog: %s%s%s is not in the dictionary\n", o.filterInterface.c_str(),
                     o.filterPrimitive.empty() ? "" : "/", o.filterPrimitive.c_str());
        status = 2;
    } else {
        if (o.info) Dlog_StoreInfo(o.link, static_cast<uint16_t>(std::min<std::size_t>(o.info->size(), UINT16_MAX)),
                                   reinterpret_cast<const uint8_t *>(o.info->data()));
        if (!Dlog_NotifyKvt(o.link)) std::fprintf(stderr, "tarvik-dlog: the terminal did not acknowledge the log request\n");
        waitForEnd(o.maxSeconds);
    }
    Osmsg_Close(o.link);
    Zel_Close(o.link);
    std::fprintf(stderr, "tarvik-dlog: %lu records\n", recordsPrinted.load());
    return status;
}
