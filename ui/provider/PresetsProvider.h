#pragma once

#include "ui/model/StatusModels.h"
#include "ui/provider/BaseProvider.h"
#include "ui/provider/ReceiverSlot.h"

#include <utility>
#include <vector>

namespace dsp_panel {

// The preset's channel client: receives the active preset, asks the host to switch to or save a preset.
class PresetsProvider : public BaseProvider, public ReceiverSlot<Presets> {
public:
    PresetsProvider(channel::BinaryMessenger& messenger, std::shared_ptr<TimerSource> timers);

    // The clients whose edits still waiting for their delayed send must go out before a preset call. Not
    // owned: they belong to controllers registered beside this client's own, which live as long as it does.
    void setProvidersToFlush(std::vector<BaseProvider*> providers) { providersToFlush_ = std::move(providers); }

    // "update/presets" and "save/presets"; edits still waiting for their delayed send go out first.
    void sendPresets(double value);
    void savePresets(double value);

private:
    void bindChannel();
    void flushPendingEdits() const;
    std::vector<BaseProvider*> providersToFlush_;
};

}  // namespace dsp_panel
