#pragma once

#include "measure/Reason.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A measurement microphone's calibration file: its deviation from flat at each frequency, and perhaps
// its sensitivity, which makes the measured levels absolute (dB SPL) instead of relative (dBFS).
//
// Forms read (numbers with "." as the decimal point, whatever the locale):
//   - a header line holding "Sens Factor =<dB>dB" (quoted or not, perhaps with ", SERNO: <serial>" and
//     other fields): the microphone gives -18 dBFS + <dB> for 94 dB SPL (1 Pa), the USB measurement
//     microphones' convention;
//   - a line "*<Hz>Hz <dB>" (such as "*1000Hz -38.6"): the microphone gives <dB> dBFS for 94 dB SPL at
//     that frequency;
//   - rows of two or three numbers (frequency in Hz, deviation in dB, phase in degrees) separated by
//     blanks, tabs, commas or semicolons, anywhere after such a header or without one.
// Blank lines, comment lines ("*" not followed by a number and "Hz", "#", "//", ";") and a header line of
// words before the first row are skipped.
namespace z83::measure {

inline constexpr std::int64_t kMaxCalibrationFileBytes = 1024 * 1024;
// The most a calibration may raise a frequency, in dB: a dip in the microphone's own response is not
// made up for beyond this.
inline constexpr double kMaxCalibrationBoostDb = 20;

struct Calibration {
    std::vector<double> frequencies;        // Hz, strictly increasing, at least one
    std::vector<double> deviationDb;        // what the microphone adds at each frequency
    std::vector<double> phaseDegrees;       // empty, or one a frequency
    std::optional<double> sensitivityDbfs;  // dBFS for 94 dB SPL; with one, levels are dB SPL
    std::string serial;                     // the "SERNO:" field, when given
};

enum class CalibrationReadError {
    TooLarge,       // more than kMaxCalibrationFileBytes
    NotText,        // bytes that no text file holds (NUL, other control bytes)
    Empty,          // no row
    BadRow,         // a line that is neither a comment nor a row of two or three numbers; `line`
    BadValue,       // a frequency not above 0 or above 1 MHz, a deviation beyond ±100 dB; `line`
    NotIncreasing,  // a frequency not above the one before; `line`
    ColumnCount,    // a row with another number of fields than the first row; `line`
};

struct CalibrationReadFailure {
    CalibrationReadError error = CalibrationReadError::Empty;
    int line = 0;  // 1-based; 0 for the whole file

    friend bool operator==(const CalibrationReadFailure&, const CalibrationReadFailure&) = default;
};

// Reads a calibration file's bytes; the first fault in file order is the answer.
std::variant<Calibration, CalibrationReadFailure> readCalibration(std::string_view bytes);

// Why a file named `fileName` was refused, and that reason in English ("mic.txt, line 12: ... ").
Reason calibrationReason(const CalibrationReadFailure& failure, std::string_view fileName);
std::string calibrationFailureMessage(const CalibrationReadFailure& failure, std::string_view fileName);

// Reads the file at `path` (at most kMaxCalibrationFileBytes of it); the reason naming the file (and the
// line) when it cannot be read or is refused.
std::variant<Calibration, Reason> loadCalibration(const std::filesystem::path& path);

// What to add to a measured level at `frequency` (dB): minus the deviation, interpolated linearly in log
// frequency and held at the ends, never above kMaxCalibrationBoostDb.
double calibrationCorrectionDb(const Calibration& calibration, double frequency);
// What to add to a measured phase at `frequency` (degrees): minus the file's phase, 0 without one.
double calibrationCorrectionDegrees(const Calibration& calibration, double frequency);

}  // namespace z83::measure
