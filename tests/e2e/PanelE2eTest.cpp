// The whole program as a user meets it: the host's window with the panel, the serial link and the
// device simulator, driven through real widget events. Every edit is checked where it matters,
// in the device's registers; throttles run on real time, so the tests wait for conditions.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <cmath>

#include "sim/Presets.h"
#include "tests/e2e/PanelFixture.h"
#include "ui/controller/CompressorController.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/DeviceStatusController.h"
#include "ui/controller/DrcdreController.h"
#include "ui/controller/EditHistory.h"
#include "ui/controller/LimiterController.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/PresetsController.h"
#include "ui/controller/VolumeController.h"
#include "ui/fit/TargetFit.h"
#include "ui/generated/intl/S.h"
#include "ui/main/MyApp.h"
#include "ui/model/BiquadDesign.h"
#include "ui/model/PeqPostList.h"
#include "ui/peq_page/CustomPopupMenu.h"
#include "ui/peq_page/EqBottomGreyButton.h"
#include "ui/peq_page/EqFileExchange.h"
#include "ui/peq_page/ImportPreviewDialog.h"
#include "ui/peq_page/PEQPage.h"
#include "ui/peq_page/PeqGraph.h"
#include "ui/sounds/SnapshotStore.h"
#include "ui/util/EqCurveUtil.h"
#include "ui/view/BandStrip.h"
#include "ui/view/CompressorWidget.h"
#include "ui/view/DrcdreWidget.h"
#include "ui/view/DynamicsPanel.h"
#include "ui/view/FreqText.h"
#include "ui/view/LimiterWidget.h"
#include "ui/view/NumberControlWidget.h"
#include "ui/view/PeqGesture.h"
#include "ui/view/PeqPlotArea.h"
#include "ui/view/TitleBarEditWidget.h"

namespace z83::e2e {
namespace {

using dsp_panel::DynamicsPanel;

// The file the user picks in the save and open dialogs. (Qt's own file dialog runs a thread pool of
// its own; with the panel's dialogs in its place, ThreadSanitizer sees only the program's threads.)
class ChosenFile final : public dsp_panel::EqFilePicker {
public:
    // Both dialogs answer with this one path and ignore the parent and the request, so a file
    // exported through an instance can be imported again through the same instance without picking
    // anything.
    explicit ChosenFile(QString path) : path_(std::move(path)) {}
    QString saveFilePath(QWidget*, const dsp_panel::FileDialogRequest&) override { return path_; }
    QString openFilePath(QWidget*, const dsp_panel::FileDialogRequest&) override { return path_; }

private:
    QString path_;
};

// The file flows over the chosen file; these tests import no measurement, which would go to the Measure window.
std::unique_ptr<dsp_panel::EqFileExchange> flowsFor(dsp_panel::PEQPage& page, dsp_panel::LoadingOverlay& loading,
                                                    const QString& file) {
    // The exchange takes ownership of the picker, and the caller passes the exchange on to
    // setFileFlows. Page and loading overlay go in by reference, so they have to outlive the
    // flows.
    return std::make_unique<dsp_panel::EqFileExchange>(
        page, loading, page.registry(), page.messenger(), std::make_unique<ChosenFile>(file),
        [](const QString& name, const dsp_panel::target_curve::TargetCurve&) {
            // ADD_FAILURE records the failure without leaving the function, so it works inside a
            // callback: the test goes on and still ends as failed, with the measurement's name in
            // the log.
            ADD_FAILURE() << "a measurement was imported: " << name.toStdString();
        });
}

QString oneDecimal(double value) {
    return QString::number(value, 'f', 1);
}

// What the band editors and the dynamics rows show for a device value.
QString gainText(double gain) {
    return oneDecimal(gain) + QStringLiteral("dB");
}

// Reads the text of the field itself, so a comparison covers the rounding and the unit a user
// sees, not just the number behind them.
QString fieldText(dsp_panel::NumberControlWidget* control) {
    return control->field()->text();
}

using Part = dsp_panel::BandStrip::Part;

// Adds to the panel fixture the gestures a user makes (menu choice, graph drag, file import) and
// the checks that compare device registers with what the panel shows. The inherited constructors
// let derived fixtures start with other simulator options. The helpers with ASSERT in them return
// void: a failed ASSERT leaves the helper, not the test that called it.
class PanelE2eTest : public PanelFixture {
protected:
    using PanelFixture::PanelFixture;

    dsp_panel::EditHistory& history() const { return page().registry().get<dsp_panel::EditHistory>(); }
    QAction* presetMenuItem(int preset) const {
        // Matches by the tag and not by the text, because the text changes when a preset is marked
        // as modified. The result is null when no item has the tag, and the callers here use it
        // unchecked, so they must pass a preset that is in the menu.
        for (QAction* item : window().presetsMenu()->actions())
            if (MainWindow::tagOf(item) == preset)
                return item;
        return nullptr;
    }
    // The preset is the device's and the panel's, and its download is in.
    bool presetLoaded(int preset) const {
        // Device and panel can already name the same preset while its bands are still arriving.
        // The edit gate stays closed during a download, so its being open is what tells that the
        // bands are in.
        return device().activePreset() == preset && presets().record().presets == preset && history().gate().isOpen();
    }

    // Chooses entry `index` of a bottom-bar menu with the mouse.
    void choose(dsp_panel::CustomPopupMenu* box, int index) {
        // The menu is worked as a popup: a click opens it, the wait makes sure it is on screen,
        // and the second click lands in the middle of the entry's rectangle. The index counts all
        // actions of the menu, so a separator would count too.
        QTest::mouseClick(box, Qt::LeftButton);
        QMenu* menu = box->menu();
        ASSERT_TRUE(eventually([&] { return menu->isVisible(); })) << "the menu did not open";
        QAction* action = menu->actions().at(index);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        // Waiting for the menu to close keeps the next click of the test from landing in a popup
        // that is still open.
        ASSERT_TRUE(eventually([&] { return !menu->isVisible(); }));
    }

    // Sends the drag of a pressed left button through `points` to `widget`, as the mouse does.
    static void dragThrough(QWidget* widget, const std::vector<QPointF>& points) {
        // The points must not be empty, since the first one is pressed and the last one released.
        // Press and release take whole pixels, while the moves between them keep their fractions.
        QTest::mousePress(widget, Qt::LeftButton, {}, points.front().toPoint());
        for (const QPointF& point : points) {
            // A move is caused by no button, hence NoButton, but reports the left one as held;
            // without that held state the widget would see a hover and not a drag.
            QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(widget, &move);
            // The condition is never true, so this waits out its full 40 ms. A drag of 25 steps
            // has 26 points and so lasts about a second, long enough for sends to go out while the
            // hand is still moving.
            eventually([] { return false; }, std::chrono::milliseconds(40));  // a hand moves for a while
        }
        QTest::mouseRelease(widget, Qt::LeftButton, {}, points.back().toPoint());
    }

