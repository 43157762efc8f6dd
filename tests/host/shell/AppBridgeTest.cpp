/*
 * Checks that values handed to the bridge on the host side come out at the UI end of a messenger,
 * on the right channel and in the right form. A send travels from the bridge through the
 * messenger's host end to a listener, which keeps link status texts apart from the other messages.
 * The bridge has nowhere to send until setBinaryMessenger is called, so the tests that expect a
 * message call it first. Delivery goes through the event loop, so results are read only after
 * events have been processed.
 */
#include "host/shell/AppBridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/records/DeviceStatus.h"
#include "host/records/DynamicsRecord.h"
#include "host/records/EqBypassed.h"
#include "host/records/EqPoint.h"
#include "host/records/LinkStatusRecord.h"
#include "host/records/Presets.h"
#include "host/records/Volume.h"
#include "tests/host/shell/UiListener.h"
#include "tests/support/EventLoop.h"

#include <thread>

namespace z83 {
namespace {

using ::testing::ElementsAre;
using testsupport::drainEvents;
using testsupport::processEventsUntil;

struct AppBridgeTest : ::testing::Test {
    channel::Messenger messenger;
    // The listener attaches to the messenger's UI end, so the messenger has to be declared before
    // it: members are built in this order and destroyed in the reverse.
    test::UiListener ui{messenger.ui()};
    AppBridge bridge;

    // Fifteen of these sends land in ui.messages, in this order, and the link status in
    // ui.linkStatuses. The tests find messages by position, so a send added or moved here shifts
    // the indexes and the channel list they expect.
    void sendOneOfEach() {
        EqBypassed bypassed;
        bypassed.eqBypassed = 1;
        bridge.sendEqBypassed(bypassed);
        bridge.sendEqPoints({EqPoint{}, EqPoint{}});
        Presets presets;
        presets.presets = 65535;
        bridge.sendPresets(presets);
        Volume volume;
        volume.volume = -20.5f;
        bridge.sendVolume(volume);
        bridge.sendDrcdre(Crcdre{});
        bridge.sendCompressor(Compressor{});
        bridge.sendLimiter(Limiter{});
        DeviceStatus status;
        status.status = 2;
        bridge.sendDeviceStatus(status);
        bridge.sendConnectErrorMessage(2);
        bridge.sendExportTxtMessage();
        bridge.sendImportTxtMessage();
        for (UiChannel item : {UiChannel::EditUndo, UiChannel::EditRedo, UiChannel::EditAB})
            bridge.sendEditMenuMessage(item);
        bridge.sendMenuPreset(17);
        const LinkStatusRecord busy{LinkState::Busy, "/dev/ttyUSB0", false, 2, {}};
        bridge.sendLinkStatus(busy);
    }
};

TEST_F(AppBridgeTest, SendsBeforeTheMessengerIsSetAreDropped) {
    sendOneOfEach();
    // Without this turn of the event loop the list would be empty even if the messages were merely
    // queued.
    drainEvents();
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(AppBridgeTest, EachSendGoesOnItsChannelWithItsValueKind) {
    bridge.setBinaryMessenger(messenger.host());
    sendOneOfEach();
    // Both counts are awaited because the link status is recorded in a list of its own. The
    // assertion also guards value(i) below, which indexes the messages without a check.
    ASSERT_TRUE(processEventsUntil([&] { return ui.messages.size() == 15 && ui.linkStatuses.size() == 1; }));
    EXPECT_THAT(ui.channelsReceived(),
                ElementsAre("com.tarn.dsp.update.bypassed", "com.tarn.dsp.update.eqpoints",
                            "com.tarn.dsp.update.presets", "com.tarn.dsp.update.volume", "com.tarn.dsp.update.drcdre",
                            "com.tarn.dsp.update.compressor", "com.tarn.dsp.update.limiter",
                            "com.tarn.dsp.update.device_status", "com.tarn.dsp.update_connect_status",
                            "com.tarn.dsp.export_txt", "com.tarn.dsp.import_txt", "com.tarn.dsp.edit_undo",
                            "com.tarn.dsp.edit_redo", "com.tarn.dsp.edit_ab", "com.tarn.dsp.menu_preset"));
    const auto value = [&](std::size_t i) { return ui.messages[i].second; };
    EXPECT_EQ(value(0), channel::Value{std::string(R"({"eqBypassed":"1"})")});
    EXPECT_EQ(value(1), channel::Value{"[" + EqPoint{}.toJsonString() + ", " + EqPoint{}.toJsonString() + "]"});
    EXPECT_EQ(value(2), channel::Value{std::string(R"({"presets":"65535"})")});
    EXPECT_EQ(value(3), channel::Value{std::string(R"({"volume":"-20.500000"})")});
    EXPECT_EQ(value(7), channel::Value{std::string(R"({"deviceStatus":"2"})")});
    EXPECT_EQ(value(8), channel::Value{std::int64_t{2}}) << "the code itself, not a text";
    // Positions 9 to 13 are export, import, undo, redo and A/B, which carry no value.
    for (std::size_t i = 9; i < 14; ++i)
        EXPECT_TRUE(channel::isNothing(value(i))) << i;
    EXPECT_EQ(value(14), channel::Value{std::int64_t{17}}) << "the preset itself, not a text";
    const LinkStatusRecord busy{LinkState::Busy, "/dev/ttyUSB0", false, 2, {}};
    EXPECT_EQ(ui.linkStatuses, std::vector<std::string>{busy.toJsonString()})
        << "on com.tarn.dsp.update.link_status, as a text";
}

TEST_F(AppBridgeTest, ThirtyOneBandsAreOneMessage) {
    bridge.setBinaryMessenger(messenger.host());
    bridge.sendEqPoints(std::vector<EqPoint>(31));
    // An empty list is still sent, as the text [], so the UI hears that there are no bands.
    bridge.sendEqPoints({});
    drainEvents();
    ASSERT_EQ(ui.messages.size(), 2u);
    const std::string list = *channel::asText(ui.messages[0].second);
    // One opening brace per band: 31 of them in the first text show that the list was not split
    // over several messages.
    EXPECT_EQ(std::count(list.begin(), list.end(), '{'), 31);
    EXPECT_EQ(*channel::asText(ui.messages[1].second), "[]");
}

TEST_F(AppBridgeTest, SendsFromOtherThreadsArriveOnTheUiThread) {
    bridge.setBinaryMessenger(messenger.host());
    std::thread portThread([&] {
        for (int code = 0; code < 50; ++code)
            bridge.sendConnectErrorMessage(code);
    });
    bridge.setBinaryMessenger(messenger.host());  // replacing the channels while sends run
    portThread.join();
    // The sending thread has ended, but its messages may still be queued. A send lost while the
    // channels were being replaced would leave the count below 50. The codes run from 0 to 49 on
    // one thread, so finding 49 at the back also shows that the last one sent was the last to
    // arrive.
    ASSERT_TRUE(processEventsUntil([&] { return ui.messages.size() == 50; }));
    EXPECT_EQ(ui.messages.back().second, channel::Value{std::int64_t{49}});
}

TEST(AppBridgeShared, IsOneInstance) {
    EXPECT_EQ(&AppBridge::shared(), &AppBridge::shared());
}

}  // namespace
}  // namespace z83
