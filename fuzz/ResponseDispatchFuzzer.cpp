// The response dispatch against any decoded frame, and the UI module's decoders against what it
// sends: whatever the device answers, every text the host puts on a channel must be one the panel
// reads (no rejected message, no value outside the device's tables), and an equaliser answer gives
// one band per whole 10-byte record.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "host/bridge/ResponseDispatch.h"
#include "host/bridge/UiMessageSink.h"
#include "host/protocol/CommandInfo.h"
#include "host/records/DynamicsRecord.h"
#include "host/records/EqBypassed.h"
#include "host/records/EqPoint.h"
#include "host/records/Presets.h"
#include "host/records/Volume.h"
#include "ui/model/DynamicsModels.h"
#include "ui/model/JsonDecode.h"
#include "ui/model/Peq.h"
#include "ui/model/StatusModels.h"

namespace {

using fuzz_support::require;

bool within(double value, double low, double high) {
    return std::isfinite(value) && value >= low && value <= high;
}

// Decodes each text as the panel's channel clients do; a DecodeError escapes and is a finding.
class PanelSide final : public z83::UiMessageSink {
public:
    std::size_t bandLists = 0;
    std::size_t bands = 0;

    void sendEqBypassed(const z83::EqBypassed& record) override {
        const auto decoded = dsp_panel::EqBypassed::fromJson(record.toJsonString());
        require(decoded.eqBypassed == 0 || decoded.eqBypassed == 1);
    }
    void sendEqPoints(const std::vector<z83::EqPoint>& points) override {
        ++bandLists;
        const auto list = dsp_panel::Peq::listFromJson(z83::eqPointsJsonString(points));
        require(list.size() == points.size());
        for (const auto& band : list) {
            require(within(band.freq, 19.7, 20600.0) && within(band.gain, -24.0, 12.0));
            require(within(band.q, 0.4, 128.0) && within(band.s, 0.4, 1.6));
        }
        bands += list.size();
    }
    void sendPresets(const z83::Presets& record) override {
        require(within(dsp_panel::Presets::fromJson(record.toJsonString()).presets, 0, 65535));
    }
    void sendVolume(const z83::Volume& record) override {
        require(within(dsp_panel::Volume::fromJson(record.toJsonString()).volume, -120.0, 32647.5));
    }
    void sendDrcdre(const z83::Crcdre& record) override {
        const auto decoded = dsp_panel::DRCDRCModel::fromJson(record.toJsonString());
        require(within(decoded.ratio, 1.0, 100.0));
    }
    void sendCompressor(const z83::Compressor& record) override {
        const auto decoded = dsp_panel::CompressorModel::fromJson(record.toJsonString());
        require(within(decoded.ratio, 1.0, 100.0));
    }
    void sendLimiter(const z83::Limiter& record) override { dsp_panel::LimiterModel::fromJson(record.toJsonString()); }
    void sendExportTxtMessage() override { std::abort(); }
    void sendImportTxtMessage() override { std::abort(); }
};

}  // namespace

// Input: read/write code, module, register (module and register taken modulo 4, so the state answers
// are common), then the payload.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    z83::CommandInfo info;
    info.readWrite = data[0];
    info.moduleAddress = data[1] % 4;
    info.regAddress = data[2] % 4;
    if (size > 3)
        info.data = z83::Bytes(data + 3, data + size);

    PanelSide panel;
    z83::ResponseDispatch dispatch(panel);
    dispatch.onUpdateCommandInfo(info);

    const std::size_t payload = size - 3;
    if (info.moduleAddress == 1 && info.regAddress == 0) {
        require(panel.bandLists == 1);
        require(panel.bands == (payload < 4 ? 0 : (payload - 4) / 10));
    } else {
        require(panel.bandLists == 0);
    }
    return 0;
}