    // Drags band `band`'s point on the graph in `steps` moves to `freq` and `gain`; gives the band after.
    dsp_panel::Peq dragBand(int band, double freq, double gain, int steps) {
        dsp_panel::PeqGesture* gesture = page().graph()->gesture();
        // The graph's range now: it holds still for the drag.
        const dsp_panel::PeqPlotArea area(QSizeF(gesture->size()), gesture->range());
        // A copy, not a reference: the list changes during the drag, while the path has to start
        // from where the point was.
        const dsp_panel::Peq start = *peq().peqList()[band];
        const QPointF from(area.xOfFreq(start.freq), area.yOfGain(start.gain));
        const QPointF to(area.xOfFreq(freq), area.yOfGain(gain));
        std::vector<QPointF> path;
        // The path is a straight line in pixels with steps + 1 points, the first being the start
        // itself. With 25 steps each move covers 4% of the way. Steps must be above zero, because
        // the fraction divides by it.
        for (int step = 0; step <= steps; ++step)
            path.push_back(from + (to - from) * (step / static_cast<double>(steps)));
        dragThrough(gesture, path);
        // Returns what the panel holds after the release, which can differ a little from the
        // frequency and gain asked for. Tests compare the device with this value and not with the
        // target of the drag.
        return *peq().peqList()[band];
    }

    // Imports `file` through the EQ Import button and the preview's Apply, as a user does.
    void importThroughPreview(const QString& file) {
        // The local variable hides the method of the same name from its own initialiser on, so the
        // call needs this-> to reach the method.
        dsp_panel::PEQPage& page = this->page();
        page.setFileFlows(flowsFor(page, *root().loading(), file));
        QTest::mouseClick(page.importButton(), Qt::LeftButton);
        // The dialog may not exist yet when the polling starts, and QPointer turns null by itself
        // if the dialog is deleted, so the condition can be asked again at any moment without
        // touching a dead object.
        QPointer<dsp_panel::ImportPreviewDialog> preview;
        ASSERT_TRUE(eventually([&] {
            preview = page.window()->findChild<dsp_panel::ImportPreviewDialog*>();
            return preview && preview->isVisible();
        })) << "no preview";
        // The wait above ends on a visible preview, so the button is there to be clicked. The
        // outcome is left to the caller, which reads the notice and then the registers.
        QTest::mouseClick(preview->applyButton(), Qt::LeftButton);
    }

    // Compares the whole band: type, frequency, gain, Q and slope indices. A band with the right
    // gain but a changed slope does not pass.
    bool deviceBandIs(int band, const sim::Band& expected) const { return device().sound().bands[band] == expected; }

