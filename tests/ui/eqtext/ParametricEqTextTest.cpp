// The parametric EQ text format: files shaped like those that PC equalisers, measurement databases and
// room-correction programs write, read into filters or refused with the fault that names the line; and
// the panel's own export of the 31 bands, which reads back to the same bands.
#include "ui/eqtext/ParametricEqReader.h"
#include "ui/eqtext/ParametricEqSnap.h"
#include "ui/eqtext/ParametricEqWriter.h"
#include "ui/util/Headroom.h"

#include "ui/model/PeqPostList.h"
#include "ui/util/NumberText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>
#include <vector>

namespace dsp_panel::parametric_eq {
namespace {

using namespace std::string_literals;

// There is no default branch, so a compiler that warns about unhandled enumerators can point at a
// new kind. The "?" is reached only for a value outside the listed ones.
const char* kindName(FilterKind kind) {
    switch (kind) {
    case FilterKind::Peaking:
        return "PK";
    case FilterKind::LowShelf:
        return "LS";
    case FilterKind::HighShelf:
        return "HS";
    }
    return "?";
}

// These strings are the first word of the failures expected in kFiles, so a new error needs its
// name here before a case can ask for it.
const char* errorName(ReadError error) {
    switch (error) {
    case ReadError::NotText:
        return "NotText";
    case ReadError::NoFilters:
        return "NoFilters";
    case ReadError::TooManyFilters:
        return "TooManyFilters";
    case ReadError::UnsupportedFilter:
        return "UnsupportedFilter";
    case ReadError::BadNumber:
        return "BadNumber";
    case ReadError::BadValue:
        return "BadValue";
    case ReadError::BadLine:
        return "BadLine";
    }
    return "?";
}

// One line for what was read: "preamp -6.3 | PK 21.0 6.7 1.1 @2 | LS 105.0 5.5 - @3 | skipped 2 | left out LP @4", or
// the failure: "BadNumber line 3", "TooManyFilters 32", "UnsupportedFilter line 4 LP".
std::string summary(const std::variant<Document, ReadFailure>& result) {
    // get_if gives null when the variant holds a Document. A line or count of 0 and an empty word
    // mean that the failure carries none, and they are left out of the text: too many filters
    // gives a count without a line, a bad number a line without a count.
    if (const auto* failure = std::get_if<ReadFailure>(&result)) {
        std::string text = errorName(failure->error);
        if (failure->line > 0)
            text += " line " + std::to_string(failure->line);
        if (failure->count > 0)
            text += " " + std::to_string(failure->count);
        if (!failure->word.empty())
            text += " " + failure->word;
        return text;
    }
    const auto& document = std::get<Document>(result);
    // The condition tests whether the optional holds a value and not the value itself, so a preamp
    // of 0 dB reads as "preamp 0.0" and stays distinct from "no preamp".
    std::string text = document.preamp ? "preamp " + doubleText(*document.preamp) : "no preamp";
    for (const Filter& filter : document.filters) {
        // The s suffix makes the first operand a std::string; two plain char pointers could not be
        // added. After the @ stands the line in the file, not the number behind "Filter": "filter
        // 7" on the third line shows @3.
        text += " | "s + kindName(filter.kind) + " " + doubleText(filter.freq) + " " + doubleText(filter.gain) + " " +
                (filter.q ? doubleText(*filter.q) : "-") + " @" + std::to_string(filter.line);
    }
    text += " | skipped " + std::to_string(document.skippedLines);
    for (const UnsupportedFilter& left : document.unsupported)
        text += " | left out " + left.type + " @" + std::to_string(left.line);
    return text;
}

// The frequencies differ, from 20 Hz up to 640 Hz for 32 lines, and the other values are valid, so
// a refusal can come from the number of filters alone.
std::string filterLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "Filter " + std::to_string(i) + ": ON PK Fc " + std::to_string(20 * i) + " Hz Gain -1.0 dB Q 2.00\n";
    return text;
}

// The same text in UTF-16 with its byte-order mark.
std::string utf16(const std::string& ascii, bool bigEndian) {
    // Works for ASCII, where the high byte of a code unit is zero: 'F' (0x46) becomes 46 00
    // little-endian and 00 46 big-endian.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) {
        bytes += bigEndian ? '\0' : c;
        bytes += bigEndian ? c : '\0';
    }
    return bytes;
}

