// The host's handling of the UI module's requests against any argument text. Whatever the text,
// the host must not stop, and every write it queues must carry an index the device has: a band
// 0 to 30, a filter type 0 to 7, a table position, a dynamics index within its range, a preset 0
// to 17 and a volume value 0 to 240. The not-found value never reaches the device.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "host/bridge/UiMessageSink.h"
#include "host/bridge/UiRequests.h"
#include "host/link/DeviceWriter.h"

namespace {

using fuzz_support::require;

void requireIndex(int value, int last) {
    require(value >= 0 && value <= last);
}

class CheckingWriter final : public z83::DeviceWriter {
public:
    void setEqEnable(bool) override {}
    void setEqGainIndex(int index, int type, int rate, int gain, int q, int s) override {
        requireIndex(index, 30);
        requireIndex(type, 7);
        requireIndex(rate, 361);
        requireIndex(gain, 180);
        requireIndex(q, 100);
        requireIndex(s, 24);
    }
    void setEqToDefault() override {}
    void setPresetsIndex(int preset) override { requireIndex(preset, 17); }
    void savePresetsIndex(int preset) override { requireIndex(preset, 17); }
    void setVolumeIndex(int volume) override { requireIndex(volume, 240); }
    void setDynamics(z83::DynamicsStageId stage, z83::DynamicsField field, int index) override {
        require(z83::dynamicsStage(stage).has(field));
        requireIndex(index, lastDynamicsIndex(stage, field));
    }

private:
    static int lastDynamicsIndex(z83::DynamicsStageId stage, z83::DynamicsField field) {
        switch (field) {
        case z83::DynamicsField::Attack:
            return 989;
        case z83::DynamicsField::Release:
        case z83::DynamicsField::Depth:
            return 30;
        case z83::DynamicsField::Threshold:
            return stage == z83::DynamicsStageId::Drcdre ? 40 : 51;
        case z83::DynamicsField::Ratio:
            return 40;
        }
        return -1;
    }
};

class NoMessages final : public z83::UiMessageSink {
public:
    void sendEqBypassed(const z83::EqBypassed&) override { std::abort(); }
    void sendEqPoints(const std::vector<z83::EqPoint>&) override { std::abort(); }
    void sendPresets(const z83::Presets&) override { std::abort(); }
    void sendVolume(const z83::Volume&) override { std::abort(); }
    void sendDrcdre(const z83::Crcdre&) override { std::abort(); }
    void sendCompressor(const z83::Compressor&) override { std::abort(); }
    void sendLimiter(const z83::Limiter&) override { std::abort(); }
    void sendExportTxtMessage() override { std::abort(); }
    void sendImportTxtMessage() override { std::abort(); }
};

using Request = void (z83::UiRequests::*)(std::string_view);

constexpr Request kRequests[] = {
    &z83::UiRequests::sendEqPointJsonToDevice,    &z83::UiRequests::sendEqBypassedJsonToDevice,
    &z83::UiRequests::sendPresetsJsonToDevice,    &z83::UiRequests::savePresetsJsonToDevice,
    &z83::UiRequests::sendVolumeJsonToDevice,     &z83::UiRequests::sendDrcdreJsonToDevice,
    &z83::UiRequests::sendCompressorJsonToDevice, &z83::UiRequests::sendLimiterJsonToDevice,
};

}  // namespace

// Input: one byte choosing the request (modulo 8), then the argument text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    CheckingWriter writer;
    NoMessages sink;
    z83::UiRequests requests(writer, sink);
    const std::string_view text = fuzz_support::bytesOf(data + 1, size - 1);
    (requests.*kRequests[data[0] % std::size(kRequests)])(text);
    return 0;
}
