#pragma once

#include "ui/controller/SliderImageController.h"
#include "ui/model/DynamicsModels.h"
#include "ui/provider/DynamicsProvider.h"

#include <memory>

namespace dsp_panel {

// What the panel, the undo steps and the file import need of any dynamics stage's state.
class DynamicsStageController : public SliderImageController {
public:
    virtual const DynamicsStageInfo& stage() const = 0;
    virtual double value(DynamicsParam param) const = 0;
    // Stores the value, notifies and sends it (throttled); a parameter the stage lacks is ignored.
    virtual void set(DynamicsParam param, double value) = 0;
    // Back to the record's initial values, through set().
    virtual void reset() = 0;
};

// A dynamics stage's state over the record type `Model`.
template <class Model>
class DynamicsController : public DynamicsStageController, public DynamicsProvider<Model>::Receiver {
public:
    explicit DynamicsController(std::unique_ptr<DynamicsProvider<Model>> provider) : provider_(std::move(provider)) {
        provider_->setReceiver(this);
    }

    DynamicsProvider<Model>& provider() { return *provider_; }
    const Model& record() const { return record_; }

    const DynamicsStageInfo& stage() const override { return dynamicsStage(Model::kStage); }

    double value(DynamicsParam param) const override {
        const auto field = dynamicsField<Model>(param);
        return field ? record_.*field : 0.0;
    }

    void set(DynamicsParam param, double value) override {
        const auto field = dynamicsField<Model>(param);
        if (!field)
            return;
        if (!mayEdit()) {
            notify();  // the slider or field that moved ahead of the refused edit goes back
            return;
        }
        record_.*field = value;
        notify();
        provider_->send(param, value);
        notifyEdited();
    }

    // In the record's order, as the device has always been sent a reset.
    void reset() override {
        if (!mayEdit())
            return;
        const Model defaults;
        for (const DynamicsParam param : kRecordOrder) {
            if (const auto field = dynamicsField<Model>(param))
                set(param, defaults.*field);
        }
        notify();
    }

    void setThreshold(double value) { set(DynamicsParam::Threshold, value); }
    void setRelease(double value) { set(DynamicsParam::Release, value); }

    // From the host: replaces the record; nothing is sent.
    void receive(const Model& record) override {
        record_ = record;
        notify();
        notifyReplaced();
    }

private:
    std::unique_ptr<DynamicsProvider<Model>> provider_;
    Model record_;
};

}  // namespace dsp_panel
