#pragma once

#include <string>
#include <vector>

#include "measure/AudioBackend.h"

namespace z83::measure {

class PipeWireConnection;

// A node as the server describes it, with what a stream needs to match its channels.
struct ServerNode {
    AudioNode node;
    std::vector<std::string> positions;  // the channels' positions ("FL", "FR", "MONO"); empty when unsaid
};

struct ServerNodes {
    std::vector<ServerNode> outputs;  // media.class Audio/Sink (and Audio/Duplex)
    std::vector<ServerNode> inputs;   // media.class Audio/Source (and Audio/Source/Virtual, Audio/Duplex)
};

// With the connection's lock held: the server's outputs and inputs, in the order the server made
// them, the defaults marked.
[[nodiscard]] ServerNodes readNodes(PipeWireConnection& connection);

// The node a request names: `wanted` is a node name, else a description (exactly, else ignoring
// case when only one matches); empty names the default. AudioError (noSuchNode) names what is there.
// `kind` is "output" or "input", for the reason.
[[nodiscard]] const ServerNode& findNode(const std::vector<ServerNode>& nodes, const std::string& wanted,
                                         const std::string& kind);

// The items of a list the server writes as text: "[ FL FR ]", "FL,FR" and "FL FR" alike.
[[nodiscard]] std::vector<std::string> listItems(const std::string& text);

}  // namespace z83::measure
