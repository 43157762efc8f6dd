// Reading and writing only regular files, whole or not at all: special files refused at once, caps held, a
// failed write leaving what was there.
#include <gtest/gtest.h>

#include "tests/support/SpecialFiles.h"
#include "ui/util/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace dsp_panel::regular_file {
namespace {

namespace fs = std::filesystem;

// A fresh folder for each test, removed afterwards.
class Folder {
public:
    // mkdtemp writes the real name over the six X in place, so the pattern is a mutable string;
    // path_ takes its own copy of the result.
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "regular-file-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    // remove_all deletes a link itself and does not go into what it points at, so a link made by a
    // test takes nothing else with it.
    ~Folder() { fs::remove_all(path_); }
    // Two copies would share one folder, and the first to be destroyed would delete it under the
    // other.
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    // The name may hold slashes, as in "no such folder/export.xml"; this builds the path and
    // creates nothing.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    // Lists the direct entries. A set compares equal whatever order the directory is read in, so a
    // snapshot before and after a write shows a stray temporary file.
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(path_))
            found.insert(entry.path().filename().string());
        return found;
    }

private:
    fs::path path_;
};

void put(const std::string& path, const std::string& text) {
    // The unnamed stream is destroyed at the end of the statement, so the text is flushed and the
    // file closed before the caller goes on. An existing file is truncated.
    std::ofstream(path, std::ios::binary) << text;
}

// Follows a link to its target, and gives "" for a missing file just as for an empty one, so a
// test that must tell them apart also checks the name or the mode.
std::string contentOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// `call` done while a watchdog gives it a second.
template <class Call>
auto withinASecond(const char* what, Call call) {
    // A named local lives until call() has returned; an unnamed temporary would be gone before the
    // call began.
    const testsupport::Watchdog watchdog(what);
    return call();
}

TEST(RegularFileRead, ASpecialFileIsRefusedAtOnceAndNamed) {
    for (const auto& c : testsupport::specialFiles()) {
        Folder folder;
        const std::string path = folder / "file.xml";
        // A make that returns false skips its case without failing the test.
        if (!c.make(path))
            continue;
        const auto read = withinASecond(c.name, [&] { return regular_file::read(path, 1024); });
        // get_if gives null when the read returned bytes, and the ASSERT stops there before
        // failure is dereferenced.
        const auto* failure = std::get_if<Failure>(&read);
        ASSERT_NE(failure, nullptr) << c.name;
        EXPECT_EQ(failure->problem, Problem::NotRegular) << c.name;
        EXPECT_NE(failure->message.find(path), std::string::npos) << c.name << ": " << failure->message;
        EXPECT_NE(failure->message.find("not a regular file"), std::string::npos) << c.name;
    }
    // This device never reaches an end, and it lies outside the test's folder. The whole message
    // is compared here, so the kind of special file must be named too.
    const auto zero = withinASecond("/dev/zero", [] { return regular_file::read("/dev/zero", 1024); });
    ASSERT_TRUE(std::holds_alternative<Failure>(zero));
    EXPECT_EQ(std::get<Failure>(zero).message, "/dev/zero is a device, not a regular file");
}

struct ReadCase {
    const char* name;
    const char* at;  // the path in the test's folder
    std::function<void(const std::string& path)> make;
    // The cap is inclusive: with 4, the four bytes of "<x/>" are read and the five of "12345" are
    // refused.
    std::size_t maxBytes;
    std::optional<Problem> problem;  // nothing: read whole
    std::string expected;            // the bytes, or a part of the message
};

