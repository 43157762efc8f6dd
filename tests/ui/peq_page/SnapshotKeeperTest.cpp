// The automatic snapshots as the panel takes them: one at every connect and before every save to a user
// preset, import and restore, of the sound before it, dated by the keeper's clock and written off the panel's
// thread; a save also keeps what the preset held when the panel saw it, and says when it did not.
#include "ui/controller/SnapshotKeeper.h"
#include "tests/support/DeviceLink.h"
#include "tests/support/HostEnd.h"
#include "tests/support/WriteFile.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/Controllers.h"
#include "ui/controller/EditHistory.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/PresetsController.h"
#include "ui/controller/VolumeController.h"
#include "ui/generated/intl/S.h"
#include "ui/peq_page/EqFileImport.h"
#include "ui/util/EqFileWriter.h"

#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

using namespace dsp_panel;
using sound_snapshot::Trigger;

namespace {

// The gains depend on the preset number, so a test can tell from the bands alone whose sound a
// snapshot holds: preset 3 starts with gains -0.4, 0.6, 1.6 and preset 11 with 1.2, 2.2, 3.2. The
// frequencies run from 20 to 620 in steps of 20.
std::vector<Peq> presetBands(int preset) {
    std::vector<Peq> bands;
    for (int i = 0; i < 31; ++i)
        bands.push_back(Peq{0, 20.0 * (i + 1), preset * 0.2 - 1.0 + (i % 3), 1.0, 0.71});
    return bands;
}

// The panel's controllers with a keeper whose store writes into a folder of the test's, on a clock that
// moves a second per snapshot; connected to a device on preset 3.
struct KeptPanel {
    // Declared before the registry, so it is destroyed after the controllers, which were given its
    // link end and its timers.
    testsupport::HostEnd host;
    ControllerRegistry registry;
    QTemporaryDir folder;
    // Apart from the store's folder, so files written for an import never lie among the snapshots.
    QTemporaryDir files;
    // Guards writeThreads: the store's hook appends to it from the thread that writes while the
    // test reads it.
    std::mutex mutex;
    std::vector<QThread*> writeThreads;
    std::shared_ptr<SnapshotStore> store;
    // Advanced at each reading of the keeper's clock, so two snapshots never get the same date.
    int tick = 0;
    // The registry owns the keeper; this is only a way to reach it.
    SnapshotKeeper* keeper = nullptr;
    long long now = 0;

    // The keeper has to be in the registry before connect(3), or it would miss that connect. Every
    // test therefore starts with one snapshot already taken.
    KeptPanel() {
        S::load(AppLocale::fromTag(QStringLiteral("en")));
        registerControllers(registry, host.uiEnd(), host.timers);
        store = std::make_shared<SnapshotStore>(folder.path(), SnapshotLimits{},
                                                [this](SnapshotStore::WriteStep, const QString&) {
                                                    const std::lock_guard lock(mutex);
                                                    writeThreads.push_back(QThread::currentThread());
                                                });
        keeper = &registry.put(std::make_unique<SnapshotKeeper>(
            registry, store, [this] { return QDateTime(QDate(2026, 12, 16), QTime(5, 0), Qt::UTC).addSecs(tick++); }));
        connect(3);
    }
    // The registry, destroyed last, holds the store through the keeper: its writes must end before the
    // hook's vector and mutex go.
    ~KeptPanel() { store->stop(); }

    // The device sends preset `preset`'s sound, as after a switch (its own bands unless given).
    void download(int preset, std::optional<std::vector<Peq>> bands = std::nullopt) {
        nlohmann::json list = nlohmann::json::array();
        // value_or returns a vector by value, and the loop keeps it alive until its last round. A
        // test passes its own bands when the device should answer with something other than
        // presetBands.
        for (const Peq& band : bands.value_or(presetBands(preset)))
            list.push_back(
                {{"type", band.type}, {"freq", band.freq}, {"gain", band.gain}, {"q", band.q}, {"s", band.s}});
        // The bands are sent ahead of the preset list, so the message that names the preset
        // follows the sound belonging to it.
        host.sendMessage("com.tarn.dsp.update.eqpoints", list.dump());
        host.sendMessage(testsupport::kPresetsChannel, testsupport::presetsJson(preset));
    }
    void connect(int preset) {
        host.sendMessage(testsupport::kDeviceStatusChannel, testsupport::deviceStatusJson(2));
        download(preset);
    }
    void loseLink() {
        testsupport::loseLink([this](const char* c, const channel::Value& v) { host.sendMessage(c, v); });
    }
    // The user switches to `preset` and the device answers with its sound.
    void switchTo(int preset) {
        registry.get<PresetsController>().choose(preset);
        download(preset);
    }
    // runUntil takes a point in time, not a span, so now has to add up across calls: the first
    // call runs to 1000, the second to 2000.
    void settle() {
        now += 1000;
        host.runUntil(now);
    }

