// The serial link's figures against the device simulator on a pseudo-terminal, both directions
// paced at 57600 baud (10 bits a byte), each printed beside the wire time of the same bytes:
// connect-to-ready, the equaliser reset, and sustained dynamics writes. One `name: value` a line.
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <condition_variable>
#include <vector>

#include "bench/BenchOutput.h"
#include "bench/LineTap.h"
#include "host/bridge/ResponseDispatch.h"
#include "host/bridge/UiMessageSink.h"
#include "host/link/ConnectionReporter.h"
#include "host/link/QtSerialPort.h"
#include "host/link/SerialModel.h"
#include "host/protocol/CommandInfo.h"
#include "host/protocol/Log.h"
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
    void sendConnectErrorMessage(int code) override {
        std::fprintf(stderr, "connect error %d\n", code);
    }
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
        Run run{millisecondsBetween(port->openedAt(), ready), wireMilliseconds(counts.bytesWritten + counts.bytesReceived)};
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
        return {millisecondsBetween(start, Clock::now()), wireMilliseconds(31 * (kBandFrameBytes + kConfirmationBytes))};
    }

    // 1,000 dynamics writes in a row, over all twelve registers; until the last confirmation.
    Run sustainedWrites() {
        using Write = void (SerialProvider::*)(int);
        static constexpr Write kWrites[] = {
            &SerialProvider::setDrcdreAttack,      &SerialProvider::setDrcdreRelease,   &SerialProvider::setDrcdreThreshold,
            &SerialProvider::setDrcdreRatio,       &SerialProvider::setDrcdreDepth,     &SerialProvider::setCompressorAttack,
            &SerialProvider::setCompressorRelease, &SerialProvider::setCompressorThreshold,
            &SerialProvider::setCompressorRatio,   &SerialProvider::setLimiterAttack,   &SerialProvider::setLimiterRelease,
            &SerialProvider::setLimiterThreshold};
        const auto port = ports_->lastPort();
        const std::size_t before = port->counts().confirmations;
        SerialProvider& link = model_->provider();
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kSustainedWrites; ++i)
            (link.*kWrites[i % std::size(kWrites)])(i % 31);
        if (!port->waitForConfirmations(before + kSustainedWrites, kPatience * 3))
            fail("the writes were not all confirmed");
        return {millisecondsBetween(start, Clock::now()),
                wireMilliseconds(kSustainedWrites * (kDynamicsFrameBytes + kConfirmationBytes))};
    }

private:
    static sim::SimulatorOptions pacedDevice() {
        sim::SimulatorOptions options;
        options.chunkSizes = {8};
        options.baudRate = kDeviceBaudRate;
        return options;
    }

    sim::Simulator simulator_;
    ReadySink sink_;
    ResponseDispatch dispatch_{sink_};
    std::shared_ptr<LineTapFactory> ports_ = std::make_shared<LineTapFactory>(std::make_shared<QtSerialPortFactory>());
    std::unique_ptr<SerialModel> model_;
};

}  // namespace
}  // namespace z83::bench

int main(int argc, char** argv) {
    using namespace z83::bench;
    QCoreApplication app(argc, argv);
    z83::setLogSink([](std::string_view) {});  // every line is still formatted, only not printed

    LinkBench bench;
    std::vector<Run> connects;
    for (int i = 0; i < kConnectRuns; ++i)
        connects.push_back(bench.connectToReady());
    const Run connect = medianRun(connects);
    printFigure("connect_to_ready_ms", connect.measuredMs);
    printFigure("connect_to_ready_wire_ms", connect.wireMs);
    printFigure("connect_to_ready_ratio", connect.measuredMs / connect.wireMs);

    bench.connect();
    std::vector<Run> resets;
    for (int i = 0; i < kResetRuns; ++i)
        resets.push_back(bench.reset());
    const Run reset = medianRun(resets);
    printFigure("reset_ms", reset.measuredMs);
    printFigure("reset_wire_ms", reset.wireMs);
    printFigure("reset_ratio", reset.measuredMs / reset.wireMs);

    const Run sustained = bench.sustainedWrites();
    const double perSecond = kSustainedWrites * 1000.0 / sustained.measuredMs;
    const double wireLimit = kSustainedWrites * 1000.0 / sustained.wireMs;
    printFigure("sustained_writes_per_s", perSecond);
    printFigure("sustained_writes_wire_limit_per_s", wireLimit);
    printFigure("sustained_writes_ratio", wireLimit / perSecond);
    return 0;
}
