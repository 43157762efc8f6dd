#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "host/link/SerialModel.h"
#include "tests/host/link/FakeSerialPort.h"
#include "tests/host/link/ManualReconnectTimer.h"
#include "tests/host/link/Recorders.h"

namespace {

using namespace std::chrono_literals;

// A directory standing in for /dev, with the given entries.
class FakeDeviceDirectory {
public:
    explicit FakeDeviceDirectory(std::initializer_list<const char*> entries)
        : path_(std::filesystem::temp_directory_path() /
                ("z83-dev-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++))) {
        std::filesystem::create_directories(path_);
        for (const char* entry : entries)
            std::ofstream(path_ / entry).put('x');
    }
    ~FakeDeviceDirectory() { std::filesystem::remove_all(path_); }
    std::string path() const { return path_.string(); }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

class SerialModelOnFakePorts : public testing::Test {
protected:
    void makeModel(std::string deviceDirectory, std::string explicitPort = {}, std::string preferredPort = {},
                   z83::LinkTiming timing = {}) {
        z83::SerialModelOptions options;
        options.deviceDirectory = std::move(deviceDirectory);
        options.explicitPortPath = std::move(explicitPort);
        options.preferredPortPath = std::move(preferredPort);
        options.onPortAnswered = [this](const std::string& path) { answered_.push_back(path); };
        options.reconnectTimer = timer_;
        options.timing = timing;
        model_ = std::make_unique<z83::SerialModel>(recorder_, factory_, options);
    }
    std::shared_ptr<testsupport::FakeSerialPort> onlyPort() const {
        const auto ports = factory_->ports();
        return ports.size() == 1 ? ports[0] : nullptr;
    }
    std::shared_ptr<testsupport::FakeSerialPort> lastPort() const { return factory_->ports().back(); }
    std::vector<std::string> triedPaths() const {
        std::vector<std::string> paths;
        for (const auto& port : factory_->ports())
            paths.push_back(port->path());
        return paths;
    }
    // The open of the newest port is refused with `code`; the model moves on.
    void refuseLast(int code) {
        lastPort()->deliverError(code);
        model_->waitForSearch();
    }
    // The newest port opens and the device confirms the greeting.
    void answerLast() {
        lastPort()->completeOpen();
        lastPort()->deliverData({0xFE, 0xBB});
        model_->waitForSearch();
    }
    // Fires the back-off and lets the new search start.
    void fireBackoff() {
        ASSERT_TRUE(timer_->fire()) << "no search was scheduled";
        model_->waitForSearch();
    }

    testsupport::LinkRecorder recorder_;
    std::shared_ptr<testsupport::FakeSerialPortFactory> factory_ =
        std::make_shared<testsupport::FakeSerialPortFactory>();
    std::shared_ptr<testsupport::ManualReconnectTimer> timer_ = std::make_shared<testsupport::ManualReconnectTimer>();
    std::vector<std::string> answered_;  // written on the model's worker, read after waitForSearch()
    std::unique_ptr<z83::SerialModel> model_;
};

TEST_F(SerialModelOnFakePorts, OpensTheFirstMatchingPortAt57600) {
    FakeDeviceDirectory dev{"cu.Bluetooth-Incoming-Port", "null", "cu.usbserial-1", "ttyS0"};
    makeModel(dev.path());
    model_->start();
    model_->waitForSearch();
    const auto port = onlyPort();
    ASSERT_TRUE(port);
    EXPECT_EQ(port->path(), dev.path() + "/cu.usbserial-1");
    EXPECT_EQ(port->baudRate(), z83::kDeviceBaudRate);
    EXPECT_EQ(port->openRequests(), 1);
    EXPECT_EQ(model_->currentPort(), port);
    EXPECT_EQ(model_->provider().serialPort(), port);
}

TEST_F(SerialModelOnFakePorts, AnExplicitPortSkipsTheSearch) {
    makeModel("/nonexistent-directory", "/dev/pts/77");
    model_->start();
    model_->waitForSearch();
    ASSERT_TRUE(onlyPort());
    EXPECT_EQ(onlyPort()->path(), "/dev/pts/77");
    EXPECT_TRUE(recorder_.errors().empty());
}

TEST_F(SerialModelOnFakePorts, NoPortSendsCode2AndDisconnectAfterwardsDoesNothing) {
    FakeDeviceDirectory dev{"tty.usbserial-1", "cu.USBserial"};
    makeModel(dev.path());
    model_->start();
    model_->waitForSearch();
    EXPECT_EQ(recorder_.errors(), std::vector<int>{z83::kNoPortFoundCode});
    EXPECT_FALSE(model_->currentPort());
    model_->disconnect();
    EXPECT_TRUE(factory_->ports().empty());
    EXPECT_TRUE(recorder_.statuses().empty());
}

TEST_F(SerialModelOnFakePorts, AnUnreadableDirectoryCountsAsEmpty) {
    makeModel("/nonexistent-directory");
    model_->start();
    model_->waitForSearch();
    EXPECT_EQ(recorder_.errors(), std::vector<int>{z83::kNoPortFoundCode});
}

TEST_F(SerialModelOnFakePorts, StatusChangesReachTheReporter) {
    FakeDeviceDirectory dev{"ttyUSB0"};
    makeModel(dev.path());
    model_->start();
    model_->waitForSearch();
    onlyPort()->completeOpen();
    onlyPort()->deliverData({0xFE, 0xBB});
    model_->disconnect();
    EXPECT_EQ(recorder_.statuses(), (std::vector<std::uint64_t>{1, 2, 3}));
    EXPECT_FALSE(model_->currentPort());
}

TEST_F(SerialModelOnFakePorts, ARefusedPortIsReportedOnceAndSearchedForAgainOnABoundedBackoff) {
    FakeDeviceDirectory dev{"ttyACM0"};
    makeModel(dev.path());
    model_->start();
    model_->waitForSearch();
    refuseLast(103);
    EXPECT_EQ(recorder_.errors(), std::vector<int>{103});
    for (int round = 0; round < 3; ++round) {
        fireBackoff();
        refuseLast(103);
    }
    EXPECT_EQ(factory_->ports().size(), 4u) << "each back-off makes one new attempt";
    EXPECT_EQ(recorder_.errors(), std::vector<int>{103}) << "the same problem is not reported on every retry";
    using std::chrono::milliseconds;
    EXPECT_EQ(timer_->delays(), (std::vector<milliseconds>{z83::kFirstReconnectDelay, z83::kLaterReconnectDelay,
                                                           z83::kLaterReconnectDelay, z83::kLaterReconnectDelay}));

    // A start of the user's tells the problem again.
    model_->start();
    model_->waitForSearch();
    refuseLast(103);
    EXPECT_EQ(recorder_.errors(), (std::vector<int>{103, 103}));
}

TEST_F(SerialModelOnFakePorts, EachCandidateIsTriedInTurnAndTheFirstThatAnswersIsKept) {
    FakeDeviceDirectory dev{"ttyACM0", "ttyACM1", "ttyUSB0"};
    makeModel(dev.path());
    model_->start();
    model_->waitForSearch();
    refuseLast(z83::kPortBusyCode);
    refuseLast(101);
    answerLast();
    EXPECT_EQ(triedPaths(),
              (std::vector<std::string>{dev.path() + "/ttyACM0", dev.path() + "/ttyACM1", dev.path() + "/ttyUSB0"}));
    EXPECT_TRUE(recorder_.errors().empty()) << "a problem of a port that was not the device is not shown";
    EXPECT_EQ(answered_, std::vector<std::string>{dev.path() + "/ttyUSB0"});
    EXPECT_EQ(model_->currentPort(), lastPort());
    EXPECT_FALSE(timer_->pending());
}

TEST_F(SerialModelOnFakePorts, TheLastPortThatAnsweredIsTriedFirst) {
    FakeDeviceDirectory dev{"ttyACM0", "ttyUSB0", "ttyUSB1"};
    makeModel(dev.path(), {}, dev.path() + "/ttyUSB1");
    EXPECT_EQ(model_->candidatePaths(),
              (std::vector<std::string>{dev.path() + "/ttyUSB1", dev.path() + "/ttyACM0", dev.path() + "/ttyUSB0"}));
}

TEST_F(SerialModelOnFakePorts, WhenNoCandidateAnswersTheMostUsefulProblemIsToldWithItsPort) {
    FakeDeviceDirectory dev{"ttyACM0", "ttyUSB0", "ttyUSB1"};
    makeModel(dev.path());
    model_->start();
    model_->waitForSearch();
    refuseLast(101);
    refuseLast(z83::kPortPermissionDeniedCode);
    refuseLast(z83::kPortBusyCode);
    EXPECT_EQ(recorder_.errors(), std::vector<int>{z83::kPortPermissionDeniedCode});
    EXPECT_EQ(recorder_.problemPorts(), std::vector<std::string>{dev.path() + "/ttyUSB0"});
    EXPECT_FALSE(model_->currentPort());
    EXPECT_TRUE(timer_->pending());
}

TEST_F(SerialModelOnFakePorts, AMuteCandidateIsClosedAfterTheGreetingsAndTheNextOneIsTried) {
    FakeDeviceDirectory dev{"ttyACM0", "ttyUSB0"};
    makeModel(dev.path(), {}, {}, {.heartbeatDelay = z83::kHeartbeatDelay, .answerTimeout = 5ms});
    model_->start();
    model_->waitForSearch();
    const auto mute = lastPort();
    mute->completeOpen();
    ASSERT_TRUE(recorder_.waitForStatus(3)) << "the mute port was not closed";
    model_->waitForSearch();
    EXPECT_EQ(mute->written().size(), static_cast<std::size_t>(z83::kGreetingAttempts));
    ASSERT_EQ(factory_->ports().size(), 2u);
    answerLast();
    EXPECT_TRUE(recorder_.errors().empty());
    EXPECT_EQ(recorder_.statuses(), (std::vector<std::uint64_t>{1, 3, 1, 2}));
}

TEST_F(SerialModelOnFakePorts, ALostDeviceIsSearchedForAgainUntilItIsBack) {
    FakeDeviceDirectory dev{"ttyUSB0"};
    makeModel(dev.path());
    model_->start();
    model_->waitForSearch();
    answerLast();
    lastPort()->deliverRemoved();
    model_->waitForSearch();
    ASSERT_TRUE(timer_->pending());
    EXPECT_EQ(timer_->delays(), std::vector<std::chrono::milliseconds>{z83::kFirstReconnectDelay});
    fireBackoff();
    refuseLast(101);  // not back yet
    fireBackoff();
    answerLast();
    EXPECT_EQ(factory_->ports().size(), 3u);
    EXPECT_EQ(recorder_.statuses(), (std::vector<std::uint64_t>{1, 2, 3, 1, 2}));
    EXPECT_EQ(recorder_.errors(), std::vector<int>{101});
    EXPECT_FALSE(timer_->pending());
}

TEST_F(SerialModelOnFakePorts, ADisconnectStopsTheSearchUntilTheNextStart) {
    FakeDeviceDirectory dev{"ttyUSB0"};
    makeModel(dev.path());
    model_->start();
    model_->waitForSearch();
    refuseLast(101);
    ASSERT_TRUE(timer_->pending());
    model_->disconnect();
    EXPECT_FALSE(timer_->pending());

    model_->start();
    model_->waitForSearch();
    answerLast();
    model_->disconnect();
    model_->waitForSearch();
    EXPECT_FALSE(timer_->pending()) << "a port the user closed is not reopened";
    EXPECT_EQ(factory_->ports().size(), 2u);
}

TEST_F(SerialModelOnFakePorts, APortThatOpensAfterTheUserDisconnectedIsClosedAgain) {
    FakeDeviceDirectory dev{"ttyUSB0"};
    makeModel(dev.path());
    model_->start();
    model_->waitForSearch();
    model_->disconnect();
    lastPort()->completeOpen();
    model_->waitForSearch();
    EXPECT_FALSE(lastPort()->isOpen());
}

TEST_F(SerialModelOnFakePorts, ASecondStartWhileSearchingIsIgnored) {
    FakeDeviceDirectory dev{"ttyUSB0"};
    makeModel(dev.path());
    factory_->holdSearches();
    model_->start();
    model_->start();
    factory_->release();
    model_->waitForSearch();
    EXPECT_EQ(factory_->ports().size(), 1u);
}

TEST_F(SerialModelOnFakePorts, AStartWhileConnectedOpensTheNewPortAfterClosingTheOld) {
    FakeDeviceDirectory dev{"ttyUSB0"};
    makeModel(dev.path());
    model_->start();
    model_->waitForSearch();
    const auto first = onlyPort();
    first->completeOpen();
    first->deliverData({0xFE, 0xBB});

    model_->start();
    model_->waitForSearch();
    ASSERT_EQ(factory_->ports().size(), 2u);
    const auto second = factory_->ports()[1];
    EXPECT_EQ(first->closeRequests(), 1);
    EXPECT_FALSE(first->isOpen());
    EXPECT_EQ(second->openRequests(), 1);
    EXPECT_EQ(model_->provider().serialPort(), second);
    EXPECT_EQ(recorder_.statuses(), (std::vector<std::uint64_t>{1, 2, 3}));
}

TEST_F(SerialModelOnFakePorts, FramesGoToTheFrameHandler) {
    FakeDeviceDirectory dev{"ttyUSB0"};
    makeModel(dev.path());
    std::vector<std::uint8_t> modules;
    model_->setFrameHandler([&](const z83::CommandInfo& info) { modules.push_back(info.moduleAddress); });
    model_->start();
    model_->waitForSearch();
    onlyPort()->completeOpen();
    onlyPort()->deliverData({0xFC, 0xFA, 0x06, 0x00, 0xA0, 0x00, 0x02, 0x03, 0x00, 0x5B});
    EXPECT_EQ(modules, std::vector<std::uint8_t>{0x00});
}

}  // namespace
