/*
 * Serves three dynamics stages with one template that is driven by a stage's parameter table. The
 * table's order ties the parts together: the constructor builds one throttle per entry, and both
 * send and the receive handler use the entry's index to reach it. Received records update the
 * throttles before they go to the receiver.
 */
#include "ui/provider/DynamicsProvider.h"

namespace dsp_panel {

template <class Model>
DynamicsProvider<Model>::DynamicsProvider(channel::BinaryMessenger& messenger, std::shared_ptr<TimerSource> timers)
    : BaseProvider(messenger, std::move(timers)), stage_(dynamicsStage(Model::kStage)) {
    throttles_.reserve(stage_.parameters.size());
    for (const DynamicsParameterInfo& parameter : stage_.parameters)
        throttles_.push_back(parameterThrottle(std::string(stage_.method), std::string(stage_.sendLog),
                                               std::string(parameter.key), parameter.throttleStart));
    bindMessage(std::string(stage_.channel), std::string(stage_.receiveLog), [this](const std::string& text) {
        const auto record = Model::fromJson(text);
        // The device's values replace the edited ones the throttles remember.
        for (std::size_t i = 0; i < throttles_.size(); ++i)
            throttles_[i].reset(record.*dynamicsField<Model>(stage_.parameters[i].param));
        // Delivered after the resets, so a receiver that sends a value back unchanged causes no
        // call.
        this->deliver(record);
    });
}

template <class Model>
void DynamicsProvider<Model>::send(DynamicsParam param, double value) {
    // The pointer found lies inside the stage's table, so its distance from the start is the
    // throttle's index: the third entry gives 2.
    if (const DynamicsParameterInfo* parameter = findParameter(stage_, param))
        throttles_[static_cast<std::size_t>(parameter - stage_.parameters.data())].send(value);
}

template <class Model>
void DynamicsProvider<Model>::flushPendingSends() {
    for (ScalarThrottle& throttle : throttles_)
        throttle.flush();
}

template <class Model>
void DynamicsProvider<Model>::dropPendingSends() {
    // Resetting to its own last value cancels the waiting send but keeps the value recorded, so
    // setting that value again sends nothing.
    for (ScalarThrottle& throttle : throttles_)
        throttle.reset(throttle.lastValue());
}

// The member definitions are in this .cpp, so a further model needs a line here or its uses fail
// to link.
template class DynamicsProvider<DRCDRCModel>;
template class DynamicsProvider<CompressorModel>;
template class DynamicsProvider<LimiterModel>;

}  // namespace dsp_panel
