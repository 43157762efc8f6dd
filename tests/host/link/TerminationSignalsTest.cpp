// SIGTERM and SIGINT caught as a byte on a pipe, and the handlers they replaced given back.
#include <gtest/gtest.h>

#include <poll.h>

#include <csignal>

#include "host/link/TerminationSignals.h"

namespace {

bool readable(int fd) {
    // The zero timeout makes poll answer at once, so an empty pipe gives 0 and the function
    // returns false instead of blocking the test.
    pollfd watched{fd, POLLIN, 0};
    return ::poll(&watched, 1, 0) == 1;
}

TEST(TerminationSignals, EachSignalIsTakenOnceFromThePipeAndThePreviousHandlersComeBack) {
    struct sigaction before {};
    // A null new action only reads the current handler and changes nothing.
    sigaction(SIGTERM, nullptr, &before);
    for (const int number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(number);
        // Built anew in each pass, so its destructor has run before the next signal and before the
        // final handler is read.
        z83::TerminationSignals signals;
        EXPECT_FALSE(readable(signals.readFd()));
        EXPECT_FALSE(signals.take());
        ASSERT_EQ(std::raise(number), 0) << "the process is still here: the handler took it";
        EXPECT_TRUE(readable(signals.readFd()));
        EXPECT_EQ(signals.take(), number);
        EXPECT_FALSE(signals.take());
    }
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
