// The whole link, on a real Qt serial port, against the simulated device on a pseudo-terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <future>
#include <unistd.h>

#include <QSerialPort>
#include <mutex>
#include <thread>

#include "host/link/ConnectCodes.h"
#include "host/link/QtSerialPort.h"
#include "sim/Presets.h"
#include "sim/PseudoTerminal.h"
#include "tests/host/link/SimulatedDevice.h"
#include "tests/support/SimulatorOptions.h"

namespace {

using testsupport::chunked;
using testsupport::randomlyChunked;

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// The three header fields that tell one kind of frame from another. The defaulted comparison lets
// a test check all three in one EXPECT_EQ.
struct Address {
    std::uint8_t readWrite;
    std::uint8_t module;
    std::uint8_t reg;
    bool operator==(const Address&) const = default;
};

// Leaves the payload out, so frames that share an address need firstU16() as well to be told
// apart.
Address addressOf(const z83::CommandInfo& frame) {
    return {frame.readWrite, frame.moduleAddress, frame.regAddress};
}

// Heartbeats use this address too and differ by a payload of 0x66. Likewise both block downloads
// share kDownload, with 0x01 asking for the equaliser and 0x02 for the extension, while the
// preset's read and write differ in the first field alone.
constexpr Address kGreeting{0xA7, 0x00, 0x30};
constexpr Address kDownload{0xA0, 0x00, 0x10};
constexpr Address kPresetRead{0xA0, 0x00, 0x02};
constexpr Address kPresetWrite{0xA7, 0x00, 0x02};
constexpr Address kVolumeWrite{0xA7, 0x02, 0x00};
constexpr Address kBandWrite{0xA7, 0x01, 0x00};

// Joins the first two payload bytes with the low byte first: 0x2C, 0x01 gives 0x012C, which is
// 300. A missing or shorter payload gives 0xFFFF, a value that none of the expectations here use,
// so it shows up as a mismatch.
std::uint16_t firstU16(const z83::CommandInfo& frame) {
    return frame.data && frame.data->size() >= 2
               ? static_cast<std::uint16_t>((*frame.data)[0] | ((*frame.data)[1] << 8))
               : 0xFFFF;
}

// Polls `done` until it holds; false after `timeout`.
bool eventually(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    // The steady clock keeps the deadline independent of changes to the system time. The condition
    // is tested before the deadline, so it gets at least one try even with a timeout of zero.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// Works on the list that statuses() returned at this moment; a status arriving later is not
// counted.
std::size_t countStatus(const testsupport::LinkRecorder& recorder, std::uint64_t status) {
    const auto seen = recorder.statuses();
    return static_cast<std::size_t>(std::count(seen.begin(), seen.end(), status));
}

TEST(LinkWithSimulator, ConnectingGreetsAndDownloadsInOrderAndDecodesTheAnswers) {
    // Pieces of 7, 3 and 20 bytes cut across frame boundaries, so the answers decode only if the
    // link joins the pieces correctly.
    testsupport::SimulatedDevice device(chunked({7, 3, 20}));
    ASSERT_TRUE(device.connect());
    const auto frames = device.simulator().receivedFrames();
    // Connecting costs four frames: the greeting, two block downloads and the preset read. Later
    // tests rely on this and look for their own frames from index 4 on.
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(addressOf(frames[0]), kGreeting);
    EXPECT_EQ(addressOf(frames[1]), kDownload);
    EXPECT_EQ(firstU16(frames[1]), 0x01);
    EXPECT_EQ(addressOf(frames[2]), kDownload);
    EXPECT_EQ(firstU16(frames[2]), 0x02);
    EXPECT_EQ(addressOf(frames[3]), kPresetRead);

    const auto answers = device.recorder().frames();
    // Three answers for four frames, because the greeting's confirmation is not handed on as a
    // decoded answer.
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].moduleAddress, 0x01);
    EXPECT_EQ(answers[0].data, device.simulator().registers().eqBlock());
    EXPECT_EQ(answers[1].moduleAddress, 0x02);
    EXPECT_EQ(answers[1].data, device.simulator().registers().extensionBlock());
    EXPECT_EQ(addressOf(answers[2]), kPresetRead);
    EXPECT_EQ(device.recorder().statuses(), (std::vector<std::uint64_t>{1, 2}));
}