TEST(RegularFileRead, ARegularFileIsReadWholeUpToItsCap) {
    // In the last case the text before the final slash is made as a plain file, so the path fails
    // because a parent is no folder rather than because a name is absent. Both count as Missing.
    const std::vector<ReadCase> cases{
        {"a file under the cap", "file.xml", [](const std::string& p) { put(p, "<x/>"); }, 4, std::nullopt, "<x/>"},
        {"an empty file", "file.xml", [](const std::string& p) { put(p, ""); }, 4, std::nullopt, ""},
        {"a link to a file is read through", "file.xml",
         [](const std::string& p) {
             // The target holds 4 bytes, under the cap of 8, while a link's own size is the length
             // of the path stored in it, well over 8. Measuring the link instead of its target
             // would fail this case.
             put(p + ".real", "real");
             ::symlink((p + ".real").c_str(), p.c_str());
         },
         8, std::nullopt, "real"},
        {"one byte over the cap", "file.xml", [](const std::string& p) { put(p, "12345"); }, 4, Problem::TooLarge,
         "is larger than 4 bytes"},
        {"a sparse GiB is refused by its size, unread", "file.xml",
         [](const std::string& p) {
             // resize_file needs an existing file. Growing it leaves a hole, so the size is
             // 1073741824 bytes against a cap of 1048576 with no such data written.
             put(p, "");
             fs::resize_file(p, std::uintmax_t{1} << 30);
         },
         1024 * 1024, Problem::TooLarge, "is larger than 1 MiB"},
        {"nothing there", "file.xml", [](const std::string&) {}, 4, Problem::Missing, "No such file"},
        {"a folder on the way is a file", "plain/file.xml",
         [](const std::string& p) { put(p.substr(0, p.rfind('/')), ""); }, 4, Problem::Missing, "cannot read"},
    };
    for (const auto& c : cases) {
        Folder folder;
        const std::string path = folder / c.at;
        c.make(path);
        const auto read = withinASecond(c.name, [&] { return regular_file::read(path, c.maxBytes); });
        if (!c.problem) {
            // The streamed message is evaluated only when the assertion fails, so
            // std::get<Failure> is not reached while the variant holds a string.
            ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.name << ": " << std::get<Failure>(read).message;
            EXPECT_EQ(std::get<std::string>(read), c.expected) << c.name;
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<Failure>(read)) << c.name;
        EXPECT_EQ(std::get<Failure>(read).problem, *c.problem) << c.name;
        EXPECT_NE(std::get<Failure>(read).message.find(c.expected), std::string::npos)
            << c.name << ": " << std::get<Failure>(read).message;
    }
}

TEST(RegularFileWrite, ASpecialFileAtTheDestinationIsRefusedAtOnceAndKeptAsItWas) {
    for (const auto& c : testsupport::specialFiles()) {
        Folder folder;
        const std::string path = folder / "export.xml";
        if (!c.make(path))
            continue;
        // Taken after make, because a case may create more than the path itself, such as the pipe
        // beside its link.
        const auto before = folder.names();
        struct stat was {};
        // lstat describes the entry itself; stat would follow a link and report the pipe behind
        // it.
        ASSERT_EQ(::lstat(path.c_str(), &was), 0);
        const auto failure = withinASecond(c.name, [&] { return regular_file::write(path, "<x/>"); });
        struct stat now {};
        ASSERT_EQ(::lstat(path.c_str(), &now), 0) << c.name;
        // A link to a pipe is a link: it is replaced by the file, the pipe it named is left alone.
        if (c.isLink) {
            // write returns an optional Failure, so false means the file was written.
            EXPECT_FALSE(failure) << c.name;
            EXPECT_TRUE(S_ISREG(now.st_mode)) << c.name;
            EXPECT_EQ(contentOf(path), "<x/>");
            struct stat fifo {};
            ASSERT_EQ(::lstat((path + ".fifo").c_str(), &fifo), 0);
            EXPECT_TRUE(S_ISFIFO(fifo.st_mode));
            continue;
        }
        ASSERT_TRUE(failure) << c.name;
        EXPECT_EQ(failure->problem, Problem::NotRegular) << c.name;
        EXPECT_NE(failure->message.find("not a regular file"), std::string::npos) << c.name;
        // A new file renamed over the old one would bring another inode number, so equal mode and
        // inode show that the entry itself is still there.
        EXPECT_EQ(now.st_mode, was.st_mode) << c.name << " was replaced";
        EXPECT_EQ(now.st_ino, was.st_ino) << c.name << " was replaced";
        EXPECT_EQ(folder.names(), before) << c.name << ": a temporary file was left";
        // The check made before any writing gives a failure for these destinations too.
        EXPECT_TRUE(regular_file::checkDestination(path)) << c.name;
    }
}

TEST(RegularFileWrite, ALinkAtTheDestinationIsReplacedNeverFollowedOntoItsFile) {
    Folder folder;
    const std::string other = folder / "other.xml";
    const std::string path = folder / "export.xml";
    put(other, "someone else's file");
    ASSERT_EQ(::symlink(other.c_str(), path.c_str()), 0);
    ASSERT_FALSE(regular_file::write(path, "<new/>"));
    // Opening the path for writing would have gone through the link and truncated this file.
    EXPECT_EQ(contentOf(other), "someone else's file");
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(contentOf(path), "<new/>");
}