    // Every band editor shows the gain of the device's band register.
    void expectEditorsShowDeviceGains() const {
        // The registers are copied once, so all 31 editors are compared with the same moment of
        // the device.
        const auto registers = device().sound().bands;
        for (int i = 0; i < 31; ++i)
            EXPECT_EQ(bandStrip().partText(i, Part::Gain),
                      gainText(ValueTables::eq_gain_value_list.at(registers[i].gain)))
                << "band " << i;
    }
};

// The host has no message table of its own: every menu and item, the Edit menu's texts that the panel
// sends too, reads in the language chosen from the Language menu. Names stay as they are.
TEST_F(PanelE2eTest, EveryMenuOfTheHostFollowsTheLanguageMenu) {
    launchAndConnect();
    // Lists the texts in menu order, each menu followed by its items, so that equal positions in
    // two lists stand for the same entry. Separators have no text to translate and are left out.
    const auto menuTexts = [this] {
        std::vector<QString> texts;
        for (QAction* menu : window().menuBar()->actions()) {
            texts.push_back(menu->text());
            for (QAction* item : menu->menu()->actions())
                if (!item->isSeparator())
                    texts.push_back(item->text());
        }
        return texts;
    };
    // Triggers the language item with this tag, then waits for the A/B text in the new language,
    // since the switch need not be complete when trigger returns. If no item has the tag, nothing
    // is triggered and the wait decides the result.
    const auto choose = [this](int code, const QString& abText) {
        for (QAction* item : window().languageMenu()->actions())
            if (MainWindow::tagOf(item) == code)
                item->trigger();
        return eventually([&] { return window().abAction()->text() == abText; });
    };
    // English is chosen explicitly before the first list is taken, so the test does not depend on
    // the language the program started in.
    ASSERT_TRUE(choose(2, QStringLiteral("A/B")));
    const std::vector<QString> english = menuTexts();
    ASSERT_TRUE(choose(1, QStringLiteral("A/B 对比")));
    const std::vector<QString> chinese = menuTexts();
    // The loop below reads both lists with one index, so unequal lengths have to end the test
    // here.
    ASSERT_EQ(chinese.size(), english.size());
    // The doubled ampersand is how Qt writes a literal one in a menu text, where a single one
    // would mark the shortcut letter. The language names are the same in both lists because they
    // stand in their own language.
    const QStringList sameInBoth = {QStringLiteral("R&&B"), QStringLiteral("Hip-Hop"), QStringLiteral("简体中文"),
                                    QStringLiteral("English")};
    for (std::size_t i = 0; i < english.size(); ++i) {
        if (!sameInBoth.contains(english[i])) {
            EXPECT_NE(chinese[i], english[i]) << english[i].toStdString() << " stays English";
        }
    }
    // Guards the loop above against passing on an empty or nearly empty list, where there would be
    // hardly a text to compare.
    EXPECT_GT(english.size(), 30u);
}

TEST_F(PanelE2eTest, ConnectingShowsTheDevicesBandsVolumeAndDynamics) {
    launchAndConnect();
    EXPECT_EQ(page().connectButton()->text(), QStringLiteral("Connected"));

    // One copy of the registers serves all the comparisons below, so the expected texts come from
    // a single state of the device.
    const sim::RegisterModel registers = device();
    for (int i = 0; i < 31; ++i) {
        const sim::Band& band = registers.sound().bands[i];
        const dsp_panel::BandStrip& strip = bandStrip();
        const double gain = ValueTables::eq_gain_value_list.at(band.gain);
        const double freq = ValueTables::eq_freq_list.at(band.freq);
        EXPECT_EQ(strip.partText(i, Part::Gain), gainText(gain)) << "band " << i;
        // The frequency is rounded to a tenth before it is formatted, because the ladder's values
        // may have more digits than the strip shows.
        EXPECT_EQ(strip.partText(i, Part::Freq), dsp_panel::getFreqText(std::round(freq * 10) / 10)) << "band " << i;
        // Q is compared as a number rounded to two decimals, so the test does not depend on how
        // many zeros the strip writes.
        EXPECT_DOUBLE_EQ(strip.partText(i, Part::Q).toDouble(),
                         std::round(ValueTables::eq_q_list.at(band.q) * 100) / 100)
            << "band " << i;
    }
    // The volume register counts half decibels up from -120 dB: 240 gives 240 * 0.5 - 120 = 0 dB,
    // and 218 gives -11 dB.
    EXPECT_DOUBLE_EQ(volume().record().volume, registers.extensionRegister(0) * 0.5 - 120);

    const auto reg = [&](int number) { return static_cast<int>(registers.extensionRegister(number)); };
    struct Row {
        const DynamicsPanel* panel;
        std::size_t row;
        QString shown;
    };
    // The rows on screen and the registers are ordered differently: a panel shows its threshold
    // first, while in the registers the attack comes first. Drcdre uses registers 1 to 5, the
    // compressor 6 to 9 and the limiter 10 to 12, so a new row needs its own pairing here.
    const Row rows[] = {
        {&drcdrePanel(), 0, QString::number(ValueTables::getDrcdreThreshold(reg(3))) + "dB"},
        {&drcdrePanel(), 1, oneDecimal(ValueTables::getAttack(reg(1))) + "ms"},
        {&drcdrePanel(), 2, QString::number(ValueTables::getRelease(reg(2))) + "x"},
        {&drcdrePanel(), 3, oneDecimal(*ValueTables::getRatio(reg(4)))},
        {&drcdrePanel(), 4, QString::number(ValueTables::getDepth(reg(5))) + "dB"},
        {&compressorPanel(), 0, QString::number(ValueTables::getCompressorThreshold(reg(8))) + "dB"},
        {&compressorPanel(), 1, oneDecimal(ValueTables::getAttack(reg(6))) + "ms"},
        {&compressorPanel(), 2, QString::number(ValueTables::getRelease(reg(7))) + "x"},
        {&compressorPanel(), 3, oneDecimal(*ValueTables::getRatio(reg(9)))},
        {&limiterPanel(), 0, QString::number(ValueTables::getLimiterThreshold(reg(12))) + "dB"},
        {&limiterPanel(), 1, oneDecimal(ValueTables::getAttack(reg(10))) + "ms"},
        {&limiterPanel(), 2, QString::number(ValueTables::getRelease(reg(11))) + "x"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(fieldText(row.panel->rows().at(row.row)->numberControl()), row.shown)
            << row.panel->metaObject()->className() << " row " << row.row;
}

TEST_F(PanelE2eTest, DraggingABandOnTheGraphLeavesItsLastValueInTheDevice) {
    launchAndConnect();
    constexpr int kBand = 10;
    // The returned band is the panel's own value after snapping, and the device check below
    // expects exactly that. The two tolerances only make sure that the drag arrived near its
    // target.
    const dsp_panel::Peq moved = dragBand(kBand, 1000.0, 6.0, 25);
    EXPECT_EQ(peq().selectIndex(), kBand);
    // Gains lie 0.2 dB apart, so 0.21 allows the point to end one step beside the target.
    EXPECT_NEAR(moved.gain, 6.0, 0.21);
    // The allowance is about one step of the frequency ladder. From 1020 Hz at index 205 to 10100
    // Hz at index 324 there are 3.31 octaves in 119 steps, or 1/36 octave a step.
    EXPECT_NEAR(std::log2(moved.freq / 1000.0), 0.0, 1.0 / 36 + 1e-9) << moved.freq;
    EXPECT_TRUE(eventually([&] { return deviceBandIs(kBand, bandRegisters(moved)); }))
        << "device band " << kBand << " never took the dragged values";
    EXPECT_TRUE(deviceMatchesPanel());
}

TEST_F(PanelE2eTest, QuitRightAfterADragLeavesTheLastValuesInTheDevice) {
    launchAndConnect();
    bool ready = false;
    // Connected before the quit is triggered, so the signal cannot come and go unnoticed.
    QObject::connect(&delegate(), &AppDelegate::readyToQuit, [&ready] { ready = true; });
    constexpr int kBand = 12;
    // Six steps make a drag of about 0.3 s, and the quit follows with no wait for the device, so
    // the last values may still be on their way when it starts.
    const dsp_panel::Peq moved = dragBand(kBand, 4000.0, -7.0, 6);
    // A dynamics value still in its delay too, as a slider let go a moment ago.
    compressor().setThreshold(-33);
    window().quitAction()->trigger();
    ASSERT_TRUE(eventually([&] { return ready; })) << "the quit never became ready";
    // Nothing more is waited for: what the quit waited for is all the device gets.
    EXPECT_TRUE(deviceBandIs(kBand, bandRegisters(moved))) << "the drag's last values were lost";
    EXPECT_TRUE(deviceMatchesPanel());
}

TEST_F(PanelE2eTest, CtrlZAfterADragPutsTheDeviceBackAndTheEditMenuNamesTheStep) {
    launchAndConnect();
    window().activateWindow();
    // The window has to be active before the key presses below, since Qt gives window shortcuts to
    // the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    QAction* undo = window().undoAction();
    QAction* redo = window().redoAction();
    // Connecting has downloaded a whole sound by now, yet that download must not count as a step
    // to undo.
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    const sim::Sound before = device().sound();

    constexpr int kBand = 10;
    const dsp_panel::Peq start = *peq().peqList()[kBand];
    const dsp_panel::Peq moved = dragBand(kBand, 1000.0, 6.0, 10);
    // The device has to hold the moved band before the undo. Otherwise a drag that never arrived
    // would look like one that was taken back.
    ASSERT_TRUE(eventually([&] { return deviceBandIs(kBand, bandRegisters(moved)); }));
    ASSERT_TRUE(eventually([&] { return undo->isEnabled(); }));
    // Texts count bands from one, the code from zero: index 10 is Band 11.
    EXPECT_EQ(undo->text(), QStringLiteral("Undo Band 11 gain and frequency"));
    EXPECT_FALSE(redo->isEnabled());

    QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier);
    // The complete sound is compared, so the undo must neither leave a part of the drag behind nor
    // touch another band.
    EXPECT_TRUE(eventually([&] { return device().sound() == before; })) << "the device kept the drag";
    EXPECT_EQ(*peq().peqList()[kBand], start);
    ASSERT_TRUE(eventually([&] { return redo->isEnabled(); }));
    EXPECT_EQ(redo->text(), QStringLiteral("Redo Band 11 gain and frequency"));
    // Nothing is left to undo after a single Ctrl+Z, which shows that the ten moves of the drag
    // were recorded as one step.
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("Undo"));

    QTest::keyClick(&window(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(eventually([&] { return deviceBandIs(kBand, bandRegisters(moved)); }));
    EXPECT_TRUE(deviceMatchesPanel());
}

TEST_F(PanelE2eTest, ABSwappedTwiceGivesBackTheDevicesRegistersExactly) {
    launchAndConnect();
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    const sim::Sound a = device().sound();

    QTest::mouseClick(page().abButton(), Qt::LeftButton);
    // The edits below must go into B, so the test waits until the menu says that B is in use. An
    // edit made before the swap would change A and spoil the comparison.
    ASSERT_TRUE(eventually([&] { return window().abAction()->text() == QStringLiteral("A/B (B in use)"); }));
    peq().setGain(-7.0, 3);
    drcdre().setThreshold(-45.0);
    peq().setBypassed(true);
    ASSERT_TRUE(eventually([&] { return deviceMatchesPanel(); }));
    const sim::Sound b = device().sound();
    // If A and B were equal, the swaps below would pass without moving anything.
    ASSERT_NE(a, b);

    QTest::keyClick(&window(), Qt::Key_B, Qt::ControlModifier);  // the Edit menu's A/B
    // Exact equality of all registers is asked for: a swap that went through rounded values could
    // shift a band by one index and would fail here.
    EXPECT_TRUE(eventually([&] { return device().sound() == a; })) << "A did not come back";
    EXPECT_EQ(window().abAction()->text(), QStringLiteral("A/B (A in use)"));
    QTest::mouseClick(page().abButton(), Qt::LeftButton);
    EXPECT_TRUE(eventually([&] { return device().sound() == b; })) << "B did not come back";
    EXPECT_TRUE(deviceMatchesPanel());
}

TEST_F(PanelE2eTest, TypingGainFrequencyAndQIntoTheBandStripReachesTheDevice) {
    launchAndConnect();
    constexpr int kBand = 3;
    typeIntoBand(kBand, Part::Gain, QStringLiteral("5"));
    typeIntoBand(kBand, Part::Freq, QStringLiteral("1.02kHz"));
    typeIntoBand(kBand, Part::Q, QStringLiteral("0.43"));
    clickBandPart(kBand, Part::HighShelf);

    EXPECT_EQ(bandStrip().partText(kBand, Part::Gain), QStringLiteral("5.0dB"));
    EXPECT_EQ(bandStrip().partText(kBand, Part::Freq), QStringLiteral("1.02kHz"));
    // The ladder has no 0.43, so the field shows the value it was snapped to, 0.42, and the device
    // gets the index of that value.
    EXPECT_EQ(bandStrip().partText(kBand, Part::Q), QStringLiteral("0.42"));
    const auto& band = *peq().peqList()[kBand];
    // Type 2 is the high shelf that was clicked, 205 the index of 1.02 kHz, and 1 the index of Q
    // 0.42. The gain index is (5 + 24) * 5 = 145. The slope was not edited, so it is taken from
    // the panel's own band.
    const sim::Band expected{2, 205, 145, 1, bandRegisters(band).s};
    EXPECT_EQ(bandRegisters(band), expected);
    EXPECT_TRUE(eventually([&] { return deviceBandIs(kBand, expected); }))
        << "device band gain index " << device().sound().bands[kBand].gain;
}

TEST_F(PanelE2eTest, EveryDynamicsRowReachesItsDeviceRegister) {
    launchAndConnect();
    struct Edit {
        const DynamicsPanel* panel;
        std::size_t row;
        const char* typed;
        int registerNumber;
        std::uint16_t index;
    };
    // The columns are panel, row, text typed, register and the index it must hold. The release
    // rows show the pattern well: their index is the typed number less two, so 20 gives 18, 8
    // gives 6 and 31 gives 29.
    const Edit edits[] = {
        {&drcdrePanel(), 0, "-45", 3, 35},      {&drcdrePanel(), 1, "45.37", 1, 452},
        {&drcdrePanel(), 2, "20", 2, 18},       {&drcdrePanel(), 3, "3.1", 4, 8},
        {&drcdrePanel(), 4, "5", 5, 20},        {&compressorPanel(), 0, "-20", 8, 31},
        {&compressorPanel(), 1, "1.5", 6, 14},  {&compressorPanel(), 2, "8", 7, 6},
        {&compressorPanel(), 3, "10.2", 9, 24}, {&limiterPanel(), 0, "-3", 12, 48},
        {&limiterPanel(), 1, "0.7", 10, 6},     {&limiterPanel(), 2, "31", 11, 29},
    };
    for (const Edit& edit : edits) {
        // The register must not hold the expected index beforehand, or an edit that never arrived
        // would pass.
        ASSERT_NE(device().extensionRegister(edit.registerNumber), edit.index) << "register " << edit.registerNumber;
        typeInto(edit.panel->rows().at(edit.row)->numberControl()->field(), QString::fromLatin1(edit.typed));
    }
    // Checked in a second loop, after all twelve values were typed, so the sends of different
    // stages overlap and one that replaced another would show.
    for (const Edit& edit : edits)
        EXPECT_TRUE(eventually([&] { return device().extensionRegister(edit.registerNumber) == edit.index; }))
            << "register " << edit.registerNumber << " holds " << device().extensionRegister(edit.registerNumber)
            << " after typing " << edit.typed;
    EXPECT_TRUE(deviceMatchesPanel());
}

TEST_F(PanelE2eTest, ChoosingAPresetShowsItsBands) {
    launchAndConnect();
    constexpr int kHipHop = 3;
    // If Hip-Hop were active from the start, the checks below would hold without the menu doing
    // anything.
    ASSERT_NE(device().activePreset(), kHipHop);

    choose(page().presetSelector(), kHipHop);

    EXPECT_EQ(page().presetSelector()->label(), QStringLiteral("Hip-Hop"));
    ASSERT_TRUE(eventually([&] { return device().activePreset() == kHipHop; }));
    // Compared with the simulator's own table for the preset, so it is the device that switched
    // sounds and not just the number.
    EXPECT_EQ(device().sound(), sim::builtInSound(kHipHop));
    EXPECT_TRUE(eventually([&] { return bool(deviceMatchesPanel()); })) << deviceMatchesPanel().message();
    expectEditorsShowDeviceGains();
}

TEST_F(PanelE2eTest, ASoundSavedToAUserPresetComesBackAfterSwitchingAway) {
    launchAndConnect();
    constexpr int kBand = 5;
    typeIntoBand(kBand, Part::Gain, QStringLiteral("-7.4"));
    const sim::Band edited = bandRegisters(*peq().peqList()[kBand]);
    // The edit has to be in the device before the save. The check after it compares preset 7 with
    // the device's current sound, which would agree even if the edit were missing from both.
    ASSERT_TRUE(eventually([&] { return deviceBandIs(kBand, edited); }));

    choose(page().saveMenu(), 0);  // Custom1, preset 7
    EXPECT_EQ(confirmDialog(),
              QStringLiteral("Save the current settings to Custom1? What Custom1 holds now is replaced."));
    EXPECT_EQ(page().notice()->text(), QStringLiteral("Saved to Custom1"));
    ASSERT_TRUE(eventually([&] { return device().preset(7) == device().sound(); })) << "nothing saved to preset 7";

    // A choice made while the save's own switch is still loading is taken once it is in.
    choose(page().presetSelector(), 1);
    ASSERT_TRUE(eventually([&] { return presetLoaded(1) && bool(panelShowsDeviceBands()); }));
    // Preset 1 must differ from the edited band, otherwise finding the edit again in preset 7
    // would prove nothing.
    ASSERT_NE(bandRegisters(*peq().peqList()[kBand]), edited);

    choose(page().presetSelector(), 7);
    EXPECT_EQ(page().presetSelector()->label(), QStringLiteral("Custom1"));
    EXPECT_TRUE(eventually([&] { return presetLoaded(7) && bool(panelShowsDeviceBands()); }));
    // This is read from the panel after the download of preset 7, so the value made the whole way:
    // panel, device, stored preset and back.
    EXPECT_EQ(bandRegisters(*peq().peqList()[kBand]), edited);
    EXPECT_EQ(bandStrip().partText(kBand, Part::Gain), QStringLiteral("-7.4dB"));
}

TEST_F(PanelE2eTest, ResettingTheEqPutsAllDefaultsIntoTheDevice) {
    launchAndConnect();
    QTest::mouseClick(page().resetButton(), Qt::LeftButton);
    EXPECT_EQ(confirmDialog(), QStringLiteral("Reset all 31 bands to flat? Ctrl+Z brings them back."));

    const auto isDefault = [&](int band) {
        // A flat band in registers: type 0, its own default frequency, gain index 120 for 0 dB
        // because (0 + 24) * 5 = 120, Q index 16 for 1.0, and slope index 10.
        const sim::Band expected{0, static_cast<std::uint16_t>(ValueTables::default_freq_list[band]), 120, 16, 10};
        return deviceBandIs(band, expected);
    };
    // All 31 bands are polled as one condition, because they reach the device one after another
    // and the first ones are in before the last.
    EXPECT_TRUE(eventually([&] {
        for (int band = 0; band < 31; ++band)
            if (!isDefault(band))
                return false;
        return true;
    })) << "the device does not hold the 31 default bands";
    for (int band = 0; band < 31; ++band) {
        EXPECT_EQ(bandStrip().partText(band, Part::Gain), QStringLiteral("0.0dB")) << "band " << band;
        EXPECT_EQ(bandStrip().partText(band, Part::Q), QStringLiteral("1.0")) << "band " << band;
    }
}

TEST_F(PanelE2eTest, ImportingAnExportedFileBringsTheDeviceBack) {
    launchAndConnect();
    // The process id in the name keeps test programs that run at the same time from writing to
    // each other's file.
    const QString file =
        QDir(QDir::tempPath()).filePath(QStringLiteral("z83-e2e-%1.xml").arg(QCoreApplication::applicationPid()));
    // A file left by an earlier run would let the existence check below pass without an export.
    QFile::remove(file);
    page().setFileFlows(flowsFor(page(), *root().loading(), file));
    QTest::mouseClick(page().exportButton(), Qt::LeftButton);
    EXPECT_EQ(takeNotice(), QStringLiteral("Exported to ") + QFileInfo(file).fileName());
    ASSERT_TRUE(QFile::exists(file));
    // Nothing was edited between the export and this copy, so it is the sound the file describes.
    const sim::Sound exported = device().sound();

    // Change everything: the bypass, bands at both ends, every dynamics stage.
    QTest::mouseClick(page().bypassButton(), Qt::LeftButton);
    for (int band : {0, 17, 30})
        peq().setPeq(dsp_panel::Peq{1, 5040.0, -13.0, 4.0, 1.6}, band);
    drcdre().setThreshold(-41);
    drcdre().setDepth(14);
    compressor().setRatio(100.0);
    limiter().setAttack(98.5);
    limiter().setRelease(2);
    ASSERT_TRUE(eventually([&] { return bool(deviceMatchesPanel()); })) << deviceMatchesPanel().message();
    // The edits must have changed the device, or the import could do nothing and still seem to
    // bring the sound back.
    ASSERT_NE(device().sound(), exported);

    QTest::mouseClick(page().importButton(), Qt::LeftButton);
    EXPECT_EQ(takeNotice(), QStringLiteral("Import successful"));
    EXPECT_TRUE(eventually([&] { return device().sound() == exported; })) << deviceMatchesPanel().message();
    EXPECT_TRUE(deviceMatchesPanel());
    QFile::remove(file);
}

// A settings file that cannot be applied whole is refused before anything reaches the device: not its bypass, not
// the bands before the fault. One whose values the format clamps is applied and the notice says what moved.
TEST_F(PanelE2eTest, ARefusedSettingsFileLeavesTheDeviceAsItWasAndAClampedOneSaysWhatMoved) {
    launchAndConnect();
    const QString file =
        QDir(QDir::tempPath())
            .filePath(QStringLiteral("z83-e2e-refused-%1.xml").arg(QCoreApplication::applicationPid()));
    page().setFileFlows(flowsFor(page(), *root().loading(), file));
    // Builds a settings file that turns the bypass on and sets the band with index 4, which the
    // messages call band 5. Its gain is a register index: 150 stands for 150 / 5 - 24 = 6 dB. The
    // second argument is put in after the volume and carries a dynamics stage or nothing.
    const auto settingsFile = [](const QByteArray& band4Gain, const QByteArray& extended) {
        return "<Tarn_DSP><module><eqGroup><param name=\"currEQIndex\">-1</param><param name=\"eqIsPass\">1</param>"
               "<eqList><eq index=\"4\"><param name=\"type\">2</param><param name=\"freq\">204</param>"
               "<param name=\"gain\">" +
               band4Gain +
               "</param><param name=\"q\">28</param><param name=\"s\">16</param></eq></eqList></eqGroup></module>"
               "<module><param name=\"volume\">240</param>" +
               extended + "</module></Tarn_DSP>";
    };
    const auto write = [&file](const QByteArray& bytes) {
        // The file is closed when the lambda returns, so its bytes are written out before the
        // import reads them. Truncating matters because the same path is used for several contents
        // of different length.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    };
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } refused[] = {
        {"infinite attack", settingsFile("150", "<drcdre><param name=\"attack\">inf</param></drcdre>"),
         "drcdre attack reads \"inf\", which is no number this file can hold."},
        {"overflowing gain", settingsFile("1e19", ""),
         "band 5 gain reads \"1e19\", which is no number this file can hold."},
        {"a band without index", settingsFile("150", "").replace("</eqList>", "<eq/></eqList>"),
         "The file has no eq/@index."},
    };
    const sim::Sound before = device().sound();
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        // The fault comes after valid content: the bypass flag stands before all three faults, and
        // a whole band before two of them. An import that applied values while reading would leave
        // traces for the checks below.
        write(c.bytes);
        QTest::mouseClick(page().importButton(), Qt::LeftButton);
        EXPECT_EQ(confirmDialog(),
                  QStringLiteral("Import fail: %1\n%2").arg(QFileInfo(file).fileName(), QString::fromUtf8(c.reason)));
        // The refused files ask for the bypass, so it would be on if any part of them had been
        // applied.
        EXPECT_FALSE(peq().isBypassed());
    }
    // An edit after the refusals: once it is on the device, anything the imports had applied would be there too.
    peq().setPeq(dsp_panel::Peq{0, 1000.0, -6.0, 1.0, 0.71}, 10);
    ASSERT_TRUE(eventually([&] { return bool(deviceMatchesPanel()); })) << deviceMatchesPanel().message();
    // The expected sound is the one from before the refusals with band 10 replaced, the band just
    // edited. A difference anywhere else must come from a refused file.
    sim::Sound expected = before;
    expected.bands[10] = device().sound().bands[10];
    EXPECT_EQ(device().sound(), expected);

    write(settingsFile("9999", "<limiter><param name=\"release\">45</param></limiter>"));
    QTest::mouseClick(page().importButton(), Qt::LeftButton);
    EXPECT_EQ(confirmDialog(),
              QStringLiteral("Import successful; band 5 gain 9999 set to 12, limiter release 45 set to 32"));
    // The gain of 9999 is kept to index 180, which is 180 / 5 - 24 = 12 dB, the figure in the
    // notice. The bypass arrives this time because the file as a whole was accepted.
    EXPECT_TRUE(eventually([&] { return device().sound().bands[4].gain == 180 && device().sound().pass == 1; }))
        << deviceMatchesPanel().message();
    EXPECT_TRUE(eventually([&] { return bool(deviceMatchesPanel()); })) << deviceMatchesPanel().message();
    QFile::remove(file);
}

TEST_F(PanelE2eTest, ATextFileFromAnotherEqualiserReachesTheDeviceSnappedToItsLadders) {
    launchAndConnect();
    const QDir temp(QDir::tempPath());
    const QString file = temp.filePath(QStringLiteral("z83-e2e-%1.txt").arg(QCoreApplication::applicationPid()));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The text starts with a UTF-8 byte order mark and has Windows line ends, a comment, a
        // filter that is off and one without Q. Filter 4 is off and takes no band, so filter 5
        // goes to the fourth band and filter 6 to the fifth.
        out.write("\xEF\xBB\xBFPreamp: -5.2 dB\r\n"
                  "# measured at the ear\r\n"
                  "Filter 1: ON PK Fc 21 Hz Gain 6.75 dB Q 1.10\r\n"
                  "Filter 2: ON LSC Fc 105 Hz Gain 5.45 dB Q 0.70\r\n"
                  "Filter 3: ON HSC Fc 10000 Hz Gain -2.0 dB\r\n"
                  "Filter 4: OFF PK Fc 3000 Hz Gain 4.0 dB Q 2.00\r\n"
                  "Filter 5: ON PK Fc 1009.97 Hz Gain -3.33 dB Q 4.1\r\n"
                  "Filter 6: ON PK Fc 19000 Hz Gain 30 dB Q 200\r\n");
    }
    const sim::Sound before = device().sound();
    const auto volumeBefore = device().extensionRegister(0);
    // Eleven steps of half a decibel are 5.5 dB, the smallest whole number of steps that covers
    // the file's preamp of 5.2 dB. The register must have at least that much room below it.
    ASSERT_GE(volumeBefore, 11);

    importThroughPreview(file);
    EXPECT_EQ(takeNotice(), QStringLiteral("Import successful"));

    // type, frequency, gain, Q and slope indices: the slope stays as the device had it.
    const auto slope = [&](int band) { return before.bands[static_cast<std::size_t>(band)].s; };
    // Gains are snapped to steps of 0.2 dB: 6.75 becomes 6.8, and (6.8 + 24) * 5 = 154. The 30 dB
    // of the last filter are kept to 12 dB, index 180.
    const std::array<sim::Band, 5> expected{{
        {0, 3, 154, 18, slope(0)},     // 20.9 Hz, +6.8 dB, Q 1.12
        {1, 87, 147, 10, slope(1)},    // 105 Hz, +5.4 dB, Q 0.71
        {2, 324, 110, 10, slope(2)},   // 10100 Hz, -2.0 dB, no Q: 0.71
        {0, 205, 103, 41, slope(3)},   // 1020 Hz (nearer on a log scale than 1000), -3.4 dB, Q 4.2
        {0, 357, 180, 100, slope(4)},  // 19000 Hz, kept to +12 dB and Q 128
    }};
    const auto deviceHasTheFile = [&] {
        const auto sound = device().sound();
        for (std::size_t i = 0; i < sound.bands.size(); ++i) {
            // Bands that the file does not fill get gain index 120, 0 dB, and keep their type,
            // frequency, Q and slope. The import thus replaces the whole curve without leaving old
            // boosts behind.
            const sim::Band want = i < expected.size() ? expected[i]
                                                       : sim::Band{before.bands[i].type, before.bands[i].freq, 120,
                                                                   before.bands[i].q, before.bands[i].s};
            if (sound.bands[i] != want)
                return false;
        }
        // The device's own bands already took more headroom (12.8 dB) than the file's need: an import never
        // raises the volume, and here it need not lower it.
        return device().extensionRegister(0) == volumeBefore;
    };
    EXPECT_TRUE(eventually(deviceHasTheFile)) << deviceMatchesPanel().message();
    EXPECT_TRUE(deviceMatchesPanel());

    // The panel's own text export of these bands brings them back after other edits.
    const QString exported =
        temp.filePath(QStringLiteral("z83-e2e-%1-export.txt").arg(QCoreApplication::applicationPid()));
    page().setFileFlows(flowsFor(page(), *root().loading(), exported));
    QTest::mouseClick(page().exportButton(), Qt::LeftButton);
    EXPECT_EQ(takeNotice(), QStringLiteral("Exported to ") + QFileInfo(exported).fileName());
    const sim::Sound imported = device().sound();
    // Bands 0 and 4 came from the file and band 30 did not, so the second import has to restore
    // filled bands as well as a flat one. The slope is kept, since the text format used here has
    // no field for it.
    for (int band : {0, 4, 30})
        peq().setPeq(dsp_panel::Peq{2, 5040.0, -13.0, 4.0, peq().peqList()[static_cast<std::size_t>(band)]->s}, band);
    ASSERT_TRUE(eventually([&] { return device().sound() != imported && bool(deviceMatchesPanel()); }));

    importThroughPreview(exported);
    EXPECT_EQ(takeNotice(), QStringLiteral("Import successful"));
    EXPECT_TRUE(eventually([&] { return device().sound() == imported; })) << deviceMatchesPanel().message();
    EXPECT_LE(device().extensionRegister(0), volumeBefore) << "an import made the sound louder";
    // The same file once more: its preamp does not stack on the first import's.
    const auto volumeAfter = device().extensionRegister(0);
    importThroughPreview(exported);
    EXPECT_EQ(takeNotice(), QStringLiteral("Import successful"));
    // The expected result is that nothing changes, so there is no condition to wait for. The pause
    // gives a late volume write time to arrive and be noticed.
    eventually([] { return false; }, std::chrono::milliseconds(700));
    EXPECT_EQ(device().extensionRegister(0), volumeAfter);
    EXPECT_TRUE(deviceMatchesPanel());
    QFile::remove(file);
    QFile::remove(exported);
}

TEST_F(PanelE2eTest, ATargetCurveIsFittedAndTheDeviceReceivesTheFittedBands) {
    launchAndConnect();
    namespace ladders = dsp_panel::PeqPostList;
    // A measurement program's GraphicEQ line for a low shelf and two peaks, every 1/24 octave.
    dsp_panel::target_curve::TargetCurve target;
    // Steps of 1/24 octave from 20 Hz to below 20 kHz give 240 points, the last near 19.9 kHz.
    // They are rounded to a tenth here, so the text written below holds the same frequencies.
    for (double f = 20; f < 20000; f *= std::exp2(1.0 / 24))
        target.frequencies.push_back(std::round(f * 10) / 10);
    // The arguments of a section are gain, frequency, Q and type, where 1 is the low shelf and 0 a
    // peak. The frequencies come from the device's ladder, so the fit can meet them exactly.
    target.gains = dsp_panel::EqCurveUtil::getMultiFreq(
        {dsp_panel::BiquadDesign::getSectionsMatrix(4.0, ladders::eq_freq_list()[90], 0.71, 1),
         dsp_panel::BiquadDesign::getSectionsMatrix(-5.0, ladders::eq_freq_list()[210], 2.0, 0),
         dsp_panel::BiquadDesign::getSectionsMatrix(3.0, ladders::eq_freq_list()[300], 4.0, 0)},
        target.frequencies);
    QByteArray line = "GraphicEQ: ";
    for (std::size_t i = 0; i < target.frequencies.size(); ++i) {
        const QByteArray gain = QByteArray::number(target.gains[i], 'f', 2);
        line += QByteArray::number(target.frequencies[i], 'f', 1) + ' ' + gain;
        line += i + 1 < target.frequencies.size() ? "; " : "\n";
        // The fit further down must see the same numbers as the import. With the unrounded gains
        // it could settle on a neighbouring step and the registers would not match.
        target.gains[i] = gain.toDouble();  // the curve as the file holds it
    }
    const QString file =
        QDir(QDir::tempPath())
            .filePath(QStringLiteral("z83-e2e-%1-GraphicEQ.txt").arg(QCoreApplication::applicationPid()));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(line);
    }
    const sim::Sound before = device().sound();

