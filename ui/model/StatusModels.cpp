#include "ui/model/StatusModels.h"

#include "ui/model/JsonDecode.h"

namespace dsp_panel {

EqBypassed EqBypassed::fromJson(std::string_view text) {
    return {json_decode::requireIntegerText(json_decode::parseObject(text), "eqBypassed")};
}

DeviceStatus DeviceStatus::fromJson(std::string_view text) {
    return {json_decode::requireIntegerText(json_decode::parseObject(text), "deviceStatus")};
}

Volume Volume::fromJson(std::string_view text) {
    return {json_decode::requireDoubleText(json_decode::parseObject(text), "volume")};
}

Presets Presets::fromJson(std::string_view text) {
    return {json_decode::requireDoubleText(json_decode::parseObject(text), "presets")};
}

}  // namespace dsp_panel
