#pragma once

#include <optional>
#include <vector>

// A response on a log frequency grid: level in dB and phase in degrees at each frequency.
namespace z83::measure {

struct Curve {
    std::vector<double> frequencies;  // Hz, increasing
    std::vector<double> db;
    std::vector<double> phaseDegrees;  // (-180, 180]
};

// Points per octave of the analysis grid (finer than the 1/48 octave of the finest smoothing).
inline constexpr int kGridPointsPerOctave = 96;
inline constexpr double kGridLowestHz = 10;
inline constexpr double kGridHighestHz = 24000;

// The grid from `lowest` to `highest` (both included when they fall on it), kGridPointsPerOctave a
// octave, each point at lowest·2^(i/kGridPointsPerOctave).
std::vector<double> logGrid(double lowest, double highest);

// Several positions' responses on grids of their own (sweeps, tables read from files) averaged on one grid:
// each taken onto kGridPointsPerOctave points an octave over the frequencies that all of them cover, and
// their levels power-averaged (each interpolated linearly over log frequency); the phase is the first's,
// interpolated along its shorter way round. None when they share no frequencies (or there are
// none).
std::optional<Curve> averageOnOneGrid(const std::vector<Curve>& curves);

}  // namespace z83::measure
