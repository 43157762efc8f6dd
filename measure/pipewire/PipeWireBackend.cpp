/*
 * Answers the three questions of a measurement, which devices exist, which rate to use and what a
 * played signal sounds like at the input, over a fresh connection per call. Each call connects,
 * takes the connection's lock and holds it until it returns; waits inside give the lock up so that
 * events can arrive.
 */
#include "measure/pipewire/PipeWireBackend.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string_view>

#include "measure/pipewire/PipeWireNodes.h"
#include "measure/pipewire/PlayRecordStreams.h"

namespace z83::measure {

namespace {

constexpr int kPreferredRate = 48000;

std::vector<AudioNode> plain(const std::vector<ServerNode>& nodes) {
    std::vector<AudioNode> result;
    result.reserve(nodes.size());
    for (const ServerNode& node : nodes)
        result.push_back(node.node);
    return result;
}

// Reads the leading digits: "48000" gives 48000, while text that does not start with a number
// leaves 0, which `graphRate` takes as no rate.
int number(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The graph's rate: 48 kHz when the server allows it ("default.clock.allowed-rates = [ 44100 48000 ]"),
// else the rate it runs at.
int graphRate(const std::map<std::string, std::string>& server) {
    const auto allowed = server.find("default.clock.allowed-rates");
    if (allowed != server.end()) {
        for (const std::string& rate : listItems(allowed->second)) {
            if (number(rate) == kPreferredRate)
                return kPreferredRate;
        }
    }
    const auto rate = server.find("default.clock.rate");
    const int running = rate == server.end() ? 0 : number(rate->second);
    // A missing, unreadable or zero rate falls back to 48000; a server that allows just 44100 and
    // runs at it gives 44100.
    return running > 0 ? running : kPreferredRate;
}

}  // namespace

AudioNodes PipeWireBackend::nodes() {
    PipeWireConnection connection(timeouts_);
    // Declared after the connection, so the lock is released before the connection's destructor
    // stops the loop, which must not be done with the lock held.
    const auto held = connection.lock();
    const ServerNodes found = readNodes(connection);
    return {plain(found.outputs), plain(found.inputs)};
}

int PipeWireBackend::rate() {
    const PipeWireConnection connection(timeouts_);
    const auto held = connection.lock();
    return graphRate(connection.serverProperties());
}

Recording PipeWireBackend::playAndRecord(const PlayRecordRequest& request, std::stop_token stop) {
    if (request.rate <= 0)
        throw std::invalid_argument("a recording needs the rate of its signal (AudioBackend::rate)");
    PipeWireConnection connection(timeouts_);
    const auto held = connection.lock();
    const ServerNodes found = readNodes(connection);
    Recording recording;
    // Both references point into `found`, which therefore has to stay unchanged while they are
    // used.
    const ServerNode& output = findNode(found.outputs, request.output, "output");
    const ServerNode& input = findNode(found.inputs, request.input, "input");
    recording.output = output.node;
    recording.input = input.node;
    recording.rate = request.rate;
    // Made last and so destroyed first, while the lock is still held and the connection still
    // exists.
    PlayRecordStreams streams(connection, output, input, request);
    recording.samples = streams.run(stop);
    return recording;
}

}  // namespace z83::measure
