/*
 * Runs one serial port on an event thread of its own and tells a receiver what happens on it.
 * Other threads queue tasks and wake the loop through an eventfd; blocking calls then wait on a
 * Completion, while open() and post() return at once. Writes try the line's descriptor directly
 * and leave the remainder to the port thread. Separate locks cover the task queue, the descriptor
 * and the receiver; the last is held during an event, so detaching from another thread waits for
 * the event in progress.
 */
#include "host/link/QtSerialPort.h"

#include "host/link/ConnectCodes.h"

#include <QEventLoop>
#include <QSerialPort>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <condition_variable>
#include <sys/eventfd.h>
#include <system_error>
#include <unistd.h>

namespace z83 {

namespace {

// One-time signal from one thread to another.
class Completion {
public:
    // Notifies under the lock: the waiter may destroy this as soon as it sees done_.
    void signal() {
        std::lock_guard lock(mutex_);
        done_ = true;
        changed_.notify_all();
    }
    void wait() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return done_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool done_ = false;
};

}  // namespace

int openFailureCode(int qtError, bool mayReadWrite) {
    // Qt's error 1 becomes 101, for example. A permission error becomes the busy code when the
    // user has read and write access, since the file mode then cannot be the cause.
    if (qtError != QSerialPort::PermissionError)
        return kPortErrorCodeBase + qtError;
    return mayReadWrite ? kPortBusyCode : kPortPermissionDeniedCode;
}

QtSerialPort::QtSerialPort(std::string path) : path_(std::move(path)) {
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0)
        throw std::system_error(errno, std::generic_category(), "eventfd");
    Completion ready;
    thread_.reset(QThread::create([this, &ready] { runPortThread([&ready] { ready.signal(); }); }));
    thread_->setObjectName(QStringLiteral("serial port"));
    thread_->start();
    // Waits until the thread has set loop_, port_ and timer_, which posted tasks use without a
    // check. `ready` lives on this stack, so returning earlier would also leave the thread a
    // dangling reference.
    ready.wait();
}

QtSerialPort::~QtSerialPort() {
    // Detaching first means no event reaches the receiver from here on; quit() is then posted as a
    // task and runs after the tasks queued before it.
    setReceiver(nullptr);
    postToPortThread([this] { loop_->quit(); });
    thread_->wait();
    // Orders the thread's last writes before the members go (QThread::wait is opaque to
    // ThreadSanitizer).
    { std::lock_guard lock(tasksMutex_); }
    ::close(wakeFd_);
}

void QtSerialPort::runPortThread(const std::function<void()>& ready) {
    QEventLoop loop;
    QSerialPort port(QString::fromStdString(path_));
    QTimer timer;
    timer.setSingleShot(true);
    QSocketNotifier wake(wakeFd_, QSocketNotifier::Read);
    QObject::connect(&port, &QSerialPort::readyRead, &loop, [this] { onReadyRead(); });
    QObject::connect(&port, &QSerialPort::errorOccurred, &loop,
                     [this](QSerialPort::SerialPortError error) { onErrorOccurred(error); });
    QObject::connect(&timer, &QTimer::timeout, &loop, [this] { onTimeout(); });
    QObject::connect(&wake, &QSocketNotifier::activated, &loop, [this] { runPostedTasks(); });
    loop_ = &loop;
    port_ = &port;
    timer_ = &timer;
    ready();
    loop.exec();
    timer.stop();
    // The descriptor is withdrawn before the close, so write() cannot use a number the system has
    // closed or given to another file.
    setLine(-1);
    if (port.isOpen())
        port.close();
    open_ = false;
    std::lock_guard lock(tasksMutex_);
    timer_ = nullptr;
    port_ = nullptr;
    loop_ = nullptr;
}

bool QtSerialPort::onPortThread() const {
    return QThread::currentThread() == thread_.get();
}

void QtSerialPort::postToPortThread(std::function<void()> work) {
    {
        std::lock_guard lock(tasksMutex_);
        tasks_.push_back(std::move(work));
    }
    // Adds 1 to the eventfd's counter; several posts before the loop wakes merge into one wake-up,
    // which takes the whole queue.
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
}

void QtSerialPort::runOnPortThread(const std::function<void()>& work) {
    // On the port thread the work must run in place: waiting there for its own loop would never
    // end.
    if (onPortThread()) {
        work();
        return;
    }
    Completion done;
    postToPortThread([&] {
        work();
        done.signal();
    });
    done.wait();
}

void QtSerialPort::runPostedTasks() {
    std::uint64_t count = 0;
    // Resets the counter before taking the tasks. A post landing between the two joins this batch
    // and costs only an empty wake-up later; the opposite order could clear the signal of a task
    // left in the queue.
    [[maybe_unused]] const auto read = ::read(wakeFd_, &count, sizeof count);
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(tasksMutex_);
        batch.swap(tasks_);
    }
    for (auto& task : batch)
        task();
}

void QtSerialPort::deliver(const std::function<void(SerialPortReceiver&)>& event) {
    // The mutex is recursive because a receiver may call setReceiver() or close() from inside its
    // event, and both can take this lock again on the same thread.
    std::lock_guard lock(deliveryMutex_);
    if (receiver_)
        event(*receiver_);
}

