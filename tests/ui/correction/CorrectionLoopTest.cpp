// The correction loop on buffers: a room of known sections is measured by the core's analysis (the sweep
// filtered in the test), corrected, the fitted bands and the volume put into the room as the device filters them,
// and measured again; for each range preset the verification meets the prediction and the target, and a
// refit from it is never worse.
#include "ui/correction/CorrectionLoop.h"
#include "ui/correction/CorrectionReport.h"

#include "measure/Biquad.h"
#include "tests/measure/MeasureFixtures.h"
#include "ui/eqtext/ParametricEqReader.h"
#include "ui/eqtext/ParametricEqSnap.h"
#include "ui/eqtext/ParametricEqWriter.h"
#include "ui/model/BiquadDesign.h"
#include "ui/model/PeqPostList.h"
#include "ui/util/EqCurveUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <variant>

namespace dsp_panel::correction {
namespace {

using z83::measure::Biquad;

// The device's own rate, so the bands filter as the device filters them and the curve the panel draws.
constexpr double kRate = BiquadDesign::kSampleRate;

struct Room {
    std::string name;
    target_fit::CorrectionRange range;
    std::vector<Biquad> sections;
    double residualRmsDb;  // the verified residual in the range is at most this
    // Frequencies outside the range, where the correction must leave the sound as it was heard.
    std::vector<double> untouchedHz;
    // The device's bands while the room is first measured (besides them, flat).
    std::vector<Peq> startBands;
};

std::vector<Room> rooms() {
    return {
        {"speakers in a room: three modes and a dip, a treble step the correction leaves",
         kSpeakersInARoom,
         {Biquad::peaking(kRate, 48, 9, 5), Biquad::peaking(kRate, 115, -7, 4), Biquad::peaking(kRate, 240, 5, 3),
          Biquad::highShelf(kRate, 3000, -4, 0.7)},
         1.0,
         {1000, 3000, 8000},
         {}},
        {"headphones: a bass shelf and treble peaks",
         kHeadphonesNearField,
         {Biquad::lowShelf(kRate, 120, -5, 0.7), Biquad::peaking(kRate, 3000, 6, 2), Biquad::peaking(kRate, 6500, 8, 4),
          Biquad::peaking(kRate, 9500, -4, 3)},
         1.5,
         {},
         {}},
        {"speakers in a room heard through a bass boost and a treble cut, which stays outside the range",
         kSpeakersInARoom,
         {Biquad::peaking(kRate, 48, 9, 5), Biquad::peaking(kRate, 115, -7, 4), Biquad::peaking(kRate, 240, 5, 3)},
         1.0,
         {1000, 3000, 8000},
         {{0, 60, 4, 1, 0}, {2, 6000, -3, 0.7, 0}}},
    };
}

// Every band as the device filters it.
std::vector<Biquad> sectionsOf(const std::vector<Peq>& bands) {
    std::vector<Biquad> sections;
    for (const Peq& band : bands) {
        const Coeff c = BiquadDesign::getSectionsMatrix(band.gain, band.freq, band.q, band.type, kRate);
        sections.push_back({c.b0, c.b1, c.b2, c.a1, c.a2});
    }
    return sections;
}

// The device's bands: `first` and then flat ones.
std::vector<Peq> deviceBands(const std::vector<Peq>& first) {
    std::vector<Peq> bands = first;
    for (auto i = static_cast<int>(first.size()); i < target_fit::kMaxBands; ++i)
        bands.push_back({0, PeqPostList::eq_freq_list()[static_cast<std::size_t>(i * 12)], 0, 1, 0});
    return bands;
}

// The room measured through `bands` at `volumeDb` by the core's analysis.
z83::measure::Curve measure(const Room& room, const std::vector<Peq>& bands, double volumeDb) {
    z83::measure::SweepSettings settings;
    settings.sampleRate = static_cast<int>(kRate);
    settings.length = z83::measure::SweepLength::Quick;
    const auto plan = z83::measure::testing::planned(settings);
    z83::measure::testing::Path path;
    path.sections = room.sections;
    for (const Biquad& section : sectionsOf(bands))
        path.sections.push_back(section);
    path.gain = std::pow(10.0, volumeDb / 20) * 0.5;
    return z83::measure::testing::analysed(plan, z83::measure::testing::record(plan, path)).response;
}

std::size_t gridIndex(double hz) {
    const auto& grid = target_fit::fitGrid();
    return static_cast<std::size_t>(std::lower_bound(grid.begin(), grid.end(), hz) - grid.begin());
}

class CorrectionLoopTest : public ::testing::TestWithParam<Room> {};

TEST_P(CorrectionLoopTest, VerifiedWithinTargetAndPredictionAndImproveNotWorse) {
    const Room& room = GetParam();
    CorrectionRequest request;
    request.currentBands = deviceBands(room.startBands);
    request.heardThrough = request.currentBands;
    request.volumeDb = -10;
    request.options.range = room.range;
    request.measured = measure(room, request.currentBands, request.volumeDb);

    const CorrectionResult result = correct(request);
    ASSERT_FALSE(result.cancelled);
    EXPECT_GT(result.before.rmsDb, 2 * room.residualRmsDb) << "the room is worth correcting";
    EXPECT_LE(result.after.rmsDb, room.residualRmsDb);
    EXPECT_LE(result.volumeDb, request.volumeDb);
    const auto startCurve =
        EqCurveUtil::getMultiFreq(EqCurveUtil::sectionsOf(request.currentBands), target_fit::fitGrid());
    for (const double hz : room.untouchedHz)
        EXPECT_NEAR(result.eqDb[gridIndex(hz)], startCurve[gridIndex(hz)], 0.3) << hz << " Hz lies outside the range";
    // The volume leaves room for the largest boost: the loudest frequency is no louder than it was.
    EXPECT_LE(result.volumeDb + std::max(0.0, target_fit::largestBoost(result.bands)),
              request.volumeDb + std::max(0.0, target_fit::largestBoost(request.currentBands)) + 1e-9);

    // Through the panel the correction arrives as the import of its parametric file: the import gives
    // back the same bands and the same volume.
    auto read = parametric_eq::readParametricEq(parametric_eq::writeParametricEq(result.bands));
    ASSERT_TRUE(std::holds_alternative<parametric_eq::Document>(read));
    const auto imported = parametric_eq::planImport(std::get<parametric_eq::Document>(std::move(read)),
                                                    request.currentBands, request.volumeDb);
    EXPECT_EQ(imported.bands, result.bands);
    EXPECT_EQ(imported.newVolume, std::optional<double>(result.volumeDb));

    const Verification verification = verify(result, measure(room, result.bands, result.volumeDb));
    EXPECT_LE(verification.residual.rmsDb, room.residualRmsDb);
    EXPECT_GT(verification.closerDb, 0);
    EXPECT_TRUE(verification.asPredicted()) << verification.fromPrediction.maxDb << " dB from the prediction";

    const Improvement improvement = improve(request, result, measure(room, result.bands, result.volumeDb));
    const Verification again =
        verify(improvement.result, measure(room, improvement.result.bands, improvement.result.volumeDb));
    EXPECT_LE(again.residual.rmsDb, verification.residual.rmsDb + 0.05);
    if (!improvement.refitted) {
        EXPECT_EQ(improvement.result.bands, result.bands);
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, CorrectionLoopTest, ::testing::ValuesIn(rooms()),
                         [](const ::testing::TestParamInfo<Room>& info) {
                             if (info.param.range == kHeadphonesNearField)
                                 return std::string("Headphones");
                             return info.param.startBands.empty() ? std::string("Speakers")
                                                                  : std::string("SpeakersThroughBands");
                         });

// A room whose dips the device's bands already fill with boosts beyond the largest boost allowed: heard through
// them it measures flat, and a fit within the limit can only leave the range further from the target. The
// summary says so and what to try; the result does not claim to improve anything.
TEST(CorrectionLimits, ACorrectionThatWouldNotImproveTheRangeSaysSoAndWhatToTry) {
    const Room room{"dips filled by boosts",
                    kSpeakersInARoom,
                    {Biquad::peaking(kRate, 60, -9, 2), Biquad::peaking(kRate, 150, -9, 2)},
                    1.0,
                    {},
                    {}};
    CorrectionRequest request;
    request.currentBands = deviceBands({{0, 60, 9, 2, 0}, {0, 150, 9, 2, 0}});
    request.heardThrough = request.currentBands;
    request.volumeDb = -10;
    request.options.range = room.range;
    request.options.maxBoostDb = 3;
    request.measured = measure(room, request.currentBands, request.volumeDb);

    const CorrectionResult result = correct(request);
    ASSERT_FALSE(result.cancelled);
    EXPECT_TRUE(result.limited());
    EXPECT_GT(result.after.rmsDb, result.before.rmsDb);
    EXPECT_FALSE(result.improves());
    const auto lines = correctionLines(result, request.volumeDb);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("would not improve the range"), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find("a larger largest boost"), std::string::npos) << lines.back();

    // The same room measured without the bands is worth correcting, and the summary does not warn.
    request.currentBands = deviceBands({});
    request.heardThrough = request.currentBands;
    request.options.maxBoostDb = 12;
    request.measured = measure(room, request.currentBands, request.volumeDb);
    const CorrectionResult flat = correct(request);
    EXPECT_TRUE(flat.improves());
    for (const auto& line : correctionLines(flat, request.volumeDb))
        EXPECT_EQ(line.find("would not improve"), std::string::npos) << line;
}

}  // namespace
}  // namespace dsp_panel::correction
