// SPDX-License-Identifier: MIT
// The link binding: the copy that crosses from the library's dispatch thread, its owner
// when it cannot be delivered, a receiver that goes while messages arrive, and callback
// registration around open and close.
#include "kvtsimprocess.h"
#include "sessiontestsupport.h"

#include "core/linkbinding.h"
#include "core/tpimessageevent.h"

#include <tarvik.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

struct Received {
    uint16_t length;
    Bytes bytes;
    uint64_t stamp;
};

class LinkBindingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        binding->SetReceiver(&receiver);
    }

    // Makes `link` the binding's bound link without a connection: the open fails.
    void Bind(TarvikTerminalLink &link, uint8_t number)
    {
        const uint16_t port = ClosedLoopbackPort();
        ASSERT_NE(port, 0);
        ASSERT_FALSE(link.Open(number, port, "127.0.0.1"));
    }

    std::vector<Received> received;
    TpiMessageReceiver receiver{[this](uint16_t length, std::unique_ptr<uint8_t[]> bytes, uint64_t stamp) {
        received.push_back({length, Bytes(bytes.get(), bytes.get() + length), stamp});
    }};
    std::unique_ptr<TarvikTerminalLink> binding = std::make_unique<TarvikTerminalLink>();
};

int OtherCallback(uint8_t, uint16_t, const uint8_t *) { return 0; }

// Whether a TPI callback is registered on the link: a second one is refused then.
bool CallbackRegistered(uint8_t link)
{
    if (Zel_TpiRegisterCallback(link, OtherCallback) == 0)
        return true;
    Zel_TpiRegisterCallback(link, nullptr);
    return false;
}

TEST_F(LinkBindingTest, CallbackPostsAnExactCopyFromAnotherThread)
{
    Bind(*binding, 33);
    Bytes library = Rssi7Reply(0x2400);
    ASSERT_EQ(library.size(), 29u);
    const Bytes original = library;
    const Bytes empty;
    EXPECT_EQ(binding->LastReceiveStamp(), 0u);
    std::thread dispatch([&] {
        EXPECT_EQ(TarvikTerminalLink::TpiCallback(33, uint16_t(library.size()), library.data()), 1);
        std::fill(library.begin(), library.end(), 0xEE);  // the library reuses its buffer
        EXPECT_EQ(TarvikTerminalLink::TpiCallback(33, 0, empty.data()), 1);
    });
    dispatch.join();
    ASSERT_TRUE(RunEventsUntil([&] { return received.size() == 2; }, 5000));
    EXPECT_EQ(received[0].length, 29);
    EXPECT_EQ(received[0].bytes, original);
    EXPECT_EQ(received[1].length, 0);
    // Stamped in the order of arrival, the latest one known to the sender side.
    EXPECT_EQ(received[0].stamp, 1u);
    EXPECT_EQ(received[1].stamp, 2u);
    EXPECT_EQ(binding->LastReceiveStamp(), 2u);
}

TEST_F(LinkBindingTest, EachBindingTakesTheMessagesOfItsOwnLink)
{
    Bind(*binding, 33);
    TarvikTerminalLink other;
    std::vector<uint64_t> otherStamps;
    TpiMessageReceiver otherReceiver{[&](uint16_t, std::unique_ptr<uint8_t[]>, uint64_t stamp) {
        otherStamps.push_back(stamp);
    }};
    other.SetReceiver(&otherReceiver);
    Bind(other, 34);
    const Bytes message = {0xF0};
    EXPECT_EQ(TarvikTerminalLink::TpiCallback(34, 1, message.data()), 1);
    EXPECT_EQ(TarvikTerminalLink::TpiCallback(33, 1, message.data()), 1);
    EXPECT_EQ(TarvikTerminalLink::TpiCallback(35, 1, message.data()), 0);  // nobody's link
    ASSERT_TRUE(
        RunEventsUntil([&] { return received.size() == 1 && otherStamps.size() == 1; }, 5000));
    EXPECT_EQ(received[0].stamp, 1u);
    EXPECT_EQ(otherStamps, std::vector<uint64_t>{1});

    // A binding that goes takes its link with it.
    other.SetReceiver(nullptr);
    {
        TarvikTerminalLink shortLived;
        Bind(shortLived, 36);
    }
    EXPECT_EQ(TarvikTerminalLink::TpiCallback(36, 1, message.data()), 0);
}

