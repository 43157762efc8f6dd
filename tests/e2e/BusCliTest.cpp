// z83ctl while the panel runs: the same commands through the panel on the session bus and through the
// port give the same output and exit codes, and leave the device with the same registers.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "sim/Simulator.h"
#include "tests/support/PortLock.h"

namespace {

using namespace std::chrono_literals;

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

QProcessEnvironment environmentIn(const QTemporaryDir& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("TARN_DSP_PORT"));
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    return environment;
}

Outcome runProgram(const QString& program, const std::vector<std::string>& arguments,
                   const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    QStringList list;
    for (const auto& argument : arguments)
        list << QString::fromStdString(argument);
    process.start(program, list);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

bool panelOnBus() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface()->isServiceRegistered(QStringLiteral("com.tarn.TarnDSP")).value();
}

// One panel (the real program, offscreen) on one simulated device, and a second device of the same
// make that z83ctl drives through its port.
class BusCli : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "no session bus: run under dbus-run-session (the package dbus-daemon)";
        ASSERT_TRUE(home_.isValid());
        panelPort_ = panelDevice_.start();
        directPort_ = directDevice_.start();
        panel_.setProcessEnvironment(environmentIn(home_));
        // Nobody reads the panel's lines: a full pipe would stop it.
        panel_.setStandardOutputFile(QProcess::nullDevice());
        panel_.setStandardErrorFile(QProcess::nullDevice());
        panel_.start(QStringLiteral(TARN_DSP_PATH), {QStringLiteral("--port"), QString::fromStdString(panelPort_)});
        ASSERT_TRUE(panel_.waitForStarted());
        // The panel is ready once z83ctl finds it connected.
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!(panelOnBus() && throughPanel({"status"}).out.find("connected") != std::string::npos)) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the panel never served a connected device";
            QThread::msleep(100);
        }
    }

    void TearDown() override {
        if (panel_.state() != QProcess::NotRunning) {
            panel_.terminate();
            panel_.waitForFinished(10000);
        }
    }

    Outcome throughPanel(const std::vector<std::string>& command) const {
        return runProgram(QStringLiteral(Z83CTL_PATH), command, environmentIn(home_));
    }
    Outcome direct(std::vector<std::string> command) const {
        command.insert(command.begin(), {"--direct", "--port", directPort_});
        return runProgram(QStringLiteral(Z83CTL_PATH), command, environmentIn(home_));
    }
    // The output with the direct device's port written as the panel's.
    std::string asPanelPort(std::string text) const {
        for (auto at = text.find(directPort_); at != std::string::npos; at = text.find(directPort_, at))
            text.replace(at, directPort_.size(), panelPort_);
        return text;
    }

    QTemporaryDir home_;
    z83::sim::Simulator panelDevice_;
    z83::sim::Simulator directDevice_;
    std::string panelPort_;
    std::string directPort_;
    QProcess panel_;
};

struct SameCase {
    const char* name;
    std::vector<std::string> command;
    int exitCode;
};

TEST_F(BusCli, EveryCommandPrintsAndExitsAsDirectAndLeavesTheSameDevice) {
    const QTemporaryDir files;
    const std::string text = files.filePath(QStringLiteral("eq.txt")).toStdString();
    std::ofstream(text) << "Preamp: -4.0 dB\nFilter 1: ON PK Fc 100 Hz Gain -3.0 dB Q 1.41\n"
                           "Filter 2: ON LSC Fc 60 Hz Gain 4.0 dB Q 0.7\n";
    const std::string panelXml = files.filePath(QStringLiteral("panel.xml")).toStdString();
    const std::string directXml = files.filePath(QStringLiteral("direct.xml")).toStdString();
    // In order: each case starts from the device the ones before left.
    const std::vector<SameCase> cases{
        {"band", {"set", "band", "5", "type=lowshelf", "freq=1003", "gain=-3.3", "q=1.3"}, 0},
        {"band keeps the rest", {"set", "band", "31", "gain=5,55"}, 0},
        {"volume", {"set", "volume", "-20.3"}, 0},
        {"bypass", {"set", "bypass", "on"}, 0},
        {"drcdre", {"set", "drcdre", "threshold=-61.4", "attack=2.35", "ratio=4.3", "depth=3"}, 0},
        {"limiter", {"set", "limiter", "threshold=-4", "release=9"}, 0},
        {"band out of range", {"set", "band", "32", "gain=1"}, 2},
        {"unknown key", {"set", "limiter", "depth=1"}, 2},
        {"bad number", {"set", "volume", "loud"}, 2},
        {"status", {"status"}, 0},
        {"dump", {"dump"}, 0},
        {"dump json", {"dump", "--json"}, 0},
        {"text import", {"import", text}, 0},
        {"missing file", {"import", files.filePath(QStringLiteral("none.xml")).toStdString()}, 7},
        {"preset", {"preset", "Rock"}, 0},
        {"edit on the preset", {"set", "band", "2", "gain=-6"}, 0},
        {"not a user preset", {"save-preset", "Jazz"}, 2},
        {"reset", {"reset"}, 0},
        {"dump after all", {"dump", "--json"}, 0},
    };
    for (const SameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome bus = throughPanel(c.command);
        const Outcome port = direct(c.command);
        EXPECT_EQ(bus.exitCode, c.exitCode) << bus.err;
        EXPECT_EQ(port.exitCode, c.exitCode) << port.err;
        EXPECT_EQ(bus.out, asPanelPort(port.out));
        EXPECT_EQ(bus.err, port.err);
    }
    // An export of each, then an import of it, gives the same file and the same output.
    const Outcome panelExport = throughPanel({"export", panelXml});
    const Outcome directExport = direct({"export", directXml});
    EXPECT_EQ(panelExport.exitCode, 0) << panelExport.err;
    EXPECT_EQ(directExport.exitCode, 0) << directExport.err;
    const auto whole = [](const std::string& path) {
        std::ifstream file(path);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    };
    EXPECT_FALSE(whole(panelXml).empty());
    EXPECT_EQ(whole(panelXml), whole(directXml));
    EXPECT_EQ(throughPanel({"import", panelXml}).exitCode, 0);
    EXPECT_EQ(direct({"import", directXml}).exitCode, 0);

    EXPECT_EQ(panelDevice_.registers().sound(), directDevice_.registers().sound());
    EXPECT_EQ(panelDevice_.registers().activePreset(), directDevice_.registers().activePreset());
    EXPECT_EQ(panelDevice_.registers().extensionRegister(0), directDevice_.registers().extensionRegister(0));
}

