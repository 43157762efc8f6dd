/*
 * Joins the serial connection to the bridge and doubles as the link for transfers. Decoded frames
 * go to the keeper and then the dispatch, while status and error reports come back through the
 * send methods and on to the bridge. A transfer holds the records, downloads, reads answers() and
 * uses settle() to wait for its writes.
 */
#include "host/shell/SerialDeviceModel.h"

#include <future>

#include "host/records/DeviceStatus.h"
#include "host/shell/AppBridge.h"

namespace z83 {

// Members are built in the order the header declares them, each on earlier ones. Destruction runs
// backwards, so the serial model goes before the keeper and dispatch that its frame handler uses.
SerialDeviceModel::SerialDeviceModel(AppBridge& bridge, std::shared_ptr<SerialPortFactory> ports,
                                     SerialModelOptions options)
    : bridge_(bridge),
      keeper_(bridge),
      dispatch_(keeper_),
      serialModel_(*this, std::move(ports), std::move(options)),
      requests_(serialModel_.writer(), bridge) {
    serialModel_.setFrameHandler([this](const CommandInfo& info) {
        keeper_.keepFrame(info);
        dispatch_.onUpdateCommandInfo(info);
    });
}

void SerialDeviceModel::start() {
    serialModel_.start();
}

void SerialDeviceModel::connect() {
    serialModel_.connect();
}

void SerialDeviceModel::disconnect() {
    serialModel_.disconnect();
}

bool SerialDeviceModel::finishWrites(std::chrono::milliseconds bound) {
    // A bound of zero only polls.
    return serialModel_.provider().writesSettled().wait_for(bound) == std::future_status::ready;
}

void SerialDeviceModel::holdDeviceRecords(bool holding) {
    // Read before the hold starts, so a write given up in between still counts. With 2 unconfirmed
    // at this point, settle() passes 2 as its starting count; letting go leaves that number as it
    // is.
    if (holding)
        unconfirmedBefore_ = serialModel_.provider().unconfirmedWrites();
    keeper_.hold(holding);
}

DownloadAnswers SerialDeviceModel::answers() const {
    DownloadAnswers answers = keeper_.answers();
    // Without a current port the field stays as the keeper filled it.
    if (const auto port = serialModel_.currentPort())
        answers.port = port->path();
    return answers;
}

std::optional<LinkProblem> SerialDeviceModel::settle() {
    return settleWrites(serialModel_.provider(), kTransferPatience, answers().port, unconfirmedBefore_);
}

void SerialDeviceModel::download() {
    serialModel_.provider().downloadState();
}

void SerialDeviceModel::setConnectionListener(ConnectionListener listener) {
    std::lock_guard lock(listenerMutex_);
    listener_ = std::move(listener);
}

// On the port's event thread, with the link's port being the one whose status changed.
void SerialDeviceModel::sendDeviceStatus(const DeviceStatus& status) {
    bridge_.sendDeviceStatus(status);
    std::optional<std::string> connectedPort;
    if (status.linkStatus() == LinkStatus::Connected)
        if (const auto port = serialModel_.provider().serialPort())
            connectedPort = port->path();
    // The listener runs under the lock, so once setConnectionListener() returns, the replaced one
    // is no longer running. A listener must not call that method itself, as the mutex is not
    // recursive.
    std::lock_guard lock(listenerMutex_);
    if (listener_)
        listener_(connectedPort);
}

void SerialDeviceModel::sendConnectErrorMessage(int code) {
    bridge_.sendConnectErrorMessage(code);
}

void SerialDeviceModel::sendPortProblem(int code, const std::string& portPath) {
    bridge_.sendPortProblem(code, portPath);
}

void SerialDeviceModel::sendLinkStatus(const LinkStatusRecord& record) {
    bridge_.sendLinkStatus(record);
}

}  // namespace z83
