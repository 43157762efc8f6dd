#pragma once

#include <gtest/gtest.h>

#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "channel/BinaryMessenger.h"
#include "host/protocol/Log.h"
#include "host/protocol/ValueTables.h"
#include "host/shell/AppBridge.h"
#include "host/shell/AppDelegate.h"
#include "host/shell/MainWindow.h"
#include "sim/RegisterModel.h"
#include "sim/Simulator.h"
#include "tests/support/QtMessageRecorder.h"
#include "ui/model/Peq.h"
#include "ui/view/BandStrip.h"

class QWidget;

namespace dsp_panel {
class CompressorController;
class DrcdreController;
class DrcdreWidget;
class EditHistory;
class CompressorWidget;
class LimiterController;
class LimiterWidget;
class MyApp;
class PEQPage;
class PeqController;
class PresetsController;
class DeviceStatusController;
class VolumeController;
}  // namespace dsp_panel

namespace z83::e2e {

// The whole program in this process: the host's AppDelegate and MainWindow with the panel's root
// view (offscreen), the serial link on a real Qt serial port, and the device simulator on a
// pseudo-terminal. The host finds the device by searching a directory that holds one
// "cu.usbserial" link to the simulator's terminal, which the simulator keeps: it goes when the cable
// is pulled and points at the new terminal when a device is plugged in.
class PanelFixture : public ::testing::Test {
protected:
    static constexpr std::chrono::milliseconds kPatience{15000};

    explicit PanelFixture(sim::SimulatorOptions device = {});
    ~PanelFixture() override;

    // Launches the program and waits until the panel shows the device's whole state.
    void launchAndConnect();
    // Launches the program without waiting for the device.
    void launch();
    // A new simulator behind the device link (the old one must be gone), as plugging in a device.
    void plugInNewDevice();
    // Pulls the device's cable and, `unplugged` later (the event loop running meanwhile), plugs the
    // same device in again: it keeps its registers and comes back on a new terminal.
    void replugDevice(std::chrono::milliseconds unplugged);
    // The first half of replugDevice: the cable is out until plugBackIn().
    void unplugDevice();
    void plugBackIn();

    // Runs the event loop until `condition` holds; false after `patience`.
    static bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds patience = kPatience);

    dsp_panel::MyApp& root() const;
    dsp_panel::PEQPage& page() const;
    dsp_panel::BandStrip& bandStrip() const;
    dsp_panel::DrcdreWidget& drcdrePanel() const;
    dsp_panel::CompressorWidget& compressorPanel() const;
    dsp_panel::LimiterWidget& limiterPanel() const;

    static dsp_panel::PeqController& peq();
    static dsp_panel::DrcdreController& drcdre();
    static dsp_panel::CompressorController& compressor();
    static dsp_panel::LimiterController& limiter();
    static dsp_panel::VolumeController& volume();
    static dsp_panel::PresetsController& presets();
    static dsp_panel::DeviceStatusController& deviceStatus();
    static dsp_panel::EditHistory& history();

    sim::RegisterModel device() const { return simulator_->registers(); }
    MainWindow& window() const { return *window_; }
    AppDelegate& delegate() const { return *delegate_; }
    // The host's end of the messenger, for what the program adds beside the delegate (the bus service).
    channel::BinaryMessenger& hostEnd() { return messenger_.host(); }
    sim::Simulator& simulator() const { return *simulator_; }

    // The device registers that the panel's state stands for, through the host's own conversions.
    sim::Band bandRegisters(const dsp_panel::Peq& band) const;
    // The registers that the panel's bands, bypass flag and dynamics stand for; the volume is the device's.
    sim::Sound panelSound() const;
    // Whether every band, the bypass flag and every dynamics register of the device equal the panel's.
    ::testing::AssertionResult deviceMatchesPanel() const;
    // Whether the panel's bands equal the device's registers (after a download).
    ::testing::AssertionResult panelShowsDeviceBands() const;

    // Types `text` into a number control's field and presses Enter, as a user does.
    static void typeInto(QWidget* field, const QString& text);
    // Clicks a field of band `band` in the band strip, types `text` into the editor that opens there and
    // presses Enter, as a user does.
    void typeIntoBand(int band, dsp_panel::BandStrip::Part field, const QString& text) const;
    // Clicks a part of band `band` in the band strip (a type button, the number).
    void clickBandPart(int band, dsp_panel::BandStrip::Part part) const;
    // Clicks the dialog's Confirm once a message dialog is up; returns its message.
    QString confirmDialog();
    // Waits until the page's notice line tells something with no message dialog open, and returns it
    // (empty when nothing came); the line is emptied, so the next call waits for the next notice.
    QString takeNotice();

    const ValueTables tables;

private:
    testsupport::QtMessageRecorder zeroSizedFonts_{testsupport::kZeroFontSizeWarning};
    sim::SimulatorOptions deviceOptions_;
    LogSink previousLog_;
    std::unique_ptr<sim::Simulator> simulator_;
    QTemporaryDir deviceDirectory_;
    QTemporaryDir settingsDirectory_;
    channel::Messenger messenger_;
    AppBridge bridge_;
    QSettings settings_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<AppDelegate> delegate_;
};

}  // namespace z83::e2e
