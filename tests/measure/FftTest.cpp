/*
 * Checks the transform sizes, the scaling of the forward and inverse transforms, and the lifetime
 * of shared plans. A plan comes from RealFft::forSize, which hands out the same one again until
 * enough other sizes have been asked for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "measure/Fft.h"

namespace z83::measure {
namespace {

TEST(FftTest, FastSizesHaveOnlyTwoThreeAndFive) {
    struct Case {
        std::size_t n, size;
    };
    // The result is the smallest size not below n with no prime factor above 5: 1025 gives 1080 =
    // 2^3·3^3·5, and 0 gives 1.
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{7, 8}, Case{11, 12}, Case{97, 100}, Case{1025, 1080},
                          Case{262144, 262144}, Case{288001, 291600}}) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(fastFftSize(c.n), c.size);
    }
}

TEST(FftTest, ForwardFindsASineAndInverseGivesTheSamplesBack) {
    for (std::size_t size : {8u, 1000u, 4096u, 288000u}) {
        SCOPED_TRACE(size);
        const auto fft = RealFft::forSize(size);
        std::vector<double> samples(size);
        for (std::size_t i = 0; i < size; ++i)
            samples[i] = std::cos(2 * std::numbers::pi * 3 * static_cast<double>(i) / static_cast<double>(size)) + 0.25;
        const auto bins = fft->forward(samples);
        ASSERT_EQ(bins.size(), size / 2 + 1);
        // The forward transform is unscaled: the offset of 0.25 sums to 0.25·size in bin 0, and a
        // unit cosine of three whole cycles puts size/2 in bin 3. The inverse therefore has to
        // divide by the size.
        EXPECT_NEAR(bins[0].real(), 0.25 * static_cast<double>(size), 1e-6 * static_cast<double>(size));
        EXPECT_NEAR(std::abs(bins[3]), 0.5 * static_cast<double>(size), 1e-6 * static_cast<double>(size));
        EXPECT_NEAR(std::abs(bins[2]), 0, 1e-6 * static_cast<double>(size));
        const auto back = fft->inverse(bins);
        for (std::size_t i = 0; i < size; ++i)
            ASSERT_NEAR(back[i], samples[i], 1e-9) << i;
    }
}

TEST(FftTest, PlansAreKeptPerSizeAndStayValidWhileHeldWhenDropped) {
    const auto first = RealFft::forSize(64);
    EXPECT_EQ(RealFft::forSize(64), first);
    for (std::size_t size = 100; size < 100 + RealFft::kKeptSizes + 2; ++size)
        RealFft::forSize(size);
    // The comparison means something only because the first plan is still held: its address cannot
    // be reused for the new one.
    EXPECT_NE(RealFft::forSize(64), first);  // dropped from the kept ones, made again
    std::vector<double> impulse(64, 0.0);
    impulse[0] = 1;
    for (const auto& bin : first->forward(impulse))
        EXPECT_NEAR(std::abs(bin), 1, 1e-12);
}

}  // namespace
}  // namespace z83::measure