// A device that confirms every frame but whose answers are noise: the link stays up (status 2), asks each
// download three times, then says the device cannot be read, once, with its port.
TEST(LinkWithSimulator, ADeviceWhoseAnswersCannotBeReadIsAskedAgainThenReportedUnreadable) {
    z83::sim::SimulatorOptions options;
    options.garbageSeed = 7;
    testsupport::SimulatedDevice device(options);
    // connect() waits for the device's state, not just for status 2, so it fails here although the
    // link itself comes up.
    EXPECT_FALSE(device.connect(2s)) << "no answer decodes, so no state arrives";
    auto& recorder = device.recorder();
    // The unreadable state travels in linkStatuses(). The plain status list stays at 1, 2, as
    // checked further down, because the port is not closed.
    ASSERT_TRUE(recorder.waitFor(
        [](const testsupport::LinkRecorder& r) {
            const auto links = r.linkStatuses();
            return !links.empty() && links.back().state == z83::LinkState::Unreadable;
        },
        5s));
    // Each download is asked kExchangeAttempts times; the preset's is the last of them.
    const auto presetReads = [&] {
        const auto sent = device.simulator().receivedFrames();
        return std::count_if(sent.begin(), sent.end(), [](const auto& f) { return addressOf(f) == kPresetRead; });
    };
    ASSERT_TRUE(eventually([&] { return presetReads() == z83::kExchangeAttempts; }, 5s));
    // Reaching the limit is not enough: the pause gives a surplus attempt time to show up before
    // the count is checked again.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(presetReads(), z83::kExchangeAttempts);
    EXPECT_EQ(recorder.statuses(), (std::vector<std::uint64_t>{1, 2}));
    const auto errors = recorder.errors();
    // Several downloads fail, yet the report must come once, not once for each of them.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), z83::kDeviceUnreadableCode), 1);
    EXPECT_EQ(recorder.problemPorts().back(), recorder.linkStatuses().back().port);
    const auto frames = recorder.frames();
    // The preset answer in particular must not be made up out of the noise.
    EXPECT_TRUE(std::none_of(frames.begin(), frames.end(), [](const auto& f) { return addressOf(f) == kPresetRead; }));
}

TEST(LinkWithSimulator, RandomChunkingGivesTheSameAnswers) {
    // The borders between chunks are no longer fixed, but the decoded blocks must still equal the
    // registers byte for byte.
    testsupport::SimulatedDevice device(randomlyChunked(7, 5));
    ASSERT_TRUE(device.connect());
    const auto answers = device.recorder().frames();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].data, device.simulator().registers().eqBlock());
}

TEST(LinkWithSimulator, AHeartbeatFollowsTheLastConfirmationAfterTheDelay) {
    // The delay is shortened to 40 ms so that heartbeats come quickly, while the answer timeout
    // keeps its normal value.
    testsupport::SimulatedDevice device({}, {.heartbeatDelay = 40ms, .answerTimeout = z83::kAnswerTimeout});
    ASSERT_TRUE(device.connect());
    ASSERT_TRUE(device.simulator().waitForFrames(6, 5s)) << "the heartbeat chain stopped";
    const auto frames = device.simulator().receivedFrames();
    // Frames 0 to 3 belong to connecting, so 4 and 5 are the heartbeats. Two are needed to show
    // that the confirmation of one starts the next.
    for (std::size_t i = 4; i < 6; ++i) {
        EXPECT_EQ(addressOf(frames[i]), kGreeting);
        EXPECT_EQ(firstU16(frames[i]), 0x66);
    }
}

