#include "ui/fit/TargetFit.h"

#include "ui/eqtext/ParametricEqSnap.h"
#include "ui/model/BiquadDesign.h"
#include "ui/model/PeqPostList.h"
#include "ui/util/EqCurveUtil.h"

#include <nlopt.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace dsp_panel::target_fit {

namespace {

constexpr int kStepsPerOctave = 48;
constexpr double kMinGain = -24;
constexpr double kMaxGain = 12;
constexpr double kGainStep = 0.2;
constexpr int kZeroGainPosition = 120;
constexpr double kShelfQ = 0.71;
// Derivatives by forward differences, in octaves of frequency and Q and in dB of gain.
constexpr double kDifferenceStep = 1e-6;
constexpr int kMaxEvaluations = 600;
constexpr int kMaxLadderPasses = 60;
// Shares of the progress bar: the continuous stage, then the ladder search.
constexpr double kContinuousShare = 0.7;
// A guessed band smaller than this is left flat.
constexpr double kNegligibleGainDb = 0.05;
// How much more a square of the device curve above the largest boost costs than a square of error: the
// fit keeps under the limit rather than trading it for a closer fit elsewhere.
constexpr double kOvershootWeight = 100;

struct ContinuousBand {
    std::int64_t type = 0;
    double log2Freq = 0;
    double gain = 0;
    double log2Q = 0;
};

struct Stopped {};

const std::vector<double>& freqLadder() {
    return PeqPostList::eq_freq_list();
}
const std::vector<double>& qLadder() {
    return PeqPostList::eq_q_list();
}

// The band's gain position: 0 is -24 dB, 180 is +12 dB.
int gainPosition(double gain) {
    return static_cast<int>(std::lround((gain - kMinGain) / kGainStep));
}

// The highest gain position at or below `limit` dB.
int gainPositionAtMost(double limit) {
    const int top = static_cast<int>(PeqPostList::eq_gain_list().size()) - 1;
    if (!(limit < kMaxGain))
        return top;
    return std::clamp(static_cast<int>(std::floor((limit - kMinGain) / kGainStep + 1e-9)), 0, top);
}

// The target, the weights and the responses of the bands on the fit's grid. The summed sections' dB
// response is the sum of each section's, so a change of one band recomputes that band alone.
class FitProblem {
public:
    // `limit`: the largest boost, HUGE_VAL for none.
    FitProblem(const target_curve::TargetCurve& target, int bandCount, double limit)
        : target_(targetOnGrid(target)), limit_(limit), responses_(static_cast<std::size_t>(bandCount)) {
        const auto& grid = fitGrid();
        for (double f : grid) {
            const double w = EqCurveUtil::kTwoPi * f / BiquadDesign::kSampleRate;
            cosW_.push_back(std::cos(w));
            cos2W_.push_back(std::cos(2 * w));
            weights_.push_back(f > kLightWeightAboveHz ? kLightWeight : 1.0);
        }
        weightSum_ = std::accumulate(weights_.begin(), weights_.end(), 0.0);
        for (auto& response : responses_)
            response.assign(grid.size(), 0.0);
        sum_.assign(grid.size(), 0.0);
    }

    std::size_t bandCount() const { return responses_.size(); }
    const std::vector<double>& target() const { return target_; }
    double limit() const { return limit_; }
    double maxGain() const { return std::min(kMaxGain, limit_); }
    const std::vector<double>& sum() const { return sum_; }
    const std::vector<double>& response(std::size_t band) const { return responses_[band]; }

    // The section's magnitude in dB at each grid point: |b0 + b1·z + b2·z²|² over the same of a, on |z| = 1.
    void respond(const Coeff& c, std::vector<double>& out) const {
        out.resize(cosW_.size());
        const double n0 = c.b0 * c.b0 + c.b1 * c.b1 + c.b2 * c.b2, n1 = 2 * c.b1 * (c.b0 + c.b2), n2 = 2 * c.b0 * c.b2;
        const double d0 = c.a0 * c.a0 + c.a1 * c.a1 + c.a2 * c.a2, d1 = 2 * c.a1 * (c.a0 + c.a2), d2 = 2 * c.a0 * c.a2;
        for (std::size_t i = 0; i < cosW_.size(); ++i) {
            const double numerator = n0 + n1 * cosW_[i] + n2 * cos2W_[i];
            const double denominator = d0 + d1 * cosW_[i] + d2 * cos2W_[i];
            out[i] = 10 * std::log10(numerator / denominator);
        }
    }

