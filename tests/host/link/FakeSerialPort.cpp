/*
 * Plays a serial port in memory: what the link asks for is recorded under mutex_, and events reach
 * the registered receiver under deliveryMutex_. The state lock is always dropped before an event
 * goes out, so a receiver can call isOpen(), write() or close() from inside it. Recorded writes,
 * open requests and schedules wake the threads blocked in the waiting methods. The factory hands
 * out such ports and can hold a search until it is released.
 */
#include "tests/host/link/FakeSerialPort.h"

#include <utility>

namespace testsupport {

void FakeSerialPort::setBaudRate(int baud) {
    std::lock_guard lock(mutex_);
    baud_ = baud;
}

void FakeSerialPort::open() {
    {
        std::lock_guard lock(mutex_);
        ++openRequests_;
    }
    changed_.notify_all();
}

void FakeSerialPort::close() {
    {
        std::lock_guard lock(mutex_);
        ++closeRequests_;
        // A close on a port that is not open is counted but gives no event: two calls after one
        // completeOpen() make closeRequests() 2 and onPortClosed() run once.
        if (!open_)
            return;
        open_ = false;
    }
    deliver([this](z83::SerialPortReceiver& receiver) { receiver.onPortClosed(*this); });
}

bool FakeSerialPort::isOpen() const {
    std::lock_guard lock(mutex_);
    return open_;
}

bool FakeSerialPort::write(const Bytes& bytes) {
    Bytes answer;
    {
        std::lock_guard lock(mutex_);
        if (!open_)
            return false;
        written_.push_back(bytes);
        // Copied under the lock, because the delivery below runs without it. An empty chunk means
        // that writes get no answer.
        answer = autoAnswer_;
    }
    changed_.notify_all();
    if (!answer.empty())
        deliverData(answer);
    return true;
}

void FakeSerialPort::setReceiver(z83::SerialPortReceiver* receiver) {
    // Waits for an event running on another thread, so once this returns the old receiver gets no
    // further events. The recursive mutex lets a receiver detach itself from inside its own event.
    std::lock_guard lock(deliveryMutex_);
    receiver_ = receiver;
}

void FakeSerialPort::scheduleOnce(std::chrono::milliseconds delay, std::function<void()> call) {
    {
        std::lock_guard lock(mutex_);
        // There is one slot: a newer call replaces the pending one, while scheduleCount_ counts
        // both.
        scheduled_ = std::move(call);
        scheduledDelay_ = delay;
        ++scheduleCount_;
    }
    changed_.notify_all();
}

void FakeSerialPort::cancelScheduled() {
    std::lock_guard lock(mutex_);
    scheduled_ = nullptr;
}

void FakeSerialPort::post(std::function<void()> call) {
    std::lock_guard lock(deliveryMutex_);
    // Without a receiver the call is dropped, not kept for later.
    if (receiver_)
        call();
}

void FakeSerialPort::completeOpen() {
    {
        std::lock_guard lock(mutex_);
        // Set before the event, so the receiver can already write from onPortOpened().
        open_ = true;
    }
    deliver([this](z83::SerialPortReceiver& receiver) { receiver.onPortOpened(*this); });
}

void FakeSerialPort::deliverRemoved() {
    {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
    deliver([this](z83::SerialPortReceiver& receiver) { receiver.onPortRemoved(*this); });
}

void FakeSerialPort::deliverError(int code) {
    deliver([this, code](z83::SerialPortReceiver& receiver) { receiver.onPortError(*this, code); });
}

void FakeSerialPort::deliverData(const Bytes& chunk) {
    deliver([this, &chunk](z83::SerialPortReceiver& receiver) { receiver.onPortData(*this, chunk); });
}

void FakeSerialPort::answerEveryWriteWith(Bytes chunk) {
    std::lock_guard lock(mutex_);
    autoAnswer_ = std::move(chunk);
}

std::vector<FakeSerialPort::Bytes> FakeSerialPort::written() const {
    std::lock_guard lock(mutex_);
    return written_;
}

bool FakeSerialPort::waitForWrites(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The count covers all writes since construction, so a total already reached returns at once.
    return changed_.wait_for(lock, timeout, [&] { return written_.size() >= count; });
}

int FakeSerialPort::openRequests() const {
    std::lock_guard lock(mutex_);
    return openRequests_;
}

bool FakeSerialPort::waitForOpenRequests(int count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return openRequests_ >= count; });
}

int FakeSerialPort::closeRequests() const {
    std::lock_guard lock(mutex_);
    return closeRequests_;
}

int FakeSerialPort::baudRate() const {
    std::lock_guard lock(mutex_);
    return baud_;
}

bool FakeSerialPort::waitForScheduleCount(int count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return scheduleCount_ >= count; });
}

bool FakeSerialPort::hasScheduled() const {
    std::lock_guard lock(mutex_);
    return static_cast<bool>(scheduled_);
}

std::chrono::milliseconds FakeSerialPort::scheduledDelay() const {
    std::lock_guard lock(mutex_);
    return scheduledDelay_;
}

int FakeSerialPort::scheduleCount() const {
    std::lock_guard lock(mutex_);
    return scheduleCount_;
}

void FakeSerialPort::fireScheduled() {
    std::function<void()> call;
    {
        std::lock_guard lock(mutex_);
        // The slot is emptied before the call runs, so a call that schedules its successor does
        // not have it wiped.
        call = std::exchange(scheduled_, nullptr);
    }
    std::lock_guard lock(deliveryMutex_);
    if (call && receiver_)
        call();
}

void FakeSerialPort::deliver(const std::function<void(z83::SerialPortReceiver&)>& event) {
    std::lock_guard lock(deliveryMutex_);
    if (receiver_)
        event(*receiver_);
}

std::shared_ptr<z83::SerialPort> FakeSerialPortFactory::makePort(const std::string& path) {
    std::unique_lock lock(mutex_);
    // The wait gives up the mutex, which lets release() and ports() run meanwhile.
    released_.wait(lock, [this] { return !holding_; });
    auto port = std::make_shared<FakeSerialPort>(path);
    ports_.push_back(port);
    return port;
}

std::vector<std::shared_ptr<FakeSerialPort>> FakeSerialPortFactory::ports() const {
    std::lock_guard lock(mutex_);
    return ports_;
}

void FakeSerialPortFactory::holdSearches() {
    std::lock_guard lock(mutex_);
    holding_ = true;
}

void FakeSerialPortFactory::release() {
    {
        std::lock_guard lock(mutex_);
        holding_ = false;
    }
    released_.notify_all();
}

}  // namespace testsupport
