/*
 * Drives the panel's controllers against a simulated host and checks which calls reach it, and
 * when. An edit goes through a throttle that either waits 300 ms or sends at once, and the host
 * lists the resulting calls with their time, method and argument text. The tests move the clock
 * with runUntil, so an edit takes place at the time of the last runUntil before it. Comparing the
 * entire list makes an extra, missing or late call fail. Several tests then cover what cuts a wait
 * short: the device's own state, a reset or a preset call.
 */
#include "tests/support/HostEnd.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/Controllers.h"
#include "ui/controller/DynamicsController.h"
#include "ui/controller/LimiterController.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/PresetsController.h"
#include "ui/provider/ArgumentText.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace dsp_panel;
using testsupport::RecordedCall;

namespace {

// GoogleTest builds a new fixture for each test, so no waiting edit or remembered value carries
// over from one test to the next.
struct ThrottleTest : ::testing::Test {
    testsupport::HostEnd host;
    ControllerRegistry registry;

    void SetUp() override {
        registerControllers(registry, host.uiEnd(), host.timers);
        host.linkUp();
    }

    PeqController& peq() { return registry.get<PeqController>(); }
    // Returns a copy, so a test can keep the values of one moment and compare them after further
    // edits have changed the live band.
    Peq band(int index) { return *peq().peqList()[static_cast<size_t>(index)]; }
    // The expected argument is built from the values passed in, so a caller must pass the band as
    // it was when the call left, not as it is at the end of the test.
    RecordedCall peqCall(long long at, int index, const Peq& values) {
        return {at, "update/peq", argument_text::band(index, values)};
    }
};

// A drag on band 4: every 20 ms for two seconds the gain moves one 0.2 dB step.
double dragGainAt(long long t) {
    // The integer division gives the number of steps made: t = 280 is step 14, so -10.0 + 2.8 =
    // -7.2 dB. Rounding to one decimal removes the floating-point residue of 0.2 * n, which
    // matters because the argument texts are compared exactly.
    return std::round((-10.0 + 0.2 * static_cast<double>(t / 20)) * 10.0) / 10.0;
}

TEST_F(ThrottleTest, BandDragSendsAfter300MsThenEvery300MsThenTheFinalValues) {
    for (long long t = 0; t <= 2000; t += 20) {
        // The clock moves before the edit, so a timer due at t fires before the edit made at t.
        // This is why the expected values below look 20 ms back.
        host.runUntil(t);
        peq().setGainAndFreq(dragGainAt(t), 1000.0, 4);
    }
    host.runUntil(5000);

    Peq values = band(4);
    std::vector<RecordedCall> expected;
    // Each send carries the band as it is when its timer fires: the last step made before that moment.
    for (long long at = 300; at <= 2100; at += 300) {
        // The send at 300 carries the step of 280 ms, -7.2 dB. The send at 2100 would look back to
        // 2080, after the drag has ended, so it is capped at 2000 and carries 10.0 dB. There is no
        // call at 2400, because nothing has changed since.
        values.gain = dragGainAt(std::min<long long>(at - 20, 2000));
        expected.push_back(peqCall(at, 4, values));
    }
    EXPECT_EQ(host.calls, expected);
    EXPECT_EQ(host.calls.back().argument, argument_text::band(4, band(4))) << "the host ends with the final values";
}

TEST_F(ThrottleTest, AnotherBandEditedWhileOneIsPendingGoesAtOnce) {
    peq().setGain(3.0, 3);
    host.runUntil(100);
    peq().setGain(-5.0, 5);
    // Running to the same time again lets the call due at 100 ms reach the host without moving the
    // clock.
    host.runUntil(100);
    ASSERT_EQ(host.calls, (std::vector{peqCall(100, 5, band(5))}));
    // Band 3 must stay the recorded one: its timer is still running, and the send at 300 ms has to
    // carry band 3 rather than band 5.
    EXPECT_EQ(peq().provider().lastIndex(), 3) << "the immediate send leaves the throttled band's record";

    host.runUntil(1000);
    EXPECT_EQ(host.calls, (std::vector{peqCall(100, 5, band(5)), peqCall(300, 3, band(3))}));
}

TEST_F(ThrottleTest, SettingTheValuesLastRecordedSendsNothing) {
    peq().setQ(2.0, 7);
    host.runUntil(1000);
    // The same Q as the one already sent. It starts no new wait, so the list still holds one call
    // at the end.
    peq().setQ(2.0, 7);
    host.runUntil(2000);
    EXPECT_EQ(host.calls, (std::vector{peqCall(300, 7, band(7))}));
}

TEST_F(ThrottleTest, AChangeMadeWhileTheSendIsInFlightStillReachesTheHost) {
    host.holdReplies = true;
    peq().setGain(1.0, 3);
    host.runUntil(300);
    // Copied before the next edit, because band(3) holds 2.0 dB by the time the calls are
    // compared.
    const Peq firstSent = band(3);
    peq().setGain(2.0, 3);  // the call carrying 1.0 dB is still unanswered
    host.runUntil(400);
    host.holdReplies = false;
    host.releaseHeldReplies();
    host.runUntil(2000);

    // The second wait starts when the first call completes, not when the edit is made: the reply
    // arrives at 400, so the follow-up leaves at 400 + 300 = 700.
    EXPECT_EQ(host.calls, (std::vector{peqCall(300, 3, firstSent), peqCall(700, 3, band(3))}));
    EXPECT_EQ(band(3).gain, 2.0);
}

TEST_F(ThrottleTest, AnUnansweredCallCompletesAfterTheReplyTimeout) {
    host.answerCalls = false;
    peq().setGain(1.0, 3);
    host.runUntil(350);
    peq().setGain(2.0, 3);
    host.runUntil(5000);
    // First send at 300, then the full reply timeout, then a new 300 ms wait. The run to 5000 ms
    // must reach past this sum, or the second call would not be in the list.
    const long long followUp = 300 + BaseProvider::kReplyTimeout.count() + 300;
    // The first call is written out as type, frequency, gain, Q and s, since band 3 has already
    // moved on to 2.0 dB here.
    EXPECT_EQ(host.calls, (std::vector{peqCall(300, 3, Peq{0, 40.1, 1.0, 1.0, 10.0}), peqCall(followUp, 3, band(3))}));
}

TEST_F(ThrottleTest, ImportingAll31BandsSendsOneDelayedAnd30Immediate) {
    // Band 0 comes first and takes the delayed slot. Bands 1 to 30 each differ from the waiting
    // band, so they go at once, and call i - 1 belongs to band i.
    for (int i = 0; i < 31; ++i)
        peq().setPeq(Peq{1, 1000.0, 0.2 * i - 3.0, 0.71, 0.71}, i);
    host.runUntil(0);
    ASSERT_EQ(host.calls.size(), 30u);
    for (int i = 1; i < 31; ++i)
        EXPECT_EQ(host.calls[static_cast<size_t>(i - 1)], peqCall(0, i, band(i)));

    host.runUntil(1000);
    ASSERT_EQ(host.calls.size(), 31u);
    EXPECT_EQ(host.calls.back(), peqCall(300, 0, band(0)));
}

// The device's own state (after connecting or a preset switch) replaces what the throttles remember: an
// edit still waiting belonged to the replaced state and is dropped, and the next edit is compared with the
// device's values, not with the last one sent.
TEST_F(ThrottleTest, TheDevicesBandListDropsTheWaitingSendAndTheNextEditGoesOut) {
    const std::string deviceBands =
        R"([{"type":"0","freq":"31.300000","gain":"-1.000000","q":"1.000000","s":"0.710000"}])";
    peq().setGain(6.0, 0);
    host.runUntil(1000);
    const Peq sixDb = band(0);
    ASSERT_EQ(host.calls, (std::vector{peqCall(300, 0, sixDb)}));

    // Made at 1000, so it would be sent at 1300. The device's list arrives at 1100, before that.
    peq().setGain(3.0, 0);
    host.runUntil(1100);
    host.sendMessage("com.tarn.dsp.update.eqpoints", deviceBands);
    host.runUntil(2000);
    EXPECT_EQ(host.calls.size(), 1u) << "the waiting 3 dB edit belonged to the replaced bands";

    // These are the values sent at 300. Compared with that send they would count as unchanged, but
    // the device's list has since put band 0 at -1.0 dB, so they go out at 2000 + 300 = 2300.
    peq().setPeq(sixDb, 0);
    host.runUntil(3000);
    EXPECT_EQ(host.calls, (std::vector{peqCall(300, 0, sixDb), peqCall(2300, 0, sixDb)}));
}

TEST_F(ThrottleTest, TheDevicesDynamicsRecordDropsWaitingSendsAndTheNextEqualValueGoesOut) {
    auto& limiter = registry.get<LimiterController>();
    limiter.setAttack(20.0);
    host.runUntil(1000);
    limiter.setRelease(8.0);
    host.sendMessage("com.tarn.dsp.update.limiter",
                     std::string(R"({"attack":"35.0","release":"16.0","threshold":"-1.0"})"));
    // Equal to the value sent at 300, but the device has just reported 35.0, so this counts as a
    // change and leaves at 1300. The release edit from before the message never appears.
    limiter.setAttack(20.0);
    host.runUntil(3000);

    EXPECT_EQ(host.calls, (std::vector<RecordedCall>{{300, "update/limiter", R"({"type":"attack","value":20.0})"},
                                                     {1300, "update/limiter", R"({"type":"attack","value":20.0})"}}));
}

TEST_F(ThrottleTest, TheResetDropsAWaitingBandAndForgetsItsLastValues) {
    peq().setGain(3.0, 4);
    // Taken before the reset, so that exactly the same values can be set again afterwards. If the
    // throttle still remembered them, the call at 1300 would be missing.
    const Peq edited = band(4);
    host.runUntil(100);
    peq().resetEq();
    host.runUntil(1000);
    peq().setPeq(edited, 4);
    host.runUntil(2000);
    EXPECT_EQ(host.calls, (std::vector<RecordedCall>{{100, "update/eq_reset", "<none>"}, peqCall(1300, 4, edited)}));
}

// Choosing or saving a preset sends every waiting edit at once, ahead of the preset call, so a saved
// preset holds the last edits and a newly chosen preset never receives them afterwards.
TEST_F(ThrottleTest, APresetCallSendsWaitingEditsFirstAndNothingFollowsIt) {
    struct Case {
        const char* name;
        void (PresetsController::*call)(int);
        const char* method;
    };
    for (const Case& c : {Case{"select", &PresetsController::setPresets, "update/presets"},
                          Case{"save", &PresetsController::savePresets, "save/presets"}}) {
        SCOPED_TRACE(c.name);
        // A host and registry for each case, so that both start at time 0 with an empty call list.
        testsupport::HostEnd caseHost;
        ControllerRegistry caseRegistry;
        registerControllers(caseRegistry, caseHost.uiEnd(), caseHost.timers);
        caseHost.linkUp();
        auto& bands = caseRegistry.get<PeqController>();
        auto& limiter = caseRegistry.get<LimiterController>();

        bands.setGain(3.0, 4);
        limiter.setAttack(20.0);
        caseHost.runUntil(100);
        (caseRegistry.get<PresetsController>().*c.call)(9);
        // Runs well past 300 ms, when the two edits would have been sent by their own timers, so a
        // second send would show up as a fourth call.
        caseHost.runUntil(3000);

        EXPECT_EQ(caseHost.calls,
                  (std::vector<RecordedCall>{{100, "update/peq", argument_text::band(4, *bands.peqList()[4])},
                                             {100, "update/limiter", R"({"type":"attack","value":20.0})"},
                                             {100, c.method, R"({"presets": 9.0})"}}));
    }
}

// Each stage's provider is handed to the presets for flushing where the controllers are registered; a
// stage left out would send its waiting edit after the preset call, into the newly chosen preset.
TEST_F(ThrottleTest, EveryDynamicsStageSendsItsWaitingEditAheadOfAPresetCall) {
    for (const DynamicsStage stage : kDynamicsStages) {
        const DynamicsStageInfo& stageInfo = dynamicsStage(stage);
        SCOPED_TRACE(std::string(stageInfo.method));
        testsupport::HostEnd caseHost;
        ControllerRegistry caseRegistry;
        registerControllers(caseRegistry, caseHost.uiEnd(), caseHost.timers);
        caseHost.linkUp();

        // Attack stands for the whole stage here: its edit at 0 would leave by itself at 300, so
        // seeing it at 100 shows that the preset call pushed it out.
        dynamicsController(caseRegistry, stage).set(DynamicsParam::Attack, 20.0);
        caseHost.runUntil(100);
        caseRegistry.get<PresetsController>().setPresets(9);
        caseHost.runUntil(3000);

        EXPECT_EQ(caseHost.calls,
                  (std::vector<RecordedCall>{{100, std::string(stageInfo.method), R"({"type":"attack","value":20.0})"},
                                             {100, "update/presets", R"({"presets": 9.0})"}}));
    }
}

TEST_F(ThrottleTest, APresetCallSendsOnlyWhatTheCallInFlightDoesNotCarry) {
    host.holdReplies = true;
    peq().setGain(1.0, 3);
    host.runUntil(300);
    const Peq inFlight = band(3);
    // Nothing is sent for band 3 here, because the unanswered call already carries 1.0 dB.
    registry.get<PresetsController>().savePresets(7.0);
    host.runUntil(350);
    peq().setGain(2.0, 3);
    // The 2.0 dB edit is in no call yet, so it goes out at 350 ahead of the save, without waiting
    // for the held reply.
    registry.get<PresetsController>().savePresets(8.0);
    host.releaseHeldReplies();
    host.holdReplies = false;
    host.runUntil(3000);

    EXPECT_EQ(host.calls, (std::vector<RecordedCall>{peqCall(300, 3, inFlight),
                                                     {300, "save/presets", R"({"presets": 7.0})"},
                                                     peqCall(350, 3, band(3)),
                                                     {350, "save/presets", R"({"presets": 8.0})"}}));
}

// The scalar throttle sends the value it was started with, then the latest value 300 ms after each send
// completes, until the last value set has gone.
TEST_F(ThrottleTest, DynamicsDragSendsTheStartValueThenTheLatestAfterEachSend) {
    auto& limiter = registry.get<LimiterController>();
    auto attackAt = [](long long t) { return 1.0 + static_cast<double>(t / 20); };
    for (long long t = 0; t <= 2000; t += 20) {
        host.runUntil(t);
        limiter.setAttack(attackAt(t));
    }
    host.runUntil(5000);

    std::vector<RecordedCall> expected{{300, "update/limiter", argument_text::dynamics("attack", attackAt(0))}};
    // The value is picked when the previous send completes, 300 ms before the call, and the last
    // edit before that was 20 ms earlier, hence at - 320. The call at 600 carries the value of 280
    // ms, 1 + 14 = 15.0. The one at 2400 is capped at 2000 ms and carries 101.0.
    for (long long at = 600; at <= 2400; at += 300)
        expected.push_back(
            {at, "update/limiter", argument_text::dynamics("attack", attackAt(std::min<long long>(at - 320, 2000)))});
    EXPECT_EQ(host.calls, expected);
    EXPECT_EQ(host.calls.back().argument, R"({"type":"attack","value":101.0})");
}

TEST_F(ThrottleTest, EachDynamicsParameterHasItsOwnThrottleAndEqualValuesSendOnce) {
    auto& limiter = registry.get<LimiterController>();
    limiter.setAttack(20.0);
    limiter.setRelease(8.0);
    limiter.setAttack(20.0);
    host.runUntil(1000);
    limiter.setAttack(20.0);
    host.runUntil(2000);

    EXPECT_EQ(host.calls, (std::vector<RecordedCall>{{300, "update/limiter", R"({"type":"attack","value":20.0})"},
                                                     {300, "update/limiter", R"({"type":"release","value":8.0})"}}));
    // One log line for each value sent; the repeated 20.0 settings add none.
    EXPECT_EQ(host.logLines, (std::vector<std::string>{"Limiter set {type: attack, value: 20.0}",
                                                       "Limiter set {type: release, value: 8.0}"}));
}

}  // namespace
