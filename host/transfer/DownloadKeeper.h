#pragma once

#include <atomic>
#include <mutex>

#include "host/bridge/UiMessageSink.h"
#include "host/transfer/TransferLink.h"

namespace z83 {

struct CommandInfo;

// Stands between the response dispatch and the screen: keeps the download answers a transfer waits
// for, and passes every record on to `next` unless it holds them, as it does while a transfer runs so
// that the screen neither flashes through every preset nor takes the transfer's downloads as its own.
class DownloadKeeper final : public UiMessageSink {
public:
    explicit DownloadKeeper(UiMessageSink& next) : next_(next) {}

    // Each frame from the link, before the response dispatch sees it.
    void keepFrame(const CommandInfo& info);
    DownloadAnswers answers() const;
    void setPort(std::string port);

    void hold(bool holding) { holding_ = holding; }
    bool holding() const { return holding_; }

    void sendEqBypassed(const EqBypassed& record) override;
    void sendEqPoints(const std::vector<EqPoint>& bands) override;
    void sendPresets(const Presets& record) override;
    void sendVolume(const Volume& record) override;
    void sendDrcdre(const Crcdre& record) override;
    void sendCompressor(const Compressor& record) override;
    void sendLimiter(const Limiter& record) override;
    void sendExportTxtMessage() override { next_.sendExportTxtMessage(); }
    void sendImportTxtMessage() override { next_.sendImportTxtMessage(); }

private:
    UiMessageSink& next_;
    std::atomic<bool> holding_{false};
    mutable std::mutex mutex_;
    DownloadAnswers answers_;
};

}  // namespace z83
