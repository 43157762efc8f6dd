// z83ctl as a user runs it: the program against the simulated device on a pseudo-terminal, its
// output, its exit code and the registers it leaves behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "backup/DeviceBackup.h"
#include "host/protocol/CommandBuilder.h"
#include "host/protocol/ValueTables.h"
#include "sim/Presets.h"
#include "sim/Simulator.h"
#include "tests/support/LibraryTree.h"
#include "tests/support/SimulatorWire.h"
#include "tests/support/SpecialFiles.h"
#include "ui/sounds/SoundSnapshot.h"

namespace {

using z83::sim::RegisterModel;

// Runs the z83ctl program as a child process against a simulated device and checks three things:
// what it printed, its exit code, and the registers or files it left. A fixture starts a new
// device for each test and puts its port in front of the command; tests without a device name a
// port that does not exist, so that an early refusal is told apart from a failed search. The first
// part covers writing, reading, importing, exporting and fitting. The backup and restore part
// compares snapshots of the whole device, and cuts runs short when a chosen frame arrives. The
// last part searches a library folder and meets special files, oversized files and a full disk.
struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Starts from the inherited environment but takes TARN_DSP_PORT out, so a port set in the tester's
// shell cannot reach a run. `portVariable` puts it back for the test of that variable, and `extra`
// comes last and wins over both.
Outcome runZ83ctl(const std::vector<std::string>& arguments, const QString& portVariable = {},
                  const QProcessEnvironment& extra = {}, std::chrono::milliseconds patience = std::chrono::minutes(1)) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("TARN_DSP_PORT"));
    if (!portVariable.isEmpty())
        environment.insert(QStringLiteral("TARN_DSP_PORT"), portVariable);
    environment.insert(extra);
    process.setProcessEnvironment(environment);
    QStringList list;
    for (const auto& argument : arguments)
        list << QString::fromStdString(argument);
    process.start(QStringLiteral(Z83CTL_PATH), list);
    // A run that outlasts `patience` comes back as exit code -1 with empty texts, which no
    // expectation accepts; tests that look for a hang pass a short limit. The QProcess destructor
    // then kills the child.
    if (!process.waitForFinished(static_cast<int>(patience.count())))
        return {};
    // A crash has no exit code of its own, so it is reported as -1 as well.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

// A fresh device for every run, and the command line pointed at it.
class Z83ctlOnSimulator : public ::testing::Test {
protected:
    // The simulator tells its port's path only once it runs, so the path is kept for run() and for
    // the tests that talk to the device directly.
    void SetUp() override { port_ = simulator_.start(); }

    // The port goes in front of the command's name, so the arguments of a test stay as a user
    // would type them after it.
    Outcome run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--port", port_});
        return runZ83ctl(arguments);
    }

    z83::sim::Simulator simulator_;
    std::string port_;
};

struct WriteCase {
    std::vector<std::string> command;
    std::vector<std::string> printed;  // lines the output holds
    // Gets the register model as it stands after the command has ended.
    std::function<void(const RegisterModel&)> check;
};

// All the cases run on one device in this order, and later ones build on earlier ones: the case
// that sets only gain=-1e19 still prints 20600.0 Hz and Q 0.4 from the case before it. A case put
// in between can change what the next ones must expect.
TEST_F(Z83ctlOnSimulator, EachWritingCommandPrintsTheSnappedValueAndLeavesItInTheRegisters) {
    // The command line counts bands from 1 and the registers from 0, so band 5 is index 4 below.
    const auto bandOf = [](const RegisterModel& r, int band) {
        return r.sound().bands[static_cast<std::size_t>(band)];
    };
    const std::vector<WriteCase> cases{
        {{"set", "band", "5", "type=lowshelf", "freq=1003", "gain=-3.3", "q=1.3"},
         {"band 5: lowshelf 1000.0 Hz -3.2 dB Q 1.3"},
         [&](const RegisterModel& r) {
             // The gain printed and the position stored must be the same rung: 104 x 0.2 - 24 =
             // -3.2 dB, for the -3.3 dB that was asked.
             const auto band = bandOf(r, 4);
             EXPECT_EQ(band.type, 1);
             EXPECT_EQ(band.freq, 204);  // 1000 Hz
             EXPECT_EQ(band.gain, 104);  // (-3.2 + 24) / 0.2
             EXPECT_EQ(band.q, 21);
         }},
        // A band keeps what is not given; a decimal comma is read as a point.
        {{"set", "band", "31", "gain=5,55"},
         {"band 31: peak 20200.0 Hz 5.4 dB Q 1.0"},
         [&](const RegisterModel& r) {
             // Position 147 is 147 x 0.2 - 24 = 5.4 dB. The type, frequency and Q were not given
             // and stay as the device had them.
             EXPECT_EQ(bandOf(r, 30).gain, 147);
             EXPECT_EQ(bandOf(r, 30).freq, 360);
         }},
        {{"set", "band", "1", "freq=5", "q=500", "gain=40"},
         {"band 1: peak 19.7 Hz 12.0 dB Q 128.0"},
         [&](const RegisterModel& r) {
             // Values beyond a ladder end on its last rung: 5 Hz becomes position 0 (19.7 Hz), Q
             // 500 position 100 (128.0) and 40 dB position 180, since (12 + 24) / 0.2 = 180.
             EXPECT_EQ(bandOf(r, 0).freq, 0);
             EXPECT_EQ(bandOf(r, 0).q, 100);
             EXPECT_EQ(bandOf(r, 0).gain, 180);
         }},
        {{"set", "volume", "-20.3"},
         {"volume: -20.5 dB"},
         [](const RegisterModel& r) { EXPECT_EQ(r.extensionRegister(0), 199); }},
        {{"set", "volume", "10"},
         {"volume: 0.0 dB"},
         [](const RegisterModel& r) { EXPECT_EQ(r.extensionRegister(0), 240); }},
        // Far beyond an end is that end, never wrapped round through an integer.
        {{"set", "volume", "1e19"},
         {"volume: 0.0 dB"},
         [](const RegisterModel& r) { EXPECT_EQ(r.extensionRegister(0), 240); }},
        {{"set", "volume", "-1e19"},
         {"volume: -120.0 dB"},
         [](const RegisterModel& r) { EXPECT_EQ(r.extensionRegister(0), 0); }},
        {{"set", "band", "2", "gain=1e19", "freq=1e300", "q=-1e19"},
         {"band 2: peak 20600.0 Hz 12.0 dB Q 0.4"},
         [&](const RegisterModel& r) {
             // Numbers too large for any integer type must end on the same rungs as ones just past
             // the end. Converting them to a position first and limiting afterwards would be
             // undefined in C++.
             EXPECT_EQ(bandOf(r, 1).gain, 180);
             EXPECT_EQ(bandOf(r, 1).freq, 361);
             EXPECT_EQ(bandOf(r, 1).q, 0);
         }},
        {{"set", "band", "2", "gain=-1e19"},
         {"band 2: peak 20600.0 Hz -24.0 dB Q 0.4"},
         [&](const RegisterModel& r) { EXPECT_EQ(bandOf(r, 1).gain, 0); }},
        {{"set", "bypass", "on"}, {"bypass: on"}, [](const RegisterModel& r) { EXPECT_EQ(r.sound().pass, 1); }},
        {{"set", "drcdre", "threshold=-61.4", "attack=2.35", "ratio=4.3", "depth=3"},
         {"drcdre threshold: -61.0 dB", "drcdre attack: 2.3 ms", "drcdre ratio: 4.4", "drcdre depth: 3.0 dB"},
         [](const RegisterModel& r) {
             // Checked in the order of the options: the threshold is in register 3, the attack in
             // 1, the ratio in 4 and the depth in 5.
             EXPECT_EQ(r.extensionRegister(3), 19);
             EXPECT_EQ(r.extensionRegister(1), 22);
             EXPECT_EQ(r.extensionRegister(4), 11);
             EXPECT_EQ(r.extensionRegister(5), 18);
         }},
        {{"set", "compressor", "release=7.6", "ratio=200"},
         {"compressor release: 7.0 x", "compressor ratio: 100.0"},
         [](const RegisterModel& r) {
             // A release of 7.6 lands on the rung that prints as 7.0, position 5, and a ratio of
             // 200 on the top rung of 100.0, position 40.
             EXPECT_EQ(r.extensionRegister(7), 5);
             EXPECT_EQ(r.extensionRegister(9), 40);
         }},
        {{"set", "limiter", "threshold=-70"},
         {"limiter threshold: -51.0 dB"},
         [](const RegisterModel& r) { EXPECT_EQ(r.extensionRegister(12), 0); }},
        {{"preset", "rock"},
         {"preset: 1 (Rock)"},
         [](const RegisterModel& r) {
             // The name is accepted in lower case. Choosing a preset replaces the working sound,
             // so the bands changed by the cases above are gone and the sound equals the built-in
             // one.
             EXPECT_EQ(r.activePreset(), 1);
             EXPECT_EQ(r.sound(), z83::sim::builtInSound(1));
         }},
        {{"preset", "17"}, {"preset: 17 (OFF)"}, [](const RegisterModel& r) { EXPECT_EQ(r.activePreset(), 17); }},
        {{"save-preset", "Custom2"},
         {"saved to preset 8 (Custom2)"},
         [](const RegisterModel& r) { EXPECT_EQ(r.preset(8), r.sound()); }},
        {{"reset"},
         {"every band flat"},
         [](const RegisterModel& r) { EXPECT_EQ(r.sound().bands, z83::sim::flatSound().bands); }},
    };
    for (const auto& c : cases) {
        // The command as one line, which names the failing case in the report.
        std::string line;
        for (const auto& word : c.command)
            line += word + " ";
        SCOPED_TRACE(line);
        const Outcome result = run(c.command);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        // The line break is part of the match, so a longer number or extra text after the expected
        // value fails.
        for (const auto& printed : c.printed)
            EXPECT_NE(result.out.find(printed + "\n"), std::string::npos) << result.out;
        c.check(simulator_.registers());
    }
}

