#pragma once

#include "ui/model/DynamicsModels.h"
#include "ui/provider/BaseProvider.h"
#include "ui/provider/ReceiverSlot.h"

#include <vector>

namespace dsp_panel {

// A dynamics stage's channel client: receives the stage's record and sends each parameter through its
// own throttle, calling the stage's method ("update/compressor", ...).
template <class Model>
class DynamicsProvider : public BaseProvider, public ReceiverSlot<Model> {
public:
    DynamicsProvider(channel::BinaryMessenger& messenger, std::shared_ptr<TimerSource> timers);

    // Sends `value` for `param` (throttled); a parameter the stage does not have sends nothing.
    void send(DynamicsParam param, double value);
    void flushPendingSends() override;
    void dropPendingSends() override;

private:
    const DynamicsStageInfo& stage_;
    std::vector<ScalarThrottle> throttles_;  // in the order of the stage's parameters
};

using DRCDRCProvider = DynamicsProvider<DRCDRCModel>;
using CompressorProvider = DynamicsProvider<CompressorModel>;
using LimiterProvider = DynamicsProvider<LimiterModel>;

extern template class DynamicsProvider<DRCDRCModel>;
extern template class DynamicsProvider<CompressorModel>;
extern template class DynamicsProvider<LimiterModel>;

}  // namespace dsp_panel
