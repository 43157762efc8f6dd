// The user's work across preset switches, link losses and reconnects: the panel's controllers and history
// against a small device of the test's own that keeps a band list per preset, on a stepped clock.
#include "tests/support/DeviceLink.h"
#include "tests/support/HostEnd.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/Controllers.h"
#include "ui/controller/DrcdreController.h"
#include "ui/controller/EditHistory.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/PresetsController.h"
#include "ui/controller/VolumeController.h"
#include "ui/generated/intl/S.h"
#include "ui/peq_page/EditMenu.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace dsp_panel;

namespace {

// The device's side of the equaliser: the bands and bypass of the active preset and of every stored one.
// It answers the panel's calls as the host and the device do: a band write changes the active sound, a
// preset switch loads the preset's sound and sends it back as a download, a save stores the active sound.
struct FakeDevice {
    // Equality is exact, also for the doubles. That works across the JSON between panel and device
    // because nlohmann::json writes a double with enough digits to read the same value back.
    struct Sound {
        std::vector<Peq> bands;
        bool bypassed = false;
        friend bool operator==(const Sound&, const Sound&) = default;
    };
    // What a preset switch loads. Edits change only the active sound, so they are lost to the
    // device on a switch unless a save stored them first.
    std::map<int, Sound> stored;
    Sound active;
    int preset = 0;
    // Index of the first call in host.calls that has not been answered yet; it only moves forward,
    // so no call is served twice.
    size_t seenCalls = 0;
    int downloads = 0;

    // The gain depends on the preset's remainder by 3 and on whether the band index is odd: band 4
    // of preset 0 gets -1.0 + 0 = -1.0, band 3 gets -1.0 + 1 = 0.0. Presets 0, 3, 6 and 9
    // therefore start out with equal sounds, and a test that tells presets apart by sound needs
    // numbers with different remainders, such as 0, 4 and 2.
    static Sound presetSound(int preset) {
        Sound sound;
        for (int i = 0; i < 31; ++i)
            sound.bands.push_back(Peq{0, 20.0 * (i + 1), (preset % 3) - 1.0 + (i % 2), 1.0, 10.0});
        return sound;
    }

    FakeDevice() {
        for (int p = 0; p < 18; ++p)
            stored[p] = presetSound(p);
        active = stored[0];
    }

    // Sends the active sound, not the stored one, as three records: bands, bypass and the preset
    // number. Tests can thus change the active sound or the preset directly and have the panel see
    // it on the next download.
    void download(testsupport::HostEnd& host) {
        ++downloads;
        nlohmann::json list = nlohmann::json::array();
        for (const Peq& band : active.bands)
            list.push_back(
                {{"type", band.type}, {"freq", band.freq}, {"gain", band.gain}, {"q", band.q}, {"s", band.s}});
        host.sendMessage("com.tarn.dsp.update.eqpoints", list.dump());
        host.sendMessage("com.tarn.dsp.update.bypassed",
                         std::string(active.bypassed ? R"({"eqBypassed":"1"})" : R"({"eqBypassed":"0"})"));
        host.sendMessage(testsupport::kPresetsChannel, testsupport::presetsJson(preset));
    }

    // Takes the calls that reached the host since the last look.
    void serve(testsupport::HostEnd& host) {
        // The size is read anew on each pass and the call is copied out, because a switch sends a
        // download into the panel from inside this loop, and calls the panel makes in response may
        // be appended to the same list.
        while (seenCalls < host.calls.size()) {
            const auto call = host.calls[seenCalls++];
            if (call.method == "update/peq") {
                const auto object = nlohmann::json::parse(call.argument);
                // A band write carries the whole band, so all five values are replaced at once. An
                // index outside the list throws from at() instead of adding a band.
                active.bands.at(object["index"].get<size_t>()) =
                    Peq{object["type"].get<std::int64_t>(), object["freq"].get<double>(), object["gain"].get<double>(),
                        object["q"].get<double>(), object["s"].get<double>()};
            } else if (call.method == "update/eq_bypassed") {
                active.bypassed = nlohmann::json::parse(call.argument)["eqBypassed"].get<int>() == 1;
            } else if (call.method == "update/presets") {
                preset = static_cast<int>(nlohmann::json::parse(call.argument)["presets"].get<double>());
                // Unsaved edits vanish here. When the panel undoes a switch it must therefore send
                // the edited bands again after the preset, or the device would keep the stored
                // sound.
                active = stored[preset];
                download(host);
            } else if (call.method == "save/presets") {
                // Stores the active sound under the given number but neither makes that preset the
                // active one nor sends a download; that takes an update/presets call.
                stored[static_cast<int>(nlohmann::json::parse(call.argument)["presets"].get<double>())] = active;
            }
        }
    }
};

// Joins the real controllers to the fake device through the host end. Members are destroyed in
// reverse order, so the menu subscription goes before the registry that holds the history it
// listens to.
struct DeviceSyncTest : ::testing::Test {
    testsupport::HostEnd host;
    ControllerRegistry registry;
    FakeDevice device;
    // Absolute time passed to host.runUntil. Tests only add to it, and no delayed send or timeout
    // depends on real time.
    long long now = 0;
    BaseController::Subscription menu;