    PeqController& peq() { return registry.get<PeqController>(); }
    EditHistory& history() { return registry.get<EditHistory>(); }
    // Captured afresh at each call, so a value held from before an action can be compared with one
    // taken after it.
    SoundState sound() { return SoundState::capture(registry); }

    // The store answers through a callback, so the event loop is run until the answer comes; a
    // timeout fails the test and yields an empty listing. The tests call this right after an
    // action without waiting for the write, so they count on the listing to include writes asked
    // for before it.
    SnapshotListing listing() {
        std::optional<SnapshotListing> got;
        QObject context;
        store->list(&context, [&](SnapshotListing listing) { got = std::move(listing); });
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return got.has_value(); }));
        return got.value_or(SnapshotListing{});
    }

    QString writeFile(const QString& name, const std::string& content) {
        return testsupport::writeFile(files.filePath(name), content);
    }
};

// The panel is a base class, so each TEST_F gets a new one, already connected, and uses its
// members directly.
struct SnapshotKeeperTest : ::testing::Test, KeptPanel {};

// The snapshot count and the sound before are taken between prepare and act, so snapshots that
// prepare causes do not count. A null prepare is skipped, and a null overwritten means that the
// snapshot must name no overwritten sound.
struct TriggerCase {
    const char* name;
    std::function<void(KeptPanel&)> prepare;
    std::function<void(KeptPanel&)> act;
    Trigger trigger;
    int preset;
    std::string subject;
    // The sound kept: the one before the action, or (a connect) the one the device sent.
    bool soundAfter;
    // For a save: the sound the preset held as the panel saw it; nothing when it never saw it.
    std::function<std::optional<SoundState>(KeptPanel&)> overwritten;
};

