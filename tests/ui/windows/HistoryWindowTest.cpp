// File > History on the whole panel: the kept snapshots, newest first, with what happened, the preset and
// how each differs from the sound now; damaged files named as skipped; Restore as one step of the editing
// history that Undo takes back; a window that leaves the panel usable and closes with Escape.
#include "ui/windows/HistoryWindow.h"
#include "tests/support/ScaledControls.h"
#include "tests/ui/peq_page/PanelFixture.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/EditHistory.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/SnapshotKeeper.h"
#include "ui/controller/VolumeController.h"
#include "ui/generated/intl/S.h"
#include "ui/peq_page/CustomPopupMenu.h"
#include "ui/peq_page/EditMenu.h"
#include "ui/peq_page/SoundDifference.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <nlohmann/json.hpp>

#include <functional>

namespace dsp_panel {
namespace {

using sound_snapshot::Trigger;

// Runs the History window on the whole panel against a snapshot store in a temporary folder. Tests
// write snapshots made from the panel's present sound, open the window on them, and compare its
// rows and the panel's sound before and after a restore.
class HistoryWindowTest : public testing::PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        // The folder is new for each test, so the store starts out empty.
        store = std::make_shared<SnapshotStore>(folder.path());
        // The registry takes ownership of the keeper; the pointer only refers to it. The keeper is
        // given the same store that the tests write to directly.
        keeper = &registry.put(std::make_unique<SnapshotKeeper>(registry, store));
    }

    // A snapshot taken at 05:mm on 16 December 2026, of the sound now with `change` made to it.
    sound_snapshot::Snapshot snapshot(int minute, Trigger trigger, int preset, const std::string& subject,
                                      const std::function<void(SoundState&)>& change = {}) {
        // Taken from the sound at the moment of the call, so a snapshot without `change` reads
        // "same as now" until the panel is edited.
        SoundState sound = SoundState::capture(registry);
        if (change)
            change(sound);
        sound_snapshot::Snapshot kept;
        // The minute is padded to two digits, 5 becoming "05". Different minutes give the examples
        // a fixed order in the list; the time is UTC, and the window shows it as local time.
        kept.date = "2026-12-16T05:" + std::string(minute < 10 ? "0" : "") + std::to_string(minute) + ":00.000Z";
        kept.trigger = trigger;
        kept.preset = preset;
        kept.subject = subject;
        // Converted after `change` has run, so the stored sound holds the altered values while the
        // panel itself stays as it was.
        kept.sound = SnapshotKeeper::toSnapshotSound(sound);
        return kept;
    }

    // Five snapshots of every kind and one file cut short.
    void keepExamples() {
        // The list and undo tests depend on these exact values: the preset numbers 9, 10 and 0
        // appear as Custom3, Custom4 and Jazz, and each change decides the text of its difference
        // column.
        store->write(snapshot(1, Trigger::Connected, 0, ""));
        auto save = snapshot(2, Trigger::BeforeSave, 9, "", [](SoundState& s) {
            for (int band : {0, 3, 7})
                s.bands[static_cast<std::size_t>(band)].gain = 4.0;
            s.volume = -2.0;
            s.bypassed = true;
        });
        // Copied from the changed sound, so it differs from now in bands 0, 3 and 7 and also in
        // band 1. That is why its row says 4 bands where the snapshot's own row says 3.
        sound_snapshot::Sound held = save.sound;
        held.bands[1].gain = -5.0;
        save.overwritten = held;
        store->write(save);
        // A save without an `overwritten` sound: its child row can only say that what the preset
        // held is not known.
        store->write(snapshot(3, Trigger::BeforeSave, 10, ""));
        store->write(snapshot(4, Trigger::BeforeImport, 9, "foo.xml", [](SoundState& s) { s.limiter.threshold = -9; }));
        store->write(snapshot(5, Trigger::BeforeRestore, 9, "presets.xml", [](SoundState& s) { s.bands[30].q = 4.0; }));
        // Waits for the store to finish its writes, so the five files are in the folder before the
        // damaged one joins them and the window reads it.
        store->waitForIdle();
        QFile cut(QDir(folder.path()).filePath(QStringLiteral("snapshot-20261216T050600000Z-save.xml")));
        // A failed ASSERT leaves this helper only, not the test that called it.
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        // Ends inside the opening tag, so the XML cannot be parsed. The name carries a later time
        // than the five snapshots, yet the file is listed after them. QFile closes, and so writes
        // out its buffer, when the function returns.
        cut.write("<?xml version=\"1.0\"?><Tarn_DSP_Snapshot model=\"Z83\" version=\"1\"");
    }

