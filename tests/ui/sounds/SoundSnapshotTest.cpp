// The snapshot file: what is written reads back the same, written without the process locale, and anything
// that is not a whole snapshot of this program is refused with the reason.
#include "ui/sounds/SoundSnapshot.h"
#include "tests/support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace dsp_panel;
using namespace dsp_panel::sound_snapshot;

namespace {

// The shift sets two sounds apart: it moves the gains and the volume and turns the bypass on when
// above zero. With a shift of 0 the first band has 20 Hz and a gain of -2.4, and the volume is
// -20.5. The refusal cases search the file for exactly these texts, so changing a number here
// means changing them there.
Sound exampleSound(double shift) {
    Sound sound;
    for (int i = 0; i < kBandCount; ++i)
        sound.bands.push_back(Peq{i % 3, 20.0 * (i + 1), -2.4 + shift + 0.2 * i, 1.4, 0.71});
    sound.bypassed = shift > 0;
    sound.volume = -20.5 + shift;
    // These three differ from stage to stage so that a case can find one by its text, such as the
    // ratio of 2.5. The other dynamics values keep their defaults.
    sound.drcdre.threshold = -55;
    sound.compressor.ratio = 2.5;
    sound.limiter.attack = 0.1;
    return sound;
}

Snapshot example(Trigger trigger) {
    Snapshot snapshot;
    snapshot.date = "2026-12-16T05:48:17.123Z";
    snapshot.trigger = trigger;
    snapshot.preset = trigger == Trigger::BeforeSave ? 9 : 2;
    // The name holds an umlaut and the characters that XML reserves, so it reads back the same
    // only if the writer escapes it and the reader undoes that.
    if (trigger == Trigger::BeforeImport || trigger == Trigger::BeforeRestore || trigger == Trigger::BeforeBackup)
        snapshot.subject = "Kopfhörer & <Raum>.txt";
    snapshot.sound = exampleSound(0);
    return snapshot;
}

// Replaces the first `from` in `text` by `to`; the test fails when there is none.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // Only the first place is changed. In a file that holds two sounds this is the current one,
    // which comes before the preset's overwritten sound; the reasons expected below name it.
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "no '" << from << "' in the file";
    // replace() throws when it is given the position of a failed search. The text is returned
    // unchanged instead, and the test has already failed by then.
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

struct RoundTripCase {
    const char* name;
    std::function<Snapshot()> make;
};

// Snapshots are compared whole, so a field that is added to the comparison but not to the file
// makes these cases fail.
TEST(SoundSnapshotTest, EveryKindOfSnapshotReadsBackAsWritten) {
    const RoundTripCase cases[] = {
        {"connected", [] { return example(Trigger::Connected); }},
        {"before import, a name with markup", [] { return example(Trigger::BeforeImport); }},
        {"before restore", [] { return example(Trigger::BeforeRestore); }},
        {"before backup", [] { return example(Trigger::BeforeBackup); }},
        {"before save, the preset's sound known",
         [] {
             Snapshot s = example(Trigger::BeforeSave);
             // The sound that the save replaces differs from the current one in gains, volume and
             // bypass, so a reader that mixed up the two would be noticed.
             s.overwritten = exampleSound(1.2);
             return s;
         }},
        {"before save, the preset's sound not known", [] { return example(Trigger::BeforeSave); }},
        {"no preset known",
         [] {
             Snapshot s = example(Trigger::Connected);
             // -1 stands for "no preset known" and has to survive the file, not turn into preset
             // 0.
             s.preset = -1;
             return s;
         }},
        {"values off every ladder",
         [] {
             Snapshot s = example(Trigger::Connected);
             // These values lie between the device's steps but inside its limits. The gain is the
             // double next to 0.3 and needs 17 significant digits, so a writer that rounds to
             // fewer gives back another number.
             s.sound.bands[4] = Peq{7, 1234.5678901, 0.30000000000000004, 127.99, 10.0};
             s.sound.volume = -0.1;
             return s;
         }},
    };
    for (const auto& c : cases) {
        const Snapshot written = c.make();
        const auto read = readSnapshot(writeSnapshot(written));
        // The failure text is built only when the assertion fails. That matters, because std::get
        // throws when the result holds a snapshot.
        ASSERT_TRUE(std::holds_alternative<Snapshot>(read))
            << c.name << ": " << failureText(std::get<ReadFailure>(read));
        EXPECT_EQ(std::get<Snapshot>(read), written) << c.name;
    }
}

TEST(SoundSnapshotTest, NumbersAreWrittenWithAPointUnderADecimalCommaLocale) {
    const z83::test::DecimalCommaLocale comma;
    // Without a decimal comma in force the checks below would pass and prove nothing.
    ASSERT_TRUE(comma.active());
    const std::string text = writeSnapshot(example(Trigger::Connected));
    EXPECT_NE(text.find("volume=\"-20.5\""), std::string::npos) << text.substr(0, 400);
    EXPECT_EQ(text.find("-20,5"), std::string::npos);
    // The reading runs under the same locale, so the reader must not depend on it either: it has
    // to take the point although the locale expects a comma.
    EXPECT_EQ(std::get<Snapshot>(readSnapshot(text)), example(Trigger::Connected));
}

// Each case gets the text of a good snapshot and returns a damaged one. The detail is searched for
// within the reason, so the wording around it may change.
struct RefusedCase {
    const char* name;
    std::function<std::string(const std::string& good)> damage;
    ReadError error;
    const char* detail;  // part of the reason
};

TEST(SoundSnapshotTest, AnythingButAWholeSnapshotIsRefusedWithTheReason) {
    // The file to be damaged is one of a save, because that kind holds both the current sound and
    // the overwritten one. Cases can thus remove the second sound, or change the trigger to one
    // that must not have it.
    Snapshot save = example(Trigger::BeforeSave);
    save.overwritten = exampleSound(1);
    const std::string saveText = writeSnapshot(save);
    // The file counts bands from 0 and the reasons count from 1: removing index 30 is told as band
    // 31, and renaming index 3 to 2 makes band 3 appear twice. The range cases stay well-formed
    // and use real numbers, so what refuses them is the device's limits. For the oversized file
    // only spaces are added after the end, which leaves its content whole, so the size alone
    // refuses it.
    const RefusedCase cases[] = {
        {"cut short", [](const std::string& g) { return g.substr(0, g.size() / 2); }, ReadError::NotXml, ""},
        {"empty", [](const std::string&) { return std::string(); }, ReadError::NotXml, ""},
        {"an equaliser settings file",
         [](const std::string&) { return std::string(R"(<?xml version="1.0"?><Tarn_DSP model="Z83"/>)"); },
         ReadError::Foreign, "Tarn_DSP"},
        {"another model", [](const std::string& g) { return replaced(g, "model=\"Z83\"", "model=\"Z84\""); },
         ReadError::Foreign, "Z83"},
        {"a newer format", [](const std::string& g) { return replaced(g, "version=\"1\"", "version=\"2\""); },
         ReadError::NewerVersion, "version 2"},
        {"a band missing",
         [](const std::string& g) {
             // Cuts the element out whole, from its name to the end of its own tag; the 2 is the
             // length of the closing mark. The text must stay well-formed, or the reason would be
             // about XML and not about the band.
             const auto from = g.find("<band index=\"30\"");
             return g.substr(0, from) + g.substr(g.find("/>", from) + 2);
         },
         ReadError::Damaged, "band 31 is missing"},
        {"a band twice", [](const std::string& g) { return replaced(g, "<band index=\"3\"", "<band index=\"2\""); },
         ReadError::Damaged, "band 3 appears twice"},
        {"a gain that is no number", [](const std::string& g) { return replaced(g, "gain=\"-2.4\"", "gain=\"x\""); },
         ReadError::Damaged, "gain 'x'"},
        {"a decimal comma", [](const std::string& g) { return replaced(g, "volume=\"-20.5\"", "volume=\"-20,5\""); },
         ReadError::Damaged, "volume '-20,5'"},
        {"not finite", [](const std::string& g) { return replaced(g, "volume=\"-20.5\"", "volume=\"nan\""); },
         ReadError::Damaged, "volume 'nan'"},
        {"a filter type the device lacks", [](const std::string& g) { return replaced(g, "type=\"0\"", "type=\"8\""); },
         ReadError::Damaged, "type '8'"},
        {"an unknown attribute",
         [](const std::string& g) { return replaced(g, "<band index=\"0\"", "<band x=\"1\" index=\"0\""); },
         ReadError::Damaged, "unknown attribute 'x'"},
        {"an unknown trigger",
         [](const std::string& g) { return replaced(g, "trigger=\"save\"", "trigger=\"reset\""); }, ReadError::Damaged,
         "trigger 'reset'"},
        {"a date without milliseconds", [](const std::string& g) { return replaced(g, "05:48:17.123Z", "05:48:17Z"); },
         ReadError::Damaged, "date"},
        {"a save without the preset's sound",
         [](const std::string& g) {
             // This element has children, so the cut runs to the end of its closing tag, whose
             // length is added.
             const auto from = g.find("<overwritten");
             return g.substr(0, from) + g.substr(g.find("</overwritten>") + std::string("</overwritten>").size());
         },
         ReadError::Damaged, "<overwritten> is missing"},
        {"the preset's sound in a snapshot of a connect",
         [](const std::string& g) { return replaced(g, "trigger=\"save\"", "trigger=\"connected\""); },
         ReadError::Damaged, "unknown element <overwritten>"},
        {"the preset's sound neither known nor unknown",
         [](const std::string& g) { return replaced(g, "known=\"1\"", "known=\"yes\""); }, ReadError::Damaged,
         "known 'yes'"},
        {"a stage missing",
         [](const std::string& g) {
             // The first limiter in the text belongs to the current sound, so it is that one which
             // goes missing.
             const auto from = g.find("<limiter");
             return g.substr(0, from) + g.substr(g.find("/>", from) + 2);
         },
         ReadError::Damaged, "<limiter> is missing"},
        // The panel's own file holds only what the device can: a tampered value is refused, not sent.
        {"a gain beyond the device's", [](const std::string& g) { return replaced(g, "gain=\"-2.4\"", "gain=\"99\""); },
         ReadError::Damaged, "<sound>, band 1: gain 99 is outside -24 to 12"},
        {"a volume above 0 dB", [](const std::string& g) { return replaced(g, "volume=\"-20.5\"", "volume=\"5\""); },
         ReadError::Damaged, "<sound>: volume 5 is outside -120 to 0"},
        {"a frequency beyond the device's",
         [](const std::string& g) { return replaced(g, "freq=\"20\"", "freq=\"30000\""); }, ReadError::Damaged,
         "band 1: freq 30000 is outside 19.7 to 20600"},
        {"a Q of zero", [](const std::string& g) { return replaced(g, "q=\"1.4\"", "q=\"0\""); }, ReadError::Damaged,
         "band 1: q 0 is outside"},
        {"a slope beyond the device's", [](const std::string& g) { return replaced(g, "s=\"0.71\"", "s=\"3\""); },
         ReadError::Damaged, "band 1: s 3 is outside"},
        {"a threshold beyond the stage's",
         [](const std::string& g) { return replaced(g, "threshold=\"-55\"", "threshold=\"0\""); }, ReadError::Damaged,
         "<drcdre>: threshold 0 is outside -80 to -40"},
        {"a ratio below the ladder", [](const std::string& g) { return replaced(g, "ratio=\"2.5\"", "ratio=\"0.5\""); },
         ReadError::Damaged, "<compressor>: ratio 0.5 is outside 1 to 100"},
        {"an attack beyond the stage's",
         [](const std::string& g) { return replaced(g, "attack=\"0.1\"", "attack=\"1e300\""); }, ReadError::Damaged,
         "<limiter>: attack 1e+300 is outside 0.1 to 99"},
        {"larger than any snapshot", [](const std::string& g) { return g + std::string(kMaxFileBytes, ' '); },
         ReadError::TooLarge, "not a snapshot: larger than 256 KiB"},
        // The byte of a parse error counts from the file's start, a byte-order mark included.
        {"a mismatched tag after a byte-order mark",
         [](const std::string&) { return std::string("\xEF\xBB\xBF<a><b></a>"); }, ReadError::NotXml,
         "not XML, or cut short (Start-end tags mismatch at byte 11)"},
    };
    for (const auto& c : cases) {
        const auto read = readSnapshot(c.damage(saveText));
        // std::get below throws on a result of the other kind, so a damaged file that was accepted
        // has to stop the test here, with the case's name.
        ASSERT_TRUE(std::holds_alternative<ReadFailure>(read)) << c.name;
        const ReadFailure& failure = std::get<ReadFailure>(read);
        EXPECT_EQ(failure.error, c.error) << c.name << ": " << failureText(failure);
        // For the mismatched tag the byte is 11: 3 for the byte-order mark, 6 for the two opening
        // tags and 2 for the first characters of the closing tag. Counting from after the mark
        // would give 8.
        EXPECT_NE(failureText(failure).find(c.detail), std::string::npos) << c.name << ": " << failureText(failure);
    }
}
