/*
 * Runs backups and restores of preset slots against an in-memory device and checks the result
 * given to the caller and the state the device is left in. Each test starts from the same edited
 * device, runs a transfer and compares snapshots, the call log or the progress reports. Reading a
 * slot means switching to it, which overwrites the unsaved working sound, so many checks turn on
 * the way back: switch to the starting preset, rewrite what differs, read again. Hooks that cancel
 * at a chosen report and fault settings in the device drive the other endings.
 */
#include "backup/PresetTransfer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dsp_panel::device_backup {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A device with 18 preset slots: a switch loads the slot, a save stores the working sound into a user
// slot; the volume is the device's and no slot holds it. It logs what it was asked, and a band can be made to
// forget what is written to it.
class FakeDevice final : public PresetDevice {
public:
    FakeDevice() {
        for (int p = 0; p < kPresetCount; ++p)
            slots[static_cast<std::size_t>(p)] = soundNumbered(p);
        working = slots[3];
        active = 3;
    }

    // Gives each slot its own values, so a sound read from or saved to the wrong slot shows up in
    // a comparison. Band index 4 of slot 7 gets {0, 47, 107, 16, 10}, and all its dynamics
    // registers hold 7.
    static PresetSound soundNumbered(int n) {
        PresetSound sound;
        for (int b = 0; b < kBandCount; ++b)
            sound.bands[static_cast<std::size_t>(b)] = {0, 10 * b + n, 100 + n, 16, 10};
        sound.dynamics.fill(n);
        return sound;
    }

    // Throws once `answersLeft` calls have been answered, as a device that stops answering does (-1: never).
    struct StoppedAnswering {};
    // Called by current, select and save before they log or change anything, so a call that throws
    // leaves the state and the log untouched. Register writes use up no answer. With answersLeft
    // at 1 the next call is answered and the one after it throws; 0 stays 0 and keeps throwing.
    void answer() {
        if (answersLeft == 0)
            throw StoppedAnswering{};
        if (answersLeft > 0)
            --answersLeft;
    }

    DeviceSnapshot current() override {
        answer();
        log.push_back("current");
        return {active, working, volume};
    }
    // Loading a slot replaces the working sound, so unsaved edits survive only in a copy taken
    // earlier. The returned sound has no volume in it; a moved volume shows only through
    // current().
    PresetSound select(int preset) override {
        answer();
        log.push_back("select " + std::to_string(preset));
        working = slots.at(static_cast<std::size_t>(preset));
        active = preset;
        if (switchMovesVolume)
            volume = 0;
        return working;
    }
    // Logs the write even when the band is stuck: the log tells what was asked, the working sound
    // what was kept. The index counts from 0, the messages checked below count bands from 1.
    void writeBand(int index, const BandRegisters& band) override {
        log.push_back("band " + std::to_string(index));
        if (index != stuckBand)
            working.bands.at(static_cast<std::size_t>(index)) = band;
    }
    void writeBypass(bool bypassed) override {
        log.push_back("bypass");
        working.bypassed = bypassed;
    }
    void writeVolume(int value) override {
        log.push_back("volume");
        volume = value;
    }
    // Registers count from 1 and the array from 0, so dynamics[6] is register 7.
    void writeDynamics(int reg, int value) override {
        log.push_back("dynamics " + std::to_string(reg));
        working.dynamics.at(static_cast<std::size_t>(reg - 1)) = value;
    }
    // A failed assertion returns from this function, so a save outside the user slots fails the
    // test and leaves the slot as it was.
    void save(int preset) override {
        answer();
        log.push_back("save " + std::to_string(preset));
        ASSERT_TRUE(isUserPreset(preset));
        slots.at(static_cast<std::size_t>(preset)) = working;
    }

    std::array<PresetSound, kPresetCount> slots{};
    PresetSound working;
    int active = 0;
    int volume = 200;
    bool switchMovesVolume = false;
    // Index of the band whose writes are dropped; -1 matches none. Tests that set fields of the
    // working sound directly bypass it.
    int stuckBand = -1;
    int answersLeft = -1;
    std::vector<std::string> log;
};