// An empty expected text does not mean an empty result: it stands for a file that must give 31
// filters, checked by their count.
struct FileCase {
    const char* name;
    std::string bytes;
    std::string expected;
};

// kFiles copies this text while globals are initialised, which happens in the order of definition,
// so it has to come first.
const std::string kAutoEq = "Preamp: -6.3 dB\n"
                            "Filter 1: ON PK Fc 21 Hz Gain 6.7 dB Q 1.10\n"
                            "Filter 2: ON LSC Fc 105 Hz Gain 5.5 dB Q 0.70\n"
                            "Filter 3: ON HSC Fc 10000 Hz Gain -2.0 dB Q 0.70\n"
                            "Filter 4: OFF PK Fc 1000 Hz Gain 0.0 dB Q 1.00\n";
const std::string kAutoEqRead =
    "preamp -6.3 | PK 21.0 6.7 1.1 @2 | LS 105.0 5.5 0.7 @3 | HS 10000.0 -2.0 0.7 @4 | skipped 1";

const FileCase kFiles[] = {
    {"a correction with its preamp, OFF filter skipped", kAutoEq, kAutoEqRead},
    {"without preamp", "Filter 1: ON PK Fc 1000 Hz Gain -3.5 dB Q 4.0\n",
     "no preamp | PK 1000.0 -3.5 4.0 @1 | skipped 0"},
    {"shelves with and without Q, PEQ/LS/HS names",
     "Filter 1: ON LS Fc 80 Hz Gain 4 dB\nFilter 2: ON HS Fc 8000 Hz Gain -3 dB Q 0.9\n"
     "Filter 3: ON PEQ Fc 300 Hz Gain 1 dB Q 1\nFilter 4: ON HSC Fc 12000 Hz Gain 2 dB\n",
     "no preamp | LS 80.0 4.0 - @1 | HS 8000.0 -3.0 0.9 @2 | PK 300.0 1.0 1.0 @3 | HS 12000.0 2.0 - @4 | skipped 0"},
    {"a system equaliser's configuration: commands and comments skipped and counted",
     "# Headphone correction\nDevice: Speakers Realtek\nChannel: L R\nInclude: loudness.txt\n"
     "GraphicEQ: 20 -1; 100 0; 1000 2\nPreamp: -4 dB\n\n   \nFilter: ON PK Fc 200 Hz Gain -2 dB Q 1.4\n"
     "Copy: L=R\n",
     "preamp -4.0 | PK 200.0 -2.0 1.4 @9 | skipped 6"},
    {"a room-correction program's header and wide columns",
     "Filter Settings file\n\nRoom EQ V5.30\nDated: 15-Dec-2024 10:00:00\n\nNotes:\n\nEqualiser: Generic\n"
     "Filter  1: ON  PK       Fc   62.5 Hz  Gain  -6.5 dB  Q  5.000\nFilter  2: OFF None\n",
     "no preamp | PK 62.5 -6.5 5.0 @9 | skipped 6"},
    {"UTF-8 byte-order mark", "\xEF\xBB\xBFPreamp: -1.5 dB\r\nFilter 1: ON PK Fc 50 Hz Gain 3 dB Q 0.5\r\n",
     "preamp -1.5 | PK 50.0 3.0 0.5 @2 | skipped 0"},
    {"UTF-16 little-endian", utf16(kAutoEq, false), kAutoEqRead},
    {"UTF-16 big-endian with CRLF", utf16("Preamp: -2 dB\r\nFilter 1: ON PK Fc 99 Hz Gain 1 dB Q 3\r\n", true),
     "preamp -2.0 | PK 99.0 1.0 3.0 @2 | skipped 0"},
    {"CR line ends", "Preamp: -1 dB\rFilter 1: ON PK Fc 40 Hz Gain 2 dB Q 1\r\rFilter 2: ON PK Fc 80 Hz Gain 2 dB Q 1",
     "preamp -1.0 | PK 40.0 2.0 1.0 @2 | PK 80.0 2.0 1.0 @4 | skipped 0"},
    {"keywords in any case, units glued, signs, several preamps",
     "PREAMP: -3dB\npreamp: -1.5 DB\nfilter 7: on pk fc 1.2e3 hz gain +2.5db q .5\n",
     "preamp -4.5 | PK 1200.0 2.5 0.5 @3 | skipped 0"},
    {"31 filters", filterLines(31), ""},
    {"32 filters", filterLines(32), "TooManyFilters 32"},
    {"32 filters, one of them OFF", filterLines(31) + "Filter 32: OFF PK Fc 900 Hz Gain 1 dB Q 1\n", ""},
    {"a broken number", "Preamp: -6 dB\nFilter 1: ON PK Fc 100 Hz Gain 6,7 dB Q 1\n", "BadNumber line 2"},
    {"a broken preamp", "Preamp: minus six dB\nFilter 1: ON PK Fc 100 Hz Gain 6 dB Q 1\n", "BadNumber line 1"},
    {"not a number at all", "Filter 1: ON PK Fc nan Hz Gain 1 dB Q 1\n", "BadNumber line 1"},
    // A filter the bands cannot take is left out and named; the others are imported.
    {"an LP filter", "Filter 1: ON PK Fc 100 Hz Gain 2 dB Q 1\nFilter 2: ON LP Fc 18000 Hz\n",
     "no preamp | PK 100.0 2.0 1.0 @1 | skipped 1 | left out LP @2"},
    {"a correction with a low-pass among its filters",
     "Preamp: -2 dB\nFilter 1: ON LPQ Fc 16000 Hz Q 0.71\nFilter 2: ON PK Fc 100 Hz Gain -2 dB Q 1\n"
     "Filter 3: ON NO Fc 50 Hz Q 30\n",
     "preamp -2.0 | PK 100.0 -2.0 1.0 @3 | skipped 2 | left out LPQ @2 | left out NO @4"},
    {"a band-pass alone, named as written", "Filter: ON bp Fc 100 Hz Q 1\n", "UnsupportedFilter line 1 bp"},
    {"an OFF filter of an unsupported type is only skipped",
     "Filter 1: OFF NO Fc 50 Hz Q 30\nFilter 2: ON PK Fc 100 Hz Gain 2 dB Q 1\n",
     "no preamp | PK 100.0 2.0 1.0 @2 | skipped 1"},
    {"a peaking filter without Q", "Filter 1: ON PK Fc 100 Hz Gain 2 dB\n", "BadLine line 1"},
    {"a filter without gain", "Filter 1: ON LSC Fc 100 Hz Q 0.7\n", "BadLine line 1"},
    {"a field this format has not", "Filter 1: ON PK Fc 100 Hz Gain 2 dB BW Oct 1.0\n", "BadLine line 1"},
    {"a field given twice", "Filter 1: ON PK Fc 100 Hz Gain 2 dB Q 1 Q 2\n", "BadLine line 1"},
    {"neither ON nor OFF", "Filter 1: PK Fc 100 Hz Gain 2 dB Q 1\n", "BadLine line 1"},
    {"a frequency at half the sample rate", "Filter 1: ON PK Fc 48000 Hz Gain 2 dB Q 1\n", "BadValue line 1"},
    {"a Q of zero", "Filter 1: ON PK Fc 100 Hz Gain 2 dB Q 0\n", "BadValue line 1"},
    {"a gain no equaliser has", "Filter 1: ON PK Fc 100 Hz Gain 400 dB Q 1\n", "BadValue line 1"},
    {"a fault after a filter left out", "Filter 1: ON LP Fc 100 Hz\nFilter 2: ON PK Fc x Hz Gain 1 dB Q 1\n",
     "BadNumber line 2"},
    {"the first fault in file order", "Filter 1: ON PK Fc 100 Hz Gain 1 dB\nFilter 2: ON PK Fc x Hz Gain 1 dB Q 1\n",
     "BadLine line 1"},
    {"an empty file", "", "NoFilters"},
    {"a preamp and nothing else", "Preamp: -3 dB\n", "NoFilters"},
    {"only OFF filters", "Filter 1: OFF PK Fc 100 Hz Gain 2 dB Q 1\n", "NoFilters"},
    {"some other text file", "Dear diary,\ntoday I measured my headphones.\n", "NoFilters"},
    {"UTF-16 without byte-order mark", utf16("Filter 1: ON PK Fc 100 Hz Gain 2 dB Q 1\n", false).substr(2), "NotText"},
    {"Latin-1 bytes", "# Lautst\xE4rke\nFilter 1: ON PK Fc 100 Hz Gain 2 dB Q 1\n", "NotText"},
    {"an overlong UTF-8 form", "Filter 1: ON PK Fc 100 Hz Gain 2 dB Q 1 \xC0\xAF\n", "NotText"},
    {"UTF-16 with a lone surrogate",
     "\xFF\xFE"
     "F\0"
     "\x00\xD8"
     "x\0"s,
     "NotText"},
    {"UTF-16 of odd length",
     "\xFF\xFE"
     "F\0i"s,
     "NotText"},
};