    void setBand(std::size_t band, const Coeff& section) {
        respond(section, scratch_);
        for (std::size_t i = 0; i < sum_.size(); ++i)
            sum_[i] += scratch_[i] - responses_[band][i];
        responses_[band].swap(scratch_);
    }

    // The weighted mean square error with the band's response replaced by `response`.
    double costWith(std::size_t band, const std::vector<double>& response) const {
        double total = 0;
        for (std::size_t i = 0; i < sum_.size(); ++i)
            total += weights_[i] * squaredError(sum_[i] - responses_[band][i] + response[i], target_[i]);
        return total / weightSum_;
    }

    double cost() const {
        double total = 0;
        for (std::size_t i = 0; i < sum_.size(); ++i)
            total += weights_[i] * squaredError(sum_[i], target_[i]);
        return total / weightSum_;
    }

    // The target less the bands so far.
    std::vector<double> residual() const {
        std::vector<double> r(sum_.size());
        for (std::size_t i = 0; i < r.size(); ++i)
            r[i] = target_[i] - sum_[i];
        return r;
    }

    const std::vector<double>& weights() const { return weights_; }

private:
    // The error's square, and the overshoot's above the limit heavily weighted.
    double squaredError(double device, double wanted) const {
        const double error = device - wanted;
        const double over = std::max(0.0, device - limit_);
        return error * error + kOvershootWeight * over * over;
    }

    std::vector<double> target_;
    double limit_;
    std::vector<double> cosW_, cos2W_, weights_;
    double weightSum_ = 1;
    std::vector<std::vector<double>> responses_;
    std::vector<double> sum_;
    std::vector<double> scratch_;
};

Coeff sectionOf(const ContinuousBand& band) {
    return BiquadDesign::getSectionsMatrix(band.gain, std::exp2(band.log2Freq), std::exp2(band.log2Q), band.type);
}

Coeff sectionOf(const Peq& band) {
    return BiquadDesign::getSectionsMatrix(band.gain, band.freq, band.q, band.type);
}

double meanOver(const std::vector<double>& values, double fromHz, double toHz) {
    const auto& grid = fitGrid();
    double total = 0;
    int count = 0;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        if (grid[i] >= fromHz && grid[i] <= toHz) {
            total += values[i];
            ++count;
        }
    }
    return count ? total / count : 0;
}

// A peak on the residual's largest weighted deviation, as wide as the residual stays above half of it.
ContinuousBand peakOn(const FitProblem& problem, const std::vector<double>& residual) {
    const auto& grid = fitGrid();
    std::size_t top = 0;
    for (std::size_t i = 0; i < residual.size(); ++i) {
        if (std::abs(residual[i]) * std::sqrt(problem.weights()[i]) >
            std::abs(residual[top]) * std::sqrt(problem.weights()[top]))
            top = i;
    }
    const double height = residual[top];
    const auto aboveHalf = [&](std::size_t i) { return residual[i] * height > height * height / 4; };
    std::size_t left = top, right = top;
    while (left > 0 && aboveHalf(left - 1))
        --left;
    while (right + 1 < residual.size() && aboveHalf(right + 1))
        ++right;
    const double octaves = std::max(1.0, static_cast<double>(right - left)) / kStepsPerOctave;
    const double ratio = std::exp2(octaves);
    const double q = std::clamp(std::sqrt(ratio) / (ratio - 1), 0.5, 8.0);
    return {0, std::log2(grid[top]), std::clamp(height, kMinGain, problem.maxGain()), std::log2(q)};
}

// The first guess: shelves for the target's ends where they stand apart from the middle, then peaks on
// what is left, largest first.
std::vector<ContinuousBand> initialGuess(FitProblem& problem) {
    std::vector<ContinuousBand> bands;
    const auto place = [&](const ContinuousBand& band) {
        problem.setBand(bands.size(), sectionOf(band));
        bands.push_back(band);
    };
    if (problem.bandCount() >= 4) {
        const double middle = meanOver(problem.target(), 200, 2000);
        const double low = meanOver(problem.target(), 20, 40) - middle;
        const double high = meanOver(problem.target(), 12000, 20000) - middle;
        if (std::abs(low) > 1)
            place({1, std::log2(100.0), std::clamp(low, kMinGain, problem.maxGain()), std::log2(kShelfQ)});
        if (std::abs(high) > 1)
            place({2, std::log2(8000.0), std::clamp(high, kMinGain, problem.maxGain()), std::log2(kShelfQ)});
    }
    while (bands.size() < problem.bandCount()) {
        ContinuousBand band = peakOn(problem, problem.residual());
        if (std::abs(band.gain) < kNegligibleGainDb)
            band = {0, std::log2(1000.0), 0, std::log2(1.0)};
        place(band);
    }
    return bands;
}

