// The whole link, on a real Qt serial port, against the simulated device on a pseudo-terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "host/link/QtSerialPort.h"
#include "sim/Presets.h"
#include "tests/host/link/SimulatedDevice.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

struct Address {
    std::uint8_t readWrite;
    std::uint8_t module;
    std::uint8_t reg;
    bool operator==(const Address&) const = default;
};

Address addressOf(const z83::CommandInfo& frame) { return {frame.readWrite, frame.moduleAddress, frame.regAddress}; }

constexpr Address kGreeting{0xA7, 0x00, 0x30};
constexpr Address kDownload{0xA0, 0x00, 0x10};
constexpr Address kPresetRead{0xA0, 0x00, 0x02};
constexpr Address kPresetWrite{0xA7, 0x00, 0x02};
constexpr Address kVolumeWrite{0xA7, 0x02, 0x00};
constexpr Address kBandWrite{0xA7, 0x01, 0x00};

std::uint16_t firstU16(const z83::CommandInfo& frame) {
    return frame.data && frame.data->size() >= 2 ? static_cast<std::uint16_t>((*frame.data)[0] | ((*frame.data)[1] << 8))
                                                 : 0xFFFF;
}

z83::sim::SimulatorOptions chunked(std::vector<std::size_t> sizes) {
    z83::sim::SimulatorOptions options;
    options.chunkSizes = std::move(sizes);
    return options;
}

z83::sim::SimulatorOptions randomlyChunked(std::uint32_t seed, std::size_t largest) {
    z83::sim::SimulatorOptions options;
    options.randomChunkSeed = seed;
    options.maxRandomChunk = largest;
    return options;
}

std::size_t countStatus(const testsupport::LinkRecorder& recorder, std::uint64_t status) {
    const auto seen = recorder.statuses();
    return static_cast<std::size_t>(std::count(seen.begin(), seen.end(), status));
}

TEST(LinkWithSimulator, ConnectingGreetsAndDownloadsInOrderAndDecodesTheAnswers) {
    testsupport::SimulatedDevice device(chunked({7, 3, 20}));
    ASSERT_TRUE(device.connect());
    const auto frames = device.simulator().receivedFrames();
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(addressOf(frames[0]), kGreeting);
    EXPECT_EQ(addressOf(frames[1]), kDownload);
    EXPECT_EQ(firstU16(frames[1]), 0x01);
    EXPECT_EQ(addressOf(frames[2]), kDownload);
    EXPECT_EQ(firstU16(frames[2]), 0x02);
    EXPECT_EQ(addressOf(frames[3]), kPresetRead);

    const auto answers = device.recorder().frames();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].moduleAddress, 0x01);
    EXPECT_EQ(answers[0].data, device.simulator().registers().eqBlock());
    EXPECT_EQ(answers[1].moduleAddress, 0x02);
    EXPECT_EQ(answers[1].data, device.simulator().registers().extensionBlock());
    EXPECT_EQ(addressOf(answers[2]), kPresetRead);
    EXPECT_EQ(device.recorder().statuses(), (std::vector<std::uint64_t>{1, 2}));
}

TEST(LinkWithSimulator, RandomChunkingGivesTheSameAnswers) {
    testsupport::SimulatedDevice device(randomlyChunked(7, 5));
    ASSERT_TRUE(device.connect());
    const auto answers = device.recorder().frames();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].data, device.simulator().registers().eqBlock());
}

TEST(LinkWithSimulator, AHeartbeatFollowsTheLastConfirmationAfterTheDelay) {
    testsupport::SimulatedDevice device({}, {.heartbeatDelay = 40ms, .answerTimeout = z83::kAnswerTimeout});
    ASSERT_TRUE(device.connect());
    ASSERT_TRUE(device.simulator().waitForFrames(6, 5s)) << "the heartbeat chain stopped";
    const auto frames = device.simulator().receivedFrames();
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
                std::lock_guard lock(requestOrder);
                device.model().writer().setVolumeIndex(next++);
            }
        });
    }
    for (auto& requester : requesters) requester.join();
    ASSERT_TRUE(device.simulator().waitForFrames(4 + 60, 10s));
    const auto frames = device.simulator().receivedFrames();
    for (int v = 0; v < 60; ++v) {
        const auto& frame = frames[4 + static_cast<std::size_t>(v)];
        EXPECT_EQ(addressOf(frame), kVolumeWrite);
        EXPECT_EQ(firstU16(frame), v);
    }
    EXPECT_EQ(device.simulator().registers().extensionRegister(0), 59);
}

