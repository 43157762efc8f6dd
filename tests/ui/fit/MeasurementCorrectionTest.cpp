// Telling a measurement (a table at absolute level) from a target, and the correction the bands follow
// for a measurement: files of the shapes measurement programs and correction tools write, the level,
// the correction toward a flat or a given target with bass, tilt and the largest boost, and the fit's
// summary in the words the panel and z83ctl share.
#include "ui/fit/MeasurementCorrection.h"

#include "ui/fit/TargetFit.h"
#include "ui/fit/TargetFitReport.h"
#include "ui/model/BiquadDesign.h"
#include "ui/util/EqCurveUtil.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <string>

namespace dsp_panel::target_fit {
namespace {

using target_curve::TargetCurve;
using target_curve::TargetTable;

// A room's smooth deviation from flat: a bass hump, a dip near 3 kHz and a roll-off in the treble.
double roomShape(double f) {
    // The hump is 6 dB at 60 Hz and falls to 6/e = 2.2 dB one octave to either side. The dip is
    // centred 1.6 octaves above 1 kHz, at 3031 Hz, and the roll-off starts near 5.7 kHz and
    // reaches -2.7 dB at 20 kHz. The mean over 200 Hz-2 kHz is only about -0.03 dB.
    const double octave = std::log2(f / 1000);
    return 6 * std::exp(-std::pow(std::log2(f / 60), 2)) - 4 * std::exp(-std::pow((octave - 1.6) / 0.5, 2)) -
           1.5 * std::max(0.0, octave - 2.5);
}

std::string number(double value, int decimals = 3) {
    char buffer[32];
    // to_chars writes a decimal point in every locale and no terminating zero, so the string ends
    // at the pointer it returns.
    return {buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr};
}

// Rows from `from` to `to` Hz every 1/`perOctave` octave: the frequency, then each column's value.
std::string rows(double from, double to, int perOctave, const std::vector<std::function<double(double)>>& columns,
                 const std::string& separator) {
    std::string text;
    // The 0.01 % of slack keeps a last row that rounding in the repeated product pushes just past
    // `to`. The steps need not end there: from 20 to 20000 Hz at 1/12 octave the last row is near
    // 19.3 kHz.
    for (double f = from; f <= to * 1.0001; f *= std::exp2(1.0 / perOctave)) {
        text += number(f);
        for (const auto& column : columns)
            text += separator + number(column(f));
        text += "\n";
    }
    return text;
}

TargetTable read(const std::string& bytes) {
    // A file that is not read as a table fails the test but does not end it: the caller goes on
    // with an empty table, where std::get would throw.
    auto result = target_curve::readTargetFile(bytes);
    EXPECT_TRUE(std::holds_alternative<TargetTable>(result));
    return std::holds_alternative<TargetTable>(result) ? std::get<TargetTable>(result) : TargetTable{};
}

// The mean of `curve` over 200 Hz-2 kHz, weighing every octave the same.
double midbandMean(const std::function<double(double)>& curve) {
    constexpr int kSamples = 4000;
    double total = 0;
    // The range is one decade, so the exponent runs evenly from 0 to 1, with each sample in the
    // middle of its step.
    for (int k = 0; k < kSamples; ++k)
        total += curve(200 * std::pow(10.0, (k + 0.5) / kSamples));
    return total / kSamples;
}

// The GraphicEQ case's points, read between them as straight in log frequency.
double graphicEq(double f) {
    const double fs[] = {20, 100, 1000, 3000, 10000, 20000};
    const double gs[] = {4, 2.5, 0, -3, -6, -8};
    std::size_t k = 1;
    // Finds the segment that holds f, stopping at the last one. At 500 Hz k is 2, between 100 Hz
    // (2.5 dB) and 1000 Hz (0 dB): 2.5 - 2.5 * ln 5 / ln 10 = 0.75 dB.
    while (k < 5 && f > fs[k])
        ++k;
    return gs[k - 1] + (gs[k] - gs[k - 1]) * std::log(f / fs[k - 1]) / std::log(fs[k] / fs[k - 1]);
}

struct DetectionCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> names;  // the gain columns' header names
    // The mean over 200 Hz-2 kHz when overMidband is true, the value at 1 kHz when it is false.
    double level;
    bool overMidband;
    bool measurement;
};

TEST(MeasurementDetection, TablesAtAbsoluteLevelOrNamedSplAreMeasurementsAndTargetsStayTargets) {
    const auto at78 = [](double f) { return 78 + roomShape(f); };
    const auto phase = [](double f) { return std::remainder(-90 * std::log2(f / 20), 360.0); };
    // The mean is about -1 dB, as close to 0 as a target's, so the SPL in the column's name has to
    // make it a measurement.
    const auto around0 = [](double f) { return roomShape(f) - 1; };
    const auto below45 = [](double f) { return roomShape(f) - 45; };
    // The mirror image of around0: its mean is about +1 dB, not -1 dB. In the table with both
    // columns the level therefore shows that equalization was preselected and not raw, which
    // stands first.
    const auto correction = [](double f) { return 1 - roomShape(f); };
    // The table from 300 Hz lacks the bottom of 200 Hz-2 kHz, so its level is taken at 1 kHz. That
    // is 78.00 dB against a midband mean of 77.97 dB, closer than the tolerance below, so only
    // overMidband tells the two apart.
    const DetectionCase cases[] = {
        {"REW-like export, header in a comment",
         "* Measurement data measured by REW V5\n* Source: mic\n* Format: 1/48 octave\n*\n"
         "* Freq(Hz) SPL(dB) Phase(degrees)\n" +
             rows(20, 20000, 48, {at78, phase}, " "),
         {"SPL(dB)", "Phase(degrees)"},
         midbandMean(at78),
         true,
         true},
        {"CSV with an SPL column near 0 dB",
         "Frequency (Hz),SPL (dB)\n" + rows(20, 20000, 12, {around0}, ","),
         {"SPL (dB)"},
         midbandMean(around0),
         true,
         true},
        {"table from 300 Hz: the level at 1 kHz",
         "freq gain\n" + rows(300, 20000, 24, {at78}, " "),
         {"gain"},
         at78(1000),
         false,
         true},
        {"far below 0 dB is a measurement too",
         rows(20, 20000, 24, {below45}, "\t"),
         {},
         midbandMean(below45),
         true,
         true},
        {"GraphicEQ line near 0 dB stays a target",
         "GraphicEQ: 20 4.0; 100 2.5; 1000 0.0; 3000 -3.0; 10000 -6.0; 20000 -8.0",
         {},
         midbandMean(graphicEq),
         true,
         false},
        {"correction table with an equalization column stays a target",
         "frequency,raw,equalization\n" + rows(20, 20000, 12, {around0, correction}, ","),
         {"raw", "equalization"},
         midbandMean(correction),
         true,
         false},
        {"a target 15 dB down is still a target", "20 -15\n20000 -15\n", {}, -15, true, false},
    };
    for (const auto& c : cases) {
        const TargetTable table = read(c.bytes);
        EXPECT_EQ(table.names, c.names) << c.name;
        // A file without a header gives no names, and indexing the empty vector would be out of
        // bounds; detect() then has only the curve to go by.
        const std::string name = table.names.empty() ? "" : table.names[table.preselected];
        const Detection detection = detect(target_curve::curveOf(table, table.preselected), name);
        EXPECT_NEAR(detection.level.db, c.level, 0.05) << c.name;
        EXPECT_EQ(detection.level.overMidband, c.overMidband) << c.name;
        EXPECT_EQ(detection.measurement(), c.measurement) << c.name;
    }
}

// A full-resolution measurement: linear steps of 0.366 Hz with a ±3 dB ripple from point to point.
TEST(MeasurementCorrection, ADenseRaggedTableIsAveragedOntoTheGrid) {
    TargetCurve ragged;
    int k = 0;
    for (double f = 10; f < 24000; f += 0.366, ++k) {
        ragged.frequencies.push_back(f);
        // The sign changes from point to point, so neighbours cancel in pairs when they are
        // averaged.
        ragged.gains.push_back(80 + roomShape(f) + (k % 2 ? 3 : -3));
    }
    const auto values = measurementOnGrid(ragged);
    const auto& grid = fitGrid();
    double worst = 0;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        if (grid[i] > 300)  // where a 1/48-octave cell holds many points
            worst = std::max(worst, std::abs(values[i] - 80 - roomShape(grid[i])));
    }
    // At 300 Hz a 1/48-octave cell is about 4.4 Hz wide and holds some 12 points. With an odd
    // number one stays unpaired: among 11, a plain mean is off by 3/11 = 0.27 dB. Picking single
    // points would be off by 3 dB.
    EXPECT_LT(worst, 0.35);
    EXPECT_NEAR(levelOf(ragged).db, 80 + midbandMean(roomShape), 0.05);
}

