// z83ctl stopped by Ctrl-C or SIGTERM: what was sent is confirmed first, nothing more is sent, the port
// and its lock file are released and the exit code says it was interrupted.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "host/protocol/CommandInfo.h"
#include "host/protocol/Registers.h"
#include "sim/Simulator.h"
#include "tests/support/PortLock.h"

namespace {

using namespace std::chrono_literals;

// The volume register for -25 dB: (-25 + 120) x 2.
constexpr int kMinus25Db = 190;

bool isVolumeWrite(const z83::CommandInfo& frame) {
    return frame.readWrite == 0xA7 && frame.moduleAddress == z83::kExtensionModule &&
           frame.regAddress == z83::kRegVolume;
}

bool isGreeting(const z83::CommandInfo& frame) {
    return frame.readWrite == 0xA7 && frame.moduleAddress == z83::kSystemModule &&
           frame.regAddress == z83::kRegDeviceStatus;
}

struct SignalCase {
    const char* name;
    int signal;
    std::function<bool(const z83::CommandInfo&)> sendAt;  // the frame the device has received when it comes
    std::string message;
    bool volumeWritten;  // the device holds -25 dB afterwards, else the volume it had
};

TEST(Z83ctlSignals, ASignalFinishesTheWriteUnderWayReleasesThePortAndSaysItWasInterrupted) {
    const std::vector<SignalCase> cases{
        {"SIGTERM while the volume is written", SIGTERM, isVolumeWrite,
         "interrupted by SIGTERM: the writes sent were confirmed, nothing more sent", true},
        {"Ctrl-C while greeting", SIGINT, isGreeting, "interrupted by SIGINT: nothing was sent", false},
    };
    for (const SignalCase& c : cases) {
        SCOPED_TRACE(c.name);
        z83::sim::Simulator device;
        const std::string port = device.start();
        const int before = device.registers().extensionRegister(z83::kRegVolume);
        ASSERT_NE(before, kMinus25Db);
        // Slow answers: the signal lands while the frame waits for its confirmation.
        device.setAnswerDelay(300ms);
        QProcess z83ctl;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("TARN_DSP_PORT"));
        z83ctl.setProcessEnvironment(environment);
        z83ctl.start(QStringLiteral(Z83CTL_PATH),
                     {QStringLiteral("--port"), QString::fromStdString(port), QStringLiteral("set"),
                      QStringLiteral("volume"), QStringLiteral("-25")});
        ASSERT_TRUE(z83ctl.waitForStarted(10000));
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        bool seen = false;
        while (!seen && std::chrono::steady_clock::now() < deadline) {
            const auto frames = device.receivedFrames();
            seen = std::any_of(frames.begin(), frames.end(), c.sendAt);
            if (!seen)
                std::this_thread::sleep_for(2ms);
        }
        ASSERT_TRUE(seen) << "the frame to interrupt at never came";
        const std::string lock = testsupport::serialPortLockFile(port);
        EXPECT_FALSE(lock.empty()) << "no lock file beside the open port " << port;
        ::kill(static_cast<pid_t>(z83ctl.processId()), c.signal);
        ASSERT_TRUE(z83ctl.waitForFinished(60000));
        EXPECT_EQ(z83ctl.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(z83ctl.exitCode(), 8);
        EXPECT_NE(z83ctl.readAllStandardError().toStdString().find(c.message), std::string::npos);
        EXPECT_EQ(device.registers().extensionRegister(z83::kRegVolume), c.volumeWritten ? kMinus25Db : before);
        EXPECT_TRUE(testsupport::serialPortLockFile(port).empty()) << lock;
    }
}

}  // namespace
