#include "ui/eqtext/ParametricEqWriter.h"

#include "ui/util/Headroom.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace dsp_panel::parametric_eq {

namespace {

// `decimals` digits after the point, or the shortest text that reads back the same; never an exponent.
std::string numberText(double value, std::optional<int> decimals) {
    std::array<char, 64> buffer{};
    const auto result =
        decimals
            ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, *decimals)
            : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    std::string text(buffer.data(), result.ptr);
    return text == "-0.0" || text == "-0.00" ? text.substr(1) : text;
}

// The filter name for a band type, and whether its gain is written. Indexed by type (see BiquadDesign).
struct TypeName {
    std::string_view name;
    bool hasGain;
};
constexpr std::array<TypeName, 8> kTypeNames{{{"PK", true},
                                              {"LSC", true},
                                              {"HSC", true},
                                              {"LPQ", false},
                                              {"HPQ", false},
                                              {"BP", false},
                                              {"NO", false},
                                              {"AP", false}}};

std::string filterLine(const Peq& band, std::size_t number) {
    const bool known = band.type >= 0 && static_cast<std::size_t>(band.type) < kTypeNames.size();
    // A type the graph does not design is a flat section: a flat peaking filter says the same.
    const TypeName type = known ? kTypeNames[static_cast<std::size_t>(band.type)] : kTypeNames[0];
    const double gain = known ? band.gain : 0.0;
    std::string line = "Filter " + std::to_string(number) + ": ON " + std::string(type.name) + " Fc " +
                       numberText(band.freq, std::nullopt) + " Hz";
    if (type.hasGain)
        line += " Gain " + numberText(gain, 1) + " dB";
    line += " Q " + numberText(band.q, 2) + "\n";
    return line;
}

}  // namespace

std::string writeParametricEq(const std::vector<Peq>& bands) {
    // The preamp the bands need, as PC equalisers expect it, rounded down to the line's 0.1 dB so the
    // file never asks for less headroom than its bands take.
    const double preamp = std::floor(headroom::neededPreamp(bands) * 10 + 1e-9) / 10;
    std::string text = "Preamp: " + numberText(preamp == 0 ? 0.0 : preamp, 1) + " dB\n";
    for (std::size_t i = 0; i < bands.size(); ++i)
        text += filterLine(bands[i], i + 1);
    return text;
}

}  // namespace dsp_panel::parametric_eq