// Optimises frequency, gain and Q of every band together, each band keeping its type.
class ContinuousStage {
public:
    ContinuousStage(FitProblem& problem, std::vector<ContinuousBand> bands, const Progress& progress)
        : problem_(problem), bands_(std::move(bands)), progress_(progress) {}

    // Throws Stopped when `progress` says so.
    std::vector<ContinuousBand> run() {
        const std::size_t n = bands_.size();
        nlopt::opt optimiser(nlopt::LD_LBFGS, static_cast<unsigned>(3 * n));
        std::vector<double> lower, upper, x;
        for (const auto& band : bands_) {
            lower.insert(lower.end(), {std::log2(freqLadder().front()), kMinGain, std::log2(qLadder().front())});
            upper.insert(upper.end(),
                         {std::log2(freqLadder().back()), problem_.maxGain(), std::log2(qLadder().back())});
            x.insert(x.end(), {band.log2Freq, band.gain, band.log2Q});
        }
        optimiser.set_lower_bounds(lower);
        optimiser.set_upper_bounds(upper);
        optimiser.set_min_objective(&ContinuousStage::objective, this);
        optimiser.set_maxeval(kMaxEvaluations);
        optimiser.set_ftol_rel(1e-10);
        optimiser.set_xtol_rel(1e-8);
        best_ = x;
        bestCost_ = HUGE_VAL;
        double cost = 0;
        try {
            optimiser.optimize(x, cost);
        } catch (const std::runtime_error&) {
            // Stopped, round-off or a failed line search: the best point reached so far still stands.
        }
        if (stopped_)
            throw Stopped{};
        std::vector<ContinuousBand> result = bands_;
        for (std::size_t k = 0; k < n; ++k)
            result[k] = {bands_[k].type, best_[3 * k], best_[3 * k + 1], best_[3 * k + 2]};
        return result;
    }

private:
    static double objective(const std::vector<double>& x, std::vector<double>& gradient, void* self) {
        return static_cast<ContinuousStage*>(self)->evaluate(x, gradient);
    }

    double evaluate(const std::vector<double>& x, std::vector<double>& gradient) {
        if (stopped_)
            throw nlopt::forced_stop();
        if (progress_ && !progress_(kContinuousShare * std::min(1.0, ++evaluations_ / double(kMaxEvaluations)))) {
            stopped_ = true;
            throw nlopt::forced_stop();
        }
        const std::size_t n = bands_.size();
        std::vector<ContinuousBand> at(n);
        for (std::size_t k = 0; k < n; ++k) {
            at[k] = {bands_[k].type, x[3 * k], x[3 * k + 1], x[3 * k + 2]};
            problem_.setBand(k, sectionOf(at[k]));
        }
        const double cost = problem_.cost();
        if (cost < bestCost_) {
            bestCost_ = cost;
            best_ = x;
        }
        if (!gradient.empty()) {
            for (std::size_t k = 0; k < n; ++k) {
                for (int p = 0; p < 3; ++p) {
                    ContinuousBand moved = at[k];
                    std::array<double*, 3> params{&moved.log2Freq, &moved.gain, &moved.log2Q};
                    *params[p] += kDifferenceStep;
                    problem_.respond(sectionOf(moved), response_);
                    gradient[3 * k + p] = (problem_.costWith(k, response_) - cost) / kDifferenceStep;
                }
            }
        }
        return cost;
    }

    FitProblem& problem_;
    std::vector<ContinuousBand> bands_;
    const Progress& progress_;
    std::vector<double> best_;
    double bestCost_ = HUGE_VAL;
    std::vector<double> response_;
    int evaluations_ = 0;
    bool stopped_ = false;
};

// A band as positions on the three ladders.
struct LadderBand {
    std::int64_t type = 0;
    int freq = 0;
    int gain = kZeroGainPosition;
    int q = 0;

    Peq peq() const {
        Peq band;
        band.type = type;
        band.freq = freqLadder()[static_cast<std::size_t>(freq)];
        band.gain = PeqPostList::gainOfPosition(gain);
        band.q = qLadder()[static_cast<std::size_t>(q)];
        return band;
    }
};

