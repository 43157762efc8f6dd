/*
 * Checks that a backup of the user presets survives being written and read back, that stretches of
 * its text keep their exact form, and that damaged text is refused with the right error and
 * message. The register ranges and the wording of differences between two sounds have tests of
 * their own. Most damage cases edit the text of variedBackup() by searching for exact pieces of
 * it, so a change to its values or to the written layout can break cases far from the change.
 */
#include "backup/DeviceBackup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace dsp_panel::device_backup {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Ten presets that differ from each other in every kind of value, with each value's largest and
// smallest register somewhere among them.
Backup variedBackup() {
    Backup backup;
    // The damage cases search for activePreset="17" and volume="171" as text. 17 is also the
    // highest active preset the reader takes.
    backup.activePreset = 17;
    backup.volume = 171;
    backup.date = "2026-12-16T02:51:46Z";
    for (int number = kFirstUserPreset; number <= kLastUserPreset; ++number) {
        // Runs from 0 for preset 7 to 9 for preset 16. With k at 0, band 1 of preset 7 has all
        // registers at 0, which the expected text and several damage cases rely on.
        const int k = number - kFirstUserPreset;
        PresetSound& sound = backup.preset(number);
        for (int b = 0; b < kBandCount; ++b) {
            // Each divisor is one more than the value's largest register, so the result stays in
            // range. Index 3 of preset 8 (k = 1) gets {4, 43, 19, 10, 4}.
            sound.bands[static_cast<std::size_t>(b)] = {(b + k) % 8, (b * 12 + k * 7) % 362, (b * 6 + k) % 181,
                                                        (b * 3 + k) % 101, (b + k) % 25};
        }
        // Odd k is bypassed: preset 7 is not, preset 8 is.
        sound.bypassed = k % 2 == 1;
        // For preset 7 each register holds its own index, 0 to 11, so the expected text shows
        // which register lands in which attribute.
        for (std::size_t r = 0; r < sound.dynamics.size(); ++r)
            sound.dynamics[r] = (k * 5 + static_cast<int>(r)) % (dynamicsRegisters()[r].max + 1);
    }
    // The formula does not reach each maximum: the fourth value gets no further than 3 * 30 + 9 =
    // 99, so 100 is set by hand here.
    backup.preset(8).bands[30] = {7, 361, 180, 100, 24};
    // The formula stays far below an attack's 989, so preset 10 takes the maxima of all its
    // dynamics registers. The case with an attack out of range looks for the limiter's 989 there.
    for (std::size_t r = 0; r < kDynamicsRegisterCount; ++r)
        backup.preset(10).dynamics[r] = dynamicsRegisters()[r].max;
    return backup;
}

// Gives the backup that was read. A failed read is recorded as a test failure with its reason, but
// the test goes on with an empty backup. On success the reference points into the argument, so
// with a temporary it must be used within the same expression.
const Backup& parsed(const std::variant<Backup, ReadFailure>& read) {
    if (const auto* failure = std::get_if<ReadFailure>(&read))
        ADD_FAILURE() << failureText(*failure);
    // Static, because the reference returned must outlive this call.
    static const Backup none;
    return std::holds_alternative<Backup>(read) ? std::get<Backup>(read) : none;
}

TEST(DeviceBackupFile, WrittenAndReadBackItHoldsEveryRegisterOfEveryPreset) {
    const Backup backup = variedBackup();
    const std::string text = writeBackup(backup);
    EXPECT_EQ(parsed(readBackup(text)), backup);

    // The start of the file is fixed to the letter, blanks and attribute order included, so an
    // accidental change of format shows even when reading and writing still agree with each other.
    EXPECT_TRUE(text.starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                 "<Tarn_DSP_Backup model=\"Z83\" version=\"1\" date=\"2026-12-16T02:51:46Z\" "
                                 "activePreset=\"17\" volume=\"171\">\n"
                                 "  <preset number=\"7\" name=\"Custom1\">\n"
                                 "    <eq bypass=\"0\">\n"
                                 "      <band index=\"0\" type=\"0\" freq=\"0\" gain=\"0\" q=\"0\" s=\"0\" />\n"))
        << text.substr(0, 400);
    EXPECT_THAT(text, HasSubstr("    <dynamics>\n"
                                "      <drcdre attack=\"0\" release=\"1\" threshold=\"2\" ratio=\"3\" depth=\"4\" />\n"
                                "      <compressor attack=\"5\" release=\"6\" threshold=\"7\" ratio=\"8\" />\n"
                                "      <limiter attack=\"9\" release=\"10\" threshold=\"11\" />\n"));
    EXPECT_THAT(text, HasSubstr("<preset number=\"16\" name=\"Custom10\">"));
    EXPECT_EQ(parsed(readBackup("\xEF\xBB\xBF" + text)), backup) << "a byte-order mark is no part of the markup";
}

