// Target curve files as measurement programs write them: a GraphicEQ line, two-column tables with their
// headers and comments, wider tables whose header names the gain column; and the faults that refuse a
// file, each with the line that has it.
#include "ui/eqtext/TargetCurveReader.h"

#include "tests/support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace dsp_panel::target_curve {
namespace {

using namespace std::string_literals;

// A value outside the listed errors falls through to "?", which matches none of the expected
// texts.
const char* errorName(TargetReadError error) {
    switch (error) {
    case TargetReadError::TooLarge:
        return "TooLarge";
    case TargetReadError::NotText:
        return "NotText";
    case TargetReadError::Empty:
        return "Empty";
    case TargetReadError::BadNumber:
        return "BadNumber";
    case TargetReadError::BadValue:
        return "BadValue";
    case TargetReadError::ColumnCount:
        return "ColumnCount";
    case TargetReadError::NotIncreasing:
        return "NotIncreasing";
    case TargetReadError::AmbiguousComma:
        return "AmbiguousComma";
    }
    return "?";
}

// "20:-1.2 21:-1.3 | columns 1 | skipped 0", or "BadNumber line 3".
std::string summary(const std::variant<TargetTable, TargetReadFailure>& result) {
    if (const auto* failure = std::get_if<TargetReadFailure>(&result))
        return errorName(failure->error) + " line "s + std::to_string(failure->line);
    const auto& table = std::get<TargetTable>(result);
    // Formats the curve of the column the reader chose, so the expected pairs also show which gain
    // column was preselected.
    const auto curve = curveOf(table, table.preselected);
    std::string text;
    // %g writes six significant digits, at most 13 characters a number, so a pair fits with room
    // to spare. Its decimal sign follows the C locale, so this must not run under a locale with a
    // decimal comma.
    char buffer[64];
    for (std::size_t i = 0; i < curve.frequencies.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, "%g:%g ", curve.frequencies[i], curve.gains[i]);
        text += buffer;
    }
    // Gain columns are counted without the frequency: rows of three fields give "columns 2".
    return text + "| columns " + std::to_string(table.columns.size()) + " | skipped " +
           std::to_string(table.skippedLines);
}

// bytes is a std::string because the UTF-16 case holds zero bytes, which would cut a plain char
// pointer short.
struct Case {
    const char* name;
    std::string bytes;
    std::string expected;
};

