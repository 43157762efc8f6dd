#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "host/protocol/Bytes.h"

namespace z83 {

// The device knows every parameter as a u16 index: equaliser frequency, gain, Q, slope and the
// dynamics ratio are positions in fixed tables; the other dynamics values are offsets.
// The value-to-index lookups work on lists built from the tables when the object is made
// (the serial link owns one); the index-to-value conversions read the tables directly.
class ValueTables {
public:
    static constexpr std::int64_t kNotFound = std::numeric_limits<std::int64_t>::max();

    // The tables and the default band keep the device software's names.
    // NOLINTBEGIN(readability-identifier-naming)
    static const std::array<float, 362> eq_freq_list;
    static const std::array<float, 181> eq_gain_value_list;
    static const std::array<float, 101> eq_q_list;
    static const std::array<float, 25> eq_s_list;
    static const std::array<float, 41> ratio_list;

    // The default band: type 0, 0.0 dB, Q 1.0, slope 0.71, and one frequency per band.
    static constexpr int default_gain_index = 120;
    static constexpr int default_q_index = 16;
    static constexpr int default_s_index = 10;
    static constexpr std::array<int, 31> default_freq_list{1,   12,  24,  37,  48,  60,  73,  85,  96,  109, 121,
                                                           132, 144, 156, 168, 180, 192, 204, 216, 228, 240, 252,
                                                           264, 276, 288, 300, 312, 324, 335, 348, 360};
    // NOLINTEND(readability-identifier-naming)

    ValueTables();

    // Exact single-precision match, first position from 0; kNotFound otherwise.
    std::int64_t indexOfFreq(float value) const;
    std::int64_t indexOfGain(float value) const;
    std::int64_t indexOfQ(float value) const;
    std::int64_t indexOfS(float value) const;
    std::int64_t indexOfRatio(float value) const;

    // value × 10 − 1 rounded once in single precision, truncated; below 0 gives 0.
    static std::int64_t indexOfAttack(float value);
    // The offset encodings truncate toward zero, then add the offset; no range check.
    static std::int64_t indexOfRelease(float value);
    static std::int64_t indexOfDrcdreThreshold(float value);
    static std::int64_t indexOfThreshold(float value);
    static std::int64_t indexOfDepth(float value);

    // Table reads give nothing for an index outside the table (a device answer that does
    // not fit).
    static std::optional<double> getFreq(int index);
    static std::optional<double> getGain(int index);
    static std::optional<double> getQ(int index);
    static std::optional<double> getS(int index);
    static std::optional<double> getRatio(int index);
    static double getAttack(int index);
    static double getRelease(int index);
    static double getDrcdreThreshold(int index);
    static double getCompressorThreshold(int index);
    static double getLimiterThreshold(int index);
    static double getDepth(int index);
    // The device's volume value v stands for v × 0.5 − 120 dB, in single precision.
    static float getVolume(int value);

    // The 12-byte payload that writes one equaliser band: six u16 fields.
    static Bytes buildEqBandPayload(int index, int type, int rate, int gain, int q, int s);

    const std::vector<float>& availableFreq() const { return availableFreq_; }
    const std::vector<float>& availableGain() const { return availableGain_; }
    const std::vector<float>& availableQ() const { return availableQ_; }
    const std::vector<float>& availableS() const { return availableS_; }
    const std::vector<float>& availableRatio() const { return availableRatio_; }

private:
    std::vector<float> availableFreq_;
    std::vector<float> availableGain_;
    std::vector<float> availableQ_;
    std::vector<float> availableS_;
    std::vector<float> availableRatio_;
};

}  // namespace z83