// The device's own ranges: the largest register of each value.
TEST(DeviceBackupFile, RegisterRangesAreTheDevicesTables) {
    std::vector<std::string> ranges;
    for (const auto& reg : dynamicsRegisters())
        ranges.push_back(std::string(reg.stage) + " " + std::string(reg.key) + " " + std::to_string(reg.max));
    // The order counts as much as the ranges: it is the index into a sound's dynamics, so 0 is the
    // drcdre attack, 7 the compressor threshold and 11 the limiter threshold, as used in the tests
    // below.
    EXPECT_THAT(ranges, ElementsAre("drcdre attack 989", "drcdre release 30", "drcdre threshold 40", "drcdre ratio 40",
                                    "drcdre depth 30", "compressor attack 989", "compressor release 30",
                                    "compressor threshold 51", "compressor ratio 40", "limiter attack 989",
                                    "limiter release 30", "limiter threshold 51"));
    PresetSound sound;
    EXPECT_EQ(outOfRange(sound), std::nullopt);
    // One above the largest register. Messages count bands from 1, so index 3 is band 4.
    sound.bands[3].freq = 362;
    EXPECT_EQ(outOfRange(sound), "band 4 freq 362 (0-361)");
    // Back to the largest value allowed, which must pass, so that the dynamics register is the one
    // reported next.
    sound.bands[3].freq = 361;
    sound.dynamics[11] = 52;
    EXPECT_EQ(outOfRange(sound), "limiter threshold 52 (0-51)");
}

TEST(DeviceBackupFile, DifferencesAreNamedInTheUnitsAPersonReads) {
    PresetSound device;
    PresetSound file = device;
    file.bands[3].gain = 130;   // +2.0 dB against -24.0 dB
    file.bands[30].freq = 204;  // 1000 Hz against 19.7 Hz
    file.bypassed = true;
    file.dynamics[0] = 349;  // DRC/DRE attack 35 ms
    file.dynamics[7] = 51;   // compressor threshold 0 dB
    file.dynamics[8] = 40;   // compressor ratio 100
    // Bands come first, then the bypass, then the dynamics in register order. The third argument
    // is the word put before the second sound's value.
    EXPECT_THAT(differences(device, file, "file"),
                ElementsAre("band 4 gain -24.0 dB, file 2.0 dB", "band 31 freq 19.7 Hz, file 1000.0 Hz",
                            "bypass off, file on", "drcdre attack 0.1 ms, file 35.0 ms",
                            "compressor threshold -51.0 dB, file 0.0 dB", "compressor ratio 1.0, file 100.0"));
    // Bands alone are counted: the bypass and the three dynamics registers changed above do not
    // add to the 2.
    EXPECT_EQ(differingBands(device, file), 2);
    EXPECT_TRUE(differences(file, file, "file").empty());
}

// The text of preset `number`'s element, from its start tag to its end tag.
std::pair<std::size_t, std::size_t> presetSpan(const std::string& text, int number) {
    // The closing quote keeps a number from matching the beginning of a longer one, as 1 would
    // match 11. The leading blanks are included so that the element can be cut out in whole lines.
    const auto start = text.find("  <preset number=\"" + std::to_string(number) + "\"");
    const auto end = text.find("</preset>\n", start) + std::string("</preset>\n").size();
    // An offset and a length, as erase() and replace() take them.
    return {start, end - start};
}

// Changes the first match, which for a piece such as freq="0" lies in band 1 of preset 7. A piece
// that is not found fails the test, so a case cannot quietly run on undamaged text.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// One way to spoil a good file and the refusal it must lead to. The reason need only be part of
// the message.
struct DamagedCase {
    const char* name;
    std::function<std::string(const std::string&)> damage;
    ReadError error;
    const char* reason;  // what the message must say
};

