/*
 * Pins down the bytes that CommandBuilder puts on the wire and what it reads back from them. One
 * table of frames drives two tests, the first comparing whole frames and the second checking
 * length and checksum, so a new row is covered by both. The other tests work on single frames:
 * which bytes the checksum depends on, what the decoder accepts and refuses, and what is logged on
 * the way.
 */
#include "host/protocol/CommandBuilder.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/protocol/ValueTables.h"
#include "tests/host/protocol/FrameBytes.h"
#include "tests/host/protocol/LogCapture.h"

namespace z83 {
namespace {

using test::hexBytes;

// One row of the table: a builder call with its arguments already bound, and the expected frame as
// hex text.
struct BuiltFrame {
    const char* name;
    std::function<Bytes()> build;
    const char* bytes;
};

// Built on the first call and then shared by the tests. Builders without arguments are listed
// directly, the others are wrapped in a lambda. Values are cut to 16 bits and sent low byte first:
// 0x51234 becomes 34 12.
const std::vector<BuiltFrame>& builtFrames() {
    static const std::vector<BuiltFrame> frames{
        {"greeting", CommandBuilder::helloCommand, "FC FA 06 00 A7 00 30 11 00 1E"},
        {"heartbeat", CommandBuilder::heartBreakCommand, "FC FA 06 00 A7 00 30 66 00 C3"},
        {"model read", CommandBuilder::firmwareCommand, "FC FA 04 00 A0 00 50 16"},
        {"equaliser download", CommandBuilder::downloadEqModule, "FC FA 06 00 A0 00 10 01 00 57"},
        {"extension download", CommandBuilder::downloadExtensionModule, "FC FA 06 00 A0 00 10 02 00 54"},
        {"preset read", CommandBuilder::downloadPresetsModule, "FC FA 04 00 A0 00 02 64"},
        {"bypass on", [] { return CommandBuilder::setEqBypassCommand(1); }, "FC FA 06 00 A7 01 01 01 00 5C"},
        {"select preset 3", [] { return CommandBuilder::setPresetsCommand(3); }, "FC FA 06 00 A7 00 02 03 00 52"},
        {"band 0 to its default",
         [] {
             // The defaults of band 0 come from the tables, but the expected bytes are fixed, so a
             // changed default fails here: 1, 120, 16 and 10 appear as 01 00, 78 00, 10 00 and 0A
             // 00.
             return CommandBuilder::setEqCommand(ValueTables::buildEqBandPayload(
                 0, 0, ValueTables::default_freq_list[0], ValueTables::default_gain_index, ValueTables::default_q_index,
                 ValueTables::default_s_index));
         },
         "FC FA 10 00 A7 01 00 00 00 00 00 01 00 78 00 10 00 0A 00 CD"},
        // The remaining operations; checksums worked out separately from the formula.
        {"volume read", CommandBuilder::volumeReadCommand, "FC FA 04 00 A0 02 00 64"},
        {"bypass off", [] { return CommandBuilder::setEqBypassCommand(0); }, "FC FA 06 00 A7 01 01 00 00 5F"},
        {"bypass flag keeps its low byte", [] { return CommandBuilder::setEqBypassCommand(0x101); },
         "FC FA 06 00 A7 01 01 01 00 5C"},
        {"select preset 0x1234", [] { return CommandBuilder::setPresetsCommand(0x1234); },
         "FC FA 06 00 A7 00 02 34 12 11"},
        {"select preset loses bits above 16", [] { return CommandBuilder::setPresetsCommand(0x51234); },
         "FC FA 06 00 A7 00 02 34 12 11"},
        {"save preset 7", [] { return CommandBuilder::savePresetsCommand(7); }, "FC FA 06 00 A7 00 01 07 00 51"},
        {"volume 240", [] { return CommandBuilder::setVolumeCommand(240); }, "FC FA 06 00 A7 02 00 F0 00 6F"},
        {"extension register keeps its low byte", [] { return CommandBuilder::setExtensionReg(0x10C, 51); },
         "FC FA 06 00 A7 02 0C 33 00 1E"},
        {"DRC/DRE takes value before register", [] { return CommandBuilder::setDrcdreCommand(0x0102, 3); },
         "FC FA 06 00 A7 02 03 02 01 51"},
        {"compressor takes value before register", [] { return CommandBuilder::setCompressor(22, 6); },
         "FC FA 06 00 A7 02 06 16 00 3B"},
        {"limiter takes value before register", [] { return CommandBuilder::setLimiter(30, 0x0B); },
         "FC FA 06 00 A7 02 0B 1E 00 34"},
    };
    return frames;
}

TEST(CommandBuilder, BuildsEveryFrameByteForByte) {
    for (const BuiltFrame& frame : builtFrames()) {
        SCOPED_TRACE(frame.name);
        EXPECT_EQ(frame.build(), hexBytes(frame.bytes));
    }
}

TEST(CommandBuilder, EveryFrameCarriesItsLengthAndChecksum) {
    for (const BuiltFrame& frame : builtFrames()) {
        SCOPED_TRACE(frame.name);
        const Bytes bytes = frame.build();
        // Eight is the size of a frame without payload: two head bytes, two length bytes, access,
        // module, register and checksum. It also keeps the indexing below within bounds.
        ASSERT_GE(bytes.size(), 8U);
        // The greeting has 10 bytes and the length 06 00, since the first four bytes are not
        // counted but the checksum is.
        EXPECT_EQ(bytes[2] | (bytes[3] << 8), static_cast<int>(bytes.size()) - 4);
        // This shows that the builder and checkSum agree; whether the value itself is right is
        // settled by the fixed bytes in the test above.
        EXPECT_EQ(CommandBuilder::checkSum(std::span(bytes).first(bytes.size() - 1)), bytes.back());
    }
}

TEST(CommandBuilder, LogsEveryFrameBuilt) {
    test::LogCapture log;
    // The returned frame is ignored. The capture has to exist before this call to see its line.
    CommandBuilder::downloadPresetsModule();
    EXPECT_EQ(log.lines(), std::vector<std::string>{"build command : FC FA 04 00 A0 00 02 64"});
}

TEST(CommandBuilder, ChecksumFollowsEveryByteFromOffsetFourButNotTheLength) {
    // The frame for band 0 with its checksum left off, 19 bytes in all.
    const Bytes frame = hexBytes("FC FA 10 00 A7 01 00 00 00 00 00 01 00 78 00 10 00 0A 00");
    const std::uint8_t original = CommandBuilder::checkSum(frame);
    for (std::size_t offset = 0; offset < frame.size(); ++offset) {
        SCOPED_TRACE(offset);
        Bytes changed = frame;
        // XOR with a value other than zero is sure to change the byte, and each round starts from
        // a fresh copy, so one byte differs at a time.
        changed[offset] ^= 0x21;
        // The first head byte counts as well; offsets 1 to 3, the second head byte and the length,
        // do not.
        const bool summed = offset == 0 || offset >= 4;
        EXPECT_EQ(CommandBuilder::checkSum(changed) != original, summed);
    }
}

TEST(CommandBuilder, AnalysisCommandDecodesOneWholeChunk) {
    // At most one of the three checksums can fit the frame, yet all must decode: the decoder does
    // not refuse a frame over its checksum.
    for (const std::uint8_t checksum : {0x00, 0xC8, 0xFF}) {
        Bytes chunk = hexBytes("FC FA 06 00 A0 02 00 C8 00");
        chunk.push_back(checksum);
        const auto info = CommandBuilder::analysisCommand(chunk);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->readWrite, 0xA0);
        EXPECT_EQ(info->moduleAddress, 0x02);
        EXPECT_EQ(info->regAddress, 0x00);
        // The length 6 less 4 leaves two payload bytes; the checksum is not part of the data.
        EXPECT_EQ(info->data, hexBytes("C8 00"));
    }

