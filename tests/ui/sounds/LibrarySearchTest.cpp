// The library's search over the index of a generated 5,000-file library: which file comes first for what a
// user types (typos, word order, accents, case, words being typed), what finds nothing, and the order.
#include "ui/sounds/LibrarySearch.h"

#include "tests/support/LibraryTree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace dsp_panel::library {
namespace {

using ::testing::IsEmpty;

// The index is built on the first call and kept for the rest of the run, so the tests that call
// this share one library. A Match holds a position into entries(), which means a result can be
// read only against this same index.
const Index& generatedLibrary() {
    static const Index index = Index::fromPaths(testsupport::libraryTreePaths(5000));
    return index;
}

// Match::entry is used as a position in entries() to get back to the path. An empty result becomes
// a text that stands in the same column as the paths, so one table can hold both the queries that
// find a file and those that must find nothing.
std::string topPath(std::string_view query) {
    const auto matches = search(generatedLibrary(), query, 10);
    return matches.empty() ? std::string("<none>") : generatedLibrary().entries()[matches.front().entry].path;
}

// The name becomes the last part of the test's own name, so it must be unique in the table and
// made of letters, digits and underscores.
struct QualityCase {
    const char* name;
    const char* query;
    const char* top;  // the path that comes first, "<none>" when nothing may match
};

class SearchQualityTest : public ::testing::TestWithParam<QualityCase> {};

// topPath gives a std::string, so the comparison with the table's char pointer is one of text, not
// of addresses.
TEST_P(SearchQualityTest, TheFileMeantComesFirst) {
    EXPECT_EQ(topPath(GetParam().query), GetParam().top) << "query: " << GetParam().query;
}

// The two HD 600 paths differ in their last word alone: GraphicEQ has 9 letters and ParametricEQ
// 12. A query that fits both equally well must therefore give the first.
constexpr const char* kHd600Graphic = "oratory1990/Sennheiser HD 600/Sennheiser HD 600 GraphicEQ.txt";
constexpr const char* kHd600Parametric = "oratory1990/Sennheiser HD 600/Sennheiser HD 600 ParametricEQ.txt";
constexpr const char* kDt770Graphic =
    "crinacle/Beyerdynamic DT 770 Pro 80 Ohm/Beyerdynamic DT 770 Pro 80 Ohm GraphicEQ.txt";

// Each word of a query has its own allowance of typos. "sennhiesre" holds two swapped pairs, which
// cost one edit each and stay within 2, while "snnhsr" needs three edits to reach a beginning of
// "sennheiser" and finds nothing. "hx" and "999" are too short for any typo. A query of separators
// alone has no words and gives nothing, not the whole library.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchQualityTest,
    ::testing::Values(
        // Of two files that match alike, the shorter name ("GraphicEQ") first.
        QualityCase{"whole_words", "Sennheiser HD 600", kHd600Graphic},
        QualityCase{"typo_and_words_run_together", "senheiser hd600", kHd600Graphic},
        QualityCase{"word_order_free", "600 hd sennheiser", kHd600Graphic},
        QualityCase{"upper_and_lower_case", "SENNHEISER hd 600 parametricEQ", kHd600Parametric},
        QualityCase{"accented_query", "Beyerdÿnamic dt 770", kDt770Graphic},
        QualityCase{"accented_name", "cafe", "Settings/Café du soir.xml"},
        QualityCase{"accented_name_typed_with_accent", "CAFÉ soir", "Settings/Café du soir.xml"},
        QualityCase{"words_being_typed", "senn hd 80",
                    "oratory1990/Sennheiser HD 800 S/Sennheiser HD 800 S "
                    "ParametricEQ.txt"},
        QualityCase{"two_swapped_pairs", "sennhiesre hd 650",
                    "oratory1990/Sennheiser HD 650/Sennheiser HD 650 ParametricEQ.txt"},
        QualityCase{"a_missing_letter", "beyerdynamc 770", kDt770Graphic},
        QualityCase{"an_extra_letter", "beyerrdynamic 770 parametric",
                    "crinacle/Beyerdynamic DT 770 Pro 80 Ohm/Beyerdynamic DT 770 Pro 80 Ohm ParametricEQ.txt"},
        QualityCase{"folder_name", "oratory1990 hd 800",
                    "oratory1990/Sennheiser HD 800 S/Sennheiser HD 800 S ParametricEQ.txt"},
        QualityCase{"separators_in_query", "harman_over-ear", "Targets/Harman over-ear 2018.csv"},
        QualityCase{"settings_file", "jazz", "Settings/Jazz evening.xml"},
        QualityCase{"no_such_model", "sennheiser hd 999", "<none>"},
        QualityCase{"every_word_must_match", "jazz sennheiser", "<none>"},
        QualityCase{"short_words_need_their_letters", "hx 600", "<none>"},
        QualityCase{"too_many_typos", "snnhsr hd 600", "<none>"}, QualityCase{"no_words", " - ", "<none>"}),
    [](const auto& info) { return std::string(info.param.name); });