void QtSerialPort::setReceiver(SerialPortReceiver* receiver) {
    std::lock_guard lock(deliveryMutex_);
    receiver_ = receiver;
}

void QtSerialPort::setBaudRate(int baud) {
    runOnPortThread([this, baud] { port_->setBaudRate(baud); });
}

void QtSerialPort::open() {
    postToPortThread([this] { openNow(); });
}

void QtSerialPort::close() {
    runOnPortThread([this] { closeNow(false); });
}

void QtSerialPort::setLine(int fd) {
    std::lock_guard lock(lineMutex_);
    lineFd_ = fd;
}

bool QtSerialPort::write(const std::vector<std::uint8_t>& bytes) {
    // A frame goes onto the open line from the calling thread: waking the port thread for it would
    // keep the device waiting for a thread hand-over. The line lock keeps the descriptor from being
    // closed meanwhile.
    std::size_t sent = 0;
    {
        std::lock_guard lock(lineMutex_);
        if (lineFd_ >= 0) {
            // May take only part: with 12 of 20 bytes accepted, sent is 12 and the last 8 go
            // through Qt below.
            const ssize_t n = ::write(lineFd_, bytes.data(), bytes.size());
            if (n > 0)
                sent = static_cast<std::size_t>(n);
        }
    }
    if (sent == bytes.size())
        return true;
    // The rest (a full line buffer, an error, a port not open) goes through Qt on the port thread,
    // which reports the errors.
    bool written = false;
    runOnPortThread([&] {
        if (!port_->isOpen())
            return;
        const auto size = static_cast<qint64>(bytes.size() - sent);
        written = port_->write(reinterpret_cast<const char*>(bytes.data() + sent), size) == size;
        if (written)
            port_->flush();
    });
    return written;
}

void QtSerialPort::scheduleOnce(std::chrono::milliseconds delay, std::function<void()> call) {
    runOnPortThread([&] {
        scheduled_ = std::move(call);
        timer_->start(delay);
    });
}

void QtSerialPort::cancelScheduled() {
    // Runs on the thread that fires the timer, so a caller elsewhere knows on return that the call
    // is neither running nor pending.
    runOnPortThread([this] {
        timer_->stop();
        scheduled_ = nullptr;
    });
}

void QtSerialPort::post(std::function<void()> call) {
    postToPortThread([this, call = std::move(call)] {
        std::lock_guard lock(deliveryMutex_);
        if (receiver_)
            call();
    });
}

void QtSerialPort::openNow() {
    if (port_->isOpen()) {
        // A re-open after an error starts the line afresh.
        setLine(-1);
        port_->close();
        open_ = false;
    }
    port_->setDataBits(QSerialPort::Data8);
    port_->setParity(QSerialPort::NoParity);
    port_->setStopBits(QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    // Qt emits errorOccurred during open() itself; the flag mutes that handler so a failure is
    // reported once, below.
    opening_ = true;
    const bool opened = port_->open(QIODevice::ReadWrite);
    opening_ = false;
    if (!opened) {
        const int code = openFailureCode(port_->error(), ::access(path_.c_str(), R_OK | W_OK) == 0);
        port_->clearError();
        deliver([&](SerialPortReceiver& receiver) { receiver.onPortError(*this, code); });
        return;
    }
    // State and descriptor are set before the event, so a receiver can write from onPortOpened().
    open_ = true;
    setLine(static_cast<int>(port_->handle()));
    deliver([&](SerialPortReceiver& receiver) { receiver.onPortOpened(*this); });
}

void QtSerialPort::closeNow(bool removed) {
    // This check limits each opening to one closed or removed event, and ends repeated errors
    // here.
    if (!port_->isOpen())
        return;
    timer_->stop();
    scheduled_ = nullptr;
    setLine(-1);
    port_->close();
    port_->clearError();
    open_ = false;
    deliver([&](SerialPortReceiver& receiver) {
        if (removed)
            receiver.onPortRemoved(*this);
        else
            receiver.onPortClosed(*this);
    });
}

void QtSerialPort::onReadyRead() {
    const QByteArray data = port_->readAll();
    if (data.isEmpty())
        return;
    const std::vector<std::uint8_t> chunk(data.begin(), data.end());
    deliver([&](SerialPortReceiver& receiver) { receiver.onPortData(*this, chunk); });
}

void QtSerialPort::onErrorOccurred(int error) {
    if (error == QSerialPort::NoError || opening_)
        return;
    if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError) {
        // The other end is gone; Qt repeats this error for as long as the port stays open.
        closeNow(true);
        return;
    }
    if (!port_->isOpen())
        return;
    port_->clearError();
    deliver([&](SerialPortReceiver& receiver) { receiver.onPortError(*this, kPortErrorCodeBase + error); });
}

void QtSerialPort::onTimeout() {
    // Moved out first, so the call can schedule a successor without it being erased afterwards.
    auto call = std::move(scheduled_);
    scheduled_ = nullptr;
    if (!call)
        return;
    std::lock_guard lock(deliveryMutex_);
    if (receiver_)
        call();
}

std::shared_ptr<SerialPort> QtSerialPortFactory::makePort(const std::string& path) {
    return std::make_shared<QtSerialPort>(path);
}

}  // namespace z83
