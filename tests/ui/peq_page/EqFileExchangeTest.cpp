// The export and import flows on the whole panel: file dialogs answered by a fake, real files, the
// notice line that tells a success, the dialogs that tell a failure, the loading indicator, drops and the
// host's File menu.
#include "ui/peq_page/EqFileExchange.h"
#include "tests/support/DropFiles.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/WriteFile.h"
#include "tests/ui/peq_page/PanelFixture.h"
#include "ui/controller/DrcdreController.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/VolumeController.h"
#include "ui/eqtext/ParametricEqWriter.h"
#include "ui/eqtext/TargetCurveReader.h"
#include "ui/fit/TargetFit.h"
#include "ui/fit/TargetFitReport.h"
#include "ui/generated/intl/S.h"
#include "ui/model/BiquadDesign.h"
#include "ui/model/PeqPostList.h"
#include "ui/peq_page/EqBottomGreyButton.h"
#include "ui/peq_page/ImportPreviewDialog.h"
#include "ui/peq_page/ImportPreviewGraph.h"
#include "ui/peq_page/PageStyle.h"
#include "ui/peq_page/PeqGraph.h"
#include "ui/peq_page/TargetFitFlow.h"
#include "ui/util/EqCurveUtil.h"
#include "ui/util/FileDialogFolder.h"
#include "ui/util/RegularFile.h"
#include "ui/view/LoadingOverlay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QInputDialog>
#include <QLabel>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gmock/gmock.h>

namespace dsp_panel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Answers the file dialogs with the paths the test sets and remembers how it was asked.
struct PickerScript {
    // Left empty, this path is what the picker answers, and the flows take an empty answer as a
    // cancelled dialog. The tests of a cancelled export or import therefore set nothing.
    QString savePath;
    QString openPath;
    // Requests stay here in the order they were asked. A test that asks more than once and checks
    // the count has to clear the list between rounds, as the filter test does.
    std::vector<FileDialogRequest> saves;
    std::vector<FileDialogRequest> opens;

    std::vector<QString> saveTitles() const { return titles(saves); }
    std::vector<QString> openTitles() const { return titles(opens); }
    static std::vector<QString> titles(const std::vector<FileDialogRequest>& requests) {
        std::vector<QString> result;
        for (const FileDialogRequest& request : requests)
            result.push_back(request.title);
        return result;
    }
};

// The flows own the picker through a unique_ptr, so a test cannot reach it after handing it over.
// It works through a script shared with the fixture instead: the test changes the paths there
// before a click and reads the recorded requests afterwards.
class ScriptedPicker final : public EqFilePicker {
public:
    explicit ScriptedPicker(std::shared_ptr<PickerScript> script) : script_(std::move(script)) {}
    QString saveFilePath(QWidget*, const FileDialogRequest& request) override {
        // The request is recorded before the answer is given, so a dialog that the test cancels
        // with an empty path still leaves its title, its filters and its proposed name to check.
        script_->saves.push_back(request);
        return script_->savePath;
    }
    QString openFilePath(QWidget*, const FileDialogRequest& request) override {
        script_->opens.push_back(request);
        return script_->openPath;
    }

private:
    std::shared_ptr<PickerScript> script_;
};

// A file that cannot be opened reads as an empty array, just as an empty file does. A caller can
// tell a missing export only by comparing with content it knows to be there.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The reference for the settings format, kept as a file among the test data. Several tests compare
// an export with it byte for byte, so a change to the start-up values or to the way the XML is
// written has to be made in that file too.
QByteArray expectedStartupFile() {
    return readAll(QStringLiteral(Z83_TEST_DATA_DIR "/startup_export.xml"));
}

class EqFileExchangeTest : public testing::PanelFixture {
protected:
    // The base class goes first because the page, the loading indicator, the registry and the
    // messenger used below come from it. The flows it may have set are then replaced by ones that
    // ask the scripted picker, so a click on a button opens no real file dialog.
    void SetUp() override {
        PanelFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        page().setFileFlows(std::make_unique<EqFileExchange>(
            page(), *app->loading(), registry, messenger.ui(), std::make_unique<ScriptedPicker>(script),
            [this](const QString& fileName, const target_curve::TargetCurve& measurement) {
                measurements.emplace_back(fileName, measurement);
            }));
        // Cleared last, so whatever the set-up logged is gone and a test can compare the whole log
        // with the exact lines its own action writes.
        log.clear();
    }

    // Sends a real mouse click and then lets the queued events run. An export is finished when
    // this returns. An import may still be under way, so tests follow it with one of the waits
    // below; a test that must see the state before the import runs cannot use this helper.
    void click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        testsupport::drainEvents();
    }
    // The one result dialog now open, which must offer only Confirm; empty when none or several are open.
    QString resultMessage() const {
        // Anything but a single dialog without a Cancel button gives a placeholder such as "<0
        // dialogs>" or "<2 dialogs>". It equals no expected message, so the comparison fails and
        // shows the count. A lone dialog that does offer Cancel gives "<1 dialogs>".
        const auto open = dialogs();
        if (open.size() != 1 || open[0]->cancelButton() != nullptr)
            return QStringLiteral("<%1 dialogs>").arg(open.size());
        return open[0]->message();
    }
    // Waits until the import started by the flow has shown its failure.
    bool waitForResult() {
        return testsupport::processEventsUntil([this] { return !dialogs().empty(); });
    }
    // The notice line's text while it shows, else empty.
    QString notice() const { return page().notice()->isVisibleTo(&page()) ? page().notice()->text() : QString(); }
    // Waits until the import started by the flow has told its success in the notice line.
    bool waitForNotice() {
        // An open dialog ends the wait as well, so an import that fails is reported at once
        // instead of after the time limit. The second condition then turns that case into false,
        // because only a notice counts as success.
        return testsupport::processEventsUntil([this] { return !notice().isEmpty() || !dialogs().empty(); }) &&
               !notice().isEmpty();
    }
    // Drops the result of dropFiles, which suits drops that are refused on purpose. A test that
    // needs to know that the drop was taken calls dropFiles itself and asserts on it.
    void drop(const QStringList& paths) { testsupport::dropFiles(page(), paths); }
    QString writeFile(const QString& name, const QByteArray& bytes) const {
        return testsupport::writeFile(dir.filePath(name), bytes);
    }
    // A file that bypasses the equaliser and sets band 2 to +6 dB.
    QString bypassFile(const QString& name) const {
        // The file stores the gain as 150, which the tests read back as 6.0 dB. Its two changes,
        // the bypass and band 2, are the ones nothingImported() looks for, so the two functions
        // have to be changed together.
        return writeFile(name, "<Tarn_DSP><module><eqGroup><param>-1</param><param>1</param><eqList>"
                               "<eq index=\"2\"><param name=\"gain\">150</param></eq></eqList></eqGroup></module>"
                               "<module><param name=\"volume\">240</param></module></Tarn_DSP>");
    }
    // Looks at the bypass and at the gain of band 2, the values that bypassFile() would change.
    // Both are off or zero at the start, so a true result after importing such a file means that
    // it had no effect there.
    bool nothingImported() const {
        const auto& peq = controller<PeqController>();
        return !peq.isBypassed() && peq.peqList()[2]->gain == 0.0;
    }

    // The import previews open over the panel.
    std::vector<ImportPreviewDialog*> previews() const {
        // Looks through the whole tree under the panel but keeps visible dialogs only. A preview
        // that has been closed and still waits for its deletion is not counted, so a test can
        // check that none is open right after Apply or Cancel.
        std::vector<ImportPreviewDialog*> open;
        for (ImportPreviewDialog* dialog : app->findChildren<ImportPreviewDialog*>()) {
            if (dialog->isVisible())
                open.push_back(dialog);
        }
        return open;
    }
    // The same search for any dialog type. The tests use it for Qt's own QInputDialog and
    // QProgressDialog, which the fit opens to ask for a column and to show its progress.
    template <typename Dialog>
    std::vector<Dialog*> visibleOnes() const {
        std::vector<Dialog*> open;
        for (Dialog* dialog : app->findChildren<Dialog*>()) {
            if (dialog->isVisible())
                open.push_back(dialog);
        }
        return open;
    }
    template <typename Dialog>
    bool visible() const {
        return !visibleOnes<Dialog>().empty();
    }
    // A count other than one is recorded as a failure but does not stop the test. With none open
    // the result is null, so callers first wait for the dialog or check the pointer before they
    // use it.
    template <typename Dialog>
    Dialog* visibleOne() const {
        const auto open = visibleOnes<Dialog>();
        EXPECT_EQ(open.size(), 1u);
        return open.empty() ? nullptr : open.front();
    }
    // Watches for a preview and nothing else. If the import ends in a failure dialog instead, the
    // wait runs to its time limit and then returns false.
    bool waitForPreview() {
        return testsupport::processEventsUntil([this] { return !previews().empty(); });
    }
    // A headphone correction: a preamp, a peak and a shelf, and an OFF filter.
    QString correctionFile(const QString& name) const {
        // The importer counts this file as two filters and one skipped line: filters 1 and 2 are
        // ON, filter 3 is OFF. The preview and the log tests depend on these counts, and the
        // volume test on the preamp of -6.3 dB.
        return writeFile(name, "Preamp: -6.3 dB\n"
                               "Filter 1: ON PK Fc 21 Hz Gain 6.75 dB Q 1.10\n"
                               "Filter 2: ON LSC Fc 105 Hz Gain 5.45 dB Q 0.70\n"
                               "Filter 3: OFF PK Fc 1000 Hz Gain 0.0 dB Q 1.00\n");
    }
    // Copies the bands by value. A list taken before an import is a true snapshot and does not
    // change with the controller, so it can be compared with a second call afterwards.
    std::vector<Peq> bands() const {
        std::vector<Peq> copies;
        for (const auto& band : controller<PeqController>().peqList())
            copies.push_back(*band);
        return copies;
    }

    std::shared_ptr<PickerScript> script = std::make_shared<PickerScript>();
    // What the flows handed on to the Measure window's correction: the file's name and its measurement.
    std::vector<std::pair<QString, target_curve::TargetCurve>> measurements;
    // Holds the files the tests write and is removed with its contents when the fixture goes. Some
    // tests compare its full listing, so a helper that left an extra file here would break them.
    QTemporaryDir dir;
};