    const auto bare = CommandBuilder::analysisCommand(hexBytes("FC FA 04 00 A0 00 02 64"));
    ASSERT_TRUE(bare.has_value());
    // A length of 4 leaves no payload, which is reported as no value, not as an empty vector.
    EXPECT_FALSE(bare->data.has_value());
}

TEST(CommandBuilder, AnalysisCommandRejectsWhatIsNoFrame) {
    // In order: a wrong second byte, a wrong first byte, a frame one byte shorter than its length
    // says, and nothing at all.
    for (const char* chunk : {"FC FB 06 00 A0 02 00 C8 00 00", "FD FA 04 00 A0 00 02 64", "FC FA 04 00 A0 00 02", ""}) {
        SCOPED_TRACE(chunk);
        EXPECT_FALSE(CommandBuilder::analysisCommand(hexBytes(chunk)).has_value());
    }
}

TEST(CommandBuilder, AnalysisCommandLogsTheHead) {
    test::LogCapture log;
    CommandBuilder::analysisCommand(hexBytes("FC FA 06 00 A0 02 00 C8 00 00"));
    // The logged payload length is 2, not the 6 from the frame.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"readOrWrite : 0xa0, module : 0x2, reg : 0x0, payloadLength : 2"});
}

}  // namespace
}  // namespace z83
