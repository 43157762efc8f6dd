// The serial link's figures against the device simulator on a pseudo-terminal, both directions
// paced at 57600 baud (10 bits a byte), each printed beside the wire time of the same bytes:
// connect-to-ready, the equaliser reset, and sustained dynamics writes, each also beside a bare
// scripted host sending the same frames to its own simulator, which takes the simulator's and the
// pseudo-terminal's share out of the host's ratio; then, for each ordinary
// fault of a real desk, the time from the fault's end until the device's state is downloaded
// again, beside the wire time of the greeting and the three downloads; and the CPU the search
// takes while no device is there, beside the same wait with no search. One `name: value` a line.
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "bench/BareHost.h"
#include "bench/BenchOutput.h"
#include "bench/LineTap.h"
#include "host/bridge/ResponseDispatch.h"
#include "host/bridge/UiMessageSink.h"
#include "host/link/ConnectionReporter.h"
#include "host/link/QtSerialPort.h"
#include "host/link/SerialModel.h"
#include "host/protocol/CommandBuilder.h"
#include "host/protocol/CommandInfo.h"
#include "host/protocol/DynamicsStages.h"
#include "host/protocol/Log.h"
#include "host/protocol/ValueTables.h"
#include "sim/Simulator.h"

namespace z83::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kPatience{10000};
constexpr int kConnectRuns = 5;
constexpr int kResetRuns = 5;
constexpr int kSustainedWrites = 1000;
constexpr std::size_t kBandFrameBytes = 20;
constexpr std::size_t kDynamicsFrameBytes = 10;
constexpr std::size_t kConfirmationBytes = 2;

// The channels' side: notes when the last download (the preset answer) has been decoded and sent,
// and the connection status.
class ReadySink final : public UiMessageSink, public ConnectionReporter {
public:
    void sendPresets(const Presets&) override {
        std::lock_guard lock(mutex_);
        ++presetAnswers_;
        readyAt_ = Clock::now();
        changed_.notify_all();
    }
    void sendDeviceStatus(const DeviceStatus& status) override {
        std::lock_guard lock(mutex_);
        status_ = status.status;
        changed_.notify_all();
    }
    void sendEqBypassed(const EqBypassed&) override {}
    void sendEqPoints(const std::vector<EqPoint>&) override {}
    void sendVolume(const Volume&) override {}
    void sendDrcdre(const Crcdre&) override {}
    void sendCompressor(const Compressor&) override {}
    void sendLimiter(const Limiter&) override {}
    void sendExportTxtMessage() override {}
    void sendImportTxtMessage() override {}
    void sendConnectErrorMessage(int code) override { std::fprintf(stderr, "connect error %d\n", code); }
    void sendPortProblem(int code, const std::string& portPath) override {
        std::fprintf(stderr, "connect error %d on %s\n", code, portPath.c_str());
    }

    int presetAnswers() const {
        std::lock_guard lock(mutex_);
        return presetAnswers_;
    }
    // Waits for the preset answer number `count`; gives the moment it was sent.
    Clock::time_point waitForPresetAnswer(int count) const {
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, kPatience, [&] { return presetAnswers_ >= count; }))
            fail("the download never finished");
        return readyAt_;
    }
    void waitForStatus(std::uint64_t status) const {
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, kPatience, [&] { return status_ == status; }))
            fail("the link never reached the expected status");
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    int presetAnswers_ = 0;
    Clock::time_point readyAt_;
    std::uint64_t status_ = 0;
};

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Run {
    double measuredMs;
    double wireMs;
};

// The run with the median measured time.
Run medianRun(std::vector<Run> runs) {
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.measuredMs < b.measuredMs; });
    return runs[runs.size() / 2];
}

using Frames = std::vector<BareHost::Bytes>;

// The frames of a connection: the greeting and the three downloads.
Frames connectFrames() {
    return {CommandBuilder::helloCommand(), CommandBuilder::downloadEqModule(),
            CommandBuilder::downloadExtensionModule(), CommandBuilder::downloadPresetsModule()};
}

// The frames of setEqToDefault: every band back to its default.
Frames resetFrames() {
    Frames frames;
    for (int band = 0; band < 31; ++band)
        frames.push_back(CommandBuilder::setEqCommand(ValueTables::buildEqBandPayload(
            band, 0, ValueTables::default_freq_list[static_cast<std::size_t>(band)], ValueTables::default_gain_index,
            ValueTables::default_q_index, ValueTables::default_s_index)));
    return frames;
}

