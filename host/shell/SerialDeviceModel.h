#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "host/bridge/ResponseDispatch.h"
#include "host/bridge/UiRequests.h"
#include "host/link/SerialModel.h"
#include "host/shell/DeviceModel.h"
#include "host/transfer/DownloadKeeper.h"
#include "host/transfer/TransferLink.h"

namespace z83 {

// The program's device model: the serial connection manager, whose decoded frames go through the
// response dispatch to the bridge, and the UI requests written on its link. The connection's
// reports pass through it to the bridge, so it can tell the connection listener which port is
// connected. It is also the link of a backup or restore: the frames pass a keeper of the downloads
// on their way to the dispatch.
class SerialDeviceModel final : public DeviceModel, public ConnectionReporter, public TransferLink {
public:
    // A transfer's step that the device does not finish within this is taken as a device gone.
    static constexpr std::chrono::milliseconds kTransferPatience{10000};

    SerialDeviceModel(AppBridge& bridge, std::shared_ptr<SerialPortFactory> ports, SerialModelOptions options);

    void start() override;
    void connect() override;
    void disconnect() override;
    bool finishWrites(std::chrono::milliseconds bound) override;
    UiRequests& requests() override { return requests_; }
    void setConnectionListener(ConnectionListener listener) override;
    TransferLink* transferLink() override { return this; }
    void holdDeviceRecords(bool holding) override;

    DownloadAnswers answers() const override;
    std::optional<LinkProblem> settle() override;
    void download() override;
    DeviceWriter& writer() override { return serialModel_.writer(); }

    void sendDeviceStatus(const DeviceStatus& status) override;
    void sendConnectErrorMessage(int code) override;
    void sendPortProblem(int code, const std::string& portPath) override;
    void sendLinkStatus(const LinkStatusRecord& record) override;

    SerialModel& serialModel() { return serialModel_; }

private:
    AppBridge& bridge_;
    std::mutex listenerMutex_;
    ConnectionListener listener_;
    DownloadKeeper keeper_;
    std::atomic<std::uint64_t> unconfirmedBefore_{0};
    ResponseDispatch dispatch_;
    SerialModel serialModel_;
    UiRequests requests_;
};

}  // namespace z83
