/*
 * Puts a timed, counting layer between a port's user and the real port. Writes go down after a
 * delay, while events come up through the tap, which passes itself on as the port. Received chunks
 * are also parsed and added to counters under a mutex that the bench's thread reads or waits on. A
 * receiver must be set before events arrive, because the handlers use it unchecked.
 */
#include "bench/LineTap.h"

#include <thread>
#include <variant>

namespace z83::bench {

LineTap::LineTap(std::shared_ptr<SerialPort> inner) : inner_(std::move(inner)) {}

LineTap::~LineTap() {
    // The inner port is shared and may outlive this tap, so it must not keep a pointer to it.
    inner_->setReceiver(nullptr);
}

LineCounts LineTap::counts() const {
    std::lock_guard lock(mutex_);
    return counts_;
}

bool LineTap::waitForConfirmations(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The count is a running total, so a caller expecting 31 more passes its earlier count plus
    // 31.
    return arrived_.wait_for(lock, timeout, [&] { return counts_.confirmations >= count; });
}

std::chrono::steady_clock::time_point LineTap::openedAt() const {
    std::lock_guard lock(mutex_);
    return openedAt_;
}

void LineTap::open() {
    {
        std::lock_guard lock(mutex_);
        openedAt_ = std::chrono::steady_clock::now();
    }
    inner_->open();
}

bool LineTap::write(const std::vector<std::uint8_t>& bytes) {
    // Sleeps on the calling thread without the mutex, so arriving data can still be counted; 20
    // bytes take about 3.5 ms.
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(wireMilliseconds(bytes.size())));
    const bool written = inner_->write(bytes);
    if (written) {
        std::lock_guard lock(mutex_);
        counts_.bytesWritten += bytes.size();
    }
    return written;
}

void LineTap::setReceiver(SerialPortReceiver* receiver) {
    // Delivery to this tap stops before the receiver is dropped, and starts after it is set.
    if (receiver) {
        receiver_ = receiver;
        inner_->setReceiver(this);
    } else {
        inner_->setReceiver(nullptr);
        receiver_ = nullptr;
    }
}

void LineTap::onPortOpened(SerialPort&) {
    receiver_->onPortOpened(*this);
}
void LineTap::onPortClosed(SerialPort&) {
    receiver_->onPortClosed(*this);
}
void LineTap::onPortRemoved(SerialPort&) {
    receiver_->onPortRemoved(*this);
}
void LineTap::onPortError(SerialPort&, int code) {
    receiver_->onPortError(*this, code);
}

void LineTap::onPortData(SerialPort&, const std::vector<std::uint8_t>& chunk) {
    // The host's own receive path runs first, so a waiter wakes only once the host has the answer.
    receiver_->onPortData(*this, chunk);
    std::size_t tokens = 0;
    std::size_t frames = 0;
    for (const auto& item : stream_.analysis(chunk))
        (std::holds_alternative<FeBbToken>(item) ? tokens : frames) += 1;
    {
        // One lock covers all three sums, so counts() never sees half a chunk.
        std::lock_guard lock(mutex_);
        counts_.bytesReceived += chunk.size();
        counts_.confirmations += tokens;
        counts_.frames += frames;
    }
    arrived_.notify_all();
}

std::shared_ptr<SerialPort> LineTapFactory::makePort(const std::string& path) {
    auto port = std::make_shared<LineTap>(inner_->makePort(path));
    std::lock_guard lock(mutex_);
    last_ = port;
    return port;
}

std::shared_ptr<LineTap> LineTapFactory::lastPort() const {
    std::lock_guard lock(mutex_);
    return last_;
}

}  // namespace z83::bench