    // Loading finishes while events are processed, so the rows can be read only after isLoaded().
    // The check is an EXPECT because GoogleTest's ASSERT macros cannot be used in a function that
    // returns a value.
    HistoryWindow* openHistory() {
        HistoryWindow* window = HistoryWindow::open(app.get(), registry, *keeper);
        EXPECT_TRUE(testsupport::processEventsUntil([window] { return window->isLoaded(); }));
        return window;
    }

    // The list as shown: "date | event | preset | difference", children indented by "  ".
    static std::vector<std::string> shownRows(const HistoryWindow& window) {
        std::vector<std::string> rows;
        // The iterator goes depth first, which puts a child row right after the snapshot it
        // belongs to.
        for (QTreeWidgetItemIterator it(window.list()); *it; ++it) {
            const QTreeWidgetItem* item = *it;
            QStringList columns;
            for (int column = 0; column < HistoryWindow::columnCount; ++column)
                columns << item->text(column);
            // Empty columns keep their separators: a child row has two spaces of indent, an empty
            // date and then " | ", so it starts with three spaces. A skipped file has an empty
            // preset and shows "Skipped |  | ".
            rows.push_back((item->parent() ? QStringLiteral("  ") : QString()).toStdString() +
                           columns.join(QStringLiteral(" | ")).toStdString());
        }
        return rows;
    }
    // Converts the UTC minute to the zone of the machine running the test, so the expected rows
    // hold in any zone: 05:05 UTC reads 13:05:00 at UTC+8.
    static QString localTime(int minute) {
        return QDateTime(QDate(2026, 12, 16), QTime(5, minute), Qt::UTC)
            .toLocalTime()
            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }

    // Searches recursively because the sounds a save overwrote are child rows. The text must match
    // exactly one row; without a match value(0) gives a null pointer, which callers that use the
    // row have to check.
    QTreeWidgetItem* rowOf(const HistoryWindow& window, const QString& event) {
        const auto found = window.list()->findItems(event, Qt::MatchExactly | Qt::MatchRecursive, HistoryWindow::event);
        EXPECT_EQ(found.size(), 1) << event.toStdString();
        return found.value(0);
    }

    // Works on the current row, as a user would: the selection decides whether the button is
    // enabled. Events are drained afterwards so that the results of the click are in place when
    // the caller looks.
    void clickRestore(HistoryWindow& window, QTreeWidgetItem* row) {
        window.list()->setCurrentItem(row);
        ASSERT_TRUE(window.restoreButton()->isEnabled());
        QTest::mouseClick(window.restoreButton(), Qt::LeftButton);
        testsupport::drainEvents();
    }

    EditHistory& history() { return registry.get<EditHistory>(); }
    // A fresh copy on each call, so a value saved earlier does not change with the panel and can
    // be compared later.
    SoundState sound() { return SoundState::capture(registry); }

    QTemporaryDir folder;
    std::shared_ptr<SnapshotStore> store;
    SnapshotKeeper* keeper = nullptr;
};