TEST_F(Z83ctlOnSimulator, StatusAndDumpReadWithoutWriting) {
    // Three runs follow (status, dump and dump --json) and each sends four frames, which makes the
    // 3 x 4 = 12 at the end. A run added to this test changes that number.
    const Outcome status = run({"status"});
    EXPECT_EQ(status.exitCode, 0) << status.err;
    // Compared whole: a line added to or taken from the status report has to be changed here too.
    EXPECT_EQ(status.out, "port: " + port_ + "\nstate: connected\npreset: 0 (Jazz)\nbypass: off\n");

    const Outcome dump = run({"dump"});
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    std::istringstream lines(dump.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "band  type              Hz      dB       Q   slope");
    int rows = 0;
    // Counts the lines between the heading and the bypass line. If the bypass line were missing,
    // the later lines would be counted as bands and the sum would not be 31.
    while (std::getline(lines, line) && !line.starts_with("bypass"))
        ++rows;
    EXPECT_EQ(rows, 31);
    // The leading line break pins the row to its start, and the spaces pin the column widths under
    // the heading checked above.
    EXPECT_NE(dump.out.find("\n1     peak            20.1     3.0     1.0    0.71\n"), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("\nvolume: -20.0 dB\n"), std::string::npos);
    EXPECT_NE(dump.out.find("\nlimiter: threshold -2.0 dB, attack 0.1 ms, release 10.0 x\n"), std::string::npos);

    const Outcome json = run({"dump", "--json"});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    const auto parsed = nlohmann::json::parse(json.out);
    EXPECT_EQ(parsed.at("eqPoints").size(), 31u);
    // The JSON carries its numbers as text with six decimals, so these are compared as strings and
    // not as numbers.
    EXPECT_EQ(parsed.at("eqPoints").at(0).at("freq"), "20.100000");
    EXPECT_EQ(parsed.at("volume").at("volume"), "-20.000000");
    EXPECT_EQ(parsed.at("limiter").at("release"), "10.000000");
    EXPECT_EQ(parsed.at("deviceStatus").at("deviceStatus"), "2");

    // The greeting and the three downloads, nothing else.
    EXPECT_EQ(simulator_.receivedFrames().size(), 3u * 4u);
}

TEST_F(Z83ctlOnSimulator, ExportedXmlImportedIntoAnotherDeviceGivesTheSameSound) {
    QTemporaryDir directory;
    const std::string file = directory.filePath(QStringLiteral("sound.xml")).toStdString();
    // Moves the sound away from the one a new device starts with; otherwise an import that did
    // nothing would pass below.
    ASSERT_EQ(run({"set", "band", "7", "freq=333", "gain=-7.4", "q=2.2"}).exitCode, 0);
    ASSERT_EQ(run({"set", "compressor", "threshold=-30"}).exitCode, 0);
    const Outcome exported = run({"export", file});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    std::ifstream written(file);
    std::string head;
    // Only the XML declaration is checked as text; the content is proved by importing it into a
    // second device.
    std::getline(written, head);
    EXPECT_EQ(head, R"(<?xml version="1.0" encoding="utf-8"?>)");

    z83::sim::Simulator other;
    const std::string otherPort = other.start();
    // Goes past run(), which would put the port of the first device in front.
    const Outcome imported = runZ83ctl({"--port", otherPort, "import", file});
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.out, "imported " + file + "\n");
    EXPECT_EQ(other.registers().sound().bands, simulator_.registers().sound().bands);
    // Register 8 holds the compressor's threshold, changed above, so the import is shown to carry
    // the dynamics and not just the bands.
    EXPECT_EQ(other.registers().extensionRegister(8), simulator_.registers().extensionRegister(8));
}

// A correction's preamp is the headroom its bands need, in place of what the bands before needed: the
// same file twice, or the program's own export imported back, leaves the volume where the first import put it.
// A settings file with `band` in its band list and `extended` after the volume.
std::string settingsFile(const std::string& bypass, const std::string& bands, const std::string& extended) {
    // Takes the texts as they are, without escaping or checking, so a case can put in a wrong
    // value. The volume is position 240, which is 0 dB, while a new device stands at 200, -20 dB.
    return "<Tarn_DSP><module><eqGroup><param name=\"currEQIndex\">-1</param><param name=\"eqIsPass\">" + bypass +
           "</param><eqList>" + bands + "</eqList></eqGroup></module><module><param name=\"volume\">240</param>" +
           extended + "</module></Tarn_DSP>";
}
// A valid band: index 4 is band 5, and gain position 150 is 150 x 0.2 - 24 = +6 dB. Files that
// carry it in front of the faulty entry show that the valid part is held back too.
const std::string kBand4 =
    "<eq index=\"4\"><param name=\"type\">2</param><param name=\"freq\">204</param>"
    "<param name=\"gain\">150</param><param name=\"q\">28</param><param name=\"s\">16</param></eq>";

TEST_F(Z83ctlOnSimulator, ASettingsFileThatCannotBeAppliedWholeWritesNothingAndNamesTheFault) {
    // The first three files hold a value that is no usable number, the fourth a band without its
    // index, the last a foreign root element. In the second, index 7 is reported as band 8, the
    // number a user knows.
    const struct {
        const char* name;
        std::string xml;
        // What follows the file's path and a colon in the message.
        const char* error;
    } files[] = {
        {"inf.xml", settingsFile("1", kBand4, "<drcdre><param name=\"attack\">inf</param></drcdre>"),
         "drcdre attack reads \"inf\", which is no number this file can hold"},
        {"big.xml", settingsFile("1", kBand4 + "<eq index=\"7\"><param name=\"gain\">1e19</param></eq>", ""),
         "band 8 gain reads \"1e19\", which is no number this file can hold"},
        {"nan.xml", settingsFile("1", kBand4, "<limiter><param name=\"threshold\">nan</param></limiter>"),
         "limiter threshold reads \"nan\", which is no number this file can hold"},
        {"index.xml", settingsFile("1", kBand4 + "<eq/>", ""), "the file has no eq/@index"},
        {"other.xml", "<Other><module/></Other>", "not an equaliser file of this device"},
    };
    QTemporaryDir directory;
    for (const auto& file : files) {
        const std::string path = directory.filePath(QString::fromLatin1(file.name)).toStdString();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the command opens it.
        std::ofstream(path) << file.xml;
        const Outcome refused = run({"import", path});
        // 7 is the code for a file that cannot be used, apart from 2 for a wrong argument.
        EXPECT_EQ(refused.exitCode, 7) << file.name << refused.err;
        EXPECT_NE(refused.err.find(path + ": " + file.error), std::string::npos) << refused.err;
        EXPECT_EQ(refused.out, "") << file.name;
    }
    // Looked at once after all the files, as any one of them reaching the device would show. The
    // frame list is the stricter check, since it would hold even a greeting.
    EXPECT_EQ(simulator_.registers().sound(), z83::sim::builtInSound(0));
    // Files that carry a bypass ask for 1, so 0 shows that it was not taken from any of them.
    EXPECT_EQ(simulator_.registers().sound().pass, 0);
    EXPECT_TRUE(simulator_.receivedFrames().empty()) << "a refused file never reaches the device";
}

TEST_F(Z83ctlOnSimulator, ASettingsImportSaysWhatTheFormatClampedOrSkipped) {
    QTemporaryDir directory;
    const std::string path = directory.filePath(QStringLiteral("clamped.xml")).toStdString();
    // Finite numbers out of range are put right and reported, unlike the unusable ones that refuse
    // the whole file. Indexes run from 0 to 30, so 31 is skipped; a gain position of 9999 ends at
    // 180.
    std::ofstream(path) << settingsFile("2", "<eq index=\"31\"/><eq index=\"4\"><param name=\"gain\">9999</param></eq>",
                                        "<limiter><param name=\"release\">45</param></limiter>");
    const Outcome imported = run({"import", path});
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    // The notes follow the order of the file and give the gain in dB: position 180 is 180 x 0.2 -
    // 24 = 12.
    EXPECT_EQ(imported.out, "imported " + path +
                                "; eqIsPass 2 set to 0, band index 31 skipped, band 5 gain 9999 set to 12, limiter "
                                "release 45 set to 32\n");
    // The clamped band was written, not dropped with the skipped one.
    EXPECT_EQ(simulator_.registers().sound().bands[4].gain, 180);
}

TEST_F(Z83ctlOnSimulator, ATextFileWithAFilterTheBandsCannotTakeIsImportedWithoutIt) {
    QTemporaryDir directory;
    const std::string path = directory.filePath(QStringLiteral("lowpass.txt")).toStdString();
    // Filter 1 can be taken and filter 2 is a low-pass, which has no place among the bands.
    std::ofstream(path) << "Filter 1: ON PK Fc 100 Hz Gain -3 dB Q 1.41\nFilter 2: ON LPQ Fc 16000 Hz Q 0.71\n";
    const Outcome imported = run({"import", path});
    // Leaving a filter out is a note on the output and not an error, so scripts see success.
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_NE(imported.out.find("band 1: peak 101.0 Hz -3.0 dB Q 1.4\n"), std::string::npos) << imported.out;
    EXPECT_NE(imported.out.find("line 2: filter type 'LPQ' skipped, the bands cannot take it\n"), std::string::npos)
        << imported.out;
    // The gain position is (-3 + 24) / 0.2 = 105.
    EXPECT_EQ(simulator_.registers().sound().bands[0].gain, 105) << "-3 dB is gain position 105";
}

TEST_F(Z83ctlOnSimulator, PreampsDoNotStackOverRepeatedImports) {
    QTemporaryDir directory;
    const std::string flat = directory.filePath(QStringLiteral("flat.txt")).toStdString();
    std::ofstream(flat) << "Preamp: 0.0 dB\nFilter 1: ON PK Fc 1000 Hz Gain 0.0 dB Q 1.0\n";
    // Importing flat bands first gives a known start in which the bands need no headroom; the
    // volume read next is the base for all that follows.
    ASSERT_EQ(run({"import", flat}).exitCode, 0);
    const std::uint16_t before = simulator_.registers().extensionRegister(0);

    const std::string boost = directory.filePath(QStringLiteral("boost.txt")).toStdString();
    std::ofstream(boost) << "Preamp: -6.5 dB\nFilter 1: ON PK Fc 1000 Hz Gain 6.0 dB Q 1.0\n";
    ASSERT_EQ(run({"import", boost}).exitCode, 0);
    const std::uint16_t first = simulator_.registers().extensionRegister(0);
    // The step follows the 6 dB the band needs and not the -6.5 dB in the file's preamp line: 6 /
    // 0.5 = 12 positions, e.g. from 200 to 188, which is -20 to -26 dB.
    EXPECT_EQ(first, before - 12) << "6 dB of headroom, in 0.5 dB steps";
    // Now the bands already on the device need the same 6 dB as the new ones, so the difference is
    // nothing and the volume must stay.
    ASSERT_EQ(run({"import", boost}).exitCode, 0);
    EXPECT_EQ(simulator_.registers().extensionRegister(0), first) << "the second import lowered the volume again";

    const std::string exported = directory.filePath(QStringLiteral("export.txt")).toStdString();
    // The export writes a preamp line of its own, and reading it back must not count that headroom
    // a second time.
    ASSERT_EQ(run({"export", exported}).exitCode, 0);
    ASSERT_EQ(run({"import", exported}).exitCode, 0);
    EXPECT_EQ(simulator_.registers().extensionRegister(0), first) << "the panel's own export changed the volume";
}

