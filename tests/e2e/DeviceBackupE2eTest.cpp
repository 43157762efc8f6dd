// File > Back up device... and Restore device... in the whole program against the simulator: the transfer
// over the window's own link, the panel kept out of it, the dialogs answered through their widgets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backup/DeviceBackup.h"
#include "host/shell/DeviceBackupFlow.h"
#include "host/shell/DeviceModel.h"
#include "tests/e2e/PanelFixture.h"
#include "tests/support/SimulatorWire.h"
#include "tests/support/SpecialFiles.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/DrcdreController.h"
#include "ui/controller/EditHistory.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/PresetsController.h"
#include "ui/controller/SnapshotKeeper.h"
#include "ui/generated/intl/S.h"
#include "ui/peq_page/CustomPopupMenu.h"
#include "ui/peq_page/EqFileExchange.h"
#include "ui/peq_page/PEQPage.h"
#include "ui/util/RegularFile.h"
#include "ui/windows/DeviceBackupDialogs.h"
#include "ui/windows/DeviceBackupScreen.h"

namespace z83::e2e {
namespace {

namespace backup = dsp_panel::device_backup;
using dsp_panel::S;
using Part = dsp_panel::BandStrip::Part;

// The file dialogs answered with one path, as a person who picks it would.
class ChosenPath final : public dsp_panel::EqFilePicker {
public:
    // The one answer both dialogs give. The picker does not look at the disk, so a test may set a
    // path that names no file, as the missing.xml case does. It has to be set before the menu item
    // is triggered.
    QString path;
    std::vector<dsp_panel::FileDialogRequest> asked;
    QString saveFilePath(QWidget*, const dsp_panel::FileDialogRequest& request) override {
        asked.push_back(request);
        return path;
    }
    QString openFilePath(QWidget*, const dsp_panel::FileDialogRequest& request) override {
        asked.push_back(request);
        return path;
    }
};

// The device's whole state: every stored preset, the working sound, the active preset and the volume.
struct DeviceWhole {
    std::array<sim::Sound, sim::kPresetCount> stored;
    sim::Sound working;
    int active;
    std::uint16_t volume;
    bool operator==(const DeviceWhole&) const = default;
};

DeviceWhole whole(const sim::RegisterModel& registers) {
    // The braces fill the members in their order of declaration, so a new member must be added in
    // the same place here. The stored slots start empty and the loop fills each one. All of it is
    // read from the simulator's model directly, so taking this state adds no frame to the ones a
    // test counts.
    DeviceWhole all{{}, registers.sound(), registers.activePreset(), registers.extensionRegister(0)};
    for (int p = 0; p < sim::kPresetCount; ++p)
        all.stored[static_cast<std::size_t>(p)] = registers.preset(p);
    return all;
}

std::string readAll(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives the same empty string as an empty file; a caller that
    // must tell them apart has to check for the file itself.
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string{};
}

backup::Backup readBackupFile(const QString& path) {
    auto read = backup::readBackup(readAll(path));
    if (const auto* failure = std::get_if<backup::ReadFailure>(&read)) {
        // ADD_FAILURE marks the test failed without returning, which an ASSERT could not do in a
        // function that returns a value. The caller goes on with a default Backup, so failures
        // reported after this one may only follow from it.
        ADD_FAILURE() << path.toStdString() << ": " << backup::failureText(*failure);
        return {};
    }
    return std::get<backup::Backup>(read);
}

bool isSave(const CommandInfo& frame) {
    // A save is told from the other writes by its address: 0xA7 is the write code, and module 0x00
    // with register 0x01 is where it goes. A band write goes to module 0x01 and is not counted.
    return frame.readWrite == 0xA7 && frame.moduleAddress == 0x00 && frame.regAddress == 0x01;
}

class DeviceBackupE2eTest : public PanelFixture {
protected:
    // Every user slot holds a sound of its own and Hip-Hop (3) is active at a volume of its own, written
    // before the window connects; then the panel changes band 4's gain and does not save it.
    void SetUp() override {
        {
            // The wire lives only in this block, so it is gone before the window connects to the
            // same port. Each user slot gets a sound salted with its own number, so a slot that is
            // skipped or swapped shows up in a comparison.
            testsupport::Wire wire(simulator().slavePath());
            for (int p = sim::kFirstUserPreset; p <= sim::kLastUserPreset; ++p)
                wire.store(p, testsupport::soundSalted(p));
            wire.write(CommandBuilder::setPresetsCommand(3));
            wire.write(CommandBuilder::setVolumeCommand(171));
        }
        launchAndConnect();
        // The fixture keeps its share of the picker after handing it to the flow, so a test can
        // still change the path and read the requests that were made.
        picker_ = std::make_shared<ChosenPath>();
        flow().setFilePicker(picker_);
        typeIntoBand(4, Part::Gain, QStringLiteral("-7.5"));
        // The edit reaches the device some time after it is typed. Without this wait a state taken
        // at the start of a test could lack band 4's new gain, and the later comparison would fail
        // for no fault of the transfer.
        ASSERT_TRUE(eventually([&] { return bool(deviceMatchesPanel()); })) << deviceMatchesPanel().message();
        ASSERT_TRUE(history().isModified()) << "the edit is not saved";
    }

    DeviceBackupFlow& flow() const { return *delegate().backupFlow(); }