    // The controllers must be registered before the history can be listened to, and the listener
    // is in place before the first download, so the host's menu also hears of changes that come
    // with connecting. Each test starts linked, on preset 0 with its stored sound.
    void SetUp() override {
        S::load(AppLocale::fromTag(QStringLiteral("en")));
        registerControllers(registry, host.uiEnd(), host.timers);
        menu = history().listen([this] { history().provider().sendEditState(editMenuState(history())); });
        connect();
    }

    EditHistory& history() { return registry.get<EditHistory>(); }
    PeqController& peq() { return registry.get<PeqController>(); }
    PresetsController& presets() { return registry.get<PresetsController>(); }

    void send(const char* channelName, const channel::Value& value) { host.sendMessage(channelName, value); }
    // The device status alone leaves the panel waiting; the download that follows opens it for
    // edits. The device's sound is sent as it stands, so a test plays a changed device by setting
    // it between loseLink() and connect().
    void connect() {
        send(testsupport::kDeviceStatusChannel, testsupport::deviceStatusJson(2));
        device.download(host);
    }
    void loseLink() {
        testsupport::loseLink([this](const char* c, const channel::Value& v) { send(c, v); });
    }

    // Lets the delayed sends go out and the device answer them, twice over so that a download's follow-up
    // sends (the edits put back after a switch) arrive too.
    void settle() {
        // The clock runs before the device answers, so whatever a download makes the panel send
        // goes out in the next round. A round of 1000 outlasts the 300 ms a band edit waits. For
        // an undone switch, the first round brings the preset's download and a later one carries
        // the edits put back.
        for (int round = 0; round < 3; ++round) {
            now += 1000;
            host.runUntil(now);
            device.serve(host);
        }
    }
    // Gathers what the controllers show into the device's own type, so that panel and device can
    // be compared with one ==.
    FakeDevice::Sound panelSound() {
        FakeDevice::Sound sound;
        for (const auto& band : peq().peqList())
            sound.bands.push_back(*band);
        sound.bypassed = peq().isBypassed();
        return sound;
    }
    int activePreset() { return presets().record().presets; }
    size_t callCount(const std::string& method) { return host.callsOf(method).size(); }
};

TEST_F(DeviceSyncTest, UndoOfAPresetSwitchBringsBackThePresetWithItsEditsOnTheDevice) {
    peq().setGain(5.5, 4);
    settle();
    // A copy is needed because the device forgets this sound at the switch: its stored preset 0
    // still has band 4 at -1.0, not 5.5.
    const FakeDevice::Sound edited = device.active;
    ASSERT_EQ(edited.bands[4].gain, 5.5);

    presets().choose(1);
    settle();
    EXPECT_EQ(activePreset(), 1);
    EXPECT_EQ(device.active, device.stored[1]);
    EXPECT_EQ(panelSound(), device.active);
    EXPECT_EQ(editLabelText(history().undoLabel()), "Preset Rock");

    history().undo();
    settle();
    EXPECT_EQ(activePreset(), 0);
    EXPECT_EQ(device.preset, 0);
    // The device reloaded band 4 at -1.0 when it went back to preset 0, so 5.5 can only be there
    // because the panel sent the edit again.
    EXPECT_EQ(device.active, edited) << "the edits made on the first preset are back on the device";
    EXPECT_EQ(panelSound(), device.active);

    history().redo();
    settle();
    EXPECT_EQ(device.preset, 1);
    EXPECT_EQ(device.active, device.stored[1]);
    EXPECT_EQ(panelSound(), device.active);

    // The edit on the first preset is itself a step below the switch.
    history().undo();
    settle();
    // The history holds the edit and then the switch. The first undo returns to preset 0 with 5.5
    // in band 4, this second one takes the edit back to the stored -1.0.
    history().undo();
    settle();
    EXPECT_EQ(device.active, device.stored[0]);
    EXPECT_EQ(panelSound(), device.active);
}

TEST_F(DeviceSyncTest, TheHostsMenuChoiceSendsTheWaitingEditFirstAndIsOneStep) {
    peq().setGain(3.0, 2);  // still waiting for its delayed send
    send(PresetsProvider::kMenuChoiceChannel, std::int64_t{6});
    // The calls are examined before the clock moves, so the edit cannot have gone out by its own
    // delay; the menu choice must have pushed it out.
    ASSERT_GE(host.calls.size(), 2u);
    std::vector<std::string> order;
    for (const auto& call : host.calls)
        if (call.method == "update/peq" || call.method == "update/presets")
            order.push_back(call.method);
    // The order matters because a band write changes whatever sound is active: sent after the
    // switch, the 3.0 would land on preset 6.
    EXPECT_EQ(order, (std::vector<std::string>{"update/peq", "update/presets"}));
    settle();
    EXPECT_EQ(device.preset, 6);
    EXPECT_EQ(panelSound(), device.active);
    // One undo has to return to preset 0 with band 2 still at 3.0. It takes back the switch and
    // leaves the edit, which is a step of its own.
    history().undo();
    settle();
    EXPECT_EQ(device.active.bands[2].gain, 3.0);
    EXPECT_EQ(panelSound(), device.active);
}

// The action runs on a freshly connected panel and need not settle at its end, as the test does
// that. The two last fields are the expected unsaved mark and the expected active preset
// afterwards.
struct ModifiedCase {
    const char* name;
    std::function<void(DeviceSyncTest&)> action;
    bool modified;
    int preset;
};

// The mark compares the panel's sound with what the active preset is known to hold, so it can
// change from either side. Band 2 of preset 0 is -1.0; telling the history that the preset now
// stores 9.0 sets the mark without an edit, and storing the edited sound clears it. Unknown stored
// values count as modified, and a rewrite of a preset that is not active changes nothing.
const ModifiedCase kModifiedCases[] = {
    {"nothing changed", [](DeviceSyncTest&) {}, false, 0},
    {"a band edited", [](DeviceSyncTest& t) { t.peq().setGain(2.0, 7); }, true, 0},
    {"bypass switched", [](DeviceSyncTest& t) { t.peq().setBypassed(true); }, true, 0},
    {"an edit undone",
     [](DeviceSyncTest& t) {
         t.peq().setGain(2.0, 7);
         t.history().undo();
     },
     false, 0},
    {"an edit, then another preset",
     [](DeviceSyncTest& t) {
         t.peq().setGain(2.0, 7);
         t.settle();
         t.presets().choose(2);
     },
     false, 2},
    {"an edit, then saved to a user preset",
     [](DeviceSyncTest& t) {
         t.peq().setGain(2.0, 7);
         t.settle();
         t.history().saveToPreset(9);
     },
     false, 9},
    {"only the volume changed: it is the device's, not the preset's",
     [](DeviceSyncTest& t) { t.registry.get<VolumeController>().setVolume(-10.0); }, false, 0},
    {"the preset rewritten behind the panel (a restore of a backup)",
     [](DeviceSyncTest& t) {
         SoundState other = SoundState::capture(t.registry);
         other.bands[2].gain = 9.0;
         t.history().presetStored(0, other);
     },
     true, 0},
    {"the preset rewritten with the unsaved edit",
     [](DeviceSyncTest& t) {
         t.peq().setGain(2.0, 7);
         t.registry.get<VolumeController>().setVolume(-10.0);
         t.history().presetStored(0, SoundState::capture(t.registry));
     },
     false, 0},
    {"the preset rewritten with values the panel does not know",
     [](DeviceSyncTest& t) { t.history().presetStored(0, std::nullopt); }, true, 0},
    {"another preset rewritten",
     [](DeviceSyncTest& t) {
         SoundState other = SoundState::capture(t.registry);
         other.bands[2].gain = 9.0;
         t.history().presetStored(8, other);
     },
     false, 0},
    {"saved, then undone back to the edited preset",
     [](DeviceSyncTest& t) {
         // Band 7 of preset 0 is stored as 0.0. The save puts 2.0 into preset 9 only, so undoing
         // it returns to preset 0 with an edit that is still unsaved there.
         t.peq().setGain(2.0, 7);
         t.settle();
         t.history().saveToPreset(9);
         t.settle();
         t.history().undo();
     },
     true, 0},
};

// A case's name as a test's: its letters and digits, the rest underscores.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    // GoogleTest accepts only letters, digits and underscores in a parameter's name and wants each
    // name once, so case names must differ in more than punctuation: "a band edited" becomes
    // a_band_edited. The cast to unsigned char is needed because std::isalnum is undefined for
    // negative values.
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// Uses WithParamInterface because DeviceSyncTest already derives from ::testing::Test;
// TestWithParam would bring in that base a second time.
struct ModifiedMarkTest : DeviceSyncTest, ::testing::WithParamInterface<ModifiedCase> {};

TEST_P(ModifiedMarkTest, FollowsTheSoundAgainstWhatThePresetLoaded) {
    GetParam().action(*this);
    settle();
    EXPECT_EQ(history().isModified(), GetParam().modified);
    EXPECT_EQ(activePreset(), GetParam().preset);
    // What the host's Edit and Presets menus were told last (nothing yet: the menus as they start).
    const auto states = host.callsOf(EditMenuProvider::kStateMethod);
    const std::string state = states.empty() ? EditMenuProvider::hostStartState().toJson() : states.back().argument;
    // The host's menu must agree with the history: the text "modifiedPreset":0 has to be present
    // when preset 0 is expected to be modified, and the active preset must not be named there when
    // it is not.
    EXPECT_EQ(state.find("\"modifiedPreset\":" + std::to_string(GetParam().preset)) != std::string::npos,
              GetParam().modified)
        << state;
    EXPECT_EQ(panelSound(), device.active);
}

INSTANTIATE_TEST_SUITE_P(Cases, ModifiedMarkTest, ::testing::ValuesIn(kModifiedCases), caseName<ModifiedCase>);

TEST_F(DeviceSyncTest, TheStoredSoundOfASavedPresetIsTheEditedOne) {
    peq().setGain(-4.0, 12);
    settle();
    history().saveToPreset(7);
    settle();
    // The save has to reach the device before the switch to preset 7. Served the other way round,
    // the switch would replace the active sound and band 12 would be stored as 0.0 instead of
    // -4.0.
    EXPECT_EQ(device.stored[7].bands[12].gain, -4.0);
    EXPECT_EQ(device.preset, 7);
    EXPECT_EQ(panelSound(), device.active);
}

struct RefusedCase {
    const char* name;
    std::function<void(DeviceSyncTest&)> edit;
};

// Each entry would change the sound, the preset or the history on an open link. The values differ
// from the stored ones, for example 6.0 against 0.0 for the gain of band 3, so an edit that
// slipped through would show.
const RefusedCase kRefusedEdits[] = {
    {"band gain", [](DeviceSyncTest& t) { t.peq().setGain(6.0, 3); }},
    {"drag on the graph", [](DeviceSyncTest& t) { t.peq().setGainAndFreq(6.0, 400.0, 3); }},
    {"band type", [](DeviceSyncTest& t) { t.peq().setType(1, 3); }},
    {"band Q", [](DeviceSyncTest& t) { t.peq().setQ(4.0, 3); }},
    {"band frequency", [](DeviceSyncTest& t) { t.peq().setFreq(900.0, 3); }},
    {"bypass", [](DeviceSyncTest& t) { t.peq().setBypassed(true); }},
    {"EQ reset", [](DeviceSyncTest& t) { t.peq().resetEq(); }},
    {"import of bands",
     [](DeviceSyncTest& t) {
         t.peq().setPeqs(std::vector<Peq>(31, Peq{0, 100.0, 9.0, 2.0, 10.0}));
     }},
    {"volume", [](DeviceSyncTest& t) { t.registry.get<VolumeController>().setVolume(-3.0); }},
    {"dynamics", [](DeviceSyncTest& t) { t.registry.get<DrcdreController>().setThreshold(-20.0); }},
    {"dynamics reset", [](DeviceSyncTest& t) { t.registry.get<DrcdreController>().reset(); }},
    {"preset", [](DeviceSyncTest& t) { t.presets().choose(4); }},
    {"preset from the host's menu",
     [](DeviceSyncTest& t) { t.send(PresetsProvider::kMenuChoiceChannel, std::int64_t{4}); }},
    {"save", [](DeviceSyncTest& t) { t.history().saveToPreset(8); }},
    {"undo", [](DeviceSyncTest& t) { t.history().undo(); }},
    {"A/B", [](DeviceSyncTest& t) { t.history().toggleAB(); }},
};

TEST_F(DeviceSyncTest, EveryEditIsRefusedWithoutALinkAndSaysWhy) {
    peq().setGain(1.0, 0);  // something to undo
    settle();
    std::vector<EditGate::Reason> refusals;
    // Set before the link goes; the list is cleared for each entry, so each refusal is counted
    // against the edit that caused it.
    history().gate().setRefusalListener([&](EditGate::Reason reason) { refusals.push_back(reason); });
    loseLink();
    for (const RefusedCase& test : kRefusedEdits) {
        SCOPED_TRACE(test.name);
        refusals.clear();
        const SoundState before = SoundState::capture(registry);
        const int presetBefore = activePreset();
        const size_t callsBefore = host.calls.size();
        test.edit(*this);
        // Long enough for a delayed send to go out, so an edit that was merely postponed is caught
        // as well as one sent at once.
        now += 2000;
        host.runUntil(now);
        EXPECT_EQ(SoundState::capture(registry), before);
        EXPECT_EQ(activePreset(), presetBefore);
        // Updates of the host's edit menu are the only calls allowed while there is no link.
        for (size_t i = callsBefore; i < host.calls.size(); ++i)
            EXPECT_EQ(host.calls[i].method, EditMenuProvider::kStateMethod) << host.calls[i];
        // Comparing the whole list demands exactly one refusal: an edit that is dropped silently
        // fails, and so does one that reports twice.
        EXPECT_EQ(refusals, std::vector<EditGate::Reason>{EditGate::Reason::noLink});
    }
}

TEST_F(DeviceSyncTest, EditsWaitUntilTheDownloadAfterConnectingHasArrived) {
    loseLink();
    send(testsupport::kDeviceStatusChannel, testsupport::deviceStatusJson(2));
    EXPECT_EQ(history().gate().closedBecause(), EditGate::Reason::loading);
    peq().setGain(7.0, 1);
    // Band 1 of preset 0 is stored with 0.0, so 7.0 could only come from the refused edit.
    EXPECT_NE(peq().peqList()[1]->gain, 7.0);
    device.download(host);
    EXPECT_TRUE(history().gate().isOpen());
    peq().setGain(7.0, 1);
    EXPECT_EQ(peq().peqList()[1]->gain, 7.0);
}

TEST_F(DeviceSyncTest, APresetChosenWhileADownloadArrivesIsTakenOnceItIsIn) {
    presets().choose(3);  // its download is answered only at the next settle
    presets().choose(5);
    presets().choose(4);  // the latest choice wins
    settle();
    EXPECT_EQ(device.preset, 4);
    EXPECT_EQ(activePreset(), 4);
    EXPECT_EQ(panelSound(), device.active);
    // A single undo leads from 4 to 3, which shows that the passed-over choice of 5 left no step
    // in the history.
    history().undo();
    settle();
    EXPECT_EQ(device.preset, 3);
}

TEST_F(DeviceSyncTest, ADownloadWhoseLastRecordNeverComesOpensTheGateAfterItsTimeout) {
    loseLink();
    send(testsupport::kDeviceStatusChannel, testsupport::deviceStatusJson(2));
    send("com.tarn.dsp.update.bypassed", std::string(R"({"eqBypassed":"0"})"));
    // Stops one tick short of the timeout, and the next advance of 2 goes one tick past it, so
    // both sides of the limit are checked. The single bypass record sent before counts as the
    // start of a download.
    now += EditHistory::kDownloadTimeout.count() - 1;
    host.runUntil(now);
    EXPECT_FALSE(history().gate().isOpen());
    now += 2;
    host.runUntil(now);
    EXPECT_TRUE(history().gate().isOpen());
}

// A device whose answers cannot be read sends no record: nothing of it is taken, however long it lasts.
TEST_F(DeviceSyncTest, ADownloadOfWhichNothingCameIsNeverTaken) {
    int loads = 0;
    // Registered after SetUp has connected, so the first download is not counted and the one load
    // expected at the end is the download sent below.
    history().setLoadListener([&](EditHistory::LoadKind, int, const SoundState&) { ++loads; });
    loseLink();
    send(testsupport::kDeviceStatusChannel, testsupport::deviceStatusJson(2));
    // Three timeouts pass, yet the gate stays closed. Unlike a download that broke off after its
    // first record, this one has nothing that could be taken as the device's sound.
    now += 3 * EditHistory::kDownloadTimeout.count() + 1;
    host.runUntil(now);
    EXPECT_EQ(history().gate().closedBecause(), EditGate::Reason::loading);
    EXPECT_EQ(loads, 0);
    device.download(host);
    EXPECT_TRUE(history().gate().isOpen());
    EXPECT_EQ(loads, 1);
}

TEST_F(DeviceSyncTest, EachRecordOfASlowDownloadStartsItsTimeoutAgain) {
    loseLink();
    send(testsupport::kDeviceStatusChannel, testsupport::deviceStatusJson(2));
    now += EditHistory::kDownloadTimeout.count() - 100;
    host.runUntil(now);
    send("com.tarn.dsp.update.bypassed", std::string(R"({"eqBypassed":"0"})"));
    // With a timeout T the clock now stands at T + 100 since the connection but only 200 after the
    // bypass record. The gate must still be closed, and opens once a full T has passed since that
    // record.
    now += 200;
    host.runUntil(now);
    EXPECT_FALSE(history().gate().isOpen()) << "the download was given up while its records still came";
    now += EditHistory::kDownloadTimeout.count();
    host.runUntil(now);
    EXPECT_TRUE(history().gate().isOpen());
}

TEST_F(DeviceSyncTest, ASendStillWaitingWhenTheLinkGoesDoesNotLandBehindTheNextDownload) {
    peq().setGain(4.0, 6);  // waits 300 ms for its send
    loseLink();
    send(testsupport::kDeviceStatusChannel, testsupport::deviceStatusJson(2));
    // The link is back but the download is still to come, and 2000 is well past the 300 ms delay.
    // If the waiting edit had survived the loss it would go out here and then overwrite the
    // downloaded band.
    now += 2000;
    host.runUntil(now);
    EXPECT_TRUE(host.callsOf("update/peq").empty());
    device.download(host);
    settle();
    EXPECT_EQ(device.active.bands[6].gain, FakeDevice::presetSound(0).bands[6].gain);
}

TEST_F(DeviceSyncTest, AReconnectToTheSameSoundKeepsTheHistoryAndTheABSlot) {
    peq().setGain(2.5, 3);
    settle();
    // Slot A keeps 2.5 in band 3 while the next edit puts -2.5 into B. The device is left
    // untouched during the loss, so its download equals the panel's sound and neither the steps
    // nor the slots may change.
    history().toggleAB();
    peq().setGain(-2.5, 3);
    settle();
    const int steps = history().count();
    loseLink();
    connect();
    EXPECT_FALSE(history().deviceDiffers());
    EXPECT_EQ(history().count(), steps);
    EXPECT_EQ(history().activeSlot(), EditHistory::Slot::b);
    history().toggleAB();
    settle();
    EXPECT_EQ(device.active.bands[3].gain, 2.5);
}

TEST_F(DeviceSyncTest, AReconnectToAChangedDeviceOffersToRestoreThePanelsSound) {
    peq().setGain(2.5, 3);
    settle();
    const FakeDevice::Sound mine = panelSound();
    loseLink();
    // Band 3 falls back from 2.5 to the stored 0.0, which is the difference the panel has to
    // notice on reconnecting.
    device.active = device.stored[0];  // power-cycled: the unsaved edit is gone
    connect();
    ASSERT_TRUE(history().deviceDiffers());
    EXPECT_EQ(panelSound(), device.active) << "the screen shows what the device has";

    history().restorePanelSound();
    settle();
    EXPECT_FALSE(history().deviceDiffers());
    EXPECT_EQ(device.active, mine);
    EXPECT_EQ(panelSound(), mine);
    EXPECT_EQ(editLabelText(history().undoLabel()), "Restore my settings");

    // Two steps lie above the edit: the device's sound taking over and the restore. Undoing the
    // restore gives the device's sound, and undoing the takeover gives the panel's own sound
    // again.
    history().undo();
    settle();
    EXPECT_EQ(device.active, device.stored[0]);
    history().undo();  // the device's sound taking the panel's place was a step too
    settle();
    EXPECT_EQ(device.active, mine);
}

TEST_F(DeviceSyncTest, AVolumeChangeIsAStepAndSwitchesWithABThoughThePresetStaysUnmodified) {
    auto& volume = registry.get<VolumeController>();
    volume.setVolume(-10.0);
    settle();
    EXPECT_FALSE(history().isModified());
    EXPECT_EQ(editLabelText(history().undoLabel()), "Volume");
    history().toggleAB();
    volume.setVolume(-20.0);
    settle();
    history().toggleAB();
    EXPECT_EQ(volume.record().volume, -10.0) << "A has its own volume";
    history().toggleAB();
    EXPECT_EQ(volume.record().volume, -20.0);
    // Switching slots is a step too. The history holds -10 in A, switch to B, -20 in B, switch to
    // A, switch to B; three undos take back the last two switches and the -20, leaving B at the
    // -10 it began with. Two more reach the volume from before the first change.
    for (int step = 0; step < 3; ++step)
        history().undo();
    EXPECT_EQ(volume.record().volume, -10.0) << "before the edit made in B";
    history().undo();
    history().undo();
    EXPECT_EQ(volume.record().volume, 0.0);
    std::vector<int> left;
    // The listener reports the preset whose unsaved edits a switch leaves behind. The volume does
    // not belong to a preset, so changing it before the switch must report nothing.
    history().setEditsLeftListener([&](int preset) { left.push_back(preset); });
    volume.setVolume(-5.0);
    presets().choose(2);
    settle();
    EXPECT_TRUE(left.empty()) << "a switch leaves no edit of the preset behind";
}

// The link came back on another preset than the panel's sound was on (the device was switched meanwhile).
TEST_F(DeviceSyncTest, RestoreMineAfterAReconnectGoesBackToThePresetTheSoundCameFromAsOneStep) {
    peq().setGain(2.5, 3);
    peq().setGain(-1.5, 8);
    settle();
    const FakeDevice::Sound mine = panelSound();
    loseLink();
    // Number and sound are both replaced, so the download names preset 5. The panel has to
    // remember for itself that its sound belonged to preset 0.
    device.preset = 5;
    device.active = device.stored[5];
    connect();
    ASSERT_TRUE(history().deviceDiffers());
    ASSERT_TRUE(history().panelSoundBeforeLoss().has_value());
    EXPECT_EQ(history().panelSoundBeforeLoss()->preset, 0);
    const int steps = history().count();

    // The device loads the stored preset 0 on the way, so bands 3 and 8 must be sent again after
    // the switch. Both parts have to join into one step, or a single undo would stop halfway
    // instead of returning to preset 5.
    history().restorePanelSound();
    settle();
    EXPECT_FALSE(history().deviceDiffers());
    EXPECT_EQ(device.preset, 0) << "the sound goes back onto the preset it came from";
    EXPECT_EQ(activePreset(), 0);
    EXPECT_EQ(device.active, mine);
    EXPECT_EQ(panelSound(), mine);
    EXPECT_TRUE(history().isModified()) << "the edits are still unsaved on that preset";
    EXPECT_EQ(history().count(), steps + 1) << "the switch and the sound are one step";
    EXPECT_EQ(editLabelText(history().undoLabel()), "Restore my settings");

    history().undo();
    settle();
    EXPECT_EQ(device.preset, 5);
    EXPECT_EQ(device.active, device.stored[5]);
    EXPECT_EQ(panelSound(), device.active);
    history().redo();
    settle();
    EXPECT_EQ(device.preset, 0);
    EXPECT_EQ(device.active, mine);
}

// File > History's restore: a sound kept on Jazz (0) put back while the device is on Pop (4).
TEST_F(DeviceSyncTest, ASoundKeptOnAnotherPresetIsRestoredOntoThatPresetAsOneStep) {
    presets().choose(4);
    settle();
    peq().setGain(3.0, 1);
    settle();
    const FakeDevice::Sound onPop = panelSound();
    // Capturing the current state first keeps everything except the bands as it is, so only the
    // bands and the preset differ from what is on the screen. Band index 6 then differs from
    // preset 0, -6.0 against the stored -1.0, which makes the restored sound count as modified.
    SoundState kept = SoundState::capture(registry);
    kept.bands = FakeDevice::presetSound(0).bands;
    kept.bands[6].gain = -6.0;
    const int steps = history().count();
    std::vector<int> left;
    history().setEditsLeftListener([&](int preset) { left.push_back(preset); });

    ASSERT_TRUE(history().restoreSound(0, kept, EditLabel{EditLabel::Kind::snapshot}));
    settle();
    EXPECT_EQ(device.preset, 0);
    EXPECT_EQ(activePreset(), 0);
    EXPECT_EQ(SoundState::capture(registry).bands, kept.bands);
    EXPECT_EQ(device.active.bands, kept.bands);
    EXPECT_TRUE(history().isModified()) << "band 7 differs from what Jazz stores";
    EXPECT_EQ(history().loadedPreset(), 0) << "the mark is Jazz's, not Pop's";
    EXPECT_EQ(history().count(), steps + 1);
    EXPECT_EQ(editLabelText(history().undoLabel()), "Restore snapshot");
    // Band 1 of preset 4 was edited from 1.0 to 3.0 and never saved, so leaving that preset is
    // reported once, with its number.
    EXPECT_EQ(left, std::vector<int>{4}) << "Pop's unsaved edit is left behind, and the page says so";

    history().undo();
    settle();
    EXPECT_EQ(device.preset, 4);
    EXPECT_EQ(device.active, onPop) << "Pop comes back with its edit";
    EXPECT_EQ(panelSound(), onPop);

    // On the preset it was kept on, the sound is put on top without a switch.
    const size_t switches = callCount("update/presets");
    kept.bands = onPop.bands;
    kept.bands[0].gain = 4.0;
    ASSERT_TRUE(history().restoreSound(4, kept, EditLabel{EditLabel::Kind::snapshot}));
    settle();
    EXPECT_EQ(callCount("update/presets"), switches);
    EXPECT_EQ(device.active.bands, kept.bands);
}

// The link goes again before the user answered the bar, and comes back.
struct SecondLossCase {
    const char* name;
    bool editedTheDevicesSound;  // the user edited what the first reconnect put on the screen
    bool backWithMine;           // what comes back holds the user's sound, else a third one
    bool differs;
};

const SecondLossCase kSecondLossCases[] = {
    {"another sound after the device's", false, false, true},
    {"the user's own sound after the device's", false, true, false},
    {"another sound after the device's, edited", true, false, true},
};

struct SecondLossTest : DeviceSyncTest, ::testing::WithParamInterface<SecondLossCase> {};

// "Restore mine" means the user's sound from before the first loss while the screen still shows the
// device's sound as it came; what the user made on top of the device's sound is theirs instead.
TEST_P(SecondLossTest, RestoreMineStillPutsTheUsersOwnSoundBack) {
    const SecondLossCase& c = GetParam();
    peq().setGain(2.5, 3);
    settle();
    FakeDevice::Sound mine = panelSound();
    loseLink();
    // Only the active sound is exchanged; the device still reports preset 0, so the difference has
    // to be found in the sound itself.
    device.active = device.stored[4];  // another device on the port
    connect();
    ASSERT_TRUE(history().deviceDiffers());
    if (c.editedTheDevicesSound) {
        peq().setGain(-3.0, 7);
        settle();
        // An edit on top of the device's sound makes the result the user's own, so from here on
        // this is what a restore has to bring back, and no longer the sound from before the first
        // loss.
        mine = panelSound();
    }
    loseLink();
    // Remainders by 3 differ for presets 0, 4 and 2, so the third sound equals neither the first
    // nor the second. When the user's own sound comes back instead, nothing differs, and the
    // restore below must leave it as it is.
    device.active = c.backWithMine ? mine : device.stored[2];
    connect();
    EXPECT_EQ(history().deviceDiffers(), c.differs);
    EXPECT_EQ(panelSound(), device.active) << "the screen shows what the device has";

    history().restorePanelSound();
    settle();
    EXPECT_FALSE(history().deviceDiffers());
    EXPECT_EQ(device.active, mine);
    EXPECT_EQ(panelSound(), mine);
}

INSTANTIATE_TEST_SUITE_P(Cases, SecondLossTest, ::testing::ValuesIn(kSecondLossCases), caseName<SecondLossCase>);

TEST_F(DeviceSyncTest, KeepingTheDevicesSoundLeavesTheDeviceAlone) {
    peq().setGain(2.5, 3);
    settle();
    loseLink();
    device.active = device.stored[0];
    connect();
    // Counted before the choice, so that a single band write sent back to the device would show.
    // The takeover is still a step in the history, which the label checked last confirms.
    const size_t calls = callCount("update/peq");
    history().keepDeviceSound();
    settle();
    EXPECT_FALSE(history().deviceDiffers());
    EXPECT_EQ(callCount("update/peq"), calls);
    EXPECT_EQ(panelSound(), device.active);
    EXPECT_EQ(editLabelText(history().undoLabel()), "Device's settings");
}

}  // namespace

