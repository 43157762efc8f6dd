#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace dsp_panel {

// One equaliser band as the panel edits it. `type`: 0 peaking, 1 low shelf, 2 high shelf (3 to 7 are
// designed as well, see BiquadDesign); `freq` in Hz, `gain` in dB, `q`, and the shelf slope `s`.
struct Peq {
    // The slope every band has before the device's bands arrive; it lies off the slope ladder.
    static constexpr double kStartSlope = 10.0;

    std::int64_t type = 0;
    double freq = 0.0;
    double gain = 0.0;
    double q = 0.0;
    double s = 0.0;

    // One element of the host's band list. Throws DecodeError for a missing key or a value of the wrong
    // kind (a JSON integer for freq, gain, q or s is rejected; texts are rounded to the panel's decimals).
    static Peq fromJsonMap(const nlohmann::json& object);
    // A band of the host's record from its values, as fromJsonMap reads the record's text.
    static Peq fromRecord(std::int64_t type, double freq, double gain, double q, double s);
    // The host's whole band list; any bad element rejects the list.
    static std::vector<Peq> listFromJson(std::string_view text);

    friend bool operator==(const Peq&, const Peq&) = default;
};

// The bands are shared: a delayed send keeps the record it was given, even after the host has replaced
// the list, and sends that record's values as they are when its timer fires.
using PeqList = std::vector<std::shared_ptr<Peq>>;

}  // namespace dsp_panel
