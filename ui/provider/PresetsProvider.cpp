#include "ui/provider/PresetsProvider.h"

#include "ui/model/StatusModels.h"
#include "ui/provider/ArgumentText.h"

namespace dsp_panel {

PresetsProvider::PresetsProvider(channel::BinaryMessenger& messenger, std::shared_ptr<TimerSource> timers)
    : BaseProvider(messenger, std::move(timers)) {
    bindChannel();
}

void PresetsProvider::bindChannel() {
    bindMessage("com.tarn.dsp.update.presets", "Presets Provider receive : ", [this](const std::string& text) {
        const auto presets = Presets::fromJson(text);
        if (receiver_)
            receiver_->receive(presets);
    });
    bindIntegerMessage(kMenuChoiceChannel, "Presets menu choice : ", [this](std::int64_t preset) {
        if (receiver_)
            receiver_->receiveMenuChoice(static_cast<int>(preset));
    });
}

void PresetsProvider::sendPresets(int value) {
    flushPendingEdits();
    invoke("update/presets", argument_text::presets(value));
}

void PresetsProvider::savePresets(int value) {
    flushPendingEdits();
    invoke("save/presets", argument_text::presets(value));
}

void PresetsProvider::dropPendingEdits() const {
    for (BaseProvider* provider : providersToFlush_)
        provider->dropPendingSends();
}

// Edits still waiting for their delayed send go out ahead of the preset call: the host keeps calls in
// order, so a saved preset holds them and a switched-to preset does not receive them afterwards.
void PresetsProvider::flushPendingEdits() const {
    for (BaseProvider* provider : providersToFlush_)
        provider->flushPendingSends();
}

}  // namespace dsp_panel
