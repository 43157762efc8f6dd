#pragma once

#include <string_view>

namespace dsp_panel {

// The three dynamics stages as the host reports them. Each value is a JSON double or a decimal text;
// fromJson throws DecodeError otherwise (a JSON integer included).

struct LimiterModel {
    double attack = 35.0;  // ms
    double release = 16.0;
    double threshold = -1.0;  // dB

    static LimiterModel fromJson(std::string_view text);
    friend bool operator==(const LimiterModel&, const LimiterModel&) = default;
};

struct CompressorModel {
    double attack = 35.0;
    double release = 16.0;
    double threshold = 0.0;
    double ratio = 1.0;

    static CompressorModel fromJson(std::string_view text);
    friend bool operator==(const CompressorModel&, const CompressorModel&) = default;
};

struct DRCDRCModel {
    double attack = 35.0;
    double release = 16.0;
    double threshold = -60.0;
    double ratio = 4.0;
    double depth = 0.0;

    static DRCDRCModel fromJson(std::string_view text);
    friend bool operator==(const DRCDRCModel&, const DRCDRCModel&) = default;
};

}  // namespace dsp_panel
