#pragma once

#include <chrono>
#include <memory>

#include "host/link/SerialModel.h"
#include "sim/Simulator.h"
#include "tests/host/link/Recorders.h"

namespace testsupport {

// The simulator on a pseudo-terminal and a connection manager on a real Qt serial port opened
// on it, wired to a recorder. For any test that needs a working device behind the link.
class SimulatedDevice {
public:
    explicit SimulatedDevice(z83::sim::SimulatorOptions simulatorOptions = {}, z83::LinkTiming timing = {});
    ~SimulatedDevice();

    // Starts the connection manager and waits until the device is connected and its greeting and
    // three downloads have been answered. False after `timeout`.
    bool connect(std::chrono::milliseconds timeout = std::chrono::seconds(5));

    z83::sim::Simulator& simulator() { return simulator_; }
    z83::SerialModel& model() { return *model_; }
    LinkRecorder& recorder() { return recorder_; }

private:
    z83::sim::Simulator simulator_;
    LinkRecorder recorder_;
    std::unique_ptr<z83::SerialModel> model_;
};

}  // namespace testsupport
