/*
 * Builds equaliser bands from JSON or from raw record values. fromRecord imitates the text route,
 * so a band comes out the same whether its values arrive as six-decimal texts or as doubles.
 */
#include "ui/model/Peq.h"

#include "ui/model/JsonDecode.h"

namespace dsp_panel {

namespace {

// The panel's decimals: frequency and gain to one, Q and slope to two.
constexpr int kFreqDecimals = 1;
constexpr int kGainDecimals = 1;
constexpr int kQDecimals = 2;
constexpr int kSlopeDecimals = 2;

}  // namespace

Peq Peq::fromJsonMap(const nlohmann::json& object) {
    // Without this test, find on another JSON kind would report a missing key instead of the real
    // cause.
    if (!object.is_object())
        throw DecodeError("band is not a JSON object");
    Peq band;
    band.type = json_decode::integerOrText(object, "type");
    band.freq = json_decode::doubleOrRoundedText(object, "freq", kFreqDecimals);
    band.gain = json_decode::doubleOrRoundedText(object, "gain", kGainDecimals);
    band.q = json_decode::doubleOrRoundedText(object, "q", kQDecimals);
    band.s = json_decode::doubleOrRoundedText(object, "s", kSlopeDecimals);
    return band;
}

Peq Peq::fromRecord(std::int64_t type, double freq, double gain, double q, double s) {
    using json_decode::recordValue;
    using json_decode::roundToDecimals;
    // Both roundings are needed: a gain of 0.0499999996 becomes 0.050000 and then 0.1, while one
    // rounding to a single decimal would give 0.0.
    return {type, roundToDecimals(recordValue(freq), kFreqDecimals), roundToDecimals(recordValue(gain), kGainDecimals),
            roundToDecimals(recordValue(q), kQDecimals), roundToDecimals(recordValue(s), kSlopeDecimals)};
}

std::vector<Peq> Peq::listFromJson(std::string_view text) {
    std::vector<Peq> bands;
    // The loop keeps the parsed temporary alive until it ends. An empty array gives an empty list.
    for (const auto& element : json_decode::parseArray(text))
        bands.push_back(fromJsonMap(element));
    return bands;
}

}  // namespace dsp_panel
