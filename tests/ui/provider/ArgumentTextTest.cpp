/*
 * Pins, character by character, the JSON texts the panel sends as method arguments: numbers, key
 * order, blanks and escapes. Each test calls one or more builders of argument_text with plain
 * values and compares the whole string, so a text that parses to the same JSON but is spelled
 * differently still fails. The builders share no state, apart from the process locale that one
 * test switches for its own duration.
 */
#include "ui/provider/ArgumentText.h"

#include "tests/support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <limits>

using namespace dsp_panel;

namespace {

struct DynamicsCase {
    const char* parameter;
    double value;
    const char* text;
};

TEST(ArgumentText, DynamicsArgumentsAreCompactWithShortestDoublesKeepingOneDecimal) {
    // Doubles use the fewest digits that read back to the same value, never an exponent, and have
    // at least one decimal. So 0.1 + 0.2 keeps all 17 digits, 1e-7 is written out as 0.0000001,
    // and 123456789012345678 ends in 680 because the double holds no more. Negative zero keeps its
    // sign, and NaN, which JSON cannot express, becomes null.
    const DynamicsCase cases[] = {
        {"attack", 35.0, R"({"type":"attack","value":35.0})"},
        {"release", 16.0, R"({"type":"release","value":16.0})"},
        {"threshold", -3.4, R"({"type":"threshold","value":-3.4})"},
        {"ratio", 0.71, R"({"type":"ratio","value":0.71})"},
        {"depth", 1000.0, R"({"type":"depth","value":1000.0})"},
        {"attack", 0.1 + 0.2, R"({"type":"attack","value":0.30000000000000004})"},
        {"attack", 1e-7, R"({"type":"attack","value":0.0000001})"},
        {"attack", 1e16, R"({"type":"attack","value":10000000000000000.0})"},
        {"attack", 1e21, R"({"type":"attack","value":1000000000000000000000.0})"},
        {"attack", 123456789012345678.0, R"({"type":"attack","value":123456789012345680.0})"},
        {"attack", -0.0, R"({"type":"attack","value":-0.0})"},
        {"attack", std::numeric_limits<double>::quiet_NaN(), R"({"type":"attack","value":null})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(argument_text::dynamics(c.parameter, c.value), c.text) << c.value;
}

TEST(ArgumentText, BandArgumentHasItsKeysInOrderAndIntegersPlain) {
    EXPECT_EQ(argument_text::band(3, Peq{0, 40.1, -2.4, 1.0, 10.0}),
              R"({"index":3,"type":0,"freq":40.1,"gain":-2.4,"q":1.0,"s":10.0})");
    EXPECT_EQ(argument_text::band(30, Peq{2, 20200.0, 12.0, 0.71, 1.6}),
              R"({"index":30,"type":2,"freq":20200.0,"gain":12.0,"q":0.71,"s":1.6})");
}

TEST(ArgumentText, BypassIsAnIntegerAndThePresetIsAssembledWithABlank) {
    EXPECT_EQ(argument_text::bypassed(true), R"({"eqBypassed":1})");
    EXPECT_EQ(argument_text::bypassed(false), R"({"eqBypassed":0})");
    // The preset goes in as an integer and comes out as a double, 3 as 3.0, with a blank after the
    // colon that the other texts do not have.
    EXPECT_EQ(argument_text::presets(3), R"({"presets": 3.0})");
    EXPECT_EQ(argument_text::presets(-1), R"({"presets": -1.0})");
}

// The host reads these texts: a German desktop changes none of their points.
TEST(ArgumentText, NumbersKeepTheirPointUnderADecimalCommaLocale) {
    const z83::test::DecimalCommaLocale german;
    // Stops here if the locale did not take effect, since the checks below would then pass without
    // testing anything.
    ASSERT_TRUE(german.active());
    EXPECT_EQ(argument_text::band(3, Peq{0, 40.1, -2.4, 1.0, 10.0}),
              R"({"index":3,"type":0,"freq":40.1,"gain":-2.4,"q":1.0,"s":10.0})");
    EXPECT_EQ(argument_text::dynamics("threshold", -60.5), R"({"type":"threshold","value":-60.5})");
    EXPECT_EQ(argument_text::presets(3), R"({"presets": 3.0})");
}

// ordered_json keeps the keys as inserted, where plain json would sort them. Quotes and line
// breaks are escaped in keys and values alike.
TEST(ArgumentText, TextsAreEscapedAsJson) {
    EXPECT_EQ(argument_text::compactJson(nlohmann::ordered_json{{"a\"b", "c\nd"}, {"n", {1, 2.5}}}),
              R"({"a\"b":"c\nd","n":[1,2.5]})");
}

}  // namespace