    // Chooses the menu item with `path` as the file the dialog gives, and waits until the flow is done.
    void run(QAction* item, const QString& path) {
        picker_->path = path;
        bool done = false;
        // Connected before the trigger, so that a flow which ends at once is not missed. The
        // lambda writes to a local of this function, which is why the connection is cut again
        // below: the next transfer would otherwise write to a variable that is gone.
        const auto connection = QObject::connect(&flow(), &DeviceBackupFlow::finished, [&] { done = true; });
        // A disabled action ignores trigger(), so this check fails at once with the real cause
        // instead of running into the timeout below.
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        ASSERT_TRUE(eventually([&] { return done; })) << "the transfer did not end";
        QObject::disconnect(connection);
        // The panel has the device's state after the transfer.
        ASSERT_TRUE(eventually([&] { return history().gate().isOpen(); }));
    }

    void backUpTo(const QString& path) { run(window().backUpDeviceAction(), path); }

    // Without an open box this is an empty string, so an expectation about the text fails with a
    // readable difference instead of following a null pointer.
    QString message() const { return flow().messageBox() ? flow().messageBox()->text() : QString(); }

    // A restore's comparison, once it is open.
    dsp_panel::RestoreComparisonDialog* comparison() const {
        dsp_panel::RestoreComparisonDialog* dialog = nullptr;
        // The result of the wait is dropped on purpose: on a timeout the function returns what it
        // last saw, which is null if no dialog was made. Callers must therefore assert that the
        // pointer is not null before using it.
        eventually([&] {
            dialog = flow().comparisonDialog();
            return dialog && dialog->isVisible();
        });
        return dialog;
    }

