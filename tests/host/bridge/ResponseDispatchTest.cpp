/*
 * Feeds hand-built command frames to the dispatcher and checks the UI messages and log lines that
 * come out. Small helpers pack numbers into little-endian words and wrap them in a frame; the
 * fixture joins a recording sink, the dispatcher and a log capture. Module, register and the
 * read/write code pick the decoder: equaliser, extension block or preset. The later tests cover
 * frames that match no decoder, payloads that are absent or cut short, and indices past the end of
 * their tables.
 */
#include "host/bridge/ResponseDispatch.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "host/protocol/CommandInfo.h"
#include "tests/host/bridge/BridgeRecorders.h"
#include "tests/host/protocol/LogCapture.h"

namespace z83 {
namespace {

using Json = nlohmann::json;
using test::LogCapture;
using test::RecordingSink;

// Appends the low byte first: 349 is 0x015D and becomes 5D 01. Values from 0 to 65535 fit; higher
// bits would be lost in the cast.
void putU16(Bytes& bytes, int value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

Bytes u16s(std::initializer_list<int> values) {
    Bytes bytes;
    for (int value : values)
        putU16(bytes, value);
    return bytes;
}

// The data is optional so that a test can tell a frame without a payload (nullopt) from one with a
// payload of a chosen length.
CommandInfo frame(int module, int reg, int readWrite, std::optional<Bytes> data) {
    CommandInfo info;
    info.moduleAddress = static_cast<std::uint8_t>(module);
    info.regAddress = static_cast<std::uint8_t>(reg);
    info.readWrite = static_cast<std::uint8_t>(readWrite);
    info.data = std::move(data);
    return info;
}

// The equaliser answer: a header word, the pass flag, then one band record per band.
Bytes eqPayload(int passFlag, int bandCount) {
    Bytes bytes = u16s({0, passFlag});
    for (int band = 0; band < bandCount; ++band) {
        // The words are type, frequency, gain, q and s indices. Type, frequency and gain vary with
        // the band, so a swapped or shifted record shows up: band 1 gives 1, 12, 121, 16, 10 and
        // band 30 gives 0, 331, 150, 16, 10.
        for (int value : {band % 3, 1 + 11 * band, 120 + band, 16, 10})
            putU16(bytes, value);
    }
    return bytes;
}

// dispatch is built from sink, and members are initialised in the order they are declared, so sink
// must stay above it.
struct DispatchTest : ::testing::Test {
    RecordingSink sink;
    ResponseDispatch dispatch{sink};
    LogCapture log;

    // at() throws when fewer messages were sent, so a missing message fails the test instead of
    // reading past the vector.
    Json sent(std::size_t i) const { return Json::parse(sink.messages.at(i).second); }
};

TEST_F(DispatchTest, EqualiserAnswerSendsBypassThenAllBandsInOneMessage) {
    const Bytes payload = eqPayload(1, 31);
    // Two header words make 4 bytes and 31 bands of five words make 310, together 314.
    ASSERT_EQ(payload.size(), 314u);
    dispatch.onUpdateCommandInfo(frame(1, 0, 0xA0, payload));

    ASSERT_EQ(sink.channels(), (std::vector<std::string>{"bypassed", "eqpoints"}));
    EXPECT_EQ(sink.messages[0].second, R"({"eqBypassed":"1"})");
    const Json bands = sent(1);
    ASSERT_EQ(bands.size(), 31u);
    EXPECT_EQ(bands[0],
              Json::parse(R"({"type":"0","freq":"20.100000","gain":"0.000000","q":"1.000000","s":"0.710000"})"));
    EXPECT_EQ(bands[30],
              Json::parse(R"({"type":"0","freq":"11500.000000","gain":"6.000000","q":"1.000000","s":"0.710000"})"));
    // Band 4 has type 4 % 3 = 1 and frequency index 1 + 44 = 45. The text is 46.799999 because
    // 46.8 has no exact single-precision form and is printed with six decimals.
    EXPECT_EQ(bands[4]["type"], "1");
    EXPECT_EQ(bands[4]["freq"], "46.799999");
    EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), "Eq Bypassed : 1"), log.lines().end());
    EXPECT_NE(std::find(log.lines().begin(), log.lines().end(),
                        "index : 1, type : 0x1, freq 0xc, gain 0x79, q : 0x10, s : 0xa"),
              log.lines().end());
    // The raw dump shows the same band 1 before decoding: 12 is 0C 00, 121 is 79 00, 16 is 10 00
    // and 10 is 0A 00.
    EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), "index : 1,  temp : 01 00 0C 00 79 00 10 00 0A 00"),
              log.lines().end());
}

