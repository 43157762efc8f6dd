// z83-sim: the Z83 device simulator on a pseudo-terminal, for scripts, tests and benches.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <pthread.h>
#include <sstream>
#include <string>
#include <variant>

#include "measure/AudioBackend.h"
#include "sim/Simulator.h"
#include "sim/audio/RoomText.h"
#include "sim/audio/SimulatorSound.h"
#include "sim/audio/pipewire/SimulatorNode.h"

namespace {

// Goes to standard output for --help and to standard error after a usage error. The options are
// matched one by one in main(), so a change there needs one here too.
constexpr const char* kUsage = R"(Usage: z83-sim [options]

Simulates the Z83 DSP on a pseudo-terminal. Prints the terminal's path (the port to open) on
the first line of standard output and answers until it is killed (SIGINT or SIGTERM).

Options:
  --chunks N[,N...]     cut every answer into chunks of these sizes, used in turn
  --random-chunks SEED  cut answers into chunks of random sizes (1 to --max-chunk), seeded
  --max-chunk N         largest random chunk (default 16)
  --baud RATE           pace the output at RATE bits a second, 10 bits a byte (default: unpaced)
  --delay MS            answer every command MS milliseconds late
  --drop N              do not answer the first N commands
  --corrupt             flip one byte of the first answer
  --verbose             write the protocol's log lines (frames built and decoded) to standard error
  --audio               also offer the sink and source "Z83 simulator" on the audio server (PipeWire):
                        what is played into the sink comes out of the source as the device's bands,
                        pass flag and volume make it; the second line of standard output says so
  --room TEXT           with --audio, a room after the device: sections and delays separated by ";",
                        e.g. "peaking 63 10 4; lowshelf 300 -4 1; delay 2.5" (Hz, dB, Q; ms)
  --help                show this text
)";

std::optional<unsigned long> number(const char* text) {
    char* end = nullptr;
    // strtoul sets errno on overflow but does not clear it on success, so an old value would look
    // like a failure. The checks below also refuse an empty text and trailing characters such as
    // "5x".
    errno = 0;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0')
        return std::nullopt;
    return value;
}

int usageError(const std::string& message) {
    std::cerr << "z83-sim: " << message << "\n\n" << kUsage;
    // The exit status for a bad command line; a refusal by the audio server gives 3 instead.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    z83::sim::SimulatorOptions options;
    unsigned long drops = 0;
    unsigned long delayMs = 0;
    bool corrupt = false;
    bool verbose = false;
    bool audio = false;
    std::string roomText;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help") {
            std::cout << kUsage;
            return 0;
        }
        if (option == "--corrupt") {
            corrupt = true;
            continue;
        }
        if (option == "--verbose") {
            verbose = true;
            continue;
        }
        if (option == "--audio") {
            audio = true;
            continue;
        }
        // As the last argument, --room fails this test and ends in the missing value error below.
        if (option == "--room" && i + 1 < argc) {
            roomText = argv[++i];
            continue;
        }
        // Whatever gets this far is taken to need a value, even before its name is known.
        if (i + 1 >= argc)
            return usageError("missing value for " + option);
        const char* value = argv[++i];
        if (option == "--chunks") {
            std::stringstream list(value);
            // "3,5" gives the sizes 3 and 5; an empty item, as in "3,,5", is refused. A second
            // --chunks adds to the list, while for the options below the last one given wins.
            for (std::string item; std::getline(list, item, ',');) {
                const auto size = number(item.c_str());
                if (!size || *size == 0)
                    return usageError("bad chunk size: " + item);
                options.chunkSizes.push_back(*size);
            }
            continue;
        }
        const auto parsed = number(value);
        if (!parsed)
            return usageError("bad number for " + option + ": " + value);
        if (option == "--random-chunks")
            options.randomChunkSeed = static_cast<std::uint32_t>(*parsed);
        else if (option == "--max-chunk" && *parsed > 0)
            options.maxRandomChunk = *parsed;
        else if (option == "--baud")
            options.baudRate = static_cast<int>(*parsed);
        else if (option == "--delay")
            delayMs = *parsed;
        else if (option == "--drop")
            drops = *parsed;
        else
            return usageError("unknown option " + option);
    }

    options.logFrames = verbose;
    z83::sim::Simulator simulator(options);
    // Faults and the delay are set before start(), so the first command to arrive already meets
    // them.
    if (drops > 0)
        simulator.dropNextAnswers(static_cast<int>(drops));
    if (corrupt)
        simulator.corruptNextAnswer();
    simulator.setAnswerDelay(std::chrono::milliseconds(delayMs));
    // Blocked before the simulator's thread starts, so only sigwait below takes them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask. A signal that arrives during the start-up stays pending until
    // sigwait takes it, so the orderly shutdown below still runs.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Read before start(), so a bad text ends the program before a path is printed. Without --room
    // the text is empty and gives an empty room.
    const auto room = z83::sim::readRoom(roomText, z83::sim::SimulatorNode::kRate);
    if (const auto* error = std::get_if<std::string>(&room))
        return usageError(*error);
    // endl flushes, so a script reading through a pipe gets the path at once.
    std::cout << simulator.start() << std::endl;
    z83::sim::SimulatorSound sound(z83::sim::SimulatorNode::kRate);
    std::unique_ptr<z83::sim::SimulatorNode> node;
    if (audio) {
        sound.setRoom(std::get<z83::sim::Room>(room));
        // Setting the listener calls it once, so the sound has the current registers before the
        // node exists.
        simulator.setRegisterListener([&sound](const z83::sim::RegisterModel& registers) { sound.follow(registers); });
        try {
            node = std::make_unique<z83::sim::SimulatorNode>(sound);
        } catch (const z83::measure::AudioError& error) {
            std::cerr << "z83-sim: " << error.what() << "\n";
            // The listener refers to sound, which is destroyed before simulator because it is
            // declared later; the simulator's thread must have ended by then.
            simulator.stop();
            return 3;
        }
        std::cout << "audio: " << z83::sim::SimulatorNode::kDescription << std::endl;
    }
    int received = 0;
    sigwait(&stopSignals, &received);
    // The order matters: the node plays through sound, so it goes first; then the listener that
    // refers to sound is taken away, and last the simulator's thread ends.
    node.reset();
    simulator.setRegisterListener({});
    simulator.stop();
    return 0;
}
