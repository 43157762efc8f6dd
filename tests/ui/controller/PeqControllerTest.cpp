/*
 * Tests the equaliser controller by editing bands and comparing the band records, the selection,
 * the listener count, the log lines and the calls that reach the host end. Edits to a band are
 * sent 300 after they are made, so the tests run the clock well past that before they compare.
 * Single-value setters also select their band, whereas setPeq leaves the selection alone.
 */
#include "ui/controller/PeqController.h"
#include "tests/support/HostEnd.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/Controllers.h"
#include "ui/provider/ArgumentText.h"

#include <gtest/gtest.h>

using namespace dsp_panel;
using testsupport::RecordedCall;

namespace {

struct PeqControllerTest : ::testing::Test {
    testsupport::HostEnd host;
    ControllerRegistry registry;
    PeqController* peq = nullptr;
    int notifications = 0;
    // Declared last and so destroyed first, while the controller it listens to still exists.
    BaseController::Subscription subscription;

    void SetUp() override {
        registerControllers(registry, host.uiEnd(), host.timers);
        host.linkUp();
        peq = &registry.get<PeqController>();
        subscription = peq->listen([this] { ++notifications; });
        // Drops what registering and linking up have logged, so tests can compare whole lists of
        // lines.
        host.logLines.clear();
    }
    // Looks the record up on each call, because receive puts new records into the list.
    const Peq& band(int index) { return *peq->peqList()[static_cast<size_t>(index)]; }
};

TEST_F(PeqControllerTest, StartsWithTheDefaultBandsAndState) {
    const auto& defaults = peq->provider().defaultFreqList();
    ASSERT_EQ(peq->peqList().size(), 31u);
    // The fields are type, freq, gain, q and s.
    for (int i = 0; i < 31; ++i)
        EXPECT_EQ(band(i), (Peq{0, defaults[static_cast<size_t>(i)], 0.0, 1.0, 10.0}));
    EXPECT_EQ(band(17).freq, 1000.0);
    EXPECT_EQ(peq->selectIndex(), 0);
    EXPECT_FALSE(peq->isBypassed());
    EXPECT_EQ(peq->displayMinIndex(), 0);
    EXPECT_EQ(peq->displayMaxIndex(), 7);
    EXPECT_FALSE(peq->isSelectSelectIndex());
}

TEST_F(PeqControllerTest, EditsChangeTheBandNotifyLogAndSend) {
    EXPECT_TRUE(peq->setType(2, 3));
    EXPECT_TRUE(peq->setQ(0.71, 3));
    EXPECT_TRUE(peq->setFreq(40.9, 3));
    EXPECT_TRUE(peq->setGain(-3.4, 3));
    // Takes the gain before the frequency, the reverse of their order in Peq. It overwrites the
    // 40.9 and -3.4 set just above.
    EXPECT_TRUE(peq->setGainAndFreq(3.5, 41.7, 3));
    EXPECT_EQ(band(3), (Peq{2, 41.7, 3.5, 0.71, 10.0}));
    EXPECT_EQ(peq->selectIndex(), 3);
    EXPECT_EQ(notifications, 5);
    EXPECT_EQ(host.logLines, (std::vector<std::string>{"setType 3 : 2", "setQ 3 : 0.71", "setFreq 3 : 40.9",
                                                       "setGain 3 : -3.4", "setGainAndFreq"}));
    host.runUntil(1000);
    // Five edits at time 0 become one send at 300 that carries the band's final state; the values
    // in between are not sent.
    EXPECT_EQ(host.calls,
              (std::vector<RecordedCall>{
                  {300, "update/peq", R"({"index":3,"type":2,"freq":41.7,"gain":3.5,"q":0.71,"s":10.0})"}}));
}

TEST_F(PeqControllerTest, WhileBypassedEditsOnlySelectButSetPeqStillApplies) {
    peq->setBypassed(true);
    host.runUntil(0);
    // The bypass switch is sent at once, without the delay that band edits have.
    ASSERT_EQ(host.calls, (std::vector<RecordedCall>{{0, "update/eq_bypassed", R"({"eqBypassed":1})"}}));
    EXPECT_EQ(host.logLines, (std::vector<std::string>{"EqBypassed set {eqBypassed: 1}"}));
    // Starts the count afresh, so the 5 below stands for the five edits alone.
    notifications = 0;

    peq->setGainAndFreq(6.0, 2000.0, 5);
    peq->setType(1, 6);
    peq->setQ(4.0, 7);
    peq->setFreq(500.0, 8);
    peq->setGain(-6.0, 9);
    EXPECT_EQ(peq->selectIndex(), 9);
    EXPECT_EQ(notifications, 5);
    // Bands 5 to 9 were each edited once and must still hold their start values.
    for (int i = 5; i <= 9; ++i)
        EXPECT_EQ(band(i), (Peq{0, peq->provider().defaultFreqList()[static_cast<size_t>(i)], 0.0, 1.0, 10.0}));

    EXPECT_TRUE(peq->setPeq(Peq{1, 1000.0, -6.0, 0.71, 0.71}, 12));
    EXPECT_EQ(band(12), (Peq{1, 1000.0, -6.0, 0.71, 0.71}));
    EXPECT_EQ(peq->selectIndex(), 9) << "setPeq leaves the selection";
    EXPECT_EQ(host.logLines.back(), "setPeq:12");
    host.runUntil(1000);
    // Filters by method, as the list still holds the bypass call from time 0.
    EXPECT_EQ(host.callsOf("update/peq"),
              (std::vector<RecordedCall>{{300, "update/peq", argument_text::band(12, band(12))}}));
}

TEST_F(PeqControllerTest, ResetPutsBandsBackKeepsSlopesAndSendsOneReset) {
    peq->setPeq(Peq{2, 5040.0, 9.0, 8.0, 1.6}, 4);
    peq->setPeq(Peq{1, 20.1, -9.0, 0.4, 0.4}, 30);
    host.runUntil(1000);
    host.calls.clear();
    notifications = 0;

    peq->resetEq();
    EXPECT_EQ(notifications, 1);
    // Type, frequency, gain and q return to their start values, but s stays at the 1.6 set above.
    EXPECT_EQ(band(4), (Peq{0, 49.6, 0.0, 1.0, 1.6}));
    EXPECT_EQ(band(30), (Peq{0, 20200.0, 0.0, 1.0, 0.4}));
    // Runs on to 3000 to show that no band updates follow the single reset call, which goes out at
    // 1000 without delay.
    host.runUntil(3000);
    EXPECT_EQ(host.calls, (std::vector<RecordedCall>{{1000, "update/eq_reset", "<none>"}}));
}

TEST_F(PeqControllerTest, SelectionAndVisibleRange) {
    peq->setSelectIndex(12);
    EXPECT_EQ(peq->selectIndex(), 12);
    EXPECT_TRUE(peq->isSelectSelectIndex()) << "stays set until the band list has scrolled";
    EXPECT_EQ(notifications, 1);
    // Clears the flag, although the name reads like a setter.
    peq->setIsSelectSelectIndex();
    EXPECT_FALSE(peq->isSelectSelectIndex());
    peq->setDisplayIndexRange(8, 15);
    EXPECT_EQ(peq->displayMinIndex(), 8);
    EXPECT_EQ(peq->displayMaxIndex(), 15);
    EXPECT_EQ(notifications, 1) << "neither clearing the flag nor the range notifies";
    EXPECT_EQ(host.logLines, (std::vector<std::string>{"updateRange !! to min : 8 & max : 15"}));
}

TEST_F(PeqControllerTest, AnIndexOutsideTheBandsChangesNothing) {
    // The bands run from 0 to 30, so 31 is the first index past the end.
    EXPECT_FALSE(peq->setPeq(Peq{1, 1000.0, 3.0, 1.0, 1.0}, 31));
    EXPECT_FALSE(peq->setGainAndFreq(3.0, 1000.0, -1));
    EXPECT_FALSE(peq->setGain(3.0, 40));
    // The same setters select their band when the index is valid, so an unchanged 0 shows that
    // they stopped before that step.
    EXPECT_EQ(peq->selectIndex(), 0);
    EXPECT_EQ(notifications, 0);
    host.runUntil(1000);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(PeqControllerTest, HostUpdatesReplaceTheRecordsAndSendNothing) {
    // Holds the pointer and not the band's values, so the check below tells a new record from one
    // changed in place.
    const auto before = peq->peqList()[0];
    peq->receive(std::vector<Peq>(31, Peq{0, 1000.0, 1.0, 1.0, 0.71}));
    EXPECT_NE(peq->peqList()[0], before) << "new records, so views rebuild with them";
    EXPECT_EQ(band(0).gain, 1.0);
    peq->receive(EqBypassed{1});
    EXPECT_TRUE(peq->isBypassed());
    EXPECT_EQ(notifications, 2);
    // Goes past the 300 delay, so a late echo to the host would show up.
    host.runUntil(1000);
    EXPECT_TRUE(host.calls.empty());
}

}  // namespace
