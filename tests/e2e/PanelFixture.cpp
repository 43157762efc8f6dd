/*
 * Runs the complete panel program inside the test process against a simulated device and lets
 * tests compare the two. The constructor puts the simulator behind a link in a temporary
 * directory, launch() builds the window and points the host's search at that directory, and events
 * then flow through the ordinary Qt loop. Tests act either through the controllers in the shared
 * registry or through synthetic clicks and keys. Comparisons turn the panel's values into register
 * indexes and set them beside a snapshot of the simulator's registers. Accessors that go through
 * the window need launch() first.
 */
#include "tests/e2e/PanelFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <array>
#include <stdexcept>

#include "host/link/QtSerialPort.h"
#include "host/link/SerialModel.h"
#include "host/shell/SerialDeviceModel.h"
#include "tests/support/EventLoop.h"
#include "tests/support/OpenDialogs.h"
#include "ui/controller/CompressorController.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/DeviceStatusController.h"
#include "ui/controller/DrcdreController.h"
#include "ui/controller/EditHistory.h"
#include "ui/controller/LimiterController.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/PresetsController.h"
#include "ui/controller/VolumeController.h"
#include "ui/main/MyApp.h"
#include "ui/peq_page/CommonDialog.h"
#include "ui/peq_page/PEQPage.h"
#include "ui/view/BandStrip.h"
#include "ui/view/CompressorWidget.h"
#include "ui/view/DrcdreWidget.h"
#include "ui/view/LimiterWidget.h"
#include "ui/view/NumberControlWidget.h"