TEST_F(EqFileExchangeTest, ExportWritesTheStartUpStateByteForByte) {
    script->savePath = dir.filePath(QStringLiteral("dsp_export.xml"));
    const QDate today = QDate::currentDate();
    click(page().exportButton());
    EXPECT_THAT(script->saveTitles(), ElementsAre(QStringLiteral("Export settings")));
    ASSERT_EQ(script->saves.size(), 1u);
    EXPECT_EQ(script->saves[0].proposedName,
              QStringLiteral("dsp_export_") + today.toString(Qt::ISODate) + QStringLiteral(".xml"));
    EXPECT_EQ(readAll(script->savePath), expectedStartupFile());
    EXPECT_TRUE(dialogs().empty()) << "a success opens no dialog";
    EXPECT_EQ(notice(), QStringLiteral("Exported to dsp_export.xml"));
    EXPECT_EQ(page().notice()->toolTip(), script->savePath) << "the whole path is at hand";
    // ElementsAre demands exactly these lines in this order: the chosen path is logged first, then
    // the export itself. One more line from the flow makes the test fail.
    EXPECT_THAT(log, ElementsAre("outputfile:" + script->savePath.toStdString(), "export text"));
}

// Each dialog says what it does, and the import offers every kind of file together first, then each kind,
// then any file; the export's filters each name the format written.
TEST_F(EqFileExchangeTest, FileDialogsSayWhatTheyDoAndListTheirFiltersInOrder) {
    const struct {
        const char* name;
        std::int64_t locale;  // the host's code: 1 Chinese, 2 English
        bool exporting;
        const char* title;
        std::vector<const char*> filters;
    } cases[] = {
        {"export, English", 2, true, "Export settings", {"Equaliser settings (*.xml)", "Parametric EQ text (*.txt)"}},
        {"import, English",
         2,
         false,
         "Import settings or EQ file",
         {"All supported files (*.xml *.txt *.csv)", "Equaliser settings (*.xml)", "Parametric EQ text (*.txt)",
          "Target curve (GraphicEQ or table) (*.txt *.csv)", "All files (*)"}},
        {"export, Chinese", 1, true, "导出设置", {"均衡器设置 (*.xml)", "参数 EQ 文本 (*.txt)"}},
        {"import, Chinese",
         1,
         false,
         "导入设置或 EQ 文件",
         {"所有支持的文件 (*.xml *.txt *.csv)", "均衡器设置 (*.xml)", "参数 EQ 文本 (*.txt)",
          "目标曲线（GraphicEQ 或表格） (*.txt *.csv)", "所有文件 (*)"}},
    };
    for (const auto& c : cases) {
        // The language changes while the same flows stay in place, so the titles and filters have
        // to be looked up when the dialog is asked for. Texts fixed when the flows were made would
        // fail from the first Chinese case on.
        hostSendsLocale(channel::Value{c.locale});
        // Both lists are emptied, so the count of one below speaks of this round only. The
        // script's paths stay empty throughout, which means that each dialog ends as cancelled and
        // no file is read or written.
        script->saves.clear();
        script->opens.clear();
        click(c.exporting ? page().exportButton() : page().importButton());
        const auto& asked = c.exporting ? script->saves : script->opens;
        ASSERT_EQ(asked.size(), 1u) << c.name;
        EXPECT_EQ(asked[0].title, QString::fromUtf8(c.title)) << c.name;
        QStringList filters;
        for (const char* filter : c.filters)
            filters.append(QString::fromUtf8(filter));
        EXPECT_EQ(asked[0].filters, filters) << c.name;
    }
    EXPECT_TRUE(dialogs().empty()) << "both dialogs were cancelled";
}

