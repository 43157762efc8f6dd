#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/protocol/Bytes.h"

namespace z83 {

// One decoded device frame.
struct CommandInfo {
    std::uint8_t readWrite = 0;
    std::uint8_t moduleAddress = 0;
    std::uint8_t regAddress = 0;
    std::optional<Bytes> data;  // the payload; absent when the frame carried none

    // "\nModule : %@ \n\t -Reg : %@ \n\t -PayLoad : %@" to the diagnostic log.
    void print() const;
    // The record as one text, for log lines: code, module, register and payload.
    std::string description() const;

    static std::string moduleName(int module);
    static std::string systemRegName(int reg);
    static std::string eqRegName(int reg);
    static std::string extensionRegName(int reg);
    // The register text of the given module, "Unknown" for an unknown module.
    static std::string regName(int module, int reg);

    friend bool operator==(const CommandInfo&, const CommandInfo&) = default;
};

}  // namespace z83