    importThroughPreview(file);
    EXPECT_EQ(takeNotice(), QStringLiteral("Import successful"));

    // The expected bands come from running the fit on the same curve, so the register check covers
    // the path from file to device. The quality of the fit is judged apart from that, by its error
    // at the end.
    const auto fitted = dsp_panel::target_fit::fitTarget(target).bands;
    // The count is checked first because the loop uses the fit's index for the device's bands too.
    ASSERT_EQ(fitted.size(), 31u);
    const auto deviceHasTheFit = [&] {
        const auto sound = device().sound();
        for (std::size_t i = 0; i < fitted.size(); ++i) {
            // The fit gives values and the device holds indices, so each value is turned into its
            // place on the ladder; a gain of 3 dB becomes (3 + 24) * 5 = 135. Rounding absorbs the
            // small errors of floating point, and the slope stays as it was.
            const sim::Band want{
                static_cast<std::uint16_t>(fitted[i].type),
                static_cast<std::uint16_t>(ladders::positionOf(ladders::eq_freq_list(), fitted[i].freq)),
                static_cast<std::uint16_t>(std::lround((fitted[i].gain + 24) * 5)),
                static_cast<std::uint16_t>(ladders::positionOf(ladders::eq_q_list(), fitted[i].q)), before.bands[i].s};
            if (sound.bands[i] != want)
                return false;
        }
        return true;
    };
    EXPECT_TRUE(eventually(deviceHasTheFit)) << deviceMatchesPanel().message();
    EXPECT_TRUE(deviceMatchesPanel());
    EXPECT_LT(dsp_panel::target_fit::errorsOf(target, fitted).rmsDb, 0.05);
    QFile::remove(file);
}

TEST_F(PanelE2eTest, UnpluggingShowsConnectAndConnectingAgainDownloadsTheNewDevice) {
    launchAndConnect();
    peq().setGain(9.0, 12);  // the panel now differs from what a fresh device holds
    // The index of 9 dB is (9 + 24) * 5 = 165. The edit has to be in the old device first, so that
    // it counts as taken when the cable goes.
    ASSERT_TRUE(eventually([&] { return device().sound().bands[12].gain == 165; }));

    simulator().closeTerminal();
    EXPECT_TRUE(eventually([&] { return page().connectButton()->text() == QStringLiteral("Connect"); }))
        << page().connectButton()->text().toStdString();

    plugInNewDevice();
    QTest::mouseClick(page().connectButton(), Qt::LeftButton);
    EXPECT_TRUE(eventually([&] { return page().connectButton()->text() == QStringLiteral("Connected"); }));
    EXPECT_TRUE(eventually([&] { return bool(panelShowsDeviceBands()); })) << panelShowsDeviceBands().message();
    // The gain from before the unplugging is gone from the panel: after a reconnect the device's
    // sound is shown, and the user's own is not written over it unasked.
    EXPECT_NE(peq().peqList()[12]->gain, 9.0);

    // The new device's sound took the panel's place; the panel offers its own back.
    ASSERT_TRUE(eventually([&] { return page().differBar()->isVisible(); }));
    QTest::mouseClick(page().restoreMineButton(), Qt::LeftButton);
    // Both parts are needed: the gain shows that the user's sound went out, and the match shows
    // that all the rest went with it.
    EXPECT_TRUE(eventually([&] { return device().sound().bands[12].gain == 165 && bool(deviceMatchesPanel()); }))
        << deviceMatchesPanel().message();
    EXPECT_FALSE(page().differBar()->isVisible());
}

TEST_F(PanelE2eTest, UndoOfAPresetSwitchPutsThePresetAndItsEditsBackOnTheDevice) {
    launchAndConnect();
    constexpr int kBand = 5;
    const int first = device().activePreset();
    typeIntoBand(kBand, Part::Gain, QStringLiteral("-7.4"));
    // Kept for the end of the test, where the undo must bring back this band as well as the preset
    // number.
    const sim::Band edited = bandRegisters(*peq().peqList()[kBand]);
    ASSERT_TRUE(eventually([&] { return deviceBandIs(kBand, edited); }));
    const QString modified = dsp_panel::S::of().preset_modified().arg(dsp_panel::PEQPage::presetLabel(first));
    const QString marked = dsp_panel::PEQPage::presetLabel(first) + QLatin1Char('*');
    EXPECT_EQ(page().presetSelector()->label(), marked);
    EXPECT_EQ(page().presetSelector()->toolTip(), modified);
    // The host's Presets menu marks it too.
    EXPECT_TRUE(eventually([&] { return presetMenuItem(first)->text() == modified; }))
        << presetMenuItem(first)->text().toStdString();

    choose(page().presetSelector(), 1);
    // The undo below should start from a finished switch, so the preset's download has to be in
    // and the device equal to the panel.
    ASSERT_TRUE(eventually([&] { return presetLoaded(1) && bool(deviceMatchesPanel()); }));
    EXPECT_EQ(page().presetSelector()->label(), QStringLiteral("Rock"));
    EXPECT_TRUE(eventually([&] { return window().undoAction()->text() == QStringLiteral("Undo Preset Rock"); }));
    EXPECT_TRUE(eventually([&] { return presetMenuItem(first)->text() == dsp_panel::PEQPage::presetLabel(first); }))
        << "switching clears the mark";

    // One undo takes back the whole switch. The preset alone would not be enough: selecting it
    // loads its stored bands, so the edit made on top has to be sent again.
    window().undoAction()->trigger();
    EXPECT_TRUE(eventually([&] { return presetLoaded(first) && deviceBandIs(kBand, edited); }));
    EXPECT_TRUE(eventually([&] { return bool(deviceMatchesPanel()); })) << deviceMatchesPanel().message();
    // The star returns with the edit, because the sound again differs from what the preset holds.
    EXPECT_EQ(page().presetSelector()->label(), marked);
}

TEST_F(PanelE2eTest, ADeviceStillBootingIsConnectedOnceItAnswers) {
    // Set before the launch, since the greetings to be ignored are the first ones the panel sends.
    simulator().ignoreGreetings(2);
    launchAndConnect();
    EXPECT_EQ(page().connectButton()->text(), QStringLiteral("Connected"));
    EXPECT_TRUE(deviceMatchesPanel());
}

TEST_F(PanelE2eTest, ADevicePluggedInAgainIsFoundAndShownWithoutAClick) {
    launchAndConnect();
    simulator().closeTerminal();
    // The loss must be seen before the new device is plugged in. Otherwise the wait for Connected
    // could be met by the old state of the button.
    ASSERT_TRUE(eventually([&] { return page().connectButton()->text() == QStringLiteral("Connect"); }));
    plugInNewDevice();
    EXPECT_TRUE(eventually([&] { return page().connectButton()->text() == QStringLiteral("Connected"); }));
    EXPECT_TRUE(eventually([&] { return bool(panelShowsDeviceBands()); })) << panelShowsDeviceBands().message();
}

// The device as it is on a real line: every answer paced at 57600 baud.
sim::SimulatorOptions pacedDevice() {
    sim::SimulatorOptions options;
    options.baudRate = 57600;
    return options;
}

class PacedPanelE2eTest : public PanelE2eTest {
protected:
    // The options go through the inherited constructor to the panel fixture, so the tests of this
    // class differ from the others only in the device they run against.
    PacedPanelE2eTest() : PanelE2eTest(pacedDevice()) {}
};

// A limiter threshold typed, then a preset chosen from the host's menu while the typed value may still
// wait for its delayed send or be on the line: the device and the panel must end the same.
TEST_F(PacedPanelE2eTest, APresetFromTheMenuRightAfterAnEditLeavesDeviceAndPanelEqual) {
    launchAndConnect();
    QLineEdit* threshold = limiterPanel().rows().at(0)->numberControl()->field();
    // Nine rounds, from 0 to 400 ms in steps of 50, move the preset choice across the time in
    // which the typed value waits, is sent or has arrived.
    for (int delay = 0; delay <= 400; delay += 50) {
        SCOPED_TRACE("menu " + std::to_string(delay) + " ms after the edit");
        // The menu's choice reaches the panel through the event loop: wait for its step, then its download.
        const int steps = history().index();
        presetMenuItem(0)->trigger();
        ASSERT_TRUE(eventually([&] { return history().index() > steps && presetLoaded(0); }));
        typeInto(threshold, QStringLiteral("-11"));
        eventually([] { return false; }, std::chrono::milliseconds(delay));
        presetMenuItem(1)->trigger();
        ASSERT_TRUE(eventually([&] { return presetLoaded(1); }));
        // A send that would land behind the download has had its time.
        eventually([] { return false; }, std::chrono::milliseconds(700));
        // Both checks are needed. Panel and device could agree on a sound that still has the typed
        // threshold in it, so the device is also compared with the preset as built in.
        EXPECT_TRUE(deviceMatchesPanel());
        EXPECT_EQ(device().sound(), sim::builtInSound(1));
    }
}

// A device that confirms every frame but answers the downloads with noise.
sim::SimulatorOptions garbageDevice() {
    sim::SimulatorOptions options;
    options.garbageSeed = 38;
    return options;
}

class GarbagePanelE2eTest : public PanelE2eTest {
protected:
    GarbagePanelE2eTest() : PanelE2eTest(garbageDevice()) {}
};

// The link stays up (the button says Connected, as the device status does), but the line says what is wrong, the
// edits stay closed and nothing is taken from the downloads: no snapshot, no preset, however long it lasts.
TEST_F(GarbagePanelE2eTest, ADeviceThatSpeaksGarbageIsNeverTakenForAWorkingOne) {
    // The folder may hold snapshots of earlier runs, so its listing is compared before and after
    // instead of being expected empty.
    const QDir snapshots(dsp_panel::SnapshotStore::defaultFolder());
    const QStringList before = snapshots.entryList(QDir::Files);
    // Launched without the wait for a connected panel, because the download of this device does
    // not complete.
    launch();
    // The text is built anew at each poll, since the port it names is known only once the link has
    // been opened.
    const auto unreadable = [] {
        return QStringLiteral("The device on %1 answers what the panel cannot read: check the port")
            .arg(QString::fromStdString(deviceStatus().linkStatus().port));
    };
    ASSERT_TRUE(eventually([&] { return page().statusLine()->text() == unreadable(); }))
        << page().statusLine()->text().toStdString();
    EXPECT_EQ(page().connectButton()->text(), QStringLiteral("Connected"));
    // Past the download's own timeout, which used to take whatever had come.
    eventually([] { return false; }, dsp_panel::EditHistory::kDownloadTimeout + std::chrono::seconds(1));
    // The same message must still stand after the timeout: running out of time must not turn an
    // unreadable download into an accepted one.
    EXPECT_EQ(page().statusLine()->text(), unreadable());
    // The gate still gives loading as its reason, so the edits are closed because no download has
    // been accepted, not because the link is gone.
    EXPECT_EQ(history().gate().closedBecause(), dsp_panel::EditGate::Reason::loading);
    // The preset number stays at -1, which is no preset, so nothing in the noise was taken for
    // one.
    EXPECT_EQ(presets().record().presets, -1);
    EXPECT_EQ(snapshots.entryList(QDir::Files), before);
}

}  // namespace
}  // namespace z83::e2e
