// The library window on the whole panel: a library folder on disk, the search box typed into as a user
// types, the list and the curve of the selection, Apply through the page's import flow and its preview,
// the folder changed and the current sound saved into the library (the prompts answered by the test).
#include "ui/windows/LibraryWindow.h"

#include "measure/AudioBackend.h"
#include "tests/support/LibraryTree.h"
#include "tests/support/ScaledControls.h"
#include "tests/support/SpecialFiles.h"
#include "tests/ui/peq_page/PanelFixture.h"
#include "ui/controller/PeqController.h"
#include "ui/measure/MeasureWindow.h"
#include "ui/peq_page/EqFileImport.h"
#include "ui/peq_page/ImportPreviewDialog.h"
#include "ui/peq_page/ImportPreviewGraph.h"
#include "ui/sounds/LibraryCatalog.h"
#include "ui/sounds/LibraryFolder.h"
#include "ui/util/EqFileWriter.h"
#include "ui/util/RegularFile.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>

#include <QTest>
#include <QTreeWidget>

#include <gmock/gmock.h>

#include <fstream>

namespace dsp_panel {
namespace {

namespace fs = std::filesystem;

// QFile::encodeName gives the bytes Qt itself uses for file names, so std::filesystem and the Qt
// calls in these tests reach the same file even when the path holds non-ASCII letters.
fs::path pathOf(const QString& folder) {
    return fs::path(QFile::encodeName(folder).toStdString());
}

// A file that cannot be opened reads as an empty array, so a comparison with the expected bytes
// fails in the test instead of stopping it.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the prompts are asked and answer.
struct PromptScript {
    // An empty folder or name plays the user cancelling the prompt.
    QString folder;  // the folder chooser's answer
    QString name;    // the name prompt's answer
    // Each proposal the window makes is appended here, so front() is the one from the first save
    // of a test.
    QStringList proposedNames;
};

// Each test gets a fresh temporary directory holding both the library and the settings file, and a
// window already indexed and shown. Tests change the disk or the script, act on the window's
// widgets, then run the event loop until the effect appears. The search box starts empty, so the
// list begins with the whole library.
class LibraryWindowTest : public testing::PanelFixture {
protected:
    // The library and the stored folder setting must exist before the window is built, because the
    // window finds its library through the settings it is given. A fatal failure in here makes
    // GoogleTest skip the test body, while TearDown still runs.
    void SetUp() override {
        PanelFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        library = dir.filePath(QStringLiteral("library"));
        auto paths = testsupport::libraryTreePaths(120);
        testsupport::writeLibraryTree(pathOf(library), paths);
        // The count comes from the returned paths and not from the 120 passed in, so the tests
        // hold whatever number of paths the helper returns.
        fileCount = static_cast<int>(paths.size());
        auto settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        setLibraryFolder(*settings, library);
        // Both lambdas hold their own shared_ptr to the one PromptScript. A test can therefore
        // change the answers after the window is built, and the script lives as long as the
        // prompts do.
        LibraryPrompts prompts{[script = script](QWidget*, const QString&) { return script->folder; },
                               [script = script](QWidget*, const QString& proposed) {
                                   script->proposedNames.append(proposed);
                                   return script->name;
                               }};
        // The window takes over the settings object, so a test that wants to see what was stored
        // opens the ini file again by its path.
        window = new LibraryWindow(page(), std::move(settings), prompts, app.get());
        window->show();
        ASSERT_TRUE(waitForIndex());
    }
    // The window is built on the page and the app, so it is deleted before the base fixture tears
    // down. If SetUp stopped early the pointer is still null and the delete does nothing.
    void TearDown() override {
        delete window;
        PanelFixture::TearDown();
    }

