#pragma once

#include "ui/model/DynamicsStage.h"

#include <array>
#include <string_view>

namespace dsp_panel {

// The three dynamics stages as the host reports them. Each value is a JSON double or a decimal text;
// fromJson throws DecodeError otherwise (a JSON integer included). The fields keep the order of the
// host's record; the member initialisers are the values a stage's reset returns to.

struct LimiterModel {
    static constexpr DynamicsStage kStage = DynamicsStage::Limiter;
    double attack = 35.0;  // ms
    double release = 16.0;
    double threshold = -1.0;  // dB

    static LimiterModel fromJson(std::string_view text);
    friend bool operator==(const LimiterModel&, const LimiterModel&) = default;
};

struct CompressorModel {
    static constexpr DynamicsStage kStage = DynamicsStage::Compressor;
    double attack = 35.0;
    double release = 16.0;
    double threshold = 0.0;
    double ratio = 1.0;

    static CompressorModel fromJson(std::string_view text);
    friend bool operator==(const CompressorModel&, const CompressorModel&) = default;
};

struct DRCDRCModel {
    static constexpr DynamicsStage kStage = DynamicsStage::Drcdre;
    double attack = 35.0;
    double release = 16.0;
    double threshold = -60.0;
    double ratio = 4.0;
    double depth = 0.0;

    static DRCDRCModel fromJson(std::string_view text);
    friend bool operator==(const DRCDRCModel&, const DRCDRCModel&) = default;
};

// Every parameter in the order of the host's record fields (the panel's rows start with the threshold).
inline constexpr std::array kRecordOrder{DynamicsParam::Attack, DynamicsParam::Release, DynamicsParam::Threshold,
                                         DynamicsParam::Ratio, DynamicsParam::Depth};

// A stage from the values of the host's record in kRecordOrder (those the stage lacks are ignored), as
// fromJson reads the record's text.
template <class Model>
Model dynamicsFromRecord(const std::array<double, kRecordOrder.size()>& values);

// The field of `Model` that holds `param`, or null when the stage has no such parameter.
template <class Model>
double Model::*dynamicsField(DynamicsParam param) {
    switch (param) {
    case DynamicsParam::Threshold:
        return &Model::threshold;
    case DynamicsParam::Attack:
        return &Model::attack;
    case DynamicsParam::Release:
        return &Model::release;
    case DynamicsParam::Ratio:
        if constexpr (requires { &Model::ratio; })
            return &Model::ratio;
        break;
    case DynamicsParam::Depth:
        if constexpr (requires { &Model::depth; })
            return &Model::depth;
        break;
    }
    return nullptr;
}

}  // namespace dsp_panel
