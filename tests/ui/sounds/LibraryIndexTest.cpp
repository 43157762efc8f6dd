// The library's index: how names are folded for the search, what kind a file is taken for, and the walk
// of a generated tree of 5,000 files among others the import does not take.
#include "ui/sounds/LibraryIndex.h"

#include "tests/support/LibraryTree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>

namespace dsp_panel::library {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

struct FoldCase {
    // Becomes part of the test's name, so it must be unique within its suite and use only letters,
    // digits and underscores. The other case tables here follow the same rule.
    const char* name;
    std::string text;
    std::string folded;
};

class FoldTextTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldTextTest, FoldsAsTheSearchCompares) {
    EXPECT_EQ(foldText(GetParam().text), GetParam().folded);
}

// A run of separators folds to one space, with none at either end, so "  HD_600-v2.final (B) "
// gives "hd 600 v2 final b". Bytes that are not valid UTF-8 count as separators too, which is why
// a sequence cut off at the end leaves no trace. Some literals are split before the letter b
// because it is a hex digit and would otherwise be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, FoldTextTest,
    ::testing::Values(FoldCase{"upper_case", "Sennheiser HD", "sennheiser hd"},
                      FoldCase{"accents", "Beyerdÿnamic Café Ñandú Łódź", "beyerdynamic cafe nandu lodz"},
                      FoldCase{"decomposed_accents", "Beyerdy\xcc\x88namic Cafe\xcc\x81", "beyerdynamic cafe"},
                      FoldCase{"two_letter_latin", "Œuvre Straße Æon Þorn", "oeuvre strasse aeon thorn"},
                      FoldCase{"separators", "  HD_600-v2.final (B) ", "hd 600 v2 final b"},
                      FoldCase{"latin1_symbols_separate", "A×B\xc2\xa0©2020", "a b 2020"},
                      FoldCase{"other_scripts_kept", "森海塞尔 HD600", "森海塞尔 hd600"},
                      FoldCase{"malformed_bytes_separate",
                               "a\xff\xfe"
                               "b",
                               "a b"},
                      FoldCase{"overlong_slash_separates",
                               "a\xc0\xaf"
                               "b",
                               "a b"},
                      FoldCase{"cut_sequence_at_end", "ab\xe6\xa3", "ab"},
                      FoldCase{"surrogate_refused",
                               "a\xed\xa0\x80"
                               "b",
                               "a b"},
                      FoldCase{"nothing_but_separators", " -_. ", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WordsOfTest, SplitsTheFoldedTextAtItsSpaces) {
    // The two spaces give no empty word between them, and text made only of separators gives no
    // words.
    EXPECT_THAT(wordsOf("Sennheiser HD_600  ParametricEQ"), ElementsAre("sennheiser", "hd", "600", "parametriceq"));
    EXPECT_THAT(wordsOf("--"), ElementsAre());
}

struct KindCase {
    const char* name;
    const char* fileName;
    // Without a value, the file is not one for the library.
    std::optional<FileKind> kind;
};

class KindOfFileNameTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(KindOfFileNameTest, GuessesTheKindFromTheName) {
    EXPECT_EQ(kindOfFileName(GetParam().fileName), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KindOfFileNameTest,
    ::testing::Values(KindCase{"settings", "Jazz evening.xml", FileKind::Settings},
                      KindCase{"parametric", "Sennheiser HD 600 ParametricEQ.txt", FileKind::Parametric},
                      KindCase{"plain_text_is_parametric", "my bands.txt", FileKind::Parametric},
                      KindCase{"graphic_eq", "Sennheiser HD 600 GraphicEQ.txt", FileKind::GraphicEq},
                      KindCase{"graphic_word", "HD 600 graphic.txt", FileKind::GraphicEq},
                      KindCase{"target_text", "Harman in-ear 2019 target.txt", FileKind::Table},
                      KindCase{"measurement_text", "HD 600 measurement.txt", FileKind::Table},
                      KindCase{"csv", "Harman over-ear 2018.csv", FileKind::Table},
                      KindCase{"extension_as_written", "BANDS.TXT", std::nullopt},
                      KindCase{"other_file", "README.md", std::nullopt},
                      KindCase{"no_extension", "ParametricEQ", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// No value here means that the content does not show a kind, not that the file is refused: the
// scan then falls back on the name, as the empty file in LibraryScanTest does.
struct ContentCase {
    const char* name;
    std::string head;
    std::optional<FileKind> kind;
};

class KindOfTextTest : public ::testing::TestWithParam<ContentCase> {};

// The kind the import takes a text file for, from the head of its content.
TEST_P(KindOfTextTest, TellsTheKindAsTheImportTakesIt) {
    EXPECT_EQ(kindOfText(GetParam().head), GetParam().kind);
}

// A filter that is ON outweighs a GraphicEQ line, while one that is OFF does not count. In tables
// the separator decides what a comma means: "20,4.0" is cut into 20 and 4.0, but "20,5;-3,2" is
// cut at the semicolon into 20.5 and -3.2. The UTF-16 text is given its length of 12, two bytes of
// mark and five characters of two bytes, because a string built without it would end at the first
// zero byte. Its literal is split so that a digit after \0 is not read into the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, KindOfTextTest,
    ::testing::Values(
        ContentCase{"parametric", "Preamp: -6.3 dB\nFilter 1: ON PK Fc 21 Hz Gain 6.7 dB Q 1.10\n",
                    FileKind::Parametric},
        ContentCase{"parametric_in_any_case_with_crlf", "filter: on pk fc 100 hz gain 1 db q 1\r\n",
                    FileKind::Parametric},
        ContentCase{"graphic_eq", "GraphicEQ: 20 -1; 100 0; 1000 2\n", FileKind::GraphicEq},
        ContentCase{"an_on_filter_wins_as_in_the_import",
                    "GraphicEQ: 20 -1; 100 0\nFilter 1: ON PK Fc 1 Hz Gain 1 dB Q 1\n", FileKind::Parametric},
        ContentCase{"measurement_with_star_header",
                    "* Measurement data measured by REW V5.30\n* Source: Speakers\n* Freq(Hz) SPL(dB) Phase(degrees)\n"
                    "20.000000 70.123 -12.5\n20.500000 70.2 -12.4\n",
                    FileKind::Table},
        ContentCase{"table_without_header", "20 1.5\n40 2\n", FileKind::Table},
        ContentCase{"table_with_freq_spl_header", "Freq SPL\n20 75.1\n30 75.3\n", FileKind::Table},
        ContentCase{"table_cut_at_commas", "frequency,raw\n20,4.0\n200,1.0\n", FileKind::Table},
        ContentCase{"table_with_decimal_commas", "20,5;-3,2\n40;1,5\n", FileKind::Table},
        ContentCase{"utf16_table",
                    std::string("\xFF\xFE"
                                "2\0"
                                "0\0"
                                " \0"
                                "1\0"
                                "\n\0",
                                12),
                    FileKind::Table},
        ContentCase{"only_off_filters", "Filter 1: OFF PK Fc 100 Hz Gain 1 dB Q 1\n", std::nullopt},
        ContentCase{"prose", "Dear diary,\ntoday I measured 2 headphones.\n", std::nullopt},
        ContentCase{"empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KindWordTest, EveryKindHasItsOwnWord) {
    std::set<std::string_view> words;
    // The kinds are listed by hand, so a new one has to be added here. Two kinds sharing a word
    // would leave fewer than four in the set.
    for (FileKind kind : {FileKind::Settings, FileKind::Parametric, FileKind::GraphicEq, FileKind::Table})
        words.insert(kindWord(kind));
    EXPECT_EQ(words, (std::set<std::string_view>{"settings", "parametric", "graphiceq", "table"}));
}

class LibraryScanTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        // The random number keeps test runs going on at the same time out of each other's folders.
        root = fs::temp_directory_path() / ("z83-library-" + std::to_string(seed()));
        fs::create_directories(root);
    }
    // Runs after a failed assertion as well. remove_all deletes a symbolic link without following
    // it, so the link made by one of the tests does no harm here.
    void TearDown() override { fs::remove_all(root); }

    void writeNoise(const std::string& relative) const {
        // Opening a file for writing does not create its folders, so they have to be made first.
        fs::create_directories((root / relative).parent_path());
        // The stream is a temporary, so the file is written out and closed by the end of the
        // statement, before a scan reads it.
        std::ofstream(root / relative) << "noise";
    }

    fs::path root;
};

TEST_F(LibraryScanTest, ATextFilesKindComesFromItsContentWhereItShowsOne) {
    // Two names contradict their content: "HD 600 target.txt" would be a table by name but holds a
    // filter, and "HD 600 bands.txt" would be parametric but holds a GraphicEQ line. The content
    // wins in both. The empty file shows nothing, so its name makes it parametric.
    const std::pair<const char*, const char*> files[] = {
        {"REW/HD 600.txt", "* Measurement data measured by REW V5.30\n* Freq(Hz) SPL(dB) Phase(degrees)\n"
                           "20.000 70.1 -10\n21.000 70.2 -11\n"},
        {"REW/no header.txt", "20 70.1\n21 70.2\n"},
        {"REW/freq spl.txt", "Freq SPL\n20 70.1\n21 70.2\n"},
        {"AutoEq/HD 600 target.txt", "Filter 1: ON PK Fc 100 Hz Gain 1 dB Q 1\n"},
        {"AutoEq/HD 600 bands.txt", "GraphicEQ: 20 -1; 100 0\n"},
        {"Notes/empty.txt", ""},
    };
    for (const auto& [path, content] : files) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path, std::ios::binary) << content;
    }
    std::map<std::string, FileKind> kinds;
    const Index index = Index::scan(root);
    for (const Entry& entry : index.entries())
        kinds[entry.path] = entry.kind;
    // Comparing whole maps also catches a file that is missing or one too many.
    EXPECT_EQ(kinds, (std::map<std::string, FileKind>{{"REW/HD 600.txt", FileKind::Table},
                                                      {"REW/no header.txt", FileKind::Table},
                                                      {"REW/freq spl.txt", FileKind::Table},
                                                      {"AutoEq/HD 600 target.txt", FileKind::Parametric},
                                                      {"AutoEq/HD 600 bands.txt", FileKind::GraphicEq},
                                                      {"Notes/empty.txt", FileKind::Parametric}}));
}

TEST_F(LibraryScanTest, IndexesAGeneratedTreeOf5000FilesAndNothingElse) {
    const auto paths = testsupport::libraryTreePaths(5000);
    ASSERT_EQ(paths.size(), 5000u);
    testsupport::writeLibraryTree(root, paths);
    // Each name is left out for its own reason: two have other extensions, one would be taken by
    // name but lies under a hidden folder, one is itself hidden, and one has its extension in
    // capitals.
    for (const char* other : {"README.md", "oratory1990/cover.png", ".git/objects/pack/old ParametricEQ.txt",
                              "Settings/.hidden.xml", "Settings/LOUD.TXT"})
        writeNoise(other);

    const Index index = Index::scan(root);

    ASSERT_EQ(index.entries().size(), 5000u);
    EXPECT_FALSE(index.truncated());
    std::set<std::string> found;
    std::map<FileKind, int> kinds;
    for (const Entry& entry : index.entries()) {
        found.insert(entry.path);
        ++kinds[entry.kind];
    }
    // The set alone would hide an entry listed twice; the count of 5,000 asserted above brings
    // that to light.
    EXPECT_EQ(found, std::set<std::string>(paths.begin(), paths.end()));
    // Every kind is in the tree.
    EXPECT_EQ(kinds.size(), 4u);

    const auto hd600 = std::find_if(index.entries().begin(), index.entries().end(), [](const Entry& entry) {
        return entry.path == "oratory1990/Sennheiser HD 600/Sennheiser HD 600 ParametricEQ.txt";
    });
    // Asserted because the checks below dereference the iterator.
    ASSERT_NE(hd600, index.entries().end());
    EXPECT_EQ(hd600->name, "Sennheiser HD 600 ParametricEQ");
    EXPECT_EQ(hd600->kind, FileKind::Parametric);
    // Entries hold word numbers, not text; a number has meaning only in the vocabulary of the
    // index it came from.
    const auto wordsAt = [&](const std::vector<WordId>& ids) {
        std::vector<std::string> words;
        for (WordId id : ids)
            words.push_back(index.vocabulary()[id]);
        return words;
    };
    EXPECT_THAT(wordsAt(hd600->nameWords), ElementsAre("sennheiser", "hd", "600", "parametriceq"));
    // Each word is joined to the next, so four words give three pairs. The joined form below runs
    // all four together, and the folder words come from both levels of the path, not just the
    // nearest folder.
    EXPECT_THAT(wordsAt(hd600->pairWords), ElementsAre("sennheiserhd", "hd600", "600parametriceq"));
    EXPECT_THAT(wordsAt(hd600->folderWords), ElementsAre("oratory1990", "sennheiser", "hd", "600"));
    EXPECT_EQ(hd600->joined, "sennheiserhd600parametriceq");

    // The folders a watcher follows: the root, each source and model, no hidden one.
    EXPECT_THAT(index.folders(), Contains(""));
    EXPECT_THAT(index.folders(), Contains("oratory1990/Sennheiser HD 600"));
    EXPECT_THAT(index.folders(), Contains("Settings"));
    EXPECT_THAT(index.folders(), Not(Contains(".git")));
    EXPECT_THAT(index.folders(), Not(Contains(".git/objects")));
}

TEST_F(LibraryScanTest, KeepsNamesWithAccentsAsUtf8) {
    testsupport::writeLibraryFile(root, "Settings/Café du soir.xml");
    const Index index = Index::scan(root);
    ASSERT_EQ(index.entries().size(), 1u);
    // Path and name keep their accents and capitals; folding applies to the search words alone.
    EXPECT_EQ(index.entries()[0].path, "Settings/Café du soir.xml");
    EXPECT_EQ(index.entries()[0].name, "Café du soir");
}

TEST_F(LibraryScanTest, FollowsNoLinkToAFolder) {
    testsupport::writeLibraryFile(root, "inside/Jazz evening.xml");
    // If the link were followed, the same file would be found a second time as "loop/Jazz
    // evening.xml".
    fs::create_directory_symlink(root / "inside", root / "loop");
    const Index index = Index::scan(root);
    ASSERT_EQ(index.entries().size(), 1u);
    EXPECT_EQ(index.entries()[0].path, "inside/Jazz evening.xml");
    EXPECT_THAT(index.folders(), Not(Contains("loop")));
}

TEST_F(LibraryScanTest, AMissingFolderIsAnEmptyLibrary) {
    const Index index = Index::scan(root / "not here");
    EXPECT_TRUE(index.entries().empty());
    // Not even the root is listed, unlike for a folder that exists, so a watcher gets nothing to
    // follow.
    EXPECT_TRUE(index.folders().empty());
}

TEST(LibraryFromPathsTest, LeavesOutWhatTheImportDoesNotTake) {
    // None of these paths exists on disk, so only the names can decide: "a/notes.md" has an
    // extension that is not taken, and "d" has none.
    const Index index = Index::fromPaths({"a/b.xml", "a/notes.md", "c.csv", "d"});
    std::vector<std::string> paths;
    for (const Entry& entry : index.entries())
        paths.push_back(entry.path);
    EXPECT_THAT(paths, ElementsAre("a/b.xml", "c.csv"));
}

TEST(LibraryFromPathsTest, SharesOneVocabularyEntryPerWord) {
    const Index index = Index::fromPaths({"x/Koss Porta Pro.txt", "y/Koss Porta Pro GraphicEQ.txt"});
    const auto koss = std::count(index.vocabulary().begin(), index.vocabulary().end(), "koss");
    EXPECT_EQ(koss, 1);
    // Equal words must have equal numbers across entries, so that comparing numbers is as good as
    // comparing text.
    EXPECT_EQ(index.entries()[0].nameWords[0], index.entries()[1].nameWords[0]);
}

}  // namespace
}  // namespace dsp_panel::library
