// z83ctl correct as a user runs it: z83-sim with its audio node and a room of known sections on the
// private PipeWire of scripts/audio-server, the device's bands flat, then measure, fit, apply, verify and
// improve through the simulator's sink and source.
#include <gtest/gtest.h>

#include <QProcess>

#include <charconv>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

Outcome runZ83ctl(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(Z83CTL_PATH), arguments);
    if (!process.waitForFinished(120000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

// z83-sim with its sink and source on the audio server, stopped with the test.
class SimulatorWithRoom {
public:
    explicit SimulatorWithRoom(const QString& room) {
        process_.start(QStringLiteral(Z83_SIM_PATH), {QStringLiteral("--audio"), QStringLiteral("--room"), room});
        // The port's path comes first, the audio node's line once the node is on the server.
        while (lines_.size() < 2 && process_.waitForReadyRead(20000)) {
            while (process_.canReadLine())
                lines_.push_back(QString::fromUtf8(process_.readLine()).trimmed());
        }
    }
    ~SimulatorWithRoom() {
        process_.terminate();
        if (!process_.waitForFinished(10000))
            process_.kill();
        process_.waitForFinished(5000);
    }
    SimulatorWithRoom(const SimulatorWithRoom&) = delete;
    SimulatorWithRoom& operator=(const SimulatorWithRoom&) = delete;

    [[nodiscard]] bool ready() const { return lines_.size() >= 2 && lines_[1].startsWith(QStringLiteral("audio: ")); }
    [[nodiscard]] QString port() const { return lines_.value(0); }
    [[nodiscard]] std::string errors() { return process_.readAllStandardError().toStdString(); }

private:
    QProcess process_;
    QStringList lines_;
};

// The RMS of each "Verified: RMS x dB, ..." line, in order.
std::vector<double> verifiedRms(const std::string& out) {
    static const std::string kVerified = "Verified: RMS ";
    std::vector<double> values;
    for (auto at = out.find(kVerified); at != std::string::npos; at = out.find(kVerified, at + 1)) {
        double value = 0;
        const char* start = out.data() + at + kVerified.size();
        std::from_chars(start, out.data() + out.size(), value);
        values.push_back(value);
    }
    return values;
}

struct CorrectCase {
    const char* name;
    const char* room;
    const char* range;
    double residualRmsDb;  // at most, in the range after Apply and Verify
};

class CorrectThroughSimulator : public testing::TestWithParam<CorrectCase> {};

TEST_P(CorrectThroughSimulator, VerifiesWithinTheTargetAndThePredictionAndImprovesNoWorse) {
    const CorrectCase& c = GetParam();
    SimulatorWithRoom simulator(QString::fromLatin1(c.room));
    ASSERT_TRUE(simulator.ready()) << simulator.errors();
    const QStringList port{QStringLiteral("--port"), simulator.port()};
    ASSERT_EQ(runZ83ctl(port + QStringList{QStringLiteral("reset")}).exitCode, 0);

    const Outcome corrected =
        runZ83ctl(port + QStringList{"correct", "--output", "Z83 simulator", "--input", "Z83 simulator", "--range",
                                     c.range, "--length", "quick", "--improve"});
    ASSERT_EQ(corrected.exitCode, 0) << corrected.err << corrected.out;
    const auto residuals = verifiedRms(corrected.out);
    const bool refitted = corrected.out.find("Improve: refitted") != std::string::npos;
    ASSERT_EQ(residuals.size(), refitted ? 2U : 1U) << corrected.out;
    EXPECT_LE(residuals[0], c.residualRmsDb) << corrected.out;
    // Every verification lies within 0.5 dB of its prediction.
    std::size_t asPredicted = 0;
    for (auto at = corrected.out.find("lies within 0.5 dB of the predicted \"After correction\"");
         at != std::string::npos; at = corrected.out.find("lies within 0.5 dB", at + 1))
        ++asPredicted;
    EXPECT_EQ(asPredicted, residuals.size()) << corrected.out;
    // Improve is never worse: the refit measured no worse, or the first correction went back.
    const bool wentBack = corrected.out.find("the first correction is back") != std::string::npos;
    EXPECT_TRUE(!refitted || residuals[1] <= residuals[0] || wentBack) << corrected.out;
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, CorrectThroughSimulator,
    testing::Values(CorrectCase{"Speakers", "peaking 48 9 5; peaking 115 -7 4; peaking 240 5 3; highshelf 3000 -4 0.7",
                                "speakers", 1.0},
                    CorrectCase{"Headphones",
                                "lowshelf 120 -5 0.7; peaking 3000 6 2; peaking 5500 6 4; peaking 9500 -4 3; delay 0.3",
                                "headphones", 1.5}),
    [](const testing::TestParamInfo<CorrectCase>& info) { return std::string(info.param.name); });

}  // namespace