    // The catalog works while events are processed, so the wait has to run the event loop and not
    // merely sleep. The result is false if the catalog is still busy when the helper gives up;
    // callers check it before they read the list.
    bool waitForIndex() {
        return testsupport::processEventsUntil([this] { return !window->catalog().busy(); });
    }
    // Clearing first makes each call a new search and not an addition to the last one. keyClicks
    // then sends one press and release per character, so the window filters along the way as it
    // does for a user. Callers read the list straight afterwards without waiting, which requires
    // the filter to have run by the time the keys are handled.
    void type(const QString& text) {
        window->searchBox()->clear();
        QTest::keyClicks(window->searchBox(), text);
    }
    // Values come back in the order shown, top row first. Column 0 is the name, 1 the folder and 2
    // the kind.
    QStringList column(int c) const {
        QStringList values;
        for (int i = 0; i < window->results()->topLevelItemCount(); ++i)
            values.append(window->results()->topLevelItem(i)->text(c));
        return values;
    }
    // With no selected row this gives an empty string, so a comparison fails cleanly instead of
    // following a null item.
    QString currentName() const {
        const QTreeWidgetItem* item = window->results()->currentItem();
        return item ? item->text(0) : QString();
    }
    // findChildren also returns dialogs that are hidden but not yet deleted. Filtering on
    // visibility keeps a closed preview from being counted as an open one.
    std::vector<ImportPreviewDialog*> previews() const {
        std::vector<ImportPreviewDialog*> open;
        for (ImportPreviewDialog* dialog : app->findChildren<ImportPreviewDialog*>()) {
            if (dialog->isVisible())
                open.push_back(dialog);
        }
        return open;
    }
    // isVisibleTo asks whether the notice is shown within the page, whatever the state of the
    // windows around it. A hidden notice counts as empty, so text left over from an earlier
    // message is not mistaken for a new one.
    QString notice() const { return page().notice()->isVisibleTo(&page()) ? page().notice()->text() : QString(); }

