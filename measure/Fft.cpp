/*
 * Runs FFTW's real transforms through objects that own their buffers and plans, kept in a small
 * cache for each thread. forward and inverse copy their input into those buffers, execute the plan
 * and copy the result out, so a returned vector outlives the next transform. Both directions share
 * the same buffers without a lock, so one object must not be used by two threads at once.
 */
#include "measure/Fft.h"

#include <fftw3.h>

#include <algorithm>
#include <deque>
#include <mutex>

namespace z83::measure {

namespace {

// FFTW's planner is not thread-safe; executing a plan on arrays of one's own is.
std::mutex& plannerMutex() {
    // Also locked by the destructor, which runs for a thread's kept transforms when that thread
    // ends.
    static std::mutex mutex;
    return mutex;
}

}  // namespace

struct RealFft::Plans {
    double* real = nullptr;
    fftw_complex* complex = nullptr;
    fftw_plan forward = nullptr;
    fftw_plan inverse = nullptr;
};

std::shared_ptr<RealFft> RealFft::forSize(std::size_t size) {
    // Most recently used first.
    thread_local std::deque<std::shared_ptr<RealFft>> kept;
    const auto found = std::find_if(kept.begin(), kept.end(), [size](const auto& fft) { return fft->size() == size; });
    std::shared_ptr<RealFft> fft;
    if (found != kept.end()) {
        fft = *found;
        kept.erase(found);
    } else {
        // The constructor is private, which std::make_shared could not reach.
        fft.reset(new RealFft(size));
    }
    kept.push_front(fft);
    // Only a new size can make the list too long; the least recently used one goes, and lives on
    // while a caller holds it.
    if (kept.size() > kKeptSizes)
        kept.pop_back();
    return fft;
}

RealFft::RealFft(std::size_t size) : size_(size), plans_(std::make_unique<Plans>()) {
    const int n = static_cast<int>(size);
    std::lock_guard lock(plannerMutex());
    plans_->real = fftw_alloc_real(size);
    plans_->complex = fftw_alloc_complex(bins());
    // Each plan is bound to these two arrays, which is why the transforms copy through them.
    // FFTW_ESTIMATE picks a plan without timing trial runs.
    plans_->forward = fftw_plan_dft_r2c_1d(n, plans_->real, plans_->complex, FFTW_ESTIMATE);
    plans_->inverse = fftw_plan_dft_c2r_1d(n, plans_->complex, plans_->real, FFTW_ESTIMATE);
}

RealFft::~RealFft() {
    // Destroying a plan touches the planner's shared state, as making one does.
    std::lock_guard lock(plannerMutex());
    fftw_destroy_plan(plans_->forward);
    fftw_destroy_plan(plans_->inverse);
    fftw_free(plans_->real);
    fftw_free(plans_->complex);
}

std::vector<std::complex<double>> RealFft::forward(const std::vector<double>& input) {
    const std::size_t used = std::min(input.size(), size_);
    std::copy_n(input.begin(), used, plans_->real);
    // Clears what an earlier transform left behind a shorter input.
    std::fill(plans_->real + used, plans_->real + size_, 0.0);
    fftw_execute(plans_->forward);
    std::vector<std::complex<double>> spectrum(bins());
    for (std::size_t k = 0; k < spectrum.size(); ++k)
        spectrum[k] = {plans_->complex[k][0], plans_->complex[k][1]};
    return spectrum;
}

std::vector<double> RealFft::inverse(const std::vector<std::complex<double>>& spectrum) {
    // Missing bins count as zero and surplus ones are ignored.
    for (std::size_t k = 0; k < bins(); ++k) {
        const auto value = k < spectrum.size() ? spectrum[k] : std::complex<double>();
        plans_->complex[k][0] = value.real();
        plans_->complex[k][1] = value.imag();
    }
    // The c2r transform overwrites its input; the bins were copied in above.
    fftw_execute(plans_->inverse);
    std::vector<double> samples(plans_->real, plans_->real + size_);
    // FFTW does not normalise: at size 8, a sample of 0.5 comes back from both transforms as 4.
    const double scale = 1.0 / static_cast<double>(size_);
    for (auto& sample : samples)
        sample *= scale;
    return samples;
}

std::size_t fastFftSize(std::size_t n) {
    std::size_t best = 1;
    while (best < n)
        best *= 2;
    // Starts from the next power of two and tries every product of fives and threes below the best
    // so far, doubled until it reaches n. For 1000 the start is 1024; 125 doubles to 250, 500 and
    // 1000, which wins.
    for (std::size_t five = 1; five < best; five *= 5)
        for (std::size_t three = five; three < best; three *= 3) {
            std::size_t candidate = three;
            while (candidate < n)
                candidate *= 2;
            best = std::min(best, candidate);
        }
    return std::max<std::size_t>(best, 1);
}

}  // namespace z83::measure
