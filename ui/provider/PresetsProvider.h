#pragma once

#include "ui/model/StatusModels.h"
#include "ui/provider/BaseProvider.h"
#include "ui/provider/ReceiverSlot.h"

#include <utility>
#include <vector>

namespace dsp_panel {

// The preset's channel client: receives the active preset and the host Presets menu's choice, asks the host
// to switch to or save a preset.
class PresetsProvider : public BaseProvider {
public:
    // The host's Presets menu sends the chosen preset number here, so that a choice from the menu takes
    // the panel's own path (waiting edits first, an undoable step).
    static constexpr const char* kMenuChoiceChannel = "com.tarn.dsp.menu_preset";

    class Receiver : public RecordReceiver<Presets> {
    public:
        using RecordReceiver<Presets>::receive;
        virtual void receiveMenuChoice(int preset) = 0;

    protected:
        ~Receiver() = default;
    };

    PresetsProvider(channel::BinaryMessenger& messenger, std::shared_ptr<TimerSource> timers);

    // Not owned: the controller that owns this client sets itself here and outlives it.
    void setReceiver(Receiver* receiver) { receiver_ = receiver; }

    // The clients whose edits still waiting for their delayed send must go out before a preset call. Not
    // owned: they belong to controllers registered beside this client's own, which live as long as it does.
    void setProvidersToFlush(std::vector<BaseProvider*> providers) { providersToFlush_ = std::move(providers); }

    // "update/presets" and "save/presets"; edits still waiting for their delayed send go out first.
    void sendPresets(int value);
    void savePresets(int value);
    // Forgets the edits of those clients still waiting for their delayed send (the link went down).
    void dropPendingEdits() const;

private:
    void bindChannel();
    void flushPendingEdits() const;
    std::vector<BaseProvider*> providersToFlush_;
    Receiver* receiver_ = nullptr;
};

}  // namespace dsp_panel