    // A fixture object is made for each test and the directory is removed with it, so file names
    // need to be unique only within one test.
    QTemporaryDir files_;
    std::shared_ptr<ChosenPath> picker_;
};

TEST_F(DeviceBackupE2eTest, ABackupHoldsWhatZ83ctlReadsAndTheDeviceEndsWithItsUnsavedEdit) {
    const DeviceWhole before = whole(device());
    const int steps = history().count();
    const int undoIndex = history().index();
    std::vector<double> presetsShown;
    // Notes the active preset at each notification of the controller, so even a brief pass through
    // another preset during the transfer leaves a trace. If no notification comes the list stays
    // empty, and Each(3.0) holds for an empty list too.
    const auto watch = presets().listen([&] { presetsShown.push_back(presets().record().presets); });
    const QString path = files_.filePath(QStringLiteral("window.xml"));

    backUpTo(path);

    EXPECT_EQ(whole(device()), before) << "the device ends as it started, the unsaved band included";
    EXPECT_THAT(presetsShown, ::testing::Each(3.0)) << "the screen never went through the other presets";
    EXPECT_EQ(history().count(), steps) << "the transfer's downloads are no steps of the history";
    EXPECT_EQ(history().index(), undoIndex);
    EXPECT_TRUE(history().isModified()) << "the panel still knows the edit as unsaved";
    EXPECT_FALSE(history().deviceDiffers());
    EXPECT_TRUE(panelShowsDeviceBands()) << panelShowsDeviceBands().message();
    EXPECT_EQ(picker_->asked.at(0).title, S::of().backup_title());
    EXPECT_THAT(picker_->asked.at(0).proposedName.toStdString(),
                ::testing::MatchesRegex("z83_backup_[0-9]{4}-[0-9]{2}-[0-9]{2}\\.xml"));
    EXPECT_EQ(takeNotice(), S::of().backup_done().arg(10).arg(QDir::toNativeSeparators(path)));
    const backup::Backup fromWindow = readBackupFile(path);
    EXPECT_EQ(fromWindow.activePreset, 3);
    EXPECT_EQ(fromWindow.volume, 171);
    EXPECT_EQ(fromWindow.preset(12).bands[5].freq, testsupport::soundSalted(12).bands[5].freq);

    // z83ctl reads the same device once the window has let go of it.
    delegate().model()->disconnect();
    // The wait has a second use: the item going grey shows that the window has taken in the loss
    // of the link, and only then is z83ctl started on the same port.
    ASSERT_TRUE(eventually([&] { return !window().backUpDeviceAction()->isEnabled(); })) << "no backup without a link";
    const QString other = files_.filePath(QStringLiteral("z83ctl.xml"));
    QProcess z83ctl;
    z83ctl.start(
        QStringLiteral(Z83CTL_PATH),
        {QStringLiteral("--port"), QString::fromStdString(simulator().slavePath()), QStringLiteral("backup"), other});
    // False both when the program could not be started and when it runs longer than 60 seconds.
    // The exit code is looked at only after this, and its error output goes into the failure text.
    ASSERT_TRUE(z83ctl.waitForFinished(60000));
    ASSERT_EQ(z83ctl.exitCode(), 0) << z83ctl.readAllStandardError().toStdString();
    backup::Backup fromZ83ctl = readBackupFile(other);
    // The two backups are made at different moments, so the date is taken over from the first.
    // Every other field that the comparison covers must be equal.
    fromZ83ctl.date = fromWindow.date;
    EXPECT_EQ(fromWindow, fromZ83ctl);
}

// Cancelled while reading the first, a middle and the last preset.
TEST_F(DeviceBackupE2eTest, ABackupCancelledMidwayWritesNoFileAndLeavesTheDeviceAsItWas) {
    for (const int at : {0, 4, 9}) {
        SCOPED_TRACE("cancelled at preset " + std::to_string(backup::kFirstUserPreset + at));
        const DeviceWhole before = whole(device());
        const int steps = history().count();
        // The count in done is of presets already read, so 0 cancels during the first, 4 during
        // the fifth and 9 during the tenth and last. The value is captured by copy, and each round
        // puts its own observer in place of the one before.
        flow().setProgressObserver([this, at](const backup::Progress& progress) {
            if (progress.step == backup::Progress::Step::Reading && progress.done == at)
                flow().cancel();
        });
        const QString path = files_.filePath(QStringLiteral("cancelled%1.xml").arg(at));

        // This waits for the flow's finished signal, so a cancelled transfer has to emit it as
        // well and then open the edit gate again; only after that is the device compared.
        backUpTo(path);

        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(whole(device()), before);
        EXPECT_EQ(message(), S::of().backup_cancelled() + QStringLiteral("\n\n") + S::of().transfer_put_back());
        EXPECT_EQ(history().count(), steps);
        EXPECT_TRUE(panelShowsDeviceBands()) << panelShowsDeviceBands().message();
        // message() reads whatever box the flow has, so this round's box is closed before the next
        // round looks for its own.
        flow().messageBox()->close();
    }
}

TEST_F(DeviceBackupE2eTest, EditsAndTheMenusWaitWhileABackupRuns) {
    // The worker stops at the third preset until the edits have been tried on the GUI thread.
    std::promise<void> tried;
    std::atomic<bool> atThird = false;
    // share() turns the future into one that can be copied, so the lambda that owns it can be
    // copied too. If an assertion leaves the test early, destroying the promise also makes the
    // future ready, and the worker does not wait for ever.
    flow().setProgressObserver([&, release = tried.get_future().share()](const backup::Progress& progress) {
        if (progress.step == backup::Progress::Step::Reading && progress.done == 2) {
            // Set on the worker and polled on the GUI thread, hence atomic. It is set before the
            // wait; the other way round the test would wait for the flag while the worker waits
            // for the test.
            atThird = true;
            release.wait();
        }
    });
    const double gain = peq().peqList()[10]->gain;
    const std::size_t framesBefore = simulator().receivedFrames().size();
    picker_->path = files_.filePath(QStringLiteral("during.xml"));
    // Triggered directly and not through run(), which waits for the end of the transfer. That end
    // cannot come while the observer holds the worker.
    window().backUpDeviceAction()->trigger();
    ASSERT_TRUE(eventually([&] { return atThird.load(); }));

    EXPECT_FALSE(window().backUpDeviceAction()->isEnabled());
    EXPECT_FALSE(window().restoreDeviceAction()->isEnabled());
    // The progress is window-modal, so no click reaches the page; the band strip's own setter is refused.
    EXPECT_FALSE(peq().setGain(5.0, 10));
    EXPECT_EQ(takeNotice(), S::of().notice_transfer());
    EXPECT_EQ(peq().peqList()[10]->gain, gain);
    history().switchPreset(0);
    EXPECT_EQ(presets().record().presets, 3) << "a preset switch waits too";
    // The label is polled because the worker's progress has to reach the GUI thread first. With
    // done at 2 the preset being read is the third, so the text must name custom preset 3 and say
    // 3 of 10.
    ASSERT_TRUE(eventually([&] {
        return flow().progressDialog() &&
               flow().progressDialog()->labelText() ==
                   S::of().backup_reading().arg(QStringLiteral("%1%2").arg(S::of().custom()).arg(3)).arg(3).arg(10);
    })) << "the progress says which preset it reads";
    // Lets the worker go on. Everything that has to be seen during the transfer must stand above
    // this line.
    tried.set_value();
    bool done = false;
    QObject::connect(&flow(), &DeviceBackupFlow::finished, [&] { done = true; });
    ASSERT_TRUE(eventually([&] { return done && history().gate().isOpen(); }));
    EXPECT_TRUE(window().backUpDeviceAction()->isEnabled());
    // No band write went out from the refused edit.
    const auto frames = simulator().receivedFrames();
    for (std::size_t i = framesBefore; i < frames.size(); ++i) {
        // A band write carries its band number in the first data byte, here 10, the band of the
        // refused edit. The data is tested before it is read, as a frame may have none. Writes to
        // other bands do not count against the edit.
        const bool bandWrite = frames[i].readWrite == 0xA7 && frames[i].moduleAddress == 0x01 && frames[i].data &&
                               (*frames[i].data)[0] == 10;
        EXPECT_FALSE(bandWrite) << "frame " << i;
    }
}

// A file whose presets 8, 10 and 12 differ from the device; presets 8 and 12 are ticked, 10 is not.
TEST_F(DeviceBackupE2eTest, ARestoreOfTheTickedPresetsGivesBackThoseSlotsAndLeavesTheRest) {
    const QString saved = files_.filePath(QStringLiteral("saved.xml"));
    backUpTo(saved);
    backup::Backup file = readBackupFile(saved);
    // The three presets are changed in different ways so that each table row has its own content:
    // 8 in three bands only, 10 in the bypass only, 12 in one band and one dynamics value.
    for (int b : {0, 1, 2})
        file.preset(8).bands[static_cast<std::size_t>(b)].gain = 90;
    file.preset(10).bypassed = !file.preset(10).bypassed;
    file.preset(12).bands[30].q = 5;
    // Picks a value that surely differs from the one in the file: a 7 becomes 8, anything else
    // becomes 7. A fixed 7 could equal the old value, and the row would then show no dynamics
    // change.
    file.preset(12).dynamics[2] = 7 == file.preset(12).dynamics[2] ? 8 : 7;
    const QString changed = files_.filePath(QStringLiteral("changed.xml"));
    {
        // The block closes the file, which writes out its buffer, before the restore opens it.
        QFile out(changed);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromStdString(backup::writeBackup(file)));
    }
    const DeviceWhole before = whole(device());
    const int steps = history().count();
    const std::size_t framesBefore = simulator().receivedFrames().size();
    std::vector<std::size_t> framesAtSnapshot;
    // The program's own hook keeps the snapshot; this one also notes when it ran.
    const auto programHook = flow().beforeRestore;
    ASSERT_TRUE(programHook) << "the program keeps a snapshot before a restore";
    flow().beforeRestore = [&](const QString& name) {
        // The count is taken before the program's hook runs. If 40 frames had arrived by then,
        // they have the indexes 0 to 39, so a save at index 40 or later came after the snapshot
        // was asked for.
        framesAtSnapshot.push_back(simulator().receivedFrames().size());
        programHook(name);
    };
    picker_->path = changed;
    bool done = false;
    QObject::connect(&flow(), &DeviceBackupFlow::finished, [&] { done = true; });
    window().restoreDeviceAction()->trigger();

