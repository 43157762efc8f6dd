/*
 * Drives the panel's edit history through its controllers on a stepped clock and checks three
 * things: the sound state held locally, the calls that reach the host, and the text of the Edit
 * menu. An edit goes through a controller, becomes a step in the history at once, and leaves for
 * the host only as the clock is moved on. Tests therefore compare the sound straight after an undo
 * or redo, and advance time before they compare calls. A settle between phases keeps the sends of
 * one phase from being counted in the next.
 */
#include "ui/controller/EditHistory.h"
#include "tests/support/HostEnd.h"
#include "ui/controller/CompressorController.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/Controllers.h"
#include "ui/controller/DrcdreController.h"
#include "ui/controller/LimiterController.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/PresetsController.h"
#include "ui/controller/VolumeController.h"
#include "ui/generated/intl/S.h"
#include "ui/peq_page/EditMenu.h"
#include "ui/peq_page/EqFileImport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace dsp_panel;

namespace {

using Call = std::pair<std::string, std::string>;  // method, argument

// Builds the exact JSON text expected for a band, compared as a string. The numbers are passed as
// text so that their decimals are fixed by the caller. The index counts from 0 while menu labels
// count from 1, so band(8, ...) belongs with "Band 9".
std::string band(int index, int type, const char* freq, const char* gain, const char* q) {
    return "{\"index\":" + std::to_string(index) + ",\"type\":" + std::to_string(type) + ",\"freq\":" + freq +
           ",\"gain\":" + gain + ",\"q\":" + q + ",\"s\":10.0}";
}

// The panel's controllers and history on a stepped clock; the host end records every call.
struct Panel {
    // Declared ahead of the registry, which is given its UI end and timers, so that it is
    // destroyed after the controllers using them.
    testsupport::HostEnd host;
    ControllerRegistry registry;
    EditHistory* history = nullptr;
    PeqController* peq = nullptr;
    long long now = 0;
    // Declared last and so destroyed first: the listener, which captures this and uses the
    // history, goes before the registry does. The captured pointer also means a Panel must stay
    // where it was built.
    BaseController::Subscription menu;

    Panel() {
        // The expected menu texts are English, so the locale is set before anything asks for a
        // label.
        S::load(AppLocale::fromTag(QStringLiteral("en")));
        registerControllers(registry, host.uiEnd(), host.timers);
        host.linkUp();
        history = &registry.get<EditHistory>();
        peq = &registry.get<PeqController>();
        // What the main screen does for the host's Edit menu.
        menu = history->listen([this] { history->provider().sendEditState(editMenuState(*history)); });
    }

