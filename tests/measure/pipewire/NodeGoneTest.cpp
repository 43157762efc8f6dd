// A node that goes away while a measurement runs ends it at once with its reason, instead of leaving
// it waiting. Its own test program, so it has a server of its own (scripts/audio-server) to break.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "measure/pipewire/PipeWireBackend.h"

namespace z83::measure {
namespace {

constexpr int kRate = 48000;

// What `pw-cli ls Node` prints: "id 35, type PipeWire:Interface:Node/3" and then the node's properties.
std::string nodeListing() {
    std::string text;
    if (std::FILE* listing = popen("pw-cli ls Node", "r")) {
        char buffer[4096];
        for (std::size_t read = 0; (read = std::fread(buffer, 1, sizeof buffer, listing)) > 0;)
            text.append(buffer, read);
        pclose(listing);
    }
    return text;
}

std::optional<int> idOfNode(const std::string& listing, const std::string& name) {
    std::optional<int> id;
    std::size_t line = 0;
    while (line < listing.size()) {
        const std::size_t end = std::min(listing.find('\n', line), listing.size());
        const std::string text = listing.substr(line, end - line);
        if (const auto at = text.find("id "); at != std::string::npos && text.find("type ") != std::string::npos)
            id = std::atoi(text.c_str() + at + 3);
        if (text.find("node.name = \"" + name + "\"") != std::string::npos)
            return id;
        line = end + 1;
    }
    return std::nullopt;
}

TEST(NodeGone, TheInputGoingAwayStopsTheMeasurementWithItsReason) {
    const std::vector<float> signal(static_cast<std::size_t>(kRate) * 30, 0.0F);
    PlayRecordRequest request;
    request.output = "z83-test-cable-sink";
    request.input = "z83-test-cable-source";
    request.rate = kRate;
    request.signal = signal;
    // Once the measurement's capture stream is in the graph, the cable's source is destroyed.
    std::jthread breaker([] {
        for (int attempt = 0; attempt < 200; ++attempt) {
            const std::string listing = nodeListing();
            const auto source = idOfNode(listing, "z83-test-cable-source");
            if (source && idOfNode(listing, "z83-measure-capture")) {
                std::system(("pw-cli destroy " + std::to_string(*source) + " >/dev/null").c_str());
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    try {
        (void)PipeWireBackend().playAndRecord(request, {});
        FAIL() << "the run should have stopped";
    } catch (const AudioError& error) {
        EXPECT_EQ(error.kind(), AudioError::Kind::stopped);
        // The cable is one module: its source going takes its sink along, and whichever stream hears of
        // it first is the reason given.
        const std::string message = error.what();
        EXPECT_TRUE(message.find("The input \"z83-test-cable-source\"") != std::string::npos ||
                    message.find("The output \"z83-test-cable-sink\" failed: it went away") != std::string::npos)
            << message;
    }
}

}  // namespace
}  // namespace z83::measure
