// The command-line tool's session: one connection, the device's answers kept, and the settle
// point that decides the exit code.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "cli/DeviceSession.h"
#include "cli/Z83Ctl.h"
#include "host/link/ConnectCodes.h"
#include "host/link/QtSerialPort.h"
#include "host/link/SerialProvider.h"
#include "sim/Presets.h"
#include "sim/Simulator.h"

namespace {

using namespace std::chrono_literals;
using z83::cli::DeviceSession;

// Also starts the simulator, since the path exists only from then on; a test calls it once for its
// device. The short answer timeout lets an unanswered command run out quickly.
z83::SerialModelOptions portOf(z83::sim::Simulator& simulator) {
    z83::SerialModelOptions options;
    options.explicitPortPath = simulator.start();
    options.timing.answerTimeout = 200ms;
    return options;
}

TEST(DeviceSession, ConnectKeepsTheDownloadedStateAndSettleReportsAnUnconfirmedWrite) {
    z83::sim::Simulator simulator;
    DeviceSession session(std::make_shared<z83::QtSerialPortFactory>(), portOf(simulator), 5s);
    // connect() and settle() return the problem, if there was one, so false here means success.
    ASSERT_FALSE(session.connect());
    const auto state = session.state();
    EXPECT_EQ(state.status, 2u);
    EXPECT_EQ(state.bands.size(), 31u);
    EXPECT_EQ(state.preset, 0);
    // The power-up volume: register 0 holds 200, and (200 - 240) / 2 is -20 dB.
    EXPECT_EQ(state.volume, -20.0f);

    session.requests().sendVolumeJsonToDevice(R"({"volume":100})");
    EXPECT_FALSE(session.settle());
    EXPECT_EQ(simulator.registers().extensionRegister(0), 100);

    // A dropped answer leaves the command applied but unconfirmed. Every attempt at the write has
    // to go unanswered, or a later one would confirm it and settle() would have nothing to report.
    simulator.dropNextAnswers(z83::kExchangeAttempts);
    session.requests().sendVolumeJsonToDevice(R"({"volume":101})");
    const auto problem = session.settle();
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->code, z83::kDeviceNotAnsweringCode);
}

TEST(DeviceSession, AMuteDeviceEndsTheConnectWithItsCode) {
    z83::sim::Simulator simulator;
    auto options = portOf(simulator);
    // Set before connect(), so the first greeting already goes unanswered, and 1000 is far more
    // than the session sends before it gives up.
    simulator.ignoreGreetings(1000);
    DeviceSession session(std::make_shared<z83::QtSerialPortFactory>(), options, 20s);
    const auto problem = session.connect();
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->code, z83::kDeviceNotAnsweringCode);
    EXPECT_EQ(problem->port, options.explicitPortPath);
}

TEST(DeviceSession, ADownloadAskedForBringsTheRegistersAsTheDeviceSentThem) {
    z83::sim::Simulator simulator;
    DeviceSession session(std::make_shared<z83::QtSerialPortFactory>(), portOf(simulator), 5s);
    ASSERT_FALSE(session.connect());
    const auto before = session.state();
    EXPECT_EQ(before.eqBlock, simulator.registers().eqBlock());
    EXPECT_EQ(before.extensionBlock, simulator.registers().extensionBlock());

    // Both writes go in before the download, so the blocks compared below can match the device
    // only if the download brought them afresh.
    session.writer().setVolumeIndex(77);
    session.writer().setEqGainIndex(3, 2, 100, 5, 6, 7);
    session.download();
    ASSERT_FALSE(session.settle());
    const auto after = session.state();
    // Connecting has already downloaded once, so the counts are compared with those from before:
    // one download must bring one more answer of each kind.
    EXPECT_EQ(after.eqAnswers, before.eqAnswers + 1);
    EXPECT_EQ(after.extensionAnswers, before.extensionAnswers + 1);
    EXPECT_EQ(after.presetAnswers, before.presetAnswers + 1);
    EXPECT_EQ(after.extensionBlock, simulator.registers().extensionBlock());
    EXPECT_EQ(after.extensionBlock.at(0), 77);
    EXPECT_EQ(after.eqBlock, simulator.registers().eqBlock());
}

// z83ctl's run with a terminal whose person gives the answers in turn.
struct Person {
    std::vector<std::string> answers;
    std::vector<std::string> asked;

    // Gives the answers from first to last, and an empty optional, as at the end of input, when
    // they run out. The function holds a pointer to this Person, which must outlive the console.
    z83::cli::Console console() {
        return {true, [this]() -> std::optional<std::string> {
                    if (answers.empty())
                        return std::nullopt;
                    auto answer = answers.front();
                    answers.erase(answers.begin());
                    return answer;
                }};
    }
};

// Runs the tool inside the test process. `out` gets all of standard output followed by all of
// standard error, so the order between the two is lost.
int runIn(const std::string& port, std::vector<std::string> arguments, const z83::cli::Console& console,
          std::string& out) {
    arguments.insert(arguments.begin(), {"--port", port});
    std::ostringstream output;
    std::ostringstream errors;
    const int code = z83::cli::run(arguments, output, errors, console);
    out = output.str() + errors.str();
    return code;
}

TEST(Z83ctlRestore, OnATerminalItShowsTheChangesAndWritesOnlyAfterAYes) {
    z83::sim::Simulator simulator;
    const std::string port = simulator.start();
    QTemporaryDir directory;
    const std::string file = directory.filePath(QStringLiteral("device.xml")).toStdString();
    Person person;
    std::string out;
    ASSERT_EQ(runIn(port, {"backup", file}, person.console(), out), 0) << out;
    // Order matters: the edit is made on Custom3 and saved into slot 9, its own slot, before Jazz
    // becomes active. Slot 9 then differs from the backup in one band, while the device stands on
    // preset 0.
    for (const auto& command : std::vector<std::vector<std::string>>{{"preset", "Custom3"},
                                                                     {"set", "band", "4", "gain=5"},
                                                                     {"set", "volume", "-30"},
                                                                     {"save-preset", "9"},
                                                                     {"preset", "Jazz"}})
        ASSERT_EQ(runIn(port, command, person.console(), out), 0) << out;
    const auto edited = simulator.registers().preset(9);
    ASSERT_NE(edited, z83::sim::flatSound());

    // A "no" ends with code 8, with the slot as edited and the device still on preset 0.
    person.answers = {"n"};
    EXPECT_EQ(runIn(port, {"restore", file}, person.console(), out), 8) << out;
    EXPECT_NE(out.find("will change:\n  preset 9 (Custom3): 1 band differs\n"
                       "write these presets to the device? [y/N] "),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("z83ctl: nothing written"), std::string::npos) << out;
    EXPECT_EQ(simulator.registers().preset(9), edited);
    EXPECT_EQ(simulator.registers().activePreset(), 0);

    // Blanks around the answer and capital letters must not matter.
    person.answers = {" Yes "};
    EXPECT_EQ(runIn(port, {"restore", file, "--presets", "Custom3"}, person.console(), out), 0) << out;
    EXPECT_NE(out.find("preset 9 (Custom3): restored, verified\n"), std::string::npos) << out;
    // The backup was taken with slot 9 still flat, so flat is what comes back.
    EXPECT_EQ(simulator.registers().preset(9), z83::sim::flatSound());
    // -30 dB is position 240 - 2 * 30 = 180. The restore puts back presets, not the volume.
    EXPECT_EQ(simulator.registers().extensionRegister(0), 180) << "the volume set after the backup stays";
    EXPECT_TRUE(person.answers.empty()) << "asked once";
}

}  // namespace