    dsp_panel::RestoreComparisonDialog* dialog = comparison();
    ASSERT_NE(dialog, nullptr);
    EXPECT_THAT(dialog->chosen(), ::testing::ElementsAre(8, 10, 12)) << "every differing preset, ticked";
    const auto* table = dialog->findChild<QTableWidget*>();
    ASSERT_NE(table, nullptr);
    // One pair for each of the presets 8, 10 and 12 in that order: the number of differing bands
    // in column 1, and what else differs in column 2.
    const std::vector<std::pair<QString, QString>> rows = {
        {QStringLiteral("3"), S::of().restore_other_none()},
        {QStringLiteral("0"), S::of().restore_other_bypass()},
        {QStringLiteral("1"), S::of().restore_other_dynamics().arg(1)},
    };
    ASSERT_EQ(table->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(table->item(row, 1)->text(), rows[row].first) << "row " << row;
        EXPECT_EQ(table->item(row, 2)->text(), rows[row].second) << "row " << row;
    }
    EXPECT_TRUE(framesAtSnapshot.empty()) << "no snapshot before the person says Restore";
    // The click goes near the left edge, on the tick mark. A check box that the layout has made
    // wider than its text does not react over its whole width, so a click at the widget's centre
    // could miss.
    QTest::mouseClick(dialog->boxOf(10), Qt::LeftButton, {}, QPoint(4, dialog->boxOf(10)->height() / 2));
    EXPECT_THAT(dialog->chosen(), ::testing::ElementsAre(8, 12));
    QTest::mouseClick(dialog->restoreButton(), Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return done && history().gate().isOpen(); }));

    const DeviceWhole after = whole(device());
    // Starts from the state before the restore and changes only slots 8 and 12. The one comparison
    // below thus also proves that slot 10, the other slots, the active preset, the volume and the
    // unsaved edit were left alone.
    DeviceWhole expected = before;
    for (int p : {8, 12}) {
        auto& slot = expected.stored[static_cast<std::size_t>(p)];
        const backup::PresetSound& wanted = file.preset(p);
        // The file's numbers are brought to the registers' 16 unsigned bits. A negative value
        // wraps: -75 becomes 65461, which is the same bit pattern.
        for (std::size_t b = 0; b < slot.bands.size(); ++b)
            slot.bands[b] = {
                static_cast<std::uint16_t>(wanted.bands[b].type), static_cast<std::uint16_t>(wanted.bands[b].freq),
                static_cast<std::uint16_t>(wanted.bands[b].gain), static_cast<std::uint16_t>(wanted.bands[b].q),
                static_cast<std::uint16_t>(wanted.bands[b].s)};
        slot.pass = wanted.bypassed ? 1 : 0;
        for (std::size_t r = 0; r < slot.dynamics.size(); ++r)
            slot.dynamics[r] = static_cast<std::uint16_t>(wanted.dynamics[r]);
    }
    EXPECT_EQ(after, expected) << "8 and 12 as in the file, 10 and the working sound as before";
    // Has to be an ASSERT, since the loop below reads element 0. It also shows that one restore
    // calls the hook once, not once for each preset.
    ASSERT_EQ(framesAtSnapshot.size(), 1u);
    const auto frames = simulator().receivedFrames();
    std::size_t saves = 0;
    for (std::size_t i = framesBefore; i < frames.size(); ++i) {
        if (isSave(frames[i])) {
            ++saves;
            EXPECT_GE(i, framesAtSnapshot[0]) << "a save before the snapshot, frame " << i;
        }
    }
    // Two ticked presets, two saves. A third would mean that an unticked slot was stored, or that
    // putting the working sound back had saved it.
    EXPECT_EQ(saves, 2u) << "one save for each ticked preset";
    auto* keeper = dsp_panel::ControllerRegistry::shared().find<dsp_panel::SnapshotKeeper>();
    ASSERT_NE(keeper, nullptr);
    // The store answers through a callback. The optional tells an answer that has not come yet
    // from a listing that came and is empty, which the next assertion catches.
    std::optional<dsp_panel::SnapshotListing> kept;
    keeper->store().list(&window(), [&](dsp_panel::SnapshotListing listing) { kept = std::move(listing); });
    ASSERT_TRUE(eventually([&] { return kept.has_value(); }));
    ASSERT_FALSE(kept->snapshots.empty());
    const dsp_panel::sound_snapshot::Snapshot& newest = kept->snapshots.front().snapshot;
    EXPECT_EQ(newest.trigger, dsp_panel::sound_snapshot::Trigger::BeforeRestore);
    EXPECT_EQ(newest.subject, "changed.xml");
    // Split into lines so that contains() compares whole lines. On the unsplit text it would also
    // accept a line that merely has the expected words somewhere in it.
    const QStringList report = message().split(QLatin1Char('\n'));
    const auto name = [](int preset) { return dsp_panel::PEQPage::presetLabel(preset); };
    EXPECT_TRUE(report.contains(S::of().restore_verified().arg(name(8)))) << message().toStdString();
    EXPECT_TRUE(report.contains(S::of().restore_verified().arg(name(12)))) << message().toStdString();
    // Preset 7 was not altered in the file, so it equals the device and is reported as unchanged,
    // although the person never had it to tick.
    EXPECT_TRUE(report.contains(S::of().restore_unchanged().arg(name(7)))) << message().toStdString();
    EXPECT_FALSE(message().contains(name(10) + QLatin1Char(':'))) << "an unticked preset has no outcome";
    EXPECT_TRUE(message().endsWith(S::of().transfer_put_back()));
    EXPECT_EQ(history().count(), steps);
    EXPECT_TRUE(panelShowsDeviceBands()) << panelShowsDeviceBands().message();
}