    QTemporaryDir dir;
    QString library;
    // The number of files written by SetUp. Tests that add files wait for this count plus their
    // own.
    int fileCount = 0;
    std::shared_ptr<PromptScript> script = std::make_shared<PromptScript>();
    LibraryWindow* window = nullptr;
};

TEST_F(LibraryWindowTest, ListsEveryFileWithItsFolderAndKindBeforeAnythingIsTyped) {
    EXPECT_EQ(window->results()->topLevelItemCount(), fileCount);
    EXPECT_EQ(window->status()->text(), QStringLiteral("%1 files").arg(fileCount));
    EXPECT_TRUE(window->folderLabel()->toolTip().endsWith(QStringLiteral("library")));
    // findItems looks in column 0 by default. Exactly one row must match before rows[0] may be
    // used.
    const auto rows = window->results()->findItems(QStringLiteral("Sennheiser HD 600 ParametricEQ"), Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]->text(1), QStringLiteral("oratory1990/Sennheiser HD 600"));
    EXPECT_EQ(rows[0]->text(2), QStringLiteral("Parametric EQ"));
    // The item keeps the path relative to the library folder, with the extension that the name in
    // column 0 leaves out.
    EXPECT_EQ(rows[0]->data(0, Qt::UserRole).toString(),
              QStringLiteral("oratory1990/Sennheiser HD 600/Sennheiser HD 600 ParametricEQ.txt"));
}

// A measurement program's table saved as .txt is listed and previewed as the table the import reads.
TEST_F(LibraryWindowTest, TablesSavedAsTextAreListedAndPreviewedAsTables) {
    // Three shapes of the same kind of table: comment lines starting with "*" and a third column,
    // bare number pairs, and a heading line without a comment mark. All three must end up with the
    // same kind in the list.
    const std::pair<const char*, const char*> files[] = {
        {"Measurements/Speaker star.txt",
         "* Measurement data measured by REW V5.30\n* Freq(Hz) SPL(dB) Phase(degrees)\n20 80 1\n200 82 2\n2000 "
         "81 3\n20000 75 4\n"},
        {"Measurements/Speaker bare.txt", "20 80\n200 82\n2000 81\n20000 75\n"},
        {"Measurements/Speaker spl.txt", "Freq SPL\n20 80\n200 82\n2000 81\n20000 75\n"},
    };
    for (const auto& [path, content] : files) {
        const fs::path file = pathOf(library) / path;
        fs::create_directories(file.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the event loop gets a chance to read the file.
        std::ofstream(file, std::ios::binary) << content;
    }
    // Nothing asks the window to reload, so the three rows must come from its own watching of the
    // folder. Counting rows works here because nothing has been typed yet and the list is
    // unfiltered.
    ASSERT_TRUE(
        testsupport::processEventsUntil([this] { return window->results()->topLevelItemCount() == fileCount + 3; }));
    for (const char* name : {"Speaker star", "Speaker bare", "Speaker spl"}) {
        type(QString::fromLatin1(name));
        // This stops the test on a wrong or missing selection, since the next check follows
        // currentItem() without testing it.
        ASSERT_EQ(currentName(), QString::fromLatin1(name));
        EXPECT_EQ(window->results()->currentItem()->text(2), QStringLiteral("Target or measurement")) << name;
        ASSERT_NE(window->preview(), nullptr) << name;
        EXPECT_TRUE(window->preview()->isVisible()) << name;
        EXPECT_FALSE(window->previewNote()->isVisible()) << name;
    }
}

TEST_F(LibraryWindowTest, TheListFollowsWhatIsTypedBestFirst) {
    // Each case gives the text typed, the name and kind expected on top, and the exact number of
    // rows left. For "senheiser hd600" four rows must remain with the GraphicEQ file of the HD 600
    // first, and the status must read "4 of N files", N being fileCount.
    const struct {
        const char* name;
        QString typed;
        QString first;
        QString kind;
        int rows;
    } cases[] = {
        // "hd600" is one letter from "HD 650" and "HD 800": those come after.
        {"typo and words run together", QStringLiteral("senheiser hd600"),
         QStringLiteral("Sennheiser HD 600 GraphicEQ"), QStringLiteral("GraphicEQ"), 4},
        {"word order", QStringLiteral("parametric 600 hd"), QStringLiteral("Sennheiser HD 600 ParametricEQ"),
         QStringLiteral("Parametric EQ"), 1},
        {"accent typed", QStringLiteral("Beyerdÿnamic 770"), QStringLiteral("Beyerdynamic DT 770 Pro 80 Ohm GraphicEQ"),
         QStringLiteral("GraphicEQ"), 2},
        {"accent in the name", QStringLiteral("CAFE"), QStringLiteral("Café du soir"), QStringLiteral("Settings"), 1},
        {"target table", QStringLiteral("harman over"), QStringLiteral("Harman over-ear 2018"),
         QStringLiteral("Target or measurement"), 1},
    };
    for (const auto& c : cases) {
        type(c.typed);
        EXPECT_EQ(window->results()->topLevelItemCount(), c.rows)
            << c.name << ": " << column(0).join(u'|').toStdString();
        // The row is read only if there is one, so a search that wrongly finds nothing is reported
        // as an empty name.
        EXPECT_EQ(window->results()->topLevelItemCount() > 0 ? window->results()->topLevelItem(0)->text(0) : QString(),
                  c.first)
            << c.name;
        EXPECT_EQ(currentName(), c.first) << c.name << ": the best match is selected";
        EXPECT_EQ(window->results()->currentItem() ? window->results()->currentItem()->text(2) : QString(), c.kind)
            << c.name;
        EXPECT_EQ(window->status()->text(), QStringLiteral("%1 of %2 files").arg(c.rows).arg(fileCount)) << c.name;
    }

    // The model number fits no file, so a partial match on the brand alone must not keep rows.
    // With nothing selected there is nothing to apply, hence the disabled button.
    type(QStringLiteral("sennheiser hd 999"));
    EXPECT_EQ(window->results()->topLevelItemCount(), 0);
    EXPECT_EQ(window->status()->text(), QStringLiteral("No file matches."));
    EXPECT_FALSE(window->applyButton()->isEnabled());
}

TEST_F(LibraryWindowTest, EachLetterTypedNarrowsTheList) {
    window->searchBox()->clear();
    int before = window->results()->topLevelItemCount();
    // The list is measured after "j", "ja", "jaz" and "jazz". Each count is compared with the one
    // just before it, not with the full list, so a letter that brings rows back fails even if the
    // list is still short.
    for (const QChar letter : QStringLiteral("jazz")) {
        QTest::keyClick(window->searchBox(), letter.toLatin1());
        const int now = window->results()->topLevelItemCount();
        EXPECT_LE(now, before) << "after " << window->searchBox()->text().toStdString();
        before = now;
    }
    EXPECT_EQ(column(0), QStringList{QStringLiteral("Jazz evening")});
}

TEST_F(LibraryWindowTest, UpAndDownInTheSearchBoxMoveThroughTheFiles) {
    type(QStringLiteral("sennheiser hd"));
    // Three rows are needed: names[1] is read below, and the second Down must have a row to move
    // to.
    ASSERT_GE(window->results()->topLevelItemCount(), 3);
    const QStringList names = column(0);
    EXPECT_EQ(currentName(), names[0]);
    QTest::keyClick(window->searchBox(), Qt::Key_Down);
    EXPECT_EQ(currentName(), names[1]);
    // From row 1 this Down goes to row 2 and the Up returns to row 1. Without a third row the Down
    // would stay put and the Up would land on row 0.
    QTest::keyClick(window->searchBox(), Qt::Key_Down);
    QTest::keyClick(window->searchBox(), Qt::Key_Up);
    EXPECT_EQ(currentName(), names[1]);
    // A widget has focus only while its window is active, and a test platform may never activate
    // it. In that case the focus check is passed over.
    EXPECT_TRUE(window->searchBox()->hasFocus() || !window->isActiveWindow());
    EXPECT_EQ(window->searchBox()->text(), QStringLiteral("sennheiser hd"));
}

TEST_F(LibraryWindowTest, TheSelectedFilesCurveIsShownOrWhyNot) {
    testsupport::writeLibraryFile(pathOf(library), "Settings/Broken.txt");
    // Opening with WriteOnly truncates the file, and the temporary QFile closes it again at once.
    // What remains is an empty file with a .txt name: it is listed, but there is no EQ in it to
    // draw.
    QFile(library + QStringLiteral("/Settings/Broken.txt")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(testsupport::processEventsUntil(
        [this] { return !window->results()->findItems(QStringLiteral("Broken"), Qt::MatchExactly).isEmpty(); }));
    const struct {
        const char* name;
        QString typed;
        bool curve;
    } cases[] = {
        {"parametric text", QStringLiteral("hd 600 parametric"), true},
        {"GraphicEQ line", QStringLiteral("hd 600 graphic"), true},
        {"table", QStringLiteral("harman over"), true},
        {"settings file", QStringLiteral("jazz"), true},
        {"empty file", QStringLiteral("broken"), false},
    };
    // The empty file comes last on purpose of order: the curve of the settings file is showing by
    // then, so the case also proves that an earlier preview is taken away.
    for (const auto& c : cases) {
        type(c.typed);
        ASSERT_NE(window->results()->currentItem(), nullptr) << c.name;
        // preview() is null when there is no curve. This must stop the test on a mismatch because
        // the branch below follows the pointer.
        ASSERT_EQ(window->preview() != nullptr, c.curve) << c.name;
        if (c.curve) {
            EXPECT_TRUE(window->preview()->isVisible()) << c.name;
            // A widget can be visible and still be squeezed flat by its layout, so the height is
            // checked too.
            EXPECT_GT(window->preview()->height(), 50) << c.name;
            EXPECT_FALSE(window->previewNote()->isVisible()) << c.name;
        } else {
            EXPECT_TRUE(window->previewNote()->isVisible()) << c.name;
            EXPECT_EQ(window->previewNote()->text(),
                      QStringLiteral("No preview: the file cannot be read as an EQ file."));
        }
    }
}

TEST_F(LibraryWindowTest, ApplyOpensTheImportPreviewAndOnlyItsApplySendsTheBands) {
    type(QStringLiteral("hd 600 parametric"));
    QTest::mouseClick(window->applyButton(), Qt::LeftButton);
    // The dialog opens some time after the click, so the test waits for it. Only then does the
    // empty call list below show that opening the preview sent nothing.
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return !previews().empty(); }));
    EXPECT_TRUE(argumentsOf("update/peq").empty());
    ImportPreviewDialog* preview = previews().front();
    // This is the dialog's own Apply, a different button from the window's Apply clicked above.
    QTest::mouseClick(preview->applyButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForCalls("update/peq", 1));
    const auto& peq = controller<PeqController>();
    // The file's second filter: a peak at 3 kHz, -4 dB.
    EXPECT_DOUBLE_EQ(peq.peqList()[1]->gain, -4.0);
    EXPECT_EQ(notice(), QStringLiteral("Import successful"));
}

