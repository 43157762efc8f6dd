/*
 * Makes a pseudo-terminal pair with a raw slave and a non-blocking master. A descriptor of -1
 * means closed, so close() can be repeated and the destructor can call it at any time.
 */
#include "sim/PseudoTerminal.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace z83::sim {

namespace {

[[noreturn]] void fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

PseudoTerminal::PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0)
        fail("posix_openpt");
    if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
        // close() may change errno, which fail() puts into the exception.
        const int error = errno;
        // The destructor does not run when a constructor throws, so each failure path closes what
        // is open.
        close();
        errno = error;
        fail("grantpt/unlockpt");
    }
    char name[128];
    if (ptsname_r(master_, name, sizeof name) != 0) {
        close();
        fail("ptsname_r");
    }
    slavePath_ = name;
    heldSlave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (heldSlave_ < 0) {
        close();
        fail("open slave");
    }
    // Raw line: no echo of the host's frames back to the device, no byte translation.
    termios settings{};
    tcgetattr(heldSlave_, &settings);
    cfmakeraw(&settings);
    tcsetattr(heldSlave_, TCSANOW, &settings);
    const int flags = fcntl(master_, F_GETFL);
    // With a full buffer, a write to the master now returns EAGAIN instead of blocking.
    fcntl(master_, F_SETFL, flags | O_NONBLOCK);
}

PseudoTerminal::~PseudoTerminal() {
    close();
}

void PseudoTerminal::close() {
    if (heldSlave_ >= 0)
        ::close(heldSlave_);
    if (master_ >= 0)
        ::close(master_);
    heldSlave_ = -1;
    master_ = -1;
}

}  // namespace z83::sim