LadderBand rounded(const ContinuousBand& band, double limit) {
    const auto position = [](const std::vector<double>& ladder, double value) {
        return PeqPostList::positionOf(ladder, parametric_eq::nearestOnLogScale(ladder, value));
    };
    return {band.type, position(freqLadder(), std::exp2(band.log2Freq)),
            std::min(gainPosition(parametric_eq::snapGain(band.gain)), gainPositionAtMost(limit)),
            position(qLadder(), std::exp2(band.log2Q))};
}

// Moves each band in turn to the best of its neighbours on the ladders (one rung up, down or kept for
// frequency, gain and Q together) while that lowers the error. Every move lowers it, so it ends.
void refineOnLadders(FitProblem& problem, std::vector<LadderBand>& bands, const Progress& progress) {
    const int lastFreq = static_cast<int>(freqLadder().size()) - 1;
    const int lastGain = gainPositionAtMost(problem.limit());
    const int lastQ = static_cast<int>(qLadder().size()) - 1;
    for (std::size_t k = 0; k < bands.size(); ++k)
        problem.setBand(k, sectionOf(bands[k].peq()));
    std::vector<double> response;
    for (int pass = 0; pass < kMaxLadderPasses; ++pass) {
        if (progress && !progress(kContinuousShare + (1 - kContinuousShare) * pass / kMaxLadderPasses))
            throw Stopped{};
        bool improved = false;
        for (std::size_t k = 0; k < bands.size(); ++k) {
            double best = problem.cost();
            LadderBand chosen = bands[k];
            for (int df = -1; df <= 1; ++df) {
                for (int dg = -1; dg <= 1; ++dg) {
                    for (int dq = -1; dq <= 1; ++dq) {
                        LadderBand trial{bands[k].type, bands[k].freq + df, bands[k].gain + dg, bands[k].q + dq};
                        if ((df == 0 && dg == 0 && dq == 0) || trial.freq < 0 || trial.freq > lastFreq ||
                            trial.gain < 0 || trial.gain > lastGain || trial.q < 0 || trial.q > lastQ)
                            continue;
                        problem.respond(sectionOf(trial.peq()), response);
                        const double cost = problem.costWith(k, response);
                        if (cost < best) {
                            best = cost;
                            chosen = trial;
                        }
                    }
                }
            }
            if (chosen.freq != bands[k].freq || chosen.gain != bands[k].gain || chosen.q != bands[k].q) {
                bands[k] = chosen;
                problem.setBand(k, sectionOf(chosen.peq()));
                improved = true;
            }
        }
        if (!improved)
            break;
    }
}

// Brings the device curve down to the limit where the ladder search left it above: the band that lifts
// the highest point most moves one gain step toward 0 dB, again until no point is above. Each step
// brings a gain nearer 0 dB and a flat set of bands is at 0 dB, so it ends.
void keepUnderLimit(FitProblem& problem, std::vector<LadderBand>& bands) {
    constexpr double kTolerance = 1e-9;
    for (;;) {
        const auto& sum = problem.sum();
        const auto top = static_cast<std::size_t>(std::max_element(sum.begin(), sum.end()) - sum.begin());
        if (sum[top] <= problem.limit() + kTolerance)
            return;
        std::size_t lifter = 0;
        for (std::size_t k = 1; k < bands.size(); ++k) {
            if (problem.response(k)[top] > problem.response(lifter)[top])
                lifter = k;
        }
        LadderBand& band = bands[lifter];
        band.gain += band.gain > kZeroGainPosition ? -1 : 1;
        problem.setBand(lifter, sectionOf(band.peq()));
    }
}

// The bands the fit uses in order of frequency, then the unused ones flat, spread evenly in log
// frequency over the ladder so that their markers do not sit on one another.
std::vector<Peq> arranged(std::vector<Peq> bands) {
    const auto unused = std::stable_partition(bands.begin(), bands.end(), [](const Peq& b) { return b.gain != 0; });
    std::stable_sort(bands.begin(), unused, [](const Peq& a, const Peq& b) { return a.freq < b.freq; });
    const auto count = static_cast<std::size_t>(bands.end() - unused);
    const double first = std::log2(freqLadder().front()), last = std::log2(freqLadder().back());
    for (std::size_t k = 0; k < count; ++k) {
        const double f =
            std::exp2(first + (last - first) * (static_cast<double>(k) + 0.5) / static_cast<double>(count));
        Peq& band = *(unused + static_cast<std::ptrdiff_t>(k));
        band.type = 0;
        band.gain = 0;
        band.freq = parametric_eq::nearestOnLogScale(freqLadder(), f);
    }
    return bands;
}

