// z83ctl's audio commands as a user runs them, against the private PipeWire of scripts/audio-server
// (its cable and its room), and with no server at all.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <QFile>

#include "ui/eqtext/TargetCurveReader.h"
#include "ui/model/Peq.h"
#include "ui/util/EqCurveUtil.h"

#include <cmath>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the z83ctl program in child processes and checks its exit code, its two output streams and
// the files it writes. Command lines are built by measureLine, run by runZ83ctl and judged through
// the Outcome it returns; files go into a temporary folder of the test's own. The tests go from
// listing the audio devices, through a measurement over the cable and the refused ones, to a
// cancelled run. The last test closes a loop: it starts z83-sim with audio, measures, sets a band
// over the port, measures again and compares the difference with the panel's computed curve. The
// exit codes tell the kinds of failure apart: 2 arguments, 7 files, 8 cancelled, 11 no server, 12
// no such device, 13 clipped.
struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The variables in `extra` are laid over the inherited environment, so a test replaces only what
// it names. A run that takes longer than 120 s returns a default Outcome, whose exit code -1
// matches none of the codes the tests expect.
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
    // After a crash or a killing signal exitCode() has no meaning, so -1 stands in for it and a
    // crash cannot pass for a regular exit code.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

// The match is anywhere in the text; callers that need a whole line put the line breaks into
// `part` themselves.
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
    // PipeWire clients look for the server's socket in XDG_RUNTIME_DIR. Pointing the child at an
    // empty folder takes the server away from that one run, while the real one goes on for the
    // other tests.
    const QTemporaryDir empty;
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), empty.path());
    const Outcome outcome = runZ83ctl({"audio-devices"}, environment);
    EXPECT_EQ(outcome.exitCode, 11);
    // Compared whole, so a further line on standard error, such as a library's own message, would
    // fail the test.
    EXPECT_EQ(outcome.err, "z83ctl: Measuring needs the PipeWire audio server; none answers on this desktop\n");
    EXPECT_TRUE(outcome.out.empty()) << outcome.out;
}

TEST(AudioDevices, TakesNoArgument) {
    const Outcome outcome = runZ83ctl({"audio-devices", "all"});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_TRUE(contains(outcome.err, "unexpected argument 'all'")) << outcome.err;
}

const std::vector<std::string> kCable{"--output", "z83-test-cable-sink", "--input", "z83-test-cable-source"};

// The extra options go after `--length quick`. The cancel test uses this to add a second `--length
// long`, as it needs a sweep that lasts long enough to be stopped.
std::vector<std::string> measureLine(const std::string& out, std::vector<std::string> more) {
    std::vector<std::string> line{"measure", "--out", out, "--length", "quick"};
    line.insert(line.end(), more.begin(), more.end());
    return line;
}

// A file that is not there reads as empty text, so the checks on its lines fail with a message
// instead of the helper throwing.
std::string fileText(const QString& path) {
    std::ifstream file(path.toStdString());
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// GoogleTest makes a new fixture object for each test, so no test sees a table left by another
// one, and the checks that no table was written start from an empty folder. The folder goes with
// the object.
class Measure : public testing::Test {
protected:
    [[nodiscard]] QString path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }
    [[nodiscard]] std::string out() const { return path("room.txt").toStdString(); }

    QTemporaryDir folder_;
};

TEST_F(Measure, ThroughTheCableWritesTheTableAndTheImpulseAndSaysWhatItMeasured) {
    std::vector<std::string> more = kCable;
    more.insert(more.end(), {"--smoothing", "1/3", "--ir", path("cable.wav").toStdString()});
    const Outcome outcome = runZ83ctl(measureLine(out(), more));
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    // A leading line break pins a part to the start of its line. The cable returns the sweep as it
    // was played, which is why the lowest and the highest response both read -12.0, the RMS level
    // of the sweep.
    for (const char* line : {"output: z83-test-cable-sink (Z83 test cable (output))\n",
                             "input: z83-test-cable-source (Z83 test cable (input))\n",
                             "sweep: quick, 1.37 s, 10-22800 Hz, -12.0 dBFS RMS, 1 sweep at 48000 Hz\n", "\nSNR: ",
                             "\ndrift: 0.0 ppm\n", "\nlevel: peak ", "\nresponse (20 Hz-20 kHz): -12.0 to -12.0 dBFS"})
        EXPECT_TRUE(contains(outcome.out, line)) << line << " in\n" << outcome.out;
    // The table's head is checked on disk, apart from the printed report, because it has to say by
    // itself how the measurement was made.
    const std::string table = fileText(path("room.txt"));
    for (const char* line : {"* Output: z83-test-cable-sink (Z83 test cable (output))\n", "* Smoothing: 1/3 octave\n",
                             "* Calibration: none\n", "\nFreq(Hz) SPL(dB) Phase(degrees)\n"})
        EXPECT_TRUE(contains(table, line)) << line << " in\n" << table.substr(0, 600);
    QFile wav(path("cable.wav"));
    ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
    // The first four bytes of a WAV file are its RIFF tag; the samples behind them are not looked
    // at here.
    EXPECT_EQ(wav.read(4), QByteArray("RIFF"));
}