TEST(LinkWithSimulator, SelectingAPresetWritesItThenDownloadsEqAndExtension) {
    testsupport::SimulatedDevice device;
    ASSERT_TRUE(device.connect());
    device.model().writer().setPresetsIndex(4);
    ASSERT_TRUE(device.simulator().waitForFrames(7, 5s));
    ASSERT_TRUE(device.recorder().waitFor([](const auto& r) { return r.frames().size() >= 5; }));
    const auto frames = device.simulator().receivedFrames();
    EXPECT_EQ(addressOf(frames[4]), kPresetWrite);
    EXPECT_EQ(firstU16(frames[4]), 4);
    EXPECT_EQ(firstU16(frames[5]), 0x01);
    EXPECT_EQ(firstU16(frames[6]), 0x02);
    EXPECT_EQ(device.simulator().registers().sound(), z83::sim::builtInSound(4));
    EXPECT_EQ(device.recorder().frames()[3].data, device.simulator().registers().eqBlock());
}

TEST(LinkWithSimulator, ResetWritesThe31DefaultBands) {
    testsupport::SimulatedDevice device;
    ASSERT_TRUE(device.connect());
    device.model().writer().setEqToDefault();
    ASSERT_TRUE(device.simulator().waitForFrames(4 + 31, 10s));
    const auto frames = device.simulator().receivedFrames();
    for (std::size_t band = 0; band < 31; ++band) {
        EXPECT_EQ(addressOf(frames[4 + band]), kBandWrite);
        EXPECT_EQ(firstU16(frames[4 + band]), band);
    }
    EXPECT_EQ(device.simulator().registers().sound().bands, z83::sim::flatSound().bands);
}

TEST(LinkWithSimulator, NothingIsSentWhileThePortIsClosed) {
    testsupport::SimulatedDevice device;
    ASSERT_TRUE(device.connect());
    device.model().disconnect();
    ASSERT_TRUE(device.recorder().waitForStatus(3));
    const auto bytesBefore = device.simulator().receivedByteCount();
    auto& writer = device.model().writer();
    writer.setVolumeIndex(10);
    writer.setEqEnable(true);
    writer.setPresetsIndex(2);
    writer.setEqToDefault();
    writer.setLimiterThreshold(3);
    EXPECT_FALSE(device.simulator().waitForFrames(5, 100ms));
    EXPECT_EQ(device.simulator().receivedByteCount(), bytesBefore);
}

TEST(LinkWithSimulator, ADroppedAnswerReleasesTheLinkAfterTheBoundedWait) {
    testsupport::SimulatedDevice device({}, {.heartbeatDelay = z83::kHeartbeatDelay, .answerTimeout = 300ms});
    ASSERT_TRUE(device.connect());
    device.simulator().dropNextAnswers(1);
    device.model().writer().setVolumeIndex(11);
    device.model().writer().setVolumeIndex(12);
    ASSERT_TRUE(device.simulator().waitForFrames(6, 5s));
    EXPECT_EQ(firstU16(device.simulator().receivedFrames()[5]), 12);
    device.model().writer().setVolumeIndex(13);
    ASSERT_TRUE(device.simulator().waitForFrames(7, 5s));
    EXPECT_EQ(device.recorder().statuses().back(), 2u);
}

TEST(LinkWithSimulator, ThreeDroppedAnswersInARowCloseThePort) {
    testsupport::SimulatedDevice device({}, {.heartbeatDelay = z83::kHeartbeatDelay, .answerTimeout = 50ms});
    ASSERT_TRUE(device.connect());
    device.simulator().dropNextAnswers(3);
    for (int v = 1; v <= 3; ++v) device.model().writer().setVolumeIndex(v);
    ASSERT_TRUE(device.recorder().waitForStatus(3));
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
    EXPECT_TRUE(device.recorder().errors().empty());
    EXPECT_FALSE(device.model().currentPort()->isOpen());
}

TEST(LinkWithSimulator, APortErrorSendsItsCodeAndReopensOnce) {
    testsupport::LinkRecorder recorder;
    z83::SerialModelOptions options;
    options.explicitPortPath = "/nonexistent/z83-port";
    z83::SerialModel model(recorder, std::make_shared<z83::QtSerialPortFactory>(), options);
    model.start();
    ASSERT_TRUE(recorder.waitFor([](const auto& r) { return r.errors().size() >= 2; }));
    EXPECT_FALSE(recorder.waitFor([](const auto& r) { return r.errors().size() > 2; }, 200ms));
    const auto errors = recorder.errors();
    EXPECT_EQ(errors[0], errors[1]);
    EXPECT_GT(errors[0], z83::kPortErrorCodeBase);
    EXPECT_NE(errors[0], z83::kNoPortFoundCode);
    EXPECT_TRUE(recorder.statuses().empty());
    model.waitForSearch();
}

}  // namespace
