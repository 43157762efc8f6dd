#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace z83 {

class DeviceWriter;
class SerialProvider;

// The device's last download answers as it sent them, and how many of each have arrived.
struct DownloadAnswers {
    std::string port;
    // The payloads of the last equaliser and extension answers.
    std::vector<std::uint8_t> eqBlock;
    std::vector<std::uint8_t> extensionBlock;
    std::optional<int> preset;
    std::uint64_t eqAnswers = 0;
    std::uint64_t extensionAnswers = 0;
    std::uint64_t presetAnswers = 0;
};

// Why the link could not do a transfer's step; `code` is one of the connection codes (ConnectCodes.h),
// a port error (100 and above), kLinkTimedOut or kPresetNotSwitched.
struct LinkProblem {
    int code = 0;
    std::string port;
};

// The device gave no sign within the link's patience (connected, but a download or a write never came
// back, and the link did not give up by itself).
inline constexpr int kLinkTimedOut = -1;
// The device answered a preset switch, but with another preset than the one asked for.
inline constexpr int kPresetNotSwitched = -2;

// A link that a backup or restore drives step by step from a thread of its own: it writes, asks for
// downloads and waits for the device.
class TransferLink {
public:
    virtual ~TransferLink() = default;

    virtual DownloadAnswers answers() const = 0;
    // Waits until every write and download asked for so far has been answered or given up; a problem
    // when a write was not confirmed or the wait ran out.
    virtual std::optional<LinkProblem> settle() = 0;
    // Asks for the three downloads again; settle() waits for them.
    virtual void download() = 0;
    // The device's writes with device indices as they are.
    virtual DeviceWriter& writer() = 0;
};

// settle() over one link: the provider's queue, at most `patience`; `port` names the port in a problem. Only
// writes beyond the `unconfirmedBefore` that the link had already lost when the transfer began (to an earlier
// disconnection, in a program that ran for a while) count against it.
std::optional<LinkProblem> settleWrites(SerialProvider& provider, std::chrono::milliseconds patience,
                                        const std::string& port, std::uint64_t unconfirmedBefore = 0);

}  // namespace z83
