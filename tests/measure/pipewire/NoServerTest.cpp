/*
 * Checks how the backend fails when no PipeWire server can be reached. The fixture points the
 * client at an empty temporary folder, so a server running on the machine cannot answer by
 * accident. One test leaves the folder empty; the other puts a mute socket there, and both expect
 * the same error kind and message. The environment must be set before a backend is used.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "measure/pipewire/PipeWireBackend.h"

namespace z83::measure {
namespace {

// A runtime folder of the test's own, so the client looks for the server's socket there and nowhere else.
class NoServerTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "z83-no-server.XXXXXX").string();
        // mkdtemp replaces the X's in place, so the string must be writable and holds the real
        // path only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
        // Either variable could lead the client to another server despite the new runtime folder.
        unsetenv("PIPEWIRE_REMOTE");
        unsetenv("PIPEWIRE_RUNTIME_DIR");
    }
    void TearDown() override {
        // Stays -1 in tests that never call listenSilently.
        if (listener_ >= 0)
            close(listener_);
        std::filesystem::remove_all(folder_);
    }

    // A socket where the server's would be that takes the connection and never answers.
    void listenSilently() {
        listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(listener_, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = (folder_ / "pipewire-0").string();
        // Strictly less, so that the zeroed address keeps a terminating null after the copied
        // path.
        ASSERT_LT(path.size(), sizeof(address.sun_path));
        path.copy(address.sun_path, path.size());
        ASSERT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        // Nothing calls accept: the kernel completes the connection from the backlog, and the
        // client then waits for a reply that never comes.
        ASSERT_EQ(listen(listener_, 4), 0);
    }

    // FAIL only records and returns, so the handler does not catch it. An exception of another
    // type passes through and gtest reports it.
    static void expectNoServer(const std::function<void()>& call) {
        try {
            call();
            FAIL() << "a call without a server should fail";
        } catch (const AudioError& error) {
            EXPECT_EQ(error.kind(), AudioError::Kind::noServer);
            EXPECT_STREQ(error.what(), "Measuring needs the PipeWire audio server; none answers on this desktop");
        }
    }

    std::filesystem::path folder_;
    int listener_ = -1;
};

TEST_F(NoServerTest, EveryCallSaysThatNoServerAnswers) {
    PipeWireBackend backend;
    const std::vector<float> signal(480, 0.1F);
    expectNoServer([&] { (void)backend.nodes(); });
    expectNoServer([&] { (void)backend.rate(); });
    expectNoServer([&] {
        PlayRecordRequest request;
        request.rate = 48000;
        request.signal = signal;
        (void)backend.playAndRecord(request, {});
    });
}

TEST_F(NoServerTest, AServerThatTakesTheConnectionButNeverAnswersIsNoServer) {
    listenSilently();
    // A short limit on the wait for an answer keeps this test from lasting as long as the default
    // allows.
    PipeWireBackend backend(PipeWireTimeouts{.answer = std::chrono::milliseconds(300)});
    expectNoServer([&] { (void)backend.nodes(); });
}

}  // namespace
}  // namespace z83::measure
