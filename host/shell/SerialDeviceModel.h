#pragma once

#include <memory>
#include <mutex>

#include "host/bridge/ResponseDispatch.h"
#include "host/bridge/UiRequests.h"
#include "host/link/SerialModel.h"
#include "host/shell/DeviceModel.h"

namespace z83 {

// The program's device model: the serial connection manager, whose decoded frames go through the
// response dispatch to the bridge, and the UI requests written on its link. The connection's
// reports pass through it to the bridge, so it can tell the connection listener which port is
// connected.
class SerialDeviceModel final : public DeviceModel, public ConnectionReporter {
public:
    SerialDeviceModel(AppBridge& bridge, std::shared_ptr<SerialPortFactory> ports, SerialModelOptions options);

    void start() override;
    void connect() override;
    void disconnect() override;
    bool finishWrites(std::chrono::milliseconds bound) override;
    UiRequests& requests() override { return requests_; }
    void setConnectionListener(ConnectionListener listener) override;

    void sendDeviceStatus(const DeviceStatus& status) override;
    void sendConnectErrorMessage(int code) override;
    void sendPortProblem(int code, const std::string& portPath) override;
    void sendLinkStatus(const LinkStatusRecord& record) override;

    SerialModel& serialModel() { return serialModel_; }

private:
    AppBridge& bridge_;
    std::mutex listenerMutex_;
    ConnectionListener listener_;
    ResponseDispatch dispatch_;
    SerialModel serialModel_;
    UiRequests requests_;
};

}  // namespace z83
