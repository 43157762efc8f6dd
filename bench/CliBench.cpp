// z83ctl from start to exit, as a script sees it: `z83ctl dump` against the simulated device paced
// at 57600 baud, beside the wire time of what such a run must move: the greeting and the three
// downloads with their answers. The difference is the program's own cost (start, port open, exit).
#include <QCoreApplication>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/BenchOutput.h"
#include "bench/LineTap.h"
#include "host/link/SerialModel.h"
#include "host/protocol/CommandBuilder.h"
#include "host/protocol/Log.h"
#include "sim/RegisterModel.h"
#include "sim/Simulator.h"

namespace {

constexpr int kRuns = 5;
constexpr std::size_t kConfirmationBytes = 2;
constexpr std::uint8_t kRead = 0xA0;

using z83::CommandBuilder;

// Greeting and downloads, both ways: the four frames the host sends, the device's three answers
// and its four FE BB (the greeting's confirmation and each answer's end marker).
std::size_t greetingAndDownloadBytes() {
    const z83::sim::RegisterModel registers;
    const std::vector<std::uint8_t> presetPayload(2);
    const std::size_t fromHost = CommandBuilder::helloCommand().size() + CommandBuilder::downloadEqModule().size() +
                                 CommandBuilder::downloadExtensionModule().size() +
                                 CommandBuilder::downloadPresetsModule().size();
    const std::size_t fromDevice = CommandBuilder::buildCommand(0x01, 0x00, kRead, registers.eqBlock()).size() +
                                   CommandBuilder::buildCommand(0x02, 0x00, kRead, registers.extensionBlock()).size() +
                                   CommandBuilder::buildCommand(0x00, 0x02, kRead, presetPayload).size() +
                                   4 * kConfirmationBytes;
    return fromHost + fromDevice;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace z83::bench;
    QCoreApplication app(argc, argv);
    z83::setLogSink([](z83::LogTopic, std::string_view) {});  // the frames built for the count are not news

    z83::sim::SimulatorOptions options;
    options.chunkSizes = {64};
    options.baudRate = z83::kDeviceBaudRate;
    z83::sim::Simulator simulator(options);
    const QString port = QString::fromStdString(simulator.start());

    std::vector<double> runs;
    for (int i = 0; i < kRuns; ++i) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const auto start = std::chrono::steady_clock::now();
        process.start(QStringLiteral(Z83CTL_PATH), {QStringLiteral("--port"), port, QStringLiteral("dump")});
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            fail("z83ctl dump did not finish cleanly");
        runs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(runs.begin(), runs.end());
    const double median = runs[runs.size() / 2];
    const double wire = wireMilliseconds(greetingAndDownloadBytes());
    printFigure("z83ctl_dump_ms", median);
    printFigure("z83ctl_dump_wire_ms", wire);
    printFigure("z83ctl_dump_ratio", median / wire);
    return 0;
}
