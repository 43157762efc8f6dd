#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/link/SerialPort.h"
#include "host/protocol/SerialAnalysis.h"

namespace z83::bench {

// The wire time of `bytes` bytes at 57600 baud, 10 bits a byte: 5760 bytes a second.
inline constexpr double kBytesPerSecond = 5760.0;
inline double wireMilliseconds(std::size_t bytes) {
    return static_cast<double>(bytes) * 1000.0 / kBytesPerSecond;
}

// What crossed the line so far, seen from the host.
struct LineCounts {
    std::size_t bytesWritten = 0;
    std::size_t bytesReceived = 0;
    std::size_t confirmations = 0;  // FE BB tokens received: confirmations and end markers
    std::size_t frames = 0;         // frames received
};

// The host's end of a 57600-baud line around a real port: every write takes the wire time of its
// bytes before it reaches the other end (the device sees a frame when its last bit would arrive),
// and everything that crosses is counted. The simulator paces the other direction.
class LineTap final : public SerialPort, private SerialPortReceiver {
public:
    explicit LineTap(std::shared_ptr<SerialPort> inner);
    ~LineTap() override;

    LineCounts counts() const;
    // Blocks until at least `count` FE BB tokens have arrived in total; false after `timeout`.
    bool waitForConfirmations(std::size_t count, std::chrono::milliseconds timeout) const;
    // When the last open() was called.
    std::chrono::steady_clock::time_point openedAt() const;

    std::string path() const override { return inner_->path(); }
    void setBaudRate(int baud) override { inner_->setBaudRate(baud); }
    void open() override;
    void close() override { inner_->close(); }
    bool isOpen() const override { return inner_->isOpen(); }
    bool write(const std::vector<std::uint8_t>& bytes) override;
    void setReceiver(SerialPortReceiver* receiver) override;
    void scheduleOnce(std::chrono::milliseconds delay, std::function<void()> call) override {
        inner_->scheduleOnce(delay, std::move(call));
    }
    void cancelScheduled() override { inner_->cancelScheduled(); }
    void post(std::function<void()> call) override { inner_->post(std::move(call)); }

private:
    void onPortOpened(SerialPort&) override;
    void onPortClosed(SerialPort&) override;
    void onPortRemoved(SerialPort&) override;
    void onPortError(SerialPort&, int code) override;
    void onPortData(SerialPort&, const std::vector<std::uint8_t>& chunk) override;

    const std::shared_ptr<SerialPort> inner_;
    SerialPortReceiver* receiver_ = nullptr;  // set before the port opens, read on its event thread
    SerialAnalysis stream_;                   // event thread only

    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    LineCounts counts_;
    std::chrono::steady_clock::time_point openedAt_;
};

// Makes LineTaps around the ports of another factory and keeps the last one for the bench to read.
class LineTapFactory final : public SerialPortFactory {
public:
    explicit LineTapFactory(std::shared_ptr<SerialPortFactory> inner) : inner_(std::move(inner)) {}

    std::shared_ptr<SerialPort> makePort(const std::string& path) override;
    std::shared_ptr<LineTap> lastPort() const;

private:
    const std::shared_ptr<SerialPortFactory> inner_;
    mutable std::mutex mutex_;
    std::shared_ptr<LineTap> last_;
};

}  // namespace z83::bench
