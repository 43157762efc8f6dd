// z83ctl's audio commands as a user runs them, against the private PipeWire of scripts/audio-server
// (its cable and its room), and with no server at all.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

Outcome runZ83ctl(const std::vector<std::string>& arguments, const QProcessEnvironment& extra = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(extra);
    process.setProcessEnvironment(environment);
    QStringList list;
    for (const auto& argument : arguments)
        list << QString::fromStdString(argument);
    process.start(QStringLiteral(Z83CTL_PATH), list);
    if (!process.waitForFinished(120000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(AudioDevices, ListsOutputsAndInputsWithNamesDescriptionsAndTheDefaults) {
    const Outcome outcome = runZ83ctl({"audio-devices"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    const std::string& out = outcome.out;
    const auto outputs = out.find("Outputs:");
    const auto inputs = out.find("Inputs:");
    ASSERT_LT(outputs, inputs) << out;
    const auto at = [&](const std::string& line) { return out.find(line); };
    // The server's defaults are the cable's ends, which the server made first.
    EXPECT_GT(at("* z83-test-cable-sink    stereo  Z83 test cable (output)\n"), outputs) << out;
    EXPECT_LT(at("  z83-test-room-speaker  mono    Z83 test room (speaker)\n"), inputs) << out;
    EXPECT_GT(at("* z83-test-cable-source     stereo  Z83 test cable (input)\n"), inputs) << out;
    EXPECT_GT(at("  z83-test-room-microphone  mono    Z83 test room (microphone)\n"), inputs) << out;
}

TEST(AudioDevices, WithoutAServerSaysSoAndExitsWithItsOwnCode) {
    const QTemporaryDir empty;
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), empty.path());
    const Outcome outcome = runZ83ctl({"audio-devices"}, environment);
    EXPECT_EQ(outcome.exitCode, 11);
    EXPECT_EQ(outcome.err, "z83ctl: Measuring needs the PipeWire audio server; none answers on this desktop\n");
    EXPECT_TRUE(outcome.out.empty()) << outcome.out;
}

TEST(AudioDevices, TakesNoArgument) {
    const Outcome outcome = runZ83ctl({"audio-devices", "all"});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_TRUE(contains(outcome.err, "unexpected argument 'all'")) << outcome.err;
}

}  // namespace