TEST(ParametricEqReaderTest, RealWorldShapedFilesGiveTheirFiltersOrTheFaultThatNamesTheLine) {
    for (const FileCase& file : kFiles) {
        const auto result = readParametricEq(file.bytes);
        if (file.expected.empty()) {
            // std::get throws on the wrong alternative, so the kind is asserted first. A failed
            // ASSERT ends the whole test, while the EXPECTs let the remaining files run.
            ASSERT_TRUE(std::holds_alternative<Document>(result)) << file.name << ": " << summary(result);
            EXPECT_EQ(std::get<Document>(result).filters.size(), 31u) << file.name;
        } else {
            EXPECT_EQ(summary(result), file.expected) << file.name;
        }
    }
}

TEST(ParametricEqReaderTest, NumbersReadTheSameWhateverTheProcessLocale) {
    // A null second argument only asks for the current name. The text belongs to the C library and
    // a later setlocale may overwrite it, hence the copy into a string.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale leaves the locale as it was, so skipping here has nothing to restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale on this machine";
    // Reaches C++ streams created from here on, while setlocale above reaches C functions such as
    // strtod; either could stop at the point in "6.7" and read 6.
    const std::locale previousGlobal = std::locale::global(std::locale("de_DE.UTF-8"));
    // Reading, writing and the summary all run under the German locale; their results are finished
    // strings that can be compared after it is gone.
    const auto read = summary(readParametricEq(kAutoEq));
    const auto written = writeParametricEq({Peq{0, 20.1, -6.4, 0.71, 1.0}});
    // Restored before the checks, so the German locale does not reach later tests. setlocale comes
    // last because locale::global may set the C locale itself.
    std::locale::global(previousGlobal);
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(read, kAutoEqRead);
    EXPECT_EQ(written, "Preamp: 0.0 dB\nFilter 1: ON PK Fc 20.1 Hz Gain -6.4 dB Q 0.71\n");
}