// The notice line has the room the buttons leave, on two lines, and moves nothing: an export's notice with
// today's proposed name is read whole at the smallest window and a large one, in both languages. Z83_SCREENSHOT_DIR set
// (scripts/screenshot sets it): each is also saved as a picture.
TEST_F(EqFileExchangeTest, AnExportsNoticeFitsBesideTheButtonsInBothLanguages) {
    // Inside a frame, as in the host's window, the panel takes any size down to the smallest window; on its
    // own it would keep its layout's minimum width.
    QWidget frame;
    app->setParent(&frame);
    // Takes the panel out of the frame before the frame is destroyed. A QWidget deletes its
    // children, and the fixture still owns the panel, so without this it would be deleted twice.
    // Being declared after the frame it is destroyed first, also when an ASSERT leaves the test
    // early.
    const struct Unframe {
        MyApp& app;
        ~Unframe() { app.setParent(nullptr); }
    } unframe{*app};
    // The minimum the layout gave the panel while it was a window of its own.
    app->setMinimumSize(0, 0);
    frame.show();
    // Setting a parent hides a widget, so the panel has to be shown again itself. Showing the
    // frame alone would leave it hidden.
    app->show();
    script->savePath = dir.filePath(proposedExportName(QDate::currentDate()));
    for (const auto& [code, language] : {std::pair{std::int64_t{2}, "en"}, std::pair{std::int64_t{1}, "zh_CN"}}) {
        hostSendsLocale(channel::Value{code});
        for (const QSize size : {QSize(960, 540), QSize(1920, 1080)}) {
            const std::string name =
                "notice_export_" + std::to_string(size.width()) + "x" + std::to_string(size.height()) + "_" + language;
            // No layout ties the panel to the frame, so both are given the size. The events are
            // then drained so that the page lays itself out before any geometry is read.
            frame.resize(size);
            app->setGeometry(QRect(QPoint(0, 0), size));
            testsupport::drainEvents();
            // Stops here if a minimum size kept the panel larger than asked. The room measured
            // below would then belong to another window size and the result would mean nothing.
            ASSERT_EQ(app->size(), size) << name;
            // Taken after the resize and before the click, so a difference afterwards can only
            // come from what the export did to the layout.
            const QRect graph = page().graph()->geometry();
            click(page().exportButton());
            QLabel* line = page().notice();
            EXPECT_EQ(page().graph()->geometry(), graph) << name << ": a notice moved the graph";
            ASSERT_FALSE(notice().isEmpty()) << name;
            EXPECT_TRUE(notice().endsWith(QFileInfo(script->savePath).fileName())) << name;
            const QRect room = line->contentsRect();
            // Lays the text out with word wrap inside the room the label has. A word too long for
            // a line makes the rectangle wider than the room, and too many lines make it taller,
            // so the two checks below catch both ways of being cut off.
            const QRect needed = line->fontMetrics().boundingRect(room, Qt::TextWordWrap, line->text());
            EXPECT_LE(needed.width(), room.width()) << name << ": " << line->text().toStdString();
            EXPECT_LE(needed.height(), room.height()) << name << ": " << line->text().toStdString();
            if (const QByteArray folder = qgetenv("Z83_SCREENSHOT_DIR"); !folder.isEmpty()) {
                EXPECT_TRUE(app->grab().save(QString::fromUtf8(folder) + QLatin1Char('/') +
                                             QString::fromStdString(name) + QStringLiteral(".png")));
            }
        }
    }
}

// A settings import whose format clamped or skipped values names them in a message, a list no notice line holds;
// a text import's notice counts the filters its preview named. Both read whole in both languages.
TEST_F(EqFileExchangeTest, AnImportThatChangedValuesNamesThemInAMessageAndItsNoticeFits) {
    QWidget frame;
    app->setParent(&frame);
    // As in the export's test, this frees the panel from the frame before the frame's destructor
    // could delete it.
    const struct Unframe {
        MyApp& app;
        ~Unframe() { app.setParent(nullptr); }
    } unframe{*app};
    app->setMinimumSize(0, 0);
    frame.show();
    app->show();
    // Each entry tries one limit. Index 31 lies past the last of the 31 bands, which count from 0,
    // and is skipped. Index 30 is the last band, and its gain of 9999 and frequency of 400 are
    // pulled to the nearest value allowed there. Both release times of 45 end at 32.
    script->openPath = writeFile(
        QStringLiteral("clamped.xml"),
        "<Tarn_DSP><module><eqGroup><param/><param>0</param><eqList><eq index=\"31\"/>"
        "<eq index=\"30\"><param name=\"gain\">9999</param><param name=\"freq\">400</param></eq></eqList>"
        "</eqGroup></module><module><param name=\"volume\">240</param><compressor><param name=\"release\">45</param>"
        "</compressor><limiter><param name=\"release\">45</param></limiter></module></Tarn_DSP>");
    const std::pair<std::int64_t, const char*> languages[] = {{2, "en"}, {1, "zh_CN"}};
    // The two numbers 31 mean different bands. "Band index 31" is the file's own index, which does
    // not exist, while "band 31" is index 30 counted from 1. Frequency comes before gain here
    // although the file gives them the other way round.
    const QString expected[] = {
        QStringLiteral("Import successful; band index 31 skipped, band 31 freq 400 set to 20600, band 31 gain 9999 set "
                       "to 12, compressor release 45 set to 32, limiter release 45 set to 32"),
        QStringLiteral("导入成功；已跳过频段序号 31，第 31 段 freq 400 改为 20600，第 31 段 gain 9999 改为 12，"
                       "compressor release 45 改为 32，limiter release 45 改为 32")};
    for (std::size_t l = 0; l < std::size(languages); ++l) {
        const auto& [code, language] = languages[l];
        hostSendsLocale(channel::Value{code});
        for (const QSize size : {QSize(960, 540), QSize(1920, 1080)}) {
            const std::string name =
                "notice_import_" + std::to_string(size.width()) + "x" + std::to_string(size.height()) + "_" + language;
            frame.resize(size);
            app->setGeometry(QRect(QPoint(0, 0), size));
            testsupport::drainEvents();
            // The same file is imported in all four rounds, and the full list is expected again in
            // each. The message therefore has to come from what the file says, not from what
            // changed in the device, which holds these values after the first round.
            click(page().importButton());
            // The message stands over the window the panel is in.
            const auto open = [&frame] { return testsupport::openDialogs(frame); };
            ASSERT_TRUE(testsupport::processEventsUntil([&] { return !open().empty(); })) << name;
            CommonDialog* dialog = open().back();
            EXPECT_NE(notice(), dialog->message()) << name << ": the list is not cut into the notice line";
            EXPECT_EQ(dialog->message(), expected[l]) << name;
            if (const QByteArray folder = qgetenv("Z83_SCREENSHOT_DIR"); !folder.isEmpty()) {
                QImage picture = frame.grab().toImage();
                // The dialog's own picture is painted over the frame's at the place where it
                // stands, so the saved image shows the two together.
                QPainter painter(&picture);
                painter.drawPixmap(dialog->mapTo(&frame, QPoint(0, 0)), dialog->grab());
                painter.end();
                EXPECT_TRUE(picture.save(QString::fromUtf8(folder) + QLatin1Char('/') + QString::fromStdString(name) +
                                         QStringLiteral(".png")));
            }
            // The dialog has to be gone before the next round. Otherwise the wait for an open
            // dialog would be met at once by the old one, whose text is in the language of the
            // round before.
            QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
            ASSERT_TRUE(testsupport::processEventsUntil([&] { return open().empty(); })) << name;

            // Puts the notice of a text import straight into the line, with a count of two skipped
            // filters, so its room can be measured without running such an import and its preview.
            page().showNotice(S::of().import_success_filters_skipped(2));
            QLabel* line = page().notice();
            const QRect room = line->contentsRect();
            const QRect needed = line->fontMetrics().boundingRect(room, Qt::TextWordWrap, line->text());
            EXPECT_LE(needed.width(), room.width()) << name << ": " << line->text().toStdString();
            EXPECT_LE(needed.height(), room.height()) << name << ": " << line->text().toStdString();
        }
    }
}

TEST_F(EqFileExchangeTest, ExportReplacesAnExistingFileWhole) {
    // The old content is 20000 bytes of "x". Any part of it left in the file, before or after the
    // new text, would break the byte comparison.
    script->savePath = writeFile(QStringLiteral("old.xml"), QByteArray(20000, 'x'));
    click(page().exportButton());
    EXPECT_EQ(readAll(script->savePath), expectedStartupFile());
    // Only the one name is listed, so the export has left no second visible file beside the one it
    // replaced.
    EXPECT_THAT(QDir(dir.path()).entryList(QDir::Files), ElementsAre(QStringLiteral("old.xml")));
}

