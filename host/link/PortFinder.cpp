/*
 * Tests directory entries by name alone, without opening a device, to find USB serial ports, and
 * separately takes an explicitly named port from the argument or the environment.
 */
#include "host/link/PortFinder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace z83 {

namespace {

bool isNameWithNumber(std::string_view name, std::string_view prefix) {
    // The size test rejects a bare prefix, which all_of would accept because it is true for an
    // empty range: "ttyUSB0" passes, "ttyUSB" and "ttyUSB0a" do not.
    if (!name.starts_with(prefix) || name.size() == prefix.size())
        return false;
    const auto number = name.substr(prefix.size());
    return std::all_of(number.begin(), number.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

bool isDevicePortName(std::string_view name) {
    if (name.starts_with("cu.") && name.find("usb") != std::string_view::npos)
        return true;
    return isNameWithNumber(name, "ttyUSB") || isNameWithNumber(name, "ttyACM");
}

std::optional<std::string> firstDevicePortName(const std::vector<std::string>& entries) {
    const auto found =
        std::find_if(entries.begin(), entries.end(), [](const std::string& name) { return isDevicePortName(name); });
    if (found == entries.end())
        return std::nullopt;
    return *found;
}

std::vector<std::string> listDirectory(const std::string& directory) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    // An error midway also ends the loop, so a partly read listing is dropped rather than
    // returned.
    if (error)
        return {};
    std::sort(names.begin(), names.end());
    return names;
}

std::string explicitPortPath(const std::string& commandLinePort) {
    if (!commandLinePort.empty())
        return commandLinePort;
    // getenv returns null for an unset variable, which must not reach the std::string constructor.
    const char* fromEnvironment = std::getenv(kPortEnvironmentVariable);
    return fromEnvironment ? fromEnvironment : "";
}

}  // namespace z83