// The device's whole state, to compare before and after.
struct Whole {
    std::array<PresetSound, kPresetCount> slots;
    PresetSound working;
    int active;
    int volume;
    bool operator==(const Whole&) const = default;
};
Whole whole(const FakeDevice& device) {
    return {device.slots, device.working, device.active, device.volume};
}

// Cancels at the `at`-th progress report (0 first).
TransferHooks cancelAt(int at, std::vector<Progress>& seen) {
    auto reports = std::make_shared<int>(0);
    auto cancel = std::make_shared<bool>(false);
    return {[cancel] { return *cancel; },
            [at, reports, cancel, &seen](const Progress& progress) {
                seen.push_back(progress);
                // Compares before counting, so 0 matches the first report. This only raises the
                // flag; the transfer learns of it when it next asks.
                if ((*reports)++ == at)
                    *cancel = true;
            }};
}

// Preset 3 is active with a band changed and not saved.
FakeDevice editedDevice() {
    FakeDevice device;
    device.working.bands[5].gain = 150;
    device.volume = 180;
    return device;
}

TEST(PresetTransfer, ABackupReadsEveryUserSlotAndPutsBackTheUnsavedWorkingSound) {
    FakeDevice device = editedDevice();
    const Whole before = whole(device);
    std::vector<Progress> seen;
    const BackupResult result =
        PresetTransfer(device, {nullptr, [&](const Progress& p) { seen.push_back(p); }}).backup();

    ASSERT_EQ(result.ending, Ending::Done);
    EXPECT_EQ(result.backup.activePreset, 3);
    EXPECT_EQ(result.backup.volume, 180);
    for (int p = kFirstUserPreset; p <= kLastUserPreset; ++p)
        EXPECT_EQ(result.backup.preset(p), device.slots[static_cast<std::size_t>(p)]) << p;
    EXPECT_EQ(whole(device), before);
    EXPECT_TRUE(result.putBack.asItWas);
    EXPECT_TRUE(result.putBack.differences.empty());
    // Back on preset 3, only the edited band is written again; nothing is saved.
    EXPECT_THAT(std::vector(device.log.end() - 3, device.log.end()), ElementsAre("select 3", "band 5", "current"));
    EXPECT_EQ(std::count_if(device.log.begin(), device.log.end(), [](const auto& l) { return l.starts_with("save"); }),
              0);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().step, Progress::Step::Reading);
    EXPECT_EQ(seen.back().step, Progress::Step::PuttingBack);
    EXPECT_EQ(seen.back().done, 1);
}

TEST(PresetTransfer, ABackupCancelledAtAnyStepLeavesTheDeviceAsItWas) {
    // Reading the user slots 7 to 16 makes ten reports. Even at the last one, with every slot
    // read, the backup ends as cancelled.
    for (int at = 0; at < 10; ++at) {
        FakeDevice device = editedDevice();
        const Whole before = whole(device);
        std::vector<Progress> seen;
        const BackupResult result = PresetTransfer(device, cancelAt(at, seen)).backup();
        EXPECT_EQ(result.ending, Ending::Cancelled) << "cancelled at " << at;
        EXPECT_EQ(whole(device), before) << "cancelled at " << at;
        EXPECT_TRUE(result.putBack.asItWas) << "cancelled at " << at;
        const auto selects =
            std::count_if(device.log.begin(), device.log.end(), [](const auto& l) { return l.starts_with("select"); });
        // Cancelled at report 0, the backup still reads preset 7 and then returns to 3: two
        // switches. At report 9 there are eleven.
        EXPECT_EQ(selects, at + 1 + 1) << "the presets read before the cancel, and the way back";
    }
}

TEST(PresetTransfer, ABackupRefusesASlotWithAValueTheTablesLackAndStillPutsBack) {
    FakeDevice device = editedDevice();
    // Band index 2 is band 3 in the message, and 12 is the sixth user slot counting from 7, hence
    // Custom6.
    device.slots[12].bands[2].freq = 400;
    const Whole before = whole(device);
    const BackupResult result = PresetTransfer(device).backup();
    EXPECT_EQ(result.ending, Ending::Refused);
    EXPECT_EQ(result.refusal,
              "preset 12 (Custom6) holds a value the device's tables do not have: band 3 freq 400 (0-361)");
    EXPECT_EQ(whole(device), before);
}

