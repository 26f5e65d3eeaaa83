// SPDX-License-Identifier: MIT
// How the link's cost grows with the number of links open at once. For 1, 8, 16 and 32
// links, each to its own fast peer on loopback and each driven by its own thread, all
// exchanging ANT7 -> RSSI7 at the same time; beside them the same number of raw TCP
// ping-pong pairs running at once. Socket links are 33..64, so 32 is the most the
// library can hold open over TCP (serial links need a device). Rounds run the counts
// and the two kinds in a rotating order so that the machine's noise falls on all.
//
// Per count it prints, each as median (lowest-highest) over the rounds, the aggregate
// rate and its ratio to the ping-pong pairs, the process CPU time and the context
// switches per exchange (getrusage, both ends of every connection are in this process),
// and apart from the whole process the CPU time and switches of the library's threads
// alone and the CPU time of the fast peers; and the threads that opening a link starts
// (/proc/self/task before and after the first open).
// The load average is printed at the start and at the end. The last line is the ratio at
// 32 links beside the ratio at 1 link, each the median (lowest-highest) over the rounds.
//
//   link_scaling_bench [--rounds=N] [--seconds=S]   (defaults 5 rounds, 0.5 s a run)
#include "fastpeer.h"
#include "linkclients.h"
#include "medianreporter.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint8_t kFirstSocketLink = 33;
constexpr int kLinkCounts[] = {1, 8, 16, 32};
constexpr auto kWarmUp = std::chrono::milliseconds(100);

// One timed run of `count` exchangers at once.
struct Run {
    double perSecond = 0;         // aggregate exchanges (or round trips) per second
    double cpuUsPerExchange = 0;  // user + system time of the whole process
    double switchesPerExchange = 0;
    double involuntaryPerExchange = 0;
    double libraryCpuUsPerExchange = 0;     // the library's own receive and dispatch threads
    double librarySwitchesPerExchange = 0;  // their voluntary and involuntary switches
    double peerCpuUsPerExchange = 0;        // the fast peers' threads
    bool failed = false;
};

std::set<int> ThreadIds()
{
    std::set<int> ids;
    if (DIR *dir = ::opendir("/proc/self/task")) {
        while (const dirent *entry = ::readdir(dir))
            if (entry->d_name[0] != '.')
                ids.insert(std::atoi(entry->d_name));
        ::closedir(dir);
    }
    return ids;
}

// The threads that opening links started (the library's receive and dispatch threads),
// and the fast peers' threads.
std::set<int> libraryThreads;
std::set<int> peerThreads;

struct ThreadUsage {
    double cpuSeconds = 0;
    double switches = 0;
};

// CPU time (schedstat) and context switches (status) of these threads together.
ThreadUsage UsageOf(const std::set<int> &threads)
{
    ThreadUsage usage;
    for (const int id : threads) {
        const std::string task = "/proc/self/task/" + std::to_string(id);
        std::ifstream schedstat(task + "/schedstat");
        double ns = 0;
        if (schedstat >> ns)
            usage.cpuSeconds += ns / 1e9;
        std::ifstream status(task + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.find("ctxt_switches:") != std::string::npos)
                usage.switches += std::atof(line.c_str() + line.find(':') + 1);
    }
    return usage;
}

