#pragma once

#include "ui/model/Peq.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace dsp_panel {

// The texts of the method-call arguments sent to the host.
namespace argument_text {

// Compact JSON (no blanks), keys in insertion order, integers plain, doubles as doubleText
// (shortest positional form with at least one decimal: 1000.0, -3.4, 1e-7 as 0.0000001).
std::string compactJson(const nlohmann::ordered_json& value);

// {"index":3,"type":0,"freq":40.1,"gain":-2.4,"q":1.0,"s":10.0}
std::string band(int index, const Peq& peq);
// {"type":"release","value":16.0}
std::string dynamics(std::string_view parameter, double value);
// {"eqBypassed":1}
std::string bypassed(bool isBypassed);
// {"volume":200}: the device's volume value (0 is -120 dB, 240 is 0 dB), not dB.
std::string volume(int deviceValue);
// {"presets": 3.0}: the host reads a number with a point, written with a blank after the colon.
std::string presets(int value);

}  // namespace argument_text

}  // namespace dsp_panel
