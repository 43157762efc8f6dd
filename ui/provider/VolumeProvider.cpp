#include "ui/provider/VolumeProvider.h"

#include "ui/model/StatusModels.h"
#include "ui/provider/ArgumentText.h"
#include "ui/util/DebugLog.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace dsp_panel {

VolumeProvider::VolumeProvider(channel::BinaryMessenger& messenger, std::shared_ptr<TimerSource> timers)
    : BaseProvider(messenger, std::move(timers)) {
    bindChannel();
}

namespace {
constexpr double kVolumeStep = 0.5;
constexpr double kVolumeAtZero = -120;
constexpr long kMaxVolumeValue = 240;
}  // namespace

void VolumeProvider::sendVolume(double volume) {
    const long value = std::clamp(std::lround((volume - kVolumeAtZero) / kVolumeStep), 0L, kMaxVolumeValue);
    debugLog("Volume set {volume: " + std::to_string(value) + "}");
    invoke("update/volume", ArgumentText::volume(static_cast<int>(value)));
}

void VolumeProvider::bindChannel() {
    bindMessage("com.tarn.dsp.update.volume", "Volume Provider receive : ", [this](const std::string& text) {
        const auto volume = Volume::fromJson(text);
        deliver(volume);
    });
}

}  // namespace dsp_panel