// A file that differs from the device in presets 7 (three bands), 9 (bypass) and 16 (a dynamics
// register), and holds what the device holds in 8 and 10; its volume is not the device's now.
Backup fileFor(const FakeDevice& device) {
    Backup backup;
    backup.activePreset = 3;
    backup.volume = 20;
    backup.date = "2026-12-16T02:51:46Z";
    for (int p = kFirstUserPreset; p <= kLastUserPreset; ++p)
        backup.preset(p) = device.slots[static_cast<std::size_t>(p)];
    for (int b : {0, 4, 30})
        backup.preset(7).bands[static_cast<std::size_t>(b)].gain = 170;
    backup.preset(9).bypassed = true;
    backup.preset(16).dynamics[6] = 3;
    return backup;
}

TEST(PresetTransfer, ARestoreShowsTheChangesThenWritesOnlyTheDifferingPresetsAndVerifiesThem) {
    FakeDevice device = editedDevice();
    const Backup file = fileFor(device);
    // The three differing slots take the file's sounds; all else, including the unsaved working
    // sound and the volume of 180, must come out as it went in.
    Whole expected = whole(device);
    for (int p : {7, 9, 16})
        expected.slots[static_cast<std::size_t>(p)] = file.preset(p);

    std::vector<PresetChange> shown;
    const RestoreResult result = PresetTransfer(device).restore(file, {7, 8, 9, 16}, [&](const auto& changes) {
        shown = changes;
        EXPECT_EQ(device.log.back(), "select 16") << "every chosen preset is read before the question";
        return true;
    });

    ASSERT_EQ(result.ending, Ending::Done);
    // Each entry gives the preset, the number of differing bands, whether the bypass differs, and
    // the number of differing dynamics registers.
    EXPECT_THAT(shown,
                ElementsAre(PresetChange{7, 3, false, 0}, PresetChange{9, 0, true, 0}, PresetChange{16, 0, false, 1}));
    EXPECT_EQ(result.changes, shown);
    // Preset 8 equals the file, so it is missing from the changes but still has an outcome.
    std::vector<std::string> statuses;
    for (const auto& outcome : result.presets)
        statuses.push_back(std::to_string(outcome.preset) +
                           (outcome.status == PresetOutcome::Status::Verified    ? " verified"
                            : outcome.status == PresetOutcome::Status::Unchanged ? " unchanged"
                                                                                 : " differs"));
    EXPECT_THAT(statuses, ElementsAre("7 verified", "8 unchanged", "9 verified", "16 verified"));
    // The volume is the device's: the file's is not written.
    EXPECT_EQ(std::find(device.log.begin(), device.log.end(), "volume"), device.log.end());
    EXPECT_EQ(whole(device), expected);
    EXPECT_TRUE(result.putBack.asItWas);
    // Preset 7: switch, the three bands, save, switch to read it back.
    const auto from = std::find(device.log.begin(), device.log.end(), "save 7") - 4;
    EXPECT_THAT(std::vector(from, from + 6),
                ElementsAre("select 7", "band 0", "band 4", "band 30", "save 7", "select 7"));
    EXPECT_TRUE(result.rolledBack.empty());
}