TEST(DeviceBackupFile, ADamagedOrForeignFileIsRefusedWithItsReason) {
    const std::string good = writeBackup(variedBackup());
    const std::vector<DamagedCase> cases{
        {"not XML", [](const std::string& t) { return t.substr(0, t.size() / 2); }, ReadError::NotXml, "not XML"},
        {"plain text", [](const std::string&) { return std::string("Preamp: -6 dB\n"); }, ReadError::NotXml, "not XML"},
        {"settings file",
         [](const std::string&) {
             // Its version and its content do not fit a backup either, yet the root element must
             // be the reason given.
             return std::string("<?xml version=\"1.0\"?><Tarn_DSP model=\"Z83\" version=\"1.0\"><module/></Tarn_DSP>");
         },
         ReadError::WrongRoot, "root element is <Tarn_DSP> (an equaliser settings file: use import)"},
        {"other root", [](const std::string&) { return std::string("<svg/>"); }, ReadError::WrongRoot,
         "root element is <svg>"},
        {"other model", [](const std::string& t) { return replaced(t, "model=\"Z83\"", "model=\"Z90\""); },
         ReadError::WrongRoot, "model 'Z90'"},
        {"newer version", [](const std::string& t) { return replaced(t, "version=\"1\"", "version=\"2\""); },
         ReadError::NewerVersion, "format version 2; this program reads up to version 1"},
        {"no version", [](const std::string& t) { return replaced(t, " version=\"1\"", ""); }, ReadError::Missing,
         "attribute 'version' is missing"},
        {"missing preset",
         [](const std::string& t) {
             // The whole element goes, so the text is still well-formed and the refusal is about
             // the preset, not the XML.
             auto [at, size] = presetSpan(t, 11);
             return std::string(t).erase(at, size);
         },
         ReadError::Missing, "preset 11 (Custom5) is missing"},
        {"duplicate preset",
         [](const std::string& t) {
             // Preset 9 is copied over preset 8, so there are still ten elements. The repeated 9
             // must be reported, not the missing 8. Both spans are measured in the unchanged text,
             // so the offsets fit the copy.
             auto [at, size] = presetSpan(t, 9);
             auto [at8, size8] = presetSpan(t, 8);
             return std::string(t).replace(at8, size8, t.substr(at, size));
         },
         ReadError::Duplicate, "preset 9 (Custom3) appears twice"},
        {"preset 5",
         [](const std::string& t) {
             // The name no longer fits the number either; the number must be what is reported.
             return replaced(t, "number=\"7\" name=\"Custom1\"", "number=\"5\" name=\"Custom1\"");
         },
         ReadError::OutOfRange, "number 5 is not a user preset"},
        {"wrong name", [](const std::string& t) { return replaced(t, "name=\"Custom3\"", "name=\"Jazz\""); },
         ReadError::Malformed, "preset 9 (Custom3) is named 'Jazz'"},
        {"frequency out of range", [](const std::string& t) { return replaced(t, "freq=\"0\"", "freq=\"362\""); },
         ReadError::OutOfRange, "preset 7 (Custom1), band 1: freq 362 is out of range (0-361)"},
        {"volume out of range", [](const std::string& t) { return replaced(t, "volume=\"171\"", "volume=\"241\""); },
         ReadError::OutOfRange, "<Tarn_DSP_Backup>: volume 241 is out of range (0-240)"},
        {"attack out of range",
         [](const std::string& t) { return replaced(t, "<limiter attack=\"989\"", "<limiter attack=\"990\""); },
         ReadError::OutOfRange, "preset 10 (Custom4), <limiter>: attack 990 is out of range (0-989)"},
        {"active preset out of range",
         [](const std::string& t) { return replaced(t, "activePreset=\"17\"", "activePreset=\"18\""); },
         ReadError::OutOfRange, "activePreset 18 is out of range (0-17)"},
        {"negative value", [](const std::string& t) { return replaced(t, "gain=\"0\"", "gain=\"-1\""); },
         ReadError::Malformed, "gain '-1' is not a whole number"},
        {"fraction", [](const std::string& t) { return replaced(t, "gain=\"0\"", "gain=\"1.5\""); },
         ReadError::Malformed, "gain '1.5' is not a whole number"},
        {"missing band",
         [](const std::string& t) {
             // Takes out the line with its line break. Index 4 is band 5 in the message, and the
             // first match is in preset 7.
             const auto at = t.find("      <band index=\"4\"");
             return std::string(t).erase(at, t.find('\n', at) + 1 - at);
         },
         ReadError::Missing, "preset 7 (Custom1), band 5 is missing"},
        {"duplicate band", [](const std::string& t) { return replaced(t, "<band index=\"4\"", "<band index=\"3\""); },
         ReadError::Duplicate, "preset 7 (Custom1), band 4 appears twice"},
        {"missing attribute", [](const std::string& t) { return replaced(t, " q=\"0\"", ""); }, ReadError::Missing,
         "attribute 'q' is missing"},
        {"duplicate attribute", [](const std::string& t) { return replaced(t, " q=\"0\"", " q=\"0\" q=\"1\""); },
         ReadError::Duplicate, "attribute 'q' appears twice"},
        {"unknown attribute", [](const std::string& t) { return replaced(t, " q=\"0\"", " q=\"0\" gain2=\"1\""); },
         ReadError::Malformed, "unknown attribute 'gain2'"},
        {"unknown element",
         [](const std::string& t) { return replaced(t, "<eq bypass=\"0\">", "<eq bypass=\"0\"><note/>"); },
         ReadError::Malformed, "unknown element <note>"},
        {"missing stage",
         [](const std::string& t) {
             const auto at = t.find("      <compressor");
             return std::string(t).erase(at, t.find('\n', at) + 1 - at);
         },
         ReadError::Missing, "<compressor> is missing"},
        {"text in an element",
         [](const std::string& t) { return replaced(t, "<eq bypass=\"0\">", "<eq bypass=\"0\">loud"); },
         ReadError::Malformed, "text where only elements belong"},
        {"bad date", [](const std::string& t) { return replaced(t, "2026-12-16T02:51:46Z", "yesterday"); },
         ReadError::Malformed, "date 'yesterday'"},
        // An entity declared to read another file is never expanded: its reference stays text, no number.
        {"external entity",
         [](const std::string& t) {
             // The declaration has to stand before the root element, so it is put in front of its
             // start tag.
             auto text =
                 replaced(t, "<Tarn_DSP_Backup",
                          "<!DOCTYPE Tarn_DSP_Backup [<!ENTITY v SYSTEM \"/etc/hostname\">]>\n<Tarn_DSP_Backup");
             return replaced(text, "volume=\"171\"", "volume=\"&v;\"");
         },
         ReadError::Malformed, "volume '&v;' is not a whole number"},
        {"too large",
         [](const std::string& t) {
             // The blanks alone are as long as the limit, so with the rest of the file the text is
             // surely over it. They stand inside the root element, where they leave the XML
             // well-formed.
             return replaced(t, "</Tarn_DSP_Backup>", std::string(kMaxFileBytes, ' ') + "</Tarn_DSP_Backup>");
         },
         ReadError::TooLarge, "larger than 1 MiB"},
        // A byte-order mark is cut before the parse: the byte of a parse error counts from after it.
        {"a mismatched tag after a byte-order mark",
         [](const std::string&) { return std::string("\xEF\xBB\xBF<a><b></a>"); }, ReadError::NotXml,
         "not XML (Start-end tags mismatch at byte 8)"},
    };
    for (const auto& c : cases) {
        // Kept in a variable because failure points into it. Each case starts from the same good
        // text, so no damage carries over to the next.
        const auto read = readBackup(c.damage(good));
        const auto* failure = std::get_if<ReadFailure>(&read);
        if (!failure) {
            ADD_FAILURE() << c.name << ": read as a backup";
            // There is no failure to look into, so the loop goes on with the other cases.
            continue;
        }
        EXPECT_EQ(failure->error, c.error) << c.name << ": " << failureText(*failure);
        // For the last case, counting from 0 in <a><b></a>, byte 8 is the name in the end tag;
        // with the three bytes of the mark counted it would be 11.
        EXPECT_THAT(failureText(*failure), HasSubstr(c.reason)) << c.name;
    }
}

}  // namespace
}  // namespace dsp_panel::device_backup