// Dynamics writes over all twelve extension registers (0x01 to 0x0C), as sustainedWrites() sends them.
Frames sustainedFrames() {
    Frames frames;
    for (int i = 0; i < kSustainedWrites; ++i)
        frames.push_back(CommandBuilder::setDrcdreCommand(i % 31, 1 + i % 12));
    return frames;
}

sim::SimulatorOptions pacedDevice() {
    sim::SimulatorOptions options;
    options.chunkSizes = {8};
    options.baudRate = kDeviceBaudRate;
    return options;
}

class LinkBench {
public:
    LinkBench() : simulator_(pacedDevice()) {
        SerialModelOptions options;
        options.explicitPortPath = simulator_.start();
        model_ = std::make_unique<SerialModel>(sink_, ports_, options);
        model_->setFrameHandler([this](const CommandInfo& info) { dispatch_.onUpdateCommandInfo(info); });
    }

    ~LinkBench() {
        model_->disconnect();
        model_->waitForSearch();
    }

    // From the call that opens the port to the preset answer (the last of the three downloads)
    // decoded and sent, beside the wire time of every byte that crossed meanwhile.
    Run connectToReady() {
        const int answersBefore = sink_.presetAnswers();
        model_->start();
        const Clock::time_point ready = sink_.waitForPresetAnswer(answersBefore + 1);
        model_->waitForSearch();
        const auto port = ports_->lastPort();
        const LineCounts counts = port->counts();
        Run run{millisecondsBetween(port->openedAt(), ready),
                wireMilliseconds(counts.bytesWritten + counts.bytesReceived)};
        model_->disconnect();
        sink_.waitForStatus(3);
        return run;
    }

    void connect() {
        const int answersBefore = sink_.presetAnswers();
        model_->start();
        sink_.waitForPresetAnswer(answersBefore + 1);
        model_->waitForSearch();
    }

    // setEqToDefault until the 31st confirmation has reached the host.
    Run reset() {
        const auto port = ports_->lastPort();
        const std::size_t before = port->counts().confirmations;
        const Clock::time_point start = Clock::now();
        model_->provider().setEqToDefault();
        if (!port->waitForConfirmations(before + 31, kPatience))
            fail("the reset was not confirmed");
        return {millisecondsBetween(start, Clock::now()),
                wireMilliseconds(31 * (kBandFrameBytes + kConfirmationBytes))};
    }

    // 1,000 dynamics writes in a row, over all twelve registers; until the last confirmation.
    Run sustainedWrites() {
        std::vector<std::pair<DynamicsStageId, DynamicsField>> writes;
        for (DynamicsStageId stage : {DynamicsStageId::Drcdre, DynamicsStageId::Compressor, DynamicsStageId::Limiter})
            for (DynamicsField field : kDynamicsFields)
                if (dynamicsStage(stage).has(field))
                    writes.emplace_back(stage, field);
        const auto port = ports_->lastPort();
        const std::size_t before = port->counts().confirmations;
        SerialProvider& link = model_->provider();
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kSustainedWrites; ++i) {
            const auto& [stage, field] = writes[static_cast<std::size_t>(i) % writes.size()];
            link.setDynamics(stage, field, i % 31);
        }
        if (!port->waitForConfirmations(before + kSustainedWrites, kPatience * 3))
            fail("the writes were not all confirmed");
        return {millisecondsBetween(start, Clock::now()),
                wireMilliseconds(kSustainedWrites * (kDynamicsFrameBytes + kConfirmationBytes))};
    }

private:
    sim::Simulator simulator_;
    ReadySink sink_;
    ResponseDispatch dispatch_{sink_};
    std::shared_ptr<LineTapFactory> ports_ = std::make_shared<LineTapFactory>(std::make_shared<QtSerialPortFactory>());
    std::unique_ptr<SerialModel> model_;
};

// A device behind a stable path in a device directory that the connection manager searches, so
// the cable can be pulled and plugged in again.
class RecoveryBench {
public:
    explicit RecoveryBench(const char* name)
        : directory_(std::filesystem::temp_directory_path() / ("z83-bench-" + std::to_string(::getpid()) + name)),
          simulator_(linkedDevice(directory_)) {
        simulator_.start();
        SerialModelOptions options;
        options.deviceDirectory = directory_.string();
        model_ = std::make_unique<SerialModel>(sink_, ports_, options);
        model_->setFrameHandler([this](const CommandInfo& info) { dispatch_.onUpdateCommandInfo(info); });
    }
    ~RecoveryBench() {
        model_->disconnect();
        model_.reset();
        simulator_.stop();
        std::filesystem::remove_all(directory_);
    }