TEST_F(HistoryWindowTest, ListsWhatHappenedThePresetAndTheDifferenceAndNamesTheSkippedFile) {
    // The panel is not edited after this, so the differences come from the changes made to the
    // snapshots alone.
    keepExamples();
    HistoryWindow* window = openHistory();
    const std::vector<std::string> expected = {
        localTime(5).toStdString() + " | Before restore of presets.xml | Custom3 | 1 band",
        localTime(4).toStdString() + " | Before import of foo.xml | Custom3 | limiter",
        localTime(3).toStdString() + " | Before saving to Custom4 | Custom4 | same as now",
        "   | What Custom4 held before is not known | Custom4 | ",
        localTime(2).toStdString() + " | Before saving to Custom3 | Custom3 | 3 bands, volume -2.0 dB, bypass on",
        // The preset's sound leaves the volume as it is now.
        "   | Custom3 as it was before the save | Custom3 | 4 bands, bypass on",
        localTime(1).toStdString() + " | Connected | Jazz | same as now",
        "snapshot-20261216T050600000Z-save.xml | Skipped |  | not XML, or cut short",
    };
    // Whole rows are compared in order, which also checks newest first, children under their
    // parent and the skipped file at the end.
    EXPECT_EQ(shownRows(*window), expected);
    // The status line is for the empty list, as the next test shows; with rows to show it stays
    // hidden.
    EXPECT_FALSE(window->status()->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the panel stays usable behind it";
}

TEST_F(HistoryWindowTest, SaysSoWhenThereAreNoSnapshotsYet) {
    // Nothing has been written to the store, so this is the window over an empty folder.
    HistoryWindow* window = openHistory();
    EXPECT_EQ(window->list()->topLevelItemCount(), 0);
    EXPECT_TRUE(window->status()->isVisible());
    EXPECT_EQ(window->status()->text(), S::of().history_empty());
    EXPECT_FALSE(window->restoreButton()->isEnabled());
}

TEST_F(HistoryWindowTest, RestoreIsOneStepThatUndoTakesBackAndTheDifferencesFollow) {
    // Kept before the edits below, so that every example differs from the sound now at least in
    // bands 12 and 20, and no row used here starts out as "same as now".
    keepExamples();
    auto& peq = controller<PeqController>();
    ASSERT_TRUE(peq.setGain(6.0, 12));
    ASSERT_TRUE(peq.setGain(-3.0, 20));
    controller<VolumeController>().setVolume(-40.0);
    const SoundState edited = sound();
    // Counted after the three edits, so that exactly one more step can be expected from a restore.
    const int steps = history().count();
    HistoryWindow* window = openHistory();

    struct RestoreCase {
        const char* name;
        QString event;
        // Works out the sound expected after the restore from the snapshot as it was read back
        // from the store.
        std::function<SoundState(const sound_snapshot::Snapshot&)> restored;
    };
    const RestoreCase cases[] = {
        {"a save's snapshot", S::of().history_before_save().arg(QStringLiteral("Custom3")),
         [](const sound_snapshot::Snapshot& s) { return SnapshotKeeper::fromSnapshotSound(s.sound); }},
        {"the preset's sound before that save, at the volume of now",
         S::of().history_overwritten().arg(QStringLiteral("Custom3")),
         [this](const sound_snapshot::Snapshot& s) {
             SoundState held = SnapshotKeeper::fromSnapshotSound(*s.overwritten);
             held.volume = sound().volume;
             return held;
         }},
    };
    std::optional<sound_snapshot::Snapshot> save;
    std::optional<SnapshotListing> listing;
    QObject context;
    // The snapshot is read back from its file instead of being kept from keepExamples(), so the
    // expected sound has been through the same writing and reading as the one the window restores.
    store->list(&context, [&](SnapshotListing got) { listing = std::move(got); });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return listing.has_value(); }));
    // Preset 9 together with the save trigger picks the snapshot of minute 2. The other save, on
    // preset 10, has no overwritten sound, which the second case dereferences.
    for (const auto& stored : listing->snapshots)
        if (stored.snapshot.preset == 9 && stored.snapshot.trigger == Trigger::BeforeSave)
            save = stored.snapshot;
    ASSERT_TRUE(save.has_value());

    for (const auto& c : cases) {
        QTreeWidgetItem* row = rowOf(*window, c.event);
        ASSERT_NE(row, nullptr) << c.name;
        // Makes sure there is something to restore; otherwise the checks after the click would
        // pass without any change.
        EXPECT_NE(row->text(HistoryWindow::difference), S::of().history_same()) << c.name;
        clickRestore(*window, row);
        EXPECT_EQ(sound(), c.restored(*save)) << c.name;
        // Undo leaves its step behind for redo, and the next restore replaces it. With 3 steps at
        // the start, the count is 4 after the first restore and 4 again after the second, not 5.
        EXPECT_EQ(history().count(), steps + 1) << c.name << ": one step";
        EXPECT_EQ(editLabelText(history().undoLabel()), QStringLiteral("Restore snapshot")) << c.name;
        // Reads the same item as before the click, so the window has to bring its rows up to date
        // in place while it stays open.
        EXPECT_EQ(row->text(HistoryWindow::difference), S::of().history_same()) << c.name;
        EXPECT_EQ(page().notice()->text(), S::of().notice_snapshot_restored()) << c.name;
        history().undo();
        EXPECT_EQ(sound(), edited) << c.name << ": Undo brings back the sound before";
        EXPECT_NE(row->text(HistoryWindow::difference), S::of().history_same()) << c.name;
        // The undone step is dropped by the next one: each case starts from the same history.
        EXPECT_EQ(history().index(), steps) << c.name;
    }
}

