// The host end to end: the shell, the serial link and the bridge against the device simulator on
// a pseudo-terminal, with the UI module's side of the channels played by a listener.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "host/link/QtSerialPort.h"
#include "host/protocol/CommandInfo.h"
#include "host/protocol/Log.h"
#include "host/protocol/ValueTables.h"
#include "host/shell/AppBridge.h"
#include "host/shell/AppDelegate.h"
#include "host/shell/MainWindow.h"
#include "host/shell/SerialDeviceModel.h"
#include "sim/Simulator.h"
#include "tests/host/shell/UiListener.h"
#include "tests/support/EventLoop.h"
#include "tests/support/SimulatorOptions.h"

namespace z83 {
namespace {

using Json = nlohmann::json;
using ::testing::ElementsAre;
using testsupport::processEventsUntil;

// Upper bound for each wait on the device. processEventsUntil stops as soon as its condition
// holds, so a passing run does not spend this time; a condition that never comes true fails the
// test instead of hanging it.
constexpr std::chrono::milliseconds kPatience{10000};

const std::string kStatusChannel = "com.tarn.dsp.update.device_status";

// Numbers cross the channels as "%f" text, which has six decimals, so -20 becomes "-20.000000".
// Expected values go through the same format because the tests compare texts, not numbers.
std::string fixed(double value) {
    return formatText("%f", value);
}

class ShellSimulatorTest : public ::testing::Test {
protected:
    // The simulator has to be running before launch(), because start() returns the path of the
    // terminal that the link will open.
    ShellSimulatorTest() {
        // Quiet: the link logs every frame and chunk.
        previousSink_ = setLogSink([](LogTopic, std::string_view) {});
        portPath_ = simulator.start();
    }
    ~ShellSimulatorTest() override {
        // The delegate goes first, while the quiet sink is still in place, so that nothing the
        // link logs as it shuts down reaches the restored sink.
        delegate.reset();
        setLogSink(std::move(previousSink_));
    }

    // Builds the delegate without waiting for a connection. The model factory captures the fixture
    // and hands the model the simulator's path as its explicit port.
    void launch() {
        delegate =
            std::make_unique<AppDelegate>(window, messenger.host(), bridge, settings, [this](AppBridge& reporter) {
                SerialModelOptions options;
                options.explicitPortPath = portPath_;
                return std::make_unique<SerialDeviceModel>(reporter, std::make_shared<QtSerialPortFactory>(), options);
            });
        delegate->applicationDidFinishLaunching();
    }

    // Launches and waits for the whole first download to reach the UI side.
    void launchAndConnect() {
        launch();
        // The nine are the two device statuses, "1" and "2", and the seven update texts of one
        // download. Link statuses land in ui.linkStatuses and do not count here.
        ASSERT_TRUE(processEventsUntil([&] { return ui.messages.size() >= 9; }, kPatience))
            << ui.messages.size() << " messages";
    }

    const std::string& portPath() const { return portPath_; }

    // Only for messages that hold a text, since the pointer from asText is dereferenced directly.
    // An index past the end throws from at().
    std::string text(std::size_t i) const { return *channel::asText(ui.messages.at(i).second); }

    // The written frames (code 0xA7) that reached the device after the first `from` frames.
    std::vector<CommandInfo> writesSince(std::size_t from, int module, int reg) const {
        std::vector<CommandInfo> writes;
        // Copied once, so the size and the elements stay consistent through the loop even if
        // further frames reach the device meanwhile. Tests take the frame count before acting and
        // pass it as `from`, which hides the traffic of the connection itself.
        const auto frames = simulator.receivedFrames();
        for (std::size_t i = from; i < frames.size(); ++i)
            if (frames[i].readWrite == 0xA7 && frames[i].moduleAddress == module && frames[i].regAddress == reg)
                writes.push_back(frames[i]);
        return writes;
    }

    // The band list text as the device's registers make it.
    void expectBandsMatchTheDevice(const std::string& bandList) const {
        const Json bands = Json::parse(bandList);
        // A local copy of the registers, which also keeps alive what the reference on the next
        // line points into.
        const sim::RegisterModel device = simulator.registers();
        const auto& registers = device.sound().bands;
        // Must stop the check on a mismatch: indexing a const JSON array past its end is
        // undefined.
        ASSERT_EQ(bands.size(), registers.size());
        for (std::size_t i = 0; i < registers.size(); ++i) {
            const sim::Band& band = registers[i];
            // The registers hold positions in the value tables, while the text carries the values
            // found there. Only the type is sent as its plain number. A register outside its table
            // throws from at() rather than comparing against rubbish.
            EXPECT_EQ(bands[i], (Json{{"type", std::to_string(band.type)},
                                      {"freq", fixed(ValueTables::eq_freq_list.at(band.freq))},
                                      {"gain", fixed(ValueTables::eq_gain_value_list.at(band.gain))},
                                      {"q", fixed(ValueTables::eq_q_list.at(band.q))},
                                      {"s", fixed(ValueTables::eq_s_list.at(band.s))}}))
                << "band " << i;
        }
    }

