/*
 * Turns the module and register numbers of a decoded frame into readable log texts. Each module
 * has its own table of register names, because a register number has a meaning only within its
 * module. The instance methods join these names, or the raw numbers, with the payload in
 * hexadecimal.
 */
#include "host/protocol/CommandInfo.h"

#include <algorithm>
#include <span>
#include <utility>

#include "host/protocol/Log.h"
#include "host/protocol/Registers.h"

namespace z83 {
namespace {

using NameEntry = std::pair<int, const char*>;

// Scans from the front, so a table needs no order, and if a key stood twice the first entry would
// win. A key without an entry gives "Unknown".
std::string lookUp(std::span<const NameEntry> names, int key) {
    const auto found = std::ranges::find(names, key, &NameEntry::first);
    return found == names.end() ? "Unknown" : found->second;
}

constexpr NameEntry kModuleNames[] = {
    {0x00, "System Module(0x00)"},
    {0x01, "Eq Module(0x01)"},
    {0x02, "Extension Module(0x02)"},
};

constexpr NameEntry kSystemRegNames[] = {
    {0x00, "Reg Name(0x00)"},          {0x01, "Reg Device Save(0x01)"},     {0x02, "Reg Device(0x02)"},
    {0x0F, "Reg Device Upload(0x0f)"}, {0x10, "Reg Device Download(0x10)"}, {0x30, "Reg Device Status(0x30)"},
    {0x40, "Reg Device Id(0x40)"},     {0x50, "Reg Device Model(0x50)"},
};

constexpr NameEntry kEqRegNames[] = {
    {0x00, "Reg Eq Index(0x00)"},
    {0x01, "Req Eq Pass(0x001)"},
};

constexpr NameEntry kExtensionRegNames[] = {
    {0x00, "Reg Volume(0x00)"},
    {0x01, "Reg DRCDRE ATTACH(0x01)"},
    {0x02, "Reg DRCDRE RELEASE(0x02)"},
    {0x03, "Reg DRCDRE THRESHOLD(0x03)"},
    {0x04, "Reg DRCDRE RATIO(0x04)"},
    {0x05, "Reg DRCDRE DEPTH(0x05)"},
    {0x06, "Reg COM ATTACK(0x06)"},
    {0x07, "Reg COM RELEASE(0x07)"},
    {0x08, "Reg COM THRESHOLD(0x08)"},
    {0x09, "Reg COM RATIOK(0x09)"},
    {0x0A, "Reg LIMITER ATTACK(0x0a)"},
    {0x0B, "Reg LIMITER RELEASE(0x0b)"},
    {0x0C, "Reg LIMITER THRESHOLD(0x0c)"},
};

}  // namespace

std::string CommandInfo::moduleName(int module) {
    return lookUp(kModuleNames, module);
}

std::string CommandInfo::systemRegName(int reg) {
    return lookUp(kSystemRegNames, reg);
}

std::string CommandInfo::eqRegName(int reg) {
    return lookUp(kEqRegNames, reg);
}

std::string CommandInfo::extensionRegName(int reg) {
    return lookUp(kExtensionRegNames, reg);
}

// The module must be settled first: register 0x01 is "Reg Device Save(0x01)" in module 0x00 but
// "Req Eq Pass(0x001)" in module 0x01.
std::string CommandInfo::regName(int module, int reg) {
    switch (module) {
    case kSystemModule:
        return systemRegName(reg);
    case kEqModule:
        return eqRegName(reg);
    case kExtensionModule:
        return extensionRegName(reg);
    default:
        return "Unknown";
    }
}

void CommandInfo::print() const {
    // An absent payload prints as an empty text here. The temporary strings live until the call
    // ends, so their c_str() pointers stay valid.
    logFormat(LogTopic::frames, "\nModule : %s \n\t -Reg : %s \n\t -PayLoad : %s", moduleName(moduleAddress).c_str(),
              regName(moduleAddress, regAddress).c_str(), hexString(data.value_or(Bytes{})).c_str());
}

std::string CommandInfo::description() const {
    // Unlike print(), this tells an absent payload ("none") from an empty one.
    return formatText("{readWrite : 0x%x, module : 0x%x, reg : 0x%x, data : %s}", readWrite, moduleAddress, regAddress,
                      data ? hexString(*data).c_str() : "none");
}

}  // namespace z83