double Seconds(const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

// Runs exchange(i) in a loop on one thread per exchanger; after a warm-up, counts the
// exchanges of all threads over `duration` along with the process's rusage.
template <class Exchange>
Run Measure(int count, Clock::duration duration, Exchange exchange)
{
    std::atomic<bool> counting{false};
    std::atomic<bool> stop{false};
    std::atomic<bool> failed{false};
    std::vector<std::atomic<uint64_t>> done(static_cast<std::size_t>(count));
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i)
        threads.emplace_back([&, i] {
            const auto deadline = Clock::now() + kWarmUp + duration + std::chrono::seconds(10);
            while (!stop && Clock::now() < deadline) {
                if (!exchange(i)) {
                    failed = true;
                    return;
                }
                if (counting)
                    ++done[std::size_t(i)];
            }
        });
    std::this_thread::sleep_for(kWarmUp);
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    const ThreadUsage libraryBefore = UsageOf(libraryThreads);
    const ThreadUsage peerBefore = UsageOf(peerThreads);
    const auto start = Clock::now();
    counting = true;
    std::this_thread::sleep_for(duration);
    counting = false;
    const auto elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    const ThreadUsage libraryAfter = UsageOf(libraryThreads);
    const ThreadUsage peerAfter = UsageOf(peerThreads);
    stop = true;
    for (std::thread &t : threads)
        t.join();

    uint64_t total = 0;
    for (const auto &n : done)
        total += n;
    Run run;
    run.failed = failed || total == 0;
    if (run.failed)
        return run;
    const double n = double(total);
    run.perSecond = n / elapsed;
    run.cpuUsPerExchange = (Seconds(after.ru_utime) - Seconds(before.ru_utime)
                            + Seconds(after.ru_stime) - Seconds(before.ru_stime))
        * 1e6 / n;
    run.switchesPerExchange = double(after.ru_nvcsw - before.ru_nvcsw) / n;
    run.involuntaryPerExchange = double(after.ru_nivcsw - before.ru_nivcsw) / n;
    run.libraryCpuUsPerExchange = (libraryAfter.cpuSeconds - libraryBefore.cpuSeconds) * 1e6 / n;
    run.librarySwitchesPerExchange = (libraryAfter.switches - libraryBefore.switches) / n;
    run.peerCpuUsPerExchange = (peerAfter.cpuSeconds - peerBefore.cpuSeconds) * 1e6 / n;
    return run;
}

Run MeasurePingPong(int count, Clock::duration duration)
{
    std::vector<std::unique_ptr<bench::RawPingPong>> pairs;
    for (int i = 0; i < count; ++i)
        pairs.push_back(std::make_unique<bench::RawPingPong>());
    return Measure(count, duration, [&](int i) { return pairs[std::size_t(i)]->RoundTrip(); });
}

// Threads that the library started for links opened the first time, per such link.
std::map<int, double> threadsPerNewLink;
int linksOpenedBefore = 0;

Run MeasureLibrary(int count, Clock::duration duration,
                   std::vector<std::unique_ptr<bench::FastPeer>> &peers)
{
    std::vector<std::unique_ptr<bench::LibraryClient>> clients;
    const std::set<int> threadsBefore = ThreadIds();
    for (int i = 0; i < count; ++i)
        clients.push_back(std::make_unique<bench::LibraryClient>(uint8_t(kFirstSocketLink + i),
                                                                 peers[std::size_t(i)]->Port()));
    int started = 0;
    for (const int id : ThreadIds())
        if (!threadsBefore.count(id)) {
            libraryThreads.insert(id);
            ++started;
        }
    if (count > linksOpenedBefore) {
        threadsPerNewLink[count] = double(started) / double(count - linksOpenedBefore);
        linksOpenedBefore = count;
    }
    for (const auto &client : clients)
        if (!client->Ready())
            return Run{.failed = true};
    return Measure(count, duration, [&](int i) { return clients[std::size_t(i)]->Exchange(); });
}

double Option(int argc, char **argv, const char *name, double fallback, double low, double high)
{
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, length) == 0 && argv[i][length] == '=')
            return std::clamp(std::atof(argv[i] + length + 1), low, high);
    return fallback;
}

}  // namespace

