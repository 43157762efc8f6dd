/*
 * Checks over 2000 random doubles that doubleText writes plain decimals, with a point and no
 * exponent, which std::from_chars reads back to exactly the same double.
 */
#include "ui/util/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <random>

using namespace dsp_panel;

namespace {

TEST(NumberText, EveryTextReadsBackToTheSameDouble) {
    std::mt19937_64 random(83);
    std::uniform_real_distribution<double> exponent(-12.0, 22.0);
    for (int i = 0; i < 2000; ++i) {
        // Odd rounds are negative, so both signs are covered.
        const double value = std::pow(10.0, exponent(random)) * (i % 2 ? -1.0 : 1.0);
        const std::string text = doubleText(value);
        ASSERT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        ASSERT_NE(text.find('.'), std::string::npos) << text;
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(back, value) << text;
    }
}

}  // namespace