double interpolated(const target_curve::TargetCurve& target, double f) {
    const auto& fs = target.frequencies;
    if (f <= fs.front())
        return target.gains.front();
    if (f >= fs.back())
        return target.gains.back();
    const auto upper = static_cast<std::size_t>(std::upper_bound(fs.begin(), fs.end(), f) - fs.begin());
    const double share = std::log(f / fs[upper - 1]) / std::log(fs[upper] / fs[upper - 1]);
    return target.gains[upper - 1] + share * (target.gains[upper] - target.gains[upper - 1]);
}

const ResponseGrid& responseGrid() {
    static const ResponseGrid grid(fitGrid());
    return grid;
}

}  // namespace

const std::vector<double>& fitGrid() {
    static const std::vector<double> grid = [] {
        constexpr double first = 20;
        constexpr double last = 20000;
        std::vector<double> frequencies;
        for (int k = 0;; ++k) {
            const double f = first * std::exp2(static_cast<double>(k) / kStepsPerOctave);
            if (f >= last * (1 - 1e-9))
                break;
            frequencies.push_back(f);
        }
        frequencies.push_back(last);
        return frequencies;
    }();
    return grid;
}

std::vector<double> targetOnGrid(const target_curve::TargetCurve& target) {
    std::vector<double> values;
    for (double f : fitGrid())
        values.push_back(interpolated(target, f));
    return values;
}

std::vector<double> errorOnGrid(const target_curve::TargetCurve& target, const std::vector<Peq>& bands) {
    std::vector<double> device = responseGrid().magnitudesDb(EqCurveUtil::sectionsOf(bands));
    const auto wanted = targetOnGrid(target);
    for (std::size_t i = 0; i < device.size(); ++i)
        device[i] -= wanted[i];
    return device;
}

FitErrors errorsOf(const target_curve::TargetCurve& target, const std::vector<Peq>& bands, double upToHz) {
    const auto errors = errorOnGrid(target, bands);
    const auto& grid = fitGrid();
    double squares = 0;
    FitErrors result;
    std::size_t count = 0;
    for (std::size_t i = 0; i < grid.size() && grid[i] <= upToHz; ++i, ++count) {
        squares += errors[i] * errors[i];
        result.maxDb = std::max(result.maxDb, std::abs(errors[i]));
    }
    result.rmsDb = count ? std::sqrt(squares / static_cast<double>(count)) : 0;
    return result;
}

FitResult fitTarget(const target_curve::TargetCurve& target, const FitOptions& options, const Progress& progress) {
    FitResult result;
    if (target.frequencies.size() < 2 || target.gains.size() != target.frequencies.size())
        return result;
    const double limit = options.maxBoostDb ? std::max(0.0, *options.maxBoostDb) : HUGE_VAL;
    FitProblem problem(target, std::clamp(options.bands, 1, kMaxBands), limit);
    try {
        const auto continuous = ContinuousStage(problem, initialGuess(problem), progress).run();
        std::vector<LadderBand> bands;
        for (const auto& band : continuous)
            bands.push_back(rounded(band, limit));
        if (options.refineOnLadders)
            refineOnLadders(problem, bands, progress);
        else
            for (std::size_t k = 0; k < bands.size(); ++k)
                problem.setBand(k, sectionOf(bands[k].peq()));
        keepUnderLimit(problem, bands);
        for (const auto& band : bands)
            result.bands.push_back(band.peq());
        result.bands = arranged(std::move(result.bands));
    } catch (const Stopped&) {
        result.cancelled = true;
        return result;
    }
    if (progress)
        progress(1.0);
    result.errors = errorsOf(target, result.bands);
    return result;
}

int usedBands(const std::vector<Peq>& bands) {
    return static_cast<int>(std::count_if(bands.begin(), bands.end(), [](const Peq& b) { return b.gain != 0; }));
}

double largestBoost(const std::vector<Peq>& bands) {
    const auto curve = responseGrid().magnitudesDb(EqCurveUtil::sectionsOf(bands));
    return *std::max_element(curve.begin(), curve.end());
}

std::vector<Peq> bandsAfterFit(const std::vector<Peq>& fitted, const std::vector<Peq>& current) {
    std::vector<Peq> bands = current;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        Peq& band = bands[i];
        if (i < fitted.size()) {
            const double slope = band.s;
            band = fitted[i];
            band.s = slope;
        } else {
            band.gain = 0;
            if (band.type < 0 || band.type > 2)
                band.type = 0;
        }
    }
    return bands;
}

}  // namespace dsp_panel::target_fit