// A backup or restore in the host: the panel refuses edits meanwhile, and the download after it is compared
// with the panel's sound as after a reconnect; the unsaved mark stays with the preset.
TEST_F(DeviceSyncTest, ATransferClosesTheGateAndTheDownloadAfterItIsComparedWithThePanelsSound) {
    struct Case {
        const char* name;
        std::function<void(FakeDevice&)> meanwhile;
        bool differs;
    };
    const Case cases[] = {
        {"put back as it was", [](FakeDevice&) {}, false},
        {"a band left changed", [](FakeDevice& d) { d.active.bands[9].gain = 4.0; }, true},
        {"the bypass left changed", [](FakeDevice& d) { d.active.bypassed = !d.active.bypassed; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one panel. The history grows with each of them, so the gain is a new
        // value every time and the edit is a real change; it also stays clear of the stored 0.0,
        // which keeps the preset modified.
        peq().setGain(1.5 + history().count(), 3);
        settle();
        ASSERT_TRUE(history().isModified());
        const int steps = history().count();
        const int downloads = device.downloads;

        ASSERT_TRUE(history().beginTransfer());
        EXPECT_FALSE(history().beginTransfer()) << "one transfer at a time";
        EXPECT_EQ(history().gate().closedBecause(), EditGate::Reason::transfer);
        EXPECT_FALSE(peq().setGain(-9.0, 5));
        // Tried while the gate is closed for the transfer. Neither the preset number nor the count
        // of downloads may move, since a switch would replace the device's sound in the middle of
        // it.
        history().switchPreset(4);
        settle();
        EXPECT_EQ(device.preset, 0) << "no switch reached the device";
        EXPECT_EQ(device.downloads, downloads);
        c.meanwhile(device);

        history().endTransfer();
        EXPECT_EQ(history().gate().closedBecause(), EditGate::Reason::loading) << "the device's state is awaited";
        device.download(host);
        settle();
        EXPECT_TRUE(history().gate().isOpen());
        EXPECT_EQ(history().deviceDiffers(), c.differs);
        // The device's sound taking the panel's place adds one step; an unchanged sound adds none.
        EXPECT_EQ(history().count(), steps + (c.differs ? 1 : 0));
        EXPECT_EQ(panelSound(), device.active) << "the screen shows what the device has";
        // The download must not become the new measure for the mark: band 3 still differs from the
        // stored 0.0 of preset 0, even where the device's sound was taken over.
        EXPECT_TRUE(history().isModified()) << "what preset 0 loaded is still what it loaded";
        // Settles the open question between the two sounds, so that the next case starts without a
        // difference left from this one.
        if (c.differs)
            history().keepDeviceSound();
    }
}

TEST_F(DeviceSyncTest, ATransferIsRefusedWhileADownloadArrivesOrWithoutALink) {
    send(testsupport::kDeviceStatusChannel, testsupport::deviceStatusJson(2));
    loseLink();
    EXPECT_FALSE(history().beginTransfer()) << "no link";
    // A link alone is not enough: until the download has arrived the panel does not know the
    // device's sound, so the transfer is refused for a second reason and allowed only after
    // download().
    send(testsupport::kDeviceStatusChannel, testsupport::deviceStatusJson(2));
    EXPECT_FALSE(history().beginTransfer()) << "the download after connecting is on its way";
    device.download(host);
    settle();
    EXPECT_TRUE(history().beginTransfer());
}