    // runUntil takes a point in time, not a length, so the total is kept in now. Nothing else
    // moves the clock.
    void advance(long long ms) {
        now += ms;
        host.runUntil(now);
    }
    // Lets every delayed send go out, then forgets the calls made so far.
    void settle() {
        // Three seconds also outlasts the merge window (1001 ms is already too long to merge), so
        // an ungrouped edit after a settle starts a step of its own.
        advance(3000);
        host.calls.clear();
    }
    // The sound calls since the last settle (the Edit menu's own calls left out), after letting them go.
    std::vector<Call> soundCalls() {
        // An undo only queues its throttled sends, so time has to pass before the list is
        // complete. The calls keep the order in which they went out, and the list is emptied for
        // the next check.
        advance(3000);
        std::vector<Call> calls;
        for (const auto& call : host.calls) {
            if (call.method != EditMenuProvider::kStateMethod)
                calls.emplace_back(call.method, call.argument);
        }
        host.calls.clear();
        return calls;
    }
    SoundState sound() const { return SoundState::capture(registry); }
    // The host's download after a preset switch: the history starts again from here.
    void hostSwitchesPreset() { host.sendMessage("com.tarn.dsp.update.presets", std::string(R"({"presets":"3"})")); }
};

// Being a Panel itself, the fixture lets test bodies use peq, history and advance directly, with a
// new Panel for each test.
struct EditHistoryTest : ::testing::Test, Panel {};

// One user action and what undoing and redoing it must produce. The call lists are compared in
// order and in full, so an extra, missing or swapped send fails the case.
struct ActionCase {
    const char* name;
    std::function<void(Panel&)> before;  // state made before the history starts
    std::function<void(Panel&)> action;
    const char* undoText;
    std::vector<Call> undoCalls;
    std::vector<Call> redoCalls;
};

const ActionCase kActions[] = {
    {"drag with a pause longer than the merge window",
     {},
     [](Panel& t) {
         // The open group holds the drag together across the 1500 ms pause, which would otherwise
         // split it. Undo then goes straight from 202.0 to 125.0 in one call, without a stop at
         // 161.0.
         t.history->beginGroup();  // what the graph does on press
         t.peq->setGainAndFreq(1.0, 125.0, 8);
         t.advance(400);
         t.peq->setGainAndFreq(3.6, 161.0, 8);
         t.advance(1500);
         t.peq->setGainAndFreq(4.0, 202.0, 8);
         t.history->endGroup();  // release
     },
     "Undo Band 9 gain and frequency",
     {{"update/peq", band(8, 0, "125.0", "0.0", "1.0")}},
     {{"update/peq", band(8, 0, "202.0", "4.0", "1.0")}}},
    {"typed value",
     {},
     [](Panel& t) { t.peq->setQ(2.5, 4); },
     "Undo Band 5 Q",
     {{"update/peq", band(4, 0, "49.6", "0.0", "1.0")}},
     {{"update/peq", band(4, 0, "49.6", "0.0", "2.5")}}},
    {"run of arrow clicks",
     {},
     [](Panel& t) {
         // No group is open here: the clicks merge because they are 200 ms apart on one control.
         // One undo goes from 0.6 to 0.0, past 0.2 and 0.4.
         for (const double gain : {0.2, 0.4, 0.6}) {
             t.peq->setGain(gain, 5);
             t.advance(200);
         }
     },
     "Undo Band 6 gain",
     {{"update/peq", band(5, 0, "62.5", "0.0", "1.0")}},
     {{"update/peq", band(5, 0, "62.5", "0.6", "1.0")}}},
    {"type button",
     {},
     [](Panel& t) { t.peq->setType(2, 6); },
     "Undo Band 7 type",
     {{"update/peq", band(6, 0, "80.3", "0.0", "1.0")}},
     {{"update/peq", band(6, 2, "80.3", "0.0", "1.0")}}},
    {"bypass",
     {},
     [](Panel& t) { t.peq->setBypassed(true); },
     "Undo EQ Bypass",
     {{"update/eq_bypassed", R"({"eqBypassed":0})"}},
     {{"update/eq_bypassed", R"({"eqBypassed":1})"}}},
    {"dynamics row",
     {},
     [](Panel& t) { t.registry.get<DrcdreController>().setThreshold(-50.0); },
     "Undo DRCDRE THR",
     {{"update/drcdre", R"({"type":"threshold","value":-60.0})"}},
     {{"update/drcdre", R"({"type":"threshold","value":-50.0})"}}},
    {"dynamics panel reset",
     [](Panel& t) {
         // Moves two values off what the reset returns them to (-1.0 and 16.0), so that there is
         // something to undo. The attack is left alone and must not appear among the calls.
         t.registry.get<LimiterController>().setThreshold(-20.0);
         t.registry.get<LimiterController>().setRelease(30.0);
     },
     [](Panel& t) {
         EditLabel label{EditLabel::Kind::dynamicsReset};
         label.stage = DynamicsStage::Limiter;
         // The group lasts until the lambda returns, which makes the threshold and release changes
         // one step under the reset's label.
         const EditGroup group(t.history, label);
         t.registry.get<LimiterController>().reset();
     },
     "Undo Limiter reset",
     {{"update/limiter", R"({"type":"threshold","value":-20.0})"},
      {"update/limiter", R"({"type":"release","value":30.0})"}},
     {{"update/limiter", R"({"type":"threshold","value":-1.0})"},
      {"update/limiter", R"({"type":"release","value":16.0})"}}},
    {"EQ reset",
     [](Panel& t) {
         t.peq->setGain(6.0, 2);
         t.peq->setQ(4.0, 7);
     },
     [](Panel& t) {
         const EditGroup group(t.history, EditLabel{EditLabel::Kind::eqReset});
         t.peq->resetEq();
     },
     "Undo EQ Reset",
     // The first band restored waits for the throttle; the second goes at once.
     {{"update/peq", band(7, 0, "101.0", "0.0", "4.0")}, {"update/peq", band(2, 0, "31.3", "6.0", "1.0")}},
     {{"update/peq", band(7, 0, "101.0", "0.0", "1.0")}, {"update/peq", band(2, 0, "31.3", "0.0", "1.0")}}},
    {"text EQ import with its preamp",
     {},
     [](Panel& t) {
         parametric_eq::ParametricImport plan;
         // Copies every band so that the plan differs from the current sound in only two of them.
         // The expected calls name just those two, which shows that unchanged bands are not sent.
         for (const auto& b : t.peq->peqList())
             plan.bands.push_back(*b);
         plan.bands[0].gain = -3.0;
         plan.bands[1].gain = 2.0;
         plan.newVolume = -4.0;
         applyParametricImport(plan, true, t.registry);
     },
     "Undo Import",
     // The volume goes through its throttle, after the band whose throttle started first.
     {{"update/peq", band(1, 0, "24.8", "0.0", "1.0")},
      {"update/peq", band(0, 0, "20.1", "0.0", "1.0")},
      {"update/volume", R"({"volume":240})"}},
     {{"update/peq", band(1, 0, "24.8", "2.0", "1.0")},
      {"update/peq", band(0, 0, "20.1", "-3.0", "1.0")},
      {"update/volume", R"({"volume":232})"}}},
};

// Each case gets its own Panel, so the sound, clock and history of one cannot reach the next.
TEST(EditHistoryActionsTest, EachActionIsOneStepThatUndoAndRedoSendAndRestore) {
    for (const ActionCase& c : kActions) {
        SCOPED_TRACE(c.name);
        Panel t;
        if (c.before)
            c.before(t);
        t.settle();
        // The setup edits are steps too. The reported preset drops them from the history while
        // their values stay as the starting sound.
        t.hostSwitchesPreset();
        ASSERT_FALSE(t.history->canUndo());
        const SoundState before = t.sound();
        c.action(t);
        t.settle();
        const SoundState after = t.sound();
        // Guards against an action that changes nothing, for which the undo checks below would
        // prove little.
        ASSERT_NE(before, after);
        EXPECT_EQ(t.history->count(), 1);
        EXPECT_EQ(QString::fromStdString(editMenuState(*t.history).undoText), QString::fromUtf8(c.undoText));

        t.history->undo();
        // Read before soundCalls moves the clock: the local state must be back at once, not when
        // the sends go out.
        EXPECT_EQ(t.sound(), before);
        EXPECT_EQ(t.soundCalls(), c.undoCalls);
        EXPECT_TRUE(t.history->canRedo());

        t.history->redo();
        EXPECT_EQ(t.sound(), after);
        EXPECT_EQ(t.soundCalls(), c.redoCalls);
    }
}

TEST_F(EditHistoryTest, ArrowRunsMergeOnlyOnTheSameControlWithinTheWindow) {
    peq->setGain(0.2, 3);
    advance(900);
    peq->setGain(0.4, 3);
    advance(900);
    peq->setGain(0.6, 3);  // 1.8 s after the first click, but each within the window of the one before
    EXPECT_EQ(history->count(), 1);
    advance(1001);
    peq->setGain(0.8, 3);  // a pause longer than the window starts a new step
    EXPECT_EQ(history->count(), 2);
    // No time passes between these three edits, so only the change of control keeps them apart: 2
    // + 3 = 5 steps.
    peq->setGain(0.8, 4);
    peq->setQ(2.0, 4);  // another control of the same band
    registry.get<CompressorController>().setRatio(2.0);
    EXPECT_EQ(history->count(), 5);

    history->undo();
    history->undo();
    history->undo();
    EXPECT_EQ(peq->peqList()[3]->gain, 0.8);
    EXPECT_EQ(peq->peqList()[4]->gain, 0.0);
    // Right after the undos, still within the window, a click on the control of the step below makes a
    // step of its own.
    peq->setGain(1.0, 3);
    // Two steps were left after the undos, so this is 2 + 1 = 3, and the undone steps no longer
    // count. Had the click merged, the count would be 2 and the next undo would give 0.6 instead
    // of 0.8.
    EXPECT_EQ(history->count(), 3);
    history->undo();
    EXPECT_EQ(peq->peqList()[3]->gain, 0.8);
}

TEST_F(EditHistoryTest, ADragBackToWhereItStartedLeavesNoStep) {
    history->beginGroup();
    peq->setGainAndFreq(2.0, 125.0, 8);
    // Band 8 starts at gain 0.0 and 125.0, so the group ends exactly where it began. The passing
    // value of 2.0 does not make a step.
    peq->setGainAndFreq(0.0, 125.0, 8);
    history->endGroup();
    EXPECT_FALSE(history->canUndo());
}

// A preset chosen or saved on the panel is a step of its own (DeviceSyncTest); only the device's state that
// arrives unasked replaces the history.
TEST_F(EditHistoryTest, AStateTheHostSendsUnaskedStartsANewHistoryAndClearsAB) {
    const std::pair<const char*, std::function<void(Panel&)>> replacements[] = {
        {"preset reported without a switch from the panel", [](Panel& t) { t.hostSwitchesPreset(); }},
        {"download of the bands (reconnect)",
         [](Panel& t) {
             std::string list = "[";
             for (int i = 0; i < 31; ++i)
                 list += std::string(i ? "," : "") +
                         R"({"type":"0","freq":"1000.000000","gain":"0.000000","q":"1.000000","s":"10.000000"})";
             t.host.sendMessage("com.tarn.dsp.update.eqpoints", list + "]");
         }},
        {"download of a dynamics stage",
         [](Panel& t) {
             t.host.sendMessage("com.tarn.dsp.update.limiter",
                                std::string(R"({"attack":"35.0","release":"16.0","threshold":"-3.0"})"));
         }},
    };
    for (const auto& [name, replace] : replacements) {
        SCOPED_TRACE(name);
        peq->setGain(1.0, 2);
        // The switch is a step between the two gain edits, which keeps them from merging. Undoing
        // the second edit then leaves something to redo, the switch still to undo, and a slot in
        // use for the replacement to clear.
        history->toggleAB();
        peq->setGain(2.0, 2);
        history->undo();
        ASSERT_TRUE(history->canUndo());
        ASSERT_TRUE(history->canRedo());
        replace(*this);
        EXPECT_FALSE(history->canUndo());
        EXPECT_FALSE(history->canRedo());
        EXPECT_EQ(history->activeSlot(), EditHistory::Slot::none);
        // The rounds share one Panel, so delayed sends are let out before the next one starts.
        settle();
    }
}

TEST_F(EditHistoryTest, ABSwapsTheDeviceBetweenTwoSoundsSendingOnlyWhatDiffers) {
    peq->setGain(3.0, 10);
    // Set before the first switch, so both sounds hold the same volume and no volume call may
    // appear in the lists below.
    registry.get<VolumeController>().setVolume(-6.0);
    settle();
    const SoundState a = sound();

    history->toggleAB();
    EXPECT_EQ(history->activeSlot(), EditHistory::Slot::b);
    EXPECT_EQ(soundCalls(), std::vector<Call>{}) << "the first use only copies the sound";
    // From here on edits belong to B, while A keeps the sound copied at the first switch.
    peq->setGain(-5.0, 10);
    peq->setBypassed(true);
    registry.get<LimiterController>().setAttack(50.0);
    settle();
    const SoundState b = sound();

    history->toggleAB();
    EXPECT_EQ(history->activeSlot(), EditHistory::Slot::a);
    EXPECT_EQ(sound(), a);
    EXPECT_EQ(soundCalls(), (std::vector<Call>{{"update/eq_bypassed", R"({"eqBypassed":0})"},
                                               {"update/peq", band(10, 0, "202.0", "3.0", "1.0")},
                                               {"update/limiter", R"({"type":"attack","value":35.0})"}}));
    history->toggleAB();
    EXPECT_EQ(history->activeSlot(), EditHistory::Slot::b);
    EXPECT_EQ(sound(), b);
    EXPECT_EQ(soundCalls(), (std::vector<Call>{{"update/eq_bypassed", R"({"eqBypassed":1})"},
                                               {"update/peq", band(10, 0, "202.0", "-5.0", "1.0")},
                                               {"update/limiter", R"({"type":"attack","value":50.0})"}}));
    EXPECT_EQ(editMenuState(*history).abText, "A/B (B in use)");
    EXPECT_EQ(editMenuState(*history).undoText, "Undo A/B switch");

    // An undone switch goes back to the slot and the sound before it.
    history->undo();
    // The last switch went from A to B, so a single undo returns to A rather than to the state
    // before A/B was first used.
    EXPECT_EQ(history->activeSlot(), EditHistory::Slot::a);
    EXPECT_EQ(sound(), a);
}

TEST_F(EditHistoryTest, HoldsAtLeastTwoHundredSteps) {
    for (int i = 0; i < 250; ++i) {
        // Each edit must change its band, or it would leave no step. A band comes round again
        // after 31 edits, an odd number, so its value alternates: band 0 gets 2.0 at i = 0, 1.0 at
        // i = 31 and 2.0 at i = 62.
        peq->setGain(i % 2 ? 1.0 : 2.0, i % 31);
        // Longer than the merge window, so that no two edits can join.
        advance(1100);
    }
    EXPECT_EQ(history->count(), 250);
    for (int i = 0; i < 250; ++i)
        history->undo();
    EXPECT_FALSE(history->canUndo());
    for (const auto& b : peq->peqList())
        EXPECT_EQ(b->gain, 0.0);
}

TEST_F(EditHistoryTest, TheHostsEditMenuHearsWhatTheItemsSayAndDrivesTheHistory) {
    settle();
    peq->setGain(1.0, 4);
    // Runs what is due at the present moment without letting time pass.
    advance(0);
    const auto states = host.callsOf(EditMenuProvider::kStateMethod);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back().argument,
              R"({"undo":"Undo Band 5 gain","redo":"Redo","ab":"A/B","canUndo":true,"canRedo":false})");