struct CorrectionCase {
    const char* name;
    CorrectionOptions options;
    // The correction expected at a frequency, before the cut at the limit.
    std::function<double(double f, double shapeLevel)> expected;
    // The largest boost the options lead to: 6 dB unless they say otherwise, 0 for cut only.
    double limit;
};

// The 78 dB drops out: the measurement less its own level is roomShape(f) - shapeLevel, and a flat
// target at zero level less that is shapeLevel - roomShape(f). The cases' expected functions build
// on this term.
TEST(MeasurementCorrection, IsTheTargetLessTheMeasurementBothAtZeroLevelCutAtTheLargestBoost) {
    TargetCurve measurement;
    for (double f = 10; f < 24000; f *= std::exp2(1.0 / 24)) {
        measurement.frequencies.push_back(f);
        measurement.gains.push_back(78 + roomShape(f));
    }
    const double shapeLevel = midbandMean(roomShape);
    const auto bassShelf = [](double f, double db) {
        return EqCurveUtil::getMultiFreq({BiquadDesign::getSectionsMatrix(db, kBassShelfHz, kBassShelfQ, 1)}, {f})[0];
    };
    CorrectionOptions flat;
    CorrectionOptions bass;
    bass.bassDb = 5;
    CorrectionOptions tilt;
    tilt.tiltDbPerOctave = -0.8;
    CorrectionOptions cutOnly;
    cutOnly.cutOnly = true;
    CorrectionOptions higher;
    higher.maxBoostDb = 9;
    CorrectionOptions ownTarget;  // a target 10 dB up with its own tilt of +1 dB an octave
    // The gains are straight in log frequency, so reading between points a whole octave apart
    // loses nothing.
    for (double f = 20; f <= 40000; f *= 2) {
        ownTarget.target.frequencies.push_back(f);
        ownTarget.target.gains.push_back(10 + std::log2(f / 1000));
    }
    CorrectionOptions speakers;  // a room's modes only
    speakers.range = CorrectionRange{20, 500};
    // Bass shelf and tilt are added without levelling the result again: the tilt is 0 at 1 kHz,
    // +4.5 dB at 20 Hz and -3.5 dB at 20 kHz.
    const CorrectionCase cases[] = {
        {"flat target", flat, [](double f, double level) { return level - roomShape(f); }, 6},
        {"within a range, faded in at its ends, nothing outside", speakers,
         [](double f, double level) {
             // The weight scales the correction before the cut at the limit. It is on the expected
             // side here, so its own values are checked in a separate test below.
             return correctionWeight({20, 500}, f) * (level - roomShape(f));
         },
         6},
        {"bass shelf added", bass, [&](double f, double level) { return level - roomShape(f) + bassShelf(f, 5); }, 6},
        {"tilt around 1 kHz", tilt,
         [](double f, double level) { return level - roomShape(f) - 0.8 * std::log2(f / 1000); }, 6},
        {"cut only", cutOnly, [](double f, double level) { return level - roomShape(f); }, 0},
        {"a higher largest boost", higher, [](double f, double level) { return level - roomShape(f); }, 9},
        {"toward a target file", ownTarget,
         [](double f, double level) {
             // The 10 dB offset has no effect, but the tilt counts in the target's level: the mean
             // of log2(f/1000) is its value at the middle of the range, 632 Hz, or -0.66 dB.
             // Taking that off puts the target at +0.66 dB at 1 kHz.
             const double targetLevel = midbandMean([](double at) { return std::log2(at / 1000); });
             return std::log2(f / 1000) - targetLevel + level - roomShape(f);
         },
         6},
    };
    const auto& grid = fitGrid();
    for (const auto& c : cases) {
        const Correction correction = correctionFor(measurement, c.options);
        // The gains are compared by grid index below, so any other set of frequencies has to end
        // the test here.
        ASSERT_EQ(correction.curve.frequencies, grid) << c.name;
        EXPECT_DOUBLE_EQ(correction.limitDb, c.limit) << c.name;
        double needed = -HUGE_VAL, worst = 0;
        for (std::size_t i = 0; i < grid.size(); ++i) {
            const double expected = c.expected(grid[i], shapeLevel);
            needed = std::max(needed, expected);
            worst = std::max(worst, std::abs(correction.curve.gains[i] - std::min(expected, c.limit)));
            EXPECT_LE(correction.curve.gains[i], c.limit) << c.name << " at " << grid[i];
        }
        EXPECT_LT(worst, 0.03) << c.name;
        EXPECT_NEAR(correction.neededBoostDb, needed, 0.03) << c.name;
        // The flat case needs about 4 dB, at the dip near 3 kHz, and stays within 6 dB; cut only
        // needs the same against a limit of 0. Toward the target file 7.7 dB are needed at 20 kHz,
        // so that curve is cut to 6 dB.
        EXPECT_EQ(correction.limited(), needed > c.limit) << c.name;
    }
}

