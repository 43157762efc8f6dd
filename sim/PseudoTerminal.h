#pragma once

#include <string>

namespace z83::sim {

// The device's end of a pseudo-terminal. The slave's path is what the host opens as its serial
// port. A slave descriptor is kept open here as well, so the host can close and re-open the
// port without the master seeing a hang-up; close() ends both, as pulling the device does.
class PseudoTerminal {
public:
    PseudoTerminal();  // throws std::system_error when no terminal can be made
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int masterFd() const { return master_; }
    const std::string& slavePath() const { return slavePath_; }
    bool isOpen() const { return master_ >= 0; }
    void close();

private:
    int master_ = -1;
    int heldSlave_ = -1;
    std::string slavePath_;
};

}  // namespace z83::sim
