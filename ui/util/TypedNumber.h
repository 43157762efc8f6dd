#pragma once

#include <optional>
#include <string_view>

namespace dsp_panel {

// What may follow the number a person types into a field.
struct TypedUnit {
    // The field's unit ("Hz", "dB", "ms", "x"); matched ignoring case, with or without blanks before it.
    std::string_view symbol;
    // Whether a "k" may stand before the unit, or alone, for a thousand ("1k", "1.5 kHz").
    bool kilo = false;
};

// Reads what a person typed: blanks around, an optional sign ("+3", "-3", and the typographic minus
// of pasted text), digits with one decimal point, which may be a comma ("1,5", as typed under a
// decimal-comma locale), an optional exponent, then optionally the unit. Digit groups ("1,000.5"), a
// second separator, blanks inside the number, another unit and non-finite values read as nothing.
std::optional<double> readTypedNumber(std::string_view text, const TypedUnit& unit = {});

}  // namespace dsp_panel
