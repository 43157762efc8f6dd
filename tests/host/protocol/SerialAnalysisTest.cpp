/*
 * Feeds byte streams to SerialAnalysis in many chunkings and checks that the same frames and
 * confirmations come out in the same order. Four stream variants, one plain and three with noise
 * or damaged frames added, share a single expected item list, and each is run through fixed,
 * growing and two-part splits with a fresh reassembler. Further cases pin down what each chunk
 * gives, how many bytes stay pending, the exact log lines, the length limit, and how the reader
 * recovers from false or unfinished heads. Within one reassembler the calls depend on each other,
 * because unfinished bytes carry over to the next call.
 */
#include "host/protocol/SerialAnalysis.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/protocol/CommandBuilder.h"
#include "tests/host/protocol/FrameBytes.h"
#include "tests/host/protocol/LogCapture.h"

namespace z83 {
namespace {

using test::hexBytes;

const Received token = FeBbToken{};

// Passing std::nullopt means that the frame carried no payload; the comparison tells this apart
// from an empty Bytes.
CommandInfo frameInfo(std::uint8_t readWrite, std::uint8_t module, std::uint8_t reg, std::optional<Bytes> data) {
    return CommandInfo{readWrite, module, reg, std::move(data)};
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// A download answer whose payload holds FC FA and FE BB, which must not be taken for a
// header or a token inside the frame.
Bytes extensionPayload() {
    // The literal gives 8 bytes, and the loop pads with the current size as value, 0x08 up to
    // 0x19, until there are 26. The frame around it is then 34 bytes long.
    Bytes payload = hexBytes("F0 00 FC FA 04 00 FE BB");
    while (payload.size() < 26) {
        payload.push_back(static_cast<std::uint8_t>(payload.size()));
    }
    return payload;
}

// Works on its own copy. XOR with a nonzero constant changes the last byte whatever it was, 5B
// becoming 01, while the length field stays right, so the frame is still read to its end.
Bytes withBadChecksum(Bytes frame) {
    frame.back() ^= 0x5A;
    return frame;
}

const Bytes feBb = hexBytes("FE BB");
// The length field is little-endian and counts what follows it except the last byte, the checksum,
// plus one: 06 00 stands in a frame of 10 bytes, so the whole frame is always the field's value
// plus 4.
const Bytes presetAnswer = hexBytes("FC FA 06 00 A0 00 02 03 00 5B");
const Bytes bareAnswer = hexBytes("FC FA 04 00 A0 00 50 16");
// Holds FC, FA, FE and BB but no complete FC FA or FE BB pair. It ends in FE, so it may be
// followed by FC or FE, as in the variants below, but a following BB would make a token that the
// expected list does not have.
const Bytes garbage = hexBytes("00 FC 01 FE 02 FA BB 13 FC FC FE FE");

// buildCommand takes the module and register before the read/write byte, whereas frameInfo takes
// the read/write byte first.
Bytes extensionAnswer() {
    return CommandBuilder::buildCommand(0x02, 0x00, 0xA0, extensionPayload());
}

// What every stream variant below must give, in this order.
std::vector<Received> expectedItems() {
    // Three frames and four tokens. The FC FA and FE BB inside the extension payload add nothing
    // here, so a reader that looked for markers within a frame would give a longer list.
    return {
        frameInfo(0xA0, 0x00, 0x02, hexBytes("03 00")),
        token,
        token,
        frameInfo(0xA0, 0x02, 0x00, extensionPayload()),
        token,
        frameInfo(0xA0, 0x00, 0x50, std::nullopt),
        token,
    };
}

struct StreamVariant {
    const char* name;
    Bytes bytes;
    std::size_t checksumMismatches;
};

// Noise and damaged frames are added around the same seven good items. The damaged extension frame
// also has FE BB in its payload, so the reader has to drop it whole; carrying on just after its
// header could bring out an extra token.
std::vector<StreamVariant> streamVariants() {
    const Bytes ext = extensionAnswer();
    return {
        {"clean", concat({presetAnswer, feBb, feBb, ext, feBb, bareAnswer, feBb}), 0},
        {"leading garbage", concat({garbage, presetAnswer, feBb, feBb, ext, feBb, bareAnswer, feBb}), 0},
        {"garbage between answers",
         concat({presetAnswer, feBb, garbage, feBb, ext, garbage, feBb, bareAnswer, garbage, feBb}), 0},
        {"corrupted checksums",
         concat({withBadChecksum(presetAnswer), presetAnswer, feBb, feBb, withBadChecksum(ext), ext, feBb, bareAnswer,
                 withBadChecksum(bareAnswer), feBb}),
         3},
    };
}

// Gathers the items of all calls in order. The sizes have to add up to the stream's length: the
// check at the end notices bytes left over, but subspan itself does not check its range.
std::vector<Received> feed(SerialAnalysis& analysis, const Bytes& stream, const std::vector<std::size_t>& sizes) {
    std::vector<Received> items;
    std::size_t offset = 0;
    for (const std::size_t size : sizes) {
        const auto chunkItems = analysis.analysis(std::span(stream).subspan(offset, size));
        items.insert(items.end(), chunkItems.begin(), chunkItems.end());
        offset += size;
    }
    EXPECT_EQ(offset, stream.size());
    return items;
}

using Chunking = std::function<std::vector<std::size_t>(std::size_t streamSize)>;

std::vector<std::size_t> evenChunks(std::size_t streamSize, std::size_t size) {
    // The parentheses matter: they ask for a count of equal sizes, where braces would make a list
    // of the two numbers. For 36 bytes in chunks of 20 this gives one 20, and the remainder of 16
    // is added below.
    std::vector<std::size_t> sizes(streamSize / size, size);
    if (streamSize % size != 0) {
        sizes.push_back(streamSize % size);
    }
    return sizes;
}

struct NamedChunking {
    const char* name;
    Chunking chunking;
};

std::vector<NamedChunking> chunkings() {
    std::vector<NamedChunking> all{
        {"one chunk", [](std::size_t n) { return std::vector<std::size_t>{n}; }},
        {"byte by byte", [](std::size_t n) { return evenChunks(n, 1); }},
        {"chunks of 3", [](std::size_t n) { return evenChunks(n, 3); }},
        {"chunks of 7", [](std::size_t n) { return evenChunks(n, 7); }},
        {"chunks of 20", [](std::size_t n) { return evenChunks(n, 20); }},
        {"growing chunks",
         [](std::size_t n) {
             // The sizes go 1, 2, 3 and so on, with the last one cut to what is left: 12 bytes
             // become 1, 2, 3, 4, 2. This moves the chunk borders to uneven places in the stream.
             std::vector<std::size_t> sizes;
             for (std::size_t size = 1, left = n; left > 0; ++size) {
                 sizes.push_back(std::min(size, left));
                 left -= sizes.back();
             }
             return sizes;
         }},
    };
    return all;
}

// The log capture and the reassembler are made anew for each call, so neither pending bytes nor
// mismatch lines from an earlier chunking can count here.
void expectSameItems(const StreamVariant& variant, const std::vector<std::size_t>& sizes) {
    test::LogCapture log;
    SerialAnalysis analysis;
    EXPECT_EQ(feed(analysis, variant.bytes, sizes), expectedItems());
    EXPECT_EQ(analysis.pendingSize(), 0U);
    const auto mismatches = std::ranges::count_if(
        log.lines(), [](const std::string& line) { return line.starts_with("checksum mismatch"); });
    EXPECT_EQ(static_cast<std::size_t>(mismatches), variant.checksumMismatches);
}

TEST(SerialAnalysis, EveryChunkingGivesTheSameItemsInOrder) {
    for (const StreamVariant& variant : streamVariants()) {
        for (const NamedChunking& chunking : chunkings()) {
            SCOPED_TRACE(std::string(variant.name) + ", " + chunking.name);
            expectSameItems(variant, chunking.chunking(variant.bytes.size()));
        }
    }
}

// The split runs from 1 to one less than the length, so both chunks have at least one byte and
// each inner border is tried once, including those within a header, a length field or a token.
TEST(SerialAnalysis, EverySplitPointGivesTheSameItemsInOrder) {
    for (const StreamVariant& variant : streamVariants()) {
        for (std::size_t split = 1; split < variant.bytes.size(); ++split) {
            SCOPED_TRACE(std::string(variant.name) + ", split at " + std::to_string(split));
            expectSameItems(variant, {split, variant.bytes.size() - split});
        }
    }
}

// Each case feeds its chunks to a fresh reassembler and lists what each chunk gives.
struct ChunkCase {
    const char* name;
    std::vector<Bytes> chunks;
    std::vector<std::vector<Received>> perChunk;
    std::size_t pendingAfter;
};

// Each inner list of perChunk belongs to the chunk at the same position, and an empty one means
// that the chunk completed nothing. pendingAfter shows what is kept: 7 bytes of a begun frame or a
// single FC that may start a header, but none of 4096 zero bytes.
TEST(SerialAnalysis, ChunkCases) {
    const CommandInfo preset = frameInfo(0xA0, 0x00, 0x02, hexBytes("03 00"));
    const CommandInfo bare = frameInfo(0xA0, 0x00, 0x50, std::nullopt);
    const ChunkCase cases[] = {
        {"one frame", {presetAnswer}, {{preset}}, 0},
        {"one frame with its end marker", {concat({presetAnswer, feBb})}, {{preset, token}}, 0},
        {"a frame without payload has no data", {bareAnswer}, {{bare}}, 0},
        {"a confirmation alone", {feBb}, {{token}}, 0},
        {"two frames in one chunk", {concat({presetAnswer, bareAnswer})}, {{preset, bare}}, 0},
        {"head one byte short, then the last byte",
         {Bytes(presetAnswer.begin(), presetAnswer.end() - 1), {presetAnswer.back()}},
         {{}, {preset}},
         0},
        {"head one byte short, then the last byte and one more",
         {Bytes(presetAnswer.begin(), presetAnswer.end() - 1), {presetAnswer.back(), 0x00}},
         {{}, {preset}},
         0},
        {"a head shorter than 8 bytes",
         {hexBytes("FC FA 06"), hexBytes("00 A0 00 02"), hexBytes("03 00 5B FE BB")},
         {{}, {}, {preset, token}},
         0},
        {"header split between FC and FA",
         {hexBytes("FC"), Bytes(presetAnswer.begin() + 1, presetAnswer.end())},
         {{}, {preset}},
         0},
        {"token split between FE and BB", {hexBytes("FE"), hexBytes("BB")}, {{}, {token}}, 0},
        {"a length field too small to be a frame is skipped",
         {concat({hexBytes("FC FA 02 00"), presetAnswer})},
         {{preset}},
         0},
        {"a pending frame waits for its bytes", {Bytes(presetAnswer.begin(), presetAnswer.begin() + 7)}, {{}}, 7},
        {"a lone FC is kept until the next byte", {hexBytes("00 00 FC")}, {{}}, 1},
        {"garbage is not kept", {Bytes(4096, 0x00)}, {{}}, 0},
    };
    for (const ChunkCase& c : cases) {
        SCOPED_TRACE(c.name);
        SerialAnalysis analysis;
        ASSERT_EQ(c.chunks.size(), c.perChunk.size());
        for (std::size_t i = 0; i < c.chunks.size(); ++i) {
            EXPECT_EQ(analysis.analysis(c.chunks[i]), c.perChunk[i]) << "chunk " << i;
        }
        EXPECT_EQ(analysis.pendingSize(), c.pendingAfter);
    }
}

TEST(SerialAnalysis, DownloadAnswerInChunksOf20And10And6) {
    const Bytes payload = extensionPayload();
    const Bytes stream = concat({extensionAnswer(), feBb});
    // 7 bytes up to the register, 26 of payload, the checksum and the two-byte token make 36.
    ASSERT_EQ(stream.size(), 36U);
    test::LogCapture log;
    SerialAnalysis analysis;

    EXPECT_TRUE(analysis.analysis(std::span(stream).first(20)).empty());
    EXPECT_TRUE(analysis.analysis(std::span(stream).subspan(20, 10)).empty());
    EXPECT_EQ(analysis.analysis(std::span(stream).subspan(30, 6)),
              (std::vector<Received>{frameInfo(0xA0, 0x02, 0x00, payload), token}));

    // The first chunk of 20 leaves 13 payload bytes after the 7 before them, and the second brings
    // this to 23. The third is logged with its full length of 6, though only 3 of its bytes are
    // payload; the others are the checksum and the token. Comparing the whole list also rules out
    // additional lines.
    const std::vector<std::string> expected{
        "readOrWrite : 0xa0, module : 0x2, reg : 0x0, commandLength : 30, payloadLength : 26",
        "tempData append length : 13",
        "tempData length : 13, append length 10 again, current capacity : 26",
        "tempData length : 23, append length 6 again, current capacity : 26",
        "last packet",
        "commanInfo : " + frameInfo(0xA0, 0x02, 0x00, payload).description(),
    };
    EXPECT_EQ(log.lines(), expected);
}

TEST(SerialAnalysis, DropsAFrameWithAWrongChecksumWithOneLine) {
    test::LogCapture log;
    SerialAnalysis analysis;
    EXPECT_TRUE(analysis.analysis(hexBytes("FC FA 06 00 A0 00 02 03 00 54")).empty());
    EXPECT_EQ(log.lines().back(),
              "checksum mismatch : expected 0x5b, received 0x54, frame dropped : FC FA 06 00 A0 00 02 03 00 54");
    EXPECT_EQ(std::ranges::count_if(log.lines(), [](const std::string& line) { return line.starts_with("checksum"); }),
              1);
    // The same reassembler is used again, to show that the dropped frame leaves nothing behind
    // that would spoil the next one.
    EXPECT_EQ(analysis.analysis(presetAnswer).size(), 1U);
}

TEST(SerialAnalysis, TakesTheLongestAnswerInPiecesAndNothingLonger) {
    // The length field counts 4 more than the payload, so this payload brings it exactly to the
    // limit.
    const Bytes payload(SerialAnalysis::kLongestLengthField - 4, 0x11);
    const Bytes frame = CommandBuilder::buildCommand(0x01, 0x00, 0xA0, payload);

    SerialAnalysis analysis;
    // With all but the last byte received, the reader has to hold everything back and give no item
    // yet.
    EXPECT_TRUE(analysis.analysis(std::span(frame).first(frame.size() - 1)).empty());
    EXPECT_EQ(analysis.pendingSize(), frame.size() - 1);
    const auto items = analysis.analysis(std::span(frame).last(1));
    ASSERT_EQ(items.size(), 1U);
    EXPECT_EQ(std::get<CommandInfo>(items[0]).data, payload);
    EXPECT_EQ(analysis.pendingSize(), 0U);
}

// The line after a device reset or noise: a head whose length no answer has, or one that never
// completes, must not swallow the confirmations behind it.
TEST(SerialAnalysis, AFalseHeadDoesNotSwallowWhatFollows) {
    const std::size_t tooLong = SerialAnalysis::kLongestLengthField + 1;
    // The length goes in low byte first, as in a real head.
    const Bytes tooLongHead = {0xFC, 0xFA, static_cast<std::uint8_t>(tooLong & 0xFF),
                               static_cast<std::uint8_t>(tooLong >> 8)};
    {
        SCOPED_TRACE("a length longer than any answer is a false head at once");
        test::LogCapture log;
        SerialAnalysis analysis;
        EXPECT_EQ(analysis.analysis(concat({tooLongHead, feBb})), (std::vector<Received>{token}));
        EXPECT_EQ(analysis.analysis(concat({hexBytes("FC FA FF FF"), presetAnswer})),
                  (std::vector<Received>{frameInfo(0xA0, 0x00, 0x02, hexBytes("03 00"))}));
        EXPECT_EQ(analysis.pendingSize(), 0U);
        // The first line belongs to the head that is just one over the limit; the FF FF head came
        // later.
        EXPECT_EQ(log.lines().front(), "false frame head : length " + std::to_string(tooLong) + ", skipped");
    }
    {
        SCOPED_TRACE("a plausible head that never completes is dropped on resynchronising");
        SerialAnalysis analysis;
        // Length 0x40 promises 68 bytes and only 17 arrive, so the token and the preset answer are
        // held as if they were payload. Resynchronising gives up the head and reads the held bytes
        // again; a second call finds nothing, so no item is given twice.
        EXPECT_TRUE(analysis.analysis(concat({hexBytes("FC FA 40 00 A0"), feBb, presetAnswer})).empty());
        EXPECT_EQ(analysis.resynchronise(),
                  (std::vector<Received>{token, frameInfo(0xA0, 0x00, 0x02, hexBytes("03 00"))}));
        EXPECT_EQ(analysis.pendingSize(), 0U);
        EXPECT_TRUE(analysis.resynchronise().empty());
    }
    {
        SCOPED_TRACE("reset forgets a half-read frame");
        SerialAnalysis analysis;
        // 9 of 10 bytes are held. If reset kept them, the FE that follows would be taken as the
        // missing checksum and the token would be lost.
        EXPECT_TRUE(analysis.analysis(Bytes(presetAnswer.begin(), presetAnswer.end() - 1)).empty());
        analysis.reset();
        EXPECT_EQ(analysis.pendingSize(), 0U);
        EXPECT_EQ(analysis.analysis(feBb), (std::vector<Received>{token}));
    }
}

}  // namespace
}  // namespace z83