// What the comparison picks among the differing presets 7, 9 and 16 of the edited device.
TEST(PresetTransfer, ARestoreOfChosenPresetsWritesThoseAndLeavesTheOtherDifferingOnesAlone) {
    struct Case {
        const char* name;
        std::vector<int> picked;
        std::vector<int> written;  // the slots that end as in the file
        Ending ending;
    };
    // A pick counts only if it is among the changes shown. Preset 8 equals the file and 12 was not
    // in the list given to the restore, so {8} ends as declined and {16, 12} writes 16 alone.
    const Case cases[] = {
        {"one of three", {9}, {9}, Ending::Done},
        {"two of three", {7, 16}, {7, 16}, Ending::Done},
        {"all", {7, 9, 16}, {7, 9, 16}, Ending::Done},
        {"none", {}, {}, Ending::Declined},
        {"an unchanged one alone", {8}, {}, Ending::Declined},
        {"a differing and one not offered", {16, 12}, {16}, Ending::Done},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDevice device = editedDevice();
        const Backup file = fileFor(device);
        Whole expected = whole(device);
        for (int p : c.written)
            expected.slots[static_cast<std::size_t>(p)] = file.preset(p);
        const RestoreResult result = PresetTransfer(device).restoreChosen(
            file, {7, 8, 9, 16}, [&](const std::vector<PresetChange>&) { return c.picked; });
        EXPECT_EQ(result.ending, c.ending);
        EXPECT_EQ(result.changes.size(), 3u) << "every differing preset is shown";
        EXPECT_EQ(whole(device), expected);
        std::vector<int> verified;
        for (const auto& outcome : result.presets) {
            if (outcome.status == PresetOutcome::Status::Verified)
                verified.push_back(outcome.preset);
        }
        EXPECT_EQ(verified, c.written);
        // Holds for the declined cases too: the comparison alone has switched presets and
        // overwritten the working sound.
        EXPECT_TRUE(result.putBack.asItWas);
    }
}

TEST(PresetTransfer, ARestoreThatIsDeclinedWritesNothing) {
    FakeDevice device = editedDevice();
    const Whole before = whole(device);
    const RestoreResult result =
        PresetTransfer(device).restore(fileFor(device), {7, 9}, [](const auto&) { return false; });
    EXPECT_EQ(result.ending, Ending::Declined);
    EXPECT_EQ(result.changes.size(), 2u);
    EXPECT_TRUE(result.presets.empty());
    EXPECT_EQ(whole(device), before);
    // Comparing states would miss a save that stored the same sound again; the log shows it.
    for (const auto& line : device.log)
        EXPECT_FALSE(line.starts_with("save")) << line;
}

TEST(PresetTransfer, ARestoreCancelledAtAnyStepLeavesEverySlotAndTheWorkingSoundAsTheyWere) {
    // Reports: reading 7, 8, 9, 16 (0-3), then writing 7, 9, 16 (4-6).
    for (int at = 0; at < 7; ++at) {
        FakeDevice device = editedDevice();
        const Whole before = whole(device);
        std::vector<Progress> seen;
        const RestoreResult result =
            PresetTransfer(device, cancelAt(at, seen)).restore(fileFor(device), {7, 8, 9, 16}, [](const auto&) {
                return true;
            });
        EXPECT_EQ(result.ending, Ending::Cancelled) << "cancelled at " << at;
        EXPECT_EQ(whole(device), before) << "cancelled at " << at;
        EXPECT_TRUE(result.putBack.asItWas) << "cancelled at " << at;
        // The step whose report raised the cancel is still completed: at 4, slot 7 is written and
        // rolled back; at 6, all three slots are. Up to 3 the cancel falls in the comparison,
        // before any write.
        const std::size_t written = at < 4 ? 0 : static_cast<std::size_t>(at - 3);
        EXPECT_EQ(result.rolledBack.size(), written) << "cancelled at " << at;
        // Verified here refers to the sound the slot held before the restore, not to the file's.
        for (const auto& outcome : result.rolledBack)
            EXPECT_EQ(outcome.status, PresetOutcome::Status::Verified) << "cancelled at " << at;
        const bool rolledBackSeen = std::any_of(
            seen.begin(), seen.end(), [](const Progress& p) { return p.step == Progress::Step::RollingBack; });
        EXPECT_EQ(rolledBackSeen, written > 0) << "cancelled at " << at;
    }
}

TEST(PresetTransfer, ARestoredPresetThatReadsBackDifferentlySaysWhichValues) {
    FakeDevice device = editedDevice();
    device.stuckBand = 4;
    const RestoreResult result = PresetTransfer(device).restore(fileFor(device), {7}, [](const auto&) { return true; });
    ASSERT_EQ(result.presets.size(), 1u);
    EXPECT_EQ(result.presets[0].status, PresetOutcome::Status::Differs);
    // Band index 4 keeps 107 while the file has 170. The message puts the device's value first, in
    // dB; both fit (value - 120) * 0.2, giving -2.6 and 10.0. Bands 0 and 30 took their writes and
    // are not listed.
    EXPECT_THAT(result.presets[0].differences, ElementsAre("band 5 gain -2.6 dB, file 10.0 dB"));
}