TEST(MeasurementCorrection, TheFitKeepsEveryBandAndTheCurveAtOrBelowTheLargestBoost) {
    TargetCurve measurement;
    for (double f = 20; f <= 20000; f *= std::exp2(1.0 / 24)) {
        measurement.frequencies.push_back(f);
        // A deep notch near 150 Hz and a treble roll-off: the correction would need +9 dB and more.
        const double octave = std::log2(f / 150);
        // The level is about 81.95 dB and the notch goes down to 72 dB, so 150 Hz needs just under
        // 10 dB; the roll-off asks for 4 dB at 20 kHz.
        measurement.gains.push_back(82 - 10 * std::exp(-octave * octave / 0.1) -
                                    3 * std::max(0.0, std::log2(f / 8000)));
    }
    for (const bool cutOnly : {false, true}) {
        CorrectionOptions options;
        options.cutOnly = cutOnly;
        const Correction correction = correctionFor(measurement, options);
        EXPECT_GT(correction.neededBoostDb, 9) << cutOnly;
        FitOptions fit;
        // The curve is already cut at the limit, but a band could still go above it for a closer
        // fit, so the fit has to be given the limit as well.
        fit.maxBoostDb = correction.limitDb;
        const FitResult result = fitTarget(correction.curve, fit);
        ASSERT_EQ(result.bands.size(), static_cast<std::size_t>(kMaxBands));
        for (const auto& band : result.bands)
            EXPECT_LE(band.gain, correction.limitDb) << cutOnly;
        // Overlapping bands add up, so together they can exceed the limit though no single one
        // does.
        EXPECT_LE(largestBoost(result.bands), correction.limitDb + 1e-9) << cutOnly;
        // The errors are against the curve already cut, so the part of the notch left uncorrected
        // does not count.
        EXPECT_LT(result.errors.rmsDb, 1.0) << cutOnly;
    }
}

