#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// Every file the panel and z83ctl read or write goes through here. Only regular files: a folder, a pipe,
// a device node or a socket is refused before anything waits on it, and a read stops one byte past its
// limit. A write goes to a temporary file in the destination's folder, every write and the flush to disk
// are checked, and a rename is the commit: on any failure the file that was there is untouched and no
// partial or empty file is left. A symbolic link at the destination is replaced by the file, never
// followed onto the file it names.
namespace dsp_panel::regular_file {

enum class Problem {
    Missing,       // nothing at the path (or a folder on the way is missing)
    NotRegular,    // a folder, a pipe, a device node or a socket
    TooLarge,      // more bytes than the caller takes
    Denied,        // no permission
    ReadFailed,    // another error while opening or reading
    WriteFailed,   // an error while writing, flushing or committing (a full disk)
    AlreadyExists  // a write that must not replace a file found one
};

struct Failure {
    Problem problem;
    // What happened, naming the path, for a person: "/tmp/fifo is a pipe, not a regular file".
    std::string message;
};

// The whole regular file at `path`, or why not. A file of more than `maxBytes` bytes is refused before it is
// read whole, also when it grows while it is read.
std::variant<std::string, Failure> read(const std::string& path, std::size_t maxBytes);

enum class Replace { existing, never };

// The steps of a write, where a caller can look on and a test can put an error in the way (a full disk, a
// failed commit).
enum class WriteStep { create, write, sync, commit };
// Asked before each step with the destination's path; a nonzero errno fails that step as the system would
// have.
using StepHook = std::function<int(WriteStep step, const std::string& path)>;

// Writes `bytes` to `path` whole or not at all. With Replace::never an existing file (or link) at `path` is
// left alone and the write fails with AlreadyExists. A new file gets the process's usual mode (0666 less the
// umask); a replaced regular file keeps its mode. `hook` is asked before each step.
std::optional<Failure> write(const std::string& path, std::string_view bytes, Replace replace = Replace::existing,
                             const StepHook& hook = {});

// Why a write to `path` would fail before it starts (a folder, a pipe or a device at the path, a missing or
// read-only folder), or nothing: a long task checks this before it begins and writes at its end.
std::optional<Failure> checkDestination(const std::string& path);

// While one lives, `fault` is asked before each step of every write, as a write's own hook is: the test seam
// for writers that take no hook. One at a time.
class ScopedWriteFault {
public:
    using Fault = StepHook;
    explicit ScopedWriteFault(Fault fault);
    ~ScopedWriteFault();
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;
};

}  // namespace dsp_panel::regular_file