// Each refusal with its exit code and its message, and no table written.
struct Refusal {
    // Becomes part of the test's name, so it has to be unique and may hold only letters, digits
    // and underscores.
    const char* label;
    std::vector<std::string> arguments;
    int exitCode;
    std::string message;
};

// Measure is already a testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class MeasureRefuses : public Measure, public testing::WithParamInterface<Refusal> {};

TEST_P(MeasureRefuses, WithItsExitCodeAndMessage) {
    const Outcome outcome = runZ83ctl(measureLine(out(), GetParam().arguments));
    EXPECT_EQ(outcome.exitCode, GetParam().exitCode) << outcome.err;
    EXPECT_TRUE(contains(outcome.err, GetParam().message)) << outcome.err;
    EXPECT_FALSE(QFile::exists(path("room.txt")));
}

// Codes 12 and 13 come from the audio side, 2 from the arguments. The level shows the border: -3
// is accepted, gets as far as a recording and clips (13), while -2 is refused as an argument (2).
// A source is looked up among the inputs only, so the cable's sink is not found as an input.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeasureRefuses,
    testing::Values(
        Refusal{"missing_output", {"--output", "z83-test-nowhere"}, 12, "no output \"z83-test-nowhere\""},
        Refusal{"missing_input", {"--input", "Nowhere microphone"}, 12, "no input \"Nowhere microphone\""},
        Refusal{"an_output_as_input", {"--input", "z83-test-cable-sink"}, 12, "no input \"z83-test-cable-sink\""},
        // The room's low mode lifts a sweep at -3 dBFS RMS above full scale.
        Refusal{"clipped",
                {"--output", "z83-test-room-speaker", "--input", "z83-test-room-microphone", "--level", "-3"},
                13,
                "The input clipped"},
        Refusal{"level_above_minus_3", {"--level", "-2"}, 2, "--level"},
        Refusal{"unknown_channel", {"--channel", "middle"}, 2, "--channel is one of left, right, both"},
        Refusal{"unknown_smoothing", {"--smoothing", "1/5"}, 2, "--smoothing is none, 1/N"},
        Refusal{"repeats_beyond_16", {"--repeat", "17"}, 2, "--repeat"},
        Refusal{"unknown_option", {"--gate", "5"}, 2, "unknown option '--gate'"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Measure, NeedsTheTableToWrite) {
    // Written out by hand because measureLine puts `--out` into every line it builds.
    const Outcome outcome = runZ83ctl({"measure", "--length", "quick"});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_TRUE(contains(outcome.err, "measure needs --out FILE")) << outcome.err;
}

TEST_F(Measure, RefusesAFolderThatIsNotThereBeforeItPlays) {
    const Outcome outcome = runZ83ctl(measureLine(path("no-folder/room.txt").toStdString(), kCable));
    EXPECT_EQ(outcome.exitCode, 7);
    EXPECT_TRUE(contains(outcome.err, "--out: no folder")) << outcome.err;
    // A measurement that runs reports its output, input and sweep here, so empty output shows that
    // the fault was found first.
    EXPECT_TRUE(outcome.out.empty()) << "nothing played: " << outcome.out;
}

TEST_F(Measure, NamesADamagedCalibrationFileBeforeItPlays) {
    QFile calibration(path("mic.txt"));
    ASSERT_TRUE(calibration.open(QIODevice::WriteOnly));
    calibration.write("20 1.5\n40 high\n");
    // Closed before the run, as buffered bytes would otherwise not be on disk when the child reads
    // the file.
    calibration.close();
    const Outcome outcome = runZ83ctl(measureLine(out(), {"--calibration", path("mic.txt").toStdString()}));
    EXPECT_EQ(outcome.exitCode, 7);
    EXPECT_TRUE(contains(outcome.err, "mic.txt, line 2")) << outcome.err;
    EXPECT_TRUE(outcome.out.empty()) << "nothing played: " << outcome.out;
}

// Whether the measurement's capture stream is in the server's graph (`pw-cli ls Node` lists it).
bool measurementRuns() {
    QProcess listing;
    listing.start(QStringLiteral("pw-cli"), {QStringLiteral("ls"), QStringLiteral("Node")});
    listing.waitForFinished(5000);
    return listing.readAllStandardOutput().contains("z83-measure-capture");
}

TEST_F(Measure, StopsOnCtrlCOrTermWritingNothing) {
    QProcess process;
    QStringList arguments;
    for (const auto& argument : measureLine(out(), {"--length", "long"}))
        arguments << QString::fromStdString(argument);
    process.start(QStringLiteral(Z83CTL_PATH), arguments);
    ASSERT_TRUE(process.waitForStarted());
    // Until the sweep plays, or the program ends before it does (which fails below).
    bool waited = false;
    // waitForFinished(50) doubles as the pause between two looks: it comes back false after 50 ms
    // while the program runs, which gives 200 looks at least 10 s in all. It comes back true when
    // the program has ended, and the state check below then fails.
    for (int attempt = 0; attempt < 200 && !waited; ++attempt)
        waited = measurementRuns() || process.waitForFinished(50);
    ASSERT_TRUE(waited && process.state() == QProcess::Running) << process.readAllStandardError().toStdString();
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(10000));
    // SIGTERM left to its default action would end the process as a crash. A normal exit shows
    // that the program caught the signal and left by itself.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 8);
    EXPECT_TRUE(contains(process.readAllStandardError().toStdString(), "The measurement was cancelled"));
    EXPECT_FALSE(QFile::exists(path("room.txt")));
}

