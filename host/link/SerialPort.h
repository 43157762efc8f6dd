#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace z83 {

class SerialPort;

// Receives the events of one port, on the port's event thread.
class SerialPortReceiver {
public:
    virtual ~SerialPortReceiver() = default;

    virtual void onPortOpened(SerialPort& port) = 0;
    virtual void onPortClosed(SerialPort& port) = 0;
    // The other end went away (adapter pulled, terminal closed); the port is already closed.
    virtual void onPortRemoved(SerialPort& port) = 0;
    virtual void onPortError(SerialPort& port, int code) = 0;
    virtual void onPortData(SerialPort& port, const std::vector<std::uint8_t>& chunk) = 0;
};

// The serial-port facility: one device path, its line and its events. Every operation may be
// called from any thread; events and scheduled calls run on the port's own event thread.
class SerialPort {
public:
    virtual ~SerialPort() = default;

    virtual std::string path() const = 0;
    virtual void setBaudRate(int baud) = 0;
    // Asynchronous: the outcome arrives as an opened or an error event.
    virtual void open() = 0;
    // Closes an open port; the closed event follows. Closing a closed port does nothing.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Hands the bytes to the port's thread and returns once they are queued for the line;
    // false when the port is not open.
    virtual bool write(const std::vector<std::uint8_t>& bytes) = 0;

    // One receiver per port; nullptr stops delivery. Returns only when no event is being
    // delivered to the previous receiver any more (unless called from that delivery).
    virtual void setReceiver(SerialPortReceiver* receiver) = 0;

    // The port's one-shot delayed call: runs `call` on the event thread after `delay`,
    // replacing a call still pending. cancelScheduled() drops a pending call.
    virtual void scheduleOnce(std::chrono::milliseconds delay, std::function<void()> call) = 0;
    virtual void cancelScheduled() = 0;

    // Runs `call` on the event thread soon, in order with the port's events, while a receiver
    // is set. May be called from any thread, including the event thread.
    virtual void post(std::function<void()> call) = 0;
};

class SerialPortFactory {
public:
    virtual ~SerialPortFactory() = default;
    virtual std::shared_ptr<SerialPort> makePort(const std::string& path) = 0;
};

}  // namespace z83