// A snapshot kept on Jazz (0) restored while the device is on Pop (4): the panel switches to Jazz first and
// puts the sound on top once Jazz has loaded, as one step; the selector names Jazz, not "Pop*".
TEST_F(HistoryWindowTest, ASnapshotOfAnotherPresetSwitchesToItAsOneStep) {
    // Plays the device's part: a preset record with number 4 puts the panel on Pop.
    hostSends(testsupport::kPresetsChannel, channel::Value{testsupport::presetsJson(4)});
    // An edit on top of Pop, so that Undo at the end has to bring back more than the preset
    // itself.
    ASSERT_TRUE(controller<PeqController>().setGain(2.0, 5));
    const SoundState onPop = sound();
    store->write(snapshot(1, Trigger::BeforeImport, 0, "jazz.xml", [](SoundState& s) { s.bands[9].gain = -4.0; }));
    store->waitForIdle();
    const int steps = history().count();
    HistoryWindow* window = openHistory();
    // Forgets the calls made so far, so that the counts of "update/presets" below start at the
    // restore.
    calls.clear();

    clickRestore(*window, rowOf(*window, S::of().history_before_import().arg(QStringLiteral("jazz.xml"))));
    const auto switches = argumentsOf("update/presets");
    // One request for preset 0 goes out at the click. The snapshot's sound is checked only after
    // the preset record below, because the device's download of Jazz would come over it.
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(switches[0])["presets"].get<double>(), 0.0);
    // The device's download of Jazz ends with its preset record.
    hostSends(testsupport::kPresetsChannel, channel::Value{testsupport::presetsJson(0)});
    EXPECT_EQ(sound().bands[9].gain, -4.0) << "the snapshot's sound is on top of Jazz";
    // The switch and the sound put on top of it count as a single step, although they happen on
    // either side of the device's answer.
    EXPECT_EQ(history().count(), steps + 1);
    EXPECT_EQ(editLabelText(history().undoLabel()), QStringLiteral("Restore snapshot"));
    EXPECT_EQ(page().presetSelector()->label(), S::of().preset_modified_mark().arg(S::of().jazz()));

    history().undo();
    testsupport::drainEvents();
    const auto back = argumentsOf("update/presets");
    // The calls were not cleared in between: entry 0 is the switch to Jazz, entry 1 the switch
    // back to Pop that Undo asked for.
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(back[1])["presets"].get<double>(), 4.0);
    // Undo also waits for the device: the edit on band 5 returns once Pop has been reported.
    hostSends(testsupport::kPresetsChannel, channel::Value{testsupport::presetsJson(4)});
    EXPECT_EQ(sound(), onPop) << "Undo brings back Pop with its edit";
}

