#pragma once

#include <string>

namespace dsp_panel {

// A double in the shortest positional decimal form that reads back to the same double, with at least one
// digit after the point: 1000.0, -3.4, 0.71, 1e-7 as 0.0000001. Never an exponent, so every reader of the
// method-call arguments and every log line shows the same digits. Not-a-number and infinities give "null",
// the only JSON a non-finite value can take.
std::string doubleText(double value);

}  // namespace dsp_panel
