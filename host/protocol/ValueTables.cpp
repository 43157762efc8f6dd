/*
 * Converts equaliser and dynamics settings between display values and the integer indexes the
 * device uses, in both directions. Frequency, gain, Q, slope and ratio are looked up in fixed
 * tables, where an entry's position is its index; attack, release, threshold and depth are
 * computed by scale and offset. Value-to-index table lookups search the vectors the constructor
 * copies from the tables, while the static getters read the tables themselves and need no object.
 * The two directions must stay inverse to each other, so a change to a table or an offset has to
 * be made for both. The last function packs such indexes into the payload for one band.
 */
#include "host/protocol/ValueTables.h"

#include <algorithm>
#include <cmath>

#include "host/protocol/CommandBuilder.h"

namespace z83 {
namespace {

// Gain steps of 0.2 dB from -24.0 to 12.0: entry i is the float nearest to (2i - 240) / 10.
constexpr std::array<float, 181> makeGainList() {
    std::array<float, 181> list{};
    for (int i = 0; i < 181; ++i) {
        // Each entry is computed from its own integer, so no error builds up as it would by adding
        // 0.2 repeatedly, and the exact lookup can match a literal such as -23.8f (i = 1). Entry
        // 120 is exactly 0.0, as default_gain_index expects.
        list[static_cast<std::size_t>(i)] = static_cast<float>((2 * i - 240) / 10.0);
    }
    return list;
}

std::int64_t firstIndexOf(const std::vector<float>& list, float value) {
    const auto found = std::ranges::find(list, value);
    return found == list.end() ? ValueTables::kNotFound : found - list.begin();
}

// Widening the float to double keeps its rounding: 0.42f reads back as about 0.41999999, not as
// the double 0.42. Narrowed to float again it is the exact entry, so the lookups find it.
template <std::size_t N>
std::optional<double> tableValue(const std::array<float, N>& table, int index) {
    // The last valid index is N - 1: for the 41 ratios, 40 gives 100.0 and 41 gives nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= N) {
        return std::nullopt;
    }
    return table[static_cast<std::size_t>(index)];
}

// Truncation toward zero that stays defined for NaN and values beyond the integer range.
std::int64_t truncated(float value) {
    // Lies inside the 64-bit range with enough room left that the small offsets the callers add or
    // subtract cannot overflow.
    constexpr float limit = 9.0e18F;
    // Must come before the clamp, which would hand NaN through to the cast, where the conversion
    // is undefined.
    if (std::isnan(value)) {
        return 0;
    }
    // Infinities end at the limit as well. Truncation drops the fraction on both sides of zero:
    // -20.5 becomes -20 and 2.9 becomes 2.
    return static_cast<std::int64_t>(std::clamp(value, -limit, limit));
}

}  // namespace

