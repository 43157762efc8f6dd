// Whole measurements through the private PipeWire of scripts/audio-server: the measurement core's sweep
// played to a virtual device, recorded, analysed. The cable must measure flat; the room must measure as
// its sections say (the script exports them in Z83_TEST_ROOM).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "measure/Biquad.h"
#include "measure/pipewire/PipeWireBackend.h"
#include "tests/measure/MeasureFixtures.h"

namespace z83::measure {
namespace {

constexpr double kSampleRate = 48000;

Result measured(const std::string& output, const std::string& input) {
    PipeWireBackend backend;
    SweepSettings settings;
    settings.sampleRate = backend.rate();
    const SweepPlan plan = testing::planned(settings);
    PlayRecordRequest request;
    request.output = output;
    request.input = input;
    request.rate = settings.sampleRate;
    request.signal = plan.signal;
    request.tailFrames = plan.recordSamples - plan.signal.size();
    const Recording recording = backend.playAndRecord(request, {});
    return testing::analysed(plan, recording.samples);
}

// The room's sections as the script made them: "narrow=F,Q,G mode=F,Q,G shelf=F,G delay=S". PipeWire's
// low shelf has the cookbook's slope 1, which is a Q of 1/sqrt(2).
std::vector<Biquad> roomSections() {
    const char* room = std::getenv("Z83_TEST_ROOM");
    if (!room)
        return {};
    std::vector<Biquad> sections;
    std::istringstream words(room);
    std::string word;
    while (words >> word) {
        const auto equals = word.find('=');
        const std::string name = word.substr(0, equals);
        std::istringstream values(word.substr(equals + 1));
        std::vector<double> numbers;
        for (std::string value; std::getline(values, value, ',');)
            numbers.push_back(std::stod(value));
        if ((name == "narrow" || name == "mode") && numbers.size() == 3)
            sections.push_back(Biquad::peaking(kSampleRate, numbers[0], numbers[2], numbers[1]));
        else if (name == "shelf" && numbers.size() == 2)
            sections.push_back(Biquad::lowShelf(kSampleRate, numbers[0], numbers[1], std::sqrt(0.5)));
    }
    return sections;
}

// The largest distance of the response from `expected` over [low, high], both taken relative to their
// values at 1 kHz.
double largestError(const Result& result, double low, double high, const std::vector<Biquad>& expected) {
    const auto& f = result.response.frequencies;
    const auto at1k = std::min_element(f.begin(), f.end(), [](double a, double b) {
        return std::abs(std::log(a / 1000)) < std::abs(std::log(b / 1000));
    });
    const std::size_t reference = static_cast<std::size_t>(at1k - f.begin());
    const double referenceExpected = testing::sectionsDb(expected, kSampleRate, f[reference]);
    double worst = 0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] < low || f[i] > high)
            continue;
        const double wanted = testing::sectionsDb(expected, kSampleRate, f[i]) - referenceExpected;
        worst = std::max(worst, std::abs(result.response.db[i] - result.response.db[reference] - wanted));
    }
    return worst;
}

// The largest sample of the impulse further than `distance` samples from its peak, in dB of the peak.
double largestBeyond(const Result& result, std::size_t distance) {
    const double peak = std::abs(result.impulse[result.impulsePeak]);
    double largest = 0;
    for (std::size_t i = 0; i < result.impulse.size(); ++i) {
        const std::size_t away = i > result.impulsePeak ? i - result.impulsePeak : result.impulsePeak - i;
        if (away > distance)
            largest = std::max(largest, static_cast<double>(std::abs(result.impulse[i])));
    }
    return 20 * std::log10(largest / peak);
}

TEST(MeasureThroughServer, TheCableIsFlatWithinATenthOfADecibelWithOneCleanImpulse) {
    const Result result = measured("z83-test-cable-sink", "z83-test-cable-source");
    EXPECT_LT(largestError(result, 20, 20000, {}), 0.1);
    ASSERT_LT(result.impulsePeak, result.impulse.size());
    // One impulse: what rings beside it is the sweep band's edge, fading as it goes (below -40 dB after
    // 2 ms, -60 dB after 20 ms); a second arrival or a buffer played twice would stand near 0 dB.
    EXPECT_LT(largestBeyond(result, 96), -40.0);
    EXPECT_LT(largestBeyond(result, 960), -60.0);
}

TEST(MeasureThroughServer, TheRoomMeasuresAsItsSectionsSayWithinHalfADecibel) {
    const std::vector<Biquad> sections = roomSections();
    ASSERT_EQ(sections.size(), 3U) << "Z83_TEST_ROOM names the room's sections (scripts/audio-server)";
    const Result result = measured("z83-test-room-speaker", "z83-test-room-microphone");
    EXPECT_LT(largestError(result, 30, 16000, sections), 0.5);
    // The room's delay is a latency like any other: found, never assumed.
    EXPECT_NEAR(result.latencySeconds, 0.0025, 0.025);
}

}  // namespace
}  // namespace z83::measure
