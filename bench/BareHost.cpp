/*
 * Replays a list of frames over one blocking descriptor: for each, it sleeps the frame's wire
 * time, writes it whole, then reads until the confirmation token appears. The descriptor and the
 * stream analyser last as long as the object, while the byte count starts again with each
 * exchange. A failed open, write or read ends the process through fail().
 */
#include "bench/BareHost.h"

#include <chrono>
#include <thread>
#include <variant>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "bench/BenchOutput.h"
#include "bench/LineTap.h"

namespace z83::bench {

BareHost::BareHost(const std::string& terminalPath) {
    fd_ = ::open(terminalPath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0)
        fail("the bare host cannot open the terminal");
}

BareHost::~BareHost() {
    ::close(fd_);
}

double BareHost::exchange(const std::vector<Bytes>& frames) {
    bytesCrossed_ = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const Bytes& frame : frames) {
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(wireMilliseconds(frame.size())));
        if (::write(fd_, frame.data(), frame.size()) != static_cast<ssize_t>(frame.size()))
            fail("the bare host could not write a frame");
        bytesCrossed_ += frame.size();
        awaitConfirmation();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BareHost::awaitConfirmation() {
    // The limit applies to each poll, not to the whole answer, so a long answer in many pieces may
    // take longer in all provided no single gap reaches five seconds.
    constexpr int kPatienceMs = 5000;
    std::uint8_t buffer[256];
    for (;;) {
        pollfd readable{fd_, POLLIN, 0};
        if (::poll(&readable, 1, kPatienceMs) <= 0)
            fail("the simulator did not answer the bare host");
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n <= 0)
            fail("the bare host's terminal closed");
        bytesCrossed_ += static_cast<std::size_t>(n);
        for (const auto& item : stream_.analysis({buffer, static_cast<std::size_t>(n)}))
            if (std::holds_alternative<FeBbToken>(item))
                return;  // the device sends nothing after the FE BB until the next frame
    }
}

}  // namespace z83::bench