TEST_F(Measure, WithoutAServerSaysSoAndExitsWithItsOwnCode) {
    const QTemporaryDir empty;
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), empty.path());
    const Outcome outcome = runZ83ctl(measureLine(out(), {}), environment);
    EXPECT_EQ(outcome.exitCode, 11);
    EXPECT_EQ(outcome.err, "z83ctl: Measuring needs the PipeWire audio server; none answers on this desktop\n");
}

// The simulator hears: what z83ctl writes to the simulated device changes what a measurement of the
// simulator's sink and source hears, by the band's drawn response.
TEST(MeasureTheSimulator, ABandSetOnTheDeviceChangesTheNextMeasurementByItsDrawnResponse) {
    QProcess simulator;
    simulator.start(QStringLiteral(Z83SIM_PATH), {QStringLiteral("--audio")});
    ASSERT_TRUE(simulator.waitForStarted(10000));
    std::string port, audio;
    for (int i = 0; i < 100 && audio.empty(); ++i) {
        simulator.waitForReadyRead(100);
        // The first line is the port's path and the one after it the audio node's. Both may arrive
        // in one read, so the inner loop empties the buffer before the outer one waits again. The
        // outer loop gives up after 100 waits of 100 ms, about 10 s.
        while (simulator.canReadLine()) {
            const std::string line = simulator.readLine().trimmed().toStdString();
            (port.empty() ? port : audio) = line;
        }
    }
    ASSERT_EQ(audio, "audio: Z83 simulator") << port << "\n" << simulator.readAllStandardError().toStdString();
    const auto onDevice = [&](std::vector<std::string> command) {
        command.insert(command.begin(), {"--port", port});
        const Outcome outcome = runZ83ctl(command);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    };
    // Flat bands at 0 dB are the common starting point of both measurements, so band 12 is the
    // only thing that differs between them.
    onDevice({"reset"});
    onDevice({"set", "volume", "0"});

    const QTemporaryDir directory;
    // Measures through the simulator and reads the written table with the panel's own reader, so
    // the table's format is tested along the way. If the table cannot be read, the text is
    // reported first and std::get then throws, which ends the test.
    const auto measured = [&](const char* name) {
        const std::string path = directory.filePath(QString::fromUtf8(name)).toStdString();
        const Outcome outcome = runZ83ctl(
            {"measure", "--out", path, "--length", "quick", "--output", "Z83 simulator", "--input", "Z83 simulator"});
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        std::ifstream file(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        auto read = dsp_panel::target_curve::readTargetFile(bytes);
        EXPECT_TRUE(std::holds_alternative<dsp_panel::target_curve::TargetTable>(read)) << bytes.substr(0, 400);
        return dsp_panel::target_curve::curveOf(std::get<dsp_panel::target_curve::TargetTable>(read), 0);
    };
    const auto before = measured("flat.txt");
    onDevice({"set", "band", "12", "type=peak", "freq=1000", "gain=6", "q=2"});
    const auto after = measured("band.txt");

    // The band as set on the device, in the panel's form, where type 0 is a peak. The expected
    // curve is computed from it.
    const std::vector<dsp_panel::Peq> band{{.type = 0, .freq = 1000, .gain = 6, .q = 2, .s = 0.71}};
    // Takes the point nearest in octaves, not in hertz: for 1000 Hz, 990 is nearer (0.0101 in log)
    // than 1012 (0.0119). The curve must hold at least one point.
    const auto at = [](const dsp_panel::target_curve::TargetCurve& curve, double freq) {
        std::size_t nearest = 0;
        for (std::size_t i = 0; i < curve.frequencies.size(); ++i) {
            if (std::abs(std::log(curve.frequencies[i] / freq)) < std::abs(std::log(curve.frequencies[nearest] / freq)))
                nearest = i;
        }
        return curve.gains[nearest];
    };
    const std::vector<double> probes{50, 200, 500, 800, 1000, 1250, 2000, 5000, 10000};
    const auto drawn = dsp_panel::EqCurveUtil::getMultiFreq(dsp_panel::EqCurveUtil::sectionsOf(band), probes);
    // Subtracting the first measurement removes whatever both share, such as level and the path's
    // own response. At 1000 Hz the band draws +6 dB, so the difference must lie between 5.5 and
    // 6.5 dB.
    for (std::size_t i = 0; i < probes.size(); ++i)
        EXPECT_NEAR(at(after, probes[i]) - at(before, probes[i]), drawn[i], 0.5) << probes[i] << " Hz";
    simulator.terminate();
    EXPECT_TRUE(simulator.waitForFinished(10000));
}

}  // namespace
