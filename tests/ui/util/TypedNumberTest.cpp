/*
 * Runs a table of typed texts through readTypedNumber and checks the number read, or that none is
 * read. Each row pairs a text with the unit of the field it is typed into, because the same text
 * can be valid in one field and not in another: "1k" is 1000 in a hertz field and no number in a
 * decibel field. One loop handles all rows and names the row in each failure.
 */
#include "ui/util/TypedNumber.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

using namespace dsp_panel;

namespace {

// The flag allows a k before the unit or alone, which multiplies the number by 1000.
constexpr TypedUnit kHertz{"Hz", true};
constexpr TypedUnit kDecibel{"dB", false};
constexpr TypedUnit kMilliseconds{"ms", false};
constexpr TypedUnit kTimes{"x", false};
constexpr TypedUnit kNone{};

struct TypedCase {
    const char* name;
    std::string_view typed;
    TypedUnit unit;
    std::optional<double> read;  // none: not a number
};

TEST(TypedNumber, ReadsWhatAPersonTypes) {
    // The typographic minus is written as its three UTF-8 bytes in a literal of its own, since a 6
    // right after \x92 would be read as part of the hex escape. A comma is a decimal mark and may
    // stand only once and without a point, so "1,000.5" is refused and not read as a thousand.
    const TypedCase cases[] = {
        {"kilo alone", "1k", kHertz, 1000.0},
        {"kilo with decimals", "1.5k", kHertz, 1500.0},
        {"kilo in upper case", "1.5K", kHertz, 1500.0},
        {"kilohertz with a blank", "2 kHz", kHertz, 2000.0},
        {"kilohertz in any case", "2KHZ", kHertz, 2000.0},
        {"kilo then blank then unit", "2 k Hz", kHertz, 2000.0},
        {"hertz in lower case", "20.4hz", kHertz, 20.4},
        {"hertz with blanks around", "  125 Hz ", kHertz, 125.0},
        {"decimal comma in kilohertz", "1,5kHz", kHertz, 1500.0},
        {"no unit at all", "1000", kHertz, 1000.0},
        {"kilo without a number", "k", kHertz, std::nullopt},
        {"kilo twice", "1kk", kHertz, std::nullopt},
        {"kilo where the field has none", "1k", kDecibel, std::nullopt},
        {"another field's unit", "3 dB", kHertz, std::nullopt},
        {"decibels with a blank and sign", "-3 dB", kDecibel, -3.0},
        {"plus sign", "+3", kDecibel, 3.0},
        {"decibels in lower case", "3.3db", kDecibel, 3.3},
        {"typographic minus",
         "\xE2\x88\x92"
         "6 dB",
         kDecibel, -6.0},
        {"decimal comma", "1,5", kDecibel, 1.5},
        {"decimal comma without a leading digit", ",6", kDecibel, 0.6},
        {"the unit alone", "dB", kDecibel, std::nullopt},
        {"blank inside the number", "1 5", kDecibel, std::nullopt},
        {"two commas", "1,5,0", kDecibel, std::nullopt},
        {"a digit group", "1,000.5", kDecibel, std::nullopt},
        {"comma after a point", "1.5,0", kDecibel, std::nullopt},
        {"a lone comma", ",", kDecibel, std::nullopt},
        {"two signs", "--3", kDecibel, std::nullopt},
        {"a sign alone", "-", kDecibel, std::nullopt},
        {"words", "abc", kDecibel, std::nullopt},
        {"empty", "", kDecibel, std::nullopt},
        {"infinity", "inf", kDecibel, std::nullopt},
        {"not a number", "nan", kDecibel, std::nullopt},
        {"too large to hold", "1e400", kDecibel, std::nullopt},
        {"exponent", "1e1", kDecibel, 10.0},
        {"milliseconds", "45.37 MS", kMilliseconds, 45.37},
        {"release factor", "16X", kTimes, 16.0},
        {"release factor with a blank", "16 x", kTimes, 16.0},
        {"a field without a unit takes none", "1.0 dB", kNone, std::nullopt},
        {"a field without a unit", " 0,71 ", kNone, 0.71},
    };
    for (const TypedCase& c : cases) {
        const auto read = readTypedNumber(c.typed, c.unit);
        // This check does not end the loop, so the values are read below only when both sides have
        // one.
        EXPECT_EQ(read.has_value(), c.read.has_value()) << c.name;
        if (read && c.read) {
            EXPECT_DOUBLE_EQ(*read, *c.read) << c.name;
        }
    }
}

}  // namespace