TEST_F(LinkBindingTest, ACopyThatCannotBeHandedOnIsFreed)
{
    Bind(*binding, 33);
    const Bytes message = {0xF0};
    binding->SetReceiver(nullptr);
    EXPECT_EQ(TarvikTerminalLink::TpiCallback(33, 1, message.data()), 0);
    EXPECT_EQ(binding->LastReceiveStamp(), 1u);  // stamped all the same
    {
        // Destroyed with the event still queued: the event frees the copy.
        TpiMessageReceiver shortLived{[](uint16_t, std::unique_ptr<uint8_t[]>, uint64_t) { FAIL(); }};
        binding->SetReceiver(&shortLived);
        EXPECT_EQ(TarvikTerminalLink::TpiCallback(33, 1, message.data()), 1);
        binding->SetReceiver(nullptr);
    }
    binding.reset();
    EXPECT_EQ(TarvikTerminalLink::TpiCallback(33, 1, message.data()), 0);
    RunEventsUntil([] { return false; }, 50);
    EXPECT_TRUE(received.empty());  // the leak checker of the sanitizer build sees the rest
}

TEST_F(LinkBindingTest, NothingReachesAReceiverAfterItWasReplaced)
{
    Bind(*binding, 33);
    binding->SetReceiver(nullptr);
    // The dispatch thread delivers while receivers come and go on this thread; each one is
    // destroyed right after it was replaced, so a post that came later would reach freed
    // memory (the sanitizer build sees it).
    // The dispatch thread posts until this thread has seen deliveries for a while (bounded
    // in count both ways), so that a busy machine cannot end the race before it began.
    constexpr int kMinMessages = 20000;
    constexpr int kMaxMessages = 2000000;
    std::atomic<bool> started{false}, enough{false};
    std::atomic<int> posted{0};
    std::thread dispatch([&] {
        while (!started.load())
            std::this_thread::yield();
        const Bytes message = {0xF0};
        for (int i = 0; i < kMaxMessages && (i < kMinMessages || !enough.load()); ++i) {
            TarvikTerminalLink::TpiCallback(33, 1, message.data());
            posted.fetch_add(1);
        }
    });
    int delivered = 0;
    started = true;
    for (int round = 0; round < 1000000 && posted.load() < kMaxMessages; ++round) {
        auto shortLived = std::make_unique<TpiMessageReceiver>(
            [&](uint16_t, std::unique_ptr<uint8_t[]>, uint64_t) { ++delivered; });
        binding->SetReceiver(shortLived.get());
        QCoreApplication::processEvents();
        binding->SetReceiver(nullptr);
        if (delivered > 0 && round >= 100) {
            enough = true;
            if (posted.load() >= kMinMessages)
                break;
        }
    }
    enough = true;
    dispatch.join();
    EXPECT_EQ(binding->LastReceiveStamp(), uint64_t(posted.load()));
    EXPECT_GT(delivered, 0);
}

TEST_F(LinkBindingTest, FailedOpenRegistersNothing)
{
    Bind(*binding, 34);
    EXPECT_FALSE(CallbackRegistered(34));
    binding->Close();  // closes the bound link 34, which was never open
    EXPECT_FALSE(CallbackRegistered(34));
    EXPECT_EQ(Zel_IsOpen(34), 0);
}

TEST_F(LinkBindingTest, OpenRegistersTheCallbackAndCloseRemovesItButKeepsPostedMessages)
{
    KvtsimProcess kvtsim;
    ASSERT_TRUE(binding->Open(33, kvtsim.Port(), "127.0.0.1"));
    EXPECT_TRUE(CallbackRegistered(33));
    EXPECT_TRUE(binding->Send({0xD7}));  // RQVN, acknowledged by the terminal
    ASSERT_TRUE(RunEventsUntil([&] { return !received.empty(); }, 5000));
    EXPECT_EQ(received[0].bytes.at(0), 0xD8);  // RSVN

    const Bytes late = {0xF3};
    TarvikTerminalLink::TpiCallback(33, 1, late.data());  // posted just before the close
    binding->Close();
    EXPECT_FALSE(CallbackRegistered(33));
    EXPECT_EQ(Zel_IsOpen(33), 0);
    ASSERT_TRUE(RunEventsUntil([&] { return received.size() == 2; }, 5000));
    EXPECT_EQ(received[1].bytes, late);
}

}  // namespace
