// z83ctl's backup and restore of the ten user presets against the simulated device at 57600 baud,
// each beside the wire time of the frames it moved both ways (counted on the line as they crossed),
// and beside a bare host sending the same frames to a simulator of its own, which takes the
// simulator's and the pseudo-terminal's share out of the host's ratio. The restore writes a backup
// whose every preset differs from the device in every band, bypass and dynamics value: the most a
// restore can have to write. One `name: value` a line, then the goals.
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "backup/PresetTransfer.h"
#include "bench/BareHost.h"
#include "bench/BenchOutput.h"
#include "bench/LineTap.h"
#include "cli/DeviceSession.h"
#include "host/link/QtSerialPort.h"
#include "host/link/SerialModel.h"
#include "host/protocol/CommandBuilder.h"
#include "host/protocol/Log.h"
#include "host/transfer/LinkPresetDevice.h"
#include "sim/Simulator.h"

namespace {

using namespace z83::bench;
namespace backup = dsp_panel::device_backup;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 3;
constexpr double kGoalRatio = 1.2;

// Another value in every field, within the device's tables.
backup::PresetSound changed(const backup::PresetSound& sound, int step) {
    backup::PresetSound other = sound;
    for (auto& band : other.bands) {
        band.type = (band.type + 1) % 3;
        band.freq = (band.freq + 7 * step) % 362;
        band.gain = (band.gain + 5 * step) % 181;
        band.q = (band.q + 3 * step) % 101;
        band.s = (band.s + step) % 25;
    }
    other.bypassed = !other.bypassed;
    for (std::size_t r = 0; r < other.dynamics.size(); ++r)
        other.dynamics[r] = (other.dynamics[r] + step) % (backup::dynamicsRegisters()[r].max + 1);
    return other;
}

struct Figure {
    double milliseconds;
    double wireMilliseconds;
    double bareMilliseconds;
};

// The transfer's time and wire time, then the same frames, as the device received them, from the
// bare host: right after, so both see the same machine.
template <class Transfer>
Figure measure(LineTapFactory& ports, z83::sim::Simulator& device, BareHost& bare, Transfer&& transfer) {
    const auto before = ports.lastPort()->counts();
    const std::size_t framesBefore = device.receivedFrames().size();
    const auto start = Clock::now();
    transfer();
    const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const auto after = ports.lastPort()->counts();
    const auto received = device.receivedFrames();
    std::vector<BareHost::Bytes> frames;
    for (std::size_t i = framesBefore; i < received.size(); ++i) {
        const auto& frame = received[i];
        frames.push_back(z83::CommandBuilder::buildCommand(frame.moduleAddress, frame.regAddress, frame.readWrite,
                                                           frame.data.value_or(BareHost::Bytes{})));
    }
    return {elapsed,
            wireMilliseconds(after.bytesWritten - before.bytesWritten + after.bytesReceived - before.bytesReceived),
            bare.exchange(frames)};
}

Figure median(std::vector<Figure> figures) {
    std::sort(figures.begin(), figures.end(), [](const Figure& a, const Figure& b) {
        return a.milliseconds / a.wireMilliseconds < b.milliseconds / b.wireMilliseconds;
    });
    return figures[figures.size() / 2];
}

void print(const char* name, const Figure& figure) {
    const std::string base(name);
    printFigure((base + "_ms").c_str(), figure.milliseconds);
    printFigure((base + "_wire_ms").c_str(), figure.wireMilliseconds);
    printFigure((base + "_ratio").c_str(), figure.milliseconds / figure.wireMilliseconds);
    printFigure((base + "_bare_host_ms").c_str(), figure.bareMilliseconds);
    printFigure((base + "_simulator_share_ms").c_str(), figure.bareMilliseconds - figure.wireMilliseconds);
    printFigure((base + "_host_ratio").c_str(), figure.milliseconds / figure.bareMilliseconds);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    z83::setLogSink([](z83::LogTopic, std::string_view) {});

    z83::sim::SimulatorOptions options;
    options.chunkSizes = {64};
    options.baudRate = z83::kDeviceBaudRate;
    z83::sim::Simulator simulator(options);
    z83::SerialModelOptions link;
    link.explicitPortPath = simulator.start();
    auto ports = std::make_shared<LineTapFactory>(std::make_shared<z83::QtSerialPortFactory>());
    z83::cli::DeviceSession session(ports, link, std::chrono::seconds(10));
    if (session.connect())
        fail("the simulated device did not connect");
    z83::LinkPresetDevice device(session, true);
    backup::PresetTransfer transfer(device);
    z83::sim::Simulator bareDevice(options);
    BareHost bare(bareDevice.start());

    std::vector<Figure> backups;
    std::vector<Figure> restores;
    for (int run = 0; run < kRuns; ++run) {
        backup::BackupResult saved;
        backups.push_back(measure(*ports, simulator, bare, [&] { saved = transfer.backup(); }));
        if (saved.ending != backup::Ending::Done || !saved.putBack.asItWas)
            fail("the backup did not finish with the device as it was");
        backup::Backup file = saved.backup;
        for (auto& preset : file.presets)
            preset = changed(preset, run + 1);
        std::vector<int> all;
        for (int p = backup::kFirstUserPreset; p <= backup::kLastUserPreset; ++p)
            all.push_back(p);
        backup::RestoreResult restored;
        restores.push_back(measure(*ports, simulator, bare,
                                   [&] { restored = transfer.restore(file, all, [](const auto&) { return true; }); }));
        const bool verified = std::all_of(restored.presets.begin(), restored.presets.end(), [](const auto& outcome) {
            return outcome.status == backup::PresetOutcome::Status::Verified;
        });
        if (restored.ending != backup::Ending::Done || restored.presets.size() != all.size() || !verified ||
            !restored.putBack.asItWas)
            fail("the restore did not write and verify every preset");
    }
    session.disconnect();

    const Figure backupFigure = median(backups);
    const Figure restoreFigure = median(restores);
    print("backup", backupFigure);
    print("restore", restoreFigure);
    printGoal("backup_vs_wire", Goal::AtMost, kGoalRatio, backupFigure.milliseconds / backupFigure.wireMilliseconds,
              "x");
    printGoal("restore_vs_wire", Goal::AtMost, kGoalRatio, restoreFigure.milliseconds / restoreFigure.wireMilliseconds,
              "x");
    // The host's own time, with the simulator's and the terminal's share taken out: over the bare host's.
    printGoal("backup_vs_bare_host", Goal::AtMost, kGoalRatio,
              backupFigure.milliseconds / backupFigure.bareMilliseconds, "x");
    printGoal("restore_vs_bare_host", Goal::AtMost, kGoalRatio,
              restoreFigure.milliseconds / restoreFigure.bareMilliseconds, "x");
    return 0;
}