TEST(MeasurementCorrection, ARangeIsCorrectedWholeInsideFadedAtItsEndsAndLeftAloneOutside) {
    const CorrectionRange range{20, 500};
    const double fadeEnd = 20 * std::exp2(kRangeFadeOctaves);
    const double fadeStart = 500 / std::exp2(kRangeFadeOctaves);
    struct Point {
        double freq;
        double weight;
    };
    // Both ends of the range weigh 0 themselves: the fades lie inside it, and the weight is whole
    // from fadeEnd to fadeStart.
    for (const Point& p : {Point{10, 0}, Point{19.9, 0}, Point{20, 0}, Point{fadeEnd, 1}, Point{100, 1},
                           Point{fadeStart, 1}, Point{500, 0}, Point{501, 0}, Point{8000, 0}})
        EXPECT_NEAR(correctionWeight(range, p.freq), p.weight, 1e-9) << p.freq;
    // Half the fade counted in octaves, not in Hz, gives half the weight.
    EXPECT_NEAR(correctionWeight(range, 20 * std::exp2(kRangeFadeOctaves / 2)), 0.5, 1e-9);
    // Rising through the fade, never above 1.
    double last = 0;
    for (double f = 20; f <= fadeEnd; f *= 1.001) {
        const double w = correctionWeight(range, f);
        EXPECT_GE(w, last - 1e-12);
        EXPECT_LE(w, 1.0);
        last = w;
    }

    // A room's treble ripple outside the range is not chased: the fitted bands leave it alone.
    TargetCurve measurement;
    for (double f = 20; f <= 20000; f *= std::exp2(1.0 / 48)) {
        measurement.frequencies.push_back(f);
        const double octave = std::log2(f / 60);
        // An 8 dB peak at 60 Hz inside the range, and a ripple of ±2 dB that repeats about every
        // 1.9 kHz. Without the range the correction would ask for some -1.3 dB at 8 kHz, which the
        // 0.5 dB bound below would catch.
        measurement.gains.push_back(80 + 8 * std::exp(-octave * octave / 0.05) + 2 * std::sin(f / 300));
    }
    CorrectionOptions options;
    options.range = range;
    const Correction correction = correctionFor(measurement, options);
    FitOptions fit;
    fit.maxBoostDb = correction.limitDb;
    const FitResult result = fitTarget(correction.curve, fit);
    const auto drawn =
        EqCurveUtil::getMultiFreq(EqCurveUtil::sectionsOf(result.bands), std::vector<double>{2000, 8000});
    for (double db : drawn)
        EXPECT_NEAR(db, 0.0, 0.5);
    const auto atMode = EqCurveUtil::getMultiFreq(EqCurveUtil::sectionsOf(result.bands), std::vector<double>{60});
    EXPECT_LT(atMode[0], -5.0) << "the mode inside the range is cut";
}

