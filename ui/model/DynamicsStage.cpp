/*
 * Holds one constant table entry per dynamics stage and looks stages up by index and parameters by
 * search. Results refer into this static data, so callers neither free nor copy them.
 */
#include "ui/model/DynamicsStage.h"

#include <algorithm>
#include <array>

namespace dsp_panel {

namespace {
namespace p = dynamics_parameters;

constexpr std::array kDrcdreParameters{p::kDrcdreThreshold, p::kAttack, p::kRelease, p::kRatio, p::kDepth};
constexpr std::array kCompressorParameters{p::kThreshold, p::kAttack, p::kRelease, p::kRatio};
constexpr std::array kLimiterParameters{p::kThreshold, p::kAttack, p::kRelease};

// The order must follow the DynamicsStage enumerators, because dynamicsStage uses the enumerator's
// value as the index: Compressor is 1 and takes the second entry. The spans view the parameter
// arrays above, which therefore need static storage.
constexpr std::array<DynamicsStageInfo, 3> kStages{{
    {DynamicsStage::Drcdre, "update/drcdre", "com.tarn.dsp.update.drcdre", "Drcdre set ",
     "drcdre Provider receive : ", "drcdre", kDrcdreParameters},
    {DynamicsStage::Compressor, "update/compressor", "com.tarn.dsp.update.compressor", "Compressor set ",
     "Compressor Provider receive : ", "compressor", kCompressorParameters},
    {DynamicsStage::Limiter, "update/limiter", "com.tarn.dsp.update.limiter", "Limiter set ",
     "Limiter Provider receive : ", "limiter", kLimiterParameters},
}};
}  // namespace

const DynamicsStageInfo& dynamicsStage(DynamicsStage stage) {
    return kStages[static_cast<std::size_t>(stage)];
}

const DynamicsParameterInfo* findParameter(const DynamicsStageInfo& stage, DynamicsParam param) {
    const auto found = std::ranges::find(stage.parameters, param, &DynamicsParameterInfo::param);
    return found == stage.parameters.end() ? nullptr : &*found;
}

}  // namespace dsp_panel
