#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Target curves to fit the bands to: a measurement or correction exported by a measurement program, as
// a "GraphicEQ:" line or as a table of frequency and gain.
namespace dsp_panel::target_curve {

// A curve to follow: frequencies in Hz, strictly increasing, and the gain in dB at each.
struct TargetCurve {
    std::vector<double> frequencies;
    std::vector<double> gains;

    friend bool operator==(const TargetCurve&, const TargetCurve&) = default;
};

// What a file holds: the frequencies and every column after them. A GraphicEQ line or a two-column
// table has one gain column; a wider table lets the user pick.
struct TargetTable {
    std::vector<double> frequencies;
    std::vector<std::vector<double>> columns;
    // The header's names of the gain columns; empty when the file has no header of as many fields. The
    // header is the last line before the rows that does not start with a number, else the comment line
    // right before the first row.
    std::vector<std::string> names;
    // The column to offer first: the one the header names "equalization", else "target", else the first.
    std::size_t preselected = 0;
    int skippedLines = 0;  // header and comment lines; blank lines are not counted
};

enum class TargetReadError {
    TooLarge,       // more than kMaxTargetFileBytes
    NotText,        // not UTF-8 (with or without a byte-order mark) nor UTF-16 with a byte-order mark
    Empty,          // fewer than two points
    BadNumber,      // a field that is not a number; `line`
    BadValue,       // a frequency not above 0 or beyond kMaxFrequency, a gain beyond ±kMaxGainDb; `line`
    ColumnCount,    // a row with one field, or with another number of fields than the first row; `line`
    NotIncreasing,  // a frequency not above the one before it; `line`
    // Rows cut at commas into more than two whole numbers with no header naming as many columns: the commas
    // could as well be decimal commas ("20,3,5"); `line` is the first such row.
    AmbiguousComma,
};

struct TargetReadFailure {
    TargetReadError error = TargetReadError::Empty;
    int line = 0;  // 1-based; 0 where the fault is the whole file's

    friend bool operator==(const TargetReadFailure&, const TargetReadFailure&) = default;
};

// A measurement program's table at full resolution runs to a few megabytes.
inline constexpr std::int64_t kMaxTargetFileBytes = 8 * 1024 * 1024;
inline constexpr double kMaxFrequency = 1e6;
inline constexpr double kMaxGainDb = 200;

// Reads a target file (`bytes` as they are on disk). Lines end in LF, CRLF or CR; numbers are read with
// "." as the decimal point, whatever the locale.
// - A file with a line "GraphicEQ: <Hz> <dB>; <Hz> <dB>; ..." (the keyword in any case) is read from that
//   line alone; every other line is skipped.
// - Otherwise a table, the frequency in the first field. Fields are separated by semicolons where a row has
//   one, by blanks or tabs where every row reads so with commas as decimal marks ("20,5 -3,2"), else by the
//   commas of a line that has them or its blanks; a first line "sep=;" (or "sep=,", "sep=<tab>") says which.
//   A comma is a decimal mark only where it does not separate fields; rows cut at commas into more than two
//   whole numbers need a header naming as many columns (or "sep=,"), since "20,3,5" might be decimal commas.
//   Blank lines and comment lines ("#", "*", "//") are left out anywhere; lines that do not start with a
//   number are a header while no row has been read, a fault after.
// The first fault found, in file order, is the answer.
std::variant<TargetTable, TargetReadFailure> readTargetFile(std::string_view bytes);

// The frequencies with column `column` (kept to the last column) as gains.
TargetCurve curveOf(const TargetTable& table, std::size_t column);

}  // namespace dsp_panel::target_curve
