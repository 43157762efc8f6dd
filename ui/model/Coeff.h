#pragma once

namespace dsp_panel {

// One second-order section: numerator b0 + b1·z⁻¹ + b2·z⁻², denominator a0 + a1·z⁻¹ + a2·z⁻².
// BiquadDesign divides everything by the raw a0, so a0 is 1.0.
struct Coeff {
    double b0 = 1.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double a0 = 1.0;
    double a1 = 0.0;
    double a2 = 0.0;

    friend bool operator==(const Coeff&, const Coeff&) = default;
};

}  // namespace dsp_panel