TEST(LinkWithSimulator, WritesFromSeveralThreadsArriveInRequestOrder) {
    testsupport::SimulatedDevice device;
    ASSERT_TRUE(device.connect());
    std::mutex requestOrder;
    int next = 0;
    std::vector<std::thread> requesters;
    for (int t = 0; t < 3; ++t) {
        requesters.emplace_back([&] {
            for (int i = 0; i < 20; ++i) {
                // The lock covers both taking the number and making the request. Without it one
                // thread could take 5, be overtaken by another with 6, and the numbers would no
                // longer tell the order of the requests.
                std::lock_guard lock(requestOrder);
                device.model().writer().setVolumeIndex(next++);
            }
        });
    }
    for (auto& requester : requesters)
        requester.join();
    // Four frames for connecting plus 3 threads times 20 writes.
    ASSERT_TRUE(device.simulator().waitForFrames(4 + 60, 10s));
    const auto frames = device.simulator().receivedFrames();
    for (int v = 0; v < 60; ++v) {
        const auto& frame = frames[4 + static_cast<std::size_t>(v)];
        EXPECT_EQ(addressOf(frame), kVolumeWrite);
        EXPECT_EQ(firstU16(frame), v);
    }
    // The writes count up from 0, so the register must end with the last of the 60, which is 59.
    EXPECT_EQ(device.simulator().registers().extensionRegister(0), 59);
}

TEST(LinkWithSimulator, SelectingAPresetWritesItThenDownloadsEqAndExtension) {
    testsupport::SimulatedDevice device;
    ASSERT_TRUE(device.connect());
    device.model().writer().setPresetsIndex(4);
    ASSERT_TRUE(device.simulator().waitForFrames(7, 5s));
    // The simulator having received a download does not mean that its answer has been decoded.
    // Three answers came with the connection and two follow the preset, which makes five, and the
    // new equaliser block is at index 3.
    ASSERT_TRUE(device.recorder().waitFor([](const auto& r) { return r.frames().size() >= 5; }));
    const auto frames = device.simulator().receivedFrames();
    EXPECT_EQ(addressOf(frames[4]), kPresetWrite);
    EXPECT_EQ(firstU16(frames[4]), 4);
    EXPECT_EQ(firstU16(frames[5]), 0x01);
    EXPECT_EQ(firstU16(frames[6]), 0x02);
    // Compares with the built-in sound itself, so a device that merely noted the preset number
    // would fail.
    EXPECT_EQ(device.simulator().registers().sound(), z83::sim::builtInSound(4));
    EXPECT_EQ(device.recorder().frames()[3].data, device.simulator().registers().eqBlock());
}

TEST(LinkWithSimulator, ResetWritesThe31DefaultBands) {
    testsupport::SimulatedDevice device;
    ASSERT_TRUE(device.connect());
    device.model().writer().setEqToDefault();
    // The reset goes out as one write for each band, 31 in all, with the band number at the start
    // of the payload.
    ASSERT_TRUE(device.simulator().waitForFrames(4 + 31, 10s));
    const auto frames = device.simulator().receivedFrames();
    for (std::size_t band = 0; band < 31; ++band) {
        EXPECT_EQ(addressOf(frames[4 + band]), kBandWrite);
        EXPECT_EQ(firstU16(frames[4 + band]), band);
    }
    // Compares the bands alone, since the reset writes nothing else.
    EXPECT_EQ(device.simulator().registers().sound().bands, z83::sim::flatSound().bands);
}

TEST(LinkWithSimulator, NothingIsSentWhileThePortIsClosed) {
    testsupport::SimulatedDevice device;
    ASSERT_TRUE(device.connect());
    device.model().disconnect();
    ASSERT_TRUE(device.recorder().waitForStatus(3));
    // Taken after status 3, so traffic from before the close is already included. Comparing bytes
    // also catches a piece of a frame, which a count of whole frames would miss.
    const auto bytesBefore = device.simulator().receivedByteCount();
    auto& writer = device.model().writer();
    writer.setVolumeIndex(10);
    writer.setEqEnable(true);
    writer.setPresetsIndex(2);
    writer.setEqToDefault();
    writer.setDynamics(z83::DynamicsStageId::Limiter, z83::DynamicsField::Threshold, 3);
    // Four frames came with the connection, so a fifth would be one of these requests slipping
    // out; the wait is meant to run into its timeout.
    EXPECT_FALSE(device.simulator().waitForFrames(5, 100ms));
    EXPECT_EQ(device.simulator().receivedByteCount(), bytesBefore);
}

