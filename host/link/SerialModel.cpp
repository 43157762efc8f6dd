#include "host/link/SerialModel.h"

#include "host/bridge/DeviceStatus.h"
#include "host/protocol/CommandInfo.h"
#include "host/protocol/Log.h"

namespace z83 {

SerialModel::SerialModel(ConnectionReporter& reporter, std::shared_ptr<SerialPortFactory> ports,
                         SerialModelOptions options)
    : reporter_(reporter), ports_(std::move(ports)), options_(std::move(options)), provider_(options_.timing) {
    provider_.setMessageDelegate(this);
    provider_.setStatusDelegate(this);
}

SerialModel::~SerialModel() {
    waitForSearch();
    // The link stops delivering to this model before the ports go.
    provider_.setMessageDelegate(nullptr);
    provider_.setStatusDelegate(nullptr);
}

void SerialModel::setFrameHandler(FrameHandler handler) {
    std::lock_guard lock(mutex_);
    frameHandler_ = std::move(handler);
}

void SerialModel::start() {
    if (isConnecting_.exchange(true)) return;
    logFormat("SerialModel start !!");
    std::lock_guard lock(mutex_);
    reconnectCount_ = 1;
    // The previous search has ended (isConnecting was clear); collect its thread.
    if (searchWorker_.joinable()) searchWorker_.join();
    searchWorker_ = std::thread([this] { search(); });
}

void SerialModel::waitForSearch() {
    std::thread worker;
    {
        std::lock_guard lock(mutex_);
        worker = std::move(searchWorker_);
    }
    if (worker.joinable()) worker.join();
}

void SerialModel::search() {
    auto port = findSerialPort();
    {
        std::lock_guard lock(mutex_);
        currentPort_ = port;
    }
    if (port) {
        provider_.setSerialPort(port);
        port->setBaudRate(kDeviceBaudRate);
        logFormat("SerialPort open !!");
        port->open();
    } else {
        reporter_.sendConnectErrorMessage(kNoPortFoundCode);
    }
    isConnecting_ = false;
}

std::shared_ptr<SerialPort> SerialModel::findSerialPort() {
    if (!options_.explicitPortPath.empty()) {
        logFormat("found ports : %s", options_.explicitPortPath.c_str());
        return ports_->makePort(options_.explicitPortPath);
    }
    const auto entries = listDirectory(options_.deviceDirectory);
    logFormat("files : %lu", static_cast<unsigned long>(entries.size()));
    const auto name = firstDevicePortName(entries);
    if (!name) return nullptr;
    logFormat("found ports : %s", name->c_str());
    return ports_->makePort(options_.deviceDirectory + "/" + *name);
}

void SerialModel::disconnect() {
    std::shared_ptr<SerialPort> port;
    {
        std::lock_guard lock(mutex_);
        port = std::move(currentPort_);
        currentPort_ = nullptr;
    }
    // Outside the lock: the closed event comes back through this model on the port's thread.
    if (port) port->close();
}

std::shared_ptr<SerialPort> SerialModel::currentPort() const {
    std::lock_guard lock(mutex_);
    return currentPort_;
}

void SerialModel::onUpdateCommandInfo(const CommandInfo& info) {
    FrameHandler handler;
    {
        std::lock_guard lock(mutex_);
        handler = frameHandler_;
    }
    if (handler) handler(info);
}

void SerialModel::onUpdateDeviceStatus(const DeviceStatus& status) {
    logFormat("onUpdateDeviceStatus : %s", status.toJsonString().c_str());
    reporter_.sendDeviceStatus(status);
}

void SerialModel::onUpdateConnectError(int code) {
    logFormat("SerialPort onUpdateConnectError !!");
    reporter_.sendConnectErrorMessage(code);
    std::shared_ptr<SerialPort> port;
    {
        std::lock_guard lock(mutex_);
        if (reconnectCount_ < 1 || !currentPort_) return;
        --reconnectCount_;
        port = currentPort_;
    }
    logFormat("SerialPort reconnect open !!");
    port->open();
}

}  // namespace z83