    sim::Simulator simulator{testsupport::chunked({7, 64, 3})};
    channel::Messenger messenger;
    test::UiListener ui{messenger.ui()};
    // The window sits on a messenger of its own, so nothing passing there mixes with what `ui`
    // records and the exact message counts in the tests hold.
    channel::Messenger panelMessenger;
    MainWindow window{panelMessenger.ui()};
    AppBridge bridge;
    QTemporaryDir dir;
    // Kept in a temporary directory so that a test neither reads nor changes the user's real
    // settings. `dir` has to be declared first, since its path is used here.
    QSettings settings{dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    // Empty until launch(). It is given references to the members above, so it must be destroyed
    // before them; the destructor does that explicitly.
    std::unique_ptr<AppDelegate> delegate;

private:
    LogSink previousSink_;
    std::string portPath_;
};

TEST_F(ShellSimulatorTest, ConnectingBringsStatusThenTheWholeDeviceStateInOrder) {
    launchAndConnect();
    ASSERT_THAT(ui.channelsReceived(), ElementsAre(kStatusChannel, kStatusChannel, "com.tarn.dsp.update.bypassed",
                                                   "com.tarn.dsp.update.eqpoints", "com.tarn.dsp.update.volume",
                                                   "com.tarn.dsp.update.drcdre", "com.tarn.dsp.update.compressor",
                                                   "com.tarn.dsp.update.limiter", "com.tarn.dsp.update.presets"));
    EXPECT_EQ(text(0), R"({"deviceStatus":"1"})");
    EXPECT_EQ(text(1), R"({"deviceStatus":"2"})");

    // Expected values are computed from the simulator's own registers rather than written out, so
    // the test does not depend on the state the simulator starts with.
    const auto registers = simulator.registers();
    EXPECT_EQ(Json::parse(text(2)), (Json{{"eqBypassed", registers.sound().pass == 1 ? "1" : "0"}}));
    expectBandsMatchTheDevice(text(3));
    // The volume register counts half steps upwards from -120: a register of 200 gives 200 * 0.5 -
    // 120, sent as "-20.000000".
    EXPECT_EQ(Json::parse(text(4)), (Json{{"volume", fixed(registers.extensionRegister(0) * 0.5 - 120)}}));
    // The dynamics registers are offset so that they hold no negative numbers. A threshold
    // register of 20 reads as 20 - 80 = -60 here, and a limiter release register of 14 as 14 + 2 =
    // 16. One field of each text is checked.
    EXPECT_EQ(Json::parse(text(5))["threshold"], fixed(registers.extensionRegister(3) - 80.0));
    EXPECT_EQ(Json::parse(text(6))["threshold"], fixed(registers.extensionRegister(8) - 51.0));
    EXPECT_EQ(Json::parse(text(7))["release"], fixed(registers.extensionRegister(11) + 2.0));
    EXPECT_EQ(Json::parse(text(8)), (Json{{"presets", std::to_string(registers.activePreset())}}));

    // Beside the device's state, the window hears what the link did, on the port given to it.
    ASSERT_EQ(ui.linkStatuses.size(), 2u);
    EXPECT_EQ(Json::parse(ui.linkStatuses[0]),
              (Json{{"state", "greeting"}, {"port", portPath()}, {"simulator", "0"}, {"retry", "2"}}));
    EXPECT_EQ(Json::parse(ui.linkStatuses[1]),
              (Json{{"state", "connected"}, {"port", portPath()}, {"simulator", "0"}, {"retry", "2"}}));
}

TEST_F(ShellSimulatorTest, TheWindowTitleFollowsTheConnection) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tarn DSP"));
    launchAndConnect();
    const QString connected = QString::fromUtf8("Tarn DSP — Z83 on ") + QString::fromStdString(portPath());
    // The title needs its own wait: launchAndConnect() returns on the UI side's messages, which
    // say nothing about whether the window has been updated yet.
    EXPECT_TRUE(processEventsUntil([&] { return window.windowTitle() == connected; }, kPatience))
        << window.windowTitle().toStdString();

