#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "measure/Reason.h"
#include "measure/Response.h"

// A measurement on disk: the text table that the fit and the library read (and room measurement
// programs and AutoEq-style scripts too), and the impulse response as a WAV file. Every write goes to a
// temporary file in the same folder that is renamed over the target only when complete, so a failed
// write leaves no half file.
namespace z83::measure {

struct MeasurementInfo {
    std::string output;       // the node that played
    std::string input;        // the node that recorded
    std::string sweep;        // e.g. "standard, 5.5 s, 10-22800 Hz, -12 dBFS RMS, 1 sweep"
    std::string calibration;  // the file's name, or "none"
    std::string date;         // ISO 8601
    std::string smoothing;    // smoothingName()
    bool absolute = false;    // levels in dB SPL, else dBFS
};

// The table's text: "*" comment lines naming each field of `info` and the level's unit, a header line
// "Freq(Hz) SPL(dB) Phase(degrees)", then one row a frequency (blank-separated, numbers written without
// the locale: frequency with 3 decimals, level and phase with 2).
std::string measurementTableText(const Curve& curve, const MeasurementInfo& info);

// Writes the table to `path`; why not on failure.
std::optional<Reason> writeMeasurementTable(const std::filesystem::path& path, const Curve& curve,
                                            const MeasurementInfo& info);

// Writes `samples` as a mono 32-bit float WAV file at `sampleRate` (libsndfile); why not on failure.
std::optional<Reason> writeImpulseWav(const std::filesystem::path& path, const std::vector<float>& samples,
                                      int sampleRate);

}  // namespace z83::measure