TEST_F(HistoryWindowTest, NoRestoreWithoutALinkAndNoneFromARowThatHoldsNoSound) {
    keepExamples();
    HistoryWindow* window = openHistory();
    // This child row stands for a save whose overwritten sound was not recorded, so there is
    // nothing to put back.
    window->list()->setCurrentItem(
        rowOf(*window, S::of().history_overwritten_unknown().arg(QStringLiteral("Custom4"))));
    EXPECT_FALSE(window->restoreButton()->isEnabled()) << "what the preset held is not known";
    window->list()->setCurrentItem(
        window->list()->findItems(QStringLiteral("snapshot-20261216T050600000Z-save.xml"), Qt::MatchExactly).value(0));
    EXPECT_FALSE(window->restoreButton()->isEnabled()) << "a skipped file";

    testsupport::loseLink([this](const char* name, const channel::Value& value) { hostSends(name, value); });
    // Taken after the link is lost, so that anything the loss itself changes is not blamed on the
    // click.
    const SoundState before = sound();
    const int steps = history().count();
    // clickRestore() requires the button to be enabled. Without a link the row can still be
    // chosen, and the refusal comes at the click, with the reason in the page's notice.
    clickRestore(*window, rowOf(*window, S::of().history_before_import().arg(QStringLiteral("foo.xml"))));
    EXPECT_EQ(sound(), before);
    EXPECT_EQ(history().count(), steps);
    EXPECT_EQ(page().notice()->text(), S::of().notice_no_link()) << "the page says why";
}

TEST_F(HistoryWindowTest, OpensOnceReadsAgainWhenAskedAndClosesWithEscape) {
    keepExamples();
    // A QPointer turns null if closing deletes the window, which the last check relies on.
    QPointer<HistoryWindow> window = openHistory();
    // Counts top-level rows: the five snapshots and the skipped file make 6, without the two child
    // rows. The snapshot written next makes 7.
    const int rows = window->list()->topLevelItemCount();
    store->write(snapshot(7, Trigger::Connected, 0, ""));
    // Opening again returns the same window but reads the store anew, which is how the new
    // snapshot gets into the list.
    EXPECT_EQ(openHistory(), window.data()) << "the open one is raised, not doubled";
    EXPECT_EQ(window->list()->topLevelItemCount(), rows + 1);
    // Sent to the list and not to the window, since Escape has to work from wherever the focus is
    // inside it.
    QTest::keyClick(window->list(), Qt::Key_Escape);
    testsupport::drainEvents();
    // Closing may either hide the window or delete it, so the pointer is tested before it is used.
    EXPECT_TRUE(window.isNull() || !window->isVisible()) << "Escape closed it";
}

TEST(SnapshotDifferenceTest, NamesWhatTheKeptSoundHasThatDiffersFromNow) {
    // This test runs without the panel fixture, so it loads the English texts that the difference
    // is made of.
    S::load(AppLocale::fromTag(QStringLiteral("en")));
    SoundState now;
    // Builds the 31 bands by hand; a case then changes single fields in a copy of this sound.
    for (int i = 0; i < 31; ++i)
        now.bands.push_back(Peq{0, 100.0 * (i + 1), 0.0, 1.0, 0.71});
    // The text describes the kept sound, not the present one, and names its parts in a fixed
    // order: bands, volume, bypass, DRC/DRE, compressor, limiter. Several changes within one stage
    // or one band count once.
    const struct {
        const char* name;
        std::function<void(SoundState&)> change;
        const char* text;
    } cases[] = {
        {"nothing", [](SoundState&) {}, "same as now"},
        {"a slope", [](SoundState& s) { s.bands[4].s = 0.9; }, "1 band"},
        {"two bands and the volume",
         [](SoundState& s) {
             s.bands[0].type = 1;
             s.bands[30].freq = 20000;
             s.volume = -12.5;
         },
         "2 bands, volume -12.5 dB"},
        {"bypass off while it is on now", [](SoundState&) {}, "bypass off"},
        {"every stage",
         [](SoundState& s) {
             s.drcdre.depth = 3;
             s.compressor.attack = 1;
             s.limiter.release = 20;
             s.bypassed = true;
         },
         "bypass on, DRC/DRE, compressor, limiter"},
    };
    for (const auto& c : cases) {
        // Both sides start as copies of the same sound, so a case cannot affect the next one.
        SoundState kept = now;
        c.change(kept);
        SoundState compared = now;
        // The one case that changes the present sound instead of the kept one. It is recognised by
        // its name, so renaming it in the table means renaming it here.
        if (std::string(c.name) == "bypass off while it is on now")
            compared.bypassed = true;
        EXPECT_EQ(soundDifference(kept, compared).toStdString(), c.text) << c.name;
    }
}