TEST(PresetTransfer, AVolumeThatASwitchMovesIsPutBack) {
    FakeDevice device = editedDevice();
    device.switchMovesVolume = true;
    const Whole before = whole(device);
    const BackupResult result = PresetTransfer(device).backup();
    EXPECT_EQ(whole(device), before);
    EXPECT_TRUE(result.putBack.asItWas);
    // A switch returns no volume, so the first current is what finds 0 instead of 180. The volume
    // is then written, and the second current confirms it.
    EXPECT_THAT(std::vector(device.log.end() - 3, device.log.end()), ElementsAre("current", "volume", "current"));
}

TEST(PresetTransfer, APutBackThatDoesNotTakeIsReported) {
    FakeDevice device = editedDevice();
    device.stuckBand = 5;  // the edited band of the working sound cannot be written again
    const BackupResult result = PresetTransfer(device).backup();
    EXPECT_FALSE(result.putBack.asItWas);
    // Switching back to 3 loads gain 103 and the write of 150 is dropped, so the last read still
    // finds band index 5, named band 6, different.
    EXPECT_THAT(result.putBack.differences, ElementsAre(HasSubstr("band 6 gain")));
}

std::vector<double> fractionsOf(const std::vector<Progress>& seen) {
    std::vector<double> fractions;
    for (const auto& progress : seen)
        fractions.push_back(progress.fraction);
    return fractions;
}

// The bar of a backup, a restore and a restore cancelled after a write: from 0 to 1, never back, whatever the
// step (the way back once started again from 0 %).
TEST(PresetTransfer, TheProgressFractionGrowsAcrossEveryStepToTheWhole) {
    struct Case {
        const char* name;
        std::function<void(FakeDevice&, TransferHooks)> run;
        int cancelAt;  // -1: not cancelled
    };
    const auto restoreAll = [](FakeDevice& device, TransferHooks hooks) {
        PresetTransfer(device, std::move(hooks)).restore(fileFor(device), {7, 8, 9, 16}, [](const auto&) {
            return true;
        });
    };
    // Report 4 of a backup falls on its fifth slot, 11. Report 5 of a restore comes after four
    // reads and falls on the write of 9, which leaves two slots to roll back.
    const Case cases[] = {
        {"backup", [](FakeDevice& device, TransferHooks hooks) { PresetTransfer(device, std::move(hooks)).backup(); },
         -1},
        {"backup cancelled",
         [](FakeDevice& device, TransferHooks hooks) { PresetTransfer(device, std::move(hooks)).backup(); }, 4},
        {"restore", restoreAll, -1},
        {"restore cancelled after two writes", restoreAll, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDevice device = editedDevice();
        std::vector<Progress> seen;
        TransferHooks hooks = cancelAt(c.cancelAt, seen);
        c.run(device, hooks);
        const std::vector<double> fractions = fractionsOf(seen);
        ASSERT_GE(fractions.size(), 3u);
        EXPECT_EQ(fractions.front(), 0.0);
        // Equal neighbours pass: the fraction may stand still but not fall. The end is compared
        // with a small tolerance for rounding.
        EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end())) << ::testing::PrintToString(fractions);
        EXPECT_DOUBLE_EQ(fractions.back(), 1.0);
        EXPECT_EQ(seen.back().step, Progress::Step::PuttingBack);
    }
}

// Flattens an interruption into one line that the table of cases can hold. Empty lists are left
// out, so a stop during the comparison names no presets as written or not written.
std::string interruptionText(const Interruption& stop) {
    std::string text = "on " + std::to_string(stop.preset);
    // Present when the call that failed was a switch; a failed save or current names no target.
    if (stop.switchingTo)
        text += " switching to " + std::to_string(*stop.switchingTo);
    text += stop.workingSoundLost ? ", working sound lost" : ", working sound there";
    const auto list = [](const std::vector<int>& presets) {
        std::string listed;
        for (const int preset : presets)
            listed += " " + std::to_string(preset);
        return listed;
    };
    if (!stop.written.empty())
        text += ", written" + list(stop.written);
    if (!stop.notWritten.empty())
        text += ", not written" + list(stop.notWritten);
    return text;
}