// The preset expected is the target for a save (9, while the device is on 3) and the one in use
// for an import or a restore. The subject is the file's name without its folder, and empty for
// connects and saves.
const TriggerCase kTriggerCases[] = {
    {"a reconnect", [](KeptPanel& t) { t.loseLink(); }, [](KeptPanel& t) { t.connect(5); }, Trigger::Connected, 5, "",
     true, nullptr},
    {"a save to a preset the panel never saw", [](KeptPanel& t) { t.peq().setGain(4.0, 2); },
     [](KeptPanel& t) { t.history().saveToPreset(9); }, Trigger::BeforeSave, 9, "", false,
     [](KeptPanel&) { return std::optional<SoundState>(); }},
    {"a save to a preset seen after a switch",
     [](KeptPanel& t) {
         // The switch shows the panel what preset 11 holds. The edit then moves band 0 from 1.2 to
         // -6.0, so the sound before the save and the sound it overwrites differ and cannot be
         // mistaken for each other.
         t.switchTo(11);
         t.peq().setGain(-6.0, 0);
     },
     [](KeptPanel& t) { t.history().saveToPreset(11); }, Trigger::BeforeSave, 11, "", false,
     [](KeptPanel& t) {
         // This runs after the save. Only the bands were edited since the switch, so the rest of
         // the present sound still stands for what the preset held.
         SoundState held = t.sound();
         held.bands = presetBands(11);
         return std::optional<SoundState>(held);
     }},
    {"a save to a preset that a restore of a backup rewrote",
     [](KeptPanel& t) {
         t.switchTo(11);
         SoundState restored = t.sound();
         restored.bands = presetBands(2);
         // The keeper is told directly, with no message from the device. What it knows of preset
         // 11 must change from the bands seen at the switch (first gain 1.2) to those of preset 2
         // (first gain -0.6).
         t.keeper->presetStored(11, restored);
         t.peq().setGain(-6.0, 0);
     },
     [](KeptPanel& t) { t.history().saveToPreset(11); }, Trigger::BeforeSave, 11, "", false,
     [](KeptPanel& t) {
         SoundState held = t.sound();
         held.bands = presetBands(2);
         return std::optional<SoundState>(held);
     }},
    {"a save to a preset that a restore left with values not known",
     [](KeptPanel& t) {
         t.switchTo(11);
         // Storing nothing must wipe what was seen at the switch; otherwise the save would report
         // bands that the preset may no longer hold.
         t.keeper->presetStored(11, std::nullopt);
         t.peq().setGain(-6.0, 0);
     },
     [](KeptPanel& t) { t.history().saveToPreset(11); }, Trigger::BeforeSave, 11, "", false,
     [](KeptPanel&) { return std::optional<SoundState>(); }},
    {"a second save to the same preset keeps the first save's sound as what it held",
     [](KeptPanel& t) {
         // Band 1 is saved at 2.0 and then edited to 3.0, so the second save has 3.0 as the sound
         // before it and 2.0 as the sound overwritten. The device has to answer with the saved
         // bands: the default ones for preset 8 would put band 1 at 1.6.
         t.peq().setGain(2.0, 1);
         const SoundState saved = t.sound();
         t.history().saveToPreset(8);
         t.settle();
         t.download(8, saved.bands);
         t.peq().setGain(3.0, 1);
     },
     [](KeptPanel& t) { t.history().saveToPreset(8); }, Trigger::BeforeSave, 8, "", false,
     [](KeptPanel& t) {
         SoundState held = t.sound();
         held.bands[1].gain = 2.0;
         return std::optional<SoundState>(held);
     }},
    {"an import of a settings file", nullptr,
     [](KeptPanel& t) {
         // Starting from the panel's present values means that the file differs from the current
         // sound in its bands alone.
         EqFileSnapshot file = currentEqFileSnapshot(t.registry);
         file.bands = presetBands(2);
         importEqFile(t.writeFile(QStringLiteral("living room.xml"), writeEqFile(file)), t.registry);
     },
     Trigger::BeforeImport, 3, "living room.xml", false, nullptr},
    {"an import of a parametric text file", nullptr,
     [](KeptPanel& t) {
         const QString path = t.writeFile(QStringLiteral("headphone.txt"),
                                          "Preamp: -3 dB\nFilter 1: ON PK Fc 100 Hz Gain -3 dB Q 1.0\n");
         const auto plan = readParametricImport(path, t.registry);
         // A failed ASSERT leaves only this lambda. The loop over the cases goes on and then fails
         // on the missing snapshot.
         ASSERT_TRUE(std::holds_alternative<parametric_eq::ParametricImport>(plan));
         applyParametricImport(std::get<parametric_eq::ParametricImport>(plan), true, t.registry, path);
     },
     Trigger::BeforeImport, 3, "headphone.txt", false, nullptr},
    {"a restore of a backup", [](KeptPanel& t) { t.peq().setQ(2.0, 4); },
     [](KeptPanel& t) { t.keeper->takeBeforeRestore(QStringLiteral("presets.xml")); }, Trigger::BeforeRestore, 3,
     "presets.xml", false, nullptr},
};

}  // namespace

TEST_F(SnapshotKeeperTest, TheFirstConnectKeepsTheDevicesSound) {
    const SnapshotListing kept = listing();
    ASSERT_EQ(kept.snapshots.size(), 1u);
    const auto& snapshot = kept.snapshots[0].snapshot;
    EXPECT_EQ(snapshot.trigger, Trigger::Connected);
    EXPECT_EQ(snapshot.preset, 3);
    // The first reading of the clock, at tick 0, adds no seconds to 05:00:00.
    EXPECT_EQ(snapshot.date, "2026-12-16T05:00:00.000Z");
    EXPECT_EQ(SnapshotKeeper::fromSnapshotSound(snapshot.sound), sound());
    // Compared with what the device sent as well as with the panel's own state, so a panel that
    // misread the message cannot pass by agreeing with itself.
    EXPECT_EQ(snapshot.sound.bands, presetBands(3));
}

