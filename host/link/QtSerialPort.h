#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "host/link/SerialPort.h"

class QEventLoop;
class QSerialPort;
class QThread;
class QTimer;

namespace z83 {

// Error codes of this facility are Qt's QSerialPort::SerialPortError values plus this base, so
// none of them can be taken for the connect-status code 2 ("no port found"), which is also
// Qt's PermissionError.
inline constexpr int kPortErrorCodeBase = 100;

// The code of an open that failed with Qt's error `qtError`. Qt says "permission" both when the
// user may not use the device and when another program holds it (its lock or exclusive mode);
// `mayReadWrite` (the user's access to the device file) tells the two apart.
int openFailureCode(int qtError, bool mayReadWrite);

// The serial-port facility on Qt SerialPort. Each port has its own event thread, which owns
// the QSerialPort and the delay timer. Calls from other threads are handed over through a
// task queue of our own (a mutex and an eventfd the thread watches), so every hand-over is
// visible to ThreadSanitizer; blocking calls wait for the thread to finish the task. Writes are
// the exception: they go onto the open line's descriptor from the calling thread, under a lock that
// the port thread takes to close it.
// Line: 8 data bits, no parity, 1 stop bit, no flow control. When the other end goes away
// (read or resource error while open) the port is closed and exactly one removed event is
// delivered, however many errors Qt reports.
//
// Must not be destroyed on its own event thread (the link never drops its last reference
// there: it detaches from a port before letting it go).
class QtSerialPort final : public SerialPort {
public:
    explicit QtSerialPort(std::string path);
    ~QtSerialPort() override;
    QtSerialPort(const QtSerialPort&) = delete;
    QtSerialPort& operator=(const QtSerialPort&) = delete;

    std::string path() const override { return path_; }
    void setBaudRate(int baud) override;
    void open() override;
    void close() override;
    bool isOpen() const override { return open_.load(); }
    bool write(const std::vector<std::uint8_t>& bytes) override;
    void setReceiver(SerialPortReceiver* receiver) override;
    void scheduleOnce(std::chrono::milliseconds delay, std::function<void()> call) override;
    void cancelScheduled() override;
    void post(std::function<void()> call) override;

private:
    void runPortThread(const std::function<void()>& ready);
    bool onPortThread() const;
    void runOnPortThread(const std::function<void()>& work);
    void postToPortThread(std::function<void()> work);
    void runPostedTasks();
    void deliver(const std::function<void(SerialPortReceiver&)>& event);

    // Port-thread side.
    void openNow();
    void closeNow(bool removed);
    void onReadyRead();
    void onErrorOccurred(int error);
    void onTimeout();

    const std::string path_;
    int wakeFd_ = -1;
    std::unique_ptr<QThread> thread_;

    std::mutex tasksMutex_;
    std::deque<std::function<void()>> tasks_;

    // Live on the port thread, for as long as its loop runs.
    QEventLoop* loop_ = nullptr;
    QSerialPort* port_ = nullptr;
    QTimer* timer_ = nullptr;
    std::function<void()> scheduled_;
    bool opening_ = false;

    std::atomic<bool> open_{false};
    // The open line's descriptor, -1 while closed; written to directly by write().
    void setLine(int fd);
    std::mutex lineMutex_;
    int lineFd_ = -1;
    std::recursive_mutex deliveryMutex_;
    SerialPortReceiver* receiver_ = nullptr;
};

class QtSerialPortFactory final : public SerialPortFactory {
public:
    std::shared_ptr<SerialPort> makePort(const std::string& path) override;
};

}  // namespace z83