TEST_F(DispatchTest, OnlyPassFlagOneIsBypassed) {
    struct Case {
        Bytes header;
        const char* expected;
    };
    // The flag is the second word, low byte first, so the cases hold 1, 256 and 2. With the bytes
    // swapped, 256 would read as 1, so the middle case guards the byte order.
    const std::vector<Case> cases{
        {{0, 0, 0x01, 0x00}, R"({"eqBypassed":"1"})"},
        {{0, 0, 0x00, 0x01}, R"({"eqBypassed":"0"})"},
        {{0, 0, 0x02, 0x00}, R"({"eqBypassed":"0"})"},
    };
    for (const Case& c : cases) {
        sink.messages.clear();
        dispatch.onUpdateCommandInfo(frame(1, 0, 0xA0, c.header));
        // A header with no bands behind it still gives two messages, the second with an empty
        // list.
        ASSERT_EQ(sink.messages.size(), 2u);
        EXPECT_EQ(sink.messages[0].second, c.expected);
        EXPECT_EQ(sink.messages[1].second, "[]");
    }
}

TEST_F(DispatchTest, ExtensionAnswerSendsVolumeAndTheThreeStagesInOrder) {
    // volume 240; DRC/DRE attack 349, release 14, threshold 20, ratio 10, depth 15;
    // compressor 349, 14, 51, 0; limiter 349, 14, 50.
    const Bytes payload = u16s({240, 349, 14, 20, 10, 15, 349, 14, 51, 0, 349, 14, 50});
    // Thirteen words: volume at 0, DRC/DRE at 1 to 5, compressor at 6 to 9, limiter at 10 to 12.
    // The thresholds start from different floors: index 20 is -60 for DRC/DRE, while 51 is 0 for
    // the compressor and 50 is -1 for the limiter.
    dispatch.onUpdateCommandInfo(frame(2, 0, 0xA7, payload));

    ASSERT_EQ(sink.channels(), (std::vector<std::string>{"volume", "drcdre", "compressor", "limiter"}));
    EXPECT_EQ(sent(0), Json::parse(R"({"volume":"0.000000"})"));
    EXPECT_EQ(
        sent(1),
        Json::parse(
            R"({"attack":"35.000000","release":"16.000000","threshold":"-60.000000","ratio":"4.000000","depth":"0.000000"})"));
    EXPECT_EQ(sent(2),
              Json::parse(R"({"attack":"35.000000","release":"16.000000","threshold":"0.000000","ratio":"1.000000"})"));
    EXPECT_EQ(sent(3), Json::parse(R"({"attack":"35.000000","release":"16.000000","threshold":"-1.000000"})"));
    EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), "Answer >> eexxeelimiterdata : 5D 01 0E 00 32 00"),
              log.lines().end());
}

TEST_F(DispatchTest, VolumeIndexToDecibels) {
    struct Case {
        int index;
        const char* text;
    };
    // One step is half a decibel and index 0 is -120, so 240 gives 240 / 2 - 120 = 0 and 1 gives
    // -119.5.
    for (const Case& c : {Case{240, "0.000000"}, Case{0, "-120.000000"}, Case{1, "-119.500000"}}) {
        sink.messages.clear();
        dispatch.onUpdateCommandInfo(frame(2, 0, 0xA0, u16s({c.index})));
        EXPECT_EQ(sent(0)["volume"], c.text);
    }
}

TEST_F(DispatchTest, PresetAnswerIsCopiedUnconverted) {
    dispatch.onUpdateCommandInfo(frame(0, 2, 0xA0, Bytes{0x05, 0x00}));
    // 65535 comes through as it is: the answer path puts no upper limit on the preset number.
    dispatch.onUpdateCommandInfo(frame(0, 2, 0xA0, Bytes{0xFF, 0xFF}));
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[0].second, R"({"presets":"5"})");
    EXPECT_EQ(sink.messages[1].second, R"({"presets":"65535"})");
    EXPECT_EQ(log.lines().front(), R"(## analysis Preset : {"presets":"5"})");
}

