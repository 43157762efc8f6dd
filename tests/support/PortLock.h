#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace testsupport {

// The lock file that Qt's serial port leaves beside an open port ("LCK..pts_3" for /dev/pts/3), in the
// first of its lock folders that holds one; empty when none does.
inline std::string serialPortLockFile(const std::string& portPath) {
    std::string name = portPath.starts_with("/dev/") ? portPath.substr(5) : portPath;
    for (char& c : name)
        if (c == '/')
            c = '_';
    static constexpr std::array<const char*, 7> kFolders{
        "/var/lock", "/run/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp", "/tmp", "/var/tmp"};
    for (const char* folder : kFolders) {
        const std::filesystem::path lock = std::filesystem::path(folder) / ("LCK.." + name);
        std::error_code error;
        if (std::filesystem::exists(lock, error))
            return lock.string();
    }
    return {};
}

}  // namespace testsupport
