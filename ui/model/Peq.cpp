#include "ui/model/Peq.h"

#include "ui/model/JsonDecode.h"

namespace dsp_panel {

Peq Peq::fromJsonMap(const nlohmann::json& object) {
    if (!object.is_object())
        throw DecodeError("band is not a JSON object");
    Peq band;
    band.type = json_decode::integerOrText(object, "type");
    band.freq = json_decode::doubleOrRoundedText(object, "freq", 1);
    band.gain = json_decode::doubleOrRoundedText(object, "gain", 1);
    band.q = json_decode::doubleOrRoundedText(object, "q", 2);
    band.s = json_decode::doubleOrRoundedText(object, "s", 2);
    return band;
}

std::vector<Peq> Peq::listFromJson(std::string_view text) {
    std::vector<Peq> bands;
    for (const auto& element : json_decode::parseArray(text))
        bands.push_back(fromJsonMap(element));
    return bands;
}

}  // namespace dsp_panel
