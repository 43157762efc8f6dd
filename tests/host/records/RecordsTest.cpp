/*
 * Checks the JSON text that the status, preset, volume, equaliser, dynamics and link records
 * produce. One list of rendered records with their expected members serves two tests, first as it
 * is and then against a second rendering under a decimal-comma locale. The texts are parsed for
 * comparing members, and a few tests compare the raw text or the logged line where punctuation
 * matters. Rendering happens when the list is built, so the locale in force at that moment is the
 * one being tested.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/protocol/ValueTables.h"
#include "host/records/DeviceStatus.h"
#include "host/records/DynamicsRecord.h"
#include "host/records/EqBypassed.h"
#include "host/records/EqPoint.h"
#include "host/records/LinkStatusRecord.h"
#include "host/records/Presets.h"
#include "host/records/Volume.h"
#include "tests/host/protocol/LogCapture.h"
#include "tests/support/DecimalCommaLocale.h"

namespace z83 {
namespace {

using Members = std::map<std::string, std::string>;

// The members are looked up by key: their order is the writer's and not part of the form.
void expectRecordJson(const std::string& text, const Members& expected) {
    // Malformed text makes parse throw, which fails the test. nlohmann::json keeps object keys
    // sorted, so its dump is alphabetical, and the comparison below holds only for a text with its
    // keys in that order. A repeated key would show as well, since the parsed object keeps just
    // one.
    const nlohmann::json parsed = nlohmann::json::parse(text);
    // Compact: no whitespace outside the values (a value may hold a space, as "ttyUSB*, ttyACM*").
    EXPECT_EQ(text, parsed.dump()) << text;
    ASSERT_TRUE(parsed.is_object()) << text;
    Members members;
    for (const auto& [key, value] : parsed.items()) {
        // Numbers and flags have to be JSON strings too. A failed ASSERT leaves only this helper,
        // so the calling test goes on with its next record.
        ASSERT_TRUE(value.is_string()) << key << " in " << text;
        members[key] = value.get<std::string>();
    }
    EXPECT_EQ(members, expected);
}

// The lookups are dereferenced without a check, so the indexes must lie inside their tables: freq
// up to 361, gain up to 180, q up to 100 and s up to 24.
EqPoint bandFromIndices(int type, int freq, int gain, int q, int s) {
    return EqPoint{type, *ValueTables::getFreq(freq), *ValueTables::getGain(gain), *ValueTables::getQ(q),
                   *ValueTables::getS(s)};
}

struct Case {
    const char* name;
    std::string json;
    Members members;
};

// Every record, rendered now.
std::vector<Case> renderedRecords() {
    // The decimals show the stored float: index 0 is 19.7F and prints as 19.700001, and gain index
    // 1 prints as -23.799999. The largest unsigned status would come out as -1 if it were printed
    // as signed. The connected link is given a pattern but has no patterns member, since that
    // belongs to the searching state alone.
    return {
        {"bypassed", EqBypassed{1}.toJsonString(), {{"eqBypassed", "1"}}},
        {"not bypassed", EqBypassed{}.toJsonString(), {{"eqBypassed", "0"}}},
        {"status under its key", DeviceStatus{2}.toJsonString(), {{"deviceStatus", "2"}}},
        {"status is unsigned",
         DeviceStatus{18446744073709551615ULL}.toJsonString(),
         {{"deviceStatus", "18446744073709551615"}}},
        {"largest preset", Presets{65535}.toJsonString(), {{"presets", "65535"}}},
        {"negative preset keeps its sign", Presets{-1}.toJsonString(), {{"presets", "-1"}}},
        {"volume -20.5", Volume{-20.5F}.toJsonString(), {{"volume", "-20.500000"}}},
        {"volume value 0", Volume{ValueTables::getVolume(0)}.toJsonString(), {{"volume", "-120.000000"}}},
        {"volume value 240", Volume{ValueTables::getVolume(240)}.toJsonString(), {{"volume", "0.000000"}}},
        {"band 19.7 Hz, -23.8 dB",
         bandFromIndices(1, 0, 1, 10, 10).toJsonString(),
         {{"type", "1"}, {"freq", "19.700001"}, {"gain", "-23.799999"}, {"q", "0.710000"}, {"s", "0.710000"}}},
        {"band 20.1 Hz",
         bandFromIndices(0, 1, 120, 16, 10).toJsonString(),
         {{"type", "0"}, {"freq", "20.100000"}, {"gain", "0.000000"}, {"q", "1.000000"}, {"s", "0.710000"}}},
        {"band 1000 Hz",
         bandFromIndices(2, 204, 180, 100, 24).toJsonString(),
         {{"type", "2"}, {"freq", "1000.000000"}, {"gain", "12.000000"}, {"q", "128.000000"}, {"s", "1.600000"}}},
        {"DRC/DRE renders releaseTime as release",
         Crcdre{static_cast<float>(ValueTables::getAttack(6)), 4.0F, -60.0F, 2.4F, -3.0F}.toJsonString(),
         {{"attack", "0.700000"},
          {"release", "4.000000"},
          {"threshold", "-60.000000"},
          {"ratio", "2.400000"},
          {"depth", "-3.000000"}}},
        {"compressor",
         Compressor{99.0F, 32.0F, -51.0F, 100.0F}.toJsonString(),
         {{"attack", "99.000000"}, {"release", "32.000000"}, {"threshold", "-51.000000"}, {"ratio", "100.000000"}}},
        {"limiter",
         Limiter{0.1F, 2.0F, 0.0F}.toJsonString(),
         {{"attack", "0.100000"}, {"release", "2.000000"}, {"threshold", "0.000000"}}},
        {"link searching names the patterns",
         LinkStatusRecord{LinkState::Searching, "", false, 2, {"ttyUSB*", "ttyACM*"}}.toJsonString(),
         {{"state", "searching"}, {"port", ""}, {"simulator", "0"}, {"retry", "2"}, {"patterns", "ttyUSB*, ttyACM*"}}},
        {"link connected to the simulator",
         LinkStatusRecord{LinkState::Connected, "/dev/pts/3", true, 2, {"ttyUSB*"}}.toJsonString(),
         {{"state", "connected"}, {"port", "/dev/pts/3"}, {"simulator", "1"}, {"retry", "2"}}},
        {"link lost",
         LinkStatusRecord{LinkState::Lost, "/dev/ttyUSB0", false, 2, {}}.toJsonString(),
         {{"state", "lost"}, {"port", "/dev/ttyUSB0"}, {"simulator", "0"}, {"retry", "2"}}},
    };
}

TEST(Records, RenderTheirFieldsAsStrings) {
    const std::vector<Case> cases = renderedRecords();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRecordJson(c.json, c.members);
    }
}

// A German desktop writes "-20,000000" through printf; the records' texts stay as they are in C.
TEST(Records, RenderTheSameTextsUnderADecimalCommaLocale) {
    // The reference texts and the printed line have to be made before the locale object exists;
    // made later, both sides would be rendered under the same locale and a comma could go
    // unnoticed.
    const std::vector<Case> inC = renderedRecords();
    test::LogCapture log;
    bandFromIndices(2, 0, 1, 16, 10).print();
    // A copy, because the capture is cleared next so that it later holds only the line printed
    // under the other locale.
    const std::vector<std::string> printedInC = log.lines();
    log.clear();

    const test::DecimalCommaLocale german;
    ASSERT_TRUE(german.active());
    const std::vector<Case> inGerman = renderedRecords();
    // Stops here if the lists differ in length, since the loop uses one index for both.
    ASSERT_EQ(inGerman.size(), inC.size());
    for (std::size_t i = 0; i < inC.size(); ++i) {
        SCOPED_TRACE(inC[i].name);
        EXPECT_EQ(inGerman[i].json, inC[i].json);
        // Equal texts alone would not show that they are right, so the second rendering is also
        // checked against the expected members.
        expectRecordJson(inGerman[i].json, inC[i].members);
    }
    bandFromIndices(2, 0, 1, 16, 10).print();
    EXPECT_EQ(log.lines(), printedInC);
}

TEST(Records, EveryLinkStateHasItsWord) {
    const std::pair<LinkState, const char*> words[] = {
        {LinkState::Searching, "searching"},        {LinkState::Greeting, "greeting"},
        {LinkState::Connected, "connected"},        {LinkState::NoSuchPort, "no_such_port"},
        {LinkState::Permission, "permission"},      {LinkState::Busy, "busy"},
        {LinkState::NotAnswering, "not_answering"}, {LinkState::Lost, "lost"},
        {LinkState::Disconnected, "disconnected"},
    };
    // The pattern list is empty for all of these, yet the searching record still has its patterns
    // member: it depends on the state, not on whether there are patterns.
    for (const auto& [state, word] : words) {
        const nlohmann::json parsed =
            nlohmann::json::parse(LinkStatusRecord{state, "/dev/ttyACM1", false, 2, {}}.toJsonString());
        EXPECT_EQ(parsed["state"], word);
        EXPECT_EQ(parsed.contains("patterns"), state == LinkState::Searching) << word;
    }
}

// Compares the raw text, which fixes the quotes around the value and the absence of spaces that a
// parsed comparison would not show.
TEST(Records, SingleMemberPunctuation) {
    EXPECT_EQ(EqBypassed{1}.toJsonString(), R"({"eqBypassed":"1"})");
    EXPECT_EQ(Volume{-20.5F}.toJsonString(), R"({"volume":"-20.500000"})");
}

TEST(Records, BandListJoinsTheBandTexts) {
    const EqPoint first = bandFromIndices(0, 1, 120, 16, 10);
    const EqPoint second = bandFromIndices(1, 204, 55, 10, 10);
    // An empty list still gives a valid array. Unlike the members within a record, the bands are
    // separated by a comma and a space, with none after the last, so the list is not in the
    // compact form of dump.
    EXPECT_EQ(eqPointsJsonString({}), "[]");
    EXPECT_EQ(eqPointsJsonString({first}), "[" + first.toJsonString() + "]");
    EXPECT_EQ(eqPointsJsonString({first, second}), "[" + first.toJsonString() + ", " + second.toJsonString() + "]");

    const nlohmann::json parsed = nlohmann::json::parse(eqPointsJsonString({first, second}));
    ASSERT_EQ(parsed.size(), 2U);
    // Index 204 is 1000 Hz, which shows that the second band stays second after parsing.
    EXPECT_EQ(parsed[1]["freq"], "1000.000000");
}

TEST(Records, EqPointPrintsOneLine) {
    test::LogCapture log;
    bandFromIndices(2, 0, 1, 16, 10).print();
    // Comparing with a list of one entry checks both the wording and that print writes a single
    // line.
    EXPECT_EQ(log.lines(), std::vector<std::string>{
                               "EqPoint type : 2, freq : 19.700001, gain : -23.799999, q : 1.000000, s : 0.710000"});
}

}  // namespace
}  // namespace z83