TEST_F(EqFileExchangeTest, ExportWithoutXmlExtensionGetsIt) {
    // The names show that an extension counts only in lower case and only at the end:
    // "dsp_export.XML" and "dsp_export.TXT" are not recognised, and in "dsp_export.txt.csv" the
    // ".txt" is not last. All four are written as XML.
    for (const char* name : {"dsp_export", "dsp_export.XML", "dsp_export.TXT", "dsp_export.txt.csv"}) {
        script->savePath = dir.filePath(QString::fromLatin1(name));
        click(page().exportButton());
        // The extension is added to the whole name and replaces nothing, so "dsp_export.TXT"
        // becomes "dsp_export.TXT.xml". The notice must give this name and not the one that was
        // chosen.
        const QString written = script->savePath + QStringLiteral(".xml");
        EXPECT_EQ(notice(), "Exported to " + QFileInfo(written).fileName()) << name;
        EXPECT_TRUE(dialogs().empty()) << name;
        EXPECT_EQ(readAll(written), expectedStartupFile()) << name;
    }
    EXPECT_THAT(QDir(dir.path()).entryList(QDir::Files),
                UnorderedElementsAre(QStringLiteral("dsp_export.TXT.xml"), QStringLiteral("dsp_export.XML.xml"),
                                     QStringLiteral("dsp_export.txt.csv.xml"), QStringLiteral("dsp_export.xml")));
}

TEST_F(EqFileExchangeTest, ExportCancelledDoesNothing) {
    click(page().exportButton());
    EXPECT_TRUE(dialogs().empty());
    EXPECT_TRUE(notice().isEmpty());
    // Not even the line with the chosen path is logged, so the flow must stop at the empty answer
    // before it does anything with it.
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(EqFileExchangeTest, ExportToAnUnwritablePlaceShowsExportFailAndLeavesNoFile) {
    // A folder whose name ends in .xml passes as far as the name goes. Only a look at what stands
    // at that path can refuse it.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.xml")));
    const std::pair<QString, QString> cases[] = {
        {dir.filePath(QStringLiteral("no/such/folder/dsp_export.xml")),
         QStringLiteral("The file could not be written: the disk may be full or the folder read-only. A file that "
                        "was there is kept as it was.")},
        {dir.filePath(QStringLiteral("taken.xml")), QStringLiteral("It is a folder, a pipe or a device, not a file.")},
        {dir.filePath(QStringLiteral("pipe.xml")), QStringLiteral("It is a folder, a pipe or a device, not a file.")},
    };
    // Opening a pipe for writing waits until someone reads from it, and nobody does here. The
    // export has to find out what the path is before it opens it for writing, or the call would
    // hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.xml"))).constData(), 0644), 0);
    for (const auto& [path, reason] : cases) {
        script->savePath = path;
        // Guards against an export that blocks, as one into the pipe could. It is made anew for
        // each path, so its text names the case that got stuck.
        const testsupport::Watchdog watchdog("the export to " + path.toStdString());
        click(page().exportButton());
        EXPECT_EQ(resultMessage(), QStringLiteral("Export fail\n") + reason) << path.toStdString();
        EXPECT_TRUE(notice().isEmpty()) << path.toStdString();
        // The dialogs are deleted by hand so that the next case starts with none. resultMessage()
        // would otherwise find two and return its placeholder.
        for (CommonDialog* dialog : dialogs())
            delete dialog;
    }
    // The folder and the pipe are not regular files and so are not listed under QDir::Files. An
    // empty list that includes hidden files means that no partial or temporary file was left by
    // the three attempts.
    EXPECT_THAT(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), IsEmpty());
}

TEST_F(EqFileExchangeTest, AnExportOnAFullDiskKeepsTheEarlierFileAndSaysSo) {
    script->savePath = dir.filePath(QStringLiteral("dsp_export.xml"));
    // This first export succeeds and puts the good file in place. The failing ones below must
    // leave it as it is, and the listing taken next shows what the folder holds without leftovers.
    click(page().exportButton());
    ASSERT_EQ(readAll(script->savePath), expectedStartupFile());
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    // A full disk may show itself when the bytes are written or only when they are flushed to the
    // disk. The earlier file must survive both, so it may not be replaced before the flush has
    // succeeded.
    for (const auto step : {regular_file::WriteStep::write, regular_file::WriteStep::sync}) {
        // The hook returns ENOSPC at the chosen step and 0, meaning no error, at the others. It
        // goes out of scope at the end of the round, so the next round starts with its own fault
        // only.
        const regular_file::ScopedWriteFault full(
            [step](regular_file::WriteStep reached, const std::string&) { return reached == step ? ENOSPC : 0; });
        click(page().exportButton());
        EXPECT_EQ(resultMessage(), QStringLiteral("Export fail\nThe file could not be written: the disk may be full or "
                                                  "the folder read-only. A file that was there is kept as it was."));
        for (CommonDialog* dialog : dialogs())
            delete dialog;
    }
    EXPECT_EQ(readAll(script->savePath), expectedStartupFile());
    // Hidden files are compared too, so a temporary file left behind by a failed write would be
    // noticed even if its name starts with a dot.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before);
}

TEST_F(EqFileExchangeTest, DialogImportRunsBehindTheLoadingIndicatorAndTellsItsSuccessInTheNoticeLine) {
    script->openPath = bypassFile(QStringLiteral("settings.xml"));
    click(page().importButton());
    EXPECT_THAT(script->openTitles(), ElementsAre(QStringLiteral("Import settings or EQ file")));
    ASSERT_TRUE(waitForNotice());
    EXPECT_EQ(notice(), QStringLiteral("Import successful"));
    EXPECT_TRUE(dialogs().empty()) << "a success opens no dialog";
    EXPECT_FALSE(app->loading()->isVisible());
    EXPECT_TRUE(controller<PeqController>().isBypassed());
    EXPECT_EQ(controller<PeqController>().peqList()[2]->gain, 6.0);
    const std::string path = script->openPath.toStdString();
    // The order matters: the values are applied first, the bypass before band 2, and the indicator
    // is dismissed last. No other band is logged, since the file names just this one.
    EXPECT_THAT(log, ElementsAre("path:" + path, "import text:" + path, "isByPass:1.0",
                                 "EqBypassed set {eqBypassed: 1}", "setPeq:2", "loading dismiss"));
}

TEST_F(EqFileExchangeTest, TheLoadingIndicatorShowsUntilTheImportHasRun) {
    script->openPath = bypassFile(QStringLiteral("settings.xml"));
    // Calls the flow directly instead of clicking. The click helper drains the event loop, which
    // could run the import before the indicator is looked at.
    page().fileFlows()->importEq();
    EXPECT_TRUE(app->loading()->isVisible());
    EXPECT_TRUE(nothingImported()) << "the import runs on a later turn of the event loop";
    ASSERT_TRUE(waitForNotice());
    EXPECT_FALSE(app->loading()->isVisible());
}

TEST_F(EqFileExchangeTest, DialogImportOfADamagedFileShowsImportFail) {
    // The elements are opened and not closed, so the parser must reject the file as a whole. The
    // name is a good one, which means the failure comes from reading it and therefore later than
    // the click.
    script->openPath = writeFile(QStringLiteral("damaged.xml"), "<Tarn_DSP><module>");
    click(page().importButton());
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(resultMessage(), QStringLiteral("Import fail: damaged.xml\nThe file is not XML."));
    EXPECT_TRUE(notice().isEmpty());
    EXPECT_FALSE(app->loading()->isVisible());
    EXPECT_TRUE(nothingImported());
}