TEST(SnapshotKeeperTriggers, EachTriggerKeepsOneSnapshotOfTheSoundBeforeItOffThePanelsThread) {
    for (const auto& c : kTriggerCases) {
        KeptPanel t;
        if (c.prepare)
            c.prepare(t);
        // Counted rather than assumed: the connect has left one snapshot, and a prepare that saves
        // leaves another.
        const size_t before = t.listing().snapshots.size();
        const SoundState soundBefore = t.sound();
        c.act(t);
        const SnapshotListing kept = t.listing();
        ASSERT_EQ(kept.snapshots.size(), before + 1) << c.name;
        // The new snapshot is expected at the front, so the listing has to put the newest first.
        const auto& snapshot = kept.snapshots.front().snapshot;
        EXPECT_EQ(snapshot.trigger, c.trigger) << c.name;
        EXPECT_EQ(snapshot.preset, c.preset) << c.name;
        EXPECT_EQ(snapshot.subject, c.subject) << c.name;
        EXPECT_EQ(SnapshotKeeper::fromSnapshotSound(snapshot.sound), c.soundAfter ? t.sound() : soundBefore) << c.name;
        const std::optional<SoundState> held = c.overwritten ? c.overwritten(t) : std::nullopt;
        // An assertion rather than an expectation, because the comparison below dereferences the
        // overwritten sound.
        ASSERT_EQ(snapshot.overwritten.has_value(), held.has_value()) << c.name;
        if (held) {
            EXPECT_EQ(SnapshotKeeper::fromSnapshotSound(*snapshot.overwritten), *held) << c.name;
        }
        const std::lock_guard lock(t.mutex);
        // With no recorded write, the loop below would pass without checking a thing.
        ASSERT_FALSE(t.writeThreads.empty());
        for (QThread* thread : t.writeThreads)
            EXPECT_NE(thread, QThread::currentThread()) << c.name << ": a write ran on the panel's thread";
    }
}

TEST_F(SnapshotKeeperTest, EditsAndSwitchesKeepNoSnapshotAndSendNothingMoreToTheDevice) {
    peq().setGain(1.0, 3);
    switchTo(12);
    settle();
    EXPECT_EQ(listing().snapshots.size(), 1u) << "only the connect's";
    // The calls recorded since the panel was built are checked, after settle has given delayed
    // sends their time.
    for (const auto& call : host.calls)
        EXPECT_TRUE(call.method == "update/peq" || call.method == "update/presets") << call;
}

TEST_F(SnapshotKeeperTest, RestoringASoundIsOneStepOfTheHistoryAndUndoBringsBackTheSoundBefore) {
    const SoundState kept = sound();
    peq().setGain(5.0, 0);
    settle();
    peq().setBypassed(true);
    registry.get<VolumeController>().setVolume(-30.0);
    const SoundState edited = sound();
    // Read after the edits, so the test does not depend on how many steps they made.
    const int steps = history().count();
    ASSERT_TRUE(keeper->restore(registry.get<PresetsController>().record().presets, kept));
    EXPECT_EQ(sound(), kept);
    EXPECT_EQ(history().count(), steps + 1);
    EXPECT_EQ(history().undoLabel().kind, EditLabel::Kind::snapshot);
    history().undo();
    // The edits went through two controllers, yet a single undo must bring back the whole edited
    // sound, not part of it.
    EXPECT_EQ(sound(), edited);
    history().redo();
    EXPECT_EQ(sound(), kept);
}

TEST_F(SnapshotKeeperTest, NoRestoreWithoutALink) {
    const SoundState kept = sound();
    peq().setGain(5.0, 0);
    loseLink();
    // Captured after the link is lost, so a change made by the loss itself is not blamed on the
    // restore. The refusal must come before the panel's sound is touched.
    const SoundState edited = sound();
    EXPECT_FALSE(keeper->restore(registry.get<PresetsController>().record().presets, kept));
    EXPECT_EQ(sound(), edited);
}