int main(int argc, char **argv)
{
    const int rounds = int(Option(argc, argv, "--rounds", 5, 1, 50));
    const auto duration = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(Option(argc, argv, "--seconds", 0.5, 0.05, 10)));
    constexpr int kMost = kLinkCounts[std::size(kLinkCounts) - 1];

    const std::set<int> threadsAtStart = ThreadIds();
    std::vector<std::unique_ptr<bench::FastPeer>> peers;
    for (int i = 0; i < kMost; ++i)
        peers.push_back(std::make_unique<bench::FastPeer>());
    for (const int id : ThreadIds())
        if (!threadsAtStart.count(id))
            peerThreads.insert(id);
    bench::PrintLoadAverage("at the start");
    std::printf("%d fast peers on loopback (%zu threads), %d rounds of %.2f s per run\n", kMost,
                peerThreads.size(), rounds, std::chrono::duration<double>(duration).count());

    std::map<int, std::vector<Run>> library, raw;
    const std::size_t kinds = std::size(kLinkCounts) * 2;
    for (int round = 0; round < rounds; ++round) {
        // The first round opens the links in rising counts so that each count's new
        // threads show; later rounds start one step further along each time.
        for (std::size_t step = 0; step < kinds; ++step) {
            const std::size_t k = (step + std::size_t(round) * 3) % kinds;
            const int count = kLinkCounts[k / 2];
            if (k % 2)
                raw[count].push_back(MeasurePingPong(count, duration));
            else
                library[count].push_back(MeasureLibrary(count, duration, peers));
        }
        std::fprintf(stderr, "round %d of %d done, load average %s\n", round + 1, rounds,
                     bench::LoadAverage().c_str());
    }
    peers.clear();

    // Every figure per count over the rounds where both kinds ran, "median (low-high)".
    struct Figures {
        std::vector<double> lib, ping, ratio, libCpu, rawCpu, libCsw, rawCsw, libInv, rawInv,
            ownCpu, ownCsw, peerCpu;
    };
    std::map<int, Figures> by;
    bool failed = false;
    for (const int count : kLinkCounts) {
        Figures &f = by[count];
        for (std::size_t r = 0; r < library[count].size() && r < raw[count].size(); ++r) {
            const Run &l = library[count][r];
            const Run &p = raw[count][r];
            if (l.failed || p.failed) {
                failed = true;
                continue;
            }
            f.lib.push_back(l.perSecond);
            f.ping.push_back(p.perSecond);
            f.ratio.push_back(l.perSecond / p.perSecond);
            f.libCpu.push_back(l.cpuUsPerExchange);
            f.rawCpu.push_back(p.cpuUsPerExchange);
            f.libCsw.push_back(l.switchesPerExchange);
            f.rawCsw.push_back(p.switchesPerExchange);
            f.libInv.push_back(l.involuntaryPerExchange);
            f.rawInv.push_back(p.involuntaryPerExchange);
            f.ownCpu.push_back(l.libraryCpuUsPerExchange);
            f.ownCsw.push_back(l.librarySwitchesPerExchange);
            f.peerCpu.push_back(l.peerCpuUsPerExchange);
        }
    }
    const auto cell = [](const std::vector<double> &values, const char *number) {
        return bench::Text(bench::SpreadOf(values), number);
    };
    std::printf("\nmedian (lowest-highest) over the rounds\n%5s %24s %24s %18s %9s\n", "links",
                "library exchanges/s", "ping-pong round trips/s", "ratio", "thr/link");
    for (const int count : kLinkCounts) {
        const Figures &f = by[count];
        std::printf("%5d %24s %24s %18s %9.1f\n", count, cell(f.lib, "%.0f").c_str(),
                    cell(f.ping, "%.0f").c_str(), cell(f.ratio, "%.2f").c_str(),
                    threadsPerNewLink.count(count) ? threadsPerNewLink[count] : 0.0);
    }
    std::printf("\nper exchange, the whole process (both ends of every connection)\n"
                "%5s %19s %19s %19s %19s %19s %19s\n",
                "links", "CPU us library", "CPU us ping-pong", "vol csw library",
                "vol csw ping-pong", "invol csw library", "invol csw ping-pong");
    for (const int count : kLinkCounts) {
        const Figures &f = by[count];
        std::printf("%5d %19s %19s %19s %19s %19s %19s\n", count, cell(f.libCpu, "%.1f").c_str(),
                    cell(f.rawCpu, "%.1f").c_str(), cell(f.libCsw, "%.2f").c_str(),
                    cell(f.rawCsw, "%.2f").c_str(), cell(f.libInv, "%.2f").c_str(),
                    cell(f.rawInv, "%.2f").c_str());
    }
    std::printf("\nper library exchange, by thread: the library's receive and dispatch threads, "
                "the fast peers\n%5s %21s %21s %21s\n",
                "links", "library threads CPU us", "library threads csw", "fast peers CPU us");
    for (const int count : kLinkCounts) {
        const Figures &f = by[count];
        std::printf("%5d %21s %21s %21s\n", count, cell(f.ownCpu, "%.1f").c_str(),
                    cell(f.ownCsw, "%.2f").c_str(), cell(f.peerCpu, "%.1f").c_str());
    }
    bench::PrintLoadAverage("at the end");
    if (failed) {
        std::printf("library / ping-pong at %d links: n/a (a run failed)\n", kMost);
        return 1;
    }
    std::printf("library / ping-pong at %d links: %s; at 1 link %s\n", kMost,
                cell(by[kMost].ratio, "%.2f").c_str(), cell(by[1].ratio, "%.2f").c_str());
    return 0;
}