backup::PresetSound presetOf(const sim::Sound& sound) {
    backup::PresetSound preset;
    for (std::size_t b = 0; b < sound.bands.size(); ++b) {
        const sim::Band& band = sound.bands[b];
        preset.bands[b] = {band.type, band.freq, band.gain, band.q, band.s};
    }
    preset.bypassed = sound.pass != 0;
    for (std::size_t r = 0; r < sound.dynamics.size(); ++r)
        preset.dynamics[r] = sound.dynamics[r];
    return preset;
}

// A restore that rewrites the active user preset: the unsaved mark goes by what the preset holds now, and
// the next switch says that the working sound stays behind under Ctrl+Z. Custom1 is bypassed, so the edits
// are the DRC/DRE's.
TEST_F(DeviceBackupE2eTest, AfterARestoreOfTheActivePresetTheMarkSaysWhetherTheWorkingSoundIsWhatItHolds) {
    history().switchPreset(7);
    ASSERT_TRUE(eventually([&] { return presets().record().presets == 7 && history().gate().isOpen(); }));
    ASSERT_FALSE(history().isModified());
    const QString saved = files_.filePath(QStringLiteral("saved.xml"));
    backUpTo(saved);
    const backup::Backup original = readBackupFile(saved);
    const QString custom1 = dsp_panel::PEQPage::presetLabel(7);
    const QString marked = S::of().preset_modified_mark().arg(custom1);

    struct Case {
        const char* name;
        std::function<void(backup::Backup&)> file;
        bool modified;
    };
    const Case cases[] = {
        {"the file holds another sound for Custom1",
         [](backup::Backup& file) { file.preset(7).bands[0].gain = file.preset(7).bands[0].gain == 90 ? 91 : 90; },
         true},
        {"the file holds the working sound for Custom1",
         [this](backup::Backup& file) { file.preset(7) = presetOf(device().sound()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.modified == false) {
            drcdre().setThreshold(-40.0);
            ASSERT_TRUE(eventually([&] { return bool(deviceMatchesPanel()); })) << deviceMatchesPanel().message();
            ASSERT_TRUE(history().isModified());
        }
        backup::Backup file = original;
        c.file(file);
        const QString path = files_.filePath(QString::fromLatin1(c.name) + QStringLiteral(".xml"));
        std::ofstream(path.toStdString(), std::ios::binary) << backup::writeBackup(file);
        const sim::Sound working = device().sound();
        picker_->path = path;
        bool done = false;
        const auto connection = QObject::connect(&flow(), &DeviceBackupFlow::finished, [&] { done = true; });
        window().restoreDeviceAction()->trigger();
        dsp_panel::RestoreComparisonDialog* dialog = comparison();
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->restoreButton(), Qt::LeftButton);
        ASSERT_TRUE(eventually([&] { return done && history().gate().isOpen(); }));
        QObject::disconnect(connection);
        if (flow().messageBox())
            flow().messageBox()->close();

        EXPECT_EQ(page().notice()->text().toStdString(),
                  "Restored 1 preset from " + QFileInfo(path).fileName().toStdString());
        ASSERT_EQ(presetOf(device().preset(7)), file.preset(7)) << "Custom1 holds the file's sound";
        ASSERT_EQ(device().sound(), working) << "the working sound is put back";
        EXPECT_EQ(history().isModified(), c.modified);
        EXPECT_EQ(page().presetSelector()->label(), c.modified ? marked : custom1);
        EXPECT_FALSE(history().deviceDiffers());
        EXPECT_TRUE(deviceMatchesPanel()) << deviceMatchesPanel().message();
    }

    // The working sound differs from what Custom1 holds now: a switch says where it went.
    const sim::Sound working = device().sound();
    drcdre().setThreshold(-45.0);
    ASSERT_TRUE(eventually([&] { return bool(deviceMatchesPanel()); })) << deviceMatchesPanel().message();
    ASSERT_TRUE(history().isModified());
    history().switchPreset(0);
    EXPECT_EQ(takeNotice(), S::of().notice_edits_left().arg(custom1));
    ASSERT_TRUE(eventually([&] { return presets().record().presets == 0 && history().gate().isOpen(); }));
    history().undo();
    ASSERT_TRUE(eventually([&] { return presets().record().presets == 7 && history().gate().isOpen(); }));
    EXPECT_TRUE(eventually([&] { return bool(deviceMatchesPanel()); })) << deviceMatchesPanel().message();
    EXPECT_NE(device().sound(), working) << "Ctrl+Z brought the edit back";
}

// A file that is no backup is named and refused before the device hears of it.
TEST_F(DeviceBackupE2eTest, ADamagedOrForeignFileIsRefusedWithItsNameAndNothingIsSent) {
    const QString saved = files_.filePath(QStringLiteral("good.xml"));
    backUpTo(saved);
    const std::string good = readAll(saved);
    struct Case {
        const char* name;
        std::string content;
    };
    std::string foreign = good;
    foreign.replace(foreign.find("Tarn_DSP_Backup"), 15, "Tarn_DSP");
    foreign.replace(foreign.rfind("Tarn_DSP_Backup"), 15, "Tarn_DSP");
    // A value the device's tables lack, or no number, refuses the whole file as well.
    const auto withValue = [&good](const std::string& from, const std::string& to) {
        std::string changed = good;
        return changed.replace(changed.find(from), from.size(), to);
    };
    const Case cases[] = {
        {"cut.xml", good.substr(0, good.size() / 2)},
        {"foreign.xml", foreign},
        {"range.xml", withValue("gain=\"", "gain=\"181")},
        {"number.xml", withValue("volume=\"", "volume=\"1e19")},
        {"huge.xml", std::string(backup::kMaxFileBytes + 10, ' ')},
        {"missing.xml", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = files_.filePath(QString::fromLatin1(c.name));
        if (!c.content.empty()) {
            std::ofstream(path.toStdString(), std::ios::binary) << c.content;
        }
        const std::size_t framesBefore = simulator().receivedFrames().size();
        const DeviceWhole before = whole(device());
        picker_->path = path;
        window().restoreDeviceAction()->trigger();
        ASSERT_NE(flow().messageBox(), nullptr);
        EXPECT_TRUE(message().startsWith(
            S::of().restore_unreadable().arg(QString::fromLatin1(c.name), QString()).section(QLatin1Char(':'), 0, 0)))
            << message().toStdString();
        EXPECT_TRUE(message().contains(QString::fromLatin1(c.name))) << message().toStdString();
        EXPECT_FALSE(flow().isRunning());
        EXPECT_TRUE(history().gate().isOpen());
        const auto frames = simulator().receivedFrames();
        for (std::size_t i = framesBefore; i < frames.size(); ++i)
            EXPECT_NE(frames[i].readWrite, 0xA7) << "a write went out, frame " << i;
        EXPECT_EQ(whole(device()), before);
        flow().messageBox()->close();
    }
    // A folder, a pipe, a device: refused at once, before the device is touched.
    for (const auto& special : testsupport::specialFiles()) {
        SCOPED_TRACE(special.name);
        const QString path = files_.filePath(QString::fromLatin1(special.name).replace(u' ', u'_').replace(u'/', u'_'));
        if (!special.make(path.toStdString()))
            continue;
        const std::size_t framesBefore = simulator().receivedFrames().size();
        picker_->path = path;
        {
            const testsupport::Watchdog watchdog(std::string("the restore from ") + special.name);
            window().restoreDeviceAction()->trigger();
        }
        ASSERT_NE(flow().messageBox(), nullptr);
        EXPECT_EQ(message(), S::of().restore_unreadable().arg(QFileInfo(path).fileName(), S::of().file_not_regular()));
        EXPECT_FALSE(flow().isRunning());
        EXPECT_EQ(simulator().receivedFrames().size(), framesBefore);
        flow().messageBox()->close();
    }
}

// A backup whose file cannot be written says so, keeps the earlier file and leaves nothing beside it; the
// device is put back all the same.
TEST_F(DeviceBackupE2eTest, ABackupThatCannotBeWrittenKeepsTheEarlierFileAndSaysWhy) {
    const QString earlier = files_.filePath(QStringLiteral("earlier.xml"));
    backUpTo(earlier);
    const std::string earlierBytes = readAll(earlier);
    ASSERT_FALSE(earlierBytes.empty());
    const QString pipe = files_.filePath(QStringLiteral("pipe.xml"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    const struct {
        const char* name;
        QString path;
        std::optional<dsp_panel::regular_file::WriteStep> diskFullAt;
        QString reason;
    } cases[] = {
        {"the disk is full", earlier, dsp_panel::regular_file::WriteStep::write, S::of().file_write_failed()},
        {"the flush fails", earlier, dsp_panel::regular_file::WriteStep::sync, S::of().file_write_failed()},
        {"a pipe at the path", pipe, std::nullopt, S::of().file_not_regular()},
    };
    const QStringList names = QDir(files_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DeviceWhole before = whole(device());
        {
            std::optional<dsp_panel::regular_file::ScopedWriteFault> fault;
            if (c.diskFullAt)
                fault.emplace([step = *c.diskFullAt](dsp_panel::regular_file::WriteStep reached, const std::string&) {
                    return reached == step ? ENOSPC : 0;
                });
            const testsupport::Watchdog watchdog(c.name, std::chrono::seconds(60));
            backUpTo(c.path);
        }
        EXPECT_EQ(message(), S::of().backup_write_failed().arg(QDir::toNativeSeparators(c.path)) +
                                 QStringLiteral("\n\n") + c.reason + QStringLiteral("\n\n") +
                                 S::of().transfer_put_back());
        EXPECT_EQ(readAll(earlier), earlierBytes);
        EXPECT_EQ(QDir(files_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), names);
        EXPECT_EQ(whole(device()), before);
        flow().messageBox()->close();
    }
}

// The window with a dialog over it, as a person sees it.
QImage windowWith(QWidget& window, QWidget& dialog) {
    QImage picture = window.grab().toImage();
    QPainter painter(&picture);
    // The dialog is a window of its own and is not part of the window's picture, so it is painted
    // over the centre: a 400 by 200 dialog on a 960 by 540 window starts at (280, 170).
    const QPoint at = (QPoint(window.width(), window.height()) - QPoint(dialog.width(), dialog.height())) / 2;
    painter.drawPixmap(at, dialog.grab());
    return picture;
}

// Every text of the progress and the comparison fits its dialog in both languages and at both ends of the
// window's sizes; with Z83_SCREENSHOT_DIR set the pictures are kept there.
TEST_F(DeviceBackupE2eTest, TheProgressAndTheComparisonShowTheirWholeTexts) {
    // Empty when the variable is not set. Then no picture is saved, while the checks of the texts
    // run all the same.
    const QString directory = qEnvironmentVariable("Z83_SCREENSHOT_DIR");
    const QString saved = files_.filePath(QStringLiteral("saved.xml"));
    backUpTo(saved);
    backup::Backup file = readBackupFile(saved);
    file.preset(9).bands[3].gain = 20;
    file.preset(9).bypassed = !file.preset(9).bypassed;
    file.preset(14).dynamics[0] = file.preset(14).dynamics[0] == 1 ? 2 : 1;
    const QString changed = files_.filePath(QStringLiteral("changed.xml"));
    std::ofstream(changed.toStdString(), std::ios::binary) << backup::writeBackup(file);
    struct Language {
        int code;
        const char* name;
    };
    for (const Language language : {Language{2, "en"}, Language{1, "zh_CN"}}) {
        for (QAction* item : window().languageMenu()->actions())
            if (MainWindow::tagOf(item) == language.code)
                item->trigger();
        // The texts looked at below come from the current language, so the round must not start
        // before the switch has taken effect.
        ASSERT_TRUE(eventually([&] { return S::of().name() == QLatin1String(language.name); }));
        for (const QSize size : {QSize(960, 540), QSize(1920, 1080)}) {
            SCOPED_TRACE(std::string(language.name) + " " + std::to_string(size.width()));
            window().resize(size);
            // The progress, stopped at the third preset.
            std::promise<void> seen;
            std::atomic<bool> atThird = false;
            flow().setProgressObserver([&, release = seen.get_future().share()](const backup::Progress& progress) {
                if (progress.step == backup::Progress::Step::Reading && progress.done == 2) {
                    atThird = true;
                    release.wait();
                }
            });
            picker_->path = files_.filePath(QStringLiteral("picture.xml"));
            bool done = false;
            const auto connection = QObject::connect(&flow(), &DeviceBackupFlow::finished, [&] { done = true; });
            window().backUpDeviceAction()->trigger();
            ASSERT_TRUE(eventually([&] {
                return atThird && flow().progressDialog() &&
                       flow().progressDialog()->labelText().contains(QStringLiteral("3"));
            }));
            dsp_panel::TransferProgressDialog& progress = *flow().progressDialog();
            // The condition is never true, so this simply lets the event loop run for 50 ms; sizes
            // read before the layout has run would be out of date.
            eventually([] { return false; }, std::chrono::milliseconds(50));  // laid out
            for (QLabel* label : progress.findChildren<QLabel*>())
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            if (!directory.isEmpty())
                windowWith(window(), progress)
                    .save(QDir(directory).filePath(QStringLiteral("backup_progress_%1x%2_%3.png")
                                                       .arg(size.width())
                                                       .arg(size.height())
                                                       .arg(QLatin1String(language.name))));
            seen.set_value();
            // The next transfer waits for the panel to have the device's state again.
            ASSERT_TRUE(eventually([&] { return done && history().gate().isOpen(); }));
            QObject::disconnect(connection);
            // The observer refers to this round's flag, which ends with the loop body. It is taken
            // out so that no later transfer calls it.
            flow().setProgressObserver({});

            // The comparison of a file whose presets 9 and 14 differ.
            picker_->path = changed;
            done = false;
            const auto restoreConnection = QObject::connect(&flow(), &DeviceBackupFlow::finished, [&] { done = true; });
            window().restoreDeviceAction()->trigger();
            dsp_panel::RestoreComparisonDialog* dialog = comparison();
            ASSERT_NE(dialog, nullptr);
            eventually([] { return false; }, std::chrono::milliseconds(50));
            const auto* table = dialog->findChild<QTableWidget*>();
            ASSERT_EQ(table->rowCount(), 2);
            int columns = 0;
            for (int column = 0; column < table->columnCount(); ++column)
                columns += table->columnWidth(column);
            // The columns together may be no wider than the visible part of the table, with one
            // pixel allowed. If they were, the table would have to be scrolled sideways to read
            // the last one.
            EXPECT_LE(columns, table->viewport()->width() + 1) << "a column is cut";
            // These labels may wrap, so the height is checked against what the text needs at the
            // label's present width. The progress labels above are checked by width.
            for (QLabel* label : dialog->findChildren<QLabel*>())
                EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
            for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
                EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
            if (!directory.isEmpty())
                windowWith(window(), *dialog)
                    .save(QDir(directory).filePath(QStringLiteral("restore_comparison_%1x%2_%3.png")
                                                       .arg(size.width())
                                                       .arg(size.height())
                                                       .arg(QLatin1String(language.name))));
            // Leaves the comparison without restoring, so the device keeps its presets and the
            // next round finds the same two rows. The flow still reports its end, which is waited
            // for before the next transfer.
            dialog->reject();
            ASSERT_TRUE(eventually([&] { return done && history().gate().isOpen(); }));
            QObject::disconnect(restoreConnection);
        }
    }
}

// The device's cable pulled at three points of a transfer: the message names the preset the device was left on (or
// both of a switch under way), what a restore wrote and did not, and that the working sound is in File > History; a
// restore stopped halfway leaves its marker, which the next start tells once.
TEST_F(DeviceBackupE2eTest, ATransferWhoseDeviceStopsAnsweringSaysWhereItLeftTheDevice) {
    const QString saved = files_.filePath(QStringLiteral("saved.xml"));
    backUpTo(saved);
    const backup::Backup file = readBackupFile(saved);
    const QString changed = files_.filePath(QStringLiteral("changed.xml"));
    // A file whose every preset differs from the device, with a gain of its own for each pass.
    const auto writeChanged = [&](int gain) {
        backup::Backup other = file;
        for (int p = backup::kFirstUserPreset; p <= backup::kLastUserPreset; ++p)
            other.preset(p).bands[0].gain = gain;
        QFile out(changed);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromStdString(backup::writeBackup(other)));
    };
    const QString marker = qEnvironmentVariable("XDG_DATA_HOME") + QLatin1Char('/') +
                           QCoreApplication::organizationName() + QLatin1Char('/') +
                           QCoreApplication::applicationName() + QStringLiteral("/restore-in-progress");
    const QString directory = qEnvironmentVariable("Z83_SCREENSHOT_DIR");
    // With Z83_SCREENSHOT_DIR set, the message over the window at two sizes, as `name`.
    const auto picture = [&](QWidget& message, const QString& name) {
        if (directory.isEmpty())
            return;
        const QSize before = window().size();
        for (const QSize size : {QSize(960, 540), QSize(1920, 1080)}) {
            window().resize(size);
            eventually([] { return false; }, std::chrono::milliseconds(50));  // laid out
            windowWith(window(), message)
                .save(QDir(directory).filePath(QStringLiteral("%1_%2x%3_%4.png")
                                                   .arg(name)
                                                   .arg(size.width())
                                                   .arg(size.height())
                                                   .arg(S::of().name())));
        }
        window().resize(before);
    };
    struct Language {
        int code;
        const char* name;
    };
    for (const Language language : {Language{2, "en"}, Language{1, "zh_CN"}}) {
        SCOPED_TRACE(language.name);
        for (QAction* item : window().languageMenu()->actions())
            if (MainWindow::tagOf(item) == language.code)
                item->trigger();
        ASSERT_TRUE(eventually([&] { return S::of().name() == QLatin1String(language.name); }));
        writeChanged(language.code == 2 ? 90 : 95);
        const S& s = S::of();
        const QString custom = s.custom();
        struct Case {
            const char* name;
            bool restoring;
            backup::Progress::Step step;
            int done;
            QStringList said;
            bool markerLeft;
        };
        const Case cases[] = {
            {"a backup reading its fourth preset",
             false,
             backup::Progress::Step::Reading,
             3,
             {s.backup_stopped().section(QStringLiteral("%1"), 0, 0),
              s.transfer_working_sound_kept().arg(QStringLiteral("Hip-Hop"))},
             false},
            {"a restore writing its second preset",
             true,
             backup::Progress::Step::Writing,
             1,
             {s.restore_stopped().section(QStringLiteral("%1"), 0, 0),
              s.restore_stopped_written().arg(custom + QStringLiteral("1")),
              s.transfer_working_sound_kept().arg(QStringLiteral("Hip-Hop"))},
             true},
            {"a restore on its way back",
             true,
             backup::Progress::Step::PuttingBack,
             0,
             {s.restore_stopped_all().arg(QStringLiteral("Hip-Hop"))},
             true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // In Chinese, the case whose message and marker are pictured.
            if (language.code != 2 && c.step != backup::Progress::Step::Writing)
                continue;
            flow().setProgressObserver([this, &c](const backup::Progress& progress) {
                if (progress.step == c.step && progress.done == c.done)
                    unplugDevice();
            });
            picker_->path = c.restoring ? changed : files_.filePath(QStringLiteral("stopped.xml"));
            bool done = false;
            const auto connection = QObject::connect(&flow(), &DeviceBackupFlow::finished, [&] { done = true; });
            (c.restoring ? window().restoreDeviceAction() : window().backUpDeviceAction())->trigger();
            if (c.restoring) {
                dsp_panel::RestoreComparisonDialog* dialog = comparison();
                ASSERT_NE(dialog, nullptr);
                dialog->restoreButton()->click();
            }
            ASSERT_TRUE(eventually([&] { return done; })) << "the transfer did not end";
            QObject::disconnect(connection);
            flow().setProgressObserver({});

            const QString text = message();
            for (const QString& part : c.said)
                EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
            const int active = simulator().registers().activePreset();
            EXPECT_TRUE(text.contains(dsp_panel::PEQPage::presetLabel(active))) << active << "\n" << text.toStdString();
            EXPECT_FALSE(QFile::exists(files_.filePath(QStringLiteral("stopped.xml"))));
            EXPECT_EQ(QFile::exists(marker), c.markerLeft);
            if (c.step == backup::Progress::Step::Writing)
                picture(*flow().messageBox(), QStringLiteral("restore_stopped"));
            if (flow().messageBox())
                flow().messageBox()->close();

            // The next start tells the marker once.
            QWidget over;
            QMessageBox* told = dsp_panel::tellUnfinishedRestore(over, QFileInfo(marker).path());
            EXPECT_EQ(told != nullptr, c.markerLeft);
            if (told) {
                EXPECT_TRUE(told->text().contains(QStringLiteral("changed.xml"))) << told->text().toStdString();
                if (c.step == backup::Progress::Step::Writing) {
                    // Over the window, as at a start.
                    told->setParent(&window(), told->windowFlags());
                    told->open();
                    picture(*told, QStringLiteral("restore_unfinished"));
                }
                told->close();
            }
            EXPECT_FALSE(QFile::exists(marker));
            EXPECT_EQ(dsp_panel::tellUnfinishedRestore(over, QFileInfo(marker).path()), nullptr) << "told once";

            plugBackIn();
            ASSERT_TRUE(eventually([&] {
                return history().gate().isOpen() && window().restoreDeviceAction()->isEnabled();
            })) << "the device is back";
            // The device goes back to Hip-Hop for the next case, as a person would put it.
            history().switchPreset(3);
            ASSERT_TRUE(eventually([&] { return presets().record().presets == 3 && history().gate().isOpen(); }));
        }
    }
}

}  // namespace
}  // namespace z83::e2e
