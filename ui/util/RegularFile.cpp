#include "ui/util/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <random>
#include <utility>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dsp_panel::regular_file {

namespace {

std::mutex faultMutex;
ScopedWriteFault::Fault activeFault;

// The errno a test's fault puts in the way of `step`, or 0.
int injected(WriteStep step, const std::string& path) {
    std::lock_guard lock(faultMutex);
    return activeFault ? activeFault(step, path) : 0;
}

// The errno that the write's own hook, then a test's fault, put in the way of `step`, or 0.
int askedBefore(WriteStep step, const std::string& path, const StepHook& hook) {
    if (const int error = hook ? hook(step, path) : 0)
        return error;
    return injected(step, path);
}

// Closes its descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and says whether the close succeeded (on some file systems it is where a write fails).
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

std::string sizeText(std::size_t bytes) {
    constexpr std::size_t kib = 1024, mib = 1024 * 1024;
    if (bytes >= mib && bytes % mib == 0)
        return std::to_string(bytes / mib) + " MiB";
    if (bytes >= kib && bytes % kib == 0)
        return std::to_string(bytes / kib) + " KiB";
    return std::to_string(bytes) + " bytes";
}

// What a special file is, in the words of its refusal.
std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a file";
}

Failure notRegular(const std::string& path, mode_t mode) {
    return {Problem::NotRegular, path + " is " + kindOf(mode) + ", not a regular file"};
}

Failure systemFailure(Problem otherwise, const std::string& what, const std::string& path, int error) {
    const Problem problem = error == ENOENT || error == ENOTDIR ? Problem::Missing
                            : error == EACCES || error == EPERM ? Problem::Denied
                                                                : otherwise;
    return {problem, "cannot " + what + " " + path + ": " + std::strerror(error)};
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new, exclusive temporary file beside `path` (hidden, so a folder's watcher and listing pass over it), with
// the mode a new file gets; its name is set in `tempPath`.
int createTemporary(const std::string& path, std::string& tempPath) {
    static thread_local std::mt19937 random{std::random_device{}()};
    const std::string prefix = folderOf(path) + "/." + nameOf(path) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = prefix + std::to_string(random() % 1000000) + ".tmp";
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Puts the temporary file under its name: over what is there, or only where nothing is.
bool commit(const std::string& tempPath, const std::string& path, Replace replace) {
    if (replace == Replace::existing)
        return ::rename(tempPath.c_str(), path.c_str()) == 0;
    // A hard link fails where a name exists, so nothing is replaced even when another program races for it.
    if (::link(tempPath.c_str(), path.c_str()) != 0)
        return false;
    ::unlink(tempPath.c_str());
    return true;
}

}  // namespace

std::variant<std::string, Failure> read(const std::string& path, std::size_t maxBytes) {
    // Looked at before it is opened: opening a pipe waits for a writer, opening a device may do anything.
    struct stat found {};
    if (::stat(path.c_str(), &found) != 0)
        return systemFailure(Problem::ReadFailed, "read", path, errno);
    if (!S_ISREG(found.st_mode))
        return notRegular(path, found.st_mode);
    // O_NONBLOCK: should a pipe take the file's place in between, the open does not wait for its writer.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.valid())
        return systemFailure(Problem::ReadFailed, "read", path, errno);
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0)
        return systemFailure(Problem::ReadFailed, "read", path, errno);
    if (!S_ISREG(opened.st_mode))
        return notRegular(path, opened.st_mode);
    const Failure tooLarge{Problem::TooLarge, path + " is larger than " + sizeText(maxBytes)};
    if (static_cast<std::size_t>(opened.st_size) > maxBytes)
        return tooLarge;
    // Room for one byte more than the file had, up to one byte over the limit, which tells a file that grew
    // since its size was read.
    const std::size_t most = maxBytes + 1;
    std::string bytes(std::min(static_cast<std::size_t>(opened.st_size) + 1, most), '\0');
    std::size_t filled = 0;
    while (filled < most) {
        if (filled == bytes.size())
            bytes.resize(std::min(bytes.size() * 2, most));
        const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return systemFailure(Problem::ReadFailed, "read", path, errno);
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > maxBytes)
        return tooLarge;
    bytes.resize(filled);
    return bytes;
}

std::optional<Failure> write(const std::string& path, std::string_view bytes, Replace replace, const StepHook& hook) {
    struct stat found {};
    const bool exists = ::lstat(path.c_str(), &found) == 0;
    if (exists && replace == Replace::never)
        return Failure{Problem::AlreadyExists, path + " already exists"};
    if (auto refused = checkDestination(path))
        return refused;
    const auto failed = [&](int error) { return systemFailure(Problem::WriteFailed, "write", path, error); };
    std::string tempPath;
    if (const int error = askedBefore(WriteStep::create, path, hook))
        return failed(error);
    Descriptor file(createTemporary(path, tempPath));
    if (!file.valid())
        return failed(errno);
    // From here every failure takes the temporary file away again.
    const auto discard = [&](int error) {
        ::unlink(tempPath.c_str());
        return failed(error);
    };
    if (exists && S_ISREG(found.st_mode) && ::fchmod(file.get(), found.st_mode & 07777) != 0)
        return discard(errno);
    if (const int error = askedBefore(WriteStep::write, path, hook))
        return discard(error);
    if (!writeAll(file.get(), bytes))
        return discard(errno == 0 ? ENOSPC : errno);
    if (const int error = askedBefore(WriteStep::sync, path, hook))
        return discard(error);
    if (::fsync(file.get()) != 0 || !file.close())
        return discard(errno);
    if (const int error = askedBefore(WriteStep::commit, path, hook))
        return discard(error);
    if (!commit(tempPath, path, replace)) {
        const int error = errno;
        ::unlink(tempPath.c_str());
        if (error == EEXIST)
            return Failure{Problem::AlreadyExists, path + " already exists"};
        return failed(error);
    }
    // The folder's entry reaches the disk too; the file is in place by now, so a failure here changes nothing.
    Descriptor folder(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid())
        ::fsync(folder.get());
    return std::nullopt;
}

std::optional<Failure> checkDestination(const std::string& path) {
    struct stat found {};
    // A link is replaced by the file; a folder, a pipe or a device keeps its place and is refused.
    if (::lstat(path.c_str(), &found) == 0 && !S_ISREG(found.st_mode) && !S_ISLNK(found.st_mode))
        return notRegular(path, found.st_mode);
    const std::string folder = folderOf(path);
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return systemFailure(Problem::WriteFailed, "write", path, errno);
    return std::nullopt;
}

ScopedWriteFault::ScopedWriteFault(Fault fault) {
    std::lock_guard lock(faultMutex);
    activeFault = std::move(fault);
}

ScopedWriteFault::~ScopedWriteFault() {
    std::lock_guard lock(faultMutex);
    activeFault = nullptr;
}

}  // namespace dsp_panel::regular_file
