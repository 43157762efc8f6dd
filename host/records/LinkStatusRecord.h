#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace z83 {

// What the link is doing, as the window says it.
enum class LinkState {
    Searching,     // no port chosen yet
    Greeting,      // the port is open, the greeting not yet confirmed
    Connected,     // the device confirmed the greeting
    NoSuchPort,    // the port given by path does not exist
    Permission,    // the user may not open the port
    Busy,          // another program holds the port
    NotAnswering,  // the port opened but the greeting was never confirmed
    Lost,          // the device went away after being connected; searched for again
    Unreadable,    // the device confirms, but no download answer could be decoded, asked again
    Disconnected,  // the user disconnected
};

// The link status for the window: {"state":"connected","port":"/dev/ttyUSB0","simulator":"0","retry":"2"},
// with "patterns" (the port names searched for, as "ttyUSB*, ttyACM*") added while searching.
struct LinkStatusRecord {
    LinkState state = LinkState::Searching;
    std::string port;                   // empty when no port is chosen
    bool simulator = false;             // the port is the built-in simulator's
    std::int32_t retrySeconds = 0;      // the search's later back-off
    std::vector<std::string> patterns;  // written only while searching

    std::string toJsonString() const;
    friend bool operator==(const LinkStatusRecord&, const LinkStatusRecord&) = default;
};

// The record's word for `state` ("searching", "no_such_port", ...).
const char* linkStateName(LinkState state);

}  // namespace z83