TEST(ParametricEqWriterTest, WritesEveryBandFlatOnesIncluded) {
    // The last field of a band, its slope, has no place in the text. Type 5 is written as BP
    // without a gain, and type 9 becomes a PK with gain 0.0 in spite of its 6 dB, so it keeps its
    // filter number but changes nothing. The gain of -0.0 must come out without a minus sign.
    const std::vector<Peq> bands = {
        {0, 20.1, 0.0, 1.0, 10.0},  {1, 105, 5.4, 0.71, 0.71}, {2, 10100, -2.0, 0.71, 1.6},
        {0, 1000, -0.0, 12.7, 1.0}, {5, 2000, 3.0, 4.0, 1.0},  {9, 640, 6.0, 2.0, 1.0},
    };
    EXPECT_EQ(writeParametricEq(bands), "Preamp: 0.0 dB\n"
                                        "Filter 1: ON PK Fc 20.1 Hz Gain 0.0 dB Q 1.00\n"
                                        "Filter 2: ON LSC Fc 105 Hz Gain 5.4 dB Q 0.71\n"
                                        "Filter 3: ON HSC Fc 10100 Hz Gain -2.0 dB Q 0.71\n"
                                        "Filter 4: ON PK Fc 1000 Hz Gain 0.0 dB Q 12.70\n"
                                        "Filter 5: ON BP Fc 2000 Hz Q 4.00\n"
                                        "Filter 6: ON PK Fc 640 Hz Gain 0.0 dB Q 2.00\n");
}

