#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace z83 {

inline constexpr const char* kDeviceDirectory = "/dev";
// Environment variable naming the device's port; it skips the search.
inline constexpr const char* kPortEnvironmentVariable = "TARN_DSP_PORT";

// A name the device's USB serial adapter gets: "cu." with "usb" in it (case-sensitive), or the
// Linux names "ttyUSB<n>" and "ttyACM<n>".
bool isDevicePortName(std::string_view name);

// The names isDevicePortName() takes on Linux, as a person reads them.
inline constexpr std::array<const char*, 2> kDevicePortPatterns{"ttyUSB*", "ttyACM*"};

// The first entry, in the order given, that is a device port name.
std::optional<std::string> firstDevicePortName(const std::vector<std::string>& entries);

// The names in `directory`, sorted so the choice among several adapters is stable; empty when
// the directory cannot be listed.
std::vector<std::string> listDirectory(const std::string& directory);

// The port given on the command line (--port PATH) if any, else the environment variable's.
std::string explicitPortPath(const std::string& commandLinePort);

}  // namespace z83
