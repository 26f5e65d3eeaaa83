// SPDX-License-Identifier: MIT
// tarvik-dlog: captures a terminal's diagnostic log over TCP into rotating files and
// prints one line per log record, named from the OS-message dictionary.
#include "cmdline/cmdline.h"
#include "dlogoptions.h"
#include "filternames.h"
#include "logfilecheck.h"
#include "recordline.h"
#include "tarvik.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

std::atomic<int> stopSignal{0};
std::atomic<unsigned long> recordsPrinted{0};
std::atomic<int> outputError{0};  // errno of the first failed write to standard output
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

extern "C" void onSignal(int signal) { stopSignal.store(signal); }

// Runs on the link's dispatch thread.
int printRecord(uint8_t, uint8_t, uint16_t id, const uint8_t *header) {
    const std::string line = tarvikdlog::formatRecordLine(id, header);
    if (std::fprintf(stdout, "%s\n", line.c_str()) < 0) {
        int none = 0;
        outputError.compare_exchange_strong(none, errno != 0 ? errno : EIO);
    }
    recordsPrinted.fetch_add(1);
    return 0;
}

bool registerPrinter(const tarvikdlog::Options &o) {
    if (o.filterInterface.empty()) return Osmsg_RegisterAllMsgs(o.link, &printRecord) != 0;
    if (o.filterPrimitive.empty()) return Osmsg_RegisterInterface(o.link, o.filterInterface.c_str(), &printRecord) != 0;
    return Osmsg_RegisterPrim(o.link, o.filterInterface.c_str(), o.filterPrimitive.c_str(), &printRecord) != 0;
}

// Reports on standard error a log file that could not be created or written, or standard
// output that could not be written: 1 then, else 0.
int reportLostOutput(uint8_t link) {
    int error = 0;
    char name[128] = {};
    if (Dlog_GetFileError(link, &error, name, sizeof name)) {
        std::fprintf(stderr, "tarvik-dlog: cannot write the log file '%s': %s\n", name, std::strerror(error));
        return 1;
    }
    if (const int error = outputError.load(); error != 0) {
        std::fprintf(stderr, "tarvik-dlog: cannot write to standard output: %s\n", std::strerror(error));
        return 1;
    }
    return 0;
}

// Captures until a signal (128 + its number), --max-seconds (0) or lost output (1, at
// once, so that nothing more is acknowledged to the terminal and then lost).
int captureUntilTheEnd(uint8_t link, int maxSeconds) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + seconds(maxSeconds);
    while (stopSignal.load() == 0 && (maxSeconds == 0 || steady_clock::now() < deadline)) {
        if (const int status = reportLostOutput(link); status != 0) return status;
        std::this_thread::sleep_for(milliseconds(50));
    }
    return stopSignal.load() != 0 ? 128 + stopSignal.load() : reportLostOutput(link);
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
        return cmdline::kExitUsage;
    }
    if (const std::string why = tarvikdlog::whyNotWritable(first); !why.empty()) {
        std::fprintf(stderr, "tarvik-dlog: cannot create the log file '%s': %s\n", first.c_str(), why.c_str());
        return cmdline::kExitUsage;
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
    if (o.listFilters) {
        std::fputs(tarvikdlog::filterNames().c_str(), stdout);
        return 0;
    }
    if (const int status = checkWhereTheLogGoes(o); status != 0) return status;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    struct sigaction action {};
    action.sa_handler = &onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A write beyond a file-size limit then fails with EFBIG, reported like any other.
    std::signal(SIGXFSZ, SIG_IGN);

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
    } else if (reportLostOutput(o.link) != 0) {
        // The first file could not be created: stop before the terminal is asked for a log
        // that would not be saved.
        status = cmdline::kExitUsage;
    } else if (!registerPrinter(o)) {
        std::fprintf(stderr, "tarvik-dlog: cannot register the record printer on link %u\n", o.link);
        status = 1;
    } else {
        if (o.info) Dlog_StoreInfo(o.link, static_cast<uint16_t>(std::min<std::size_t>(o.info->size(), UINT16_MAX)),
                                   reinterpret_cast<const uint8_t *>(o.info->data()));
        if (!Dlog_NotifyKvt(o.link)) std::fprintf(stderr, "tarvik-dlog: the terminal did not acknowledge the log request\n");
        status = captureUntilTheEnd(o.link, o.maxSeconds);
    }
    Osmsg_Close(o.link);
    Zel_Close(o.link);
    std::fprintf(stderr, "tarvik-dlog: %lu records\n", recordsPrinted.load());
    return status;
}
