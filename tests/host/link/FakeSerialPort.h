#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/link/SerialPort.h"

namespace testsupport {

// A scripted serial port. The test thread plays the port's event thread: it delivers events
// and fires the delayed call by hand. Frames written by the link are recorded; open() only
// records the request until the test completes it.
class FakeSerialPort final : public z83::SerialPort {
public:
    using Bytes = std::vector<std::uint8_t>;

    explicit FakeSerialPort(std::string path = "/dev/fake") : path_(std::move(path)) {}

    std::string path() const override { return path_; }
    void setBaudRate(int baud) override;
    void open() override;
    void close() override;
    bool isOpen() const override;
    bool write(const Bytes& bytes) override;
    void setReceiver(z83::SerialPortReceiver* receiver) override;
    void scheduleOnce(std::chrono::milliseconds delay, std::function<void()> call) override;
    void cancelScheduled() override;
    // Runs the call at once, serialised with the events the test delivers.
    void post(std::function<void()> call) override;

    // Test side: events, as the port's thread would deliver them.
    void completeOpen();  // marks the port open and delivers opened
    void deliverRemoved();
    void deliverError(int code);
    void deliverData(const Bytes& chunk);
    // Answers every write with this chunk from inside write(), before the link starts waiting.
    void answerEveryWriteWith(Bytes chunk);

    std::vector<Bytes> written() const;
    bool waitForWrites(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    int openRequests() const;
    bool waitForOpenRequests(int count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    int closeRequests() const;
    int baudRate() const;

    bool hasScheduled() const;
    std::chrono::milliseconds scheduledDelay() const;
    int scheduleCount() const;
    bool waitForScheduleCount(int count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    // Runs the pending delayed call, as its timer would.
    void fireScheduled();

private:
    void deliver(const std::function<void(z83::SerialPortReceiver&)>& event);

    const std::string path_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool open_ = false;
    int baud_ = 0;
    int openRequests_ = 0;
    int closeRequests_ = 0;
    std::vector<Bytes> written_;
    Bytes autoAnswer_;
    std::function<void()> scheduled_;
    std::chrono::milliseconds scheduledDelay_{0};
    int scheduleCount_ = 0;

    std::recursive_mutex deliveryMutex_;
    z83::SerialPortReceiver* receiver_ = nullptr;
};

// Hands out fake ports and remembers them.
class FakeSerialPortFactory final : public z83::SerialPortFactory {
public:
    std::shared_ptr<z83::SerialPort> makePort(const std::string& path) override;
    std::vector<std::shared_ptr<FakeSerialPort>> ports() const;
    // Holds makePort() until release(), so a search stays in progress.
    void holdSearches();
    void release();

private:
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool holding_ = false;
    std::vector<std::shared_ptr<FakeSerialPort>> ports_;
};

}  // namespace testsupport