TEST_F(EqFileExchangeTest, DialogImportOfAnotherExtensionSaysWhichKindsCanBeImported) {
    // The content is the same as in the imports that succeed, and only the capitals in the
    // extension differ. The refusal therefore rests on the name alone, which is compared with
    // case.
    script->openPath = bypassFile(QStringLiteral("settings.XML"));
    click(page().importButton());
    // No wait is needed: the name is refused before an import is started, so the dialog is already
    // there after the click.
    EXPECT_EQ(resultMessage(),
              QStringLiteral("Import fail: settings.XML\nOnly .xml, .txt and .csv files can be imported."));
    EXPECT_FALSE(app->loading()->isVisible());
    EXPECT_TRUE(nothingImported());
    // An accepted import logs a "path:" line ahead of this one. Its absence shows that the file
    // was turned away before the import proper began.
    EXPECT_THAT(log, ElementsAre("import text:" + script->openPath.toStdString()));
}

TEST_F(EqFileExchangeTest, DialogImportCancelledDoesNothing) {
    click(page().importButton());
    EXPECT_TRUE(dialogs().empty());
    EXPECT_FALSE(app->loading()->isVisible());
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(EqFileExchangeTest, DropOfOneXmlFileImportsIt) {
    const QString path = bypassFile(QStringLiteral("dropped.xml"));
    drop({path});
    ASSERT_TRUE(waitForNotice());
    EXPECT_EQ(notice(), QStringLiteral("Import successful"));
    EXPECT_TRUE(dialogs().empty());
    EXPECT_TRUE(controller<PeqController>().isBypassed());
    // A drop is logged with a line of its own, in place of the "path:" and "import text:" lines of
    // an import through the dialog.
    EXPECT_EQ(log.front(), "Drop import path=" + path.toStdString());
}

TEST_F(EqFileExchangeTest, RefusedDropsShowImportFailAndApplyNothing) {
    // Two ways to be refused: one file with an extension in capitals, and two files at once,
    // although each of the two could be imported alone. The message gives the rule and names no
    // file, unlike the one for a file chosen in the dialog.
    const QStringList refused[] = {
        {bypassFile(QStringLiteral("upper.XML"))},
        {bypassFile(QStringLiteral("a.xml")), bypassFile(QStringLiteral("b.xml"))},
    };
    for (const QStringList& paths : refused) {
        drop(paths);
        testsupport::drainEvents();
        EXPECT_EQ(resultMessage(), QStringLiteral("Import fail\nDrop a single .xml, .txt or .csv file."))
            << paths.join(u' ').toStdString();
        for (CommonDialog* dialog : dialogs())
            delete dialog;
    }
    EXPECT_TRUE(nothingImported());
    // No call went out either, so a refused drop reaches neither the panel's state nor the other
    // side of the messenger.
    EXPECT_TRUE(calls.empty());
}

// An accepted drop's import runs on a later turn of the event loop: until then the indicator shows and
// nothing is told.
TEST_F(EqFileExchangeTest, OneXmlFileIsImportedBehindTheLoadingIndicator) {
    const QString path = bypassFile(QStringLiteral("settings.xml"));
    ASSERT_TRUE(testsupport::dropFiles(page(), {path}));
    EXPECT_TRUE(app->loading()->isVisible());
    EXPECT_TRUE(notice().isEmpty()) << "the outcome waits for the import";

    ASSERT_TRUE(waitForNotice());
    EXPECT_TRUE(controller<PeqController>().isBypassed());
    EXPECT_FALSE(app->loading()->isVisible());
    EXPECT_EQ(notice(), QStringLiteral("Import successful"));
    EXPECT_TRUE(dialogs().empty());
    EXPECT_THAT(log, ElementsAre("Drop import path=" + path.toStdString(), "isByPass:1.0",
                                 "EqBypassed set {eqBypassed: 1}", "setPeq:2", "loading dismiss"));
}

TEST_F(EqFileExchangeTest, OneTextFileIsImportedAndAFlowWithADialogOfItsOwnLeavesNoMessage) {
    const QString path = correctionFile(QStringLiteral("headphones.txt"));
    ASSERT_TRUE(testsupport::dropFiles(page(), {path}));
    EXPECT_TRUE(app->loading()->isVisible());

    ASSERT_TRUE(waitForPreview());
    EXPECT_FALSE(app->loading()->isVisible());
    // The preview itself tells the outcome, so no result dialog may stand beside it. In the log
    // below the indicator is dismissed after the file has been read, with two filters taken and
    // one skipped.
    EXPECT_TRUE(dialogs().empty());
    EXPECT_THAT(log,
                ElementsAre("Drop import path=" + path.toStdString(), "txt filters:2 skipped:1", "loading dismiss"));
}

TEST_F(EqFileExchangeTest, OneTargetCurveTableGoesToTheFlows) {
    QByteArray bytes;
    // Sixty rows in steps of a sixth of an octave: step 59 is at about 18.2 kHz, and the next
    // would be 20.48 kHz. The gains dip to -3 dB at 1 kHz and are back to about -1.1 dB one octave
    // away. With one gain column near 0 dB the file is fitted without a question.
    for (double f = 20; f < 20000; f *= std::exp2(1.0 / 6)) {
        const double octave = std::log2(f / 1000);
        bytes +=
            QByteArray::number(f, 'f', 2) + ',' + QByteArray::number(-3 * std::exp(-octave * octave), 'f', 3) + '\n';
    }
    ASSERT_TRUE(testsupport::dropFiles(page(), {writeFile(QStringLiteral("measurement.csv"), bytes)}));
    EXPECT_TRUE(app->loading()->isVisible());

    ASSERT_TRUE(waitForPreview());
    // Both kinds of text import end in the same dialog class. The title is what shows that the
    // table was fitted as a target curve and not read as a list of filters.
    EXPECT_EQ(previews().front()->windowTitle(), QStringLiteral("Fit to target curve"));
}

TEST_F(EqFileExchangeTest, HostFileMenuStartsTheSameFlows) {
    script->savePath = dir.filePath(QStringLiteral("menu.xml"));
    hostSends(EqFileExchange::kExportChannel, {});
    EXPECT_EQ(readAll(script->savePath), expectedStartupFile());
    EXPECT_EQ(notice(), QStringLiteral("Exported to menu.xml"));

    script->openPath = bypassFile(QStringLiteral("settings.xml"));
    hostSends(EqFileExchange::kImportChannel, {});
    // The export's notice still stands in the line, so waitForNotice() would return at once with
    // the old text. The wait is for the import's own words.
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return notice() == QStringLiteral("Import successful"); }));
    EXPECT_TRUE(dialogs().empty());
    EXPECT_TRUE(controller<PeqController>().isBypassed());
}

TEST_F(EqFileExchangeTest, ExportToATextFileWritesTheBandsInTheTextFormat) {
    // The extension picks the format: the same button that writes settings XML to a .xml file
    // writes filter lines to a .txt file. Only the equaliser bands are in it.
    script->savePath = dir.filePath(QStringLiteral("headphones.txt"));
    click(page().exportButton());
    EXPECT_EQ(notice(), QStringLiteral("Exported to headphones.txt"));
    EXPECT_TRUE(dialogs().empty());
    const QByteArray text = readAll(script->savePath);
    EXPECT_EQ(text.toStdString(), parametric_eq::writeParametricEq(bands()));
    EXPECT_TRUE(text.startsWith("Preamp: 0.0 dB\nFilter 1: ON PK Fc 20.1 Hz Gain 0.0 dB Q 1.00\n"))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("Filter 31: ON PK Fc 20200 Hz Gain 0.0 dB Q 1.00\n")) << text.toStdString();
    EXPECT_THAT(log, ElementsAre("outputfile:" + script->savePath.toStdString(), "export text"));
}

