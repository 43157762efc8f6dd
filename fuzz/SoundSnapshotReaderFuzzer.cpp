// The snapshot reader against any file content. Whatever the file holds, the reader must not crash and
// must not load anything from outside the file; a snapshot it accepts has every band and only values the
// device's tables hold (so a History restore can never send more than the device has), and written again it
// reads back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "ui/model/PeqPostList.h"
#include "ui/sounds/SoundSnapshot.h"

namespace {

namespace snapshot = dsp_panel::sound_snapshot;

using fuzz_support::require;

bool within(double value, double low, double high) {
    return std::isfinite(value) && value >= low && value <= high;
}

bool withinLadder(double value, const std::vector<double>& ladder) {
    return within(value, ladder.front(), ladder.back());
}

template <class Model>
void requireWithinStage(const Model& model) {
    for (const dsp_panel::DynamicsParameterInfo& parameter : dsp_panel::dynamicsStage(Model::kStage).parameters) {
        const double value = model.*dsp_panel::dynamicsField<Model>(parameter.param);
        require(parameter.onRatioLadder ? withinLadder(value, dsp_panel::PeqPostList::ratio_list())
                                        : within(value, parameter.min, parameter.max));
    }
}

void requireWhole(const snapshot::Sound& sound) {
    namespace ladders = dsp_panel::PeqPostList;
    require(sound.bands.size() == static_cast<std::size_t>(snapshot::kBandCount));
    for (const auto& band : sound.bands) {
        require(band.type >= 0 && band.type <= snapshot::kMaxFilterType);
        require(withinLadder(band.freq, ladders::eq_freq_list()) && within(band.gain, -24, 12) &&
                withinLadder(band.q, ladders::eq_q_list()));
        require(band.s == dsp_panel::Peq::kStartSlope || withinLadder(band.s, ladders::eq_s_list()));
    }
    require(within(sound.volume, -120, 0));
    requireWithinStage(sound.drcdre);
    requireWithinStage(sound.compressor);
    requireWithinStage(sound.limiter);
}

void checkSnapshot(const snapshot::Snapshot& accepted) {
    requireWhole(accepted.sound);
    if (accepted.overwritten)
        requireWhole(*accepted.overwritten);
    require(accepted.preset >= -1 && accepted.preset <= 17);
    fuzz_support::requireReadsBack(accepted, snapshot::readSnapshot, snapshot::writeSnapshot);
}

void checkRefusal(const snapshot::ReadFailure& failure) {
    require(!snapshot::failureText(failure).empty());
}

}  // namespace

// Alike in shape in every reader's target, not shared: libFuzzer's entry names the reader and the checks.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::readAndCheck(fuzz_support::bytesOf(data, size), snapshot::readSnapshot, checkSnapshot, checkRefusal);
    return 0;
}