    sim::Simulator& simulator() { return simulator_; }
    DeviceWriter& writer() { return model_->writer(); }
    void start() { model_->start(); }
    // Waits for the download after `answersBefore`; gives the milliseconds from `faultEnd` to it.
    double readyAfter(int answersBefore, Clock::time_point faultEnd) {
        return millisecondsBetween(faultEnd, sink_.waitForPresetAnswer(answersBefore + 1));
    }
    int presetAnswers() const { return sink_.presetAnswers(); }
    void waitForStatus(std::uint64_t status) const { sink_.waitForStatus(status); }

private:
    static sim::SimulatorOptions linkedDevice(const std::filesystem::path& directory) {
        std::filesystem::create_directories(directory);
        sim::SimulatorOptions options;
        options.chunkSizes = {8};
        options.baudRate = kDeviceBaudRate;
        options.linkPath = (directory / "ttyUSB0").string();
        return options;
    }

    std::filesystem::path directory_;
    sim::Simulator simulator_;
    ReadySink sink_;
    ResponseDispatch dispatch_{sink_};
    std::shared_ptr<SerialPortFactory> ports_ = std::make_shared<QtSerialPortFactory>();
    std::unique_ptr<SerialModel> model_;
};

// A fault, played on a working desk or before the panel starts; gives the moment it ended.
struct Fault {
    const char* name;
    bool beforeStart;
    Clock::time_point (*play)(RecoveryBench&);
};

constexpr std::chrono::milliseconds kSpell{3500};

const Fault kFaults[] = {
    {"booting_device", true,
     [](RecoveryBench& desk) {
         desk.simulator().muteFor(kSpell);
         return Clock::now() + kSpell;
     }},
    {"false_head", true,
     [](RecoveryBench& desk) {
         desk.simulator().sendBeforeNextAnswer({0xFC, 0xFA, 0x40, 0x00});
         return Clock::now();
     }},
    // The device hangs while the user edits: three unanswered writes close the port.
    {"mute_spell", false,
     [](RecoveryBench& desk) {
         desk.simulator().muteFor(kSpell);
         for (int volume = 1; volume <= 3; ++volume)
             desk.writer().setVolumeIndex(volume);
         return Clock::now() + kSpell;
     }},
    {"replug", false,
     [](RecoveryBench& desk) {
         desk.simulator().closeTerminal();
         std::this_thread::sleep_for(std::chrono::milliseconds(500));
         desk.simulator().reopenTerminal();
         return Clock::now();
     }},
};

double recoveryMilliseconds(const Fault& fault) {
    RecoveryBench desk(fault.name);
    Clock::time_point faultEnd;
    if (fault.beforeStart) {
        faultEnd = fault.play(desk);
        desk.start();
        return desk.readyAfter(0, faultEnd);
    }
    desk.start();
    desk.readyAfter(0, Clock::now());
    const int answers = desk.presetAnswers();
    faultEnd = fault.play(desk);
    return desk.readyAfter(answers, faultEnd);
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Per cent of one core over `window`, spent by this process while `during` lasts.
double cpuPercentDuring(std::chrono::milliseconds window, const std::function<void()>& during = {}) {
    const double before = cpuSeconds();
    if (during)
        during();
    std::this_thread::sleep_for(window);
    return (cpuSeconds() - before) * 100.0 / (static_cast<double>(window.count()) / 1000.0);
}

}  // namespace
}  // namespace z83::bench