TEST_F(EqFileExchangeTest, ATextFileOpensThePreviewAndOnlyApplySendsIt) {
    script->openPath = correctionFile(QStringLiteral("correction.txt"));
    // The snapshot serves twice: it shows that the open preview has changed nothing, and it
    // supplies the part of each band that the file does not set and Apply has to keep.
    const auto before = bands();
    click(page().importButton());
    ASSERT_TRUE(waitForPreview());
    EXPECT_TRUE(dialogs().empty()) << "the preview comes in place of the result message";
    EXPECT_FALSE(app->loading()->isVisible());
    ImportPreviewDialog* preview = previews().front();
    std::vector<std::string> summary;
    for (const QString& line : preview->summary())
        summary.push_back(line.toStdString());
    EXPECT_THAT(summary,
                ElementsAre(::testing::StartsWith("Largest difference from 20 Hz to 20 kHz: "),
                            "Filters: 2, into bands 1 to 2; the other bands are set to 0 dB", "Skipped lines: 1"));
    ASSERT_NE(preview->preampBox(), nullptr);
    EXPECT_TRUE(preview->preampBox()->isChecked());
    // The bands need more headroom than the file's preamp says: their shelf and peak add up below 100 Hz.
    EXPECT_EQ(preview->preampBox()->text(), QStringLiteral("Set the volume for the headroom the bands need (-12.2 dB; "
                                                           "the file says -6.3 dB): 0.0 dB → -12.5 dB"));
    EXPECT_EQ(bands(), before);
    EXPECT_TRUE(calls.empty());

    click(preview->applyButton());
    EXPECT_TRUE(previews().empty());
    EXPECT_EQ(notice(), QStringLiteral("Import successful"));
    EXPECT_TRUE(dialogs().empty()) << "a success opens no dialog";
    // The file's numbers land on the nearest steps a band can take: 21 Hz becomes 20.9, 6.75 dB
    // becomes 6.8 and Q 1.10 becomes 1.12. In the next band 5.45 dB becomes 5.4 and Q 0.70 becomes
    // 0.71.
    EXPECT_EQ(bands()[0], (Peq{0, 20.9, 6.8, 1.12, before[0].s}));
    EXPECT_EQ(bands()[1], (Peq{1, 105, 5.4, 0.71, before[1].s}));
    EXPECT_EQ(bands()[2].gain, 0.0);
    // All 31 bands are sent although the file fills two of them, because the rest are set to 0 dB.
    // Sending the two alone would leave older gains in the device mixed with the new ones.
    ASSERT_TRUE(waitForCalls("update/peq", 31));
    ASSERT_TRUE(waitForCalls("update/volume", 1));
    // The box announced a change from 0.0 dB to -12.5 dB, and 215 is the number that this volume
    // is sent as.
    EXPECT_THAT(argumentsOf("update/volume"), ElementsAre(R"({"volume":215})"));
    const std::string path = script->openPath.toStdString();
    // Only the first four lines are compared. Apply has logged more by now, and those lines are
    // not part of what this test checks.
    EXPECT_THAT(std::vector<std::string>(log.begin(), log.begin() + 4),
                ElementsAre("path:" + path, "import text:" + path, "txt filters:2 skipped:1", "loading dismiss"));
}

TEST_F(EqFileExchangeTest, CancellingThePreviewSendsNothing) {
    script->openPath = correctionFile(QStringLiteral("correction.txt"));
    const auto before = bands();
    click(page().importButton());
    ASSERT_TRUE(waitForPreview());
    // Cancel must leave no trace at all: no message, no changed band and no call, even though the
    // file was read and understood in full.
    click(previews().front()->cancelButton());
    EXPECT_TRUE(previews().empty());
    EXPECT_TRUE(dialogs().empty());
    EXPECT_EQ(bands(), before);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EqFileExchangeTest, LeavingThePreampOutKeepsTheVolume) {
    const QString path = correctionFile(QStringLiteral("correction.txt"));
    drop({path});
    ASSERT_TRUE(waitForPreview());
    EXPECT_EQ(log.front(), "Drop import path=" + path.toStdString());
    ImportPreviewDialog* preview = previews().front();
    QCheckBox* box = preview->preampBox();
    // The click must hit the part of the check box that reacts, and its place depends on the
    // style. The option is filled from the box, the style is asked for the indicator's rectangle,
    // and the click goes to the middle of it.
    QStyleOptionButton option;
    option.initFrom(box);
    QTest::mouseClick(box, Qt::LeftButton, {},
                      box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center());
    EXPECT_FALSE(box->isChecked());
    click(preview->applyButton());
    EXPECT_EQ(notice(), QStringLiteral("Import successful"));
    EXPECT_TRUE(dialogs().empty()) << "a success opens no dialog";
    ASSERT_TRUE(waitForCalls("update/peq", 31));
    // Checked after all 31 band calls have arrived, so Apply has done its sending by then. The
    // file's preamp must show neither as a call nor in the volume kept by the controller.
    EXPECT_TRUE(argumentsOf("update/volume").empty());
    EXPECT_EQ(controller<VolumeController>().record().volume, 0.0);
}

// The reasons themselves are EqFileImportTest's table; here a parametric file and a target curve that
// cannot be read each end in the one result dialog, with no preview.
TEST_F(EqFileExchangeTest, ATextFileThatCannotBeImportedSaysWhichLine) {
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;
    } files[] = {
        {"crossover.txt", "Preamp: -1 dB\nFilter 1: ON HP Fc 80 Hz Q 0.7\n",
         "Import fail: crossover.txt\nLine 2: the filter type HP is not supported (only PK, LS and HS)."},
        {"steps.csv", "20 1\n40 2\n40 3\n",
         "Import fail: steps.csv\nLine 3: the frequency is not above the one before it."},
    };
    for (const auto& file : files) {
        script->openPath = writeFile(QString::fromLatin1(file.name), file.bytes);
        click(page().importButton());
        ASSERT_TRUE(waitForResult()) << file.name;
        EXPECT_EQ(resultMessage(), QString::fromUtf8(file.message)) << file.name;
        EXPECT_TRUE(previews().empty()) << file.name;
        EXPECT_FALSE(app->loading()->isVisible()) << file.name;
        for (CommonDialog* dialog : dialogs())
            delete dialog;
    }
    EXPECT_TRUE(calls.empty());
}

// A GraphicEQ line with the response of a low shelf and two peaks every 1/12 octave, "." decimals.
QByteArray graphicEqLine() {
    const auto& freqs = PeqPostList::eq_freq_list();
    const auto& qs = PeqPostList::eq_q_list();
    // The sections take their frequencies and Q values from the lists the bands themselves use.
    // The curve is thus one that the device can nearly reproduce, which is why the fit's test may
    // ask for an error as small as 0.05 dB. The last argument is 1 for the shelf and 0 for the
    // peaks.
    const std::vector<Coeff> sections = {BiquadDesign::getSectionsMatrix(3.0, freqs[80], qs[10], 1),
                                         BiquadDesign::getSectionsMatrix(-4.4, freqs[200], qs[22], 0),
                                         BiquadDesign::getSectionsMatrix(2.6, freqs[290], qs[30], 0)};
    std::vector<double> frequencies;
    // Gives 120 points, the last at about 19.3 kHz. The gains at these points are computed from
    // the three sections together, so overlapping parts add up as they would in the device.
    for (double f = 20; f < 20000; f *= std::exp2(1.0 / 12))
        frequencies.push_back(f);
    const auto gains = EqCurveUtil::getMultiFreq(sections, frequencies);
    QByteArray line = "GraphicEQ: ";
    for (std::size_t i = 0; i < frequencies.size(); ++i)
        line += QByteArray::number(frequencies[i], 'f', 1) + ' ' + QByteArray::number(gains[i], 'f', 2) + "; ";
    return line;
}

