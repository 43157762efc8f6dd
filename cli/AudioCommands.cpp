#include "cli/AudioCommands.h"

#include <algorithm>

#include "measure/pipewire/PipeWireBackend.h"

namespace z83::cli {

namespace {

using measure::AudioError;
using measure::AudioNode;

int exitCodeOf(AudioError::Kind kind) {
    switch (kind) {
    case AudioError::Kind::noServer:
        return kExitNoAudioServer;
    case AudioError::Kind::noSuchNode:
        return kExitNoSuchNode;
    case AudioError::Kind::cancelled:
        return kExitCancelled;
    case AudioError::Kind::stopped:
        break;
    }
    return kExitMeasureFailed;
}

std::string channelsText(int channels) {
    switch (channels) {
    case 0:
        return "";
    case 1:
        return "mono";
    case 2:
        return "stereo";
    default:
        return std::to_string(channels) + " ch";
    }
}

// One node a line: "*" before the default, then the name, the channels and the description in columns.
void printNodes(const char* heading, const std::vector<AudioNode>& nodes, std::ostream& out) {
    out << heading << ":\n";
    if (nodes.empty()) {
        out << "  (none)\n";
        return;
    }
    std::size_t nameWidth = 0;
    std::size_t channelsWidth = 0;
    for (const AudioNode& node : nodes) {
        nameWidth = std::max(nameWidth, node.name.size());
        channelsWidth = std::max(channelsWidth, channelsText(node.channels).size());
    }
    const auto padded = [](const std::string& text, std::size_t width) {
        return text + std::string(width - text.size() + 2, ' ');
    };
    for (const AudioNode& node : nodes)
        out << (node.isDefault ? "* " : "  ") << padded(node.name, nameWidth)
            << padded(channelsText(node.channels), channelsWidth) << node.description << "\n";
}

}  // namespace

Plan audioDevicesCommand(const CommandInput& input) {
    if (input.args.size() != 1)
        throw BadArgument{"unexpected argument '" + input.args[1] + "'"};
    measure::AudioNodes nodes;
    try {
        nodes = measure::PipeWireBackend().nodes();
    } catch (const AudioError& error) {
        throw CommandFailure{exitCodeOf(error.kind()), error.what()};
    }
    printNodes("Outputs", nodes.outputs, input.out);
    printNodes("Inputs", nodes.inputs, input.out);
    input.out << "(* the default)\n";
    return {.exitCode = kExitOk};
}

}  // namespace z83::cli
