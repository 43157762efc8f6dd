/*
 * Holds the panel's fixed value ladders to their rules and to selected entries, then looks values
 * up in them. The frequency ladder is computed again from its formula, while the others are
 * checked by length, order and chosen positions. Exact comparison of doubles is intended
 * throughout, because positionOf() finds a value by equality: a ladder entry and a decoded host
 * text must be the same double, or the lookup gives -1.
 */
#include "ui/model/PeqPostList.h"
#include "ui/model/JsonDecode.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace dsp_panel;

namespace {

// 1000·2^((i − 204)/36) rounded to three significant figures, halves up.
double ladderFrequency(int i) {
    const double exact = 1000.0 * std::pow(2.0, (i - 204) / 36.0);
    // The number of decimals that leaves three figures: 1 for 19.686, 0 for 125 and -2 for 10079.
    const int shift = 2 - static_cast<int>(std::floor(std::log10(exact)));
    // The power of ten is kept whole and divided by where decimals are needed. Entry 0 goes
    // 19.686, 196.86, 197, 19.7, and the last division gives the same double as the literal 19.7.
    const double scale = std::pow(10.0, std::abs(shift));
    return shift >= 0 ? std::floor(exact * scale + 0.5) / scale : std::floor(exact / scale + 0.5) * scale;
}

TEST(PeqPostList, FrequencyLadderFollowsTheThirtySixthOctaveRule) {
    const auto& ladder = PeqPostList::eq_freq_list();
    ASSERT_EQ(ladder.size(), 362u);
    for (int i = 0; i < 362; ++i) {
        // These four entries are whole numbers in the table and leave the rule, which would give
        // 93.6 for entry 81 instead of 94. The checkpoints below cover them.
        if (i >= 81 && i <= 84)
            continue;
        EXPECT_EQ(ladder[static_cast<size_t>(i)], ladderFrequency(i)) << "entry " << i;
    }
    const std::pair<int, double> checkpoints[] = {
        {0, 19.7}, {1, 20.1}, {12, 24.8},  {24, 31.3},  {80, 91.9},  {81, 94},     {82, 95},     {83, 97},    {84, 99},
        {85, 101}, {96, 125}, {204, 1000}, {240, 2000}, {300, 6350}, {324, 10100}, {360, 20200}, {361, 20600}};
    for (const auto& [position, value] : checkpoints)
        EXPECT_EQ(ladder[static_cast<size_t>(position)], value) << "entry " << position;
}

TEST(PeqPostList, QSlopeGainAndRatioLadders) {
    const auto& q = PeqPostList::eq_q_list();
    ASSERT_EQ(q.size(), 101u);
    const std::pair<int, double> qCheckpoints[] = {{0, 0.4},   {10, 0.71}, {16, 1.0}, {17, 1.06}, {20, 1.26},
                                                   {28, 2.0},  {40, 4.0},  {52, 8.0}, {56, 10.1}, {61, 13.5},
                                                   {64, 16.0}, {96, 102},  {100, 128}};
    for (const auto& [position, value] : qCheckpoints)
        EXPECT_EQ(q[static_cast<size_t>(position)], value) << "Q entry " << position;
    EXPECT_TRUE(std::is_sorted(q.begin(), q.end()));

    const auto& s = PeqPostList::eq_s_list();
    ASSERT_EQ(s.size(), 25u);
    // The slope ladder is the first 25 entries of the Q ladder, so it ends at 1.6.
    EXPECT_TRUE(std::equal(s.begin(), s.end(), q.begin()));
    EXPECT_EQ(s.back(), 1.6);

    const auto& gain = PeqPostList::eq_gain_list();
    ASSERT_EQ(gain.size(), 181u);
    for (int i = 0; i < 181; ++i)
        EXPECT_EQ(gain[static_cast<size_t>(i)], i);
    // The gain list holds bare positions; the gain is (position − 120) / 5, so 103 gives −17 / 5 =
    // −3.4.
    EXPECT_EQ(PeqPostList::gainOfPosition(120), 0.0);
    EXPECT_EQ(PeqPostList::gainOfPosition(0), -24.0);
    EXPECT_EQ(PeqPostList::gainOfPosition(180), 12.0);
    EXPECT_EQ(PeqPostList::gainOfPosition(55), -13.0);
    EXPECT_EQ(PeqPostList::gainOfPosition(103), -3.4);

    const auto& ratio = PeqPostList::ratio_list();
    ASSERT_EQ(ratio.size(), 41u);
    EXPECT_EQ(ratio.front(), 1.0);
    // The chosen entries pin down where the steps widen: on average 0.2 up to entry 5, 0.4 up to
    // 21, 0.6 up to 27 and 1 up to 35.
    EXPECT_EQ(ratio[5], 2.0);
    EXPECT_EQ(ratio[21], 8.4);
    EXPECT_EQ(ratio[27], 12.0);
    EXPECT_EQ(ratio[35], 20.0);
    EXPECT_EQ(ratio[39], 30.0);
    EXPECT_EQ(ratio.back(), 100.0);
    EXPECT_TRUE(std::is_sorted(ratio.begin(), ratio.end()));
}

TEST(PeqPostList, PositionsAreFoundByExactEquality) {
    using namespace PeqPostList;
    EXPECT_EQ(positionOf(eq_freq_list(), 1000.0), 204);
    // A near miss is not moved to its neighbour 1000.
    EXPECT_EQ(positionOf(eq_freq_list(), 999.0), -1);
    EXPECT_EQ(positionOf(eq_q_list(), 1.0), 16);
    EXPECT_EQ(positionOf(ratio_list(), 4.0), 10);
    EXPECT_EQ(positionOf(eq_s_list(), 10.0), -1) << "the default band slope is not on the slope ladder";
    EXPECT_EQ(positionOf(eq_s_list(), 0.71), 10);
    // The host's six-decimal texts, rounded on arrival, land on the entries.
    EXPECT_EQ(positionOf(eq_freq_list(), json_decode::parseDoubleText("1000.000000")), 204);
    const nlohmann::json band = {{"freq", "20.100000"}, {"q", "0.710000"}};
    // The decimals asked for must suit the ladder: one for frequency, two for Q. With one decimal
    // 0.71 would become 0.7 and miss entry 10.
    EXPECT_EQ(positionOf(eq_freq_list(), json_decode::doubleOrRoundedText(band, "freq", 1)), 1);
    EXPECT_EQ(positionOf(eq_q_list(), json_decode::doubleOrRoundedText(band, "q", 2)), 10);
}

}  // namespace