// The device's bands that the fit of `bytes` (column `column`) gives over `before`.
std::vector<Peq> fittedBands(const QByteArray& bytes, std::size_t column, const std::vector<Peq>& before) {
    // Runs the same reader and the same fit as the flow, so comparing the two needs the fit to
    // give equal bands for equal input. If the bytes do not read as a table, std::get throws and
    // the test fails here.
    const auto table = std::get<target_curve::TargetTable>(target_curve::readTargetFile(bytes.toStdString()));
    return target_fit::bandsAfterFit(target_fit::fitTarget(target_curve::curveOf(table, column)).bands, before);
}

TEST_F(EqFileExchangeTest, ATargetCurveIsFittedBehindAProgressDialogThenPreviewedAndApplySendsTheBands) {
    const QByteArray bytes = graphicEqLine();
    script->openPath = writeFile(QStringLiteral("GraphicEQ.txt"), bytes);
    const auto before = bands();
    click(page().importButton());
    // The fit may be over before its progress dialog appears, so either the progress or the
    // finished preview ends this wait. Waiting for the progress alone could fail on a fast
    // machine.
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return visible<QProgressDialog>() || !previews().empty(); }));
    ASSERT_TRUE(waitForPreview());
    EXPECT_FALSE(visible<QProgressDialog>());
    EXPECT_TRUE(dialogs().empty());
    EXPECT_FALSE(app->loading()->isVisible());
    ImportPreviewDialog* preview = previews().front();
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Fit to target curve"));
    EXPECT_EQ(preview->graph()->legendNames(),
              (QStringList{QStringLiteral("File's target"), QStringLiteral("Fitted EQ"), QStringLiteral("Error")}));
    // A target curve has no preamp to offer, so the preview has no check box for the volume. The
    // absence of a volume call after Apply, checked at the end, follows from this.
    EXPECT_EQ(preview->preampBox(), nullptr);
    const QStringList summary = preview->summary();
    ASSERT_EQ(summary.size(), 3);
    const QRegularExpression errors(
        QStringLiteral("^Error from 20 Hz to 20 kHz: RMS (\\d+\\.\\d\\d) dB, largest (\\d+\\.\\d\\d) dB$"));
    const auto match = errors.match(summary[0]);
    ASSERT_TRUE(match.hasMatch()) << summary[0].toStdString();
    // The pattern captures the RMS error as its first number. The limit also has to cover the
    // rounding of the file, which gives frequencies to 0.1 Hz and gains to 0.01 dB.
    EXPECT_LE(match.captured(1).toDouble(), 0.05);
    const int used = target_fit::usedBands(fittedBands(bytes, 0, before));
    EXPECT_GT(used, 0);
    EXPECT_EQ(summary[1],
              QStringLiteral("%1 of 31 bands used, in order of frequency; the other bands are set to 0 dB").arg(used));
    EXPECT_EQ(summary.mid(0, 2), [&] {
        // The same lines z83ctl prints for the same fit.
        const auto table = std::get<target_curve::TargetTable>(target_curve::readTargetFile(bytes.toStdString()));
        QStringList lines;
        for (const auto& line :
             target_fit::summaryLines(target_fit::reportOf(target_fit::fitTarget(target_curve::curveOf(table, 0)))))
            lines.append(QString::fromStdString(line));
        return lines;
    }());
    EXPECT_EQ(bands(), before);
    EXPECT_TRUE(calls.empty());

    click(preview->applyButton());
    EXPECT_EQ(notice(), QStringLiteral("Import successful"));
    EXPECT_TRUE(dialogs().empty()) << "a success opens no dialog";
    EXPECT_EQ(bands(), fittedBands(bytes, 0, before));
    ASSERT_TRUE(waitForCalls("update/peq", 31));
    EXPECT_TRUE(argumentsOf("update/volume").empty());
}

TEST_F(EqFileExchangeTest, AWiderTableAsksForTheGainColumnWithTheHeadersChoicePreselected) {
    QByteArray bytes = "frequency,raw,equalization\n";
    // The two gain columns differ clearly: "raw" climbs by 1 dB per octave, while "equalization"
    // is a dip of 3 dB at 1 kHz. A fit to the wrong column would give other bands and fail the
    // comparison at the end.
    for (double f = 20; f < 20000; f *= std::exp2(1.0 / 6)) {
        const double octave = std::log2(f / 1000);
        bytes += QByteArray::number(f, 'f', 2) + ',' + QByteArray::number(octave, 'f', 3) + ',' +
                 QByteArray::number(-3 * std::exp(-octave * octave), 'f', 3) + '\n';
    }
    script->openPath = writeFile(QStringLiteral("measurement.csv"), bytes);
    const auto before = bands();
    click(page().importButton());
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return visible<QInputDialog>(); }));
    auto* columns = visibleOne<QInputDialog>();
    EXPECT_EQ(columns->comboBoxItems(), (QStringList{QStringLiteral("raw"), QStringLiteral("equalization")}));
    // The second column is selected although "raw" comes first, so the choice follows the names in
    // the header and not their order. The test accepts it without touching it.
    EXPECT_EQ(columns->textValue(), QStringLiteral("equalization"));
    columns->accept();
    ASSERT_TRUE(waitForPreview());
    click(previews().front()->applyButton());
    // Columns are counted from 0 without the frequency, so index 1 is "equalization", the one
    // accepted above.
    EXPECT_EQ(bands(), fittedBands(bytes, 1, before));
}

// A room measured at about 78 dB SPL as a measurement program exports it (the column header in a
// comment), with a dip at 150 Hz that the correction would need about +10 dB to fill.
QByteArray roomMeasurement() {
    QByteArray bytes = "* Measurement data\n* Freq(Hz) SPL(dB) Phase(degrees)\n";
    // Rows come every 1/24 octave. At 150 Hz the dip takes the full 10 dB off, leaving about 68
    // dB, and around 3 kHz the level rises to about 81 dB. The third column is a constant 0.0,
    // which makes it a curve near 0 dB when it is chosen.
    for (double f = 20; f <= 20000; f *= std::exp2(1.0 / 24)) {
        const double octave = std::log2(f / 150);
        const double spl = 78 - 10 * std::exp(-octave * octave / 0.1) + 3 * std::exp(-std::pow(std::log2(f / 3000), 2));
        bytes += QByteArray::number(f, 'f', 3) + ' ' + QByteArray::number(spl, 'f', 3) + " 0.0\n";
    }
    return bytes;
}

