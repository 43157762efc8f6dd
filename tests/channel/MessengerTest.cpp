/*
 * Pins down how named channels carry messages and method calls between the host end and the UI end
 * of one messenger. A send only queues: the handler set at the other end under the same name runs
 * later, from the receiving thread's event loop, so the tests turn that loop before they look at
 * results. Setting a handler returns a registration that owns it, and much of what is tested is
 * that lifetime: when it is dropped, replaced, moved or left over after the messenger. The fixture
 * gives its tests a fresh messenger with both ends of one message channel and one method channel.
 */
#include "channel/BasicMessageChannel.h"
#include "channel/MethodChannel.h"
#include "tests/support/EventLoop.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace channel;
using testsupport::drainEvents;
using testsupport::processEventsUntil;

namespace {

struct MessengerTest : ::testing::Test {
    Messenger messenger;
    BasicMessageChannel hostSide{messenger.host(), "com.tarn.dsp.update.volume"};
    BasicMessageChannel uiSide{messenger.ui(), "com.tarn.dsp.update.volume"};
    MethodChannel hostMethods{messenger.host(), "dsp/channel"};
    MethodChannel uiMethods{messenger.ui(), "dsp/channel"};
};

// Sends an empty value, an integer and a text through one channel. Comparing the whole lists
// checks the order as well as the contents.
TEST_F(MessengerTest, CarriesEachValueKindUnchanged) {
    std::vector<Value> received;
    // The registration has to be kept in a variable: a discarded one would end at once and take
    // the handler with it, and nothing would arrive.
    const auto registration = uiSide.setMessageHandler([&](const Value& v) { received.push_back(v); });
    const std::vector<Value> sent{Value{}, Value{std::int64_t{2}}, Value{std::string{R"({"volume":"240"})"}}};
    for (const auto& v : sent)
        hostSide.send(v);
    ASSERT_TRUE(processEventsUntil([&] { return received.size() == sent.size(); }));
    EXPECT_EQ(received, sent);
}

TEST_F(MessengerTest, DeliveryIsQueuedNotDirect) {
    int calls = 0;
    const auto registration = uiSide.setMessageHandler([&](const Value&) { ++calls; });
    hostSide.send(std::int64_t{1});
    EXPECT_EQ(calls, 0) << "the receiver runs from its own event loop, never inside send";
    drainEvents();
    EXPECT_EQ(calls, 1);
}

TEST_F(MessengerTest, LaterHandlerReplacesEarlierAndUnhandledNamesAreDropped) {
    int first = 0, second = 0;
    // Stays alive to the end of the test, so what the checks show comes from the replacement and
    // not from a registration that ended.
    const auto earlier = uiSide.setMessageHandler([&](const Value&) { ++first; });
    auto later = uiSide.setMessageHandler([&](const Value&) { ++second; });
    hostSide.send(Value{});
    // Nobody listens on this name. If the message strayed to another name's handler, `second`
    // would be 2 below.
    BasicMessageChannel(messenger.host(), "com.tarn.dsp.nobody.listens").send(std::int64_t{5});
    drainEvents();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // The name now has no handler, although the registration of the replaced one still lives.
    later.reset();
    hostSide.send(Value{});
    drainEvents();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0) << "the replaced handler does not come back";
}

TEST_F(MessengerTest, MessagesFromOtherThreadsArriveOnTheReceiversThreadInSendOrder) {
    std::vector<std::int64_t> received;
    // Atomic because a handler called on the wrong thread would write it from the sender's thread.
    std::atomic<bool> wrongThread{false};
    QThread* mainThread = QThread::currentThread();
    const auto registration = uiSide.setMessageHandler([&](const Value& v) {
        if (QThread::currentThread() != mainThread)
            wrongThread = true;
        received.push_back(*asInteger(v));
    });
    std::thread sender([&] {
        for (std::int64_t i = 0; i < 200; ++i)
            hostSide.send(i);
    });
    // Joined before the event loop turns, so all 200 messages are waiting in the queue when the
    // first one is delivered.
    sender.join();
    ASSERT_TRUE(processEventsUntil([&] { return received.size() == 200; }));
    EXPECT_FALSE(wrongThread);
    for (std::int64_t i = 0; i < 200; ++i)
        ASSERT_EQ(received[static_cast<size_t>(i)], i);
}

TEST_F(MessengerTest, MethodCallsReplyOrStaySilentInBothDirections) {
    // A handler answers by calling `reply` and may leave it uncalled. Two of the four calls below
    // get an answer; "device/connect" and "no/such/method" reach this handler and match no branch.
    const auto hostCalls = hostMethods.setMethodCallHandler([](const MethodCall& call, MethodChannel::Reply reply) {
        if (call.method == "device/disconnect")
            reply(std::string{});
        if (call.method == "update/peq")
            reply(*asText(call.argument));
    });
    std::vector<std::string> replies;
    uiMethods.invokeMethod("device/disconnect", {},
                           [&](const Value& v) { replies.push_back("disconnect:" + *asText(v)); });
    uiMethods.invokeMethod("device/connect", {}, [&](const Value&) { replies.push_back("connect"); });
    uiMethods.invokeMethod("no/such/method", {}, [&](const Value&) { replies.push_back("unknown"); });
    uiMethods.invokeMethod("update/peq", std::string{"{\"index\":3}"},
                           [&](const Value& v) { replies.push_back(*asText(v)); });

    // The other direction: the host calls and the UI handles, on the same name, while the UI's own
    // calls are still queued.
    std::int64_t localeSeen = -1;
    const auto uiCalls = uiMethods.setMethodCallHandler([&](const MethodCall& call, MethodChannel::Reply) {
        if (call.method == "update/locale")
            localeSeen = *asInteger(call.argument);
    });
    hostMethods.invokeMethod("update/locale", std::int64_t{2});

    // Waits for the two answers that must come; the drain after it gives a wrong third answer the
    // chance to show up in the list.
    ASSERT_TRUE(processEventsUntil([&] { return replies.size() == 2 && localeSeen == 2; }));
    drainEvents();
    EXPECT_EQ(replies, (std::vector<std::string>{"disconnect:", "{\"index\":3}"}));
}

