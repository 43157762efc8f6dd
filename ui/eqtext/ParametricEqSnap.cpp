/*
 * Fits a parsed equaliser file to the device's bands and measures how far the result strays from
 * it. planImport drives the work: snapToBands puts filter i on band i, settleHalfwayGains then
 * reconsiders gains midway between two rungs, and largestDifferenceDb compares the outcome with
 * exactSections, the file's unsnapped filters. The same measure steers the halfway choices and
 * gives the reported figure, so both rest on one frequency grid.
 */
#include "ui/eqtext/ParametricEqSnap.h"

#include "ui/util/Headroom.h"

#include "ui/model/BiquadDesign.h"
#include "ui/model/PeqPostList.h"
#include "ui/util/EqCurveUtil.h"
#include "ui/util/LadderSearch.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dsp_panel::parametric_eq {

namespace {

// Index of 0 dB in the gain ladder, which climbs from -24 dB in 0.2 dB steps: 24 / 0.2 = 120.
constexpr int kZeroGainPosition = 120;
constexpr double kShelfQ = 0.71;
constexpr int kStepsPerOctave = 96;

bool isFlatType(std::int64_t type) {
    return type >= 0 && type <= 2;
}

const ResponseGrid& comparisonGrid() {
    static const ResponseGrid grid = [] {
        constexpr double first = 20;
        constexpr double last = 20000;
        std::vector<double> frequencies;
        for (int k = 0;; ++k) {
            // Computed from the index rather than from the previous point, so rounding errors do
            // not add up.
            const double f = first * std::exp2(static_cast<double>(k) / kStepsPerOctave);
            if (f >= last)
                break;
            frequencies.push_back(f);
        }
        // The steps do not land on 20 kHz (k = 956 gives about 19.9 kHz), so the upper end is
        // added separately.
        frequencies.push_back(last);
        return ResponseGrid(std::move(frequencies));
    }();
    return grid;
}

// In tenths of a dB the gain rungs are the even numbers: an odd number of tenths lies halfway.
bool isHalfway(double tenths) {
    const double whole = std::round(tenths);
    // The tolerance absorbs the rounding of gain * 10. fmod keeps the sign, -1 for -67, so
    // comparing with 0 catches cuts as well as boosts.
    return std::abs(tenths - whole) < 1e-6 && std::fmod(whole, 2) != 0;
}

double gainOfRung(double tenths) {
    // Two tenths make one position: 66 tenths is 33 + 120 = 153, or 6.6 dB. Gains beyond the
    // ladder stop at its ends.
    const double position =
        std::clamp(tenths / 2 + kZeroGainPosition, 0.0, static_cast<double>(PeqPostList::eq_gain_list().size() - 1));
    return PeqPostList::gainOfPosition(static_cast<int>(position));
}

// Tries the other rung of each halfway gain in turn and keeps it where the largest difference from the
// file's response shrinks, until no change helps: every step makes the difference smaller, so it ends.
void settleHalfwayGains(const Document& document, std::vector<Peq>& bands) {
    const std::size_t count = std::min(document.filters.size(), bands.size());
    std::vector<std::pair<std::size_t, double>> choices;  // band, its other rung
    for (std::size_t i = 0; i < count; ++i) {
        if (const auto other = otherHalfwayRung(document.filters[i].gain))
            choices.emplace_back(i, *other);
    }
    if (choices.empty())
        return;
    const auto exact = exactSections(document);
    auto sections =
        EqCurveUtil::sectionsOf(std::vector<Peq>(bands.begin(), bands.begin() + static_cast<std::ptrdiff_t>(count)));
    double best = largestDifferenceDb(exact, sections);
    for (bool improved = true; improved;) {
        improved = false;
        for (auto& [band, other] : choices) {
            Peq trial = bands[band];
            // `other` now holds the replaced gain, so a later pass can switch back once other
            // bands have changed.
            std::swap(trial.gain, other);
            const Coeff kept = sections[band];
            sections[band] = BiquadDesign::getSectionsMatrix(trial.gain, trial.freq, trial.q, trial.type);
            const double difference = largestDifferenceDb(exact, sections);
            // Strictly smaller, so a tie keeps the current rung and no combination can recur,
            // which is what ends the loop.
            if (difference < best) {
                best = difference;
                bands[band] = trial;
                improved = true;
            } else {
                sections[band] = kept;
                std::swap(trial.gain, other);
            }
        }
    }
}

}  // namespace

