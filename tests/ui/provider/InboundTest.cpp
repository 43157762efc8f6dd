/*
 * Checks what messages from the host do to the controllers. Each test sends raw text on a named
 * channel through HostEnd, then reads the controller's record, the log lines and the calls that
 * went back. A good message replaces the state, while one that cannot be decoded leaves it as it
 * was. The host's timers run only when a test moves them, so proving that nothing is sent back
 * means running them past the throttle first.
 */
#include "tests/support/HostEnd.h"
#include "ui/controller/CompressorController.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/Controllers.h"
#include "ui/controller/DeviceStatusController.h"
#include "ui/controller/DrcdreController.h"
#include "ui/controller/LimiterController.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/PresetsController.h"
#include "ui/controller/VolumeController.h"

#include <gtest/gtest.h>

using namespace dsp_panel;

namespace {

struct InboundTest : ::testing::Test {
    testsupport::HostEnd host;
    ControllerRegistry registry;

    // Registering the controllers starts work that ends in the event queue; it is drained before
    // the log is cleared, so that late lines do not turn up in a test's expectations.
    void SetUp() override {
        registerControllers(registry, host.uiEnd(), host.timers);
        testsupport::drainEvents();  // picture loads of the init hooks
        host.logLines.clear();
    }
    PeqController& peq() { return registry.get<PeqController>(); }
};

// The numbers are texts with six decimals, and 125.04 and 1.256 have more digits than the panel
// keeps, which makes the rounding visible.
constexpr const char* kHostBand =
    R"({"type":"1","freq":"125.040000","gain":"-3.400000","q":"1.256000","s":"0.710000"})";

TEST_F(InboundTest, BandListFromTheHostReplacesTheBandsWithoutSendingAndWithoutALogLine) {
    // Counts notifications, so a list of two bands is shown to arrive as one change and not as one
    // per band.
    int notified = 0;
    auto subscription = peq().listen([&] { ++notified; });
    host.sendMessage("com.tarn.dsp.update.eqpoints",
                     "[" + std::string(kHostBand) + R"(, {"type":2,"freq":125.04,"gain":0.0,"q":1.0,"s":1.6}])");

    ASSERT_EQ(peq().peqList().size(), 2u);
    // Values sent as texts are rounded: frequency to one decimal, 125.04 to 125.0, and q to two,
    // 1.256 to 1.26. The second band sends numbers and keeps its 125.04 unrounded.
    EXPECT_EQ(*peq().peqList()[0], (Peq{1, 125.0, -3.4, 1.26, 0.71}));
    EXPECT_EQ(*peq().peqList()[1], (Peq{2, 125.04, 0.0, 1.0, 1.6}));
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(host.logLines.empty());
    // A throttled echo would leave only after a delay, so the check for no calls means something
    // only once the timers have run.
    host.runUntil(1000);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(InboundTest, ABandListWithOneBadElementIsRejectedWhole) {
    // In turn: a good band followed by one whose freq is the bare integer 125, a single band
    // without the list around it, and a list that is never closed. The good band in the first text
    // must not get through alone.
    const std::string texts[] = {
        "[" + std::string(kHostBand) + R"(, {"type":"0","freq":125,"gain":"0.0","q":"1.0","s":"1.0"}])",
        R"({"type":"0","freq":"125.0","gain":"0.0","q":"1.0","s":"1.0"})",
        "[" + std::string(kHostBand),
    };
    for (const auto& text : texts) {
        host.sendMessage("com.tarn.dsp.update.eqpoints", text);
        // The 31 bands the controller starts with, the first at 20.1 Hz, must survive every text.
        EXPECT_EQ(peq().peqList().size(), 31u) << text;
        EXPECT_EQ(peq().peqList()[0]->freq, 20.1) << text;
    }
}

struct BypassCase {
    const char* message;
    bool before;
    bool after;
};

TEST_F(InboundTest, BypassIsOnOnlyForTheText1) {
    // The start value is the opposite of the expected one wherever a message should act, so
    // ignoring it would show. Any other integer text, such as 2 or -7, turns bypass off. The last
    // two cases are dropped: one leaves it off, the other leaves it on.
    const BypassCase cases[] = {
        {R"({"eqBypassed":"1"})", false, true},
        {R"({"eqBypassed":"0"})", true, false},
        {R"({"eqBypassed":"2"})", true, false},
        {R"({"eqBypassed":"-7"})", true, false},
        {R"({"eqBypassed":1})", false, false} /* not a text: dropped */,
        {R"({"eqBypassed":"yes"})", true, true} /* not an integer: dropped */,
    };
    for (const auto& c : cases) {
        // Sets the start value directly, so a case does not depend on the one before; lines this
        // may log are cleared before the message is sent.
        peq().receive(EqBypassed{c.before});
        host.logLines.clear();
        host.sendMessage("com.tarn.dsp.update.bypassed", std::string(c.message));
        EXPECT_EQ(peq().isBypassed(), c.after) << c.message;
        // Guards the call to front() below, which is undefined on an empty vector. The line is
        // expected for dropped messages too, as it carries the raw text.
        ASSERT_FALSE(host.logLines.empty());
        EXPECT_EQ(host.logLines.front(), std::string("EqBypassed ") + c.message);
    }
    host.runUntil(1000);
    EXPECT_TRUE(host.calls.empty()) << "a host update sends nothing back";
}

// Texts and fractional numbers may be mixed within one record: the compressor's attack comes as
// 1.5 and its release as "32.000000". A text without a point is fine as well, "2" giving 2.0.
TEST_F(InboundTest, RecordsFromTheHostReachTheirControllersWithTheirLogLines) {
    host.sendMessage("com.tarn.dsp.update.limiter",
                     std::string(R"({"attack":"0.100000","release":"2.000000","threshold":"-51.000000"})"));
    host.sendMessage("com.tarn.dsp.update.compressor",
                     std::string(R"({"attack":1.5,"release":"32.000000","threshold":"-3.000000","ratio":"2.4"})"));
    host.sendMessage("com.tarn.dsp.update.drcdre",
                     std::string(R"({"attack":"99.0","release":"2","threshold":"-80","ratio":"100","depth":"-15"})"));
    host.sendMessage("com.tarn.dsp.update.volume", std::string(R"({"volume":"-3.500000"})"));
    host.sendMessage("com.tarn.dsp.update.presets", std::string(R"({"presets":"3"})"));
    host.sendMessage("com.tarn.dsp.update.device_status", std::string(R"({"deviceStatus":"2"})"));

    EXPECT_EQ(registry.get<LimiterController>().record(), (LimiterModel{0.1, 2.0, -51.0}));
    EXPECT_EQ(registry.get<CompressorController>().record(), (CompressorModel{1.5, 32.0, -3.0, 2.4}));
    EXPECT_EQ(registry.get<DrcdreController>().record(), (DRCDRCModel{99.0, 2.0, -80.0, 100.0, -15.0}));
    EXPECT_EQ(registry.get<VolumeController>().record().volume, -3.5);
    EXPECT_EQ(registry.get<PresetsController>().record().presets, 3.0);
    EXPECT_EQ(registry.get<DeviceStatusController>().record().deviceStatus, 2);
    // The whole list is compared, so the order of arrival counts and any additional line, a
    // decoding complaint for instance, would fail.
    EXPECT_EQ(
        host.logLines,
        (std::vector<std::string>{
            R"(Limiter Provider receive : {"attack":"0.100000","release":"2.000000","threshold":"-51.000000"})",
            R"(Compressor Provider receive : {"attack":1.5,"release":"32.000000","threshold":"-3.000000","ratio":"2.4"})",
            R"(drcdre Provider receive : {"attack":"99.0","release":"2","threshold":"-80","ratio":"100","depth":"-15"})",
            R"(Volume Provider receive : {"volume":"-3.500000"})", R"(Presets Provider receive : {"presets":"3"})",
            R"(DeviceStatus Provider receive : {"deviceStatus":"2"})"}));
}

TEST_F(InboundTest, UndecodableMessagesAreLoggedThenDroppedLeavingTheState) {
    // The limiter gets a bare integer, a missing threshold, text that is no JSON, an array instead
    // of an object, and a value that is no text at all. The status must be an integer inside a
    // text, and the volume a text, so -3.5 as a number is dropped although the compressor's attack
    // accepts 1.5.
    const std::pair<const char*, channel::Value> messages[] = {
        {"com.tarn.dsp.update.limiter", std::string(R"({"attack":35,"release":"16","threshold":"-1"})")},
        {"com.tarn.dsp.update.limiter", std::string(R"({"attack":"35","release":"16"})")},
        {"com.tarn.dsp.update.limiter", std::string("not json")},
        {"com.tarn.dsp.update.limiter", std::string(R"(["35","16","-1"])")},
        {"com.tarn.dsp.update.limiter", std::int64_t{2}},
        {"com.tarn.dsp.update.device_status", std::string(R"({"deviceStatus":2})")},
        {"com.tarn.dsp.update.device_status", std::string(R"({"deviceStatus":"connected"})")},
        {"com.tarn.dsp.update.volume", std::string(R"({"volume":-3.5})")},
    };
    for (const auto& [channelName, value] : messages)
        host.sendMessage(channelName, value);

    // A default-built record means that no part of a bad message was kept, not even the fields
    // that could be read before the bad one.
    EXPECT_EQ(registry.get<LimiterController>().record(), LimiterModel{});
    EXPECT_EQ(registry.get<DeviceStatusController>().record().deviceStatus, 0);
    EXPECT_EQ(registry.get<VolumeController>().record().volume, 0.0);
    // Eight messages went in, so nine lines mean that more was logged than one line per message.
    // The exact number is left open, and the guard also makes the index below valid.
    ASSERT_GE(host.logLines.size(), 9u);
    EXPECT_EQ(host.logLines[0], R"(Limiter Provider receive : {"attack":35,"release":"16","threshold":"-1"})");
    // Searched for rather than indexed, because the lines in between may vary. The value that is
    // not a text has to be logged as plain 2.
    const auto integerLine = std::find(host.logLines.begin(), host.logLines.end(), "Limiter Provider receive : 2");
    EXPECT_NE(integerLine, host.logLines.end());
}

}  // namespace
