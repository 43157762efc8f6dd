#pragma once

#include <array>
#include <span>
#include <string_view>

namespace dsp_panel {

enum class DynamicsStage { Drcdre, Compressor, Limiter };
enum class DynamicsParam { Threshold, Attack, Release, Ratio, Depth };

// The stages in the order of the panel's column and of the file.
inline constexpr std::array kDynamicsStages{DynamicsStage::Drcdre, DynamicsStage::Compressor, DynamicsStage::Limiter};

// One parameter of a dynamics stage: how it is named on the wire, in the file and in the send log,
// and the field a person edits it in.
struct DynamicsParameterInfo {
    DynamicsParam param;
    std::string_view key;  // the record's JSON key, the file's param name and the send's "type"
    double min;            // the field's range; a ratio takes its range from the ratio ladder
    double max;
    double step;
    int decimals;
    std::string_view unit;
    // The value a fresh send throttle takes as already sent: outside the range, so the first edit goes.
    double throttleStart;
    bool onRatioLadder;
};

namespace dynamics_parameters {
inline constexpr DynamicsParameterInfo kDrcdreThreshold{
    DynamicsParam::Threshold, "threshold", -80, -40, 1, 0, "dB", -100, false};
inline constexpr DynamicsParameterInfo kThreshold{
    DynamicsParam::Threshold, "threshold", -51, 0, 1, 0, "dB", -60, false};
inline constexpr DynamicsParameterInfo kAttack{DynamicsParam::Attack, "attack", 0.1, 99, 0.1, 1, "ms", -1, false};
inline constexpr DynamicsParameterInfo kRelease{DynamicsParam::Release, "release", 2, 32, 1, 0, "x", -1, false};
inline constexpr DynamicsParameterInfo kRatio{DynamicsParam::Ratio, "ratio", 0, 0, 0, 0, "", -1, true};
inline constexpr DynamicsParameterInfo kDepth{DynamicsParam::Depth, "depth", -15, 15, 1, 0, "dB", -20, false};
}  // namespace dynamics_parameters

// A dynamics stage: its names on the channels, in the logs and in the file, and its parameters in the
// order of the panel's rows and of the file's params.
struct DynamicsStageInfo {
    DynamicsStage stage;
    std::string_view method;      // the host method each edit calls
    std::string_view channel;     // the host-to-UI channel the stage's record arrives on
    std::string_view sendLog;     // the prefix of the line each send logs
    std::string_view receiveLog;  // the prefix of the line each received record logs
    std::string_view fileNode;    // the file's element under the second module
    std::span<const DynamicsParameterInfo> parameters;
};

const DynamicsStageInfo& dynamicsStage(DynamicsStage stage);

// The row of `param` in `stage`, or null when the stage has no such parameter.
const DynamicsParameterInfo* findParameter(const DynamicsStageInfo& stage, DynamicsParam param);

}  // namespace dsp_panel