// An audio server without devices: the Measure window opened here corrects a file, it measures nothing.
class NoAudio final : public z83::measure::AudioBackend {
public:
    // With no nodes there is no input or output to choose from.
    z83::measure::AudioNodes nodes() override { return {}; }
    int rate() override { return 48000; }
    // A measurement started by mistake ends in an error here, not in an invented recording that
    // could pass for a result.
    z83::measure::Recording playAndRecord(const z83::measure::PlayRecordRequest&, std::stop_token) override {
        throw z83::measure::AudioError(z83::measure::AudioError::Kind::noSuchNode,
                                       {z83::measure::ReasonCode::noSuchOutput, {"", ""}});
    }
};

// A measurement found in the library is corrected where measurements are: its Apply opens it in the
// Measure window's correction, not in a preview of the import's own.
TEST_F(LibraryWindowTest, AMeasurementAppliedFromTheLibraryOpensInTheMeasureWindow) {
    const fs::path file = pathOf(library) / "Measurements" / "Desk speakers.txt";
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "20 80\n60 88\n200 82\n2000 81\n20000 75\n";
    ASSERT_TRUE(
        testsupport::processEventsUntil([this] { return window->results()->topLevelItemCount() == fileCount + 1; }));
    // The library window is not told about this one, and the test never shows it. That it is
    // visible at the end therefore proves that Apply found it and brought it up.
    auto* measure = new measure_window::MeasureWindow(
        registry, [] { return std::make_unique<NoAudio>(); },
        {[](QWidget*, const QString&, const QString&) { return QString(); }}, library, app.get());
    type(QStringLiteral("desk speakers"));
    ASSERT_EQ(currentName(), QStringLiteral("Desk speakers"));
    QTest::mouseClick(window->applyButton(), Qt::LeftButton);
    // Both conditions are needed: a preview may be there while the session is still working, and
    // the session is idle before Apply has reached it. The limit is given explicitly as 60
    // seconds.
    ASSERT_TRUE(testsupport::processEventsUntil([measure] { return measure->preview() && !measure->session().busy(); },
                                                std::chrono::seconds(60)));
    EXPECT_TRUE(measure->isVisible());
    // The file enters as a single measured position, as if one place had been measured.
    EXPECT_EQ(measure->positionCount(), 1);
    EXPECT_EQ(measure->viewTabs()->currentIndex(), static_cast<int>(measure_window::MeasureWindow::View::correction));
    EXPECT_TRUE(previews().empty());
    EXPECT_TRUE(argumentsOf("update/peq").empty()) << "nothing is applied before the window's Apply";
    delete measure;
}