// 31 bands that together visit every frequency, gain and Q rung and all three filter types.
std::vector<std::vector<Peq>> bandSetsOverEveryRung() {
    namespace ladders = PeqPostList;
    const auto& freqs = ladders::eq_freq_list();
    const auto& qs = ladders::eq_q_list();
    const std::size_t gains = ladders::eq_gain_list().size();
    std::vector<std::vector<Peq>> sets;
    // Takes the frequency list 31 entries at a time. If its length is no multiple of 31, the last
    // set wraps to the start of the list and still has 31 bands.
    for (std::size_t first = 0; first < freqs.size(); first += 31) {
        std::vector<Peq> bands;
        for (std::size_t i = first; i < first + 31; ++i) {
            // One running index goes through all lists, each with its own modulo, so a shorter
            // list repeats while the frequencies last: index 31 opens the second set with type 31
            // % 3 = 1. The slope is fixed because the text cannot carry it.
            bands.push_back(Peq{static_cast<std::int64_t>(i % 3), freqs[i % freqs.size()],
                                ladders::gainOfPosition(static_cast<int>(i % gains)), qs[i % qs.size()], 0.4});
        }
        sets.push_back(bands);
    }
    return sets;
}

TEST(ParametricEqWriterTest, ExportThenImportGivesBackTheSameBandsOnEveryRung) {
    for (const auto& bands : bandSetsOverEveryRung()) {
        // A value written with too few decimals could snap to a neighbouring rung and would fail
        // the comparison at the end.
        const auto read = readParametricEq(writeParametricEq(bands));
        ASSERT_TRUE(std::holds_alternative<Document>(read)) << summary(read);
        const auto& document = std::get<Document>(read);
        // The preamp the bands need, on the line's 0.1 dB, never less headroom than they take.
        ASSERT_TRUE(document.preamp);
        // Bands that only cut need no headroom, so a negative peak counts as 0.
        const double peak = std::max(0.0, headroom::peakGain(bands));
        // The preamp is rounded down to 0.1 dB: a peak of 7.23 dB must give -7.3, which is below
        // -7.23 but above -7.33. The 1e-9 absorbs floating-point error when the peak is already on
        // a step.
        EXPECT_LE(*document.preamp, -peak + 1e-9);
        EXPECT_GT(*document.preamp, -peak - 0.1);
        // The copy supplies the slopes, which the text does not hold; without them the comparison
        // of whole bands could not succeed.
        std::vector<Peq> before = bands;
        for (Peq& band : before)
            band.gain = 9.0;  // whatever the device held before is overwritten
        // Exported gains lie on rungs, so no halfway choice comes up and exact equality can be
        // asked for.
        EXPECT_EQ(snapToBands(document, before), bands) << "from band at " << bands.front().freq << " Hz";
    }
}

}  // namespace
}  // namespace dsp_panel::parametric_eq
