#include "ui/model/DynamicsModels.h"

#include "ui/model/JsonDecode.h"

namespace dsp_panel {

namespace {
template <class Model>
Model decodeStage(std::string_view text) {
    const auto object = json_decode::parseObject(text);
    Model model;
    for (const DynamicsParameterInfo& parameter : dynamicsStage(Model::stage).parameters)
        model.*dynamicsField<Model>(parameter.param) =
            json_decode::doubleOrText(object, std::string(parameter.key).c_str());
    return model;
}
}  // namespace

LimiterModel LimiterModel::fromJson(std::string_view text) {
    return decodeStage<LimiterModel>(text);
}

CompressorModel CompressorModel::fromJson(std::string_view text) {
    return decodeStage<CompressorModel>(text);
}

DRCDRCModel DRCDRCModel::fromJson(std::string_view text) {
    return decodeStage<DRCDRCModel>(text);
}

}  // namespace dsp_panel