TEST_F(Z83ctlOnSimulator, AParametricTextFileIsSnappedOntoTheBandsAsThePanelDoes) {
    QTemporaryDir directory;
    const std::string file = directory.filePath(QStringLiteral("room.txt")).toStdString();
    // The preamp of -3.2 dB has no use here, because a file that only cuts asks for no headroom.
    std::ofstream(file) << "Preamp: -3.2 dB\nFilter 1: ON PK Fc 100 Hz Gain -3.0 dB Q 1.41\n";
    const Outcome imported = run({"import", file});
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_NE(imported.out.find("band 1: peak 101.0 Hz -3.0 dB Q 1.4\n"), std::string::npos) << imported.out;
    // The file only cuts: its bands need no headroom, and the volume (-20 dB) is never raised by an import.
    EXPECT_NE(imported.out.find("volume: -20.0 dB\n"), std::string::npos) << imported.out;
    const auto registers = simulator_.registers();
    // 100 Hz is not on the device's ladder; position 85 is the 101.0 Hz printed above.
    EXPECT_EQ(registers.sound().bands[0].freq, 85);
    EXPECT_EQ(registers.sound().bands[0].gain, 105);
    EXPECT_EQ(registers.sound().bands[1].gain, 120);  // flat after the file's last filter
    // Position 200 is 200 / 2 - 120 = -20 dB, the volume the device started with.
    EXPECT_EQ(registers.extensionRegister(0), 200);

    const std::string exported = directory.filePath(QStringLiteral("back.txt")).toStdString();
    ASSERT_EQ(run({"export", exported}).exitCode, 0);
    std::ifstream back(exported);
    std::string preamp, first;
    std::getline(back, preamp);
    std::getline(back, first);
    // The export gives the values the device holds, 101 Hz and Q 1.40, and not the 100 Hz and 1.41
    // the file asked for.
    EXPECT_EQ(first, "Filter 1: ON PK Fc 101 Hz Gain -3.0 dB Q 1.40");
}

TEST_F(Z83ctlOnSimulator, AFitPrintsTheBandsWithoutADeviceAndAppliesThemWithApply) {
    QTemporaryDir directory;
    const std::string flat = directory.filePath(QStringLiteral("flat.txt")).toStdString();
    std::ofstream(flat) << "GraphicEQ: 20 0; 1000 0; 20000 0\n";

    // The port does not exist, so an attempt to open it would end with code 3; exit 0 shows that a
    // fit without `--apply` needs no device.
    const Outcome offline = runZ83ctl({"--port", "/nonexistent/ttyUSB9", "fit", flat, "--bands", "4"});
    EXPECT_EQ(offline.exitCode, 0) << offline.err;
    // 4 bands, the error and the bands used
    EXPECT_EQ(std::count(offline.out.begin(), offline.out.end(), '\n'), 6) << offline.out;
    EXPECT_NE(offline.out.find("Error from 20 Hz to 20 kHz: RMS 0.00 dB, largest 0.00 dB\n"
                               "0 of 4 bands used, in order of frequency; the other bands are set to 0 dB\n"),
              std::string::npos)
        << offline.out;

    // Guards the check below: if the preset were flat from the start, an `--apply` that wrote
    // nothing would pass.
    ASSERT_NE(simulator_.registers().sound().bands[0].gain, 120) << "the preset must not be flat already";
    const Outcome applied = run({"fit", flat, "--apply"});
    EXPECT_EQ(applied.exitCode, 0) << applied.err;
    const RegisterModel after = simulator_.registers();
    // Position 120 is 0 dB, as (0 + 24) / 0.2 = 120. Bands the fit does not use are set flat too,
    // so nothing of the preset remains.
    for (const auto& band : after.sound().bands)
        EXPECT_EQ(band.gain, 120);

    // No bands at all, a column this one-curve table does not have, and no file: each is a fault
    // of the arguments and exits with 2.
    const std::vector<std::vector<std::string>> badLines{
        {"fit", flat, "--bands", "0"}, {"fit", flat, "--column", "2"}, {"fit"}};
    for (const auto& bad : badLines) {
        const Outcome refused = run(bad);
        EXPECT_EQ(refused.exitCode, 2) << refused.err;
    }
}

// A room measured at about 78 dB SPL as a measurement program exports it, with a dip at 150 Hz that
// the correction would need +9 dB and more to fill.
std::string roomMeasurement() {
    std::string text = "* Measurement data\n* Freq(Hz) SPL(dB) Phase(degrees)\n";
    // 24 points an octave from 20 Hz to 20 kHz, just under ten octaves, give 240 rows.
    for (double f = 20; f <= 20000; f *= std::exp2(1.0 / 24)) {
        // The dip is a bell over octaves, so its width is the same in pitch on both sides: at 150
        // Hz the level is 78 - 10 = 68 dB, and a quarter octave away about 5.4 dB are still
        // missing. The second bell lifts the level by 3 dB around 3000 Hz.
        const double octave = std::log2(f / 150);
        const double spl = 78 - 10 * std::exp(-octave * octave / 0.1) + 3 * std::exp(-std::pow(std::log2(f / 3000), 2));
        text += std::to_string(f) + " " + std::to_string(spl) + " 0.0\n";
    }
    return text;
}

// The gains of the "band N: ..." lines.
std::vector<double> printedGains(const std::string& out) {
    std::vector<double> gains;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // Skips the four characters of " Hz " so that the number behind them is the gain: "band 1:
        // peak 101.0 Hz -3.0 dB Q 1.4" gives -3.0. std::stod stops at the space before "dB".
        const auto hz = line.find(" Hz ");
        // Other lines, such as the error and the count of bands used, lack one of the two marks
        // and are passed over.
        if (line.starts_with("band ") && hz != std::string::npos)
            gains.push_back(std::stod(line.substr(hz + 4)));
    }
    return gains;
}

struct MeasurementFitCase {
    // Printed in each failure message, since all the cases share one test.
    const char* name;
    // What follows `fit FILE` on the command line.
    std::vector<std::string> options;
    int exitCode;
    std::vector<std::string> printed;  // lines the output (exit 0) or the message (exit 2) holds
    // In dB. For a measurement this is the allowed boost, 6 unless an option changes it; for a fit
    // as a target it is 12, the top of the gain ladder.
    double largestGain;                // exit 0: no band above it
};

// One table of a room goes through fit with different options. Its level near 78 dB and the name
// of its column mark it as a measurement, so without an option the program refuses to guess; the
// options then decide how it is read and how far bands may boost.
TEST(Z83ctl, ATableAtAbsoluteLevelIsRefusedAsATargetAndCorrectedAsAMeasurement) {
    QTemporaryDir directory;
    const std::string room = directory.filePath(QStringLiteral("room.txt")).toStdString();
    std::ofstream(room) << roomMeasurement();
    const std::string target = directory.filePath(QStringLiteral("harman.txt")).toStdString();
    std::ofstream(target) << "GraphicEQ: 20 6; 200 1; 1000 0; 20000 -4\n";
    // Stops after the decimal point, because the average from 200 Hz to 2 kHz also takes in a
    // little of the bells and its decimals are not the subject here.
    const std::string measured = "Measurement at +78.";
    // Refusals of arguments end with 2 and the missing target file with 7. Options that shape a
    // correction, such as `--bass`, `--range` and `--smoothing`, are refused with `--as-target`,
    // since there is nothing to correct then.
    const std::vector<MeasurementFitCase> cases{
        {"refused as a target",
         {},
         2,
         {"the table is at +78.", "dB (200 Hz-2 kHz) and its column is named 'SPL(dB)': a measurement? use "
                                  "--measurement, or --target FILE"},
         0},
        {"a measurement, flat target, +6 dB at most",
         {"--measurement"},
         0,
         {measured, "dB (200 Hz-2 kHz): corrected toward a flat target", "bands used, in order of frequency",
          "Needs up to +", "dB; limited to +6.0 dB"},
         6},
        {"a larger boost allowed", {"--measurement", "--max-boost", "9.6"}, 0, {"limited to +9.6 dB"}, 9.6},
        {"cut only", {"--measurement", "--cut-only", "--bass", "3"}, 0, {"limited to 0.0 dB"}, 0},
        {"toward a target file", {"--target", target, "--tilt", "-0.5"}, 0, {"corrected toward the target file"}, 6},
        {"forced as a target", {"--as-target", "--bands", "3"}, 0, {"of 3 bands used"}, 12},
        {"a boost beyond the ladder", {"--measurement", "--max-boost", "13"}, 2, {"--max-boost 13"}, 0},
        {"a tilt that is not a number", {"--measurement", "--tilt", "steep"}, 2, {"--tilt"}, 0},
        {"a room's modes only", {"--measurement", "--range", "20-500"}, 0, {measured}, 6},
        {"a range upside down", {"--measurement", "--range", "500-20"}, 2, {"the lowest frequency comes first"}, 0},
        {"a range of one frequency", {"--measurement", "--range", "500"}, 2, {"e.g. 20-500"}, 0},
        {"a range below the device", {"--measurement", "--range", "5-500"}, 2, {"--range"}, 0},
        {"smoothed by a third of an octave", {"--measurement", "--smoothing", "1/3"}, 0, {measured}, 6},
        {"unsmoothed", {"--measurement", "--smoothing", "none"}, 0, {measured}, 6},
        {"a smoothing of no kind", {"--measurement", "--smoothing", "1/5"}, 2, {"--smoothing is none, 1/N"}, 0},
        {"smoothing on a target", {"--as-target", "--smoothing", "1/3"}, 2, {"--smoothing"}, 0},
        {"a range on a target", {"--as-target", "--range", "20-500"}, 2, {"--range"}, 0},
        {"--as-target with --measurement", {"--as-target", "--measurement"}, 2, {"--as-target"}, 0},
        {"a correction control on a target", {"--as-target", "--bass", "3"}, 2, {"--bass"}, 0},
        {"a target file that is not there", {"--target", "/nonexistent/t.txt"}, 7, {"/nonexistent/t.txt"}, 0},
    };
    for (const auto& c : cases) {
        // fit without `--apply` must not look for a device, so a port that does not exist does no
        // harm to any of these cases.
        std::vector<std::string> command{"--port", "/nonexistent/ttyUSB9", "fit", room};
        command.insert(command.end(), c.options.begin(), c.options.end());
        const Outcome result = runZ83ctl(command);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.name << "\n" << result.err;
        // Results go to standard output and refusals to standard error, so the exit code decides
        // where the expected parts are searched.
        const std::string& text = c.exitCode == 0 ? result.out : result.err;
        for (const auto& line : c.printed)
            EXPECT_NE(text.find(line), std::string::npos) << c.name << ": " << line << "\n" << text;
        if (c.exitCode != 0)
            continue;
        const auto gains = printedGains(result.out);
        // Without this a change in the printed form would leave no gains to compare, and the loop
        // below would pass on nothing.
        EXPECT_FALSE(gains.empty()) << c.name;
        // The small allowance is for the rounding of decimal fractions such as 9.6, which a double
        // cannot hold exactly.
        for (double gain : gains)
            EXPECT_LE(gain, c.largestGain + 1e-9) << c.name;
    }
}

