// Through the private PipeWire of scripts/audio-server: its cable (stereo, what is played comes back)
// and its room (mono).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <thread>

#include <dlfcn.h>

#include "measure/pipewire/PipeWireBackend.h"
#include "measure/pipewire/PipeWireModule.h"

namespace z83::measure {
namespace {

constexpr int kRate = 48000;
const std::string kCableSink = "z83-test-cable-sink";
const std::string kCableSource = "z83-test-cable-source";

// A quarter second of noise: no two stretches alike, so it lines up with its recording at one place only.
std::vector<float> noise(std::size_t frames) {
    // The fixed seed gives the same samples on each run, so a failure can be repeated.
    std::mt19937 random(83);
    std::uniform_real_distribution<float> level(-0.25F, 0.25F);
    std::vector<float> samples(frames);
    std::generate(samples.begin(), samples.end(), [&] { return level(random); });
    return samples;
}

// Where the signal's first samples stand in the recording; the recording's size when nowhere.
std::size_t offsetOf(const std::vector<float>& recording, const std::vector<float>& signal) {
    // 64 noise samples are enough to find the place; the signal must be at least that long.
    // std::search compares floats exactly, so a signal changed in level or resampled on its way is
    // not found.
    constexpr std::size_t kHead = 64;
    const auto found = std::search(recording.begin(), recording.end(), signal.begin(), signal.begin() + kHead);
    return static_cast<std::size_t>(found - recording.begin());
}

// The pointer leads into the given vector and is valid only as long as that vector is; null means
// no such name.
const AudioNode* named(const std::vector<AudioNode>& nodes, const std::string& name) {
    const auto found = std::find_if(nodes.begin(), nodes.end(), [&](const AudioNode& n) { return n.name == name; });
    return found == nodes.end() ? nullptr : &*found;
}

// Records 12000 frames, a quarter second, beyond the signal, so that a signal delayed by the
// latency still fits whole.
PlayRecordRequest throughTheCable(const std::vector<float>& signal, AudioChannel channel = AudioChannel::both) {
    return {.output = kCableSink,
            .input = kCableSource,
            .channel = channel,
            .rate = kRate,
            .signal = signal,
            .tailFrames = kRate / 4};
}

TEST(PipeWireBackend, ListsTheCableAndTheRoomWithTheirChannelsAndOneDefaultEach) {
    PipeWireBackend backend;
    const AudioNodes nodes = backend.nodes();
    const AudioNode* cableSink = named(nodes.outputs, kCableSink);
    const AudioNode* roomSpeaker = named(nodes.outputs, "z83-test-room-speaker");
    const AudioNode* cableSource = named(nodes.inputs, kCableSource);
    const AudioNode* roomMicrophone = named(nodes.inputs, "z83-test-room-microphone");
    // Guards the dereferences below, as `named` returns null for a missing node.
    ASSERT_TRUE(cableSink && roomSpeaker && cableSource && roomMicrophone);
    EXPECT_EQ(cableSink->description, "Z83 test cable (output)");
    EXPECT_EQ(roomMicrophone->description, "Z83 test room (microphone)");
    EXPECT_EQ(cableSink->channels, 2);
    EXPECT_EQ(roomSpeaker->channels, 1);
    // An output is never listed as an input, nor the other way round.
    EXPECT_EQ(named(nodes.inputs, kCableSink), nullptr);
    EXPECT_EQ(named(nodes.outputs, kCableSource), nullptr);
    // Counts rather than looks for a default, so two nodes marked as default fail just as none
    // does.
    const auto defaults = [](const std::vector<AudioNode>& list) {
        return std::count_if(list.begin(), list.end(), [](const AudioNode& n) { return n.isDefault; });
    };
    EXPECT_EQ(defaults(nodes.outputs), 1);
    EXPECT_EQ(defaults(nodes.inputs), 1);
}

TEST(PipeWireBackend, RunsAtTheGraphsRate) {
    // The exact comparisons in the tests below rest on this: they play at kRate, and a graph at
    // another rate would have to resample.
    EXPECT_EQ(PipeWireBackend().rate(), kRate);
}

class CableTest : public testing::TestWithParam<AudioChannel> {};

TEST_P(CableTest, ReturnsWhatWasPlayedSampleForSampleAfterTheLatency) {
    const std::vector<float> signal = noise(kRate / 4);
    const Recording recording = PipeWireBackend().playAndRecord(throughTheCable(signal, GetParam()), {});
    // 12000 frames of signal and 12000 of tail make 24000, whatever the latency was.
    ASSERT_EQ(recording.samples.size(), signal.size() + kRate / 4);
    EXPECT_EQ(recording.rate, kRate);
    EXPECT_EQ(recording.output.name, kCableSink);
    EXPECT_EQ(recording.input.name, kCableSource);
    const std::size_t offset = offsetOf(recording.samples, signal);
    // When the signal is not found the offset is 24000, and 24000 + 12000 exceeds the size. The
    // test then stops before the comparisons below read past the end. A signal found at 1000 ends
    // at 13000 and passes.
    ASSERT_LE(offset + signal.size(), recording.samples.size()) << "the signal is not in the recording";
    // offsetOf matched only the first 64 samples; this covers the rest, where a dropped or
    // repeated buffer would show.
    EXPECT_TRUE(std::equal(signal.begin(), signal.end(), recording.samples.begin() + static_cast<long>(offset)));
    // Silence before the signal arrives and after it.
    const auto silent = [](auto first, auto last) {
        // Exactly zero, not merely quiet: any noise or leftover audio fails.
        return std::all_of(first, last, [](float s) { return s == 0.0F; });
    };
    EXPECT_TRUE(silent(recording.samples.begin(), recording.samples.begin() + static_cast<long>(offset)));
    EXPECT_TRUE(silent(recording.samples.begin() + static_cast<long>(offset + signal.size()), recording.samples.end()));
}

// Runs the round trip once for each channel choice. The last argument names the runs, and gtest
// accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Channels, CableTest,
                         testing::Values(AudioChannel::left, AudioChannel::right, AudioChannel::both),
                         [](const auto& info) {
                             switch (info.param) {
                             case AudioChannel::left:
                                 return "left";
                             case AudioChannel::right:
                                 return "right";
                             case AudioChannel::both:
                                 // Leaves the switch for the return below it, so that the lambda
                                 // returns a name on each path.
                                 break;
                             }
                             return "both";
                         });

TEST(PipeWireBackend, ChoosesNodesByTheirDescription) {
    const std::vector<float> signal = noise(kRate / 10);
    PlayRecordRequest request = throughTheCable(signal);
    request.output = "Z83 test cable (output)";
    // Differs from the real description in case only, while the output above is spelled exactly;
    // both must lead to the node names checked below.
    request.input = "z83 test cable (INPUT)";
    const Recording recording = PipeWireBackend().playAndRecord(request, {});
    EXPECT_EQ(recording.output.name, kCableSink);
    EXPECT_EQ(recording.input.name, kCableSource);
    // offsetOf gives the recording's size when it finds nothing, so a smaller value means the
    // sound really went through the chosen nodes.
    EXPECT_LT(offsetOf(recording.samples, signal), recording.samples.size());
}

TEST(PipeWireBackend, RefusesAnOutputOrInputThatIsNotThere) {
    const std::vector<float> signal = noise(kRate / 10);
    // Breaks one side at a time and leaves the other valid, so the message has to name the side
    // that is missing.
    for (const bool output : {true, false}) {
        PlayRecordRequest request = throughTheCable(signal);
        (output ? request.output : request.input) = "z83-test-nowhere";
        try {
            (void)PipeWireBackend().playAndRecord(request, {});
            // Not FAIL, which would return from the test and skip the pass for the input.
            ADD_FAILURE() << "a missing node should be refused";
        } catch (const AudioError& error) {
            EXPECT_EQ(error.kind(), AudioError::Kind::noSuchNode);
            // For the first pass this is: no output "z83-test-nowhere". Only this part is looked
            // for, so the rest of the message may change.
            const std::string expected = std::string("no ") + (output ? "output" : "input") + " \"z83-test-nowhere\"";
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
    }
}

// The name exists, but among the inputs. It must be refused rather than found by searching both
// lists.
TEST(PipeWireBackend, RefusesASourceAsTheOutput) {
    const std::vector<float> signal = noise(kRate / 10);
    PlayRecordRequest request = throughTheCable(signal);
    request.output = kCableSource;
    EXPECT_THROW((void)PipeWireBackend().playAndRecord(request, {}), AudioError);
}

TEST(PipeWireBackend, StopsWhenAskedWhilePlaying) {
    // 1,440,000 frames of silence, 30 s at 48 kHz, so the run is still far from its end when the
    // stop is asked for.
    const std::vector<float> signal(static_cast<std::size_t>(kRate) * 30, 0.0F);
    // Declared before the thread that uses it by reference: the jthread is destroyed first and
    // joins, so the stop source outlives it.
    std::stop_source stop;
    // Asked a little after the start; the run would take 30 s otherwise.
    std::jthread asker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stop.request_stop();
    });
    try {
        (void)PipeWireBackend().playAndRecord(throughTheCable(signal), stop.get_token());
        FAIL() << "the run should have stopped";
    } catch (const AudioError& error) {
        // A stop on request has a kind of its own, so callers can tell it from a run that failed.
        EXPECT_EQ(error.kind(), AudioError::Kind::cancelled);
    }
}

// The module a program loads when a measurement starts works as the library does.
TEST(PipeWireModule, LoadsAndListsTheNodes) {
    // RTLD_NOW resolves the module's functions while loading, so a missing one fails here and not
    // in the middle of a call. RTLD_LOCAL keeps its symbols from being used to resolve those of
    // libraries loaded later.
    void* module = dlopen(Z83_PIPEWIRE_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    {
        const auto create = reinterpret_cast<CreateAudioBackend>(dlsym(module, kCreateAudioBackendSymbol));
        ASSERT_NE(create, nullptr) << dlerror();
        // Takes ownership of what the factory returns. The enclosing block destroys the backend
        // before dlclose, because its destructor is code inside the module and would be gone after
        // unloading.
        const std::unique_ptr<AudioBackend> backend(create());
        // The node list is a temporary that lives to the end of this statement, so the pointer is
        // only compared with null and not kept.
        EXPECT_NE(named(backend->nodes().outputs, kCableSink), nullptr);
    }
    dlclose(module);
}

}  // namespace
}  // namespace z83::measure
