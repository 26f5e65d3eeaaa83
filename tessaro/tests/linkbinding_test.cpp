// The link binding: the copy that crosses from the library's dispatch thread, its owner
// when it cannot be delivered, and callback registration around open and close.
#include "kvtsimprocess.h"
#include "sessiontestsupport.h"

#include "core/linkbinding.h"

#include <tarvik.h>

#include <gtest/gtest.h>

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
        LinkSetWindow(&receiver);
    }
    void TearDown() override { LinkSetWindow(nullptr); }

    std::vector<Received> received;
    TpiMessageReceiver receiver{[this](uint16_t length, std::unique_ptr<uint8_t[]> bytes, uint64_t stamp) {
        received.push_back({length, Bytes(bytes.get(), bytes.get() + length), stamp});
    }};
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
    Bytes library = Rssi7Reply(0x2400);
    ASSERT_EQ(library.size(), 29u);
    const Bytes original = library;
    const Bytes empty;
    const uint64_t before = LinkLastReceiveStamp();
    std::thread dispatch([&] {
        EXPECT_EQ(LinkTpiCallback(33, uint16_t(library.size()), library.data()), 1);
        std::fill(library.begin(), library.end(), 0xEE);  // the library reuses its buffer
        EXPECT_EQ(LinkTpiCallback(33, 0, empty.data()), 1);
    });
    dispatch.join();
    ASSERT_TRUE(RunEventsUntil([&] { return received.size() == 2; }, 5000));
    EXPECT_EQ(received[0].length, 29);
    EXPECT_EQ(received[0].bytes, original);
    EXPECT_EQ(received[1].length, 0);
    // Stamped in the order of arrival, the latest one known to the sender side.
    EXPECT_EQ(received[0].stamp, before + 1);
    EXPECT_EQ(received[1].stamp, before + 2);
    EXPECT_EQ(LinkLastReceiveStamp(), before + 2);
}

TEST_F(LinkBindingTest, ACopyThatCannotBeHandedOnIsFreed)
{
    const Bytes message = {0xF0};
    LinkSetWindow(nullptr);
    EXPECT_EQ(LinkTpiCallback(33, 1, message.data()), 0);
    {
        // Destroyed with the event still queued: the event frees the copy.
        TpiMessageReceiver shortLived{[](uint16_t, std::unique_ptr<uint8_t[]>, uint64_t) { FAIL(); }};
        LinkSetWindow(&shortLived);
        EXPECT_EQ(LinkTpiCallback(33, 1, message.data()), 1);
        LinkSetWindow(nullptr);
    }
    RunEventsUntil([] { return false; }, 50);
    EXPECT_TRUE(received.empty());  // the leak checker of the sanitizer build sees the rest
}

TEST_F(LinkBindingTest, FailedOpenRegistersNothing)
{
    const uint16_t port = ClosedLoopbackPort();
    ASSERT_NE(port, 0);
    EXPECT_EQ(LinkOpenSocket(34, port, "127.0.0.1"), 0);
    EXPECT_FALSE(CallbackRegistered(34));
    LinkClose();  // closes the bound link 34, which was never open
    EXPECT_FALSE(CallbackRegistered(34));
    EXPECT_EQ(Zel_IsOpen(34), 0);
}

TEST_F(LinkBindingTest, OpenRegistersTheCallbackAndCloseRemovesItButKeepsPostedMessages)
{
    KvtsimProcess kvtsim;
    ASSERT_EQ(LinkOpenSocket(33, kvtsim.Port(), "127.0.0.1"), 1);
    EXPECT_TRUE(CallbackRegistered(33));
    const Bytes rqvn = {0xD7};
    EXPECT_EQ(LinkSendTpi(1, rqvn.data()), 1);  // acknowledged by the terminal
    ASSERT_TRUE(RunEventsUntil([&] { return !received.empty(); }, 5000));
    EXPECT_EQ(received[0].bytes.at(0), 0xD8);  // RSVN

    const Bytes late = {0xF3};
    LinkTpiCallback(33, 1, late.data());  // posted just before the close
    LinkClose();
    EXPECT_FALSE(CallbackRegistered(33));
    EXPECT_EQ(Zel_IsOpen(33), 0);
    ASSERT_TRUE(RunEventsUntil([&] { return received.size() == 2; }, 5000));
    EXPECT_EQ(received[1].bytes, late);
}

}  // namespace
