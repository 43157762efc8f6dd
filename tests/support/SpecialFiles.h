#pragma once

// The files a reader or writer must refuse at once (a pipe, a folder, a socket, a device node, a link to a
// pipe), made at a path, and a watchdog that ends a test whose call hangs on one instead of letting it wait.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace testsupport {

struct SpecialFile {
    const char* name;
    // Makes it at the path; false where this machine does not let a test make one (mknod without root).
    std::function<bool(const std::string& path)> make;
    // A link is replaced by a written file; the others are refused and stay.
    bool isLink = false;
};

// A socket file at `path`; the descriptor stays open until the process ends, as a listening program's would.
inline bool makeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    return fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

inline const std::vector<SpecialFile>& specialFiles() {
    static const std::vector<SpecialFile> files{
        {"a pipe", [](const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0; }},
        {"a folder", [](const std::string& path) { return std::filesystem::create_directory(path); }},
        {"a socket", makeSocket},
        // /dev/zero's numbers: endless bytes to a reader, and what /dev/null was to a writer.
        {"a device node like /dev/zero",
         [](const std::string& path) { return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0; }},
        {"a link to a pipe",
         [](const std::string& path) {
             const std::string fifo = path + ".fifo";
             return ::mkfifo(fifo.c_str(), 0644) == 0 && ::symlink(fifo.c_str(), path.c_str()) == 0;
         },
         true},
    };
    return files;
}

// Ends the process with a failure when it is still alive after `bound`: a call that hangs on a pipe cannot
// be taken back, so the test reports it and stops instead of waiting for ever.
class Watchdog {
public:
    explicit Watchdog(std::string what, std::chrono::milliseconds bound = std::chrono::seconds(1))
        : thread_([this, what = std::move(what), bound] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, bound, [this] { return finished_; })) {
                  std::fprintf(stderr, "%s did not return within %lld ms\n", what.c_str(),
                               static_cast<long long>(bound.count()));
                  std::_Exit(1);
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

}  // namespace testsupport
