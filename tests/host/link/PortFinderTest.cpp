/*
 * Checks how a serial port is chosen: which names count as device ports, which name of a listing
 * is taken, how a directory is listed, and when a given path overrides the environment. The name
 * tests work on plain strings, while the others touch a real temporary directory and the process
 * environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "host/link/PortFinder.h"

namespace {

struct NameCase {
    const char* name;
    bool isDevicePort;
};

class DevicePortName : public testing::TestWithParam<NameCase> {};

TEST_P(DevicePortName, FollowsTheNamingRule) {
    EXPECT_EQ(z83::isDevicePortName(GetParam().name), GetParam().isDevicePort) << GetParam().name;
}

// The digits matter for the ttyUSB and ttyACM names: ttyUSB12 passes, ttyUSB and ttyUSBx do not.
// The cu. names need lower-case usb right after the dot.
INSTANTIATE_TEST_SUITE_P(Names, DevicePortName,
                         testing::Values(NameCase{"cu.usbserial-1", true}, NameCase{"cu.usb", true},
                                         NameCase{"cu.USBserial", false}, NameCase{"tty.usbserial-1", false},
                                         NameCase{"cu.Bluetooth-Incoming-Port", false}, NameCase{"ttyUSB0", true},
                                         NameCase{"ttyUSB12", true}, NameCase{"ttyACM3", true},
                                         NameCase{"ttyUSB", false}, NameCase{"ttyUSBx", false},
                                         NameCase{"ttyS0", false}, NameCase{"usb", false}));

TEST(FirstDevicePortName, TakesTheFirstMatchInListingOrder) {
    EXPECT_EQ(z83::firstDevicePortName({"tty.usbserial-1", "cu.Bluetooth-Incoming-Port", "cu.usbserial-1"}),
              "cu.usbserial-1");
    EXPECT_EQ(z83::firstDevicePortName({"ttyACM1", "ttyUSB0"}), "ttyACM1");
    EXPECT_EQ(z83::firstDevicePortName({"null", "ttyS0"}), std::nullopt);
    EXPECT_EQ(z83::firstDevicePortName({}), std::nullopt);
}

TEST(ListDirectory, GivesTheSortedNamesOrNothingForAMissingDirectory) {
    // The process id keeps test processes that run in parallel out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("z83-list-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Created out of order to show the sorting; "null" shows that listing does not filter by name.
    for (const char* name : {"ttyUSB1", "null", "ttyUSB0"})
        std::ofstream(dir / name).put('x');
    EXPECT_EQ(z83::listDirectory(dir.string()), (std::vector<std::string>{"null", "ttyUSB0", "ttyUSB1"}));
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(z83::listDirectory(dir.string()).empty());
}

TEST(ExplicitPortPath, PrefersTheCommandLineOverTheEnvironment) {
    ::setenv(z83::kPortEnvironmentVariable, "/dev/from-env", 1);
    EXPECT_EQ(z83::explicitPortPath("/dev/from-args"), "/dev/from-args");
    // An empty argument counts as not given.
    EXPECT_EQ(z83::explicitPortPath(""), "/dev/from-env");
    ::unsetenv(z83::kPortEnvironmentVariable);
    EXPECT_EQ(z83::explicitPortPath(""), "");
}

}  // namespace
