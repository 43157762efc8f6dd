/*
 * Pins down how text is cut into lines, words and trimmed pieces and how keywords are compared.
 * Lines are obtained in two ways, as a list and through numbered callbacks, and both must agree
 * with the same table. Splitting and trimming treat tabs and form feeds as blanks like the space,
 * and keywords ignore case for ASCII letters alone.
 */
#include "ui/eqtext/PlainText.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

using namespace dsp_panel;

namespace {

using Lines = std::vector<std::string_view>;

// Both EQ text readers number their lines from this cut: a line counted twice or lost moves every
// line number a refusal names.
TEST(PlainText, LinesEndAtLfCrlfOrCrAndAnEndAtTheEndStartsNoLine) {
    const struct {
        const char* name;
        std::string_view text;
        Lines lines;
    } cases[] = {
        {"nothing", "", {}},
        {"one line without an end", "a", {"a"}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"CRLF is one end", "a\r\nb\r\n", {"a", "b"}},
        {"CR", "a\rb", {"a", "b"}},
        {"an empty line between", "a\n\nb", {"a", "", "b"}},
        {"LF then CR are two ends", "a\n\rb", {"a", "", "b"}},
        {"CR then CRLF", "\r\r\n", {"", ""}},
        {"blanks stay on the line", " a \t\n", {" a \t"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plain_text::lines(c.text), c.lines) << c.name;
        // Counts the callbacks: line numbers must start at 1 and rise by one, and the check after
        // the call catches lines missing at the end.
        int expected = 0;
        plain_text::forEachLine(c.text, [&](int number, std::string_view line) {
            // ASSERT returns from the lambda, not from the test; it keeps the index below inside
            // the list when too many lines arrive.
            ASSERT_LT(static_cast<std::size_t>(expected), c.lines.size()) << c.name;
            EXPECT_EQ(number, ++expected) << c.name;
            EXPECT_EQ(line, c.lines[static_cast<std::size_t>(number - 1)]) << c.name;
        });
        EXPECT_EQ(static_cast<std::size_t>(expected), c.lines.size()) << c.name;
    }
}

TEST(PlainText, WordsAndTrimsCutAtEveryKindOfBlank) {
    EXPECT_EQ(plain_text::words(" Filter\t1:\fON\vPK  "), (Lines{"Filter", "1:", "ON", "PK"}));
    EXPECT_EQ(plain_text::words(" \t "), Lines{});
    EXPECT_EQ(plain_text::trimmed("\t 20,5 ;\v"), "20,5 ;");
    EXPECT_EQ(plain_text::trimmed(" \f "), "");
}

TEST(PlainText, KeywordsMatchInAnyAsciiCase) {
    EXPECT_TRUE(plain_text::sameWord("PreAmp", "preamp"));
    EXPECT_FALSE(plain_text::sameWord("preamps", "preamp"));
    EXPECT_FALSE(plain_text::sameWord("pr", "preamp"));
    EXPECT_TRUE(plain_text::startsWithWord("GraphicEQ: 20 0", "graphiceq:"));
    EXPECT_TRUE(plain_text::startsWithWord("SEP=;", "sep="));
    EXPECT_FALSE(plain_text::startsWithWord("sep", "sep="));
    // Only ASCII letters fold: "É" is not "é".
    EXPECT_FALSE(plain_text::sameWord("\xC3\x89", "\xC3\xA9"));
}

}  // namespace
