/*
 * Keeps a copy of the latest download answers under one mutex and forwards records to the next
 * sink unless holding is on. For one answer, keepFrame() stores the raw payload first, and the
 * record that the dispatch sends afterwards raises the counter. A caller can therefore compare the
 * counters of two answers() copies to tell a new answer from an old one. Counting goes on while
 * records are held back.
 */
#include "host/transfer/DownloadKeeper.h"

#include "host/protocol/CommandInfo.h"
#include "host/protocol/Registers.h"
#include "host/records/Presets.h"

namespace z83 {

void DownloadKeeper::keepFrame(const CommandInfo& info) {
    // The two download answers, told apart as the response dispatch tells them.
    const bool eq = info.moduleAddress == kEqModule && info.regAddress == kRegEqIndex;
    const bool extension = info.moduleAddress == kExtensionModule && info.regAddress == kRegVolume;
    if (!eq && !extension)
        return;
    // A frame without data stores an empty block, so no bytes of an earlier answer remain.
    std::lock_guard lock(mutex_);
    (eq ? answers_.eqBlock : answers_.extensionBlock) = info.data.value_or(std::vector<std::uint8_t>{});
}

DownloadAnswers DownloadKeeper::answers() const {
    std::lock_guard lock(mutex_);
    return answers_;
}

void DownloadKeeper::setPort(std::string port) {
    std::lock_guard lock(mutex_);
    answers_.port = std::move(port);
}

void DownloadKeeper::sendEqBypassed(const EqBypassed& record) {
    if (!holding_)
        next_.sendEqBypassed(record);
}

void DownloadKeeper::sendEqPoints(const std::vector<EqPoint>& bands) {
    {
        // The lock ends with this inner block, so the next sink is called without mutex_ held and
        // may call answers() itself.
        std::lock_guard lock(mutex_);
        ++answers_.eqAnswers;
    }
    if (!holding_)
        next_.sendEqPoints(bands);
}

void DownloadKeeper::sendPresets(const Presets& record) {
    {
        std::lock_guard lock(mutex_);
        answers_.preset = static_cast<int>(record.presets);
        ++answers_.presetAnswers;
    }
    if (!holding_)
        next_.sendPresets(record);
}

void DownloadKeeper::sendVolume(const Volume& record) {
    {
        std::lock_guard lock(mutex_);
        ++answers_.extensionAnswers;
    }
    if (!holding_)
        next_.sendVolume(record);
}

void DownloadKeeper::sendDrcdre(const Crcdre& record) {
    if (!holding_)
        next_.sendDrcdre(record);
}

void DownloadKeeper::sendCompressor(const Compressor& record) {
    if (!holding_)
        next_.sendCompressor(record);
}

void DownloadKeeper::sendLimiter(const Limiter& record) {
    if (!holding_)
        next_.sendLimiter(record);
}

}  // namespace z83
