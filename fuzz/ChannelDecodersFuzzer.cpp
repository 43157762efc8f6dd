// The UI module's decoders of the host's channel texts against any text. A text either decodes or
// is rejected with DecodeError, which the channel clients turn into "keep the previous state";
// any other exception, a crash or a sanitizer report is a finding. A band list that decodes holds
// finite numbers only, since the graph and the number controls compute with them.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "ui/model/DynamicsModels.h"
#include "ui/model/JsonDecode.h"
#include "ui/model/Peq.h"
#include "ui/model/StatusModels.h"

namespace {

using fuzz_support::require;

bool finite(double value) {
    return std::isfinite(value);
}

void decodeBandList(std::string_view text) {
    for (const auto& band : dsp_panel::Peq::listFromJson(text))
        require(finite(band.freq) && finite(band.gain) && finite(band.q) && finite(band.s));
}

void decodeBypass(std::string_view text) {
    dsp_panel::EqBypassed::fromJson(text);
}
void decodeStatus(std::string_view text) {
    dsp_panel::DeviceStatus::fromJson(text);
}
void decodeVolume(std::string_view text) {
    require(finite(dsp_panel::Volume::fromJson(text).volume));
}
void decodePresets(std::string_view text) {
    require(finite(dsp_panel::Presets::fromJson(text).presets));
}

void decodeLimiter(std::string_view text) {
    const auto record = dsp_panel::LimiterModel::fromJson(text);
    require(finite(record.attack) && finite(record.release) && finite(record.threshold));
}

void decodeCompressor(std::string_view text) {
    const auto record = dsp_panel::CompressorModel::fromJson(text);
    require(finite(record.attack) && finite(record.release) && finite(record.threshold) && finite(record.ratio));
}

void decodeDrcdre(std::string_view text) {
    const auto record = dsp_panel::DRCDRCModel::fromJson(text);
    require(finite(record.attack) && finite(record.release) && finite(record.threshold) && finite(record.ratio) &&
            finite(record.depth));
}

using Decoder = void (*)(std::string_view);

constexpr Decoder kDecoders[] = {decodeBandList, decodeBypass,  decodeStatus,     decodeVolume,
                                 decodePresets,  decodeLimiter, decodeCompressor, decodeDrcdre};

}  // namespace

// Input: one byte choosing the channel (modulo 8), then the message text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view text = fuzz_support::bytesOf(data + 1, size - 1);
    try {
        kDecoders[data[0] % std::size(kDecoders)](text);
    } catch (const dsp_panel::DecodeError&) {}
    return 0;
}
