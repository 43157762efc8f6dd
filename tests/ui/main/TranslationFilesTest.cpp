// The message tables against the catalogue's source: every key of S.h in both .ts files, nothing left
// unfinished, the English file the same as the getters' defaults, and no Chinese text that is still English.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QXmlStreamReader>

namespace dsp_panel {
namespace {

// The files are read from the source tree at run time, so the tests need that tree on the machine
// that runs them.
const QString kSourceDir = QStringLiteral(Z83_SOURCE_DIR);

// A file that does not open is reported here without ending the test; the caller then gets an
// empty text, and its keys show up as missing later.
QString readText(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The getters' keys and English defaults: each `text("key", "English")`, the English possibly split into
// adjacent literals over several lines.
QMap<QString, QString> catalogueDefaults(const QString& header) {
    // Group 1 is the key, group 2 the whole run of adjacent literals up to the closing
    // parenthesis. A backslash and the character after it are matched as a pair, so an escaped
    // quote does not end a literal.
    static const QRegularExpression call(
        QStringLiteral(R"re(\btext\(\s*"([a-z0-9_]+)"\s*,((?:\s*"(?:[^"\\]|\\.)*")+)\s*\))re"));
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QMap<QString, QString> defaults;
    for (auto match = call.globalMatch(header); match.hasNext();) {
        const auto found = match.next();
        QString english;
        // The pieces are joined without a separator, as the compiler joins them: "First half, "
        // and "second half" give "First half, second half".
        for (auto part = literal.globalMatch(found.captured(2)); part.hasNext();)
            english += part.next().captured(1);
        // The header is read as raw text, so \" is still two characters here. Just the escaped
        // quote and the escaped backslash are decoded; another escape stays as written.
        english.replace(QStringLiteral("\\\""), QStringLiteral("\""))
            .replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        // A key used twice overwrites its first default, which makes the map smaller than the
        // number of getters and so fails TheCatalogueIsReadWhole.
        defaults.insert(found.captured(1), english);
    }
    return defaults;
}

// One message of a .ts file, found by its id in the map that tableEntries() builds.
struct Entry {
    QString source;
    QString translation;
    QString type;   // "unfinished", "obsolete", "vanished" or empty
    int count = 0;  // how often the id occurs in the file
};

// Walks the XML once. The id of the last message element is remembered, and the source and
// translation elements that follow are filed under it.
QMap<QString, Entry> tableEntries(const QString& tsText) {
    QMap<QString, Entry> entries;
    QXmlStreamReader xml(tsText);
    QString id;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("message")) {
            id = xml.attributes().value(QLatin1String("id")).toString();
            // The subscript creates the entry at its first sight. A repeated id lands in the same
            // entry, where the later texts win and the count of 2 gives it away.
            ++entries[id].count;
        } else if (xml.name() == QLatin1String("source")) {
            entries[id].source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // The attribute has to be read before readElementText(), which moves the reader on to
            // the end of the element.
            entries[id].type = xml.attributes().value(QLatin1String("type")).toString();
            entries[id].translation = xml.readElementText();
        }
    }
    // Malformed XML also ends the loop, because atEnd() turns true on an error; without this check
    // a file cut short would pass for a short table.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return entries;
}

// Whether a text may read the same in Chinese as in English: nothing in it but placeholders, numbers,
// punctuation, units and the names that stay as they are.
bool readsTheSameInBothLanguages(const QString& english) {
    static const QSet<QString> kept = {
        QStringLiteral("A/B"), QStringLiteral("Q"),  QStringLiteral("dB"),  QStringLiteral("dBFS"),
        QStringLiteral("PEQ"), QStringLiteral("EQ"), QStringLiteral("Hz"),  QStringLiteral("kHz"),
        QStringLiteral("ms"),  QStringLiteral("x"),  QStringLiteral("Z83"),
    };
    // Placeholders go before the split so that their digit cannot stick to a unit: "%1dB" has to
    // leave dB, not 1dB.
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    // The slash counts as part of a word, which keeps "A/B" in one piece.
    static const QRegularExpression notWord(QStringLiteral("[^A-Za-z0-9/]+"));
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    const QStringList words = QString(english).remove(placeholder).split(notWord, Qt::SkipEmptyParts);
    return std::all_of(words.begin(), words.end(),
                       [](const QString& word) { return kept.contains(word) || number.match(word).hasMatch(); });
}

// The files are parsed by the member initialisers, so each test starts from tables read afresh and
// cannot disturb another.
class TranslationFilesTest : public ::testing::Test {
protected:
    const QMap<QString, QString> defaults =
        catalogueDefaults(readText(kSourceDir + QStringLiteral("/ui/generated/intl/S.h")));
    const QMap<QString, Entry> english =
        tableEntries(readText(kSourceDir + QStringLiteral("/ui/generated/intl/dsp_panel_en.ts")));
    const QMap<QString, Entry> chinese =
        tableEntries(readText(kSourceDir + QStringLiteral("/ui/generated/intl/dsp_panel_zh_CN.ts")));
};

TEST(TranslationCheckTest, ReadsTheCataloguesGettersWithSplitAndEscapedTexts) {
    // The raw string holds the backslashes and line breaks just as a header on disk would. The
    // call to other() checks that a string pair alone does not make a getter.
    const QString header = QStringLiteral(R"cpp(
    QString a() const { return text("plain", "Plain"); }
    QString b() const {
        return text("split_over_lines", "First half, "
                                        "second half");
    }
    QString c(const QString& p) const { return text("with_quotes", "Say \"hi\" to %1").arg(p); }
    QString d() const { return other("not_a_getter", "Ignored"); }
)cpp");
    const QMap<QString, QString> expected = {
        {QStringLiteral("plain"), QStringLiteral("Plain")},
        {QStringLiteral("split_over_lines"), QStringLiteral("First half, second half")},
        {QStringLiteral("with_quotes"), QStringLiteral("Say \"hi\" to %1")},
    };
    EXPECT_EQ(catalogueDefaults(header), expected);
}

TEST(TranslationCheckTest, TellsTextsThatMayStayEnglishFromTextsLeftUntranslated) {
    const struct {
        const char* name;
        const char* english;
        bool mayStay;
    } cases[] = {
        {"a word beside a kept name", "EQ Bypass", false},
        {"one ordinary word", "Close", false},
        {"a placeholder and a word", "%1 (modified)", false},
        {"a lower-case unit in a sentence", "volume in dB", false},
        {"numbers and units", "200 Hz-2 kHz", true},
        {"a placeholder and a mark", "%1*", true},
        {"a kept name alone", "A/B", true},
        {"kept names and a placeholder", "Q %1 dB", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readsTheSameInBothLanguages(QString::fromUtf8(c.english)), c.mayStay) << c.name;
}

TEST_F(TranslationFilesTest, TheCatalogueIsReadWhole) {
    // Every getter of S.h reads its key through text(); a getter the reading missed would escape the checks.
    const QString header = readText(kSourceDir + QStringLiteral("/ui/generated/intl/S.h"));
    // The counting pattern asks for much less than the one in catalogueDefaults(): just text( and
    // an opening quote. A getter whose key or literals the full pattern cannot read therefore
    // makes the two numbers differ.
    EXPECT_EQ(defaults.size(), header.count(QRegularExpression(QStringLiteral("\\btext\\(\\s*\""))));
    // An unreadable header would give 0 on both sides above and look equal; the lower bound rules
    // that out.
    EXPECT_GT(defaults.size(), 150);
}

TEST_F(TranslationFilesTest, EveryKeyIsInBothFilesOnceAndNothingElseIs) {
    // The pairs hold pointers, so both tables run through the same checks without being copied.
    for (const auto& [language, table] : {std::pair{"en", &english}, std::pair{"zh_CN", &chinese}}) {
        for (auto key = defaults.keyBegin(); key != defaults.keyEnd(); ++key)
            EXPECT_TRUE(table->contains(*key)) << language << ": " << key->toStdString() << " is missing";
        // The opposite direction: an id left behind after its getter was removed or renamed is
        // reported as well.
        for (auto it = table->begin(); it != table->end(); ++it) {
            EXPECT_TRUE(defaults.contains(it.key()))
                << language << ": " << it.key().toStdString() << " is no key of S.h";
            EXPECT_EQ(it->count, 1) << language << ": " << it.key().toStdString();
        }
    }
}

TEST_F(TranslationFilesTest, NoEntryIsUnfinishedOrEmpty) {
    for (const auto& [language, table] : {std::pair{"en", &english}, std::pair{"zh_CN", &chinese}}) {
        for (auto it = table->begin(); it != table->end(); ++it) {
            // Obsolete and vanished entries fail here too, not just unfinished ones.
            EXPECT_TRUE(it->type.isEmpty())
                << language << ": " << it.key().toStdString() << " is " << it->type.toStdString();
            EXPECT_FALSE(it->translation.isEmpty()) << language << ": " << it.key().toStdString();
        }
    }
}

TEST_F(TranslationFilesTest, BothFilesTranslateTheGettersEnglishAndTheEnglishFileReadsAsIt) {
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        const std::string key = it.key().toStdString();
        // value() gives a blank entry for a missing key, so the loop goes on and reports a plain
        // mismatch. A default changed in S.h fails until both files carry the new source text.
        EXPECT_EQ(english.value(it.key()).source, it.value()) << key;
        EXPECT_EQ(english.value(it.key()).translation, it.value()) << key;
        // The Chinese translation itself is judged by the next test; here its source must match,
        // which shows that it was made for the current English.
        EXPECT_EQ(chinese.value(it.key()).source, it.value()) << key;
    }
}

TEST_F(TranslationFilesTest, EveryChineseTextIsChinese) {
    for (auto it = chinese.begin(); it != chinese.end(); ++it) {
        // Equal texts are not wrong in themselves: "A/B" may stay, while "Close" left as "Close"
        // is reported.
        if (it->translation == it->source) {
            EXPECT_TRUE(readsTheSameInBothLanguages(it->source))
                << it.key().toStdString() << " still reads \"" << it->source.toStdString() << "\" in Chinese";
        }
    }
}

// The host has no message table of its own: its menus, title and About box take their texts from the
// panel's catalogue, so a text written with tr() in the host would stay English.
TEST_F(TranslationFilesTest, TheHostWritesNoTextOfItsOwn) {
    // The word boundary also finds QObject::tr( but passes over names that merely end in tr, such
    // as attr(.
    static const QRegularExpression tr(QStringLiteral("\\btr\\("));
    // Subdirectories are not searched, since the iterator is given no flag for them.
    QDirIterator sources(kSourceDir + QStringLiteral("/host/shell"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")});
    int read = 0;
    while (sources.hasNext()) {
        const QString path = sources.next();
        ++read;
        EXPECT_FALSE(readText(path).contains(tr)) << path.toStdString() << " has a text outside the catalogue";
    }
    // A wrong or emptied directory would leave the loop with nothing to check, and the test would
    // pass without having read a file.
    EXPECT_GT(read, 5);
}

}  // namespace
}  // namespace dsp_panel
