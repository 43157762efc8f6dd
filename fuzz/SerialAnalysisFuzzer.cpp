// The receive reassembler against any byte stream cut into any chunks. The stream is fed twice,
// once in the chunks the input chooses and once whole: what comes out must not depend on how the
// port cut the bytes, every frame given must carry a matching checksum, and the bytes held back
// for an unfinished frame must stay within one frame's size.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "host/protocol/CommandBuilder.h"
#include "host/protocol/SerialAnalysis.h"

namespace {

using fuzz_support::require;

constexpr std::size_t kLargestFrame = 4 + 0xFFFF;

std::vector<z83::Received> feed(z83::SerialAnalysis& analysis, std::span<const std::uint8_t> stream,
                                std::span<const std::uint8_t> cuts) {
    std::vector<z83::Received> out;
    std::size_t next = 0;
    for (std::size_t pos = 0; pos < stream.size();) {
        const std::size_t size = cuts.empty() ? stream.size() : std::size_t{cuts[next++ % cuts.size()]} + 1;
        const auto chunk = stream.subspan(pos, std::min(size, stream.size() - pos));
        for (auto& received : analysis.analysis(chunk))
            out.push_back(std::move(received));
        require(analysis.pendingSize() < kLargestFrame);
        pos += chunk.size();
    }
    return out;
}

}  // namespace

// Input: one byte n (taken modulo 16), then n chunk sizes (each byte + 1, used in turn), then the stream.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::span<const std::uint8_t> input(data, size);
    const std::size_t cutCount = std::min<std::size_t>(input[0] % 16, size - 1);
    const auto cuts = input.subspan(1, cutCount);
    const auto stream = input.subspan(1 + cutCount);

    z83::SerialAnalysis chunked;
    z83::SerialAnalysis whole;
    const auto fromChunks = feed(chunked, stream, cuts);
    const auto fromWhole = feed(whole, stream, {});
    require(fromChunks == fromWhole && chunked.pendingSize() == whole.pendingSize());

    for (const auto& received : fromChunks) {
        const auto* info = std::get_if<z83::CommandInfo>(&received);
        if (!info)
            continue;
        require(!info->data || !info->data->empty());  // an empty payload is reported as none
        const std::span<const std::uint8_t> payload =
            info->data ? std::span<const std::uint8_t>(*info->data) : std::span<const std::uint8_t>();
        const auto frame =
            z83::CommandBuilder::buildCommand(info->moduleAddress, info->regAddress, info->readWrite, payload);
        require(frame.size() == payload.size() + 8 && frame.size() <= kLargestFrame);
        // Rebuilt with its checksum, the frame must be bytes the stream holds.
        require(std::search(stream.begin(), stream.end(), frame.begin(), frame.end()) != stream.end());
    }
    return 0;
}
