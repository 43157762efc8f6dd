/*
 * Drives z83::SerialModel through search, greeting, connection, loss and back-off on fake ports
 * and a hand-fired timer. A test builds the model with makeModel(), starts it, and calls
 * waitForSearch() before it plays the port's part by completing the open or delivering data, an
 * error or a removal. The factory's port list serves as the history of attempts, and the recorder
 * holds the statuses, errors and link statuses that were reported. LinkStatusReports reuses the
 * same fixture for a table of situations and compares the reports as lines of text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "host/link/SerialModel.h"
#include "tests/host/link/FakeSerialPort.h"
#include "tests/host/link/ManualReconnectTimer.h"
#include "tests/host/link/Recorders.h"

namespace {

using namespace std::chrono_literals;

// A directory standing in for /dev, with the given entries.
class FakeDeviceDirectory {
public:
    // The process id separates parallel test processes and the counter separates directories
    // within one process, so two objects never share a path. The entries are plain files, since
    // the tests look only at their names.
    explicit FakeDeviceDirectory(std::initializer_list<const char*> entries)
        : path_(std::filesystem::temp_directory_path() /
                ("z83-dev-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++))) {
        std::filesystem::create_directories(path_);
        for (const char* entry : entries)
            std::ofstream(path_ / entry).put('x');
    }
    ~FakeDeviceDirectory() { std::filesystem::remove_all(path_); }
    std::string path() const { return path_.string(); }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

class SerialModelOnFakePorts : public testing::Test {
protected:
    // Reads factory_, timer_ and simulator_ as they are now, so a test must change them before
    // this call. An empty explicitPort makes the model search deviceDirectory. If a model already
    // exists, the new one is constructed before the old one is destroyed.
    void makeModel(std::string deviceDirectory, std::string explicitPort = {}, std::string preferredPort = {},
                   z83::LinkTiming timing = {}) {
        z83::SerialModelOptions options;
        options.deviceDirectory = std::move(deviceDirectory);
        options.explicitPortPath = std::move(explicitPort);
        options.preferredPortPath = std::move(preferredPort);
        options.onPortAnswered = [this](const std::string& path) { answered_.push_back(path); };
        options.reconnectTimer = timer_;
        options.timing = timing;
        options.simulator = simulator_;
        model_ = std::make_unique<z83::SerialModel>(recorder_, factory_, options);
    }
    // Null unless exactly one port was made, so a test that asserts it also proves there was no
    // second attempt.
    std::shared_ptr<testsupport::FakeSerialPort> onlyPort() const {
        const auto ports = factory_->ports();
        return ports.size() == 1 ? ports[0] : nullptr;
    }
    // Needs at least one port: back() on an empty list is undefined, so a search must have made
    // one first.
    std::shared_ptr<testsupport::FakeSerialPort> lastPort() const { return factory_->ports().back(); }
    std::vector<std::string> triedPaths() const {
        std::vector<std::string> paths;
        for (const auto& port : factory_->ports())
            paths.push_back(port->path());
        return paths;
    }
    // The open of the newest port is refused with `code`; the model moves on.
    void refuseLast(int code) {
        // After the wait, lastPort() may be a different port, as the model can have gone on to the
        // next candidate. Consecutive calls therefore refuse consecutive candidates.
        lastPort()->deliverError(code);
        model_->waitForSearch();
    }
    // The newest port opens and the device confirms the greeting.
    void answerLast() {
        lastPort()->completeOpen();
        lastPort()->deliverData({0xFE, 0xBB});
        model_->waitForSearch();
    }
    // Fires the back-off and lets the new search start.
    void fireBackoff() {
        // ASSERT_TRUE leaves only this helper when it fails; the calling test goes on with its
        // next line.
        ASSERT_TRUE(timer_->fire()) << "no search was scheduled";
        model_->waitForSearch();
    }

    testsupport::LinkRecorder recorder_;
    std::shared_ptr<testsupport::FakeSerialPortFactory> factory_ =
        std::make_shared<testsupport::FakeSerialPortFactory>();
    std::shared_ptr<testsupport::ManualReconnectTimer> timer_ = std::make_shared<testsupport::ManualReconnectTimer>();
    std::vector<std::string> answered_;  // written on the model's worker, read after waitForSearch()
    // Declared after recorder_ and answered_ and so destroyed before them, because the model
    // reports into both.
    std::unique_ptr<z83::SerialModel> model_;
    bool simulator_ = false;  // given to the next model made
};

TEST_F(SerialModelOnFakePorts, OpensTheFirstMatchingPortAt57600) {
    // Only cu.usbserial-1 passes the naming rule, so the other three must be skipped wherever they
    // sort.
    FakeDeviceDirectory dev{"cu.Bluetooth-Incoming-Port", "null", "cu.usbserial-1", "ttyS0"};
    makeModel(dev.path());
    model_->start();
    model_->waitForSearch();
    const auto port = onlyPort();
    ASSERT_TRUE(port);
    EXPECT_EQ(port->path(), dev.path() + "/cu.usbserial-1");
    EXPECT_EQ(port->baudRate(), z83::kDeviceBaudRate);
    EXPECT_EQ(port->openRequests(), 1);
    EXPECT_EQ(model_->currentPort(), port);
    EXPECT_EQ(model_->provider().serialPort(), port);
}

TEST_F(SerialModelOnFakePorts, AnExplicitPortSkipsTheSearch) {
    // The directory does not exist, so a search would report kNoPortFoundCode; the empty error
    // list below shows that none took place.
    makeModel("/nonexistent-directory", "/dev/pts/77");
    model_->start();
    model_->waitForSearch();
    ASSERT_TRUE(onlyPort());
    EXPECT_EQ(onlyPort()->path(), "/dev/pts/77");
    EXPECT_TRUE(recorder_.errors().empty());
}

TEST_F(SerialModelOnFakePorts, NoPortSendsCode2AndDisconnectAfterwardsDoesNothing) {
    // Both names come close but fail the rule: one has the wrong prefix, the other upper-case USB.
    FakeDeviceDirectory dev{"tty.usbserial-1", "cu.USBserial"};
    makeModel(dev.path());
    model_->start();
    model_->waitForSearch();
    EXPECT_EQ(recorder_.errors(), std::vector<int>{z83::kNoPortFoundCode});
    EXPECT_FALSE(model_->currentPort());
    // No port was ever made, so there is nothing to close and no status to report.
    model_->disconnect();
    EXPECT_TRUE(factory_->ports().empty());
    EXPECT_TRUE(recorder_.statuses().empty());
}

TEST_F(SerialModelOnFakePorts, AnUnreadableDirectoryCountsAsEmpty) {
    makeModel("/nonexistent-directory");
    model_->start();
    model_->waitForSearch();
    EXPECT_EQ(recorder_.errors(), std::vector<int>{z83::kNoPortFoundCode});
}

TEST_F(SerialModelOnFakePorts, StatusChangesReachTheReporter) {
    FakeDeviceDirectory dev{"ttyUSB0"};
    makeModel(dev.path());
    model_->start();
    model_->waitForSearch();
    onlyPort()->completeOpen();
    // The confirmation answers the greeting only once the greeting is on the line, and the link is
    // connected once the first download follows it.
    ASSERT_TRUE(onlyPort()->waitForWrites(1));
    onlyPort()->deliverData({0xFE, 0xBB});
    ASSERT_TRUE(onlyPort()->waitForWrites(2));
    model_->disconnect();
    // Status 1 follows the open, 2 the confirmation and 3 the close.
    EXPECT_EQ(recorder_.statuses(), (std::vector<std::uint64_t>{1, 2, 3}));
    EXPECT_FALSE(model_->currentPort());
}

TEST_F(SerialModelOnFakePorts, ARefusedPortIsReportedOnceAndSearchedForAgainOnABoundedBackoff) {
    FakeDeviceDirectory dev{"ttyACM0"};
    makeModel(dev.path());
    model_->start();
    model_->waitForSearch();
    refuseLast(103);
    EXPECT_EQ(recorder_.errors(), std::vector<int>{103});
    // Each round fires one back-off and refuses the port it made, so the first attempt and three
    // rounds make four ports. All four refusals ask for a delay: the first gets
    // kFirstReconnectDelay, the other three kLaterReconnectDelay.
    for (int round = 0; round < 3; ++round) {
        fireBackoff();
        refuseLast(103);
    }
    EXPECT_EQ(factory_->ports().size(), 4u) << "each back-off makes one new attempt";
    EXPECT_EQ(recorder_.errors(), std::vector<int>{103}) << "the same problem is not reported on every retry";
    using std::chrono::milliseconds;
    EXPECT_EQ(timer_->delays(), (std::vector<milliseconds>{z83::kFirstReconnectDelay, z83::kLaterReconnectDelay,
                                                           z83::kLaterReconnectDelay, z83::kLaterReconnectDelay}));

    // A start of the user's tells the problem again.
    model_->start();
    model_->waitForSearch();
    refuseLast(103);
    EXPECT_EQ(recorder_.errors(), (std::vector<int>{103, 103}));
}

TEST_F(SerialModelOnFakePorts, EachCandidateIsTriedInTurnAndTheFirstThatAnswersIsKept) {
    FakeDeviceDirectory dev{"ttyACM0", "ttyACM1", "ttyUSB0"};
    makeModel(dev.path());
    model_->start();
    model_->waitForSearch();
    // The candidates come in sorted order, ttyACM0, ttyACM1, ttyUSB0, and each refusal makes the
    // model create the next port. The three calls here therefore act on three different ports.
    refuseLast(z83::kPortBusyCode);
    refuseLast(101);
    answerLast();
    EXPECT_EQ(triedPaths(),
              (std::vector<std::string>{dev.path() + "/ttyACM0", dev.path() + "/ttyACM1", dev.path() + "/ttyUSB0"}));
    EXPECT_TRUE(recorder_.errors().empty()) << "a problem of a port that was not the device is not shown";
    EXPECT_EQ(answered_, std::vector<std::string>{dev.path() + "/ttyUSB0"});
    EXPECT_EQ(model_->currentPort(), lastPort());
    // An answer ends the search, so the two refusals before it must not leave a back-off behind.
    EXPECT_FALSE(timer_->pending());
}

TEST_F(SerialModelOnFakePorts, TheLastPortThatAnsweredIsTriedFirst) {
    FakeDeviceDirectory dev{"ttyACM0", "ttyUSB0", "ttyUSB1"};
    makeModel(dev.path(), {}, dev.path() + "/ttyUSB1");
    // The preferred path moves to the front and does not appear a second time in its sorted place;
    // the rest keep their order. The model need not be started for this.
    EXPECT_EQ(model_->candidatePaths(),
              (std::vector<std::string>{dev.path() + "/ttyUSB1", dev.path() + "/ttyACM0", dev.path() + "/ttyUSB0"}));
}

TEST_F(SerialModelOnFakePorts, WhenNoCandidateAnswersTheMostUsefulProblemIsToldWithItsPort) {
    FakeDeviceDirectory dev{"ttyACM0", "ttyUSB0", "ttyUSB1"};
    makeModel(dev.path());
    model_->start();
    model_->waitForSearch();
    refuseLast(101);
    refuseLast(z83::kPortPermissionDeniedCode);
    refuseLast(z83::kPortBusyCode);
    // Three refusals in one round give a single report. Permission denied came neither first nor
    // last, so the choice depends on the kind of problem and not on the order of the attempts.
    EXPECT_EQ(recorder_.errors(), std::vector<int>{z83::kPortPermissionDeniedCode});
    EXPECT_EQ(recorder_.problemPorts(), std::vector<std::string>{dev.path() + "/ttyUSB0"});
    EXPECT_FALSE(model_->currentPort());
    EXPECT_TRUE(timer_->pending());
}

TEST_F(SerialModelOnFakePorts, AMuteCandidateIsClosedAfterTheGreetingsAndTheNextOneIsTried) {
    FakeDeviceDirectory dev{"ttyACM0", "ttyUSB0"};
    // The short answer timeout lets all greeting attempts run out within milliseconds; the
    // heartbeat delay keeps its usual value.
    makeModel(dev.path(), {}, {}, {.heartbeatDelay = z83::kHeartbeatDelay, .answerTimeout = 5ms});
    model_->start();
    model_->waitForSearch();
    const auto mute = lastPort();
    mute->completeOpen();
    // The close comes from the timeouts and not from a call of this test, so its status must be
    // awaited first. Only then can waitForSearch() cover the move to the next port.
    ASSERT_TRUE(recorder_.waitForStatus(3)) << "the mute port was not closed";
    model_->waitForSearch();
    // One write for each greeting attempt, so nothing else was sent to a port that never
    // confirmed.
    EXPECT_EQ(mute->written().size(), static_cast<std::size_t>(z83::kGreetingAttempts));
    ASSERT_EQ(factory_->ports().size(), 2u);
    answerLast();
    EXPECT_TRUE(recorder_.errors().empty());
    // The mute port gives 1 and 3 without ever reaching 2; the second port gives 1 and 2.
    EXPECT_EQ(recorder_.statuses(), (std::vector<std::uint64_t>{1, 3, 1, 2}));
}

TEST_F(SerialModelOnFakePorts, ALostDeviceIsSearchedForAgainUntilItIsBack) {
    FakeDeviceDirectory dev{"ttyUSB0"};
    makeModel(dev.path());
    model_->start();
    model_->waitForSearch();
    answerLast();
    lastPort()->deliverRemoved();
    // The removal itself schedules the new search, so the timer must be pending without another
    // start().
    model_->waitForSearch();
    ASSERT_TRUE(timer_->pending());
    EXPECT_EQ(timer_->delays(), std::vector<std::chrono::milliseconds>{z83::kFirstReconnectDelay});
    fireBackoff();
    refuseLast(101);  // not back yet
    fireBackoff();
    answerLast();
    EXPECT_EQ(factory_->ports().size(), 3u);
    // The first port gives 1, 2, 3 and the last one 1, 2. The refused port between them never
    // opened and adds no status, only the error 101.
    EXPECT_EQ(recorder_.statuses(), (std::vector<std::uint64_t>{1, 2, 3, 1, 2}));
    EXPECT_EQ(recorder_.errors(), std::vector<int>{101});
    EXPECT_FALSE(timer_->pending());
}

TEST_F(SerialModelOnFakePorts, ADisconnectStopsTheSearchUntilTheNextStart) {
    FakeDeviceDirectory dev{"ttyUSB0"};
    makeModel(dev.path());
    model_->start();
    model_->waitForSearch();
    refuseLast(101);
    ASSERT_TRUE(timer_->pending());
    model_->disconnect();
    // The disconnect has to cancel the back-off already scheduled, or the timer would reopen the
    // port behind the user's back.
    EXPECT_FALSE(timer_->pending());

    model_->start();
    model_->waitForSearch();
    answerLast();
    model_->disconnect();
    model_->waitForSearch();
    EXPECT_FALSE(timer_->pending()) << "a port the user closed is not reopened";
    // One port from the refused attempt and one from the second start; the disconnect after the
    // answer adds none.
    EXPECT_EQ(factory_->ports().size(), 2u);
}

TEST_F(SerialModelOnFakePorts, APortThatOpensAfterTheUserDisconnectedIsClosedAgain) {
    FakeDeviceDirectory dev{"ttyUSB0"};
    makeModel(dev.path());
    model_->start();
    model_->waitForSearch();
    model_->disconnect();
    // The open was requested before the disconnect and completes only now, so the model has to
    // close a port it no longer wants.
    lastPort()->completeOpen();
    model_->waitForSearch();
    EXPECT_FALSE(lastPort()->isOpen());
}

TEST_F(SerialModelOnFakePorts, ASecondStartWhileSearchingIsIgnored) {
    FakeDeviceDirectory dev{"ttyUSB0"};
    makeModel(dev.path());
    // Holds the first search so that the second start() is sure to arrive while it is under way.
    // Had the search already ended, the second call could rightly open another port.
    factory_->holdSearches();
    model_->start();
    model_->start();
    factory_->release();
    model_->waitForSearch();
    EXPECT_EQ(factory_->ports().size(), 1u);
}

TEST_F(SerialModelOnFakePorts, AStartWhileConnectedOpensTheNewPortAfterClosingTheOld) {
    FakeDeviceDirectory dev{"ttyUSB0"};
    makeModel(dev.path());
    model_->start();
    model_->waitForSearch();
    // Kept in a variable because onlyPort() returns null once the second start has made another
    // port.
    const auto first = onlyPort();
    first->completeOpen();
    first->deliverData({0xFE, 0xBB});

    model_->start();
    model_->waitForSearch();
    ASSERT_EQ(factory_->ports().size(), 2u);
    const auto second = factory_->ports()[1];
    EXPECT_EQ(first->closeRequests(), 1);
    EXPECT_FALSE(first->isOpen());
    EXPECT_EQ(second->openRequests(), 1);
    EXPECT_EQ(model_->provider().serialPort(), second);
    // All three statuses belong to the first port; the open of the second is requested but never
    // completed here, so it reports nothing yet.
    EXPECT_EQ(recorder_.statuses(), (std::vector<std::uint64_t>{1, 2, 3}));
}

// The user's connect request (Retry on the panel's device-not-found dialog) with a link up: a new
// search would close the live port and greet again.
TEST_F(SerialModelOnFakePorts, AConnectRequestLeavesALiveLinkAsItIs) {
    const struct {
        const char* name;
        bool confirmed;
    } links[] = {{"greeting", false}, {"connected", true}};
    for (const auto& link : links) {
        // A fresh factory for each round, so the port counts below start from zero again.
        factory_ = std::make_shared<testsupport::FakeSerialPortFactory>();
        // Ten seconds for an answer, so the unconfirmed greeting does not time out or repeat while
        // the test checks that the link was left alone.
        makeModel("/nonexistent-directory", "/dev/pts/77", {}, {z83::kHeartbeatDelay, 10s});
        model_->start();
        model_->waitForSearch();
        const auto port = onlyPort();
        ASSERT_TRUE(port) << link.name;
        port->completeOpen();
        // The confirmation answers the greeting only once the greeting is on the line.
        ASSERT_TRUE(port->waitForWrites(1)) << link.name;
        if (link.confirmed)
            port->deliverData({0xFE, 0xBB});
        // A confirmed link also sends its first download, which makes two writes instead of one.
        // Waiting for it keeps that write from landing after the count is taken and looking like
        // an effect of connect().
        ASSERT_TRUE(port->waitForWrites(link.confirmed ? 2 : 1)) << link.name;
        const auto written = port->written().size();

        model_->connect();
        model_->waitForSearch();
        EXPECT_EQ(factory_->ports().size(), 1u) << link.name << ": searched again";
        EXPECT_EQ(port->closeRequests(), 0) << link.name;
        EXPECT_EQ(port->openRequests(), 1) << link.name;
        EXPECT_EQ(port->written().size(), written) << link.name;
        EXPECT_EQ(model_->provider().serialPort(), port) << link.name;

        // Without a link the same request connects.
        model_->disconnect();
        model_->connect();
        model_->waitForSearch();
        EXPECT_EQ(factory_->ports().size(), 2u) << link.name;
        // Destroys this round's model before the next round replaces the factory and calls
        // makeModel(), which would otherwise build the new model while the old one still exists.
        model_.reset();
    }
}

// One situation of the link, played on fake ports, and the link statuses the window is told, in
// order, as "state port" ("DEV" standing for the device directory) with " simulator" when flagged.
class LinkStatusReports;
struct LinkSituation {
    const char* name;
    // Takes the fixture by reference so that a table entry can call its helpers; this is why the
    // class is declared ahead of the struct.
    std::function<void(LinkStatusReports&)> play;
    std::vector<std::string> told;
};

// The inherited helpers are protected and the lambdas of the table are not members, so the steps
// they play are offered again here as public methods.
class LinkStatusReports : public SerialModelOnFakePorts, public testing::WithParamInterface<LinkSituation> {
public:
    FakeDeviceDirectory dev{"ttyUSB0"};
    const std::string port = dev.path() + "/ttyUSB0";

    void startSearching(z83::LinkTiming timing = {}) {
        makeModel(dev.path(), {}, {}, timing);
        model_->start();
        model_->waitForSearch();
    }
    // Leaves the explicit path empty, so the model really searches, and finds nothing because the
    // directory is missing.
    void startWithNoPortAround() {
        makeModel("/nonexistent-directory");
        model_->start();
        model_->waitForSearch();
    }
    void startOnPort(const std::string& path) {
        makeModel("/nonexistent-directory", path);
        model_->start();
        model_->waitForSearch();
    }
    void answer() { answerLast(); }
    void refuse(int code) { refuseLast(code); }
    // Needs a start with a short answerTimeout: waitForStatus() gives up after five seconds, and
    // every greeting has to have gone unanswered by then.
    void openMute() {
        lastPort()->completeOpen();
        ASSERT_TRUE(recorder_.waitForStatus(3)) << "the mute port was not closed";
        model_->waitForSearch();
    }
    void unplug() {
        lastPort()->deliverRemoved();
        model_->waitForSearch();
    }
    void searchAgain() { fireBackoff(); }
    void disconnect() {
        model_->disconnect();
        model_->waitForSearch();
    }
    // Must come before the start helper, since makeModel() reads the flag only when it builds the
    // model.
    void flagSimulator() { simulator_ = true; }

    // Turns each record into one line: state greeting on this directory's ttyUSB0 becomes
    // "greeting DEV/ttyUSB0". The directory's real name holds the process id and a counter, so it
    // is replaced to keep the expected text the same in every run. A record without a port adds no
    // blank, which leaves just "searching".
    std::vector<std::string> told() const {
        std::vector<std::string> lines;
        for (const auto& record : recorder_.linkStatuses()) {
            std::string line = z83::linkStateName(record.state);
            std::string where = record.port;
            if (where.starts_with(dev.path()))
                where.replace(0, dev.path().size(), "DEV");
            if (!where.empty())
                line += " " + where;
            if (record.simulator)
                line += " simulator";
            lines.push_back(line);
        }
        return lines;
    }
};

TEST_P(LinkStatusReports, TellTheWindowEachChangeOnce) {
    GetParam().play(*this);
    EXPECT_EQ(told(), GetParam().told);
    // These two fields must hold in each record, whatever its state, so they are checked apart
    // from the lines above.
    for (const auto& record : recorder_.linkStatuses()) {
        EXPECT_EQ(record.retrySeconds, 2) << "the later back-off, in seconds";
        EXPECT_EQ(record.patterns, (std::vector<std::string>{"ttyUSB*", "ttyACM*"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Situations, LinkStatusReports,
    testing::Values(LinkSituation{"NothingPluggedIn",
                                  [](LinkStatusReports& t) {
                                      t.startWithNoPortAround();
                                      t.searchAgain();  // still nothing: no second report
                                  },
                                  {"searching"}},
                    LinkSituation{"TheDeviceAnswers",
                                  [](LinkStatusReports& t) {
                                      // The searching line has no port because none has been
                                      // picked yet; the port appears from the greeting on.
                                      t.startSearching();
                                      t.answer();
                                  },
                                  {"searching", "greeting DEV/ttyUSB0", "connected DEV/ttyUSB0"}},
                    LinkSituation{"TheSimulatorAnswers",
                                  [](LinkStatusReports& t) {
                                      t.flagSimulator();
                                      // A given port needs no search, so the first line told is
                                      // the greeting and not "searching".
                                      t.startOnPort("/dev/pts/77");
                                      t.answer();
                                  },
                                  {"greeting /dev/pts/77 simulator", "connected /dev/pts/77 simulator"}},
                    LinkSituation{"AGivenPortThatDoesNotExist",
                                  [](LinkStatusReports& t) {
                                      t.startOnPort("/nonexistent-z83/ttyUSB9");
                                      // On a given port, code 101 is told as no_such_port. After a
                                      // lost device, further down, the same code changes nothing
                                      // and the state stays lost.
                                      t.refuse(101);
                                  },
                                  {"no_such_port /nonexistent-z83/ttyUSB9"}},
                    LinkSituation{"NoPermission",
                                  [](LinkStatusReports& t) {
                                      t.startSearching();
                                      t.refuse(z83::kPortPermissionDeniedCode);
                                  },
                                  {"searching", "permission DEV/ttyUSB0"}},
                    LinkSituation{"HeldByAnotherProgram",
                                  [](LinkStatusReports& t) {
                                      t.startSearching();
                                      t.refuse(z83::kPortBusyCode);
                                  },
                                  {"searching", "busy DEV/ttyUSB0"}},
                    LinkSituation{"NothingAnswersTheGreeting",
                                  [](LinkStatusReports& t) {
                                      // The values follow the member order of LinkTiming:
                                      // heartbeatDelay first, then answerTimeout.
                                      t.startSearching({z83::kHeartbeatDelay, 5ms});
                                      t.openMute();
                                  },
                                  {"searching", "greeting DEV/ttyUSB0", "not_answering DEV/ttyUSB0"}},
                    LinkSituation{"UnpluggedMidSession",
                                  [](LinkStatusReports& t) {
                                      t.startSearching();
                                      t.answer();
                                      t.unplug();
                                      t.searchAgain();
                                      t.refuse(101);  // not back yet: still lost, not searching
                                  },
                                  {"searching", "greeting DEV/ttyUSB0", "connected DEV/ttyUSB0", "lost DEV/ttyUSB0"}},
                    LinkSituation{
                        "TheUserDisconnects",
                        [](LinkStatusReports& t) {
                            t.startSearching();
                            t.answer();
                            // A close by the user is told as disconnected, where the unplugged
                            // device above is told as lost; both keep naming the port.
                            t.disconnect();
                        },
                        {"searching", "greeting DEV/ttyUSB0", "connected DEV/ttyUSB0", "disconnected DEV/ttyUSB0"}}),
    [](const testing::TestParamInfo<LinkSituation>& info) { return std::string(info.param.name); });

TEST_F(SerialModelOnFakePorts, FramesGoToTheFrameHandler) {
    FakeDeviceDirectory dev{"ttyUSB0"};
    makeModel(dev.path());
    std::vector<std::uint8_t> modules;
    // Set before start(), so the handler is in place before a port exists that could deliver a
    // frame.
    model_->setFrameHandler([&](const z83::CommandInfo& info) { modules.push_back(info.moduleAddress); });
    model_->start();
    model_->waitForSearch();
    onlyPort()->completeOpen();
    // The greeting is never confirmed in this test, so the frame must reach the handler without
    // waiting for a connected link. The result is read right after this call with no wait or lock,
    // which relies on the handler having run by the time deliverData() returns.
    onlyPort()->deliverData({0xFC, 0xFA, 0x06, 0x00, 0xA0, 0x00, 0x02, 0x03, 0x00, 0x5B});
    EXPECT_EQ(modules, std::vector<std::uint8_t>{0x00});
}

}  // namespace