TEST(TargetCurveReader, ReadsTheFormatsOrNamesTheFault) {
    // A comma may separate columns or mark decimals. "20,3,5" could be 20 with 3,5 or 20,3 with 5,
    // so it is refused unless "sep=," settles it, while "20,3" is taken as 20 and 3. Points in the
    // numbers settle it too, leaving the comma to separate. The UTF-16 text is given with its
    // length, 9 characters of 2 bytes = 18, and in pieces, because a \0 directly followed by a
    // digit would be read as one octal escape.
    const Case cases[] = {
        {"graphic eq line", "GraphicEQ: 20 -1.2; 21 -1.3; 19871 -6.0",
         "20:-1.2 21:-1.3 19871:-6 | columns 1 | skipped 0"},
        {"graphic eq keyword in any case, trailing semicolon, other lines",
         "# AutoEq\r\ngraphiceq:20 +1;1000 0.5;\r\nPreamp: -3 dB\r\n", "20:1 1000:0.5 | columns 1 | skipped 2"},
        {"two columns, blanks", "20 -1.5\n1000   0\n20000\t3\n", "20:-1.5 1000:0 20000:3 | columns 1 | skipped 0"},
        {"header and comments skipped, CR lines", "* REW export\rFreq(Hz) SPL(dB)\r// note\r20 1\r40 2\r",
         "20:1 40:2 | columns 1 | skipped 3"},
        {"comma separated with blanks", "frequency, gain\n20, 1\n30 ,2\n", "20:1 30:2 | columns 1 | skipped 1"},
        {"wider table preselects equalization", "frequency,raw,target,equalization\n20,1,2,3\n30,4,5,6\n",
         "20:3 30:6 | columns 3 | skipped 1"},
        {"wider table preselects target without equalization", "Frequency\tRaw\tTarget\n20\t1\t2\n30\t4\t5\n",
         "20:2 30:5 | columns 2 | skipped 1"},
        {"wider table without header starts at the first column", "20 1 2\n30 4 5\n",
         "20:1 30:4 | columns 2 | skipped 0"},
        // A comma is a decimal mark only where it does not separate the columns.
        {"decimal commas between blanks", "20 1\n30 1,5\n20000,5 -2,25\n",
         "20:1 30:1.5 20000.5:-2.25 | columns 1 | skipped 0"},
        {"decimal commas between tabs under a header", "Frequenz\tPegel\n20,5\t-3,2\n40\t1,5\n",
         "20.5:-3.2 40:1.5 | columns 1 | skipped 1"},
        {"decimal commas between semicolons", "Frequenz;Pegel\n20,5;-3,2\n40;1,5\n",
         "20.5:-3.2 40:1.5 | columns 1 | skipped 1"},
        {"semicolons with points", "20.5;-3.2\n40;1.5\n", "20.5:-3.2 40:1.5 | columns 1 | skipped 0"},
        {"the file names its separator", "sep=;\n20,3;5\n40;1\n", "20.3:5 40:1 | columns 1 | skipped 1"},
        {"the file says the commas separate", "sep=,\n20,3,5\n40,1,2\n", "20:3 40:1 | columns 2 | skipped 1"},
        {"two whole numbers cut at a comma are a frequency and a gain", "20,3\n40,5\n",
         "20:3 40:5 | columns 1 | skipped 0"},
        {"three numbers with points cut at commas", "20.0,3.5,1\n40.0,5,2\n", "20:3.5 40:5 | columns 2 | skipped 0"},
        {"three whole numbers cut at commas could be decimal commas", "20,3,5\n40,2,1\n", "AmbiguousComma line 1"},
        {"the same after a header of other width", "Frequency,Gain\n20,3,5\n40,2,1\n", "AmbiguousComma line 2"},
        {"decimal commas and a ragged row", "20 1,5\n30 2,5 1\n", "ColumnCount line 2"},
        {"a comma at a number's end separates", "20, 1\n30, 2\n", "20:1 30:2 | columns 1 | skipped 0"},
        {"an unknown separator", "sep=|\n20|1\n", "BadNumber line 1"},
        {"utf-16 with mark",
         "\xFF\xFE"s + std::string("2\0"
                                   "0\0"
                                   " \0"
                                   "1\0"
                                   "\n\0"
                                   "3\0"
                                   "0\0"
                                   " \0"
                                   "2\0",
                                   18),
         "20:1 30:2 | columns 1 | skipped 0"},

        {"empty file", "", "Empty line 0"},
        {"only a header", "frequency,gain\n# nothing\n", "Empty line 0"},
        {"one point", "20 1\n", "Empty line 0"},
        {"graphic eq with one point", "GraphicEQ: 20 1", "Empty line 0"},
        {"not text", "20 1\n\xFF\xFE\xFD", "NotText line 0"},
        {"non-numeric gain", "20 1\n30 abc\n", "BadNumber line 2"},
        {"a comma and a point in one number", "20 1\n30 1,5.2\n", "BadNumber line 2"},
        {"non-numeric graphic eq pair", "x\nGraphicEQ: 20 1; 30 y", "BadNumber line 2"},
        {"text after the rows", "20 1\n30 2\nend\n", "BadNumber line 3"},
        {"not a number: nan", "20 1\n30 nan\n", "BadNumber line 2"},
        {"empty cell", "20,1\n30,\n", "BadNumber line 2"},
        {"frequency not increasing", "20 1\n30 2\n30 3\n", "NotIncreasing line 3"},
        {"frequency decreasing in graphic eq", "GraphicEQ: 20 1; 10 2", "NotIncreasing line 1"},
        {"frequency zero", "0 1\n30 2\n", "BadValue line 1"},
        {"negative frequency", "20 1\n-30 2\n", "BadValue line 2"},
        {"gain beyond reason", "20 1\n30 500\n", "BadValue line 2"},
        {"one column", "frequency\n20\n30\n", "ColumnCount line 2"},
        {"ragged row", "20 1 2\n30 4\n", "ColumnCount line 2"},
        {"graphic eq pair of three", "GraphicEQ: 20 1 2; 30 4", "ColumnCount line 1"},
        {"too large", std::string(kMaxTargetFileBytes + 1, ' '), "TooLarge line 0"},
    };
    // summary turns a table and a fault alike into text, so one comparison covers both outcomes
    // and a mismatch prints what was read instead.
    for (const auto& c : cases)
        EXPECT_EQ(summary(readTargetFile(c.bytes)), c.expected) << c.name;
}

