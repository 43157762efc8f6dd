#pragma once

#include "ui/fit/MeasurementCorrection.h"
#include "ui/fit/TargetFit.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// What a fit did, in the same words in the panel's preview and in z83ctl: the panel hands in its
// catalogue's texts, z83ctl takes the English ones written here.
namespace dsp_panel::target_fit {

struct FitReport {
    int usedBands = 0;
    int bands = 0;
    FitErrors errors;
    // Set when the table was fitted as a measurement's correction.
    struct Measured {
        Level level;
        bool ownTarget = false;  // toward a target file rather than flat
        double neededBoostDb = 0;
        double limitDb = 0;
    };
    std::optional<Measured> measured;
};

FitReport reportOf(const FitResult& result, const std::optional<Detection>& measurement = {},
                   const std::optional<Correction>& correction = {}, bool ownTarget = false);

// Templates with %1, %2 for the numbers, as the catalogue writes them.
struct SummaryWords {
    std::string measurementFlat = "Measurement at %1 dB (%2): corrected toward a flat target";
    std::string measurementTarget = "Measurement at %1 dB (%2): corrected toward the target file";
    std::string midband = "200 Hz-2 kHz";
    std::string atOneKilohertz = "at 1 kHz";
    std::string errors = "Error from 20 Hz to 20 kHz: RMS %1 dB, largest %2 dB";
    std::string bands = "%1 of %2 bands used, in order of frequency; the other bands are set to 0 dB";
    std::string limited = "Needs up to %1 dB; limited to %2 dB";
};

// "%1", "%2" replaced by the arguments in one pass, so an argument holding "%2" stays as it is.
std::string filled(const std::string& text, std::initializer_list<std::string> arguments);
// Fixed decimals with "." whatever the locale; `sign` writes "+" before a positive value; never "-0.0".
std::string fixed(double value, int decimals, bool sign = false);

// The level as the summary and z83ctl's refusal write it: "+78.2 dB (200 Hz-2 kHz)".
std::string levelText(const Level& level, const SummaryWords& words = {});

// The lines: what the table was taken for (a measurement only), the errors, the bands used, and for a
// correction cut at its limit, how much it would have needed.
std::vector<std::string> summaryLines(const FitReport& report, const SummaryWords& words = {});

}  // namespace dsp_panel::target_fit
