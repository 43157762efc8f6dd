#pragma once

#include "sim/audio/SimulatorSound.h"

#include <string>
#include <string_view>
#include <variant>

namespace z83::sim {

// Reads a room as a person writes it on the command line: sections and a delay separated by ";",
// each a kind and its numbers, the frequency in Hz and the gain in dB, numbers with "." whatever the
// locale: "peaking 1000 6 4; lowshelf 80 -6 0.7; delay 2.5". The kinds: peaking FREQ GAIN Q,
// lowshelf FREQ GAIN Q, highshelf FREQ GAIN Q, lowpass FREQ Q, highpass FREQ Q, notch FREQ Q,
// delay MILLISECONDS. The answer is the room, or why the text is not one.
std::variant<Room, std::string> readRoom(std::string_view text, double sampleRate);

}  // namespace z83::sim
