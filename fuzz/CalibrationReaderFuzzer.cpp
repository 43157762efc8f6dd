// The microphone calibration reader against any file content. Whatever the file holds, the reader must
// not crash; what it accepts must be at least one row of positive, strictly increasing frequencies with
// finite deviations within bounds, a phase for every row or none, and a correction that is finite and
// never boosts beyond the cap; a refusal names a line within the file.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "fuzz/FuzzSupport.h"
#include "measure/Calibration.h"

namespace {

namespace measure = z83::measure;

using fuzz_support::require;

void checkCalibration(const measure::Calibration& calibration) {
    const auto& f = calibration.frequencies;
    require(!f.empty() && calibration.deviationDb.size() == f.size());
    require(calibration.phaseDegrees.empty() || calibration.phaseDegrees.size() == f.size());
    for (std::size_t i = 0; i < f.size(); ++i) {
        require(f[i] > 0 && std::isfinite(f[i]) && (i == 0 || f[i] > f[i - 1]));
        require(std::isfinite(calibration.deviationDb[i]) && std::abs(calibration.deviationDb[i]) <= 100);
    }
    if (calibration.sensitivityDbfs)
        require(std::isfinite(*calibration.sensitivityDbfs));
    for (double at : {f.front() / 2, f.front(), std::sqrt(f.front() * f.back()), f.back(), f.back() * 2}) {
        const double correction = measure::calibrationCorrectionDb(calibration, at);
        require(std::isfinite(correction) && correction <= measure::kMaxCalibrationBoostDb);
        require(std::isfinite(measure::calibrationCorrectionDegrees(calibration, at)));
    }
}

// A refusal of `bytes` names a line within them.
void checkRefusal(std::string_view bytes, const measure::CalibrationReadFailure& failure) {
    // Every line ends in LF, CR or CRLF: there are no more lines than those bytes and one.
    const auto ends = std::count_if(bytes.begin(), bytes.end(), [](char c) { return c == '\n' || c == '\r'; });
    require(failure.line >= 0 && failure.line <= ends + 1);
    require(!measure::calibrationFailureMessage(failure, "f").empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = fuzz_support::bytesOf(data, size);
    fuzz_support::readAndCheck(bytes, measure::readCalibration, checkCalibration,
                               [bytes](const auto& failure) { checkRefusal(bytes, failure); });
    return 0;
}
