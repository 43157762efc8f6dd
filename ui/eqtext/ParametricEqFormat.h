#pragma once

#include "device/DeviceFacts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The plain-text parametric equaliser format that PC equalisers and measurement databases read and
// write ("Preamp: -6.3 dB", "Filter 1: ON PK Fc 21 Hz Gain 6.7 dB Q 1.10").
namespace dsp_panel::parametric_eq {

// The filters the device's bands can take: peaking (PK, PEQ), low shelf (LS, LSC), high shelf (HS, HSC).
// The value is the band's filter type.
enum class FilterKind : std::int64_t { Peaking = 0, LowShelf = 1, HighShelf = 2 };

struct Filter {
    FilterKind kind = FilterKind::Peaking;
    double freq = 0;  // Hz
    double gain = 0;  // dB
    // Shelves may come without a Q; peaking filters always have one.
    std::optional<double> q;
    int line = 0;  // 1-based line in the file

    friend bool operator==(const Filter&, const Filter&) = default;
};

// An ON filter of a type the bands cannot take (LP, LPQ, NO, ...): left out and named to the user.
struct UnsupportedFilter {
    int line = 0;      // 1-based line in the file
    std::string type;  // as written

    friend bool operator==(const UnsupportedFilter&, const UnsupportedFilter&) = default;
};

struct Document {
    // The sum of the file's Preamp lines (the tools apply each in turn); none when it has no such line.
    std::optional<double> preamp;
    // The ON filters, in file order.
    std::vector<Filter> filters;
    // Lines not taken: OFF filters, comments, the tools' other commands, unsupported filters and any other
    // text. Blank lines are not counted.
    int skippedLines = 0;
    // The ON filters left out because the bands cannot take their type, in file order.
    std::vector<UnsupportedFilter> unsupported;

    friend bool operator==(const Document&, const Document&) = default;
};

enum class ReadError {
    NotText,            // not UTF-8 (with or without a byte-order mark) nor UTF-16 with a byte-order mark
    NoFilters,          // not one ON filter
    TooManyFilters,     // more ON filters than the device has bands; `count` says how many
    UnsupportedFilter,  // only filters of types the bands cannot take; `line` and `word` name the first
    BadNumber,          // a number that cannot be read; `line`
    BadValue,           // a number outside what a filter can be (frequency to half the sample rate, ...); `line`
    BadLine,            // a Filter or Preamp line that is not complete or has an unknown field; `line`
};

struct ReadFailure {
    ReadError error = ReadError::BadLine;
    int line = 0;
    int count = 0;
    std::string word;

    friend bool operator==(const ReadFailure&, const ReadFailure&) = default;
};

// A file can bring at most as many filters as the device has bands.
inline constexpr int kMaxFilters = z83::device::kBandCount;
// A shelf written without Q is the tools' shelf of slope 1, which is Q 1/√2.
inline constexpr double kShelfQWithoutQ = 0.70710678118654752;
// Limits of a readable filter: frequency below half the device's 96 kHz sample rate, gain and preamp
// within ±kMaxGainDb, Q above 0 and at most kMaxQ.
inline constexpr double kMaxFreq = 48000;
inline constexpr double kMaxGainDb = 100;
inline constexpr double kMaxQ = 1000;

}  // namespace dsp_panel::parametric_eq
