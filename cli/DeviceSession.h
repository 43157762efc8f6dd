#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/bridge/ResponseDispatch.h"
#include "host/bridge/UiMessageSink.h"
#include "host/bridge/UiRequests.h"
#include "host/link/ConnectionReporter.h"
#include "host/link/SerialModel.h"
#include "host/records/DynamicsRecord.h"
#include "host/records/EqPoint.h"
#include "host/transfer/TransferLink.h"

namespace z83::cli {

// The device's state as its last answers gave it.
struct DeviceState {
    std::string port;
    std::uint64_t status = 0;
    std::optional<bool> bypassed;
    std::vector<EqPoint> bands;
    std::optional<int> preset;
    std::optional<float> volume;
    Crcdre drcdre;
    Compressor compressor;
    Limiter limiter;
    // The payloads of the last equaliser and extension downloads, as the device sent them.
    std::vector<std::uint8_t> eqBlock;
    std::vector<std::uint8_t> extensionBlock;
    // How many answers of each download have arrived.
    std::uint64_t eqAnswers = 0;
    std::uint64_t extensionAnswers = 0;
    std::uint64_t presetAnswers = 0;
};

// Why a session could not do its work: the link's problem, also when no transfer runs.
using SessionProblem = LinkProblem;
inline constexpr int kSessionTimedOut = kLinkTimedOut;

// One connection for one command: the host's connection manager, its response dispatch and its
// UI requests, with the answers kept here instead of sent to a screen. The calling thread waits
// for the device while the link works on its own threads.
class DeviceSession final : public UiMessageSink, public ConnectionReporter, public TransferLink {
public:
    DeviceSession(std::shared_ptr<SerialPortFactory> ports, SerialModelOptions options,
                  std::chrono::milliseconds patience);
    ~DeviceSession() override;

    // Searches, connects and waits for the greeting and the three downloads; the first problem the
    // connection manager reports ends the wait.
    std::optional<SessionProblem> connect();
    // Waits until every write asked for so far has been confirmed or given up; a problem when any
    // was not confirmed.
    std::optional<SessionProblem> settle() override;
    // Closes the port and stops the search.
    void disconnect();
    // Asks for the three downloads again; settle() waits for them.
    void download() override;

    DeviceState state() const;
    DownloadAnswers answers() const override;
    UiRequests& requests() { return requests_; }
    // The device's writes with device indices as they are, for values that are already the device's.
    DeviceWriter& writer() override { return model_.writer(); }

    void sendEqBypassed(const EqBypassed& record) override;
    void sendEqPoints(const std::vector<EqPoint>& bands) override;
    void sendPresets(const Presets& record) override;
    void sendVolume(const Volume& record) override;
    void sendDrcdre(const Crcdre& record) override;
    void sendCompressor(const Compressor& record) override;
    void sendLimiter(const Limiter& record) override;
    void sendExportTxtMessage() override {}
    void sendImportTxtMessage() override {}

    void sendDeviceStatus(const DeviceStatus& status) override;
    void sendConnectErrorMessage(int code) override;
    void sendPortProblem(int code, const std::string& portPath) override;

private:
    void keepBlock(const CommandInfo& info);

    const std::chrono::milliseconds patience_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    DeviceState state_;
    std::optional<SessionProblem> problem_;

    ResponseDispatch dispatch_;
    SerialModel model_;
    UiRequests requests_;
};

}  // namespace z83::cli