// A device that stops answering after a number of answers: the transfer stops there, touches nothing more, and says
// where the device was last seen, what a restore wrote and what it did not.
TEST(PresetTransfer, ADeviceThatStopsAnsweringHalfwayIsToldWhereItWasLeft) {
    struct Case {
        const char* name;
        bool restoring;
        int answers;
        const char* expected;
    };
    // A backup: current, then select 7 to 16, then select 3 and current. A restore of 7, 8, 9 and 16: current,
    // four selects, then for 7 (and 9, 16) select, save, select; then select 3 and current.
    const Case cases[] = {
        {"backup reading its first preset", false, 1, "on 3 switching to 7, working sound lost"},
        {"backup reading its fourth preset", false, 4, "on 9 switching to 10, working sound lost"},
        {"backup on its way back", false, 11, "on 16 switching to 3, working sound lost"},
        {"backup writing the working sound back", false, 12, "on 3, working sound lost"},
        {"restore comparing", true, 3, "on 8 switching to 9, working sound lost"},
        {"restore saving its first preset", true, 6, "on 7, working sound lost, not written 7 9 16"},
        {"restore verifying its first preset", true, 7,
         "on 7 switching to 7, working sound lost, written 7, not "
         "written 9 16"},
        {"restore after two presets", true, 11,
         "on 9 switching to 16, working sound lost, written 7 9, not written 16"},
        {"restore on its way back", true, 14, "on 16 switching to 3, working sound lost, written 7 9 16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDevice device = editedDevice();
        device.answersLeft = c.answers;
        std::optional<Interruption> stop;
        Ending ending{};
        if (c.restoring) {
            const RestoreResult result =
                PresetTransfer(device).restore(fileFor(device), {7, 8, 9, 16}, [](const auto&) { return true; });
            stop = result.interruption;
            ending = result.ending;
        } else {
            const BackupResult result = PresetTransfer(device).backup();
            stop = result.interruption;
            ending = result.ending;
        }
        EXPECT_EQ(ending, Ending::Interrupted);
        ASSERT_TRUE(stop);
        EXPECT_EQ(interruptionText(*stop), c.expected);
        EXPECT_EQ(stop->startPreset, 3);
        // The device's own exception travels in the result instead of being thrown, with its type
        // kept.
        EXPECT_THROW(std::rethrow_exception(stop->cause), FakeDevice::StoppedAnswering);
    }
}

// The saved hook follows which presets hold the file's sound: growing with each save, shrinking as a cancelled
// restore writes them back.
TEST(PresetTransfer, TheSavedHookSaysWhichPresetsHoldTheFilesSound) {
    FakeDevice device = editedDevice();
    std::vector<Progress> seen;
    // Report 5 is the write of 9, so 7 and 9 are both saved before the cancel takes effect.
    TransferHooks hooks = cancelAt(5, seen);
    std::vector<std::vector<int>> told;
    hooks.saved = [&](const std::vector<int>& written) { told.push_back(written); };
    PresetTransfer(device, hooks).restore(fileFor(device), {7, 8, 9, 16}, [](const auto&) { return true; });
    // The way back starts with 7, leaving 9 alone in between; the closing empty list says that no
    // slot holds the file's sound any more. The unchanged preset 8 causes no call.
    EXPECT_THAT(told, ElementsAre(ElementsAre(7), ElementsAre(7, 9), ElementsAre(9), ElementsAre()));
}

TEST(PresetTransfer, ADeviceThatFailsBeforeAnythingChangedIsTheCallersToHear) {
    FakeDevice device = editedDevice();
    // The very first current fails, before any switch, so the exception itself reaches the caller.
    // With one answer more, the same backup ends as interrupted.
    device.answersLeft = 0;
    EXPECT_THROW(PresetTransfer(device).backup(), FakeDevice::StoppedAnswering);
    // The count stays at 0 after a throw, so the same device fails the second transfer at the same
    // point.
    EXPECT_THROW(PresetTransfer(device).restore(fileFor(device), {7}, [](const auto&) { return true; }),
                 FakeDevice::StoppedAnswering);
}

}  // namespace
}  // namespace dsp_panel::device_backup
