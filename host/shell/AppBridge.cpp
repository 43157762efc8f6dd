/*
 * Passes records and menu events to the UI, one message channel for each kind. Records are turned
 * into JSON text first, and everything goes out through send(), which drops the message while no
 * messenger is set. One mutex guards both the channel list and the presets observer.
 */
#include "host/shell/AppBridge.h"

#include <string>

#include "host/records/DeviceStatus.h"
#include "host/records/DynamicsRecord.h"
#include "host/records/EqBypassed.h"
#include "host/records/EqPoint.h"
#include "host/records/LinkStatusRecord.h"
#include "host/records/Presets.h"
#include "host/records/RecordJson.h"
#include "host/records/Volume.h"

namespace z83 {

// The one instance is made on the first call, which C++ keeps to a single construction even when
// threads race.
AppBridge& AppBridge::shared() {
    static AppBridge bridge;
    return bridge;
}

void AppBridge::setBinaryMessenger(channel::BinaryMessenger& messenger) {
    // Built outside the lock and then swapped in whole, so a concurrent send() sees either the old
    // set or the full new one. The order of kUiChannelNames must match UiChannel, whose values
    // index this list.
    std::vector<std::unique_ptr<channel::BasicMessageChannel>> channels;
    for (std::string_view name : kUiChannelNames)
        channels.push_back(std::make_unique<channel::BasicMessageChannel>(messenger, std::string(name)));
    std::lock_guard lock(mutex_);
    channels_ = std::move(channels);
}

void AppBridge::clearBinaryMessenger() {
    std::lock_guard lock(mutex_);
    channels_.clear();
}

void AppBridge::send(UiChannel channel, const channel::Value& value) {
    std::lock_guard lock(mutex_);
    // Nothing is queued: a record sent before the messenger is set, or after it is cleared, does
    // not reach the UI later.
    if (channels_.empty())
        return;
    channels_[static_cast<std::size_t>(channel)]->send(value);
}

void AppBridge::sendEqBypassed(const EqBypassed& record) {
    send(UiChannel::EqBypassed, record.toJsonString());
}
void AppBridge::sendEqPoints(const std::vector<EqPoint>& bands) {
    send(UiChannel::EqPoints, eqPointsJsonString(bands));
}
void AppBridge::sendPresets(const Presets& record) {
    send(UiChannel::Presets, record.toJsonString());
    // Taken only after send() has released the same mutex. The observer runs under this lock, so
    // another thread replacing it waits for the call to finish, and it is told of the preset even
    // when no channel exists.
    std::lock_guard lock(mutex_);
    if (presetsObserver_)
        presetsObserver_(record.presets);
}

void AppBridge::setPresetsObserver(std::function<void(int preset)> observer) {
    std::lock_guard lock(mutex_);
    presetsObserver_ = std::move(observer);
}
void AppBridge::sendVolume(const Volume& record) {
    send(UiChannel::Volume, record.toJsonString());
}
void AppBridge::sendDrcdre(const Crcdre& record) {
    send(UiChannel::Drcdre, record.toJsonString());
}
void AppBridge::sendCompressor(const Compressor& record) {
    send(UiChannel::Compressor, record.toJsonString());
}
void AppBridge::sendLimiter(const Limiter& record) {
    send(UiChannel::Limiter, record.toJsonString());
}
void AppBridge::sendDeviceStatus(const DeviceStatus& record) {
    send(UiChannel::DeviceStatus, record.toJsonString());
}
void AppBridge::sendConnectErrorMessage(int code) {
    send(UiChannel::ConnectErrorStatus, std::int64_t{code});
}
// A problem with one port goes as a record naming the port, so the screen can say which.
void AppBridge::sendPortProblem(int code, const std::string& portPath) {
    // Shares its channel with sendConnectErrorMessage, which sends a bare integer, so the receiver
    // has to tell the two forms apart.
    send(UiChannel::ConnectErrorStatus, recordJsonString({{"code", intText(code)}, {"port", portPath}}));
}
void AppBridge::sendExportTxtMessage() {
    // The empty value carries no data; its arrival on this channel is the whole message.
    send(UiChannel::ExportTxt, channel::Value{});
}
void AppBridge::sendImportTxtMessage() {
    send(UiChannel::ImportTxt, channel::Value{});
}
void AppBridge::sendEditMenuMessage(UiChannel item) {
    // Here the caller picks the channel, and the channel alone says which menu item was chosen.
    send(item, channel::Value{});
}
void AppBridge::sendMenuPreset(int preset) {
    send(UiChannel::MenuPreset, std::int64_t{preset});
}
void AppBridge::sendLinkStatus(const LinkStatusRecord& record) {
    send(UiChannel::LinkStatus, record.toJsonString());
}

}  // namespace z83