TEST_F(MessengerTest, MessagesAndMethodCallsOnOneNameDoNotMix) {
    int messages = 0;
    // A message channel on the name that the fixture's method channels use, so only the kind of
    // traffic tells the two apart.
    BasicMessageChannel uiDsp(messenger.ui(), "dsp/channel");
    const auto registration = uiDsp.setMessageHandler([&](const Value&) { ++messages; });
    hostMethods.invokeMethod("update/locale", std::int64_t{1});
    drainEvents();
    EXPECT_EQ(messages, 0);
}

// What an owner relies on: once its registration is gone, its handler is never called again, not even
// for a message sent while the registration lived; a registration that a later handler has replaced
// removes nothing when it goes (a page replacing its file flows).
TEST_F(MessengerTest, AHandlerIsCalledOnlyWhileItsRegistrationLives) {
    int gone = 0;
    {
        // Ends with the block while the message sent inside it is still queued, which is the case
        // the first check is about.
        const auto registration = uiSide.setMessageHandler([&](const Value&) { ++gone; });
        hostSide.send(std::int64_t{1});
    }
    drainEvents();
    EXPECT_EQ(gone, 0) << "a message in flight when the registration went";
    hostSide.send(std::int64_t{2});
    drainEvents();
    EXPECT_EQ(gone, 0);

    int kept = 0;
    // Counts into `gone` again, so the last check of the test also covers this replaced handler.
    auto earlier = uiSide.setMessageHandler([&](const Value&) { ++gone; });
    auto later = uiSide.setMessageHandler([&](const Value&) { ++kept; });
    earlier.reset();
    hostSide.send(std::int64_t{3});
    drainEvents();
    EXPECT_EQ(kept, 1) << "the earlier registration removed the later handler";

    // A registration moved elsewhere keeps the handler until the new owner lets it go.
    auto moved = std::move(later);
    // Resets the registration that was moved from. It holds nothing any more, so the handler must
    // still take the next message.
    later.reset();
    hostSide.send(std::int64_t{4});
    drainEvents();
    EXPECT_EQ(kept, 2);
    moved.reset();
    hostSide.send(std::int64_t{5});
    drainEvents();
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(gone, 0);
}

// A name whose handler went is as one that never had one: a message is dropped and a call gets no reply.
TEST_F(MessengerTest, ANameWithoutAHandlerDropsMessagesAndLeavesCallsUnanswered) {
    std::vector<std::string> replies;
    {
        const auto registration = hostMethods.setMethodCallHandler(
            [](const MethodCall&, MethodChannel::Reply reply) { reply(std::string{"answered"}); });
        uiMethods.invokeMethod("app/flush", {}, [&](const Value& v) { replies.push_back(*asText(v)); });
        // Waits inside the block, since the handler can answer only while its registration lives.
        // This first answer shows that the name did work before the handler went.
        ASSERT_TRUE(processEventsUntil([&] { return !replies.empty(); }));
    }
    uiMethods.invokeMethod("app/flush", {}, [&](const Value&) { replies.push_back("after the handler went"); });
    uiMethods.invokeMethod("never/handled", {}, [&](const Value&) { replies.push_back("never handled"); });
    BasicMessageChannel(messenger.host(), "com.tarn.dsp.nobody.listens").send(std::int64_t{5});
    drainEvents();
    EXPECT_EQ(replies, std::vector<std::string>{"answered"});
}

// The panel's controllers may go after the messenger at exit: the messenger's end releases its handlers,
// and a registration left over removes nothing.
TEST(MessengerLifetime, ARegistrationMayOutliveItsMessenger) {
    // The handler takes over the one shared pointer to this value, so the weak pointer expires
    // exactly when the handler itself is destroyed.
    auto owner = std::make_shared<int>(0);
    const std::weak_ptr<int> handlerHolds = owner;
    // Declared outside the block so that it outlives the messenger.
    HandlerRegistration registration;
    {
        Messenger messenger;
        // The channel is a temporary that ends with this statement. The check after it shows that
        // the handler stays, held through the messenger and the registration.
        registration = BasicMessageChannel(messenger.ui(), "com.tarn.dsp.update.volume")
                           .setMessageHandler([owner = std::move(owner)](const Value&) { ++*owner; });
        EXPECT_FALSE(handlerHolds.expired());
    }
    EXPECT_TRUE(handlerHolds.expired()) << "the messenger's end keeps no handler after it is gone";
    // Runs with no messenger left to remove a handler from.
    registration.reset();
}

}  // namespace
