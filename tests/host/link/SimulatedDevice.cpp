/*
 * Starts a simulator, points a connection manager at the port path it returns, and feeds decoded
 * frames to a recorder, on which connect() then waits.
 */
#include "tests/host/link/SimulatedDevice.h"

#include "host/link/QtSerialPort.h"

namespace testsupport {

namespace {

// Greeting, equaliser download, extension download, preset download.
constexpr std::size_t kConnectFrames = 4;
// The equaliser, extension and preset answers.
constexpr std::size_t kConnectAnswers = 3;

}  // namespace

SimulatedDevice::SimulatedDevice(z83::sim::SimulatorOptions simulatorOptions, z83::LinkTiming timing)
    : simulator_(std::move(simulatorOptions)) {
    z83::SerialModelOptions options;
    options.explicitPortPath = simulator_.start();
    options.timing = timing;
    model_ = std::make_unique<z83::SerialModel>(recorder_, std::make_shared<z83::QtSerialPortFactory>(), options);
    model_->setFrameHandler([this](const z83::CommandInfo& info) { recorder_.onUpdateCommandInfo(info); });
}

SimulatedDevice::~SimulatedDevice() {
    // The search must end before the disconnect. The model goes before the simulator, whose port
    // it uses.
    model_->waitForSearch();
    model_->disconnect();
    model_.reset();
    simulator_.stop();
}

bool SimulatedDevice::connect(std::chrono::milliseconds timeout) {
    model_->start();
    // The greeting gets no data frame back, hence four frames but three answers. Each wait has the
    // full timeout.
    return recorder_.waitForStatus(2, timeout) && simulator_.waitForFrames(kConnectFrames, timeout) &&
           recorder_.waitFor([](const LinkRecorder& r) { return r.frames().size() >= kConnectAnswers; }, timeout);
}

}  // namespace testsupport
