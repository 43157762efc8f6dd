// The simulator's sink and source on the private PipeWire of scripts/audio-server: measured as a user
// measures the device, through the measurement core and the PipeWire backend.
#include "sim/audio/pipewire/SimulatorNode.h"

#include "host/protocol/ValueTables.h"
#include "measure/Analysis.h"
#include "measure/Sweep.h"
#include "measure/pipewire/PipeWireBackend.h"
#include "sim/Presets.h"
#include "sim/audio/RoomText.h"
#include "ui/model/Peq.h"
#include "ui/util/EqCurveUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <variant>
#include <vector>

namespace z83::sim {
namespace {

// The volume register's value for 0 dB. One step is half a decibel, so 220 is -10 dB.
constexpr std::uint16_t kZeroDbVolume = 240;

// Plays a quick sweep into the simulator's sink, records its source at the same time and analyses
// the recording. A SimulatorNode must be alive during the call, because the backend is asked for
// the devices by its description.
measure::Result measureSimulator() {
    measure::SweepSettings settings;
    settings.length = measure::SweepLength::Quick;
    auto planned = measure::planSweep(settings);
    // A refused plan makes std::get throw, which fails the test. `plan` refers into `planned`,
    // which therefore has to stay in scope until the analysis is done.
    const auto& plan = std::get<measure::SweepPlan>(planned);
    measure::PipeWireBackend backend;
    const measure::Recording recording = backend.playAndRecord({.output = SimulatorNode::kDescription,
                                                                .input = SimulatorNode::kDescription,
                                                                .channel = measure::AudioChannel::both,
                                                                .rate = SimulatorNode::kRate,
                                                                .signal = plan.signal,
                                                                .tailFrames = plan.recordSamples - plan.signal.size()},
                                                               {});
    // Sink and source are asked for by the same description, so the names prove that each
    // direction found its own node.
    EXPECT_EQ(recording.output.name, SimulatorNode::kSinkName);
    EXPECT_EQ(recording.input.name, SimulatorNode::kSourceName);
    auto analysed = measure::analyse(plan, recording.samples);
    // This only adds the reason to the report. The std::get below then throws on a failure and
    // ends the test.
    if (const auto* failure = std::get_if<measure::MeasureFailure>(&analysed))
        ADD_FAILURE() << "the measurement failed: " << failure->message;
    return std::get<measure::Result>(std::move(analysed));
}

// Reads the curve at the point nearest to `freq` by ratio, not by difference, as pitch is heard.
// For 100 Hz between points at 80 and 122 it takes 122, since 1.22 is a smaller ratio than 1.25.
// The curve must not be empty, and of two equally near points the earlier one wins.
double at(const measure::Curve& curve, double freq) {
    std::size_t nearest = 0;
    for (std::size_t i = 0; i < curve.frequencies.size(); ++i) {
        if (std::abs(std::log(curve.frequencies[i] / freq)) < std::abs(std::log(curve.frequencies[nearest] / freq)))
            nearest = i;
    }
    return curve.db[nearest];
}

const std::vector<double> kProbes{30, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};

TEST(SimulatorNode, IsMeasuredFlatWhenFlatAndChangesByTheDrawnResponseOfABandWritten) {
    SimulatorSound sound(SimulatorNode::kRate);
    sound.follow(flatSound(), kZeroDbVolume);
    // The node plays through `sound` itself, so the later follow() changes what the second sweep
    // meets without a new node. Being declared last, the node is destroyed before the sound it
    // uses.
    const SimulatorNode node(sound);

    const measure::Result flat = measureSimulator();
    // A flat device at 0 dB gives back the sweep's own level: nothing is remixed on the way.
    EXPECT_NEAR(at(flat.response, 1000), measure::kDefaultLevelDbfs, 0.1);
    for (double freq : kProbes)
        EXPECT_NEAR(at(flat.response, freq), at(flat.response, 1000), 0.1) << freq << " Hz, flat";

    // A band as the panel would write it: +6 dB at 1 kHz, Q 2, and a cut of 8 dB at 250 Hz, Q 4.
    const ValueTables tables;
    Sound shaped = flatSound();
    const std::vector<dsp_panel::Peq> drawn{{.type = 0, .freq = 1000, .gain = 6, .q = 2, .s = 0.71},
                                            {.type = 0, .freq = 250, .gain = -8, .q = 4, .s = 0.71}};
    // The device's registers hold table indexes and not values, so each drawn frequency, gain and
    // Q is looked up first. The bands after these two stay flat.
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        shaped.bands[i].type = 0;
        shaped.bands[i].freq = static_cast<std::uint16_t>(tables.indexOfFreq(static_cast<float>(drawn[i].freq)));
        shaped.bands[i].gain = static_cast<std::uint16_t>(tables.indexOfGain(static_cast<float>(drawn[i].gain)));
        shaped.bands[i].q = static_cast<std::uint16_t>(tables.indexOfQ(static_cast<float>(drawn[i].q)));
    }
    sound.follow(shaped, kZeroDbVolume);
    const measure::Result after = measureSimulator();
    // The expected curve comes from the panel's drawing code and the drawn values, not from the
    // simulator.
    const auto graph = dsp_panel::EqCurveUtil::getMultiFreq(dsp_panel::EqCurveUtil::sectionsOf(drawn), kProbes);
    // Subtracting the flat measurement takes out the sweep's level and whatever the path itself
    // adds, leaving only what the bands do.
    for (std::size_t i = 0; i < kProbes.size(); ++i)
        EXPECT_NEAR(at(after.response, kProbes[i]) - at(flat.response, kProbes[i]), graph[i], 0.5)
            << kProbes[i] << " Hz";
}

TEST(SimulatorNode, ARoomAfterTheDeviceIsHeard) {
    SimulatorSound sound(SimulatorNode::kRate);
    // The device's volume 10 dB down, so the room's +10 dB mode does not clip the sweep.
    sound.follow(flatSound(), kZeroDbVolume - 20);
    // A text that readRoom refuses would make std::get throw here, before any sweep is played.
    sound.setRoom(std::get<Room>(readRoom("peaking 63 10 4", SimulatorNode::kRate)));
    const SimulatorNode node(sound);
    const measure::Result room = measureSimulator();
    // The difference cancels the lowered volume, which is the same at both frequencies. 1 kHz lies
    // about four octaves above the mode, where a peak of Q 4 adds almost nothing, so the full 10
    // dB should remain.
    EXPECT_NEAR(at(room.response, 63) - at(room.response, 1000), 10.0, 0.5);
}

}  // namespace
}  // namespace z83::sim