TEST(Z83ctl, ARangedCorrectionPutsNoBandOutsideTheRange) {
    QTemporaryDir directory;
    const std::string room = directory.filePath(QStringLiteral("room.txt")).toStdString();
    std::ofstream(room) << roomMeasurement();
    // The limits lie somewhat above the upper end of the range, 600 Hz for 500 and 9500 Hz for
    // 8000, so a filter may be centred just past the edge it corrects.
    for (const auto& [range, highestHz] : {std::pair{"20-500", 600.0}, std::pair{"1000-8000", 9500.0}}) {
        const Outcome result =
            runZ83ctl({"--port", "/nonexistent/ttyUSB9", "fit", room, "--measurement", "--range", range});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        std::istringstream lines(result.out);
        int used = 0;
        for (std::string line; std::getline(lines, line);) {
            const auto hz = line.find(" Hz ");
            if (!line.starts_with("band ") || hz == std::string::npos)
                continue;
            const double gain = std::stod(line.substr(hz + 4));
            // Looks backwards from the last digit for the space in front of the frequency: in
            // "peak 101.0 Hz" it finds the one after "peak" and reads 101.0.
            const double freq = std::stod(line.substr(line.rfind(' ', hz - 1) + 1));
            // A band printed as 0.0 dB is unused and its frequency has no effect. The gains step
            // by 0.2 dB, so 0.05 separates zero from the smallest real gain.
            if (std::abs(gain) < 0.05)
                continue;
            ++used;
            EXPECT_LE(freq, highestHz) << range << ": " << line;
        }
        // At least one band must be in use, or the comparison above would have tested nothing.
        EXPECT_GT(used, 0) << range;
    }
}

TEST_F(Z83ctlOnSimulator, AMeasurementsCorrectionIsAppliedWithinTheLargestBoost) {
    QTemporaryDir directory;
    const std::string room = directory.filePath(QStringLiteral("room.txt")).toStdString();
    std::ofstream(room) << roomMeasurement();
    // The table looks like a measurement and nothing says how to read it, so `--apply` must not
    // get past the refusal.
    EXPECT_EQ(run({"fit", room, "--apply"}).exitCode, 2);
    EXPECT_EQ(simulator_.registers().sound(), z83::sim::builtInSound(0)) << "a refused fit sends nothing";

    const Outcome applied = run({"fit", room, "--measurement", "--apply"});
    ASSERT_EQ(applied.exitCode, 0) << applied.err;
    const auto after = simulator_.registers().sound();
    int boosted = 0;
    for (const auto& band : after.bands) {
        // The limit as a position: (6 + 24) / 0.2 = 150.
        EXPECT_LE(band.gain, 150) << "+6 dB is position 150";
        // Adds 1 for a band above position 120, which is 0 dB.
        boosted += band.gain > 120;
    }
    EXPECT_GT(boosted, 0) << "the dip is filled, up to the limit";
}

struct BadArgumentCase {
    std::vector<std::string> command;
    // A part of the message: the argument, its value or the option at fault.
    std::string named;  // what the message names
};