TEST_F(LibraryWindowTest, EnterInTheSearchBoxAppliesTheBestMatch) {
    type(QStringLiteral("jazz"));
    // The key goes to the search box, not to the Apply button, so the box itself must act on the
    // selected row.
    QTest::keyClick(window->searchBox(), Qt::Key_Return);
    // A settings file needs no preview: it is applied and told at once.
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return !notice().isEmpty(); }));
    EXPECT_EQ(notice(), QStringLiteral("Import successful"));
    EXPECT_TRUE(previews().empty());
    // Index 2 is the third filter. Its gain comes from the settings file, which shows that the
    // file reached the controller and not just the notice.
    EXPECT_DOUBLE_EQ(controller<PeqController>().peqList()[2]->gain, 6.0);

    // A text file opens its preview, one.
    type(QStringLiteral("hd 600 parametric"));
    QTest::keyClick(window->searchBox(), Qt::Key_Return);
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return !previews().empty(); }));
    // Waiting for the first dialog is not enough to prove there is one. Draining the queue lets a
    // second one, started by the same key press, appear before the count.
    testsupport::drainEvents();
    EXPECT_EQ(previews().size(), 1u);
}

TEST_F(LibraryWindowTest, AnotherFolderIsKeptAndRead) {
    QTemporaryDir other;
    testsupport::writeLibraryFile(pathOf(other.path()), "Mine/Late night.xml");
    // The answer has to be in place before the click, because the prompt reads it while the click
    // is being handled.
    script->folder = other.path();
    QTest::mouseClick(window->changeFolderButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForIndex());
    EXPECT_EQ(column(0), QStringList{QStringLiteral("Late night")});
    EXPECT_EQ(window->folder(), other.path());
    // A separate QSettings on the same ini file shows that the choice was stored, not just held by
    // the window.
    EXPECT_EQ(QSettings(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)
                  .value(QStringLiteral("library/folder"))
                  .toString(),
              other.path());

    // A cancelled choice changes nothing.
    script->folder.clear();
    // The empty answer must leave the folder from the first choice in force, not fall back to the
    // one from SetUp.
    QTest::mouseClick(window->changeFolderButton(), Qt::LeftButton);
    EXPECT_EQ(window->folder(), other.path());
}

