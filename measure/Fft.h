#pragma once

#include <complex>
#include <cstddef>
#include <memory>
#include <vector>

// Real FFTs of one size (FFTW, double precision). The plans for a size are made once per thread and kept,
// the last kKeptSizes sizes a thread used, so an analysis pays the planning only for a size it has not
// seen and a run of recordings of changing lengths does not keep a buffer for each.
namespace z83::measure {

class RealFft {
public:
    static constexpr std::size_t kKeptSizes = 8;

    // The transform of `size` points for this thread; it stays valid while held, kept or not.
    static std::shared_ptr<RealFft> forSize(std::size_t size);

    ~RealFft();
    RealFft(const RealFft&) = delete;
    RealFft& operator=(const RealFft&) = delete;

    std::size_t size() const { return size_; }
    std::size_t bins() const { return size_ / 2 + 1; }

    // `input` (at most size() samples, the rest taken as zeros) to its size()/2+1 bins.
    std::vector<std::complex<double>> forward(const std::vector<double>& input);
    // size()/2+1 bins back to size() samples, scaled by 1/size() (forward then inverse is the identity).
    std::vector<double> inverse(const std::vector<std::complex<double>>& spectrum);

private:
    explicit RealFft(std::size_t size);

    struct Plans;
    std::size_t size_;
    std::unique_ptr<Plans> plans_;
};

// The smallest size >= n whose only prime factors are 2, 3 and 5 (FFTW's fast sizes).
std::size_t fastFftSize(std::size_t n);

}  // namespace z83::measure
