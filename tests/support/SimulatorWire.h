/*
 * Drives a simulator's terminal directly from a test and makes sounds to send to it. Every frame
 * goes through one blocking write that waits for the answer and checks it, so frames go out one at
 * a time and in order. Loading and storing a sound are sequences of such writes.
 */
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/protocol/CommandBuilder.h"
#include "host/protocol/ValueTables.h"
#include "sim/RegisterModel.h"

namespace testsupport {

using Bytes = std::vector<std::uint8_t>;
using Sound = z83::sim::Sound;

// The host's end of the simulator's terminal without the link: frames out, each confirmation read.
class Wire {
public:
    // O_NOCTTY keeps the terminal from becoming the process's controlling one. A failed open
    // leaves -1, which the destructor skips.
    explicit Wire(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC)) {}
    ~Wire() {
        if (fd_ >= 0)
            ::close(fd_);
    }

    void write(const Bytes& frame) {
        ASSERT_EQ(::write(fd_, frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
        Bytes answer;
        // The two bytes may arrive in separate reads, so they are gathered first. A surplus byte
        // makes the comparison below fail.
        while (answer.size() < 2) {
            pollfd readable{fd_, POLLIN, 0};
            ASSERT_GT(poll(&readable, 1, 2000), 0) << "no confirmation";
            std::uint8_t buffer[16];
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            ASSERT_GT(n, 0);
            answer.insert(answer.end(), buffer, buffer + n);
        }
        ASSERT_EQ(answer, (Bytes{0xFE, 0xBB}));
    }

    // Switches to `preset` and writes every register of `sound` (the volume is the device's).
    void load(int preset, const Sound& sound) {
        write(z83::CommandBuilder::setPresetsCommand(preset));
        for (int b = 0; b < z83::sim::kBandCount; ++b) {
            const auto& band = sound.bands[static_cast<std::size_t>(b)];
            write(z83::CommandBuilder::setEqCommand(
                z83::ValueTables::buildEqBandPayload(b, band.type, band.freq, band.gain, band.q, band.s)));
        }
        write(z83::CommandBuilder::setEqBypassCommand(sound.pass));
        // Registers count from 1 and the array from 0: register 1 takes dynamics[0].
        for (int reg = 1; reg < z83::sim::kExtensionRegisterCount; ++reg)
            write(z83::CommandBuilder::setDrcdreCommand(sound.dynamics[static_cast<std::size_t>(reg - 1)], reg));
    }

    void store(int preset, const Sound& sound) {
        load(preset, sound);
        write(z83::CommandBuilder::savePresetsCommand(preset));
    }

private:
    int fd_;
};

// A sound of its own for every `salt`, within the device's tables.
Sound soundSalted(int salt) {
    Sound sound;
    for (int b = 0; b < z83::sim::kBandCount; ++b) {
        // The remainders keep each value in its range: salt 2 and band 1 give 0, 35, 17, 3 and 3.
        sound.bands[static_cast<std::size_t>(b)] = {
            static_cast<std::uint16_t>((salt + b) % 3), static_cast<std::uint16_t>((salt * 11 + b * 13) % 362),
            static_cast<std::uint16_t>((salt * 7 + b * 3) % 181), static_cast<std::uint16_t>((salt + b) % 101),
            static_cast<std::uint16_t>((salt + b) % 25)};
    }
    sound.pass = static_cast<std::uint16_t>(salt % 2);
    for (std::size_t r = 0; r < sound.dynamics.size(); ++r)
        sound.dynamics[r] = static_cast<std::uint16_t>((salt * 3 + static_cast<int>(r)) % 31);
    return sound;
}

}  // namespace testsupport
