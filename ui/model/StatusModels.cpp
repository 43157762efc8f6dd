#include "ui/model/StatusModels.h"

#include "ui/model/JsonDecode.h"

namespace dsp_panel {

EqBypassed EqBypassed::fromJson(std::string_view text) {
    return {json_decode::requireIntegerText(json_decode::parseObject(text), "eqBypassed")};
}

DeviceStatus DeviceStatus::fromJson(std::string_view text) {
    return {json_decode::requireIntegerText(json_decode::parseObject(text), "deviceStatus")};
}

PortProblem PortProblem::fromJson(std::string_view text) {
    const auto object = json_decode::parseObject(text);
    const auto port = object.find("port");
    if (port == object.end() || !port->is_string())
        throw DecodeError("port is not a text");
    return {json_decode::requireIntegerText(object, "code"), port->get<std::string>()};
}

Volume Volume::fromJson(std::string_view text) {
    return {json_decode::requireDoubleText(json_decode::parseObject(text), "volume")};
}

Presets Presets::fromJson(std::string_view text) {
    return {json_decode::requireDoubleText(json_decode::parseObject(text), "presets")};
}

}  // namespace dsp_panel