// Both languages at the smallest window and large ones: every column's text is read whole. Z83_SCREENSHOT_DIR
// set (scripts/screenshot sets it): each is also saved as a picture.
TEST_F(HistoryWindowTest, EveryColumnReadsWholeInBothLanguagesAtTheSmallestWindowAndALargeOne) {
    keepExamples();
    // The numbers are the codes the host sends for a language; the names serve for messages and
    // file names.
    const std::pair<std::int64_t, const char*> languages[] = {{2, "en"}, {1, "zh_CN"}};
    for (const auto& [code, language] : languages) {
        hostSendsLocale(code);
        for (const QSize size : {QSize(960, 540), QSize(1920, 1080), QSize(3840, 2160)}) {
            app->resize(size);
            // Lets the panel settle at its new size before the window is opened on it.
            testsupport::drainEvents();
            HistoryWindow* window = openHistory();
            // The window takes the size it asks for, but no more than the panel has, which matters
            // at 960 x 540.
            window->resize(window->sizeHint().boundedTo(size));
            testsupport::drainEvents();
            const QTreeWidget* list = window->list();
            const std::string where = std::string(language) + " " + std::to_string(size.width());
            EXPECT_EQ(window->windowTitle(), S::of().history_title()) << where;
            int used = 0;
            for (int column = 0; column < HistoryWindow::columnCount; ++column) {
                int widest = 0;
                // The iterator takes a non-const tree, hence the cast; the loop only reads the
                // items.
                for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(list)); *it; ++it) {
                    // A child's first column starts further right by one indentation, which uses
                    // up part of the column's width.
                    const int indent = (*it)->parent() && column == 0 ? list->indentation() : 0;
                    widest = std::max(widest, list->fontMetrics().horizontalAdvance((*it)->text(column)) + indent);
                }
                EXPECT_GE(list->columnWidth(column), widest) << where << ", column " << column;
                used += list->columnWidth(column);
            }
            // Taking the last column's width from both sides leaves the real condition: the other
            // columns together fit into the viewport.
            EXPECT_LE(used, list->viewport()->width() + list->columnWidth(HistoryWindow::difference))
                << where << ": the last column stretches into what is left";
            // The examples have short differences, so the space left for the last column is
            // measured against a long one, 31 bands and a volume of -20.0 dB.
            EXPECT_GE(list->viewport()->width(),
                      used - list->columnWidth(HistoryWindow::difference) +
                          list->fontMetrics().horizontalAdvance(S::of().history_bands().arg(31) + QStringLiteral(", ") +
                                                                S::of().history_volume().arg(QStringLiteral("-20.0"))))
                << where << ": room for a long difference";
            // Skipped when the variable is unset or empty. Otherwise the two languages at three
            // sizes give six pictures, with names such as history_960x540_en.png.
            if (const QByteArray folderName = qgetenv("Z83_SCREENSHOT_DIR"); !folderName.isEmpty()) {
                window->list()->setCurrentItem(window->list()->topLevelItem(1));
                testsupport::drainEvents();
                ASSERT_TRUE(
                    window->grab().save(QString::fromUtf8(folderName) + QStringLiteral("/history_%1x%2_%3.png")
                                                                            .arg(size.width())
                                                                            .arg(size.height())
                                                                            .arg(QString::fromLatin1(language))));
            }
            // A window that is still open would be raised again by the next openHistory(). Closing
            // it gives the next language and size a window of their own.
            window->close();
            testsupport::drainEvents();
        }
    }
}

// Its controls grow with the design's scale, not only their text.
TEST_F(HistoryWindowTest, ControlsGrowWithTheScaleNotOnlyTheirText) {
    // With snapshots in the store the window is measured with a filled list instead of the message
    // for an empty one.
    keepExamples();
    QPointer<HistoryWindow> window = openHistory();
    testsupport::expectControlsGrowWithTheScale(
        *app, *window, {{"restore button", window->restoreButton()}, {"close button", window->closeButton()}}, 2);
    window->close();
}

}  // namespace
}  // namespace dsp_panel
