#pragma once

#include <cstdint>

namespace dsp_panel {

// A band's filter; the numbers are the device's and the records' `type`.
enum class FilterType : std::int64_t {
    Peaking = 0,
    LowShelf = 1,
    HighShelf = 2,
    LowPass = 3,
    HighPass = 4,
    BandPass = 5,  // 0 dB peak
    Notch = 6,
    AllPass = 7,
};

}  // namespace dsp_panel
