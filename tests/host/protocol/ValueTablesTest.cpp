/*
 * Checks the conversions between parameter values and the indexes that stand for them, in both
 * directions. Frequency, gain, Q, S and ratio go through tables and have a not-found result, while
 * attack, release, thresholds, depth and volume are computed. Comparisons are exact throughout, so
 * expected values are written with the same single or double precision as the result. The last
 * tests tie the default bands to the tables and fix the byte layout of a band payload.
 */
#include "host/protocol/ValueTables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/host/protocol/FrameBytes.h"

namespace z83 {
namespace {

// The single-precision number that a one-decimal text such as "0.7" stands for.
float oneDecimal(int tenths) {
    // Takes only non-negative numbers: -2 would print as "0.-2", so callers put the sign on
    // afterwards. strtof reads the point as a decimal separator only in a locale that uses one.
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d", tenths / 10, tenths % 10);
    return std::strtof(text, nullptr);
}

TEST(ValueTables, TablesHaveTheirSizesAndBounds) {
    EXPECT_EQ(ValueTables::eq_freq_list.front(), 19.7F);
    EXPECT_EQ(ValueTables::eq_freq_list[204], 1000.0F);
    EXPECT_EQ(ValueTables::eq_freq_list.back(), 20600.0F);
    EXPECT_EQ(ValueTables::eq_q_list.front(), 0.4F);
    EXPECT_EQ(ValueTables::eq_q_list.back(), 128.0F);
    EXPECT_EQ(ValueTables::ratio_list.front(), 1.0F);
    EXPECT_EQ(ValueTables::ratio_list.back(), 100.0F);
    EXPECT_TRUE(std::ranges::is_sorted(ValueTables::eq_freq_list));
    EXPECT_TRUE(std::ranges::is_sorted(ValueTables::eq_q_list));
    EXPECT_TRUE(std::ranges::is_sorted(ValueTables::ratio_list));
    // The S table is the beginning of the Q table, which is why 0.71 has index 10 in both,
    // although 2.0 is beyond the end of S.
    EXPECT_TRUE(
        std::equal(ValueTables::eq_s_list.begin(), ValueTables::eq_s_list.end(), ValueTables::eq_q_list.begin()));

    const ValueTables tables;
    EXPECT_EQ(tables.availableFreq().size(), 362U);
    EXPECT_EQ(tables.availableGain().size(), 181U);
    EXPECT_EQ(tables.availableQ().size(), 101U);
    EXPECT_EQ(tables.availableS().size(), 25U);
    EXPECT_EQ(tables.availableRatio().size(), 41U);
}

TEST(ValueTables, GainEntriesAreTheFloatsNearestTheirDecimals) {
    for (int i = 0; i < 181; ++i) {
        SCOPED_TRACE(i);
        // Steps of 0.2 from -24.0: i = 0 gives -240 tenths, i = 120 gives 0 and i = 180 gives 120,
        // which is 12.0.
        const int tenths = -240 + 2 * i;
        const float expected = tenths < 0 ? -oneDecimal(-tenths) : oneDecimal(tenths);
        EXPECT_EQ(ValueTables::eq_gain_value_list[static_cast<std::size_t>(i)], expected);
    }
}

TEST(ValueTables, ValueToIndexLookups) {
    // The table lookups are called on this object through lambdas that hold it by reference, so it
    // has to outlive the cases; the computed ones are passed as plain functions.
    const ValueTables tables;
    using Lookup = std::function<std::int64_t(float)>;
    const Lookup freq = [&](float v) { return tables.indexOfFreq(v); };
    const Lookup gain = [&](float v) { return tables.indexOfGain(v); };
    const Lookup q = [&](float v) { return tables.indexOfQ(v); };
    const Lookup s = [&](float v) { return tables.indexOfS(v); };
    const Lookup ratio = [&](float v) { return tables.indexOfRatio(v); };
    constexpr std::int64_t none = ValueTables::kNotFound;
    struct Case {
        const char* name;
        Lookup lookup;
        float value;
        std::int64_t index;
    };
    // Table lookups want the exact float, so even the next representable number after 1000 is not
    // found. The computed ones differ at their edges: attack stops at 0 for small or negative
    // values, while release 1.0 gives -1. Threshold and depth drop the fraction before the offset
    // is added: -10.9 becomes -10 and then 70, where adding 80 first would give 69.1 and so 69.
    const Case cases[] = {
        {"freq 1000", freq, 1000.0F, 204},
        {"freq between entries", freq, 999.0F, none},
        {"freq first", freq, 19.7F, 0},
        {"freq last", freq, 20600.0F, 361},
        {"freq one bit off", freq, std::nextafter(1000.0F, 2000.0F), none},
        {"gain 0", gain, 0.0F, 120},
        {"gain -13", gain, -13.0F, 55},
        {"gain 4", gain, 4.0F, 140},
        {"gain 12", gain, 12.0F, 180},
        {"gain -23.8", gain, -23.8F, 1},
        {"gain off the grid", gain, 0.1F, none},
        {"q 0.71", q, 0.71F, 10},
        {"q 128", q, 128.0F, 100},
        {"s 0.71", s, 0.71F, 10},
        {"s beyond its table", s, 2.0F, none},
        {"ratio 100", ratio, 100.0F, 40},
        {"ratio 25", ratio, 25.0F, none},
        {"attack 0.1", ValueTables::indexOfAttack, 0.1F, 0},
        {"attack 0.05", ValueTables::indexOfAttack, 0.05F, 0},
        {"attack negative", ValueTables::indexOfAttack, -3.0F, 0},
        {"attack 0.7", ValueTables::indexOfAttack, 0.7F, 6},
        {"attack 2.3", ValueTables::indexOfAttack, 2.3F, 22},
        {"release 2", ValueTables::indexOfRelease, 2.0F, 0},
        {"release truncates", ValueTables::indexOfRelease, 32.9F, 30},
        {"release below range", ValueTables::indexOfRelease, 1.0F, -1},
        {"DRC/DRE threshold -80", ValueTables::indexOfDrcdreThreshold, -80.0F, 0},
        {"DRC/DRE threshold truncates toward zero", ValueTables::indexOfDrcdreThreshold, -10.9F, 70},
        {"threshold -51", ValueTables::indexOfThreshold, -51.0F, 0},
        {"threshold 0", ValueTables::indexOfThreshold, 0.0F, 51},
        {"depth -15", ValueTables::indexOfDepth, -15.0F, 0},
        {"depth truncates toward zero", ValueTables::indexOfDepth, -0.5F, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.lookup(c.value), c.index);
    }
}

// 0.7F lies slightly below 0.7, so ten times its exact value less one, simply truncated, would be
// 5 instead of 6. Running from 0.1 to 1000.0 catches such a slip at any one-decimal value.
TEST(ValueTables, AttackGivesTenTimesValueMinusOneForEveryOneDecimalValue) {
    for (int tenths = 1; tenths <= 10000; ++tenths) {
        SCOPED_TRACE(tenths);
        EXPECT_EQ(ValueTables::indexOfAttack(oneDecimal(tenths)), tenths - 1);
    }
}

// getAttack gives a double, and narrowing it to float must not move it to a neighbouring index.
// The range covers 0.1 to 99.0.
TEST(ValueTables, AttackRoundTripsThroughItsIndex) {
    for (int index = 0; index <= 989; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(ValueTables::indexOfAttack(static_cast<float>(ValueTables::getAttack(index))), index);
    }
}

TEST(ValueTables, IndexToValueConversions) {
    struct Case {
        const char* name;
        std::function<std::optional<double>(int)> convert;
        int index;
        std::optional<double> value;
    };
    // Wraps a function that returns a plain double so that it fits the same table as those that
    // return nothing for an index out of range.
    const auto exact = [](double (*f)(int)) { return [f](int i) { return std::optional<double>(f(i)); }; };
    // Table values are floats widened to double, so 19.7F is expected and not the double 19.7,
    // which is a different number. For attack 989 the sum is written out, to carry the same
    // rounding as the computed result.
    const Case cases[] = {
        {"freq 204", ValueTables::getFreq, 204, 1000.0},
        {"freq 0 is the float 19.7", ValueTables::getFreq, 0, static_cast<double>(19.7F)},
        {"freq past the table", ValueTables::getFreq, 362, std::nullopt},
        {"freq negative", ValueTables::getFreq, -1, std::nullopt},
        {"gain 55", ValueTables::getGain, 55, -13.0},
        {"gain 100", ValueTables::getGain, 100, static_cast<double>(-4.0F)},
        {"gain past the table", ValueTables::getGain, 181, std::nullopt},
        {"q 16", ValueTables::getQ, 16, 1.0},
        {"q past the table", ValueTables::getQ, 101, std::nullopt},
        {"s 10", ValueTables::getS, 10, static_cast<double>(0.71F)},
        {"s past the table", ValueTables::getS, 25, std::nullopt},
        {"ratio 40", ValueTables::getRatio, 40, 100.0},
        {"ratio past the table", ValueTables::getRatio, 41, std::nullopt},
        {"attack 0", exact(ValueTables::getAttack), 0, 0.1},
        {"attack 989", exact(ValueTables::getAttack), 989, 989 * 0.1 + 0.1},
        {"release 0", exact(ValueTables::getRelease), 0, 2.0},
        {"DRC/DRE threshold 80", exact(ValueTables::getDrcdreThreshold), 80, 0.0},
        {"DRC/DRE threshold 0", exact(ValueTables::getDrcdreThreshold), 0, -80.0},
        {"compressor threshold 0", exact(ValueTables::getCompressorThreshold), 0, -51.0},
        {"limiter threshold 51", exact(ValueTables::getLimiterThreshold), 51, 0.0},
        {"depth 0", exact(ValueTables::getDepth), 0, -15.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.convert(c.index), c.value);
    }
}

TEST(ValueTables, VolumeValueIsHalfDecibelsAboveMinus120) {
    // Half the value less 120: 240 gives 0 dB and 1 gives -119.5 dB.
    EXPECT_EQ(ValueTables::getVolume(240), 0.0F);
    EXPECT_EQ(ValueTables::getVolume(0), -120.0F);
    EXPECT_EQ(ValueTables::getVolume(1), -119.5F);
}

TEST(ValueTables, DefaultBandsSitOnTheirFrequencies) {
    // The fractions are float literals even in a double array, because the table entries they are
    // compared with are floats; the whole numbers are exact in both.
    const double hertz[31] = {20.1F, 24.8F, 31.3F, 40.1F, 49.6F, 62.5F, 80.3F, 101,   125,  161,  202,
                              250,   315,   397,   500,   630,   794,   1000,  1260,  1590, 2000, 2520,
                              3170,  4000,  5040,  6350,  8000,  10100, 12500, 16000, 20200};
    for (std::size_t band = 0; band < 31; ++band) {
        SCOPED_TRACE(band);
        // The default list holds indexes, not hertz: band 17 needs one that leads to 1000 Hz, such
        // as 204. An index outside the table gives an empty optional, which is unequal to any
        // number and fails the check.
        EXPECT_EQ(ValueTables::getFreq(ValueTables::default_freq_list[band]), hertz[band]);
    }
    EXPECT_EQ(ValueTables::getGain(ValueTables::default_gain_index), 0.0);
    EXPECT_EQ(ValueTables::getQ(ValueTables::default_q_index), 1.0);
    EXPECT_EQ(ValueTables::getS(ValueTables::default_s_index), static_cast<double>(0.71F));
}

// 360 is 0x0168 and is written as 68 01. The second call shows that only the low 16 bits are kept:
// 0x10001 becomes 01 00 and 0x1FF02 becomes 02 FF.
TEST(ValueTables, BandPayloadIsSixLittleEndianFields) {
    EXPECT_EQ(ValueTables::buildEqBandPayload(30, 0, 360, 120, 16, 10),
              test::hexBytes("1E 00 00 00 68 01 78 00 10 00 0A 00"));
    EXPECT_EQ(ValueTables::buildEqBandPayload(0x10001, 0x1FF02, 0x0304, 0x0506, 0x0708, 0x090A),
              test::hexBytes("01 00 02 FF 04 03 06 05 08 07 0A 09"));
}

}  // namespace
}  // namespace z83
