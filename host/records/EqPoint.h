#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace z83 {

// One equaliser band in display units. Its band index is its position in the band list.
struct EqPoint {
    std::int32_t type = 0;  // filter type code as the device stores it
    double freq = 0;        // Hz
    double gain = 0;        // dB
    double q = 0;
    double s = 0;  // shelf slope

    std::string toJsonString() const;
    // "EqPoint type : %d, freq : %f, gain : %f, q : %f, s : %f" to the diagnostic log.
    void print() const;
};

// The whole equaliser as the UI receives it: "[" + the bands' texts joined by ", " + "]".
std::string eqPointsJsonString(const std::vector<EqPoint>& points);

}  // namespace z83
