/*
 * Checks the readable names that CommandInfo gives to module and register numbers, first through
 * the lookup functions one by one, then through print(), which joins them into one log entry. The
 * texts are compared character for character, so a change of wording in the lookups has to be made
 * here too.
 */
#include "host/protocol/CommandInfo.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/host/protocol/FrameBytes.h"
#include "tests/host/protocol/LogCapture.h"

namespace z83 {
namespace {

// One row: the lookup to call, the number and the expected text. The function pointer lets all
// four lookups share one table, and its int argument allows a negative number.
struct NameCase {
    std::string (*lookUp)(int);
    int number;
    const char* text;
};

TEST(CommandInfo, NamesModulesAndRegisters) {
    // A number has a meaning only within its lookup: 0x02 is a device register for the system
    // module, a release time for the extension module and unknown for the equaliser. The rows 0x0D
    // and -1 lie just outside the extension registers on either side.
    const NameCase cases[] = {
        {CommandInfo::moduleName, 0x00, "System Module(0x00)"},
        {CommandInfo::moduleName, 0x01, "Eq Module(0x01)"},
        {CommandInfo::moduleName, 0x02, "Extension Module(0x02)"},
        {CommandInfo::moduleName, 0x03, "Unknown"},
        {CommandInfo::systemRegName, 0x00, "Reg Name(0x00)"},
        {CommandInfo::systemRegName, 0x01, "Reg Device Save(0x01)"},
        {CommandInfo::systemRegName, 0x02, "Reg Device(0x02)"},
        {CommandInfo::systemRegName, 0x0F, "Reg Device Upload(0x0f)"},
        {CommandInfo::systemRegName, 0x10, "Reg Device Download(0x10)"},
        {CommandInfo::systemRegName, 0x30, "Reg Device Status(0x30)"},
        {CommandInfo::systemRegName, 0x40, "Reg Device Id(0x40)"},
        {CommandInfo::systemRegName, 0x50, "Reg Device Model(0x50)"},
        {CommandInfo::systemRegName, 0x03, "Unknown"},
        {CommandInfo::eqRegName, 0x00, "Reg Eq Index(0x00)"},
        {CommandInfo::eqRegName, 0x01, "Req Eq Pass(0x001)"},
        {CommandInfo::eqRegName, 0x02, "Unknown"},
        {CommandInfo::extensionRegName, 0x00, "Reg Volume(0x00)"},
        {CommandInfo::extensionRegName, 0x01, "Reg DRCDRE ATTACH(0x01)"},
        {CommandInfo::extensionRegName, 0x02, "Reg DRCDRE RELEASE(0x02)"},
        {CommandInfo::extensionRegName, 0x03, "Reg DRCDRE THRESHOLD(0x03)"},
        {CommandInfo::extensionRegName, 0x04, "Reg DRCDRE RATIO(0x04)"},
        {CommandInfo::extensionRegName, 0x05, "Reg DRCDRE DEPTH(0x05)"},
        {CommandInfo::extensionRegName, 0x06, "Reg COM ATTACK(0x06)"},
        {CommandInfo::extensionRegName, 0x07, "Reg COM RELEASE(0x07)"},
        {CommandInfo::extensionRegName, 0x08, "Reg COM THRESHOLD(0x08)"},
        {CommandInfo::extensionRegName, 0x09, "Reg COM RATIOK(0x09)"},
        {CommandInfo::extensionRegName, 0x0A, "Reg LIMITER ATTACK(0x0a)"},
        {CommandInfo::extensionRegName, 0x0B, "Reg LIMITER RELEASE(0x0b)"},
        {CommandInfo::extensionRegName, 0x0C, "Reg LIMITER THRESHOLD(0x0c)"},
        {CommandInfo::extensionRegName, 0x0D, "Unknown"},
        {CommandInfo::extensionRegName, -1, "Unknown"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(c.lookUp(c.number), c.text);
    }
}

TEST(CommandInfo, PrintLooksUpTheRegisterInItsModule) {
    struct PrintCase {
        CommandInfo info;
        const char* line;
    };
    // The last row has an unknown module, so its register is unknown as well, although 0x02 has a
    // name in other modules. Without data the payload part stays empty.
    const PrintCase cases[] = {
        {{0xA0, 0x00, 0x02, test::hexBytes("03 00")},
         "\nModule : System Module(0x00) \n\t -Reg : Reg Device(0x02) \n\t -PayLoad : 03 00"},
        {{0xA7, 0x01, 0x01, test::hexBytes("01 00")},
         "\nModule : Eq Module(0x01) \n\t -Reg : Req Eq Pass(0x001) \n\t -PayLoad : 01 00"},
        {{0xA7, 0x02, 0x0C, test::hexBytes("33 00")},
         "\nModule : Extension Module(0x02) \n\t -Reg : Reg LIMITER THRESHOLD(0x0c) \n\t -PayLoad : 33 00"},
        {{0xA0, 0x07, 0x02, std::nullopt}, "\nModule : Unknown \n\t -Reg : Unknown \n\t -PayLoad : "},
    };
    for (const PrintCase& c : cases) {
        // A new capture for each row, so the comparison sees a single entry; the line breaks are
        // inside that entry.
        test::LogCapture log;
        c.info.print();
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
    }
}

}  // namespace
}  // namespace z83