// Comparing neighbours is enough, because an order that holds between each pair in a row holds for
// the list. The limit equals the number of files asked of the generated tree, so the list is not
// cut.
TEST(SearchOrderTest, BetterMatchesThenShorterNamesThenPathsComeFirst) {
    const auto& entries = generatedLibrary().entries();
    const auto matches = search(generatedLibrary(), "senn 60", 5000);
    // With no match or a single one the loop below would compare nothing and pass.
    ASSERT_GT(matches.size(), 10u);
    for (std::size_t i = 1; i < matches.size(); ++i) {
        const Match& a = matches[i - 1];
        const Match& b = matches[i];
        ASSERT_LE(a.cost, b.cost) << i;
        // At equal cost the shorter name wins, then the smaller path. The last comparison is
        // strict, so the same path listed twice in a row at one cost fails too.
        if (a.cost == b.cost) {
            const auto& x = entries[a.entry];
            const auto& y = entries[b.entry];
            ASSERT_TRUE(x.name.size() < y.name.size() || (x.name.size() == y.name.size() && x.path < y.path)) << i;
        }
    }
    // A whole word beats its beginning, which beats a typo.
    EXPECT_LT(search(generatedLibrary(), "harman", 1).front().cost, search(generatedLibrary(), "harm", 1).front().cost);
    // "hatman" is "harman" with one letter changed, a typo that six letters allow. front() needs a
    // match, so these queries must find something in the generated tree.
    EXPECT_LT(search(generatedLibrary(), "harm", 1).front().cost, search(generatedLibrary(), "hatman", 1).front().cost);
}

// The larger limit is far above the 5,000 files and so acts as none. Requiring more than 7 matches
// there shows that the smaller limit did cut the list, and that it kept the best matches and not
// just some.
TEST(SearchOrderTest, GivesAtMostTheLimitAndTheSameFirstOnesAsWithout) {
    const auto all = search(generatedLibrary(), "sennheiser", 100000);
    const auto some = search(generatedLibrary(), "sennheiser", 7);
    ASSERT_EQ(some.size(), 7u);
    ASSERT_GT(all.size(), 7u);
    for (std::size_t i = 0; i < some.size(); ++i)
        EXPECT_EQ(some[i].entry, all[i].entry) << i;
    // A limit of zero means no results; it does not stand for "unlimited".
    EXPECT_THAT(search(generatedLibrary(), "sennheiser", 0), IsEmpty());
}

TEST(SearchOrderTest, AnEmptyLibraryFindsNothing) {
    EXPECT_THAT(search(Index{}, "sennheiser", 10), IsEmpty());
}

struct DistanceCase {
    const char* name;
    const char* query;
    const char* word;
    int distance;
};

class PrefixEditDistanceTest : public ::testing::TestWithParam<DistanceCase> {};

// The query is compared with whichever beginning of the word is nearest, so letters left over in
// the word cost nothing, while letters left over in the query do.
TEST_P(PrefixEditDistanceTest, CountsTheEditsToTheNearestBeginning) {
    EXPECT_EQ(prefixEditDistance(GetParam().query, GetParam().word), GetParam().distance);
}

// "sennhies" against "sennheiser" is measured at the beginning "sennheis", where one swap of
// neighbours counts as 1 and not as two changed letters. "hd6000" has one digit more than "hd600"
// and costs 1. With an empty word each letter of the query costs one edit.
INSTANTIATE_TEST_SUITE_P(Cases, PrefixEditDistanceTest,
                         ::testing::Values(DistanceCase{"empty_query", "", "abc", 0},
                                           DistanceCase{"beginning", "senn", "sennheiser", 0},
                                           DistanceCase{"missing_letter", "senheiser", "sennheiser", 1},
                                           DistanceCase{"swapped_neighbours", "sennhies", "sennheiser", 1},
                                           DistanceCase{"changed_letter", "sennhaiser", "sennheiser", 1},
                                           DistanceCase{"extra_letter", "sennnheiser", "sennheiser", 1},
                                           DistanceCase{"longer_than_word", "hd6000", "hd600", 1},
                                           DistanceCase{"nothing_alike", "xyz", "abc", 3},
                                           DistanceCase{"empty_word", "abc", "", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The steps lie between 3 and 4 letters and between 5 and 6, so the table holds the lengths on
// both sides of each. 12 letters still get 2: the allowance does not keep growing with the length.
TEST(TyposAllowedTest, GrowWithTheWordsLength) {
    const std::pair<std::size_t, int> table[] = {{1, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 2}, {12, 2}};
    for (const auto& [letters, typos] : table)
        EXPECT_EQ(typosAllowed(letters), typos) << letters;
}

}  // namespace
}  // namespace dsp_panel::library
