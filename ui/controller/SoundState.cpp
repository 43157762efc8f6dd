/*
 * Copies the controllers' sound into a plain value, brings controllers back to such a value, and
 * names the difference between two of them. The table kParameters lets applyTo and describe walk
 * the dynamics parameters of the stages in one loop instead of naming each field. Capturing only
 * reads; applying goes through the controllers' own setters, so their checks and notifications
 * still take effect.
 */
#include "ui/controller/SoundState.h"

#include "ui/controller/CompressorController.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/Controllers.h"
#include "ui/controller/DrcdreController.h"
#include "ui/controller/LimiterController.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/VolumeController.h"

#include <vector>

namespace dsp_panel {
namespace {

// A dynamics parameter of the sound: DynamicsParameter counts them stage by stage, in the order of
// each stage's rows.
struct ParameterAccess {
    DynamicsParameter which;
    DynamicsStage stage;
    DynamicsParam param;

    // Picks the stage's model, then reads the field through the member pointer that dynamicsField
    // gives for the parameter. The limiter leaves the switch and is read by the last return, so
    // every path returns a value.
    double get(const SoundState& sound) const {
        switch (stage) {
        case DynamicsStage::Drcdre:
            return sound.drcdre.*dynamicsField<DRCDRCModel>(param);
        case DynamicsStage::Compressor:
            return sound.compressor.*dynamicsField<CompressorModel>(param);
        case DynamicsStage::Limiter:
            break;
        }
        return sound.limiter.*dynamicsField<LimiterModel>(param);
    }
    void set(ControllerRegistry& registry, double value) const {
        dynamicsController(registry, stage).set(param, value);
    }
};

// Built once, before use, and constant afterwards. Entry i must stand for enumerator i, because
// parameter() indexes the table directly; the order of the stages and of their rows therefore has
// to match DynamicsParameter.
const std::vector<ParameterAccess> kParameters = [] {
    std::vector<ParameterAccess> parameters;
    for (const DynamicsStage stage : kDynamicsStages) {
        // The table's size before the insertion is the next enumerator's number. After the five
        // Drcdre rows it is 5, so the first Compressor row becomes compressorThreshold.
        for (const DynamicsParameterInfo& parameter : dynamicsStage(stage).parameters)
            parameters.push_back({static_cast<DynamicsParameter>(parameters.size()), stage, parameter.param});
    }
    return parameters;
}();

}  // namespace

// bands() copies the values, so later in-place edits in the controller do not reach a captured
// sound.
SoundState SoundState::capture(const ControllerRegistry& registry) {
    SoundState sound;
    const auto& peq = registry.get<PeqController>();
    sound.bands = peq.bands();
    sound.bypassed = peq.isBypassed();
    sound.volume = registry.get<VolumeController>().record().volume;
    sound.drcdre = registry.get<DrcdreController>().record();
    sound.compressor = registry.get<CompressorController>().record();
    sound.limiter = registry.get<LimiterController>().record();
    return sound;
}

void SoundState::applyTo(ControllerRegistry& registry) const {
    // The comparison state is taken once, before any setter runs. Bands need no check here, since
    // restorePeqs compares them itself.
    const SoundState now = capture(registry);
    auto& peq = registry.get<PeqController>();
    peq.restorePeqs(bands);
    if (now.bypassed != bypassed)
        peq.setBypassed(bypassed);
    if (now.volume != volume)
        registry.get<VolumeController>().setVolume(volume);
    // Values are compared exactly. If only the limiter's attack differs, one set call is made and
    // the other parameters cause no traffic.
    for (const ParameterAccess& access : kParameters) {
        if (access.get(now) != access.get(*this))
            access.set(registry, access.get(*this));
    }
}

double SoundState::parameter(DynamicsParameter which) const {
    return kParameters[static_cast<size_t>(which)].get(*this);
}

bool SoundState::samePresetSound(const SoundState& other) const {
    return bands == other.bands && bypassed == other.bypassed && drcdre == other.drcdre &&
           compressor == other.compressor && limiter == other.limiter;
}

EditLabel EditLabel::describe(const SoundState& before, const SoundState& after) {
    std::vector<int> bands;
    // Only positions present in both lists are compared, so a difference in length alone does not
    // count as a change.
    for (size_t i = 0; i < before.bands.size() && i < after.bands.size(); ++i) {
        if (before.bands[i] != after.bands[i])
            bands.push_back(static_cast<int>(i));
    }
    std::vector<DynamicsParameter> parameters;
    for (const ParameterAccess& access : kParameters) {
        if (access.get(before) != access.get(after))
            parameters.push_back(access.which);
    }
    const bool bypass = before.bypassed != after.bypassed;
    const bool volume = before.volume != after.volume;
    // Counts kinds of change, not changed values: two bands plus the volume give 2, while three
    // bands alone give 1. Anything but 1, including 0 for equal sounds, returns the default label,
    // whose kind is sound.
    const size_t kinds = (bands.empty() ? 0 : 1) + (parameters.empty() ? 0 : 1) + (bypass ? 1 : 0) + (volume ? 1 : 0);

    EditLabel label;
    if (kinds != 1)
        return label;
    if (bypass) {
        label.kind = Kind::bypass;
    } else if (volume) {
        label.kind = Kind::volume;
    } else if (parameters.size() == 1) {
        // Needs exactly one changed parameter. With two or more, no branch applies and the label
        // stays at sound, just as it does for several changed bands.
        label.kind = Kind::parameter;
        label.parameter = parameters.front();
    } else if (bands.size() == 1) {
        const Peq& was = before.bands[static_cast<size_t>(bands.front())];
        const Peq& is = after.bands[static_cast<size_t>(bands.front())];
        // These flags are added up as 0 or 1 below. Q and type together give 2 and so the general
        // band kind; Q alone gives 1 and bandQ. A slope change has no kind of its own and also
        // ends as band, even when it is the only one.
        const bool gain = was.gain != is.gain;
        const bool freq = was.freq != is.freq;
        const bool q = was.q != is.q;
        const bool type = was.type != is.type;
        const bool slope = was.s != is.s;
        label.band = bands.front();
        // Gain with frequency is the one pair that has its own kind, so it must be tested before
        // the sum sends pairs to band. Once the sum is known to be 1 without slope, the final else
        // can only mean the type.
        if (gain && freq && !q && !type && !slope)
            label.kind = Kind::bandGainAndFreq;
        else if (gain + freq + q + type + slope != 1 || slope)
            label.kind = Kind::band;
        else if (gain)
            label.kind = Kind::bandGain;
        else if (freq)
            label.kind = Kind::bandFreq;
        else if (q)
            label.kind = Kind::bandQ;
        else
            label.kind = Kind::bandType;
    }
    return label;
}

}  // namespace dsp_panel