// A table at absolute level is no curve for the bands to follow: the column chosen decides, and a
// measurement goes to its correction in the Measure window, with nothing fitted, previewed or sent here.
TEST_F(EqFileExchangeTest, AMeasurementGoesToItsCorrectionAndATargetColumnIsFitted) {
    const QByteArray room = roomMeasurement();
    const auto table = std::get<target_curve::TargetTable>(target_curve::readTargetFile(room.toStdString()));
    QByteArray bare;  // the same measurement without a header: one column, no question
    // Written with the three decimals that the measurement has, so the frequencies and levels read
    // back as the same numbers. That lets the bare file be compared with the same curve as the
    // full export further down.
    for (std::size_t i = 0; i < table.frequencies.size(); ++i)
        bare += QByteArray::number(table.frequencies[i], 'f', 3) + '\t' +
                QByteArray::number(table.columns[0][i], 'f', 3) + '\n';
    struct Case {
        const char* name;
        const char* file;
        QByteArray bytes;
        std::optional<QString> column;  // the column chosen in the question; none: no question
        bool measurement;
    };
    const Case cases[] = {
        {"a measurement program's export, its SPL column", "room.txt", room, QStringLiteral("SPL(dB)"), true},
        {"its phase column, near 0 dB: a curve to follow", "room.txt", room, QStringLiteral("Phase(degrees)"), false},
        {"a bare table at 78 dB", "bare.txt", bare, std::nullopt, true},
    };
    const auto before = bands();
    for (const auto& c : cases) {
        // The list belongs to the fixture and grows with each measurement handed on. Without this
        // the wait in the next measurement case would end at once on the earlier entry.
        measurements.clear();
        script->openPath = writeFile(QString::fromLatin1(c.file), c.bytes);
        click(page().importButton());
        if (c.column) {
            ASSERT_TRUE(testsupport::processEventsUntil([this] { return visible<QInputDialog>(); })) << c.name;
            auto* columns = visibleOne<QInputDialog>();
            EXPECT_EQ(columns->comboBoxItems(),
                      (QStringList{QStringLiteral("SPL(dB)"), QStringLiteral("Phase(degrees)")}))
                << c.name;
            // The SPL column is offered as the choice in both questions. The phase case therefore
            // has to select its own column, which the next line does by name.
            EXPECT_EQ(columns->textValue(), QStringLiteral("SPL(dB)")) << c.name;
            columns->setTextValue(*c.column);
            columns->accept();
        }
        if (c.measurement) {
            ASSERT_TRUE(testsupport::processEventsUntil([this] { return !measurements.empty(); })) << c.name;
            // The flow ends once it has handed the measurement on (deleted as an event loop would delete it).
            EXPECT_TRUE(testsupport::processEventsUntil([this] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return !app->findChild<TargetFitFlow*>();
            })) << c.name;
            ASSERT_EQ(measurements.size(), 1U) << c.name;
            EXPECT_EQ(measurements[0].first, QString::fromLatin1(c.file)) << c.name;
            // The whole curve is handed on at its absolute level near 78 dB, with nothing
            // subtracted, and the file's name goes with it.
            EXPECT_EQ(measurements[0].second, target_curve::curveOf(table, 0)) << c.name;
            EXPECT_FALSE(visible<QProgressDialog>()) << c.name << ": nothing is fitted here";
            EXPECT_TRUE(previews().empty()) << c.name;
        } else {
            ASSERT_TRUE(waitForPreview()) << c.name;
            EXPECT_TRUE(measurements.empty()) << c.name;
            EXPECT_EQ(previews().front()->windowTitle(), QStringLiteral("Fit to target curve")) << c.name;
            // Cancelled so that the phase case leaves the bands as they were. The checks shared by
            // all cases below compare with the state before the loop.
            click(previews().front()->cancelButton());
        }
        EXPECT_TRUE(dialogs().empty()) << c.name;
        EXPECT_EQ(bands(), before) << c.name;
        EXPECT_TRUE(calls.empty()) << c.name;
    }
}

// The fit's question, its progress and its preview grow with the window as the panel's text does: a
// window of its own takes no font from the panel.
TEST_F(EqFileExchangeTest, TheFitsDialogsFollowTheDesignScale) {
    QByteArray bytes = "frequency,raw,equalization\n";
    for (double f = 20; f < 20000; f *= std::exp2(1.0 / 6)) {
        const double octave = std::log2(f / 1000);
        bytes += QByteArray::number(f, 'f', 2) + ",0.5," + QByteArray::number(-3 * std::exp(-octave * octave), 'f', 3) +
                 '\n';
    }
    script->openPath = writeFile(QStringLiteral("target.csv"), bytes);
    // QFontInfo gives the size of the font really in use, while the widget's QFont holds only what
    // was asked for and may have no pixel size at all.
    const auto pixels = [](const QWidget* widget) { return QFontInfo(widget->font()).pixelSize(); };
    struct Seen {
        int question = 0;
        int progress = 0;
        int apply = 0;
        int summary = 0;
    };
    // Runs one whole import at the given window size and notes the text sizes on the way: the
    // column question, the progress if it shows, and the preview. It cancels at the end, so the
    // second run starts from the same state.
    const auto importAt = [&](QSize size) {
        app->resize(size);
        testsupport::drainEvents();
        Seen seen;
        click(page().importButton());
        EXPECT_TRUE(testsupport::processEventsUntil([this] { return visible<QInputDialog>(); }));
        auto* question = visibleOne<QInputDialog>();
        // Without a question there is nothing to measure. The zeros returned here make the
        // comparisons below fail, where going on would dereference a null pointer.
        if (!question)
            return seen;
        seen.question = pixels(question->findChild<QComboBox*>());
        question->accept();
        EXPECT_TRUE(
            testsupport::processEventsUntil([this] { return visible<QProgressDialog>() || !previews().empty(); }));
        if (auto open = visibleOnes<QProgressDialog>(); !open.empty())
            seen.progress = pixels(open.front()->findChild<QLabel*>());
        EXPECT_TRUE(waitForPreview());
        ImportPreviewDialog* preview = previews().front();
        // A widget gets its final font when it is polished. Doing this for the dialog and all its
        // children first makes sure that the sizes read next are the ones shown.
        preview->ensurePolished();
        for (QWidget* child : preview->findChildren<QWidget*>())
            child->ensurePolished();
        seen.apply = pixels(preview->applyButton());
        seen.summary = pixels(preview->findChild<QLabel*>());
        click(preview->cancelButton());
        return seen;
    };
    // The second window is twice the first in both directions, so each text has to be exactly
    // twice as large. The first is the design size, at which the dialogs use their nominal text
    // size unscaled.
    const Seen design = importAt({1920, 1080});
    const Seen large = importAt({3840, 2160});
    constexpr int kDesignText = static_cast<int>(page_style::kDialogTextPx);
    EXPECT_EQ(design.question, kDesignText);
    EXPECT_EQ(design.apply, kDesignText);
    EXPECT_EQ(design.summary, kDesignText);
    EXPECT_EQ(large.question, 2 * design.question);
    EXPECT_EQ(large.apply, 2 * design.apply);
    EXPECT_EQ(large.summary, 2 * design.summary);
    // The fit may end before its progress shows; when it shows, its text is the dialogs' too.
    for (const int progress : {design.progress, large.progress})
        EXPECT_TRUE(progress == 0 || progress == design.question || progress == large.question) << progress;
}

TEST_F(EqFileExchangeTest, CancellingTheFitOpensNothingAndSendsNothing) {
    script->openPath = writeFile(QStringLiteral("GraphicEQ.txt"), graphicEqLine());
    const auto before = bands();
    click(page().importButton());
    // Here the progress dialog has to appear, since its button is what the test presses. A preview
    // does not end this wait, unlike in the other tests of the fit.
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return visible<QProgressDialog>(); }));
    auto* cancel = visibleOne<QProgressDialog>()->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    click(cancel);
    // The flow object has to go away as well. Once it no longer exists there is nothing left that
    // could open a preview, and the events drained next would bring up anything still queued
    // before the checks are made.
    EXPECT_TRUE(testsupport::processEventsUntil([this] { return !app->findChild<TargetFitFlow*>(); }));
    testsupport::drainEvents();
    EXPECT_TRUE(previews().empty());
    EXPECT_TRUE(dialogs().empty());
    EXPECT_EQ(bands(), before);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace dsp_panel
