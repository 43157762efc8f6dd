#include "host/link/QtSerialPort.h"

#include <QObject>
#include <QSerialPort>
#include <QThread>
#include <QTimer>

namespace z83 {

QtSerialPort::QtSerialPort(std::string path) : path_(std::move(path)), thread_(std::make_unique<QThread>()) {
    thread_->setObjectName(QStringLiteral("serial port"));
    context_ = new QObject;
    context_->moveToThread(thread_.get());
    thread_->start();
    runOnPortThread([this] {
        port_ = new QSerialPort(QString::fromStdString(path_), context_);
        timer_ = new QTimer(context_);
        timer_->setSingleShot(true);
        QObject::connect(port_, &QSerialPort::readyRead, context_, [this] { onReadyRead(); });
        QObject::connect(port_, &QSerialPort::errorOccurred, context_,
                         [this](QSerialPort::SerialPortError error) { onErrorOccurred(error); });
        QObject::connect(timer_, &QTimer::timeout, context_, [this] { onTimeout(); });
    });
}

QtSerialPort::~QtSerialPort() {
    setReceiver(nullptr);
    runOnPortThread([this] {
        timer_->stop();
        if (port_->isOpen()) port_->close();
        delete context_;
        context_ = nullptr;
    });
    thread_->quit();
    thread_->wait();
}

bool QtSerialPort::onPortThread() const { return QThread::currentThread() == thread_.get(); }

void QtSerialPort::runOnPortThread(const std::function<void()>& work) {
    if (onPortThread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(context_, work, Qt::BlockingQueuedConnection);
}

void QtSerialPort::postToPortThread(std::function<void()> work) {
    QMetaObject::invokeMethod(context_, std::move(work), Qt::QueuedConnection);
}

void QtSerialPort::deliver(const std::function<void(SerialPortReceiver&)>& event) {
    std::lock_guard lock(deliveryMutex_);
    if (receiver_) event(*receiver_);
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

bool QtSerialPort::write(const std::vector<std::uint8_t>& bytes) {
    bool written = false;
    runOnPortThread([&] {
        if (!port_->isOpen()) return;
        const auto size = static_cast<qint64>(bytes.size());
        written = port_->write(reinterpret_cast<const char*>(bytes.data()), size) == size;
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
    runOnPortThread([this] {
        timer_->stop();
        scheduled_ = nullptr;
    });
}

void QtSerialPort::openNow() {
    if (port_->isOpen()) {
        // A re-open after an error starts the line afresh.
        port_->close();
        open_ = false;
    }
    port_->setDataBits(QSerialPort::Data8);
    port_->setParity(QSerialPort::NoParity);
    port_->setStopBits(QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    opening_ = true;
    const bool opened = port_->open(QIODevice::ReadWrite);
    opening_ = false;
    if (!opened) {
        const int code = kPortErrorCodeBase + port_->error();
        port_->clearError();
        deliver([&](SerialPortReceiver& receiver) { receiver.onPortError(*this, code); });
        return;
    }
    open_ = true;
    deliver([&](SerialPortReceiver& receiver) { receiver.onPortOpened(*this); });
}

void QtSerialPort::closeNow(bool removed) {
    if (!port_->isOpen()) return;
    timer_->stop();
    scheduled_ = nullptr;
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
    if (data.isEmpty()) return;
    const std::vector<std::uint8_t> chunk(data.begin(), data.end());
    deliver([&](SerialPortReceiver& receiver) { receiver.onPortData(*this, chunk); });
}

void QtSerialPort::onErrorOccurred(int error) {
    if (error == QSerialPort::NoError || opening_) return;
    if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError) {
        // The other end is gone; Qt repeats this error for as long as the port stays open.
        closeNow(true);
        return;
    }
    if (!port_->isOpen()) return;
    port_->clearError();
    deliver([&](SerialPortReceiver& receiver) { receiver.onPortError(*this, kPortErrorCodeBase + error); });
}

void QtSerialPort::onTimeout() {
    auto call = std::move(scheduled_);
    scheduled_ = nullptr;
    if (!call) return;
    std::lock_guard lock(deliveryMutex_);
    if (receiver_) call();
}

std::shared_ptr<SerialPort> QtSerialPortFactory::makePort(const std::string& path) {
    return std::make_shared<QtSerialPort>(path);
}

}  // namespace z83
