// The target curve reader (GraphicEQ line and frequency/gain table) against any file content. Whatever
// the file holds, the reader must not crash; what it accepts must be at least two points with positive,
// strictly increasing frequencies, finite gains within bounds, every gain column as long as the
// frequencies, header names for every column or none, and a preselected column that exists.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "fuzz/FuzzSupport.h"
#include "ui/eqtext/TargetCurveReader.h"

namespace {

namespace target = dsp_panel::target_curve;

using fuzz_support::require;

void checkTable(const target::TargetTable& table) {
    require(table.frequencies.size() >= 2);
    require(!table.columns.empty());
    require(table.names.empty() || table.names.size() == table.columns.size());
    require(table.preselected < table.columns.size());
    require(table.skippedLines >= 0);
    for (std::size_t i = 0; i < table.frequencies.size(); ++i) {
        require(table.frequencies[i] > 0 && table.frequencies[i] <= target::kMaxFrequency);
        require(i == 0 || table.frequencies[i] > table.frequencies[i - 1]);
    }
    for (const auto& column : table.columns) {
        require(column.size() == table.frequencies.size());
        for (double gain : column)
            require(std::isfinite(gain) && std::abs(gain) <= target::kMaxGainDb);
    }
    const auto curve = target::curveOf(table, table.preselected);
    require(curve.frequencies == table.frequencies && curve.gains == table.columns[table.preselected]);
}

void checkRefusal(const target::TargetReadFailure& failure) {
    require(failure.line >= 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::readAndCheck(fuzz_support::bytesOf(data, size), target::readTargetFile, checkTable, checkRefusal);
    return 0;
}
