#include "cli/DirectTarget.h"

#include <array>

#include <nlohmann/json.hpp>

#include "ui/model/DynamicsStage.h"
#include "ui/model/PeqPostList.h"
#include "ui/util/EqFileReader.h"

namespace z83::cli {

namespace {

using dsp_panel::DynamicsParam;
using dsp_panel::DynamicsStage;

void sendBand(UiRequests& requests, int index, const dsp_panel::Peq& band) {
    nlohmann::ordered_json request{{"index", index},    {"type", band.type}, {"freq", band.freq},
                                   {"gain", band.gain}, {"q", band.q},       {"s", band.s}};
    requests.sendEqPointJsonToDevice(request.dump());
}

void sendBypass(UiRequests& requests, bool on) {
    requests.sendEqBypassedJsonToDevice(nlohmann::json{{"eqBypassed", on ? 1 : 0}}.dump());
}

// Sends one dynamics value as the panel's provider does: {"type": key, "value": v} to the stage's request.
void sendDynamicsValue(UiRequests& requests, DynamicsStage stage, std::string_view key, double value) {
    static constexpr std::array kSends{&UiRequests::sendDrcdreJsonToDevice, &UiRequests::sendCompressorJsonToDevice,
                                       &UiRequests::sendLimiterJsonToDevice};
    const std::string request = nlohmann::ordered_json{{"type", std::string(key)}, {"value", value}}.dump();
    (requests.*kSends[static_cast<std::size_t>(stage)])(request);
}

// The XML file's values, sent as the panel's controllers send them.
class RequestFileTarget final : public dsp_panel::EqFileTarget {
public:
    explicit RequestFileTarget(UiRequests& requests) : requests_(requests) {}

    void setBypassed(bool bypassed) override { sendBypass(requests_, bypassed); }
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
    session_.requests().sendVolumeJsonToDevice(nlohmann::json{{"volume", value}}.dump());
}

void DirectTarget::setBypass(bool on) {
    sendBypass(session_.requests(), on);
}

void DirectTarget::setDynamics(DynamicsStage stage, std::string_view key, double value) {
    sendDynamicsValue(session_.requests(), stage, key, value);
}

void DirectTarget::selectPreset(int preset) {
    session_.requests().sendPresetsJsonToDevice(nlohmann::json{{"presets", preset}}.dump());
}

void DirectTarget::savePreset(int preset) {
    session_.requests().savePresetsJsonToDevice(nlohmann::json{{"presets", preset}}.dump());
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
