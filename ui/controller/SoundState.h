#pragma once

#include "ui/model/DynamicsModels.h"
#include "ui/model/Peq.h"
#include "ui/util/EqFileReader.h"

#include <vector>

namespace dsp_panel {

class ControllerRegistry;

// The twelve dynamics parameters, stage by stage.
enum class DynamicsParameter {
    drcdreThreshold,
    drcdreAttack,
    drcdreRelease,
    drcdreRatio,
    drcdreDepth,
    compressorThreshold,
    compressorAttack,
    compressorRelease,
    compressorRatio,
    limiterThreshold,
    limiterAttack,
    limiterRelease,
};

// Everything that makes the device's sound: the 31 bands, the bypass flag, the volume and the three
// dynamics stages. Undo steps and the A/B slots keep these values, never the controllers' records.
struct SoundState {
    std::vector<Peq> bands;
    bool bypassed = false;
    double volume = 0.0;
    DRCDRCModel drcdre;
    CompressorModel compressor;
    LimiterModel limiter;

    // The sound the controllers in `registry` hold now.
    static SoundState capture(const ControllerRegistry& registry);
    // Brings the controllers to this sound through their setters, so the device follows through the
    // throttles; only the values that differ from the controllers' are set (and sent).
    void applyTo(ControllerRegistry& registry) const;

    double parameter(DynamicsParameter which) const;

    // Whether the two hold the same preset: everything but the volume, which is the device's (a switch
    // keeps it, a save does not store it).
    bool samePresetSound(const SoundState& other) const;

    friend bool operator==(const SoundState&, const SoundState&) = default;
};

// What one editing step did, for the Edit menu's item texts.
struct EditLabel {
    enum class Kind {
        sound,  // several kinds of value at once
        bandGain,
        bandFreq,
        bandGainAndFreq,
        bandQ,
        bandType,
        band,  // several values of one band
        bypass,
        volume,
        parameter,
        eqReset,
        dynamicsReset,
        import,
        abSwitch,
        presetSwitch,  // to `preset`
        deviceSound,   // the device's own sound took the panel's place after a reconnect
        panelSound,    // the panel's sound put back on the device after a reconnect
        snapshot,      // a kept snapshot's sound put back (File > History)
        correction,    // a measured correction's bands and volume (File > Measure and correct)
    };
    Kind kind = Kind::sound;
    int band = -1;    // band index, for the band kinds
    int preset = -1;  // for presetSwitch
    DynamicsParameter parameter = DynamicsParameter::drcdreThreshold;
    DynamicsStage stage = DynamicsStage::Drcdre;

    // The step that turned `before` into `after`, named after what differs.
    static EditLabel describe(const SoundState& before, const SoundState& after);

    friend bool operator==(const EditLabel&, const EditLabel&) = default;
};

}  // namespace dsp_panel