TEST(FitSummary, SaysWhatTheTableWasTakenForTheErrorsTheBandsUsedAndTheLimit) {
    FitResult result;
    result.bands.assign(31, Peq{0, 1000, 0, 1, 0});
    for (std::size_t i = 0; i < 17; ++i)
        result.bands[i].gain = -2;
    result.errors = {0.304, 0.9};
    Correction limited;
    // The values carry more decimals than the summary shows, so the expected lines also check the
    // rounding: 9.14 to 9.1, 78.24 to 78.2, 0.304 to 0.30.
    limited.neededBoostDb = 9.14;
    limited.limitDb = 6;
    // 4 dB against a limit of 6 dB, so the line about the limit has to be left out.
    Correction within = limited;
    within.neededBoostDb = 4;
    const Detection rew{{78.24, true}, true};
    const Detection narrow{{-3, false}, true};
    struct Case {
        const char* name;
        FitReport report;
        std::vector<std::string> lines;
    };
    const std::string bands = "17 of 31 bands used, in order of frequency; the other bands are set to 0 dB";
    const std::string errors = "Error from 20 Hz to 20 kHz: RMS 0.30 dB, largest 0.90 dB";
    const Case cases[] = {
        {"a target", reportOf(result), {errors, bands}},
        {"a measurement cut at its limit",
         reportOf(result, rew, limited),
         {"Measurement at +78.2 dB (200 Hz-2 kHz): corrected toward a flat target", errors, bands,
          "Needs up to +9.1 dB; limited to +6.0 dB"}},
        {"a measurement toward a target file, within the limit, level at 1 kHz",
         reportOf(result, narrow, within, true),
         {"Measurement at -3.0 dB (at 1 kHz): corrected toward the target file", errors, bands}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(summaryLines(c.report), c.lines) << c.name;
    EXPECT_EQ(levelText(rew.level), "+78.2 dB (200 Hz-2 kHz)");

    SummaryWords other;
    // %1 is the number of used bands and %2 that of all bands, and a translation may swap them.
    other.bands = "%2 / %1";
    other.midband = "%2";  // an argument is not read again as a template
    EXPECT_EQ(summaryLines(reportOf(result, rew, limited), other)[0],
              "Measurement at +78.2 dB (%2): corrected toward a flat target");
    // A target has no measurement line, so the bands' line is at index 1 here, not 2.
    EXPECT_EQ(summaryLines(reportOf(result), other)[1], "31 / 17");
}

}  // namespace
}  // namespace dsp_panel::target_fit
