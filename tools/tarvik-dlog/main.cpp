// tarvik-dlog: captures a terminal's diagnostic log over TCP into rotating files and
// prints one line per log record, named from the OS-message dictionary.
#include "cmdline/cmdline.h"
#include "dlogoptions.h"
#include "logfilecheck.h"
#include "recordline.h"
#include "tarvik.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <ctime>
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

// Says where the log goes, and fails before connecting when its folder cannot take the
// files. 0 to go on, else the exit status.
int checkWhereTheLogGoes(const tarvikdlog::Options &o) {
    if (o.pattern.empty()) {
        std::fputs("tarvik-dlog: no --pattern: the log is printed, not saved\n", stderr);
        return 0;
    }
    const std::string first = tarvikdlog::logFileName(o.pattern, std::time(nullptr));
    if (first.empty()) {
        std::fputs("tarvik-dlog: --pattern gives an empty or overlong file name\n", stderr);
        return 1;
    }
    if (const std::string why = tarvikdlog::whyNotWritable(first); !why.empty()) {
        std::fprintf(stderr, "tarvik-dlog: cannot create the log file '%s': %s\n", first.c_str(), why.c_str());
        return 1;
    }
    std::fprintf(stderr, "tarvik-dlog: saving the log in %s%s\n", first.c_str(),
                 o.rotateSeconds > 0 ? " and the files after it" : "");
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    const auto parsed = tarvikdlog::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto status =
            cmdline::AnswerBeforeRunning("tarvik-dlog", parsed.outcome, tarvikdlog::usageText()))
        return *status;
    const tarvikdlog::Options &o = parsed.options;
    if (const int status = checkWhereTheLogGoes(o); status != 0) return status;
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
    const std::time_t opening = std::time(nullptr);
    if (!Osmsg_Open(o.link, o.pattern.c_str(), o.rotateSeconds)) {
        std::fprintf(stderr, "tarvik-dlog: cannot start the log capture on link %u\n", o.link);
        status = 1;
    } else if (!o.pattern.empty() && !tarvikdlog::firstFileExists(o.pattern, opening, std::time(nullptr))) {
        // The library does not report a file it could not create: look, before the
        // terminal is asked for a log that would not be saved.
        std::fprintf(stderr, "tarvik-dlog: cannot create the log file '%s'\n",
                     tarvikdlog::logFileName(o.pattern, opening).c_str());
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
