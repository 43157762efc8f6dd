/*
 * Cuts the incoming byte stream into frames and FE BB tokens, however the bytes were split into
 * chunks. analysis() appends a chunk to pending_ and scans from its front, and takeFrame() checks
 * and decodes what looks like a frame. Consumed bytes are erased, while an unfinished tail waits
 * for the next call. resynchronise() gives up on such a tail's head and scans the rest again.
 */
#include "host/protocol/SerialAnalysis.h"

#include "host/protocol/CommandBuilder.h"
#include "host/protocol/Log.h"
#include "host/protocol/Registers.h"

namespace z83 {
namespace {

constexpr std::size_t kLengthBeforeField = 4;  // the length field counts what follows it
constexpr std::size_t kMinLengthField = 4;     // code, module, register, checksum

// Needs at least four bytes.
std::size_t lengthField(std::span<const std::uint8_t> bytes) {
    return readU16(bytes, 2);
}

}  // namespace

std::vector<Received> SerialAnalysis::analysis(std::span<const std::uint8_t> chunk) {
    std::vector<Received> out;
    // A frame that starts before this offset began in an earlier chunk.
    const std::size_t carried = pending_.size();
    // When set, pending_ starts with a header of at least 7 bytes whose length field passed its
    // check, so neither subtraction below can wrap.
    if (headLogged_) {
        logFormat(LogTopic::frames, "tempData length : %lu, append length %d again, current capacity : %lu",
                  static_cast<unsigned long>(pending_.size() - kFrameHeaderSize), static_cast<int>(chunk.size()),
                  static_cast<unsigned long>(lengthField(pending_) - kMinLengthField));
    }
    pending_.insert(pending_.end(), chunk.begin(), chunk.end());

    // Taken after the insert, which may move the buffer.
    const std::span<const std::uint8_t> bytes(pending_);
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::span<const std::uint8_t> rest = bytes.subspan(pos);
        const std::uint8_t first = rest[0];
        if (first != kFrameStart && first != kConfirmFirst) {
            ++pos;
            continue;
        }
        if (rest.size() < 2) {
            break;  // the second byte decides what this is
        }
        if (first == kConfirmFirst) {
            if (rest[1] == kConfirmSecond) {
                out.emplace_back(FeBbToken{});
                pos += 2;
            } else {
                // Skip the FE alone, as the byte after it may start a frame or a token. A false FC
                // is treated the same way below.
                ++pos;
            }
            continue;
        }
        if (rest[1] != kFrameIdentifier) {
            ++pos;
            continue;
        }
        std::size_t consumed = 0;
        // On NeedMore pos stays at the frame's head, so the whole frame is kept for the next call.
        if (takeFrame(rest, pos < carried, consumed, out) == Step::NeedMore) {
            break;
        }
        pos += consumed;
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(pos));
    if (pending_.empty()) {
        headLogged_ = false;
    }
    return out;
}

void SerialAnalysis::reset() {
    pending_.clear();
    headLogged_ = false;
}

std::vector<Received> SerialAnalysis::resynchronise() {
    if (pending_.empty()) {
        return {};
    }
    logFormat(LogTopic::warning, "unfinished frame dropped, reading on after its head : %s",
              hexString(pending_).c_str());
    // Dropping one byte rather than the whole tail lets a frame or token inside it still be found.
    // The flag must be cleared before analysis() runs, since the logged header is no longer at the
    // front.
    pending_.erase(pending_.begin());
    headLogged_ = false;
    return analysis({});
}

// Sets consumed only when it returns Consumed; NeedMore leaves both it and out untouched.
SerialAnalysis::Step SerialAnalysis::takeFrame(std::span<const std::uint8_t> bytes, bool continued,
                                               std::size_t& consumed, std::vector<Received>& out) {
    if (bytes.size() < kLengthBeforeField) {
        return Step::NeedMore;
    }
    const std::size_t length = lengthField(bytes);
    // Checked before waiting for the rest, or a false length would hold up the stream until that
    // many bytes had come.
    if (length < kMinLengthField || length > kLongestLengthField) {
        // No frame of this device is that short or that long: FC FA was not a header.
        logFormat(LogTopic::warning, "false frame head : length %d, skipped", static_cast<int>(length));
        consumed = 1;
        return Step::Consumed;
    }
    // A length of 6 makes a frame of 10 bytes: 7 of header, 2 of payload and the checksum.
    const std::size_t frameSize = kLengthBeforeField + length;
    // An unfinished frame is parsed again with each chunk; the flag keeps its header line to one.
    if (!headLogged_ && bytes.size() >= kFrameHeaderSize) {
        logFormat(LogTopic::frames,
                  "readOrWrite : 0x%x, module : 0x%x, reg : 0x%x, commandLength : %d, payloadLength : %d", bytes[4],
                  bytes[5], bytes[6], static_cast<int>(length), static_cast<int>(length - kMinLengthField));
        headLogged_ = true;
        if (bytes.size() < frameSize) {
            logFormat(LogTopic::frames, "tempData append length : %d",
                      static_cast<int>(bytes.size() - kFrameHeaderSize));
        }
    }
    if (bytes.size() < frameSize) {
        return Step::NeedMore;
    }

    const std::span<const std::uint8_t> frame = bytes.first(frameSize);
    if (continued) {
        logLine(LogTopic::frames, "last packet");
    }
    headLogged_ = false;
    consumed = frameSize;

    const std::uint8_t expected = CommandBuilder::checkSum(frame.first(frameSize - 1));
    if (expected != frame.back()) {
        logFormat(LogTopic::warning, "checksum mismatch : expected 0x%02x, received 0x%02x, frame dropped : %s",
                  expected, frame.back(), hexString(frame).c_str());
        // A mismatch still consumes the whole frame, so its payload is not searched for frame
        // heads.
        return Step::Consumed;
    }
    CommandInfo info;
    info.readWrite = frame[4];
    info.moduleAddress = frame[5];
    info.regAddress = frame[6];
    // With length 4 there is no payload, and data stays absent rather than empty.
    if (length > kMinLengthField) {
        info.data = Bytes(frame.begin() + kFrameHeaderSize, frame.end() - 1);
    }
    logFormat(LogTopic::frames, "commanInfo : %s", info.description().c_str());
    out.emplace_back(std::move(info));
    return Step::Consumed;
}

}  // namespace z83
