#include "ui/model/DynamicsModels.h"

#include "ui/model/JsonDecode.h"

namespace dsp_panel {

using json_decode::doubleOrText;

LimiterModel LimiterModel::fromJson(std::string_view text) {
    const auto object = json_decode::parseObject(text);
    LimiterModel model;
    model.attack = doubleOrText(object, "attack");
    model.release = doubleOrText(object, "release");
    model.threshold = doubleOrText(object, "threshold");
    return model;
}

CompressorModel CompressorModel::fromJson(std::string_view text) {
    const auto object = json_decode::parseObject(text);
    CompressorModel model;
    model.attack = doubleOrText(object, "attack");
    model.release = doubleOrText(object, "release");
    model.threshold = doubleOrText(object, "threshold");
    model.ratio = doubleOrText(object, "ratio");
    return model;
}

DRCDRCModel DRCDRCModel::fromJson(std::string_view text) {
    const auto object = json_decode::parseObject(text);
    DRCDRCModel model;
    model.attack = doubleOrText(object, "attack");
    model.release = doubleOrText(object, "release");
    model.threshold = doubleOrText(object, "threshold");
    model.ratio = doubleOrText(object, "ratio");
    model.depth = doubleOrText(object, "depth");
    return model;
}

}  // namespace dsp_panel