TEST(TargetCurveReader, ReadsNumbersWithAPointUnderADecimalCommaLocale) {
    // Declared outside the block so that the result outlives the locale: summary prints with
    // snprintf and would write "1,5" under a decimal comma.
    std::variant<TargetTable, TargetReadFailure> result;
    {
        z83::test::DecimalCommaLocale german;
        // With the locale inactive the numbers would read correctly anyway and the test would show
        // nothing, so that counts as a failure.
        ASSERT_TRUE(german.active());
        result = readTargetFile("20 1.5\n30 -2.25\n");
    }
    EXPECT_EQ(summary(result), "20:1.5 30:-2.25 | columns 1 | skipped 0");
}

TEST(TargetCurveReader, NamesTheGainColumnsFromAHeaderOfAsManyFields) {
    const auto table = std::get<TargetTable>(readTargetFile("Freq,Raw,Equalization\n20,1,2\n30,3,4\n"));
    // The first header field belongs to the frequency and is dropped, which leaves one name per
    // gain column. preselected counts from 0 among these, so 1 is Equalization.
    EXPECT_EQ(table.names, (std::vector<std::string>{"Raw", "Equalization"}));
    EXPECT_EQ(table.preselected, 1u);
    EXPECT_EQ(curveOf(table, 0).gains, (std::vector<double>{1, 3}));
    // Index 7 is past the two gain columns and must still give a curve, here the gains of column
    // 1.
    EXPECT_EQ(curveOf(table, 7).gains, (std::vector<double>{2, 4}));
}

TEST(TargetCurveReader, NamesTheColumnsFromAHeaderLineElseFromTheCommentRightBeforeTheRows) {
    // Names are taken when the header has as many fields as a row. "* Start: 2 Hz" has three words
    // above rows of two, and the fitting comment before it is not used instead, so no names come
    // out. Where commas cut the rows they cut the header too, so "SPL (dB)" keeps its blank.
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> names;
    } cases[] = {
        {"header in a star comment",
         "* REW\n* Freq(Hz) SPL(dB) Phase(degrees)\n20 70 10\n30 71 12\n",
         {"SPL(dB)", "Phase(degrees)"}},
        {"header in a hash comment with commas", "# Freq (Hz), SPL (dB)\n20, 70\n30, 71\n", {"SPL (dB)"}},
        {"header in a slash comment", "// f gain\n20 1\n30 2\n", {"gain"}},
        {"a header line wins over a comment", "Freq Target\n# f other\n20 1\n30 2\n", {"Target"}},
        {"only the comment right before the rows", "* Freq(Hz) SPL(dB)\n* Start: 2 Hz\n20 70\n30 71\n", {}},
        {"a comment of another width names nothing", "* Freq SPL Phase\n20 70\n30 71\n", {}},
        {"a comment after the first row names nothing", "20 70\n# f gain\n30 71\n", {}},
    };
    for (const auto& c : cases) {
        const auto read = readTargetFile(c.bytes);
        // Guards the std::get below, which throws if the file was refused.
        ASSERT_TRUE(std::holds_alternative<TargetTable>(read)) << c.name;
        EXPECT_EQ(std::get<TargetTable>(read).names, c.names) << c.name;
    }
}

TEST(TargetCurveReader, TakesAFullResolutionMeasurementOfSeveralMegabytes) {
    std::string bytes = "* Freq(Hz) SPL(dB) Phase(degrees)\n";
    int rows = 0;
    // The loop ends with the row that reaches 3 MiB, after about 93,000 rows and near 8.5 kHz. The
    // step of 0.0916 is far coarser than the six decimals to_string writes, so the frequencies
    // stay strictly increasing, as the reader demands. rows rises with each line appended.
    for (double f = 2; bytes.size() < 3 * 1024 * 1024; f += 0.0916, ++rows)
        bytes += std::to_string(f) + " 78.123456 -123.456789\n";
    const auto read = readTargetFile(bytes);
    ASSERT_TRUE(std::holds_alternative<TargetTable>(read)) << summary(read);
    // Equal counts show that no row was lost and that the comment on top was not taken for one.
    EXPECT_EQ(std::get<TargetTable>(read).frequencies.size(), static_cast<std::size_t>(rows));
    // Keeps the size limit above 3 MiB; lowering it to that or less would turn away measurements
    // as long as this one.
    EXPECT_GT(kMaxTargetFileBytes, 3 * 1024 * 1024);
}

}  // namespace
}  // namespace dsp_panel::target_curve
