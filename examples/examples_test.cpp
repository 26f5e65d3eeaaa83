// SPDX-License-Identifier: MIT
// The example clients against the terminal simulator: each identifies it and measures
// one channel, and what it prints is what the simulator said and measured.
#include "testsupport/childprocess.h"
#include "testsupport/kvtsimprocess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::KvtsimProcess;

constexpr int kChannel = 42;

class ScratchDir {
public:
    ScratchDir()
    {
        std::string name = (std::filesystem::temp_directory_path() / "examplesXXXXXX").string();
        if (::mkdtemp(name.data()) != nullptr)
            path_ = name;
    }
    ~ScratchDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path &path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The values of the simulator's first report of the channel, as "v1 v2 ... v7", from its
// --record file (REPORT,CHANNEL,ACKED,ANT1..ANT7); empty until that line is written.
std::string recordedValues(const std::filesystem::path &record, int channel)
{
    std::ifstream in(record);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string field; std::getline(split, field, ',');)
            fields.push_back(field);
        if (fields.size() != 10 || fields[1] != std::to_string(channel))
            continue;
        std::string values;
        for (std::size_t i = 3; i < fields.size(); ++i)
            values += (i > 3 ? " " : "") + fields[i];
        return values;
    }
    return {};
}

// Runs a client (its program and first arguments) against a simulator with a known
// identity and checks its three lines.
void identifyAndMeasure(const std::vector<std::string> &client)
{
    ScratchDir dir;
    const auto record = dir.path() / "record.csv";
    KvtsimProcess sim(KVTSIM_PATH,
                      {"--cp-version", "CP 9.1", "--dsp-version", "DSP 2.3", "--imei",
                       "490154203237518", "--record", record.string()},
                      60s);
    ASSERT_TRUE(sim.Started()) << sim.Trace();

    std::vector<std::string> args(client.begin() + 1, client.end());
    for (const std::string &a :
         {std::string("127.0.0.1"), std::to_string(sim.Port()), std::to_string(kChannel)})
        args.push_back(a);
    ChildProcess run(client.front(), args);
    ASSERT_TRUE(run.Started());
    const std::vector<std::string> lines = run.ReadLines(3, 20s);
    EXPECT_EQ(run.Wait(20s), 0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "terminal: CP CP 9.1, DSP DSP 2.3");
    EXPECT_EQ(lines[1], "IMEI: 490154203237518");

    // The simulator writes the line once the client's acknowledgement is in.
    std::string values;
    for (int i = 0; i < 100 && (values = recordedValues(record, kChannel)).empty(); ++i)
        std::this_thread::sleep_for(20ms);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(lines[2], "channel " + std::to_string(kChannel) + ": " + values + " dB");
}

TEST(ExampleClients, TheCClientIdentifiesTheTerminalAndMeasuresAChannel)
{
    identifyAndMeasure({C_CLIENT});
}

TEST(ExampleClients, ThePythonClientIdentifiesTheTerminalAndMeasuresAChannel)
{
    if (std::string(PYTHON_CLIENT).empty())
        GTEST_SKIP() << "no python3, or a sanitizer build whose library python cannot load";
    identifyAndMeasure({PYTHON3, PYTHON_CLIENT, "--library", TARVIK_LIBRARY});
}

TEST(ExampleClients, WithoutATerminalTheClientsSaySoAndFail)
{
    uint16_t closedPort = 0;
    {
        KvtsimProcess gone(KVTSIM_PATH, {}, 60s);
        ASSERT_TRUE(gone.Started());
        closedPort = gone.Port();
    }
    std::vector<std::vector<std::string>> clients = {{C_CLIENT}};
    if (!std::string(PYTHON_CLIENT).empty())
        clients.push_back({PYTHON3, PYTHON_CLIENT, "--library", TARVIK_LIBRARY});
    for (const auto &client : clients) {
        SCOPED_TRACE(client.back());
        std::vector<std::string> args(client.begin() + 1, client.end());
        args.push_back("127.0.0.1");
        args.push_back(std::to_string(closedPort));
        ChildProcess run(client.front(), args);
        EXPECT_TRUE(run.ReadLines(1, 10s).empty()) << "nothing on standard output";
        EXPECT_EQ(run.Wait(10s), 1);
    }
}

}  // namespace
