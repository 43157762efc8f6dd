#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dsp_panel {

// The single-value records from the host. Each value must be a text; fromJson throws DecodeError otherwise.

struct EqBypassed {
    std::int64_t eqBypassed = 0;  // 1 = bypassed
    static EqBypassed fromJson(std::string_view text);
};

// The connection as the screen shows it; the numbers are those of the record's JSON.
enum class ConnectionStatus : std::int64_t {
    NotConnected = 0,
    Connecting = 1,
    Connected = 2,
    Closed = 3,  // not connected, after a close or a removal
    Disconnecting = 4,
};

struct DeviceStatus {
    std::int64_t deviceStatus = 0;  // a ConnectionStatus
    static DeviceStatus fromJson(std::string_view text);
};

// A connection problem with one port, on the connect-status channel: {"code":"4","port":"/dev/ttyUSB0"}.
struct PortProblem {
    static constexpr std::int64_t kDeviceNotAnswering = 3;
    static constexpr std::int64_t kPermissionDenied = 4;
    static constexpr std::int64_t kBusy = 5;

    std::int64_t code = 0;
    std::string port;
    static PortProblem fromJson(std::string_view text);
};

// What the link is doing, for the window's status line: {"state":"connected","port":"/dev/ttyUSB0",
// "simulator":"0","retry":"2"}; "searching" adds "patterns" (the port names looked for).
struct LinkStatus {
    enum class State {
        unknown,
        searching,
        greeting,
        connected,
        noSuchPort,
        permission,
        busy,
        notAnswering,
        lost,
        unreadable,
        disconnected
    };
    State state = State::unknown;
    std::string port;
    std::string patterns;
    bool simulator = false;
    std::int64_t retrySeconds = 0;
    static LinkStatus fromJson(std::string_view text);
    friend bool operator==(const LinkStatus&, const LinkStatus&) = default;
};

struct Volume {
    double volume = 0.0;  // dB
    static Volume fromJson(std::string_view text);
};

struct Presets {
    int presets = -1;  // preset number, -1 = none known
    static Presets fromJson(std::string_view text);
};

}  // namespace dsp_panel
