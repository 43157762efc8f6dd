#pragma once

#include "measure/Reason.h"

#include <cstddef>
#include <span>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace z83::measure {

// One node of the audio server that a measurement can play to (an output) or record from (an input).
struct AudioNode {
    std::string name;         // the server's node name, stable across runs ("alsa_output.usb-...")
    std::string description;  // what the desktop shows ("USB Audio Analog Stereo")
    int channels = 0;         // 0 when the node does not say
    bool isDefault = false;   // the desktop's default output or input
};

struct AudioNodes {
    std::vector<AudioNode> outputs;
    std::vector<AudioNode> inputs;
};

// Which channel of a stereo node plays the signal and is recorded. A mono node plays and records
// its one channel whichever is asked; `both` plays the signal on every channel and records their mean.
enum class AudioChannel { left, right, both };

// One run: play `signal` to an output and record an input in the same graph cycles.
struct PlayRecordRequest {
    std::string output;  // a node name or description; empty: the default output
    std::string input;   // likewise, the default input
    AudioChannel channel = AudioChannel::both;
    int rate = 0;  // the rate of `signal` and of the recording; from AudioBackend::rate
    // The caller keeps these samples alive until playAndRecord returns; the backend only reads them.
    std::span<const float> signal;
    // The recording starts in the cycle that plays the signal's first sample and goes on this many
    // frames after its last one: it must hold the path's latency (tens of milliseconds, different in
    // every run) and the response's decay.
    std::size_t tailFrames = 0;
};

struct Recording {
    int rate = 0;
    std::vector<float> samples;  // signal.size() + tailFrames frames of the chosen channel
    AudioNode output;            // the nodes the request resolved to
    AudioNode input;
};

// Why a backend could not do what was asked: its reason for the user, and `what()` that reason in English.
class AudioError : public std::runtime_error {
public:
    enum class Kind {
        noServer,    // no audio server answers
        noSuchNode,  // the output or input named is not there (or is not of that kind)
        stopped,     // the server, a node or the stream stopped or never started in time
        cancelled,   // the caller's stop token was asked to stop
    };
    AudioError(Kind kind, Reason reason)
        : std::runtime_error(englishText(reason)), kind_(kind), reason_(std::move(reason)) {}
    [[nodiscard]] Kind kind() const { return kind_; }
    [[nodiscard]] const Reason& reason() const { return reason_; }

private:
    Kind kind_;
    Reason reason_;
};

// The audio server as a measurement needs it. Each call connects, does its work and leaves the
// server; nothing the backend hands out points into it. Calls may take seconds and block the calling
// thread (never a GUI thread), every wait bounded; one call at a time per backend. Failures throw
// AudioError.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    [[nodiscard]] virtual AudioNodes nodes() = 0;
    // The rate a measurement runs at: the graph's, 48 kHz when it allows that.
    [[nodiscard]] virtual int rate() = 0;
    // Stops with AudioError::Kind::cancelled soon after `stop` is asked.
    [[nodiscard]] virtual Recording playAndRecord(const PlayRecordRequest& request, std::stop_token stop) = 0;
};

}  // namespace z83::measure