struct PortCase {
    const char* name;
    std::vector<std::string> command;
    int exitCode;
    std::string message;
};

// What needs the port itself says that the panel holds it; --direct takes the port and finds it busy.
TEST_F(BusCli, CommandsThatNeedThePortSayThePanelHoldsIt) {
    const QTemporaryDir files;
    const std::string backup = files.filePath(QStringLiteral("b.xml")).toStdString();
    const std::vector<PortCase> cases{
        {"backup", {"backup", backup}, 6, "backup needs the port, and the panel holds it"},
        {"direct on the panel's port", {"--direct", "--port", panelPort_, "status"}, 6, "the port is busy"},
    };
    for (const PortCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = throughPanel(c.command);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.err;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    }
}

// Saving through the panel is its Save: the saved preset becomes the active one, the sound no longer
// "modified" (z83ctl alone leaves the device on the preset it was on).
TEST_F(BusCli, SavingThroughThePanelMakesThePresetTheActiveOne) {
    ASSERT_EQ(throughPanel({"set", "band", "3", "gain=-5"}).exitCode, 0);
    const Outcome saved = throughPanel({"save-preset", "Custom2"});
    EXPECT_EQ(saved.exitCode, 0) << saved.err;
    EXPECT_EQ(saved.out, direct({"save-preset", "Custom2"}).out);
    EXPECT_EQ(panelDevice_.registers().activePreset(), 8);
    EXPECT_NE(throughPanel({"status"}).out.find("preset: 8 (Custom2)"), std::string::npos);
}

// SIGTERM and Ctrl-C end the panel as Quit does: an edit the bus accepted a moment before still reaches
// the device (it waited in the panel's send delay), and the port's lock file goes with the port.
TEST_F(BusCli, ASignalRightAfterAnAcceptedEditQuitsAsQuitDoes) {
    const std::string lock = testsupport::serialPortLockFile(panelPort_);
    ASSERT_FALSE(lock.empty()) << "no lock file beside the panel's port " << panelPort_;
    const int before = panelDevice_.registers().extensionRegister(0);
    constexpr int kMinus25Db = 190;  // (-25 + 120) x 2
    ASSERT_NE(before, kMinus25Db);
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("com.tarn.TarnDSP"), QStringLiteral("/com/tarn/TarnDSP/Device"),
                                       QStringLiteral("com.tarn.TarnDSP.Device"), QStringLiteral("SetVolume"));
    call << -25.0;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    panel_.terminate();
    ASSERT_TRUE(panel_.waitForFinished(10000));
    EXPECT_EQ(panel_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(panel_.exitCode(), 0);
    EXPECT_EQ(panelDevice_.registers().extensionRegister(0), kMinus25Db);
    EXPECT_TRUE(testsupport::serialPortLockFile(panelPort_).empty()) << lock;
}

TEST_F(BusCli, ASecondPanelRaisesTheFirstAndEnds) {
    const Outcome second = runProgram(QStringLiteral(TARN_DSP_PATH), {"--port", panelPort_}, environmentIn(home_));
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_NE(second.out.find("already runs"), std::string::npos) << second.out;
    EXPECT_EQ(panel_.state(), QProcess::Running);
    EXPECT_EQ(throughPanel({"status"}).exitCode, 0);
}

// A panel started while another program holds the port keeps trying and connects once it is freed.
TEST(BusCliPort, APanelStartedWhileThePortIsHeldConnectsWhenItIsFreed) {
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus: run under dbus-run-session (the package dbus-daemon)";
    const QTemporaryDir home;
    z83::sim::Simulator device;
    const std::string port = device.start();
    auto holder = std::make_unique<QSerialPort>(QString::fromStdString(port));
    ASSERT_TRUE(holder->open(QIODevice::ReadWrite));
    QProcess panel;
    panel.setProcessEnvironment(environmentIn(home));
    panel.setStandardOutputFile(QProcess::nullDevice());
    panel.setStandardErrorFile(QProcess::nullDevice());
    panel.start(QStringLiteral(TARN_DSP_PATH), {QStringLiteral("--port"), QString::fromStdString(port)});
    ASSERT_TRUE(panel.waitForStarted());
    const auto status = [&] { return runProgram(QStringLiteral(Z83CTL_PATH), {"status"}, environmentIn(home)); };
    // Long enough for several tries while the port is held.
    const auto held = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < held) {
        // Through the panel without a link: no device, as a search that finds none.
        if (panelOnBus()) {
            const Outcome refused = status();
            EXPECT_EQ(refused.exitCode, 3) << refused.out << refused.err;
        }
        QThread::msleep(500);
    }
    holder.reset();
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    Outcome outcome;
    while ((outcome = status()).exitCode != 0 && std::chrono::steady_clock::now() < deadline)
        QThread::msleep(200);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("state: connected"), std::string::npos) << outcome.out;
    panel.terminate();
    panel.waitForFinished(10000);
}

}  // namespace