// Ascending frequencies in Hz. The position is the index, so inserting or removing an entry shifts
// all later ones and breaks default_freq_list, whose entry 204, for instance, means 1000 Hz here.
const std::array<float, 362> ValueTables::eq_freq_list{
    19.7f,    20.1f,    20.5f,    20.9f,    21.3f,    21.7f,    22.1f,    22.5f,    23.0f,    23.4f,    23.9f,
    24.3f,    24.8f,    25.3f,    25.8f,    26.3f,    26.8f,    27.3f,    27.8f,    28.4f,    28.9f,    29.5f,
    30.1f,    30.7f,    31.3f,    31.9f,    32.5f,    33.1f,    33.8f,    34.4f,    35.1f,    35.8f,    36.5f,
    37.2f,    37.9f,    38.6f,    39.4f,    40.1f,    40.9f,    41.7f,    42.5f,    43.4f,    44.2f,    45.1f,
    45.9f,    46.8f,    47.7f,    48.7f,    49.6f,    50.6f,    51.6f,    52.6f,    53.6f,    54.6f,    55.7f,
    56.8f,    57.9f,    59.0f,    60.1f,    61.3f,    62.5f,    63.7f,    65.0f,    66.2f,    67.5f,    68.8f,
    70.2f,    71.5f,    72.9f,    74.3f,    75.8f,    77.2f,    78.7f,    80.3f,    81.8f,    83.4f,    85.0f,
    86.7f,    88.4f,    90.1f,    91.9f,    94.0f,    95.0f,    97.0f,    99.0f,    101.0f,   103.0f,   105.0f,
    107.0f,   109.0f,   111.0f,   114.0f,   116.0f,   118.0f,   120.0f,   123.0f,   125.0f,   127.0f,   130.0f,
    132.0f,   135.0f,   138.0f,   140.0f,   143.0f,   146.0f,   149.0f,   152.0f,   154.0f,   157.0f,   161.0f,
    164.0f,   167.0f,   170.0f,   173.0f,   177.0f,   180.0f,   184.0f,   187.0f,   191.0f,   195.0f,   198.0f,
    202.0f,   206.0f,   210.0f,   214.0f,   218.0f,   223.0f,   227.0f,   231.0f,   236.0f,   241.0f,   245.0f,
    250.0f,   255.0f,   260.0f,   265.0f,   270.0f,   275.0f,   281.0f,   286.0f,   292.0f,   297.0f,   303.0f,
    309.0f,   315.0f,   321.0f,   327.0f,   334.0f,   340.0f,   347.0f,   354.0f,   360.0f,   367.0f,   375.0f,
    382.0f,   389.0f,   397.0f,   405.0f,   412.0f,   420.0f,   429.0f,   437.0f,   445.0f,   454.0f,   463.0f,
    472.0f,   481.0f,   490.0f,   500.0f,   510.0f,   520.0f,   530.0f,   540.0f,   551.0f,   561.0f,   572.0f,
    583.0f,   595.0f,   606.0f,   618.0f,   630.0f,   642.0f,   655.0f,   667.0f,   680.0f,   694.0f,   707.0f,
    721.0f,   735.0f,   749.0f,   764.0f,   779.0f,   794.0f,   809.0f,   825.0f,   841.0f,   857.0f,   874.0f,
    891.0f,   908.0f,   926.0f,   944.0f,   962.0f,   981.0f,   1000.0f,  1020.0f,  1040.0f,  1060.0f,  1080.0f,
    1100.0f,  1120.0f,  1140.0f,  1170.0f,  1190.0f,  1210.0f,  1240.0f,  1260.0f,  1280.0f,  1310.0f,  1330.0f,
    1360.0f,  1390.0f,  1410.0f,  1440.0f,  1470.0f,  1500.0f,  1530.0f,  1560.0f,  1590.0f,  1620.0f,  1650.0f,
    1680.0f,  1710.0f,  1750.0f,  1780.0f,  1820.0f,  1850.0f,  1890.0f,  1920.0f,  1960.0f,  2000.0f,  2040.0f,
    2080.0f,  2120.0f,  2160.0f,  2200.0f,  2240.0f,  2290.0f,  2330.0f,  2380.0f,  2420.0f,  2470.0f,  2520.0f,
    2570.0f,  2620.0f,  2670.0f,  2720.0f,  2770.0f,  2830.0f,  2880.0f,  2940.0f,  3000.0f,  3050.0f,  3110.0f,
    3170.0f,  3240.0f,  3300.0f,  3360.0f,  3430.0f,  3500.0f,  3560.0f,  3630.0f,  3700.0f,  3780.0f,  3850.0f,
    3920.0f,  4000.0f,  4080.0f,  4160.0f,  4240.0f,  4320.0f,  4400.0f,  4490.0f,  4580.0f,  4670.0f,  4760.0f,
    4850.0f,  4940.0f,  5040.0f,  5140.0f,  5240.0f,  5340.0f,  5440.0f,  5550.0f,  5660.0f,  5770.0f,  5880.0f,
    5990.0f,  6110.0f,  6230.0f,  6350.0f,  6470.0f,  6600.0f,  6730.0f,  6860.0f,  6990.0f,  7130.0f,  7270.0f,
    7410.0f,  7550.0f,  7700.0f,  7850.0f,  8000.0f,  8160.0f,  8310.0f,  8480.0f,  8640.0f,  8810.0f,  8980.0f,
    9150.0f,  9330.0f,  9510.0f,  9700.0f,  9890.0f,  10100.0f, 10300.0f, 10500.0f, 10700.0f, 10900.0f, 11100.0f,
    11300.0f, 11500.0f, 11800.0f, 12000.0f, 12200.0f, 12500.0f, 12700.0f, 12900.0f, 13200.0f, 13500.0f, 13700.0f,
    14000.0f, 14300.0f, 14500.0f, 14800.0f, 15100.0f, 15400.0f, 15700.0f, 16000.0f, 16300.0f, 16600.0f, 17000.0f,
    17300.0f, 17600.0f, 18000.0f, 18300.0f, 18700.0f, 19000.0f, 19400.0f, 19800.0f, 20200.0f, 20600.0f};