TEST(RegularFileWrite, ANewFileHasTheUsualModeAndAReplacedOneKeepsItsOwn) {
    Folder folder;
    // A fixed umask makes the expected mode independent of the shell: 0666 without 022 is 0644. It
    // is put back before the first ASSERT below, since a failing ASSERT returns at once and would
    // leave it changed for later tests.
    const mode_t previous = ::umask(022);
    const std::string fresh = folder / "new.xml";
    const std::string kept = folder / "kept.xml";
    // The file is then set to 0600, which differs from the 0644 a new file gets here, so a kept
    // mode can be told from a fresh one.
    put(kept, "old");
    ::chmod(kept.c_str(), 0600);
    EXPECT_FALSE(regular_file::write(fresh, "new"));
    EXPECT_FALSE(regular_file::write(kept, "new"));
    ::umask(previous);
    struct stat freshStat {
    }, keptStat{};
    ASSERT_EQ(::stat(fresh.c_str(), &freshStat), 0);
    ASSERT_EQ(::stat(kept.c_str(), &keptStat), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(freshStat.st_mode & 07777, 0644u);
    EXPECT_EQ(keptStat.st_mode & 07777, 0600u);
    EXPECT_EQ(contentOf(kept), "new");
}

TEST(RegularFileWrite, NeverReplacingLeavesAnExistingFileAndSaysSo) {
    Folder folder;
    const std::string path = folder / "mine.xml";
    put(path, "mine");
    const auto failure = regular_file::write(path, "other", Replace::never);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->problem, Problem::AlreadyExists);
    EXPECT_EQ(contentOf(path), "mine");
    EXPECT_EQ(folder.names(), std::set<std::string>{"mine.xml"});
    // A name taken between the look and the commit is not replaced either.
    const std::string raced = folder / "raced.xml";
    // The hook is told each step as it comes; 0 lets the step go on. Creating the file at the
    // commit step means any earlier look found the name free, so the commit itself has to refuse.
    // A plain rename would silently replace "first".
    const auto lost = regular_file::write(raced, "late", Replace::never, [&](WriteStep step, const std::string&) {
        if (step == WriteStep::commit)
            put(raced, "first");
        return 0;
    });
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->problem, Problem::AlreadyExists);
    EXPECT_EQ(contentOf(raced), "first");
    // The temporary file of the lost write must be gone as well.
    EXPECT_EQ(folder.names(), (std::set<std::string>{"mine.xml", "raced.xml"}));
}

struct FaultCase {
    const char* name;
    WriteStep step;
    // The errno value reported for the step; its strerror text must appear in the message.
    int error;
};

TEST(RegularFileWrite, AFailureAtAnyStepKeepsTheOldFileAndLeavesNothingElse) {
    const FaultCase cases[] = {
        {"the temporary file cannot be made", WriteStep::create, EACCES},
        {"the disk is full while writing", WriteStep::write, ENOSPC},
        {"the flush to disk fails", WriteStep::sync, EIO},
        {"the rename fails", WriteStep::commit, EXDEV},
    };
    for (const auto& c : cases) {
        // Without an old file the snapshot is empty, so even an incomplete file at the destination
        // would show.
        for (const bool withOldFile : {true, false}) {
            Folder folder;
            const std::string path = folder / "export.xml";
            if (withOldFile)
                put(path, "the good export");
            const auto before = folder.names();
            std::optional<Failure> failure;
            {
                // The fault applies within this block, so it has ended before the checks read the
                // folder. A step other than the chosen one gets 0 and goes on as usual.
                const ScopedWriteFault fault(
                    [&](WriteStep step, const std::string&) { return step == c.step ? c.error : 0; });
                failure = regular_file::write(path, std::string(4096, 'x'));
            }
            ASSERT_TRUE(failure) << c.name;
            EXPECT_NE(failure->message.find(std::strerror(c.error)), std::string::npos)
                << c.name << ": " << failure->message;
            EXPECT_NE(failure->message.find(path), std::string::npos) << c.name;
            EXPECT_EQ(folder.names(), before) << c.name << ": a partial or temporary file was left";
            if (withOldFile) {
                EXPECT_EQ(contentOf(path), "the good export") << c.name;
            }
        }
    }
}

TEST(RegularFileWrite, AMissingFolderIsToldBeforeAnythingIsWritten) {
    Folder folder;
    const auto missing = regular_file::checkDestination(folder / "no such folder/export.xml");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->problem, Problem::Missing);
    // A file that does not exist yet is no failure as long as its folder does.
    EXPECT_FALSE(regular_file::checkDestination(folder / "export.xml"));
    // The write fails by itself too, without relying on the caller to have asked first.
    EXPECT_TRUE(regular_file::write(folder / "no such folder/export.xml", "x"));
}

}  // namespace
}  // namespace dsp_panel::regular_file
