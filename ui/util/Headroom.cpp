#include "ui/util/Headroom.h"

#include "ui/util/EqCurveUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dsp_panel::headroom {

namespace {

// The graph's own grid, the points inside [low, high] Hz.
template <class Visit>
void forGridBetween(const std::vector<Peq>& bands, double low, double high, Visit visit) {
    const auto& grid = EqCurveUtil::evaluationGrid();
    const std::vector<double> magnitudes = grid.magnitudesDb(EqCurveUtil::sectionsOf(bands));
    for (std::size_t i = 0; i < magnitudes.size(); ++i) {
        const double frequency = grid.frequencies()[i];
        if (frequency >= low && frequency <= high)
            visit(magnitudes[i]);
    }
}

}  // namespace

double peakGain(const std::vector<Peq>& bands, bool bypassed) {
    if (bypassed || bands.empty())
        return 0;
    double peak = -std::numeric_limits<double>::infinity();
    forGridBetween(bands, 20, 20000, [&](double db) { peak = std::max(peak, db); });
    return std::isfinite(peak) ? peak : 0;
}

double neededPreamp(const std::vector<Peq>& bands) {
    return -std::max(0.0, peakGain(bands));
}

double floorToVolumeStep(double volume) {
    // The small allowance keeps a value that lands on a step (-26.5) from falling one step short.
    const double steps = std::floor(volume / kVolumeStep + 1e-9);
    return std::clamp(steps * kVolumeStep, kMinVolume, kMaxVolume);
}

double autoPreampVolume(double volume, double peak) {
    return std::min(volume, floorToVolumeStep(-peak));
}

double volumeForBands(double volume, const std::vector<Peq>& current, const std::vector<Peq>& imported) {
    // The volume now may hold less compensation than the current bands need (a factory preset plays its
    // boosts as they are): an import never raises it.
    return std::min(volume, floorToVolumeStep(volume - neededPreamp(current) + neededPreamp(imported)));
}

double loudnessEstimate(const std::vector<Peq>& bands, bool bypassed) {
    if (bypassed || bands.empty())
        return 0;
    double sum = 0;
    int count = 0;
    forGridBetween(bands, 100, 10000, [&](double db) {
        if (std::isfinite(db)) {
            sum += db;
            ++count;
        }
    });
    return count > 0 ? sum / count : 0;
}

}  // namespace dsp_panel::headroom
