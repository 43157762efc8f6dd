/*
 * Fills the three stage models from JSON text or from raw record values. Both routes turn a
 * parameter into a member pointer through dynamicsField, so the stage's parameter table or
 * kRecordOrder decides which fields are written.
 */
#include "ui/model/DynamicsModels.h"

#include "ui/model/JsonDecode.h"

namespace dsp_panel {

namespace {
template <class Model>
Model decodeStage(std::string_view text) {
    const auto object = json_decode::parseObject(text);
    Model model;
    // Each row of the stage's table must name a field the model has, as the pointer is used here
    // without a null test.
    for (const DynamicsParameterInfo& parameter : dynamicsStage(Model::kStage).parameters)
        model.*dynamicsField<Model>(parameter.param) =
            json_decode::doubleOrText(object, std::string(parameter.key).c_str());
    return model;
}
}  // namespace

template <class Model>
Model dynamicsFromRecord(const std::array<double, kRecordOrder.size()>& values) {
    Model model;
    for (std::size_t i = 0; i < kRecordOrder.size(); ++i) {
        // Null for a parameter the model lacks: LimiterModel skips positions 3 and 4, ratio and
        // depth.
        if (const auto field = dynamicsField<Model>(kRecordOrder[i]))
            model.*field = json_decode::recordValue(values[i]);
    }
    return model;
}

template LimiterModel dynamicsFromRecord<LimiterModel>(const std::array<double, kRecordOrder.size()>&);
template CompressorModel dynamicsFromRecord<CompressorModel>(const std::array<double, kRecordOrder.size()>&);
template DRCDRCModel dynamicsFromRecord<DRCDRCModel>(const std::array<double, kRecordOrder.size()>&);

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