double nearestOnLogScale(const std::vector<double>& ladder, double value) {
    const auto [below, above] = rungsAround(ladder, value);
    // By ratio, 145 between 100 and 200 goes up: 200 / 145 = 1.38 is less than 145 / 100 = 1.45.
    return above / value < value / below ? above : below;
}

double snapGain(double gain) {
    const double tenths = gain * 10;
    // 6.7 dB is 67 tenths and becomes 66, -6.7 dB becomes -66; 6.75 dB is not halfway and rounds
    // to 68.
    const double rung =
        isHalfway(tenths) ? std::round(tenths) - std::copysign(1.0, tenths) : 2 * std::round(tenths / 2);
    return gainOfRung(rung);
}

std::optional<double> otherHalfwayRung(double gain) {
    const double tenths = gain * 10;
    if (!isHalfway(tenths))
        return std::nullopt;
    const double other = gainOfRung(std::round(tenths) + std::copysign(1.0, tenths));
    // Past the ladder's end both rungs clamp to one: 12.1 dB gives 12.0 either way, leaving
    // nothing to choose.
    return other == snapGain(gain) ? std::nullopt : std::optional(other);
}

Peq snapFilter(const Filter& filter, double slope) {
    Peq band;
    band.type = static_cast<std::int64_t>(filter.kind);
    band.freq = nearestOnLogScale(PeqPostList::eq_freq_list(), filter.freq);
    band.gain = snapGain(filter.gain);
    band.q = filter.q ? nearestOnLogScale(PeqPostList::eq_q_list(), *filter.q) : kShelfQ;
    band.s = slope;
    return band;
}

std::vector<Peq> snapToBands(const Document& document, const std::vector<Peq>& current) {
    std::vector<Peq> bands = current;
    // Runs over the bands, so filters beyond the last band are not placed.
    for (std::size_t i = 0; i < bands.size(); ++i) {
        Peq& band = bands[i];
        if (i < document.filters.size()) {
            band = snapFilter(document.filters[i], band.s);
        } else {
            band.gain = 0;
            if (!isFlatType(band.type))
                band.type = 0;
        }
    }
    // Needs every filter already snapped, because each choice is judged by the response of all
    // filters together.
    settleHalfwayGains(document, bands);
    return bands;
}

std::vector<Coeff> exactSections(const Document& document) {
    std::vector<Coeff> sections;
    sections.reserve(document.filters.size());
    for (const Filter& filter : document.filters)
        sections.push_back(BiquadDesign::getSectionsMatrix(filter.gain, filter.freq, filter.q.value_or(kShelfQWithoutQ),
                                                           static_cast<std::int64_t>(filter.kind)));
    return sections;
}

double largestDifferenceDb(const std::vector<Coeff>& a, const std::vector<Coeff>& b) {
    const auto& grid = comparisonGrid();
    const auto first = EqCurveUtil::getMultiFreq(a, grid);
    const auto second = EqCurveUtil::getMultiFreq(b, grid);
    double largest = 0;
    for (std::size_t i = 0; i < first.size(); ++i)
        largest = std::max(largest, std::abs(first[i] - second[i]));
    return largest;
}

ParametricImport planImport(Document document, const std::vector<Peq>& currentBands, double currentVolume) {
    ParametricImport plan;
    plan.bands = snapToBands(document, currentBands);
    plan.volume = currentVolume;
    // Only the preamp's presence counts here; the new volume comes from the old and new bands.
    if (document.preamp)
        plan.newVolume = headroom::volumeForBands(currentVolume, currentBands, plan.bands);
    plan.largestDifferenceDb = largestDifferenceDb(exactSections(document), EqCurveUtil::sectionsOf(plan.bands));
    // Moved last, since the steps above still read the document.
    plan.document = std::move(document);
    return plan;
}

}  // namespace dsp_panel::parametric_eq
