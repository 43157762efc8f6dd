// The command-line tool's session: one connection, the device's answers kept, and the settle
// point that decides the exit code.
#include <gtest/gtest.h>

#include <memory>

#include "cli/DeviceSession.h"
#include "host/link/ConnectCodes.h"
#include "host/link/QtSerialPort.h"
#include "host/link/SerialProvider.h"
#include "sim/Simulator.h"

namespace {

using namespace std::chrono_literals;
using z83::cli::DeviceSession;

z83::SerialModelOptions portOf(z83::sim::Simulator& simulator) {
    z83::SerialModelOptions options;
    options.explicitPortPath = simulator.start();
    options.timing.answerTimeout = 200ms;
    return options;
}

TEST(DeviceSession, ConnectKeepsTheDownloadedStateAndSettleReportsAnUnconfirmedWrite) {
    z83::sim::Simulator simulator;
    DeviceSession session(std::make_shared<z83::QtSerialPortFactory>(), portOf(simulator), 5s);
    ASSERT_FALSE(session.connect());
    const auto state = session.state();
    EXPECT_EQ(state.status, 2u);
    EXPECT_EQ(state.bands.size(), 31u);
    EXPECT_EQ(state.preset, 0);
    EXPECT_EQ(state.volume, -20.0f);

    session.requests().sendVolumeJsonToDevice(R"({"volume":100})");
    EXPECT_FALSE(session.settle());
    EXPECT_EQ(simulator.registers().extensionRegister(0), 100);

    simulator.dropNextAnswers(z83::kExchangeAttempts);
    session.requests().sendVolumeJsonToDevice(R"({"volume":101})");
    const auto problem = session.settle();
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->code, z83::kDeviceNotAnsweringCode);
}

TEST(DeviceSession, AMuteDeviceEndsTheConnectWithItsCode) {
    z83::sim::Simulator simulator;
    auto options = portOf(simulator);
    simulator.ignoreGreetings(1000);
    DeviceSession session(std::make_shared<z83::QtSerialPortFactory>(), options, 20s);
    const auto problem = session.connect();
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->code, z83::kDeviceNotAnsweringCode);
    EXPECT_EQ(problem->port, options.explicitPortPath);
}

}  // namespace