// The initialiser is a constant expression, so the table is filled before any constructor of a
// static object could read it.
const std::array<float, 181> ValueTables::eq_gain_value_list = makeGainList();

// Position 16 must stay 1.0, because default_q_index points there.
const std::array<float, 101> ValueTables::eq_q_list{
    0.4f,  0.42f, 0.45f, 0.47f, 0.5f,  0.53f, 0.56f,  0.59f,  0.63f,  0.67f,  0.71f, 0.75f, 0.79f, 0.84f, 0.89f,
    0.94f, 1.0f,  1.06f, 1.12f, 1.19f, 1.26f, 1.3f,   1.4f,   1.5f,   1.6f,   1.7f,  1.8f,  1.9f,  2.0f,  2.1f,
    2.2f,  2.4f,  2.5f,  2.7f,  2.8f,  3.0f,  3.2f,   3.4f,   3.6f,   3.8f,   4.0f,  4.2f,  4.5f,  4.8f,  5.0f,
    5.3f,  5.7f,  6.0f,  6.3f,  6.7f,  7.1f,  7.6f,   8.0f,   8.5f,   9.0f,   9.5f,  10.1f, 10.7f, 11.3f, 12.0f,
    12.7f, 13.5f, 14.0f, 15.0f, 16.0f, 17.0f, 18.0f,  19.0f,  20.0f,  21.0f,  23.0f, 24.0f, 25.0f, 27.0f, 29.0f,
    30.0f, 32.0f, 34.0f, 36.0f, 38.0f, 40.0f, 43.0f,  45.0f,  48.0f,  51.0f,  54.0f, 57.0f, 60.0f, 64.0f, 68.0f,
    72.0f, 76.0f, 81.0f, 85.0f, 91.0f, 96.0f, 102.0f, 108.0f, 114.0f, 121.0f, 128.0f};

// Holds the same values as the first 25 entries of the Q table, but is indexed on its own;
// default_s_index relies on position 10 being 0.71.
const std::array<float, 25> ValueTables::eq_s_list{0.4f,  0.42f, 0.45f, 0.47f, 0.5f,  0.53f, 0.56f, 0.59f, 0.63f,
                                                   0.67f, 0.71f, 0.75f, 0.79f, 0.84f, 0.89f, 0.94f, 1.0f,  1.06f,
                                                   1.12f, 1.19f, 1.26f, 1.3f,  1.4f,  1.5f,  1.6f};

// The steps widen from 0.2 at the bottom to a last jump from 30 to 100, so an index cannot be
// calculated and has to be searched for.
const std::array<float, 41> ValueTables::ratio_list{
    1.0f,  1.2f,  1.4f,  1.6f,  1.8f,  2.0f,  2.4f,  2.8f,  3.2f,  3.6f,  4.0f,  4.4f,  4.8f,  5.2f,
    5.6f,  6.0f,  6.4f,  6.8f,  7.2f,  7.6f,  8.0f,  8.4f,  9.0f,  9.6f,  10.2f, 10.8f, 11.4f, 12.0f,
    13.0f, 14.0f, 15.0f, 16.0f, 17.0f, 18.0f, 19.0f, 20.0f, 22.0f, 24.0f, 26.0f, 30.0f, 100.0f};

// The copies keep the table order, so a position found in a vector is also valid for the static
// getters.
ValueTables::ValueTables()
    : availableFreq_(eq_freq_list.begin(), eq_freq_list.end()),
      availableGain_(eq_gain_value_list.begin(), eq_gain_value_list.end()),
      availableQ_(eq_q_list.begin(), eq_q_list.end()),
      availableS_(eq_s_list.begin(), eq_s_list.end()),
      availableRatio_(ratio_list.begin(), ratio_list.end()) {}