    host.sendMessage(EditMenuProvider::kUndoChannel, channel::Value{});
    // The host's menu message acts on the history directly, and the new menu state is sent back
    // without the clock moving.
    EXPECT_EQ(peq->peqList()[4]->gain, 0.0);
    EXPECT_EQ(host.callsOf(EditMenuProvider::kStateMethod).back().argument,
              R"({"undo":"Undo","redo":"Redo Band 5 gain","ab":"A/B","canUndo":false,"canRedo":true})");
    host.sendMessage(EditMenuProvider::kRedoChannel, channel::Value{});
    EXPECT_EQ(peq->peqList()[4]->gain, 1.0);
    host.sendMessage(EditMenuProvider::kABChannel, channel::Value{});
    EXPECT_EQ(history->activeSlot(), EditHistory::Slot::b);

    S::load(AppLocale::fromTag(QStringLiteral("zh_CN")));
    // The step was made under English but reads in the new language, so its text is built when
    // asked for and not stored with the step.
    EXPECT_EQ(QString::fromStdString(editMenuState(*history).undoText), QStringLiteral("撤销A/B 切换"));
    // The loaded strings are shared beyond this Panel, so English is put back for whatever runs
    // next.
    S::load(AppLocale::fromTag(QStringLiteral("en")));
}

}  // namespace