TEST(LinkWithSimulator, ADroppedAnswerReleasesTheLinkAfterTheBoundedWait) {
    // With a wait of 300 ms the lost answer is noticed early. The frames from index 4 on then read
    // 11, 11, 12: the second write stays behind the first until that one is confirmed.
    testsupport::SimulatedDevice device({}, {.heartbeatDelay = z83::kHeartbeatDelay, .answerTimeout = 300ms});
    ASSERT_TRUE(device.connect());
    device.simulator().dropNextAnswers(1);
    device.model().writer().setVolumeIndex(11);
    device.model().writer().setVolumeIndex(12);
    // The unconfirmed write goes once more after the wait, then the next one follows.
    ASSERT_TRUE(device.simulator().waitForFrames(7, 5s));
    EXPECT_EQ(firstU16(device.simulator().receivedFrames()[4]), 11);
    EXPECT_EQ(firstU16(device.simulator().receivedFrames()[5]), 11);
    EXPECT_EQ(firstU16(device.simulator().receivedFrames()[6]), 12);
    // A further write shows that the link works on after the resend, and the status below is still
    // 2 because one lost answer does not close the port.
    device.model().writer().setVolumeIndex(13);
    ASSERT_TRUE(device.simulator().waitForFrames(8, 5s));
    EXPECT_EQ(device.recorder().statuses().back(), 2u);
}