// Covers numbers that cannot be used, unknown names, and options that are missing or wrong. A
// number that is only far too large, such as 1e19, is limited to the end of its ladder, but 1e400
// does not fit a double and is refused together with inf and nan.
TEST_F(Z83ctlOnSimulator, BadArgumentsExitWithCode2AndNameTheArgument) {
    const std::vector<BadArgumentCase> cases{
        {{"set", "band", "40"}, "band 40"},
        {{"set", "band", "3", "freq=abc"}, "freq"},
        {{"set", "band", "3", "slope=1"}, "slope"},
        {{"set", "band", "3", "type=notch"}, "notch"},
        {{"set", "limiter", "ratio=3"}, "ratio"},
        {{"set", "volume", "inf"}, "'inf' is not finite"},
        {{"set", "volume", "-infinity"}, "'-infinity' is not finite"},
        {{"set", "volume", "nan"}, "'nan' is not finite"},
        {{"set", "band", "3", "gain=nan"}, "gain"},
        {{"set", "band", "3", "freq=1e400"}, "freq"},
        {{"set", "limiter", "threshold=-inf"}, "threshold"},
        {{"set", "band", "99999999999", "gain=1"}, "band"},
        {{"set", "bypass", "maybe"}, "maybe"},
        {{"set", "treble", "3"}, "treble"},
        {{"preset", "Opera"}, "Opera"},
        {{"save-preset", "Rock"}, "Rock"},
        {{"dump", "--yaml"}, "--yaml"},
        {{"frobnicate"}, "frobnicate"},
        {{"--colour", "status"}, "--colour"},
        {{"correct", "--input", "mic"}, "--output NODE"},
        {{"correct", "--output", "out", "--input", "mic", "--range", "kitchen"}, "--range kitchen"},
        {{"correct", "--output", "out", "--input", "mic", "--smoothing", "1/5"}, "--smoothing"},
        {{"correct", "--output", "out", "--input", "mic", "--max-boost", "20"}, "--max-boost"},
        {{"correct", "--output", "out", "--input", "mic", "--loud"}, "--loud"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        const Outcome result = run(c.command);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find(c.named), std::string::npos) << result.err;
        // Exactly one line: the usage text must not be printed along with the message, and nothing
        // else may be mixed in.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
    // Nothing reached the registers.
    EXPECT_EQ(simulator_.registers().sound(), z83::sim::builtInSound(0));
}

TEST(Z83ctl, ArgumentsAndFilesAreCheckedBeforeTheDeviceIsLookedFor) {
    const std::string missingPort = "/nonexistent/ttyUSB9";
    // Bands count from 1, so 0 is outside. Code 2 and not 3, the code of a missing device, shows
    // that the argument was checked first.
    const Outcome badBand = runZ83ctl({"--port", missingPort, "set", "band", "0", "gain=1"});
    EXPECT_EQ(badBand.exitCode, 2) << badBand.err;
    EXPECT_NE(badBand.err.find("band 0"), std::string::npos) << badBand.err;
    const Outcome noFile = runZ83ctl({"--port", missingPort, "import", "/nonexistent/movie.xml"});
    // Code 7 again comes ahead of the missing port's 3: the file is read before the device is
    // looked for.
    EXPECT_EQ(noFile.exitCode, 7) << noFile.err;
    EXPECT_NE(noFile.err.find("/nonexistent/movie.xml"), std::string::npos) << noFile.err;

    QTemporaryDir directory;
    const std::string broken = directory.filePath(QStringLiteral("broken.xml")).toStdString();
    // The elements are left open, so this is no complete XML although its root has the right name.
    std::ofstream(broken) << "<Tarn_DSP model=\"Z83\"><module name=\"EQ\">";
    const Outcome notAnEqFile = runZ83ctl({"--port", missingPort, "import", broken});
    EXPECT_EQ(notAnEqFile.exitCode, 7) << notAnEqFile.err;
}

TEST(Z83ctl, HelpForTheProgramAndEachCommand) {
    const Outcome help = runZ83ctl({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Exit codes:"), std::string::npos);
    // A command added to the program needs its name here to have its help tested.
    for (const std::string command : {"status", "dump", "set", "preset", "save-preset", "reset", "import", "export",
                                      "fit", "backup", "restore", "library"}) {
        const Outcome one = runZ83ctl({command, "--help"});
        EXPECT_EQ(one.exitCode, 0) << command;
        // The command's name has to follow at once, so the general help printed in place of the
        // command's own would fail.
        EXPECT_TRUE(one.out.starts_with("Usage: z83ctl " + command)) << one.out;
    }
}

TEST(Z83ctl, VersionNamesTheProgramAndItsLicence) {
    const Outcome version = runZ83ctl({"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_TRUE(version.out.starts_with("z83ctl ")) << version.out;
    EXPECT_NE(version.out.find("GPL-3.0-or-later"), std::string::npos) << version.out;
    // The option must also be found by someone who reads only the help.
    EXPECT_NE(runZ83ctl({"--help"}).out.find("--version"), std::string::npos);
}

TEST(Z83ctl, AMissingDeviceAndAMuteDeviceHaveTheirOwnExitCodes) {
    const Outcome missing = runZ83ctl({"--port", "/nonexistent/ttyUSB9", "status"});
    EXPECT_EQ(missing.exitCode, 3) << missing.err;
    // The same missing device, this time named by TARN_DSP_PORT, with no `--port` on the line;
    // code 3 shows that the variable was used.
    const Outcome fromVariable = runZ83ctl({"status"}, QStringLiteral("/nonexistent/ttyUSB9"));
    EXPECT_EQ(fromVariable.exitCode, 3) << fromVariable.err;

    z83::sim::Simulator booting;
    const std::string port = booting.start();
    // The port exists and opens, but the greeting gets no answer. That is a mute device, code 5,
    // and not a missing one, code 3.
    booting.ignoreGreetings(1000);
    const Outcome mute = runZ83ctl({"--port", port, "status"});
    EXPECT_EQ(mute.exitCode, 5) << mute.err;
    EXPECT_NE(mute.err.find("does not answer"), std::string::npos) << mute.err;
}

TEST(Z83ctl, APortTheUserMayNotOpenHasItsOwnExitCode) {
    // Permission bits do not hold root back, so the file below would open and the expected code
    // could not come.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may open any port";
    QTemporaryDir directory;
    const std::string port = directory.filePath(QStringLiteral("ttyUSB0")).toStdString();
    // An ordinary file stands in for the port. With all its permission bits taken away, opening it
    // fails before it matters that it is no terminal.
    std::ofstream(port) << "";
    ::chmod(port.c_str(), 0);
    const Outcome denied = runZ83ctl({"--port", port, "status"});
    EXPECT_EQ(denied.exitCode, 4) << denied.err;
    EXPECT_NE(denied.err.find("permission"), std::string::npos) << denied.err;
}

TEST(Z83ctl, TheBuiltInSimulatorServesACommand) {
    // No port is given: the program brings the simulated device with it.
    const Outcome status = runZ83ctl({"--simulator", "status"});
    EXPECT_EQ(status.exitCode, 0) << status.err;
    EXPECT_NE(status.out.find("state: connected\n"), std::string::npos);
}

// ---- backup and restore ----

namespace backup_e2e {

using Bytes = std::vector<std::uint8_t>;
using z83::sim::Sound;

using testsupport::soundSalted;
using testsupport::Wire;

// Every user slot holds a sound of its own; Hip-Hop (3) is active with one band edited and not saved,
// and the volume is not the power-up one.
void prepare(const std::string& port) {
    // The connection lasts until the end of the function, so the port is free again before the
    // test starts z83ctl.
    Wire wire(port);
    for (int p = z83::sim::kFirstUserPreset; p <= z83::sim::kLastUserPreset; ++p)
        wire.store(p, soundSalted(p));
    // Comes after the stores, which leave the device on the slot written last, and before the
    // edit, because switching a preset loads its stored sound and would discard it.
    wire.write(z83::CommandBuilder::setPresetsCommand(3));
    // The first number is the band counted from 0, so this changes band 7; the fourth is the gain
    // position, 77 x 0.2 - 24 = -8.6 dB.
    wire.write(z83::CommandBuilder::setEqCommand(z83::ValueTables::buildEqBandPayload(6, 2, 250, 77, 40, 3)));
    // Position 171 is 171 / 2 - 120 = -34.5 dB.
    wire.write(z83::CommandBuilder::setVolumeCommand(171));
}

// Every user slot changed to another sound.
void changeEveryUserPreset(const std::string& port) {
    // The offset of 40 makes salts 47 to 56, apart from the 7 to 16 that prepare() uses.
    // Afterwards the device is on preset 16, the last one stored.
    Wire wire(port);
    for (int p = z83::sim::kFirstUserPreset; p <= z83::sim::kLastUserPreset; ++p)
        wire.store(p, soundSalted(p + 40));
}

// What a backup or restore could disturb, in one value that can be compared: all stored presets
// with the built-in ones, the unsaved working sound, the active preset and the volume.
struct DeviceWhole {
    std::array<Sound, z83::sim::kPresetCount> stored;
    Sound working;
    int active;
    std::uint16_t volume;
    bool operator==(const DeviceWhole&) const = default;
};

// Fills in the working state first and then copies the slots one by one; the result is a copy that
// does not follow later changes of the device.
DeviceWhole whole(const RegisterModel& registers) {
    DeviceWhole all{{}, registers.sound(), registers.activePreset(), registers.extensionRegister(0)};
    for (int p = 0; p < z83::sim::kPresetCount; ++p)
        all.stored[static_cast<std::size_t>(p)] = registers.preset(p);
    return all;
}

// A short text for failure messages: the first band's gain position of each user slot and the
// active preset. It is not a full comparison.
std::string slotsText(const DeviceWhole& device) {
    std::string text;
    for (int p = z83::sim::kFirstUserPreset; p <= z83::sim::kLastUserPreset; ++p)
        text +=
            std::to_string(p) + ":" + std::to_string(device.stored[static_cast<std::size_t>(p)].bands[0].gain) + " ";
    return text + "active " + std::to_string(device.active);
}

// A frame of the system module to register `reg` carrying `value`: a switch (0x02) or a save (0x01).
bool isSystemWrite(const z83::CommandInfo& frame, std::uint8_t reg, int value) {
    // The tests for the payload stand in this order because a frame may carry no data, and reading
    // its first byte is allowed only once its length is known.
    return frame.readWrite == 0xA7 && frame.moduleAddress == 0x00 && frame.regAddress == reg && frame.data &&
           frame.data->size() == 2 && (*frame.data)[0] == value;
}

// Runs z83ctl and, as soon as the device has received the frame `trigger` looks for, does `interrupt` to it.
Outcome runUntilFrame(const std::vector<std::string>& arguments, z83::sim::Simulator& simulator,
                      const std::function<bool(const z83::CommandInfo&)>& trigger,
                      const std::function<void(QProcess&)>& interrupt) {
    QProcess process;
    QStringList list;
    for (const auto& argument : arguments)
        list << QString::fromStdString(argument);
    // Counted before the program starts, so frames of earlier commands on the same device cannot
    // set off the interrupt.
    const std::size_t earlier = simulator.receivedFrames().size();
    process.start(QStringLiteral(Z83CTL_PATH), list);
    if (!process.waitForStarted(10000))
        return {};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool seen = false;
    // Looks about every 2 ms for up to 30 s. A test that must hit a point between two steps slows
    // the device's answers, so that one answer takes longer than this pause.
    while (!seen && std::chrono::steady_clock::now() < deadline) {
        const auto frames = simulator.receivedFrames();
        seen = std::any_of(frames.begin() + static_cast<std::ptrdiff_t>(earlier), frames.end(), trigger);
        if (!seen)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A plain expectation and no stop: the interrupt is still carried out, so the program is not
    // left running when the trigger never came.
    EXPECT_TRUE(seen) << "the frame to interrupt at never came";
    interrupt(process);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

// Runs z83ctl and sends it Ctrl-C as soon as the device has received the frame `trigger` looks for.
Outcome interruptedRun(const std::vector<std::string>& arguments, z83::sim::Simulator& simulator,
                       const std::function<bool(const z83::CommandInfo&)>& trigger) {
    // SIGINT is what Ctrl-C sends; QProcess::terminate() would send SIGTERM.
    return runUntilFrame(arguments, simulator, trigger,
                         [](QProcess& process) { ::kill(static_cast<pid_t>(process.processId()), SIGINT); });
}

std::string readAll(const std::string& path) {
    // Binary, so that the text is byte for byte what is on disk. A file that cannot be opened
    // gives an empty string.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace backup_e2e

TEST_F(Z83ctlOnSimulator, BackupThenChangedPresetsThenRestoreGivesBackEverySlotExactly) {
    using namespace backup_e2e;
    prepare(port_);
    const DeviceWhole prepared = whole(simulator_.registers());
    QTemporaryDir directory;
    const std::string file = directory.filePath(QStringLiteral("device.xml")).toStdString();

    const Outcome saved = run({"backup", file});
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    EXPECT_EQ(saved.out, "saved presets 7-16 (Custom1-Custom10) to " + file +
                             "\nback on preset 3 (Hip-Hop) with its working sound, as before\n");
    // Reading a slot means switching to it, which replaces the working sound. Equality here shows
    // that the program went back to preset 3 and wrote the unsaved edit and the volume again.
    EXPECT_EQ(whole(simulator_.registers()), prepared) << "a backup changes nothing, the unsaved edit included";
    EXPECT_NE(readAll(file).find("activePreset=\"3\""), std::string::npos);

    // All ten slots now differ from the file, so a restore has to write every one of them.
    changeEveryUserPreset(port_);
    // The wire left the device on preset 16; it goes back there with its working sound.
    const DeviceWhole changed = whole(simulator_.registers());
    const Outcome restored = run({"restore", file, "--yes"});
    ASSERT_EQ(restored.exitCode, 0) << restored.err << restored.out;
    EXPECT_NE(restored.out.find("will change:\n  preset 7 (Custom1): 31 bands differ"), std::string::npos)
        << restored.out;
    for (int p = z83::sim::kFirstUserPreset; p <= z83::sim::kLastUserPreset; ++p) {
        // User presets start at 7, so the number in the name is p - 6: 7 is Custom1 and 16 is
        // Custom10.
        EXPECT_NE(restored.out.find("preset " + std::to_string(p) + " (Custom" + std::to_string(p - 6) +
                                    "): restored, verified\n"),
                  std::string::npos)
            << restored.out;
    }
    EXPECT_TRUE(restored.out.ends_with("back on preset 16 (Custom10) with its working sound, as before\n"))
        << restored.out;

    const DeviceWhole after = whole(simulator_.registers());
    // Includes the built-in slots, which nothing may have changed.
    for (int p = 0; p < z83::sim::kPresetCount; ++p)
        EXPECT_EQ(after.stored[static_cast<std::size_t>(p)], prepared.stored[static_cast<std::size_t>(p)])
            << "slot " << p;
    // Compared with the state just before the restore, not with the one in the backup: a restore
    // brings back the stored presets but leaves the active preset, its working sound and the
    // volume as the user has them.
    EXPECT_EQ(after.active, changed.active);
    EXPECT_EQ(after.working, changed.working);
    EXPECT_EQ(after.volume, changed.volume);

    // A second restore finds no difference and says so, which also confirms the first one from the
    // program's own reading of the slots.
    const Outcome again = run({"restore", file, "--yes"});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_NE(again.out.find("every chosen preset is already as in the backup\n"), std::string::npos) << again.out;
}

TEST_F(Z83ctlOnSimulator, ARestoreOfSomePresetsLeavesTheOthersAndEndsOnTheUnsavedEdit) {
    using namespace backup_e2e;
    prepare(port_);
    const DeviceWhole prepared = whole(simulator_.registers());
    QTemporaryDir directory;
    const std::string file = directory.filePath(QStringLiteral("device.xml")).toStdString();
    ASSERT_EQ(run({"backup", file}).exitCode, 0);
    changeEveryUserPreset(port_);
    {
        // Back on Hip-Hop with an edit of its own, unsaved.
        Wire wire(port_);
        // The switch has to come first, as it loads the stored sound over any edit.
        wire.write(z83::CommandBuilder::setPresetsCommand(3));
        wire.write(z83::CommandBuilder::setEqCommand(z83::ValueTables::buildEqBandPayload(20, 1, 300, 33, 5, 7)));
    }
    const DeviceWhole changed = whole(simulator_.registers());
    // The panel's snapshot folder, in this test's own data folder.
    const QDir snapshots(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Tarn/Tarn_DSP/snapshots"));
    // The folder may already hold snapshots of other runs, so the names are noted and only the new
    // ones are looked at later.
    const QStringList snapshotsBefore = snapshots.entryList({QStringLiteral("*.xml")}, QDir::Files);

    // The list mixes a single number and a range: presets 7, 9, 10 and 11.
    const Outcome restored = run({"restore", file, "--presets", "7,9-11", "--yes"});
    ASSERT_EQ(restored.exitCode, 0) << restored.err << restored.out;
    // The file and its date, "will change:" and the four presets, the snapshot, four outcomes, the put-back.
    EXPECT_EQ(std::count(restored.out.begin(), restored.out.end(), '\n'), 2 + 4 + 1 + 4 + 1) << restored.out;

    // Before writing, the device's working sound was kept where File > History finds it.
    QStringList kept = snapshots.entryList({QStringLiteral("*.xml")}, QDir::Files);
    // What remains after taking out the earlier names is the snapshot of this restore, whatever
    // its name is.
    for (const QString& name : snapshotsBefore)
        kept.removeAll(name);
    ASSERT_EQ(kept.size(), 1) << restored.out;
    QFile keptFile(snapshots.filePath(kept.front()));
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    // Read with the panel's own reader, since the panel has to be able to open what the command
    // line wrote.
    const auto read = dsp_panel::sound_snapshot::readSnapshot(keptFile.readAll().toStdString());
    ASSERT_TRUE(std::holds_alternative<dsp_panel::sound_snapshot::Snapshot>(read));
    const auto& snapshot = std::get<dsp_panel::sound_snapshot::Snapshot>(read);
    EXPECT_EQ(snapshot.trigger, dsp_panel::sound_snapshot::Trigger::BeforeRestore);
    // The name of the file restored, without its folder.
    EXPECT_EQ(snapshot.subject, "device.xml");
    EXPECT_EQ(snapshot.preset, 3);
    ASSERT_EQ(snapshot.sound.bands.size(), 31u);
    EXPECT_EQ(snapshot.sound.bands[20].type, 1) << "the unsaved edit of band 21 is in it";
    // Gain position 33 was written above: 33 x 0.2 - 24 = -17.4 dB.
    EXPECT_NEAR(snapshot.sound.bands[20].gain, -17.4, 1e-6);

    const DeviceWhole after = whole(simulator_.registers());
    for (int p = 0; p < z83::sim::kPresetCount; ++p) {
        // A chosen slot must equal the backup, any other one the state right before the restore; a
        // slot mixed up by one place fails in either direction.
        const bool chosen = p == 7 || (p >= 9 && p <= 11);
        EXPECT_EQ(after.stored[static_cast<std::size_t>(p)],
                  (chosen ? prepared : changed).stored[static_cast<std::size_t>(p)])
            << "slot " << p;
    }
    EXPECT_EQ(after.active, 3);
    EXPECT_EQ(after.working, changed.working) << "the unsaved edit is still there";
    EXPECT_EQ(after.volume, changed.volume);
}

TEST_F(Z83ctlOnSimulator, ABackupOrRestoreInterruptedMidwayLeavesTheDeviceAsItWas) {
    using namespace backup_e2e;
    prepare(port_);
    QTemporaryDir directory;
    const std::string file = directory.filePath(QStringLiteral("device.xml")).toStdString();
    const std::string other = directory.filePath(QStringLiteral("other.xml")).toStdString();
    ASSERT_EQ(run({"backup", file}).exitCode, 0);
    // Slow enough for the interrupt to land between the steps.
    simulator_.setAnswerDelay(std::chrono::milliseconds(10));

    const DeviceWhole before = whole(simulator_.registers());
    // The switch to preset 8 is the second step of the reading, so the device is away from its own
    // preset and working sound when Ctrl-C arrives.
    const Outcome stoppedBackup = interruptedRun({"--port", port_, "backup", other}, simulator_,
                                                 [](const auto& f) { return isSystemWrite(f, 0x02, 8); });
    EXPECT_EQ(stoppedBackup.exitCode, 8) << stoppedBackup.err;
    // The backup is all or nothing: with one slot unread no file may be left that looks complete.
    EXPECT_NE(stoppedBackup.err.find("backup cancelled: no file written"), std::string::npos) << stoppedBackup.err;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(other)));
    EXPECT_EQ(whole(simulator_.registers()), before) << slotsText(whole(simulator_.registers()));

    changeEveryUserPreset(port_);
    const DeviceWhole changed = whole(simulator_.registers());
    // The save of preset 9 comes after 7 and 8 have been overwritten, so going back means writing
    // the former sounds into them again.
    const Outcome stoppedRestore = interruptedRun({"--port", port_, "restore", file, "--yes"}, simulator_,
                                                  [](const auto& f) { return isSystemWrite(f, 0x01, 9); });
    EXPECT_EQ(stoppedRestore.exitCode, 8) << stoppedRestore.err;
    EXPECT_NE(stoppedRestore.out.find("preset 7 (Custom1): written back as it was, verified\n"), std::string::npos)
        << stoppedRestore.out;
    // All ten slots and the working state are as before the restore, the ones already written
    // included.
    EXPECT_EQ(whole(simulator_.registers()), changed) << slotsText(whole(simulator_.registers()));
}

// The device's cable pulled at three points of a transfer: z83ctl says where the device was left, what a restore
// wrote and what it did not, what to do and where the working sound is; a restore's marker is told by the next
// command, once.
TEST_F(Z83ctlOnSimulator, ATransferWhoseDeviceStopsAnsweringSaysWhereItLeftTheDevice) {
    using namespace backup_e2e;
    prepare(port_);
    QTemporaryDir directory;
    const std::string file = directory.filePath(QStringLiteral("device.xml")).toStdString();
    // A backup of the device as it is now with every user preset changed: a restore of it writes all ten.
    const auto writeDifferingFile = [&] {
        // Starts from a backup of the present state, so the file is valid and differs in just one
        // gain for each user preset. The remainder by 181 keeps the gain within 0 to 180: 119
        // becomes 120 and 180 becomes 0.
        const std::string now = directory.filePath(QStringLiteral("now.xml")).toStdString();
        ASSERT_EQ(run({"backup", now}).exitCode, 0);
        auto read = dsp_panel::device_backup::readBackup(readAll(now));
        ASSERT_TRUE(std::holds_alternative<dsp_panel::device_backup::Backup>(read));
        auto& backup = std::get<dsp_panel::device_backup::Backup>(read);
        for (int p = z83::sim::kFirstUserPreset; p <= z83::sim::kLastUserPreset; ++p)
            backup.preset(p).bands[0].gain = (backup.preset(p).bands[0].gain + 1) % 181;
        std::ofstream(file, std::ios::binary) << dsp_panel::device_backup::writeBackup(backup);
    };
    // Slow enough for the cable to be out before the device answers the frame looked for.
    simulator_.setAnswerDelay(std::chrono::milliseconds(10));
    const QDir snapshots(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Tarn/Tarn_DSP/snapshots"));
    // Counts the snapshot files; the cases compare the count before and after, because the folder
    // is shared with other tests.
    const auto snapshotsNow = [&] { return snapshots.entryList({QStringLiteral("*.xml")}, QDir::Files).size(); };

    struct Case {
        const char* name;
        std::vector<std::string> command;
        // The frame whose arrival closes the terminal, and so the step the transfer stops in.
        std::function<bool(const z83::CommandInfo&)> trigger;
        std::vector<std::string> said;  // parts of the message
        qsizetype newSnapshots;
        // Whether the next command must report an unfinished transfer: yes for a restore, which
        // changes stored presets, and no for a backup, which only reads them.
        bool markerLeft;
    };
    const std::string other = directory.filePath(QStringLiteral("other.xml")).toStdString();
    // A backup cut while reading, a restore cut while saving the third preset, and a restore with
    // all presets saved but the device not yet back on preset 3. The message has to tell the three
    // apart, since the user must do something different after each.
    const Case cases[] = {
        {"a backup reading preset 10",
         {"backup", other},
         [](const auto& f) { return isSystemWrite(f, 0x02, 10); },
         {"halfway through the backup", "no file written",
          "the working sound of preset 3 (Hip-Hop) (unsaved edits included) is kept in the snapshot "},
         1,
         false},
        {"a restore saving preset 9",
         {"restore", file, "--yes"},
         [](const auto& f) { return isSystemWrite(f, 0x01, 9); },
         {"halfway through the restore", "restored: 7 (Custom1), 8 (Custom2)",
          "run the restore again for the rest: z83ctl restore " + file + " --presets ", "16",
          "is kept in the snapshot "},
         1,
         true},
        {"a restore on its way back",
         {"restore", file, "--yes"},
         [](const auto& f) { return isSystemWrite(f, 0x02, 3); },
         {"halfway through the restore", "restored: 7 (Custom1)", "16 (Custom10)",
          "every chosen preset was written, only the way back to preset 3 (Hip-Hop) did not end"},
         1,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each restore: the case before may have written some presets, and slots
        // that already match the file would be left out.
        if (c.command.front() == "restore")
            writeDifferingFile();
        // Taken after the file is written, so only the snapshots of the interrupted run are
        // counted.
        const auto before = snapshotsNow();
        std::vector<std::string> command{"--port", port_};
        command.insert(command.end(), c.command.begin(), c.command.end());
        // Here the device goes away and not the program, so z83ctl must notice the loss by itself
        // and end.
        const Outcome stopped =
            runUntilFrame(command, simulator_, c.trigger, [this](QProcess&) { simulator_.closeTerminal(); });
        EXPECT_EQ(stopped.exitCode, 17) << stopped.err;
        for (const auto& part : c.said)
            EXPECT_NE(stopped.err.find(part), std::string::npos) << part << "\n" << stopped.err;
        // The preset the device is on is named (alone, or as one of the two of a switch under way).
        const int active = simulator_.registers().activePreset();
        // The cases can only stop on preset 3 or on a user preset, so two forms of the name are
        // enough: 10 becomes "10 (Custom4)".
        const std::string activeName =
            active == 3 ? "3 (Hip-Hop)" : std::to_string(active) + " (Custom" + std::to_string(active - 6) + ")";
        EXPECT_NE(stopped.err.find(activeName), std::string::npos) << active << "\n" << stopped.err;
        EXPECT_EQ(snapshotsNow(), before + c.newSnapshots);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(other)));

        // The terminal is opened again for the next command, whose run also puts the device back
        // into the state the next case starts from.
        simulator_.reopenTerminal();
        // Plugged in again, the device is on a terminal of its own; back on Hip-Hop for the next case.
        port_ = simulator_.slavePath();
        // The next command tells a restore's marker, once.
        const Outcome next = run({"preset", "3"});
        ASSERT_EQ(next.exitCode, 0) << next.err;
        // Both sides are yes or no, so the test fails when a restore's note is missing as well as
        // when a backup leaves one.
        EXPECT_EQ(next.err.find("the restore of device.xml begun ") != std::string::npos, c.markerLeft) << next.err;
        EXPECT_EQ(run({"status"}).err.find("did not end"), std::string::npos) << "told once";
    }
}

TEST_F(Z83ctlOnSimulator, ADamagedOrForeignBackupIsRefusedBeforeTheDeviceIsTouched) {
    using namespace backup_e2e;
    QTemporaryDir directory;
    const std::string good = directory.filePath(QStringLiteral("good.xml")).toStdString();
    ASSERT_EQ(run({"backup", good}).exitCode, 0);
    const std::string text = readAll(good);
    // Damages a copy of the good backup by replacing the first match. If the text is not found,
    // the expectation fails, so a change of the file format cannot turn a damaged case into an
    // undamaged one unnoticed.
    const auto replaced = [&text](const std::string& from, const std::string& to) {
        std::string damaged = text;
        const auto at = damaged.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? damaged : damaged.replace(at, from.size(), to);
    };
    // Cuts from the indent of the preset's opening tag to the line break after its closing tag, so
    // the rest stays well-formed and only the missing preset can be the reason.
    const auto withoutPreset = [&text](int number) {
        const auto start = text.find("  <preset number=\"" + std::to_string(number) + "\"");
        const auto end = text.find("</preset>\n", start) + std::string("</preset>\n").size();
        return std::string(text).erase(start, end - start);
    };
    struct Damaged {
        const char* name;
        std::string content;
        const char* reason;
    };
    // From a file that is no XML to one that differs in a single value: 181 is just one above the
    // highest gain position. The large file is a good backup followed by 2 MiB of spaces, so its
    // size alone is at fault.
    const std::vector<Damaged> cases{
        {"not-xml.xml", "Filter 1: ON PK Fc 100 Hz Gain -3 dB Q 1\n", "not XML"},
        {"settings.xml", "<?xml version=\"1.0\"?>\n<Tarn_DSP model=\"Z83\" version=\"1.0\"/>",
         "not a backup of this device: its root element is <Tarn_DSP>"},
        {"newer.xml", replaced("version=\"1\"", "version=\"7\""), "a backup from a newer program"},
        {"missing.xml", withoutPreset(12), "preset 12 (Custom6) is missing"},
        {"range.xml", replaced("gain=\"120\"", "gain=\"181\""), "gain 181 is out of range (0-180)"},
        {"large.xml", text + std::string(2 * 1024 * 1024, ' '), "larger than 1 MiB"},
        {"duplicate.xml", replaced("number=\"8\" name=\"Custom2\"", "number=\"7\" name=\"Custom1\""),
         "preset 7 (Custom1) appears twice"},
    };
    // The good backup has already talked to the device, so the count starts here and not at zero.
    const std::size_t framesBefore = simulator_.receivedFrames().size();
    for (const auto& c : cases) {
        const std::string path = directory.filePath(QString::fromUtf8(c.name)).toStdString();
        std::ofstream(path, std::ios::binary) << c.content;
        const Outcome refused = run({"restore", path, "--yes"});
        EXPECT_EQ(refused.exitCode, 7) << c.name << ": " << refused.err;
        // The message begins with the program's name and the file's path, so a user with several
        // backups sees which one was refused.
        EXPECT_NE(refused.err.find("z83ctl: " + path + ": "), std::string::npos) << c.name << ": " << refused.err;
        EXPECT_NE(refused.err.find(c.reason), std::string::npos) << c.name << ": " << refused.err;
    }
    EXPECT_EQ(simulator_.receivedFrames().size(), framesBefore) << "no refused file reaches the device";
}

TEST_F(Z83ctlOnSimulator, ARestoreWithoutATerminalToAskOnNeedsYes) {
    QTemporaryDir directory;
    const std::string file = directory.filePath(QStringLiteral("device.xml")).toStdString();
    ASSERT_EQ(run({"backup", file}).exitCode, 0);
    const std::size_t framesBefore = simulator_.receivedFrames().size();
    // QProcess connects the child's standard input to a pipe, so the program has nobody to ask. It
    // must refuse and not wait for an answer.
    const Outcome refused = run({"restore", file});
    EXPECT_EQ(refused.exitCode, 2) << refused.err;
    EXPECT_EQ(refused.out.find("snapshot"), std::string::npos) << "a refused restore keeps no snapshot";
    EXPECT_NE(refused.err.find("standard input is not a terminal: add --yes"), std::string::npos) << refused.err;
    // 7 would be valid, but 3 is a built-in preset; one wrong number refuses the whole list.
    const Outcome badList = run({"restore", file, "--presets", "7,3", "--yes"});
    EXPECT_EQ(badList.exitCode, 2) << badList.err;
    EXPECT_NE(badList.err.find("'3' is not a user preset"), std::string::npos) << badList.err;
    // Neither refusal reached the device, though both come after a backup that did.
    EXPECT_EQ(simulator_.receivedFrames().size(), framesBefore);
}

}  // namespace

namespace {

// A library on disk: the named files and some hundreds of generated ones.
class Z83ctlLibrary : public ::testing::Test {
protected:
    // The tree is written anew for each test, so a test may add files or settings without touching
    // another one's search.
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        testsupport::writeLibraryTree(root(), testsupport::libraryTreePaths(600));
    }
    std::filesystem::path root() const {
        return std::filesystem::path(home.filePath(QStringLiteral("lib")).toStdString());
    }
    std::string rootText() const { return root().string(); }
    // HOME and the settings inside the test's folder, so the panel's settings are the test's own.
    QProcessEnvironment ownHome() const {
        QProcessEnvironment environment;
        // The default folder is searched under the home folder, so without this the tester's own
        // library would be found.
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        return environment;
    }

    QTemporaryDir home;
};

struct LibrarySearchCase {
    const char* name;
    // Passed as separate arguments, except where one string holds several words.
    std::vector<std::string> words;
    int exitCode;
    std::string firstLine;  // empty: nothing printed
};

TEST_F(Z83ctlLibrary, SearchPrintsThePathsBestFirstAndSaysByItsCodeWhenNothingMatched) {
    // The queries hold a misspelt name, words run together, another word order, a wrong accent and
    // missing accents; each must still bring the wanted file to the first place.
    const LibrarySearchCase cases[] = {
        {"typo_and_words_run_together",
         {"senheiser", "hd600"},
         0,
         "oratory1990/Sennheiser HD 600/Sennheiser HD 600 GraphicEQ.txt"},
        {"word_order_and_accent",
         {"770", "Beyerdÿnamic", "parametric"},
         0,
         "crinacle/Beyerdynamic DT 770 Pro 80 Ohm/Beyerdynamic DT 770 Pro 80 Ohm ParametricEQ.txt"},
        {"words_in_one_argument", {"cafe soir"}, 0, "Settings/Café du soir.xml"},
        {"nothing_matches", {"sennheiser", "hd", "999"}, 10, ""},
    };
    for (const auto& [name, words, exitCode, firstLine] : cases) {
        std::vector<std::string> arguments{"library", "search"};
        arguments.insert(arguments.end(), words.begin(), words.end());
        arguments.insert(arguments.end(), {"--library", rootText()});
        const Outcome outcome = runZ83ctl(arguments);
        // Code 10 says that the search worked and found nothing, so a script can tell it from an
        // error.
        EXPECT_EQ(outcome.exitCode, exitCode) << name << ": " << outcome.err;
        // With nothing printed, find() gives npos and substr() the empty string, which equals the
        // empty first line of that case.
        EXPECT_EQ(outcome.out.substr(0, outcome.out.find('\n')), firstLine) << name;
        EXPECT_EQ(outcome.out.empty(), firstLine.empty()) << name;
    }
}

TEST_F(Z83ctlLibrary, SearchPrintsAtMostTheLimitOnePathALine) {
    const Outcome outcome = runZ83ctl({"library", "search", "sennheiser", "--limit", "3", "--library", rootText()});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    std::vector<std::string> lines;
    std::istringstream text(outcome.out);
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u) << outcome.out;
    // The printed paths are relative to the library, so they must name real files once the root is
    // put in front.
    for (const std::string& line : lines)
        EXPECT_TRUE(std::filesystem::is_regular_file(root() / line)) << line;
}

TEST_F(Z83ctlLibrary, SearchFindsThePanelsLibraryFolderOrTheOneUnderDocuments) {
    // Nothing set: the folder under Documents.
    const auto underDocuments = std::filesystem::path(home.path().toStdString()) / "Documents" / "Tarn DSP Library";
    testsupport::writeLibraryFile(underDocuments, "Settings/Jazz evening.xml");
    // No `--library` on the line: the folder has to come from the surroundings that ownHome()
    // sets.
    const Outcome byDefault = runZ83ctl({"library", "search", "jazz"}, {}, ownHome());
    EXPECT_EQ(byDefault.exitCode, 0) << byDefault.err;
    EXPECT_EQ(byDefault.out, "Settings/Jazz evening.xml\n");

    // The folder the panel keeps.
    std::filesystem::create_directories(home.filePath(QStringLiteral("config/Tarn")).toStdString());
    // The settings file in the form QSettings writes. The library under Documents still exists, so
    // finding a file that is only in the other tree shows that the setting goes first.
    std::ofstream(home.filePath(QStringLiteral("config/Tarn/Tarn_DSP.conf")).toStdString())
        << "[library]\nfolder=" << rootText() << "\n";
    const Outcome fromSettings = runZ83ctl({"library", "search", "harman", "over"}, {}, ownHome());
    EXPECT_EQ(fromSettings.exitCode, 0) << fromSettings.err;
    EXPECT_EQ(fromSettings.out, "Targets/Harman over-ear 2018.csv\n");
}

TEST(Z83ctl, LibraryArgumentsAreCheckedAndAMissingFolderIsAFileError) {
    // In the case without words the folder given exists, and in the last case the words are there,
    // so each line has one fault only.
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        int exitCode;
        const char* named;  // what the message names
    } cases[] = {
        {"no_subcommand", {"library"}, 2, "search"},
        {"other_subcommand", {"library", "list"}, 2, "search"},
        {"no_words", {"library", "search", "--library", "/tmp"}, 2, "WORDS"},
        {"limit_not_a_number", {"library", "search", "hd", "--limit", "x"}, 2, "--limit"},
        {"unknown_option", {"library", "search", "hd", "--fuzzy"}, 2, "--fuzzy"},
        {"missing_folder", {"library", "search", "hd", "--library", "/nonexistent/library"}, 7, "/nonexistent/library"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = runZ83ctl(c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.name << ": " << outcome.err;
        EXPECT_NE(outcome.err.find(c.named), std::string::npos) << c.name << ": " << outcome.err;
        // Paths go to standard output, so a script reading it must find nothing there after an
        // error.
        EXPECT_TRUE(outcome.out.empty()) << c.name;
    }
}

// A command that meets a special file answers at once. The bound includes starting the program; a command
// that waits on a pipe would never end.
constexpr std::chrono::seconds kAtOnce{3};

struct SpecialReadCase {
    const char* name;
    // A function, because the path is known only once the special file has been made in the test's
    // folder.
    std::function<std::vector<std::string>(const std::string& path)> command;
};

TEST(Z83ctl, EveryReadingCommandRefusesASpecialFileAtOnceBeforeTheDeviceIsLookedFor) {
    const std::string missingPort = "/nonexistent/ttyUSB9";
    const std::vector<SpecialReadCase> commands{
        {"import",
         [](const std::string& path) {
             return std::vector<std::string>{"import", path};
         }},
        {"fit",
         [](const std::string& path) {
             return std::vector<std::string>{"fit", path};
         }},
        {"fit --target",
         [](const std::string& path) {
             return std::vector<std::string>{"fit", "/nonexistent/room.txt", "--target", path};
         }},
        {"restore",
         [](const std::string& path) {
             return std::vector<std::string>{"restore", path, "--yes"};
         }},
    };
    QTemporaryDir directory;
    for (const auto& special : testsupport::specialFiles()) {
        // The kind's name serves as the file's name, so blanks and slashes are replaced; a slash
        // would point into a folder that is not there.
        const std::string path =
            directory.filePath(QString::fromLatin1(special.name).replace(u' ', u'_').replace(u'/', u'_')).toStdString();
        // Where this kind of file cannot be made, it is passed over and the others are still
        // tested.
        if (!special.make(path))
            continue;
        for (const auto& command : commands) {
            if (std::string_view(command.name) == "fit --target")
                continue;  // the measurement is read first; its own case is below
            auto arguments = command.command(path);
            arguments.insert(arguments.begin(), {"--port", missingPort});
            // Three ways to fail are told apart: -1 is a command that hung, 3 one that looked for
            // the device first, and 7 the refusal wanted here.
            const Outcome refused = runZ83ctl(arguments, {}, {}, kAtOnce);
            EXPECT_EQ(refused.exitCode, 7) << command.name << " of " << special.name << ": " << refused.err;
            EXPECT_NE(refused.err.find(path + " is "), std::string::npos) << command.name << ": " << refused.err;
            EXPECT_NE(refused.err.find("not a regular file"), std::string::npos) << command.name << ": " << refused.err;
        }
    }
    // Reading this device never comes to an end, so the kind of the file has to be checked before
    // its content.
    const Outcome zero = runZ83ctl({"--port", missingPort, "import", "/dev/zero"}, {}, {}, kAtOnce);
    EXPECT_EQ(zero.exitCode, 7) << zero.err;
    EXPECT_NE(zero.err.find("/dev/zero is a device, not a regular file"), std::string::npos) << zero.err;
    const Outcome folder =
        runZ83ctl({"--port", missingPort, "import", directory.path().toStdString()}, {}, {}, kAtOnce);
    EXPECT_EQ(folder.exitCode, 7) << folder.err;
    EXPECT_NE(folder.err.find("is a folder, not a regular file"), std::string::npos) << folder.err;

    // Measurement and target: the target is read too.
    const std::string room = directory.filePath(QStringLiteral("room.txt")).toStdString();
    std::ofstream(room) << "20 70\n1000 75\n20000 70\n";
    const std::string pipe = directory.filePath(QStringLiteral("target-pipe")).toStdString();
    // Opening a pipe to read waits until somebody opens it to write, and nobody does here. A
    // program that opens it in the ordinary way would hang until the 3 s are over.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // The measurement is a valid table, so the refusal can only come from the target.
    const Outcome target = runZ83ctl({"fit", room, "--target", pipe}, {}, {}, kAtOnce);
    EXPECT_EQ(target.exitCode, 7) << target.err;
    EXPECT_NE(target.err.find(pipe + " is a pipe, not a regular file"), std::string::npos) << target.err;
}

TEST(Z83ctl, FilesLargerThanThePanelTakesAreRefusedUnread) {
    QTemporaryDir directory;
    const std::string xml = directory.filePath(QStringLiteral("large.xml")).toStdString();
    // 1 MiB of spaces between the two tags is over the limit by the length of the tags, while the
    // XML itself is well-formed.
    std::ofstream(xml) << "<Tarn_DSP>" << std::string(1024 * 1024, ' ') << "</Tarn_DSP>";
    const std::string sparse = directory.filePath(QStringLiteral("sparse.txt")).toStdString();
    // Makes an empty file. The braces matter: with round brackets this line would declare a new
    // stream called `sparse` and create nothing.
    std::ofstream{sparse};
    // 2 to the 30th bytes are 1 GiB by length, with next to no space used on disk. A program that
    // read it before checking its size would need that much memory.
    std::filesystem::resize_file(sparse, std::uintmax_t{1} << 30);
    const struct {
        const char* name;
        std::vector<std::string> command;
        const char* reason;
    } cases[] = {
        {"an XML file over 1 MiB", {"import", xml}, "large.xml is larger than 1 MiB"},
        {"a sparse GiB to import", {"import", sparse}, "sparse.txt is larger than 8 MiB"},
        {"a sparse GiB to fit", {"fit", sparse}, "sparse.txt is larger than 8 MiB"},
    };
    for (const auto& c : cases) {
        // A copy, since the port has to go in front and the table is const.
        auto command = c.command;
        command.insert(command.begin(), {"--port", "/nonexistent/ttyUSB9"});
        const Outcome refused = runZ83ctl(command, {}, {}, kAtOnce);
        EXPECT_EQ(refused.exitCode, 7) << c.name << ": " << refused.err;
        EXPECT_NE(refused.err.find(c.reason), std::string::npos) << c.name << ": " << refused.err;
    }
}

TEST_F(Z83ctlOnSimulator, AnExportOrBackupOntoASpecialFileIsRefusedAndALinkIsReplaced) {
    QTemporaryDir directory;
    const std::size_t framesBefore = simulator_.receivedFrames().size();
    for (const auto& special : testsupport::specialFiles()) {
        for (const char* command : {"export", "backup"}) {
            // The command is part of the name, so export and backup each get a special file of
            // their own and the second does not meet what the first left.
            const std::string path = directory
                                         .filePath(QStringLiteral("%1-%2.xml")
                                                       .arg(QString::fromLatin1(command),
                                                            QString::fromLatin1(special.name).replace(u' ', u'_')))
                                         .toStdString();
            if (!special.make(path))
                continue;
            // lstat looks at the link itself; stat would follow it, and a replaced link could not
            // be told from one written through.
            struct stat was {};
            ASSERT_EQ(::lstat(path.c_str(), &was), 0);
            const Outcome outcome = run({command, path});
            struct stat now {};
            ASSERT_EQ(::lstat(path.c_str(), &now), 0);
            // A link is the one kind that is not refused: the new file takes the link's place, and
            // the pipe it pointed to stays as it was.
            if (special.isLink) {
                EXPECT_EQ(outcome.exitCode, 0) << command << ": " << outcome.err;
                EXPECT_TRUE(S_ISREG(now.st_mode)) << command << " left the link";
                struct stat fifo {};
                ASSERT_EQ(::lstat((path + ".fifo").c_str(), &fifo), 0);
                EXPECT_TRUE(S_ISFIFO(fifo.st_mode)) << command << " wrote through the link";
                continue;
            }
            EXPECT_EQ(outcome.exitCode, 7) << command << " onto " << special.name << ": " << outcome.err;
            EXPECT_NE(outcome.err.find("not a regular file; nothing written"), std::string::npos)
                << command << ": " << outcome.err;
            // The same inode means the file was not swapped for a new one under the same name; the
            // mode, which includes the file's type, must be unchanged too.
            EXPECT_EQ(now.st_ino, was.st_ino) << command << " replaced " << special.name;
            EXPECT_EQ(now.st_mode, was.st_mode) << command << " changed " << special.name;
        }
    }
    EXPECT_GT(simulator_.receivedFrames().size(), framesBefore) << "the exports read the device";
    // Hidden and System are needed for the list to hold dot files and pipes; QDir leaves them out
    // by default.
    const auto names =
        QDir(directory.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names)
        EXPECT_FALSE(name.startsWith(u'.')) << "a temporary file was left: " << name.toStdString();
}

TEST_F(Z83ctlOnSimulator, ANewExportHasTheUsualModeNotOneEveryoneMayWrite) {
    QTemporaryDir directory;
    const std::string path = directory.filePath(QStringLiteral("new.xml")).toStdString();
    // The child inherits the mask, so a new file gets 0666 without 022, which is 0644. The mask
    // belongs to the whole test process and is put back right after the run, before a failed check
    // can leave the test.
    const mode_t previous = ::umask(022);
    const Outcome exported = run({"export", path});
    ::umask(previous);
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    struct stat written {};
    ASSERT_EQ(::stat(path.c_str(), &written), 0);
    // Masks away the file's type and keeps the permission bits with setuid, setgid and sticky, so
    // none of those may be set either.
    EXPECT_EQ(written.st_mode & 07777, 0644u);
}

// Export and backup on a full disk (a 64 KiB tmpfs, mounted in a namespace of the command's own): exit 7,
// the earlier file byte for byte, nothing left beside it.
TEST_F(Z83ctlOnSimulator, OnAFullDiskExportAndBackupFailWithExit7AndKeepTheEarlierFile) {
    // `unshare -rm` gives a command its own user and mount namespaces, in which it may mount
    // without being root. Some systems forbid this, so it is tried with `true` first.
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {QStringLiteral("-rm"), QStringLiteral("true")});
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        GTEST_SKIP() << "this machine does not let a test mount a tmpfs of its own (unshare -rm)";
    QTemporaryDir directory;
    // Each command writes a good file first, fills the disk, then writes again over it.
    const QString script = QStringLiteral(R"sh(
        set -u
        z83ctl=$1; port=$2; disk=$3
        mount -t tmpfs -o size=64k tmpfs "$disk" || exit 100
        for command in export backup; do
            "$z83ctl" --port "$port" $command "$disk/$command.xml" >/dev/null 2>&1 || { echo "first $command failed"; exit 101; }
        done
        sum=$(cat "$disk"/*.xml | md5sum)
        cat /dev/zero > "$disk/filler" 2>/dev/null
        for command in export backup; do
            "$z83ctl" --port "$port" $command "$disk/$command.xml" 2>"$disk/../$command.err" >/dev/null
            echo "$command exit $?"
        done
        rm "$disk/filler"
        [ "$(cat "$disk"/*.xml | md5sum)" = "$sum" ] && echo "files kept"
        ls -A "$disk"
    )sh");
    // The mount exists only inside the command's namespace, and this test sees just the empty
    // folder. That is why the script prints its findings and writes the error texts beside the
    // disk, where they also find room.
    const QString disk = directory.filePath(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(disk));
    QProcess run;
    // The word after the script becomes $0 of the inner shell, so the program, the port and the
    // folder arrive as $1, $2 and $3.
    run.start(QStringLiteral("unshare"),
              {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"),
               QStringLiteral(Z83CTL_PATH), QString::fromStdString(port_), disk});
    ASSERT_TRUE(run.waitForFinished(120000));
    const std::string out = run.readAllStandardOutput().toStdString();
    // The checksum over both files proves they were kept, and the list at the end proves that no
    // half-written or temporary file stayed on the disk.
    EXPECT_EQ(out, "export exit 7\nbackup exit 7\nfiles kept\nbackup.xml\nexport.xml\n")
        << out << run.readAllStandardError().toStdString();
    for (const char* command : {"export", "backup"}) {
        std::ifstream errors(
            directory.filePath(QStringLiteral("%1.err").arg(QString::fromLatin1(command))).toStdString());
        const std::string message{std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>()};
        // The system's own reason has to be in the message, together with the assurance that
        // nothing was written.
        EXPECT_NE(message.find("No space left on device; nothing written"), std::string::npos)
            << command << ": " << message;
    }
}

}  // namespace
