/*
 * Turns the JSON records sent by the host into the small structs the screens use. Each fromJson
 * parses the text into an object and takes its numbers out of text values through json_decode. A
 * missing port or an unknown link state throws DecodeError, while the other fields of a link
 * record fall back to defaults. No state is kept between calls.
 */
#include "ui/model/StatusModels.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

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
    // The port is checked before the code is read, so a record with both wrong reports the port.
    if (port == object.end() || !port->is_string())
        throw DecodeError("port is not a text");
    return {json_decode::requireIntegerText(object, "code"), port->get<std::string>()};
}

LinkStatus LinkStatus::fromJson(std::string_view text) {
    static constexpr std::pair<std::string_view, State> kStates[] = {
        {"searching", State::searching},        {"greeting", State::greeting},
        {"connected", State::connected},        {"no_such_port", State::noSuchPort},
        {"permission", State::permission},      {"busy", State::busy},
        {"not_answering", State::notAnswering}, {"lost", State::lost},
        {"unreadable", State::unreadable},      {"disconnected", State::disconnected},
    };
    const auto object = json_decode::parseObject(text);
    // A field that is missing or not a text reads as empty, so older or shorter records still
    // decode.
    const auto textOf = [&](const char* key) {
        const auto it = object.find(key);
        return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    LinkStatus status;
    const std::string state = textOf("state");
    const auto known =
        std::find_if(std::begin(kStates), std::end(kStates), [&](const auto& entry) { return entry.first == state; });
    // A missing state arrives here as the empty text, matches no entry and throws too.
    // State::unknown has no entry, so it is only the value before decoding.
    if (known == std::end(kStates))
        throw DecodeError("unknown link state \"" + state + "\"");
    status.state = known->second;
    status.port = textOf("port");
    status.patterns = textOf("patterns");
    status.simulator = textOf("simulator") == "1";
    // Without a retry text retrySeconds stays 0; the parser is not given an empty text.
    if (const std::string retry = textOf("retry"); !retry.empty())
        status.retrySeconds = json_decode::parseIntegerText(retry);
    return status;
}

Volume Volume::fromJson(std::string_view text) {
    return {json_decode::requireDoubleText(json_decode::parseObject(text), "volume")};
}

Presets Presets::fromJson(std::string_view text) {
    // The host writes the number as a decimal text; a fraction is cut off, as it always was.
    const double value = json_decode::requireDoubleText(json_decode::parseObject(text), "presets");
    // Casting a double outside int's range is undefined, so the range is checked first. The limits
    // lie one beyond int's because the cast cuts the fraction off: 2147483647.5 passes and becomes
    // 2147483647, 2147483648 is refused. The negated form also refuses NaN, for which both
    // comparisons are false.
    if (!(value > std::numeric_limits<int>::min() - 1.0 && value < std::numeric_limits<int>::max() + 1.0))
        throw DecodeError("value of presets is out of range");
    return {static_cast<int>(value)};
}

}  // namespace dsp_panel
