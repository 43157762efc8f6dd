#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "host/link/SerialModel.h"
#include "tests/host/link/FakeSerialPort.h"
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
        for (const char* entry : entries) std::ofstream(path_ / entry).put('x');
    }
    ~FakeDeviceDirectory() { std::filesystem::remove_all(path_); }
    std::string path() const { return path_.string(); }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

class SerialModelOnFakePorts : public testing::Test {
protected:
    void makeModel(std::string deviceDirectory, std::string explicitPort = {}) {
        z83::SerialModelOptions options;
        options.deviceDirectory = std::move(deviceDirectory);
        options.explicitPortPath = std::move(explicitPort);
        model_ = std::make_unique<z83::SerialModel>(recorder_, factory_, options);
    }
    std::shared_ptr<testsupport::FakeSerialPort> onlyPort() const {
        const auto ports = factory_->ports();
        return ports.size() == 1 ? ports[0] : nullptr;
    }

    testsupport::LinkRecorder recorder_;
    std::shared_ptr<testsupport::FakeSerialPortFactory> factory_ = std::make_shared<testsupport::FakeSerialPortFactory>();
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

TEST_F(SerialModelOnFakePorts, TwoPortErrorsAfterOneStartGiveTwoCodesAndOneReopen) {
    FakeDeviceDirectory dev{"ttyACM0"};
    makeModel(dev.path());
    model_->start();
    model_->waitForSearch();
    const auto port = onlyPort();
    port->deliverError(103);
    EXPECT_EQ(port->openRequests(), 2);
    port->deliverError(103);
    EXPECT_EQ(port->openRequests(), 2);
    EXPECT_EQ(recorder_.errors(), (std::vector<int>{103, 103}));

    // A new start searches again and allows one more re-open.
    model_->start();
    model_->waitForSearch();
    const auto again = factory_->ports().back();
    again->deliverError(103);
    EXPECT_EQ(again->openRequests(), 2);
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
