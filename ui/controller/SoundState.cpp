#include "ui/controller/SoundState.h"

#include "ui/controller/CompressorController.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/DrcdreController.h"
#include "ui/controller/LimiterController.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/VolumeController.h"

#include <array>

namespace dsp_panel {
namespace {

struct ParameterAccess {
    DynamicsParameter which;
    double (*get)(const SoundState& sound);
    void (*set)(ControllerRegistry& registry, double value);
};

// One row per parameter: where the sound keeps it and which controller setter sends it.
const std::array<ParameterAccess, 12> kParameters{{
    {DynamicsParameter::drcdreThreshold, [](const SoundState& s) { return s.drcdre.threshold; },
     [](ControllerRegistry& r, double v) { r.get<DrcdreController>().setThreshold(v); }},
    {DynamicsParameter::drcdreAttack, [](const SoundState& s) { return s.drcdre.attack; },
     [](ControllerRegistry& r, double v) { r.get<DrcdreController>().setAttackTime(v); }},
    {DynamicsParameter::drcdreRelease, [](const SoundState& s) { return s.drcdre.release; },
     [](ControllerRegistry& r, double v) { r.get<DrcdreController>().setRelease(v); }},
    {DynamicsParameter::drcdreRatio, [](const SoundState& s) { return s.drcdre.ratio; },
     [](ControllerRegistry& r, double v) { r.get<DrcdreController>().setRatio(v); }},
    {DynamicsParameter::drcdreDepth, [](const SoundState& s) { return s.drcdre.depth; },
     [](ControllerRegistry& r, double v) { r.get<DrcdreController>().setDepth(v); }},
    {DynamicsParameter::compressorThreshold, [](const SoundState& s) { return s.compressor.threshold; },
     [](ControllerRegistry& r, double v) { r.get<CompressorController>().setThreshold(v); }},
    {DynamicsParameter::compressorAttack, [](const SoundState& s) { return s.compressor.attack; },
     [](ControllerRegistry& r, double v) { r.get<CompressorController>().setAttck(v); }},
    {DynamicsParameter::compressorRelease, [](const SoundState& s) { return s.compressor.release; },
     [](ControllerRegistry& r, double v) { r.get<CompressorController>().setRelease(v); }},
    {DynamicsParameter::compressorRatio, [](const SoundState& s) { return s.compressor.ratio; },
     [](ControllerRegistry& r, double v) { r.get<CompressorController>().setRatio(v); }},
    {DynamicsParameter::limiterThreshold, [](const SoundState& s) { return s.limiter.threshold; },
     [](ControllerRegistry& r, double v) { r.get<LimiterController>().setThreshold(v); }},
    {DynamicsParameter::limiterAttack, [](const SoundState& s) { return s.limiter.attack; },
     [](ControllerRegistry& r, double v) { r.get<LimiterController>().setAttck(v); }},
    {DynamicsParameter::limiterRelease, [](const SoundState& s) { return s.limiter.release; },
     [](ControllerRegistry& r, double v) { r.get<LimiterController>().setRelease(v); }},
}};

}  // namespace

SoundState SoundState::capture(const ControllerRegistry& registry) {
    SoundState sound;
    const auto& peq = registry.get<PeqController>();
    for (const auto& band : peq.peqList())
        sound.bands.push_back(*band);
    sound.bypassed = peq.isBypassed();
    sound.volume = registry.get<VolumeController>().record().volume;
    sound.drcdre = registry.get<DrcdreController>().record();
    sound.compressor = registry.get<CompressorController>().record();
    sound.limiter = registry.get<LimiterController>().record();
    return sound;
}

void SoundState::applyTo(ControllerRegistry& registry) const {
    const SoundState now = capture(registry);
    auto& peq = registry.get<PeqController>();
    peq.restorePeqs(bands);
    if (now.bypassed != bypassed)
        peq.setBypassed(bypassed);
    if (now.volume != volume)
        registry.get<VolumeController>().setVolume(volume);
    for (const ParameterAccess& access : kParameters) {
        if (access.get(now) != access.get(*this))
            access.set(registry, access.get(*this));
    }
}

double SoundState::parameter(DynamicsParameter which) const {
    return kParameters[static_cast<size_t>(which)].get(*this);
}

EditLabel EditLabel::describe(const SoundState& before, const SoundState& after) {
    std::vector<int> bands;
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
    const size_t kinds = (bands.empty() ? 0 : 1) + (parameters.empty() ? 0 : 1) + (bypass ? 1 : 0) + (volume ? 1 : 0);

    EditLabel label;
    if (kinds != 1)
        return label;
    if (bypass) {
        label.kind = Kind::bypass;
    } else if (volume) {
        label.kind = Kind::volume;
    } else if (parameters.size() == 1) {
        label.kind = Kind::parameter;
        label.parameter = parameters.front();
    } else if (bands.size() == 1) {
        const Peq& was = before.bands[static_cast<size_t>(bands.front())];
        const Peq& is = after.bands[static_cast<size_t>(bands.front())];
        const bool gain = was.gain != is.gain;
        const bool freq = was.freq != is.freq;
        const bool q = was.q != is.q;
        const bool type = was.type != is.type;
        const bool slope = was.s != is.s;
        label.band = bands.front();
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