// The settle point of the queue tells a one-shot program whether everything it asked for arrived:
// it comes after the writes queued before it and counts each one the device did not confirm.
TEST(LinkWithSimulator, WritesSettledComesAfterTheQueuedWritesAndCountsTheUnconfirmed) {
    testsupport::SimulatedDevice device({}, {.heartbeatDelay = z83::kHeartbeatDelay, .answerTimeout = 200ms});
    ASSERT_TRUE(device.connect());
    auto& provider = device.model().provider();
    provider.setVolumeIndex(100);
    provider.setEqEnable(true);
    provider.setPresetsIndex(3);
    auto allConfirmed = provider.writesSettled();
    // The bounded wait makes a settle point that is not reached fail the test instead of blocking
    // it in get().
    ASSERT_EQ(allConfirmed.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(allConfirmed.get(), 0u);
    // Reached only after the preset's write and the three downloads that follow it (equaliser,
    // extension, preset): the registers already hold them.
    const auto registers = device.simulator().registers();
    EXPECT_EQ(registers.extensionRegister(0), 100);
    EXPECT_EQ(registers.activePreset(), 3);
    // The six are the volume, the enable flag, the preset write and the three downloads after it.
    EXPECT_EQ(device.simulator().receivedFrames().size(), 4u + 6u);

    // One lost answer: the write goes again and is confirmed the second time.
    device.simulator().dropNextAnswers(1);
    provider.setVolumeIndex(101);
    auto resent = provider.writesSettled();
    ASSERT_EQ(resent.wait_for(5s), std::future_status::ready);
    // Still zero, because a write that gets through on a later attempt counts as confirmed.
    EXPECT_EQ(resent.get(), 0u);
    EXPECT_EQ(device.simulator().registers().extensionRegister(0), 101);

    // Every answer lost: the write is sent until the link gives the device up, so it and the write queued
    // behind it count as unconfirmed, and the port is closed.
    device.simulator().dropNextAnswers(z83::kExchangeAttempts);
    // The first write uses up every attempt. The second is not sent at all but still counts, which
    // makes two.
    provider.setVolumeIndex(101);
    provider.setVolumeIndex(102);
    auto twoLost = provider.writesSettled();
    ASSERT_EQ(twoLost.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(twoLost.get(), 2u);
    ASSERT_TRUE(device.recorder().waitForStatus(3));

    provider.setDynamics(z83::DynamicsStageId::Limiter, z83::DynamicsField::Threshold, 3);
    provider.setEqToDefault();
    auto dropped = provider.writesSettled();
    ASSERT_EQ(dropped.wait_for(5s), std::future_status::ready);
    // The count runs on from earlier settle points: the 2 lost before, 1 limiter write and the 31
    // band writes of the reset give 34. Requests made while the port is closed are thus counted,
    // not silently forgotten.
    EXPECT_EQ(dropped.get(), 2u + 1u + 31u);
}

TEST(LinkWithSimulator, ThreeDroppedAnswersInARowCloseThePort) {
    testsupport::SimulatedDevice device({}, {.heartbeatDelay = z83::kHeartbeatDelay, .answerTimeout = 50ms});
    ASSERT_TRUE(device.connect());
    // An exchange is tried three times, so all three losses fall on the first write and the others
    // wait behind it. The link gives up after about 3 times 50 ms.
    device.simulator().dropNextAnswers(3);
    for (int v = 1; v <= 3; ++v)
        device.model().writer().setVolumeIndex(v);
    ASSERT_TRUE(device.recorder().waitForStatus(3));
    // Three writes fail together, but the port closes once and so does the status.
    EXPECT_EQ(countStatus(device.recorder(), 3), 1u);
}

TEST(LinkWithSimulator, ClosingTheTerminalGivesOneRemovedEventAndStatus3) {
    testsupport::SimulatedDevice device;
    ASSERT_TRUE(device.connect());
    device.simulator().closeTerminal();
    ASSERT_TRUE(device.recorder().waitForStatus(3));
    // Qt repeats its read error while a vanished port stays open; none of that may come through.
    EXPECT_FALSE(device.recorder().waitFor([](const auto& r) { return r.statuses().size() > 3; }, 200ms));
    EXPECT_EQ(device.recorder().statuses(), (std::vector<std::uint64_t>{1, 2, 3}));
    // A pulled cable is reported as a status and not as an error.
    EXPECT_TRUE(device.recorder().errors().empty());
    EXPECT_FALSE(device.model().currentPort()->isOpen());
}

TEST(LinkWithSimulator, AMissingPortIsReportedOnceAndNotReopenedAtOnce) {
    testsupport::LinkRecorder recorder;
    z83::SerialModelOptions options;
    // Names the port directly, so opening fails on the path itself and no directory search is
    // involved.
    options.explicitPortPath = "/nonexistent/z83-port";
    z83::SerialModel model(recorder, std::make_shared<z83::QtSerialPortFactory>(), options);
    model.start();
    ASSERT_TRUE(recorder.waitFor([](const auto& r) { return !r.errors().empty(); }));
    // Opening again at once would repeat the error, so 200 ms without a second one shows that the
    // link holds back.
    EXPECT_FALSE(recorder.waitFor([](const auto& r) { return r.errors().size() > 1; }, 200ms));
    EXPECT_GT(recorder.errors()[0], z83::kPortErrorCodeBase);
    // The port did not open, so no status may be reported, not even the 1 that starts a normal
    // connection.
    EXPECT_TRUE(recorder.statuses().empty());
    model.disconnect();
}

// A desk as users have one: a device directory with the device's adapter behind a stable name,
// the simulator behind it, and a connection manager searching that directory.
class Desk {
public:
    // The process id keeps test programs running side by side apart, and the counter does the same
    // for desks within one process. The model is built but not started, so a test can set up a
    // fault first.
    Desk()
        : directory_(std::filesystem::temp_directory_path() /
                     ("z83-desk-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++))),
          simulator_(withLink(directory_)) {
        simulator_.start();
        z83::SerialModelOptions options;
        options.deviceDirectory = directory_.string();
        // Short times make faults show quickly. A device that is mute for 1500 ms outlasts three
        // waits of 150 ms, 450 ms in all, so the link gives it up while it is still silent.
        options.timing = {.heartbeatDelay = 150ms, .answerTimeout = 150ms};
        model_ = std::make_unique<z83::SerialModel>(recorder_, std::make_shared<z83::QtSerialPortFactory>(), options);
        model_->setFrameHandler([this](const z83::CommandInfo& info) { recorder_.onUpdateCommandInfo(info); });
    }
    // The link is closed first, so stopping the simulator does not look like a pulled cable and
    // start a new search. The directory goes last because the simulator's link lies in it.
    ~Desk() {
        model_->disconnect();
        model_.reset();
        simulator_.stop();
        std::filesystem::remove_all(directory_);
    }

    std::string devicePath() const { return (directory_ / "ttyUSB0").string(); }
    // Another serial device, listed before the Z83, that never answers.
    void plugSilentAdapter() {
        // The terminal is kept in a member so that it stays open as long as the desk. Its name
        // sorts before the device's, ttyACM0 before ttyUSB0, so the search meets it first.
        silent_ = std::make_unique<z83::sim::PseudoTerminal>();
        std::filesystem::create_symlink(silent_->slavePath(), directory_ / "ttyACM0");
    }

    // Connected, with the equaliser, extension and preset answers decoded after `framesBefore`.
    bool waitForState(std::size_t framesBefore, std::chrono::milliseconds timeout = 15s) {
        return recorder_.waitFor(
            [&](const testsupport::LinkRecorder& r) {
                // Asking for three new answers tells a fresh download from an earlier one: with 3
                // frames before the fault, the state counts as back at 6. The test for an empty
                // list protects the call to back().
                return !r.statuses().empty() && r.statuses().back() == 2 && r.frames().size() >= framesBefore + 3;
            },
            timeout);
    }

    z83::sim::Simulator& simulator() { return simulator_; }
    z83::SerialModel& model() { return *model_; }
    testsupport::LinkRecorder& recorder() { return recorder_; }

private:
    // Static because it runs in the initialiser list, before simulator_ exists. It also creates
    // the directory, which must be there before the simulator places its link.
    static z83::sim::SimulatorOptions withLink(const std::filesystem::path& directory) {
        std::filesystem::create_directories(directory);
        z83::sim::SimulatorOptions options;
        options.linkPath = (directory / "ttyUSB0").string();
        return options;
    }

    static inline int counter_ = 0;
    std::filesystem::path directory_;
    z83::sim::Simulator simulator_;
    std::unique_ptr<z83::sim::PseudoTerminal> silent_;
    testsupport::LinkRecorder recorder_;
    // Declared last and therefore destroyed first, before the recorder it reports to.
    std::unique_ptr<z83::SerialModel> model_;
};

// One row of the fault table. Either function may be left empty, and the loop tests each before
// calling it.
struct DeskFault {
    const char* name;
    std::function<void(Desk&)> beforeStart;     // a fault present when the panel starts
    std::function<void(Desk&)> whileConnected;  // a fault that strikes a working link
    bool reconnects;                            // the fault closes the port, and the link must come back by itself
};

// Every fault ends with the link connected and the device's whole state downloaded, without a
// restart or a click, and a write confirmed before the fault is still the device's.
TEST(LinkWithSimulator, TheLinkRecoversFromEveryOrdinaryFaultByItself) {
    const DeskFault faults[] = {
        {"device still booting", [](Desk& d) { d.simulator().ignoreGreetings(3); }, {}, false},
        {"false head with an impossible length before the first answer",
         [](Desk& d) {
             // By the row's name these bytes are a frame head and a length. A decoder that
             // believed the length would swallow the real answer behind them while waiting for the
             // rest.
             d.simulator().sendBeforeNextAnswer({0xFC, 0xFA, 0xFF, 0xFF});
         },
         {},
         false},
        {"false head with a plausible length in a working link",
         {},
         [](Desk& d) {
             // Here the length is believable, so it cannot be rejected at sight, and the link has
             // to recover when the promised bytes fail to arrive.
             d.simulator().sendBeforeNextAnswer({0xFC, 0xFA, 0x40, 0x00});
         },
         false},
        {"one heartbeat unanswered", {}, [](Desk& d) { d.simulator().dropNextAnswers(1); }, false},
        {"device mute for a while", {}, [](Desk& d) { d.simulator().muteFor(1500ms); }, true},
        {"cable pulled and plugged in again",
         {},
         [](Desk& d) {
             d.simulator().closeTerminal();
             // The gap gives the host time to see the port vanish before it returns behind the
             // same link name.
             std::this_thread::sleep_for(300ms);
             d.simulator().reopenTerminal();
         },
         true},
        {"another serial adapter listed first", [](Desk& d) { d.plugSilentAdapter(); }, {}, false},
    };
    for (const DeskFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        // A new desk for each row keeps one fault's registers, frames and statuses out of the
        // next.
        Desk desk;
        if (fault.beforeStart)
            fault.beforeStart(desk);
        desk.model().start();
        ASSERT_TRUE(desk.waitForState(0)) << "never connected";
        // For a fault present at the start, reaching the connected state is the whole test.
        if (!fault.whileConnected)
            continue;

        // A value written before the fault, to be found again after a reconnection.
        desk.model().writer().setVolumeIndex(77);
        // Heartbeats may come first: wait for the write itself.
        ASSERT_TRUE(eventually([&] { return desk.simulator().registers().extensionRegister(0) == 77; }, 5s));
        // Both counts are taken before the fault strikes, so the waits below measure what happens
        // after it.
        const std::size_t framesBefore = desk.recorder().frames().size();
        const std::size_t receivedBefore = desk.simulator().receivedFrames().size();
        fault.whileConnected(desk);
        if (fault.reconnects) {
            // Seeing the close first proves that the fault was noticed; the wait for the state
            // then belongs to the new connection.
            ASSERT_TRUE(desk.recorder().waitForStatus(3, 10s)) << "the fault went unnoticed";
            ASSERT_TRUE(desk.waitForState(framesBefore)) << "did not come back";
        } else {
            // The link keeps working: later writes go out and are confirmed in order.
            for (int volume = 1; volume <= 3; ++volume)
                desk.model().writer().setVolumeIndex(volume);
            ASSERT_TRUE(eventually([&] { return desk.simulator().registers().extensionRegister(0) == 3; }, 10s))
                << "later writes did not reach the device";
            // Three of the five frames are the volume writes, so the other two have to be
            // heartbeats or a resend.
            ASSERT_TRUE(desk.simulator().waitForFrames(receivedBefore + 5, 10s)) << "the heartbeat stopped";
            EXPECT_EQ(desk.recorder().statuses().back(), 2u);
            // Skips the check for 77 below, which these later writes have overwritten with 3.
            continue;
        }
        // The reconnection downloads state and must not write over the device's registers with
        // values of its own.
        EXPECT_EQ(desk.simulator().registers().extensionRegister(0), 77);
        EXPECT_EQ(desk.recorder().frames().back().data.has_value(), true);
    }
}

TEST(LinkWithSimulator, APortHeldByAnotherProgramIsReportedAsBusyAndTakenOnceFreed) {
    Desk desk;
    // Qt opens serial ports for exclusive access, so while this object holds the terminal the
    // link's own attempt is refused.
    auto otherProgram = std::make_unique<QSerialPort>(QString::fromStdString(desk.devicePath()));
    if (!otherProgram->open(QIODevice::ReadWrite))
        GTEST_SKIP() << "cannot open the terminal here";
    desk.model().start();
    ASSERT_TRUE(desk.recorder().waitFor([](const auto& r) { return !r.errors().empty(); }));
    EXPECT_EQ(desk.recorder().errors(), std::vector<int>{z83::kPortBusyCode});
    // The port is reported under the name the search found, not under the terminal that the link
    // points to.
    EXPECT_EQ(desk.recorder().problemPorts(), std::vector<std::string>{desk.devicePath()});
    // Destroying the object closes the port. Nothing prompts the model after that, so it has to
    // try again by itself.
    otherProgram.reset();
    ASSERT_TRUE(desk.waitForState(0)) << "the freed port was not taken";
    // However many attempts met the busy port, the user is told once.
    EXPECT_EQ(desk.recorder().errors().size(), 1u);
}

}  // namespace