TEST_F(DispatchTest, OtherFramesAreIgnored) {
    // Each frame misses an accepted combination by one part. The first shows that the preset
    // register does not take 0xA7, although the extension block does.
    for (const CommandInfo& info :
         {frame(0, 2, 0xA7, Bytes{5, 0}), frame(0, 0, 0xA0, Bytes{5, 0}), frame(1, 1, 0xA0, Bytes{1, 0}),
          frame(2, 1, 0xA0, Bytes{1, 0}), frame(3, 0, 0xA0, Bytes{1, 0})})
        dispatch.onUpdateCommandInfo(info);
    EXPECT_TRUE(sink.messages.empty());
    // The log is empty too, so these frames are turned away before anything is decoded or logged.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DispatchTest, MissingPayloadReadsAsZeros) {
    dispatch.onUpdateCommandInfo(frame(0, 2, 0xA0, std::nullopt));
    dispatch.onUpdateCommandInfo(frame(1, 0, 0xA0, std::nullopt));
    dispatch.onUpdateCommandInfo(frame(2, 0, 0xA0, std::nullopt));
    // A missing payload does not suppress the messages: the UI gets the full set, with each index
    // taken as 0, which gives the bottom of each scale, and no bands.
    ASSERT_EQ(sink.channels(), (std::vector<std::string>{"presets", "bypassed", "eqpoints", "volume", "drcdre",
                                                         "compressor", "limiter"}));
    EXPECT_EQ(sink.messages[0].second, R"({"presets":"0"})");
    EXPECT_EQ(sink.messages[2].second, "[]");
    EXPECT_EQ(sent(3)["volume"], "-120.000000");
    EXPECT_EQ(
        sent(4),
        Json::parse(
            R"({"attack":"0.100000","release":"2.000000","threshold":"-80.000000","ratio":"1.000000","depth":"-15.000000"})"));
}

TEST_F(DispatchTest, ShortPayloadsDecodeTheWholeFieldsPresent) {
    dispatch.onUpdateCommandInfo(frame(0, 2, 0xA0, Bytes{0x05}));
    // The third byte is the flag's low byte and holds 1, but the word is incomplete, so the flag
    // reads 0 and the result is not bypassed.
    dispatch.onUpdateCommandInfo(frame(1, 0, 0xA0, Bytes{0, 0, 1}));
    // A band and a half: only the whole band is decoded.
    Bytes eq = eqPayload(0, 2);
    // 4 header bytes, one whole band of 10 bytes and 5 bytes of the next.
    eq.resize(4 + 15);
    dispatch.onUpdateCommandInfo(frame(1, 0, 0xA0, eq));
    // Volume 200 and the DRC/DRE attack's low byte only.
    dispatch.onUpdateCommandInfo(frame(2, 0, 0xA0, Bytes{200, 0, 9}));

    // One preset message, two for each of the two equaliser frames, and four for the extension
    // frame. The positions used below follow from this: 5 is the volume and 8 is the limiter.
    ASSERT_EQ(sink.messages.size(), 1u + 2u + 2u + 4u);
    EXPECT_EQ(sink.messages[0].second, R"({"presets":"0"})");
    EXPECT_EQ(sink.messages[1].second, R"({"eqBypassed":"0"})");
    EXPECT_EQ(sink.messages[2].second, "[]");
    EXPECT_EQ(sent(4).size(), 1u);
    EXPECT_EQ(sent(5)["volume"], "-20.000000");
    // The lone byte 9 is not used as an index: attack falls back to index 0, which is 0.1.
    EXPECT_EQ(sent(6)["attack"], "0.100000");
    EXPECT_EQ(sent(8)["threshold"], "-51.000000");
}

TEST_F(DispatchTest, IndicesBeyondTheirTablesReadAsTheLastEntry) {
    Bytes eq = u16s({0, 0});
    // The last valid indices are 361, 180, 100 and 24 for frequency, gain, q and s, so 400, 65535,
    // 101 and 25 are each beyond their table.
    for (int value : {0, 400, 0xFFFF, 101, 25})
        putU16(eq, value);
    dispatch.onUpdateCommandInfo(frame(1, 0, 0xA0, eq));
    EXPECT_EQ(sent(1)[0],
              Json::parse(R"({"type":"0","freq":"20600.000000","gain":"12.000000","q":"128.000000","s":"1.600000"})"));
    EXPECT_NE(
        std::find(log.lines().begin(), log.lines().end(), "freq index 400 is beyond its table, read as the last entry"),
        log.lines().end());

    sink.messages.clear();
    // Word 4 is the DRC/DRE ratio and word 9 the compressor ratio. Their last index is 40, so both
    // 41 and 999 read as 100. The limiter's words are absent and read as zeros.
    dispatch.onUpdateCommandInfo(frame(2, 0, 0xA0, u16s({0, 0, 0, 0, 41, 0, 0, 0, 0, 999})));
    EXPECT_EQ(sent(1)["ratio"], "100.000000");
    EXPECT_EQ(sent(2)["ratio"], "100.000000");
}

}  // namespace
}  // namespace z83