TEST_F(LibraryWindowTest, SavingTheCurrentSoundWritesTheSettingsFileIntoTheLibraryWithoutReplacingOne) {
    // The expected bytes are taken from the panel's state before the first save. They serve all
    // the cases, since saving must not change the sound.
    const QByteArray expected = QByteArray::fromStdString(writeEqFile(currentEqFileSnapshot(registry)));
    // The order matters: the second case needs the file left by the first to be given " (2)". In
    // the third, "../up/out" loses its leading dots and both slashes become "_", which gives
    // "_up_out".
    const struct {
        const char* name;
        QString typed;
        QString written;  // the file's name in the library, empty when nothing is written
    } cases[] = {
        {"a new name", QStringLiteral("Late night"), QStringLiteral("Late night.xml")},
        {"the same name again", QStringLiteral("Late night"), QStringLiteral("Late night (2).xml")},
        // Folders become "_", and leading dots go: a hidden file would stay out of the list.
        {"a folder in the name", QStringLiteral("../up/out"), QStringLiteral("_up_out.xml")},
        {"cancelled", QString(), QString()},
    };
    for (const auto& c : cases) {
        script->name = c.typed;
        // A cancelled prompt has no file name to look for, so that case compares the number of
        // files before and after.
        const auto before = QDir(library).entryList(QDir::Files).size();
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        if (c.written.isEmpty()) {
            EXPECT_EQ(QDir(library).entryList(QDir::Files).size(), before) << c.name;
            continue;
        }
        const QString path = QDir(library).filePath(c.written);
        EXPECT_EQ(readAll(path), expected) << c.name;
        EXPECT_EQ(notice(), QStringLiteral("Saved to the library as ") + c.written) << c.name;
        // The watcher brings it into the list.
        EXPECT_TRUE(testsupport::processEventsUntil([&] {
            // completeBaseName drops just the last suffix, so "Late night (2).xml" is looked up as
            // "Late night (2)". The exact match keeps the row of "Late night" from standing in for
            // it.
            return !window->results()->findItems(QFileInfo(c.written).completeBaseName(), Qt::MatchExactly).isEmpty();
        })) << c.name;
    }
    EXPECT_THAT(script->proposedNames.front().toStdString(), ::testing::StartsWith("dsp_export_"));
}

TEST_F(LibraryWindowTest, ASaveOnAFullDiskLeavesNoFileInTheLibraryAndSaysWhy) {
    // Hidden files are included so that a half-written temporary file with a leading dot would
    // also show up as a difference.
    const QStringList before = QDir(library).entryList(QDir::Files | QDir::Hidden);
    script->name = QStringLiteral("Full disk");
    {
        // The function returns the error number to fail a step with, or 0 to let it go on; here
        // just the write step fails, with ENOSPC. The block ends the fault right after the click,
        // so later file work is not affected.
        const regular_file::ScopedWriteFault full([](regular_file::WriteStep step, const std::string&) {
            return step == regular_file::WriteStep::write ? ENOSPC : 0;
        });
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
    }
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs().front()->message(),
              QStringLiteral("The settings could not be written to the library folder %1.\nThe file could not be "
                             "written: the disk may be full or the folder read-only. A file that was there is kept "
                             "as it was.")
                  .arg(QDir::toNativeSeparators(library)));
    // The names are compared, not their number, so a file swapped for another would be noticed.
    EXPECT_EQ(QDir(library).entryList(QDir::Files | QDir::Hidden), before);
    EXPECT_TRUE(notice().isEmpty());
}

// A listed file that a pipe has taken the place of: no preview, at once.
TEST_F(LibraryWindowTest, AFileReplacedByAPipeHasNoPreviewAndHoldsNothingUp) {
    const QString path = library + QStringLiteral("/Settings/Piped.txt");
    // An ordinary file comes first so that the window lists it. The swap then happens behind a row
    // that already exists.
    testsupport::writeLibraryFile(pathOf(library), "Settings/Piped.txt");
    ASSERT_TRUE(testsupport::processEventsUntil(
        [this] { return !window->results()->findItems(QStringLiteral("Piped"), Qt::MatchExactly).isEmpty(); }));
    // mkfifo fails if the name is taken, so the file has to be removed first.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here. The watchdog covers the rest of the test, so a blocked preview ends in a named
    // failure, not an endless run.
    const testsupport::Watchdog watchdog("the preview of a pipe");
    type(QStringLiteral("piped"));
    // The folder's watcher takes it off the list only once the folder has settled, well after this.
    ASSERT_EQ(currentName(), QStringLiteral("Piped"));
    EXPECT_EQ(window->preview(), nullptr);
    EXPECT_EQ(window->previewNote()->text(), QStringLiteral("No preview: the file cannot be read as an EQ file."));
}

// Its controls grow with the design's scale, not only their text.
TEST_F(LibraryWindowTest, ControlsGrowWithTheScaleNotOnlyTheirText) {
    testsupport::expectControlsGrowWithTheScale(*app, *window,
                                                {{"search box", window->searchBox()},
                                                 {"apply button", window->applyButton()},
                                                 {"change folder button", window->changeFolderButton()}},
                                                2);
}

}  // namespace
}  // namespace dsp_panel
