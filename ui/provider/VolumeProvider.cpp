/*
 * Converts the volume between the panel's dB and the whole steps sent to the host. An edit enters
 * the throttle in dB and becomes a step number when it is sent, so the throttle compares dB
 * values. A received record resets the throttle before it is delivered, which drops a waiting
 * edit.
 */
#include "ui/provider/VolumeProvider.h"

#include "device/DeviceFacts.h"
#include "ui/model/StatusModels.h"
#include "ui/provider/ArgumentText.h"
#include "ui/util/DebugLog.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace dsp_panel {

namespace {
constexpr double kVolumeStep = 0.5;
constexpr double kVolumeAtZero = -120;
constexpr long kMaxVolumeValue = z83::device::kMaxVolumeValue;
}  // namespace

// Until the device's volume has arrived no value counts as already sent.
VolumeProvider::VolumeProvider(channel::BinaryMessenger& messenger, std::shared_ptr<TimerSource> timers)
    : BaseProvider(messenger, std::move(timers)),
      throttle_(
          std::numeric_limits<double>::quiet_NaN(),
          [this](std::chrono::milliseconds delay, std::function<void()> action) { after(delay, std::move(action)); },
          [this](double volume, std::function<void()> done) {
              // Rounded first and then clamped: -20.3 dB gives 99.7 / 0.5 = 199.4, so step 199
              // (-20.5 dB) is sent, and a volume below -120 dB gives 0.
              const long value = std::clamp(std::lround((volume - kVolumeAtZero) / kVolumeStep), 0L, kMaxVolumeValue);
              debugLog("Volume set {volume: " + std::to_string(value) + "}");
              invokeAndWait("update/volume", argument_text::volume(static_cast<int>(value)), std::move(done));
          }) {
    bindChannel();
}

void VolumeProvider::sendVolume(double volume) {
    // The throttle starts at NaN, which equals no number, so the first volume set passes its
    // comparison even before a record has arrived.
    throttle_.send(volume);
}

void VolumeProvider::bindChannel() {
    bindMessage("com.tarn.dsp.update.volume", "Volume Provider receive : ", [this](const std::string& text) {
        const auto volume = Volume::fromJson(text);
        throttle_.reset(volume.volume);
        deliver(volume);
    });
}

}  // namespace dsp_panel