std::int64_t ValueTables::indexOfFreq(float value) const {
    return firstIndexOf(availableFreq_, value);
}

std::int64_t ValueTables::indexOfGain(float value) const {
    return firstIndexOf(availableGain_, value);
}

std::int64_t ValueTables::indexOfQ(float value) const {
    return firstIndexOf(availableQ_, value);
}

std::int64_t ValueTables::indexOfS(float value) const {
    return firstIndexOf(availableS_, value);
}

std::int64_t ValueTables::indexOfRatio(float value) const {
    return firstIndexOf(availableRatio_, value);
}

std::int64_t ValueTables::indexOfAttack(float value) {
    // One rounding: computed in double (or as two float steps) 0.7 would give 5, not 6.
    const float index = std::fma(value, 10.0F, -1.0F);
    // Bounds the cast below, so that even an infinite value converts to a defined integer.
    constexpr float largestIndex = 4294967295.0F;
    // Written as a negated comparison so that NaN, for which every ordering test is false, also
    // gives 0 instead of reaching the cast.
    if (!(index > 0.0F)) {
        return 0;
    }
    return index >= largestIndex ? static_cast<std::int64_t>(largestIndex) : static_cast<std::int64_t>(index);
}

// Inverse of getRelease for whole values: 5.0 gives 3. A value below 2 comes back as a negative
// index, for example 1.0 as -1.
std::int64_t ValueTables::indexOfRelease(float value) {
    return truncated(value) - 2;
}

// -80 maps to 0 and -20.5 to 60, since the fraction is dropped before the offset is added.
std::int64_t ValueTables::indexOfDrcdreThreshold(float value) {
    return truncated(value) + 80;
}

// Serves both the compressor and the limiter, whose getters subtract the same 51: -51 gives 0 and
// 0 gives 51.
std::int64_t ValueTables::indexOfThreshold(float value) {
    return truncated(value) + 51;
}

// -15 gives 0 and 0 gives 15.
std::int64_t ValueTables::indexOfDepth(float value) {
    return truncated(value) + 15;
}

std::optional<double> ValueTables::getFreq(int index) {
    return tableValue(eq_freq_list, index);
}

std::optional<double> ValueTables::getGain(int index) {
    return tableValue(eq_gain_value_list, index);
}

std::optional<double> ValueTables::getQ(int index) {
    return tableValue(eq_q_list, index);
}

std::optional<double> ValueTables::getS(int index) {
    return tableValue(eq_s_list, index);
}

std::optional<double> ValueTables::getRatio(int index) {
    return tableValue(ratio_list, index);
}

// Index 0 is 0.1 and index 6 is 0.7 up to double rounding; narrowed to float, that goes back to 6
// in indexOfAttack. Unlike the table reads, the offset getters accept any index.
double ValueTables::getAttack(int index) {
    return index * 0.1 + 0.1;
}

double ValueTables::getRelease(int index) {
    return index + 2.0;
}

double ValueTables::getDrcdreThreshold(int index) {
    return index - 80.0;
}

double ValueTables::getCompressorThreshold(int index) {
    return index - 51.0;
}

double ValueTables::getLimiterThreshold(int index) {
    return index - 51.0;
}

double ValueTables::getDepth(int index) {
    return index - 15.0;
}

// 0 gives -120 dB, 240 gives 0 dB and 241 gives 0.5 dB.
float ValueTables::getVolume(int value) {
    return std::fma(static_cast<float>(value), 0.5F, -120.0F);
}

// Takes indexes, not display values: a gain of 0.0 dB is passed as 120.
Bytes ValueTables::buildEqBandPayload(int index, int type, int rate, int gain, int q, int s) {
    Bytes payload;
    payload.reserve(12);
    // The order of this list is the order of the fields in the payload, so it must not be
    // rearranged.
    for (const int field : {index, type, rate, gain, q, s}) {
        appendU16(payload, field);
    }
    return payload;
}

}  // namespace z83
