#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "channel/BasicMessageChannel.h"
#include "host/bridge/UiMessageSink.h"
#include "host/link/ConnectionReporter.h"
#include "host/shell/ChannelNames.h"

namespace z83 {

// The host's end of the message channels to the UI module. Every send is fire-and-forget
// and may come from any thread (the messenger queues it to the UI's thread); a send before the
// messenger is set is dropped.
class AppBridge final : public UiMessageSink, public ConnectionReporter {
public:
    // The program's one bridge.
    static AppBridge& shared();

    AppBridge() = default;
    AppBridge(const AppBridge&) = delete;
    AppBridge& operator=(const AppBridge&) = delete;

    // Creates the channels on `messenger`, replacing any made before.
    void setBinaryMessenger(channel::BinaryMessenger& messenger);
    // Drops the channels, for a messenger that is about to go away.
    void clearBinaryMessenger();

    void sendEqBypassed(const EqBypassed& record) override;
    void sendEqPoints(const std::vector<EqPoint>& bands) override;
    void sendPresets(const Presets& record) override;
    void sendVolume(const Volume& record) override;
    void sendDrcdre(const Crcdre& record) override;
    void sendCompressor(const Compressor& record) override;
    void sendLimiter(const Limiter& record) override;
    void sendDeviceStatus(const DeviceStatus& record) override;
    void sendConnectErrorMessage(int code) override;
    void sendPortProblem(int code, const std::string& portPath) override;
    void sendExportTxtMessage() override;
    void sendImportTxtMessage() override;
    // An empty message on one of the Edit menu's channels (EditUndo, EditRedo, EditAB).
    void sendEditMenuMessage(UiChannel item);
    // The preset chosen in the host's Presets menu, as an integer on the menu-preset channel.
    void sendMenuPreset(int preset);
    void sendLinkStatus(const LinkStatusRecord& record) override;

    // Told the device's preset each time it reaches the panel, on the thread that sends it; empty
    // to stop. The host's presets menu ticks it.
    void setPresetsObserver(std::function<void(int preset)> observer);

private:
    void send(UiChannel channel, const channel::Value& value);

    // Guards the channel list against a send on the port's thread while launch replaces it.
    std::mutex mutex_;
    std::vector<std::unique_ptr<channel::BasicMessageChannel>> channels_;
    std::function<void(int)> presetsObserver_;
};

}  // namespace z83
