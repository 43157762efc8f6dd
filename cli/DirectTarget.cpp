#include "cli/DirectTarget.h"

#include <cstdint>

#include "host/protocol/DynamicsStages.h"
#include "host/records/EqPoint.h"
#include "ui/model/DynamicsStage.h"
#include "ui/model/PeqPostList.h"
#include "ui/util/EqFileReader.h"

namespace z83::cli {

namespace {

using dsp_panel::DynamicsParam;
using dsp_panel::DynamicsStage;

// The panel's stages and the host's come in the same order.
static_assert(static_cast<int>(DynamicsStage::Drcdre) == static_cast<int>(DynamicsStageId::Drcdre) &&
              static_cast<int>(DynamicsStage::Compressor) == static_cast<int>(DynamicsStageId::Compressor) &&
              static_cast<int>(DynamicsStage::Limiter) == static_cast<int>(DynamicsStageId::Limiter));

void sendBand(UiRequests& requests, int index, const dsp_panel::Peq& band) {
    requests.sendEqPoint(index, EqPoint{static_cast<std::int32_t>(band.type), band.freq, band.gain, band.q, band.s});
}

// One dynamics value, as the panel's provider names it: its stage and its key ("threshold", "attack", ...).
void sendDynamicsValue(UiRequests& requests, DynamicsStage stage, std::string_view key, double value) {
    if (const auto field = dynamicsFieldNamed(key))
        requests.sendDynamics(static_cast<DynamicsStageId>(stage), *field, static_cast<float>(value));
}

// The XML file's values, sent as the panel's controllers send them.
class RequestFileTarget final : public dsp_panel::EqFileTarget {
public:
    explicit RequestFileTarget(UiRequests& requests) : requests_(requests) {}

    void setBypassed(bool bypassed) override { requests_.sendEqBypassed(bypassed); }
    void setPeq(const dsp_panel::Peq& band, int index) override { sendBand(requests_, index, band); }
    // The tool does not know the device's slopes; a slope off the ladder in the file reads as the ladder's first.
    double slopeOf(int) const override { return dsp_panel::PeqPostList::eq_s_list().front(); }
    void setDynamics(DynamicsStage stage, DynamicsParam param, double value) override {
        if (const auto* field = dsp_panel::findParameter(dsp_panel::dynamicsStage(stage), param))
            sendDynamicsValue(requests_, stage, field->key, value);
    }

private:
    UiRequests& requests_;
};

}  // namespace

void DirectTarget::setBand(int index, const dsp_panel::Peq& band) {
    sendBand(session_.requests(), index, band);
}

void DirectTarget::setVolume(int value) {
    session_.requests().sendVolume(value);
}

void DirectTarget::setBypass(bool on) {
    session_.requests().sendEqBypassed(on);
}

void DirectTarget::setDynamics(DynamicsStage stage, std::string_view key, double value) {
    sendDynamicsValue(session_.requests(), stage, key, value);
}

void DirectTarget::selectPreset(int preset) {
    session_.requests().sendPreset(preset);
}

void DirectTarget::savePreset(int preset) {
    session_.requests().savePreset(preset);
}

void DirectTarget::resetBands() {
    session_.requests().sendResetToDevice();
}

void DirectTarget::importXml(const std::string&, const std::string& bytes) {
    RequestFileTarget target(session_.requests());
    dsp_panel::readEqFile(bytes, target);
}

void DirectTarget::importText(const std::string&, const std::vector<dsp_panel::Peq>& bands, std::optional<int> volume) {
    for (std::size_t i = 0; i < bands.size(); ++i)
        setBand(static_cast<int>(i), bands[i]);
    if (volume)
        setVolume(*volume);
}

}  // namespace z83::cli
