/*
 * Converts the state the device sent into the panel's models, so commands work with bands and
 * sounds in the panel's terms. panelSound builds on panelBands and on one shared conversion for
 * the three dynamics stages.
 */
#include "cli/PanelState.h"

#include <algorithm>
#include <cmath>

#include "ui/model/DynamicsModels.h"
#include "ui/util/PanelSnap.h"

namespace z83::cli {

namespace {

// A caller names only the model; the stage is deduced from the record.
template <class Model, DynamicsStageId Stage>
Model panelDynamics(const DynamicsRecord<Stage>& record) {
    return dsp_panel::dynamicsFromRecord<Model>(
        {record.attack, record.releaseTime, record.threshold, record.ratio, record.depth});
}

}  // namespace

std::vector<dsp_panel::Peq> panelBands(const DeviceState& state) {
    std::vector<dsp_panel::Peq> bands;
    // Keeps the state's order and length: a state short of bands gives a short vector, so check
    // its size before indexing.
    for (const EqPoint& band : state.bands)
        bands.push_back(dsp_panel::Peq::fromRecord(band.type, band.freq, band.gain, band.q, band.s));
    return bands;
}

dsp_panel::sound_snapshot::Sound panelSound(const DeviceState& state) {
    dsp_panel::sound_snapshot::Sound sound;
    sound.bands = panelBands(state);
    sound.bypassed = state.bypassed.value_or(false);
    sound.volume = state.volume.value_or(0);
    sound.drcdre = panelDynamics<dsp_panel::DRCDRCModel>(state.drcdre);
    sound.compressor = panelDynamics<dsp_panel::CompressorModel>(state.compressor);
    sound.limiter = panelDynamics<dsp_panel::LimiterModel>(state.limiter);
    return sound;
}

int volumeValue(double db) {
    // 0 dB gives (0 + 120) * 2 = 240 and -25 dB gives 190. Rounding comes before the cast, which
    // alone would cut 189.999 to 189.
    return static_cast<int>(std::lround((dsp_panel::snapTypedVolume(db) + 120.0) * 2.0));
}

}  // namespace z83::cli
