#pragma once

#include "ui/controller/BaseController.h"
#include "ui/model/StatusModels.h"
#include "ui/provider/PresetsProvider.h"

#include <functional>
#include <memory>

namespace dsp_panel {

// The active preset: 0 to 6 sound presets, 7 to 16 user presets, 17 off, −1 none known yet.
class PresetsController : public BaseController, public PresetsProvider::Receiver {
public:
    // Turns the user's choice of a preset into a step of the editing history.
    using ChoiceHandler = std::function<void(int preset)>;

    explicit PresetsController(std::unique_ptr<PresetsProvider> provider);

    PresetsProvider& provider() { return *provider_; }
    const Presets& record() const { return record_; }

    // The user chose a preset (the selector or the host's Presets menu): handed to the choice handler, or
    // switched at once when there is none.
    void choose(int preset);
    void setChoiceHandler(ChoiceHandler handler) { choiceHandler_ = std::move(handler); }

    // Stores the preset, notifies and asks the host to switch to it (edits still waiting go first).
    void setPresets(int value);
    // Asks the host to save the current sound as preset `value` (edits still waiting go first).
    void savePresets(int value);

    // From the host: takes over its preset value. It comes last in every download, so the change observer
    // hears of it as the end of one.
    void receive(const Presets& record) override;
    void receiveMenuChoice(int preset) override;

private:
    std::unique_ptr<PresetsProvider> provider_;
    Presets record_;
    ChoiceHandler choiceHandler_;
};

}  // namespace dsp_panel