namespace z83::e2e {

namespace {

constexpr char kDeviceLinkName[] = "cu.usbserial-e2e";

// The registry is shared by the process and not owned by the fixture, which is why the controller
// accessors can be static.
dsp_panel::ControllerRegistry& registry() {
    return dsp_panel::ControllerRegistry::shared();
}

// findChild searches the whole subtree and gives null when nothing matches. Throwing here makes a
// missing widget fail the test with a message instead of crashing it through a null reference.
template <class Widget>
Widget& only(const QWidget& parent) {
    auto* widget = parent.findChild<Widget*>();
    if (!widget)
        throw std::logic_error("the panel has no such widget");
    return *widget;
}

}  // namespace

// Members are initialised in the order the header declares them, so settingsDirectory_ exists
// before settings_ asks it for a path. deviceOptions_ is kept because plugInNewDevice() builds a
// further simulator from it.
PanelFixture::PanelFixture(sim::SimulatorOptions device)
    : deviceOptions_(std::move(device)),
      settings_(settingsDirectory_.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat) {
    // The link logs every frame and chunk; the tests read state, not logs.
    previousLog_ = setLogSink([](z83::LogTopic, std::string_view) {});
    // The simulator keeps the device link: while the cable is out there is none, so the panel's search
    // never opens a terminal number that the system has meanwhile given to another program (the simulator
    // of a test running beside this one) and talks to that program's device.
    deviceOptions_.linkPath = deviceDirectory_.filePath(QString::fromLatin1(kDeviceLinkName)).toStdString();
    // The simulator takes its link path from the options, so they have to be complete before this
    // line.
    simulator_ = std::make_unique<sim::Simulator>(deviceOptions_);
    simulator_->start();
}

// Teardown runs against the order of construction: the delegate was given references to the
// window, messenger, bridge and settings, so it goes first. Events still queued are drained while
// those members exist, and the log sink comes back last so that teardown is silent as well.
PanelFixture::~PanelFixture() {
    delegate_.reset();
    window_.reset();
    bridge_.clearBinaryMessenger();
    testsupport::drainEvents();
    simulator_.reset();
    setLogSink(std::move(previousLog_));
}

// A failed ASSERT leaves this function but not the test that called it. A caller that must not go
// on without a connection has to check HasFatalFailure().
void PanelFixture::launchAndConnect() {
    launch();
    ASSERT_TRUE(eventually([&] { return presets().record().presets == device().activePreset(); }))
        << "the preset answer, the last of the downloads, never reached the panel";
    ASSERT_TRUE(eventually([&] { return bool(panelShowsDeviceBands()); })) << panelShowsDeviceBands().message();
    // The window was built, shown and filled in: no font along the way was built without a size.
    EXPECT_TRUE(zeroSizedFonts_.messages().isEmpty())
        << zeroSizedFonts_.messages().size() << " times: " << zeroSizedFonts_.messages().value(0).toStdString();
}

// Narrowing the search to the temporary directory keeps the host on the simulator, whatever other
// serial devices the machine has.
void PanelFixture::launch() {
    window_ = std::make_unique<MainWindow>(messenger_.ui());
    window_->resize(1920, 1080);
    window_->show();
    SerialModelOptions options;
    options.deviceDirectory = deviceDirectory_.path().toStdString();
    // The factory lambda copies the options, so it stays valid even if the delegate calls it after
    // launch() has returned.
    delegate_ =
        std::make_unique<AppDelegate>(*window_, messenger_.host(), bridge_, settings_, [options](AppBridge& bridge) {
            return std::make_unique<SerialDeviceModel>(bridge, std::make_shared<QtSerialPortFactory>(), options);
        });
    delegate_->applicationDidFinishLaunching();
}

// The assignment destroys the previous simulator before start() runs on the new one. The new
// device begins from deviceOptions_, unlike replugDevice(), which keeps the same simulator object
// and thus its registers.
void PanelFixture::plugInNewDevice() {
    simulator_ = std::make_unique<sim::Simulator>(deviceOptions_);
    simulator_->start();
}

void PanelFixture::replugDevice(std::chrono::milliseconds unplugged) {
    unplugDevice();
    // A condition that is never true turns the wait into a timed run of the event loop, lasting
    // the full `unplugged` time. A sleep would keep the host from handling the removal meanwhile.
    eventually([] { return false; }, unplugged);
    plugBackIn();
}

void PanelFixture::unplugDevice() {
    simulator_->closeTerminal();
}

void PanelFixture::plugBackIn() {
    simulator_->reopenTerminal();
}

bool PanelFixture::eventually(const std::function<bool()>& condition, std::chrono::milliseconds patience) {
    return testsupport::processEventsUntil(condition, patience);
}

// Needs a launched window whose central widget is a MyApp; the cast result is dereferenced without
// a test.
dsp_panel::MyApp& PanelFixture::root() const {
    return *qobject_cast<dsp_panel::MyApp*>(window_->centralWidget());
}
dsp_panel::PEQPage& PanelFixture::page() const {
    return *root().page();
}
dsp_panel::BandStrip& PanelFixture::bandStrip() const {
    return only<dsp_panel::BandStrip>(page());
}
dsp_panel::DrcdreWidget& PanelFixture::drcdrePanel() const {
    return only<dsp_panel::DrcdreWidget>(page());
}
dsp_panel::CompressorWidget& PanelFixture::compressorPanel() const {
    return only<dsp_panel::CompressorWidget>(page());
}
dsp_panel::LimiterWidget& PanelFixture::limiterPanel() const {
    return only<dsp_panel::LimiterWidget>(page());
}

// These accessors bypass the widgets: an edit made through them involves no mouse, keyboard or
// focus.
dsp_panel::PeqController& PanelFixture::peq() {
    return registry().get<dsp_panel::PeqController>();
}
dsp_panel::DrcdreController& PanelFixture::drcdre() {
    return registry().get<dsp_panel::DrcdreController>();
}
dsp_panel::CompressorController& PanelFixture::compressor() {
    return registry().get<dsp_panel::CompressorController>();
}
dsp_panel::LimiterController& PanelFixture::limiter() {
    return registry().get<dsp_panel::LimiterController>();
}
dsp_panel::VolumeController& PanelFixture::volume() {
    return registry().get<dsp_panel::VolumeController>();
}
dsp_panel::PresetsController& PanelFixture::presets() {
    return registry().get<dsp_panel::PresetsController>();
}
dsp_panel::DeviceStatusController& PanelFixture::deviceStatus() {
    return registry().get<dsp_panel::DeviceStatusController>();
}
dsp_panel::EditHistory& PanelFixture::history() {
    return registry().get<dsp_panel::EditHistory>();
}

// Equality is judged on table indexes, not on displayed values, so two numbers that map to the
// same index count as equal. The type has no table and is cast directly.
sim::Band PanelFixture::bandRegisters(const dsp_panel::Peq& band) const {
    // The cast is explicit because a braced initialiser refuses narrowing. It also wraps: an index
    // of -1 would turn into 65535.
    const auto index = [](std::int64_t found) { return static_cast<std::uint16_t>(found); };
    return {static_cast<std::uint16_t>(band.type), index(tables.indexOfFreq(static_cast<float>(band.freq))),
            index(tables.indexOfGain(static_cast<float>(band.gain))),
            index(tables.indexOfQ(static_cast<float>(band.q))), index(tables.indexOfS(static_cast<float>(band.s)))};
}

::testing::AssertionResult PanelFixture::panelShowsDeviceBands() const {
    const auto& bands = peq().peqList();
    const auto registers = device().sound().bands;
    // The counts are compared first so that the loop can index both lists with the same i.
    if (bands.size() != registers.size())
        return ::testing::AssertionFailure() << "the panel has " << bands.size() << " bands";
    for (std::size_t i = 0; i < bands.size(); ++i) {
        if (bandRegisters(*bands[i]) != registers[i])
            return ::testing::AssertionFailure()
                   << "band " << i << " differs: panel gain " << bands[i]->gain << " freq " << bands[i]->freq
                   << ", device gain index " << registers[i].gain << " freq index " << registers[i].freq;
    }
    // A pass value of 1 means bypassed; any other value counts as not bypassed.
    if (peq().isBypassed() != (device().sound().pass == 1))
        return ::testing::AssertionFailure() << "the bypass flag differs";
    return ::testing::AssertionSuccess();
}

sim::Sound PanelFixture::panelSound() const {
    sim::Sound sound;
    const auto& bands = peq().peqList();
    // The double bound keeps the copy inside both lists. Bands the panel lacks keep the defaults
    // of sim::Sound.
    for (std::size_t i = 0; i < bands.size() && i < sound.bands.size(); ++i)
        sound.bands[i] = bandRegisters(*bands[i]);
    sound.pass = peq().isBypassed() ? 1 : 0;
    const auto& d = drcdre().record();
    const auto& c = compressor().record();
    const auto& l = limiter().record();
    const auto f = [](double value) { return static_cast<float>(value); };
    // The position in this array is the position in the device's dynamics: five DRC/DRE values,
    // then four for the compressor and three for the limiter, 5 + 4 + 3 = 12. Reordering a row
    // would compare unrelated registers. The DRC/DRE threshold has its own conversion, separate
    // from the one the other two stages share.
    const std::array<std::int64_t, 12> dynamics{ValueTables::indexOfAttack(f(d.attack)),
                                                ValueTables::indexOfRelease(f(d.release)),
                                                ValueTables::indexOfDrcdreThreshold(f(d.threshold)),
                                                tables.indexOfRatio(f(d.ratio)),
                                                ValueTables::indexOfDepth(f(d.depth)),
                                                ValueTables::indexOfAttack(f(c.attack)),
                                                ValueTables::indexOfRelease(f(c.release)),
                                                ValueTables::indexOfThreshold(f(c.threshold)),
                                                tables.indexOfRatio(f(c.ratio)),
                                                ValueTables::indexOfAttack(f(l.attack)),
                                                ValueTables::indexOfRelease(f(l.release)),
                                                ValueTables::indexOfThreshold(f(l.threshold))};
    for (std::size_t i = 0; i < dynamics.size(); ++i)
        sound.dynamics[i] = static_cast<std::uint16_t>(dynamics[i]);
    return sound;
}

::testing::AssertionResult PanelFixture::deviceMatchesPanel() const {
    // Bands and bypass come first, and their failure is returned unchanged, so the message names
    // the first difference found.
    if (auto bands = panelShowsDeviceBands(); !bands)
        return bands;
    const auto expected = panelSound().dynamics;
    const auto registers = device().sound().dynamics;
    // The message counts from 1: the compressor's attack, at i = 5, is reported as register 6.
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (registers[i] != expected[i])
            return ::testing::AssertionFailure() << "dynamics register " << i + 1 << " holds " << registers[i]
                                                 << ", the panel stands for " << expected[i];
    return ::testing::AssertionSuccess();
}

void PanelFixture::typeInto(QWidget* field, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(field);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // Selecting everything makes the first key replace the old text instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void PanelFixture::clickBandPart(int band, dsp_panel::BandStrip::Part part) const {
    dsp_panel::BandStrip& strip = bandStrip();
    // Scrolling comes before asking for the rectangle, since a band out of view has an empty one
    // and would give no point to click.
    strip.ensureVisible(band);
    const QRect target = strip.partRect(band, part);
    ASSERT_FALSE(target.isEmpty()) << "band " << band << " is not in view";
    QTest::mouseClick(&strip, Qt::LeftButton, Qt::NoModifier, target.center());
}

void PanelFixture::typeIntoBand(int band, dsp_panel::BandStrip::Part field, const QString& text) const {
    // A failed assertion in there returns to this method, so the editor check below is what stops
    // the typing when no editor opened.
    clickBandPart(band, field);
    dsp_panel::NumberControlWidget* editor = bandStrip().editor();
    ASSERT_TRUE(editor && editor->isVisible()) << "no editor opened on band " << band;
    typeInto(editor->field(), text);
}

QString PanelFixture::confirmDialog() {
    // QPointer turns null when the dialog is deleted, which lets the last wait accept a dialog
    // that was destroyed as well as one that was hidden.
    QPointer<dsp_panel::CommonDialog> dialog;
    eventually([&] {
        const auto open = testsupport::openDialogs(*window_);
        if (!open.empty())
            dialog = open.back();
        return !dialog.isNull();
    });
    if (!dialog)
        return QStringLiteral("(no dialog)");
    // The message is read before the click because the dialog may be gone afterwards.
    const QString message = dialog->message();
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    eventually([&] { return dialog.isNull() || !dialog->isVisible(); });
    return message;
}

QString PanelFixture::takeNotice() {
    QLabel* line = page().notice();
    // The result is ignored on purpose: after a timeout the method goes on and returns whatever
    // the line holds. isVisibleTo() asks about visibility relative to the page, whatever the state
    // of the windows above it.
    eventually([&] { return line->isVisibleTo(&page()) && !line->text().isEmpty(); });
    if (!testsupport::openDialogs(*window_).empty())
        return QStringLiteral("(a message dialog is open)");
    const QString text = line->text();
    line->clear();
    return text;
}

}  // namespace z83::e2e
