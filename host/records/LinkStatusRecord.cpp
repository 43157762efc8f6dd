/*
 * Writes a link status record as the JSON text the window reads. The state becomes a fixed word,
 * the flag and the retry count become strings, and the members go to recordJsonString in the order
 * listed here.
 */
#include "host/records/LinkStatusRecord.h"

#include <utility>

#include "host/records/RecordJson.h"

namespace z83 {

const char* linkStateName(LinkState state) {
    switch (state) {
    case LinkState::Searching:
        return "searching";
    case LinkState::Greeting:
        return "greeting";
    case LinkState::Connected:
        return "connected";
    case LinkState::NoSuchPort:
        return "no_such_port";
    case LinkState::Permission:
        return "permission";
    case LinkState::Busy:
        return "busy";
    case LinkState::NotAnswering:
        return "not_answering";
    case LinkState::Lost:
        return "lost";
    case LinkState::Unreadable:
        return "unreadable";
    case LinkState::Disconnected:
        // Leaves the switch for the return below, which also serves a number outside the
        // enumeration.
        break;
    }
    return "disconnected";
}

std::string LinkStatusRecord::toJsonString() const {
    std::vector<std::pair<const char*, std::string>> members{
        {"state", linkStateName(state)},
        {"port", port},
        {"simulator", simulator ? "1" : "0"},
        {"retry", intText(retrySeconds)},
    };
    // In other states the key is left out, even when patterns holds names; searching with none
    // gives it an empty text.
    if (state == LinkState::Searching) {
        std::string joined;
        for (const auto& pattern : patterns)
            joined += (joined.empty() ? "" : ", ") + pattern;
        members.emplace_back("patterns", std::move(joined));
    }
    return recordJsonString(members);
}

}  // namespace z83