    delegate->model()->disconnect();
    EXPECT_TRUE(processEventsUntil([&] { return window.windowTitle() == QStringLiteral("Tarn DSP"); }, kPatience))
        << window.windowTitle().toStdString();

    // The same terminal named as the built-in simulator's: the title says so.
    window.setSimulatorPort(portPath());
    // The simulator's port is named while the link is down, so this connection is the first one
    // titled with it.
    delegate->model()->start();
    EXPECT_TRUE(processEventsUntil([&] { return window.windowTitle() == QString::fromUtf8("Tarn DSP — simulator"); },
                                   kPatience))
        << window.windowTitle().toStdString();
}

// The menu hands the preset to the panel, which switches as its own selector does; the panel's
// "update/presets" then switches the device and brings its bands.
TEST_F(ShellSimulatorTest, PresetFromTheMenuGoesThroughThePanelToTheDevice) {
    launchAndConnect();
    // Picks a preset the device is not on (5 if it is on 2, otherwise 2), so that the later checks
    // cannot pass on the old state.
    const int chosen = simulator.registers().activePreset() == 2 ? 5 : 2;
    ui.messages.clear();
    const std::size_t before = simulator.receivedFrames().size();
    // The item is found by its tag, not by its position or label, so the menu may hold other items
    // or be reworded.
    for (QAction* item : window.presetsMenu()->actions())
        if (MainWindow::tagOf(item) == chosen)
            item->trigger();
    ASSERT_TRUE(processEventsUntil([&] { return !ui.messages.empty(); }, kPatience));
    EXPECT_THAT(ui.channelsReceived(), ElementsAre("com.tarn.dsp.menu_preset"));
    // The menu sends the preset as a bare 64-bit integer, unlike the JSON texts of the update
    // channels.
    EXPECT_EQ(ui.messages[0].second, channel::Value{std::int64_t{chosen}});
    EXPECT_TRUE(writesSince(before, 0, 2).empty()) << "the menu wrote to the device itself";

    ui.messages.clear();
    // Plays the panel's part. The number goes out unquoted, as in {"presets":5}, while the host
    // reports it back quoted, as in {"presets":"5"}.
    ui.call("update/presets", channel::Value{R"({"presets":)" + std::to_string(chosen) + "}"});
    // The equaliser and extension downloads, then the preset read back so the panel shows the
    // device's preset.
    ASSERT_TRUE(processEventsUntil([&] { return ui.messages.size() >= 7; }, kPatience));
    EXPECT_EQ(simulator.registers().activePreset(), chosen);
    EXPECT_THAT(ui.channelsReceived(), ElementsAre("com.tarn.dsp.update.bypassed", "com.tarn.dsp.update.eqpoints",
                                                   "com.tarn.dsp.update.volume", "com.tarn.dsp.update.drcdre",
                                                   "com.tarn.dsp.update.compressor", "com.tarn.dsp.update.limiter",
                                                   "com.tarn.dsp.update.presets"));
    EXPECT_EQ(text(6), R"({"presets":")" + std::to_string(chosen) + R"("})");
    expectBandsMatchTheDevice(text(1));
    // The sound in use must equal the one stored under the chosen preset, which shows that the
    // device loaded it and did not merely change its preset number.
    EXPECT_EQ(simulator.registers().sound().bands, simulator.registers().preset(chosen).bands);
}

// Retry on the panel's device-not-found dialog while the link is up: nothing is closed or sent.
TEST_F(ShellSimulatorTest, AConnectRequestWithALiveLinkSendsNothingAndKeepsThePort) {
    launchAndConnect();
    ui.messages.clear();
    const std::size_t before = simulator.receivedFrames().size();
    ui.call("device/connect", channel::Value{});
    // A write behind it shows the request was handled and the link still runs on the same port.
    ui.call("update/eq_bypassed", channel::Value{std::string(R"({"eqBypassed":1})")});
    ASSERT_TRUE(processEventsUntil([&] { return !writesSince(before, 1, 1).empty(); }, kPatience));
    const auto frames = simulator.receivedFrames();
    for (std::size_t i = before; i < frames.size(); ++i) {
        const bool bypassWrite = frames[i].moduleAddress == 1 && frames[i].regAddress == 1;
        // The link writes heartbeats on its own schedule, so one may fall between the two requests
        // and is let through. Reads are not filtered out first, so a fresh download would fail
        // this check too.
        const bool heartbeat = frames[i].moduleAddress == 0 && frames[i].regAddress == 0x30 &&
                               frames[i].data == std::optional<Bytes>({0x66, 0});
        EXPECT_TRUE(bypassWrite || heartbeat) << frames[i].description();
    }
    for (const auto& [channelName, value] : ui.messages)
        EXPECT_NE(channelName, kStatusChannel) << "the port was closed or opened again";
}

// Quitting lets the link finish what is queued, but never for longer than it is given.
TEST_F(ShellSimulatorTest, FinishingWritesIsBoundedWhenTheDeviceDoesNotAnswer) {
    launchAndConnect();
    EXPECT_TRUE(delegate->model()->finishWrites(kPatience)) << "nothing is queued on a quiet link";
    // Set before the write is sent, so that the write arrives at the device but its confirmation
    // does not come back.
    simulator.dropNextAnswers(1);
    const std::size_t before = simulator.receivedFrames().size();
    ui.call("update/volume", channel::Value{std::string(R"({"volume":200})")});
    // Waits until the device has the frame. From then on the write is out and unconfirmed, which
    // is the state finishWrites has to deal with.
    ASSERT_TRUE(processEventsUntil([&] { return !writesSince(before, 2, 0).empty(); }, kPatience));
    // The link waits a whole answer timeout for the lost confirmation; far less is left.
    EXPECT_FALSE(delegate->model()->finishWrites(std::chrono::milliseconds{1}));
    EXPECT_TRUE(delegate->model()->finishWrites(kPatience)) << "the link gives the write up after its own wait";
}

// One row of the table below: the method and JSON text the UI side sends, then the module,
// register and payload the device must receive.
struct WriteCase {
    std::string method;
    std::string json;
    int module;
    int reg;
    // Each value takes two bytes, low byte first: 0x5D, 0x01 is 0x015D, or 349. An equaliser
    // payload is six such values: band index, type, frequency, gain, q and s.
    Bytes payload;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WriteCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.method << " " << c.json;
}

class ShellWriteTest : public ShellSimulatorTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ShellWriteTest, MethodReachesTheDeviceAsItsFrameAndIsAnsweredEmpty) {
    const WriteCase& c = GetParam();
    launchAndConnect();
    const std::size_t before = simulator.receivedFrames().size();
    ui.call(c.method, channel::Value{c.json});
    ASSERT_TRUE(processEventsUntil([&] { return !writesSince(before, c.module, c.reg).empty(); }, kPatience));
    EXPECT_EQ(writesSince(before, c.module, c.reg).front().data, std::optional<Bytes>(c.payload));
    // The frame reaching the device and the reply reaching the UI side are separate events, so
    // each gets its own wait.
    ASSERT_TRUE(processEventsUntil([&] { return !ui.replies.empty(); }, kPatience));
    EXPECT_EQ(ui.replies[0].second, channel::Value{std::string{}});
}

// Most rows show a conversion. A drcdre threshold of -60 becomes -60 + 80 = 20 (0x14), and a
// limiter release of 16 becomes 16 - 2 = 14 (0x0E). A volume of 200 is already the register value
// and goes out as 0xC8. In the band rows a gain of 0.0 is table position 0x78 and -3.0 is 0x69, 15
// places lower.
INSTANTIATE_TEST_SUITE_P(
    Methods, ShellWriteTest,
    ::testing::Values(WriteCase{"update/peq",
                                R"({"index":3,"type":0,"freq":1000.0,"gain":-3.0,"q":1.0,"s":1.0})",
                                1,
                                0,
                                {0x03, 0, 0, 0, 0xCC, 0, 0x69, 0, 0x10, 0, 0x10, 0}},
                      WriteCase{"update/peq",
                                R"({"index":0,"type":0,"freq":20.1,"gain":0.0,"q":1.0,"s":10.0})",
                                1,
                                0,
                                {0, 0, 0, 0, 0x01, 0, 0x78, 0, 0x10, 0, 0x18, 0}},
                      WriteCase{"update/presets", R"({"presets": 4.0})", 0, 2, {0x04, 0}},
                      WriteCase{"save/presets", R"({"presets": 9.0})", 0, 1, {0x09, 0}},
                      WriteCase{"update/volume", R"({"volume":200})", 2, 0, {0xC8, 0}},
                      WriteCase{"update/drcdre", R"({"type":"threshold","value":-60.0})", 2, 3, {0x14, 0}},
                      WriteCase{"update/compressor", R"({"type":"attack","value":35.0})", 2, 6, {0x5D, 0x01}},
                      WriteCase{"update/limiter", R"({"type":"release","value":16.0})", 2, 0x0B, {0x0E, 0}},
                      WriteCase{"update/eq_bypassed", R"({"eqBypassed":1})", 1, 1, {0x01, 0}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ShellSimulatorTest, ResetWritesAllBandsToTheirDefaults) {
    launchAndConnect();
    const std::size_t before = simulator.receivedFrames().size();
    ui.call("update/eq_reset", channel::Value{});
    // One write for each band, with indexes 0 to 30.
    ASSERT_TRUE(processEventsUntil([&] { return writesSince(before, 1, 0).size() == 31; }, kPatience));
    // The last write is for band 0x1E, or 30. Its frequency position spans both bytes, 0x68, 0x01
    // being 360, and its gain position 0x78 is the one for 0.0.
    EXPECT_EQ(writesSince(before, 1, 0).back().data,
              std::optional<Bytes>({0x1E, 0, 0, 0, 0x68, 0x01, 0x78, 0, 0x10, 0, 0x0A, 0}));
    ASSERT_TRUE(processEventsUntil([&] { return !ui.replies.empty(); }, kPatience));
    EXPECT_EQ(ui.replies[0].second, channel::Value{std::string{}});
}

TEST_F(ShellSimulatorTest, DisconnectAndConnectFollowTheReplyRules) {
    launchAndConnect();
    ui.messages.clear();
    ui.call("device/disconnect", channel::Value{});
    ASSERT_TRUE(processEventsUntil([&] { return !ui.messages.empty() && !ui.replies.empty(); }, kPatience));
    EXPECT_EQ(text(0), R"({"deviceStatus":"3"})");
    EXPECT_EQ(ui.replies[0].second, channel::Value{std::string{}});

    ui.messages.clear();
    // Drops the reply to device/disconnect, so that the check at the end sees only what the next
    // two calls bring.
    ui.replies.clear();
    ui.call("device/connect", channel::Value{});
    ui.call("no/such/method", channel::Value{std::string("{}")});
    // Connecting again repeats the whole first sequence of nine messages. Waiting for all of it
    // also gives a wrong reply time to show up before the check for none.
    ASSERT_TRUE(processEventsUntil([&] { return ui.messages.size() >= 9; }, kPatience));
    EXPECT_EQ(text(0), R"({"deviceStatus":"1"})");
    EXPECT_EQ(text(1), R"({"deviceStatus":"2"})");
    EXPECT_TRUE(ui.replies.empty()) << "neither device/connect nor an unknown method is answered";
}

TEST_F(ShellSimulatorTest, BadRequestsNeverReachTheDevice) {
    launchAndConnect();
    const std::size_t before = simulator.receivedFrames().size();
    // In order: JSON cut off in the middle, JSON that is not an object, no argument, an unknown
    // parameter name, an integer where a text is expected, and a frequency that is not a finite
    // number.
    const std::vector<std::pair<std::string, channel::Value>> bad{
        {"update/peq", channel::Value{std::string("{\"index\":")}},
        {"update/peq", channel::Value{std::string("3")}},
        {"update/peq", channel::Value{}},
        {"update/compressor", channel::Value{std::string(R"({"type":"knee","value":1.0})")}},
        {"update/presets", channel::Value{std::int64_t{4}}},
        {"update/peq", channel::Value{std::string(R"({"index":0,"type":0,"freq":"inf","gain":0,"q":1,"s":1})")}},
    };
    for (const auto& [method, argument] : bad)
        ui.call(method, argument);
    // Even a refused request is answered, so the number of replies tells when all of them have
    // been handled.
    ASSERT_TRUE(processEventsUntil([&] { return ui.replies.size() == bad.size(); }, kPatience));
    // A good request behind them still goes out, so the link kept running.
    ui.call("update/eq_bypassed", channel::Value{std::string(R"({"eqBypassed":0})")});
    ASSERT_TRUE(processEventsUntil([&] { return !writesSince(before, 1, 1).empty(); }, kPatience));
    const auto frames = simulator.receivedFrames();
    for (std::size_t i = before; i < frames.size(); ++i) {
        // Reads cannot carry a bad request's values to the device, so only writes are judged.
        if (frames[i].readWrite != 0xA7)
            continue;
        const bool bypassWrite = frames[i].moduleAddress == 1 && frames[i].regAddress == 1;
        const bool heartbeat = frames[i].moduleAddress == 0 && frames[i].regAddress == 0x30;
        EXPECT_TRUE(bypassWrite || heartbeat) << frames[i].description();
    }
}

}  // namespace
}  // namespace z83