int main(int argc, char** argv) {
    using namespace z83::bench;
    QCoreApplication app(argc, argv);
    z83::setLogSink([](z83::LogTopic, std::string_view) {});  // every line is still formatted, only not printed

    // The simulator's share: the same frames from a bare host to a simulator of its own.
    z83::sim::Simulator bareDevice(pacedDevice());
    BareHost bareHost(bareDevice.start());
    // Each bare run goes right before the host's run it is the reference of, so both see the same machine.
    const auto bareRun = [&](const Frames& frames) {
        const double ms = bareHost.exchange(frames);
        return Run{ms, wireMilliseconds(bareHost.bytesCrossed())};
    };

    LinkBench bench;
    std::vector<Run> connects;
    std::vector<Run> bareConnects;
    for (int i = 0; i < kConnectRuns; ++i) {
        bareConnects.push_back(bareRun(connectFrames()));
        connects.push_back(bench.connectToReady());
    }
    const Run connect = medianRun(connects);
    const Run bareConnect = medianRun(bareConnects);
    printFigure("connect_to_ready_ms", connect.measuredMs);
    printFigure("connect_to_ready_wire_ms", connect.wireMs);
    printFigure("connect_to_ready_ratio", connect.measuredMs / connect.wireMs);
    printFigure("connect_bare_host_ms", bareConnect.measuredMs);
    printFigure("connect_bare_host_wire_ms", bareConnect.wireMs);
    printFigure("connect_simulator_share_ms", bareConnect.measuredMs - bareConnect.wireMs);
    const double connectHostRatio = connect.measuredMs / bareConnect.measuredMs;
    printFigure("connect_to_ready_host_ratio", connectHostRatio);

    bench.connect();
    std::vector<Run> resets;
    std::vector<Run> bareResets;
    for (int i = 0; i < kResetRuns; ++i) {
        bareResets.push_back(bareRun(resetFrames()));
        resets.push_back(bench.reset());
    }
    const Run reset = medianRun(resets);
    const Run bareReset = medianRun(bareResets);
    printFigure("reset_ms", reset.measuredMs);
    printFigure("reset_wire_ms", reset.wireMs);
    printFigure("reset_ratio", reset.measuredMs / reset.wireMs);
    printFigure("reset_bare_host_ms", bareReset.measuredMs);
    printFigure("reset_simulator_share_ms", bareReset.measuredMs - bareReset.wireMs);
    const double resetHostRatio = reset.measuredMs / bareReset.measuredMs;
    printFigure("reset_host_ratio", resetHostRatio);

    const Run bareSustained = bareRun(sustainedFrames());
    const Run sustained = bench.sustainedWrites();
    const double perSecond = kSustainedWrites * 1000.0 / sustained.measuredMs;
    const double wireLimit = kSustainedWrites * 1000.0 / sustained.wireMs;
    printFigure("sustained_writes_per_s", perSecond);
    printFigure("sustained_writes_wire_limit_per_s", wireLimit);
    printFigure("sustained_writes_ratio", wireLimit / perSecond);
    const double barePerSecond = kSustainedWrites * 1000.0 / bareSustained.measuredMs;
    printFigure("sustained_writes_bare_host_per_s", barePerSecond);
    printFigure("sustained_writes_share_of_wire_limit", perSecond / wireLimit);
    const double sustainedHostShare = perSecond / barePerSecond;
    printFigure("sustained_writes_share_of_bare_host", sustainedHostShare);

    // The goals judge the host alone: its time over the bare host's, which is the wire's and the simulator's.
    printGoal("connect_to_ready_vs_wire_and_simulator", Goal::AtMost, 1.05, connectHostRatio, "x");
    printGoal("eq_reset_vs_wire_and_simulator", Goal::AtMost, 1.05, resetHostRatio, "x");
    printGoal("sustained_writes_share_of_wire_and_simulator_limit", Goal::AtLeast, 0.95, sustainedHostShare, "");

    // Recovery: goal within 2 s of the fault's end plus the connect wire time.
    for (const Fault& fault : kFaults) {
        const std::string name = std::string("recovery_") + fault.name;
        const double ms = recoveryMilliseconds(fault);
        printFigure((name + "_ms").c_str(), ms);
        printFigure((name + "_goal_ms").c_str(), 2000.0 + connect.wireMs);
    }

    // While no device is there the search is a timer: compare with the same wait doing nothing.
    constexpr std::chrono::milliseconds kIdleWindow{6000};
    printFigure("idle_cpu_reference_percent", cpuPercentDuring(kIdleWindow));
    {
        const auto empty = std::filesystem::temp_directory_path() / ("z83-bench-empty-" + std::to_string(::getpid()));
        std::filesystem::create_directories(empty);
        z83::SerialModelOptions options;
        options.deviceDirectory = empty.string();
        ReadySink sink;
        z83::SerialModel searching(sink, std::make_shared<z83::QtSerialPortFactory>(), options);
        printFigure("idle_cpu_searching_percent", cpuPercentDuring(kIdleWindow, [&] { searching.start(); }));
        searching.disconnect();
        std::filesystem::remove_all(empty);
    }
    return 0;
}
