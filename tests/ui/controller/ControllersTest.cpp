/*
 * Runs the panel's controllers against a test host end: values go in through setters, resets and
 * clicks, runUntil moves the clock on, and the recorded calls are compared by time, method and
 * argument text. The last two tests need no host and check the listener list and the registry with
 * small classes of their own.
 */
#include "ui/controller/Controllers.h"
#include "tests/support/HostEnd.h"
#include "ui/controller/CompressorController.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/DeviceStatusController.h"
#include "ui/controller/DrcdreController.h"
#include "ui/controller/LimiterController.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/PresetsController.h"
#include "ui/controller/VolumeController.h"

#include <gtest/gtest.h>

using namespace dsp_panel;
using testsupport::RecordedCall;

namespace {

// The registry is declared after the host, so its controllers are destroyed while the host end and
// timers they were given still exist.
struct ControllersTest : ::testing::Test {
    testsupport::HostEnd host;
    ControllerRegistry registry;

    void SetUp() override { registerControllers(registry, host.uiEnd(), host.timers); }
};

TEST_F(ControllersTest, DynamicsStartValuesAndResetThroughTheSetters) {
    host.linkUp();
    auto& limiter = registry.get<LimiterController>();
    auto& compressor = registry.get<CompressorController>();
    auto& drcdre = registry.get<DrcdreController>();
    // The fields are attack, release and threshold, followed by ratio and depth where a stage has
    // them.
    EXPECT_EQ(limiter.record(), (LimiterModel{35, 16, -1}));
    EXPECT_EQ(compressor.record(), (CompressorModel{35, 16, 0, 1}));
    EXPECT_EQ(drcdre.record(), (DRCDRCModel{35, 16, -60, 4, 0}));

    drcdre.setAttackTime(2.5);
    drcdre.setRelease(30);
    drcdre.setThreshold(-45);
    drcdre.setRatio(100);
    drcdre.setDepth(15);
    EXPECT_EQ(drcdre.record(), (DRCDRCModel{2.5, 30, -45, 100, 15}));
    // Lets the setters' sends go out, so the cleared list afterwards holds just what the resets
    // cause.
    host.runUntil(1000);
    host.calls.clear();

    int notifications = 0;
    // Listens to the limiter alone, so the other two resets add nothing to the count.
    auto subscription = limiter.listen([&] { ++notifications; });
    limiter.reset();
    compressor.reset();
    drcdre.reset();
    EXPECT_EQ(notifications, 4) << "three setters and the reset itself";
    EXPECT_EQ(drcdre.record(), (DRCDRCModel{35, 16, -60, 4, 0}));
    host.runUntil(3000);
    // The resets run at 1000 and their sends follow 300 later, hence 1300 throughout, in the order
    // the resets were called. The limiter and compressor send although their values never changed:
    // start values do not count as sent.
    EXPECT_EQ(host.calls, (std::vector<RecordedCall>{
                              {1300, "update/limiter", R"({"type":"attack","value":35.0})"},
                              {1300, "update/limiter", R"({"type":"release","value":16.0})"},
                              {1300, "update/limiter", R"({"type":"threshold","value":-1.0})"},
                              {1300, "update/compressor", R"({"type":"attack","value":35.0})"},
                              {1300, "update/compressor", R"({"type":"release","value":16.0})"},
                              {1300, "update/compressor", R"({"type":"threshold","value":0.0})"},
                              {1300, "update/compressor", R"({"type":"ratio","value":1.0})"},
                              {1300, "update/drcdre", R"({"type":"attack","value":35.0})"},
                              {1300, "update/drcdre", R"({"type":"release","value":16.0})"},
                              {1300, "update/drcdre", R"({"type":"threshold","value":-60.0})"},
                              {1300, "update/drcdre", R"({"type":"ratio","value":4.0})"},
                              {1300, "update/drcdre", R"({"type":"depth","value":0.0})"},
                          }));

    host.calls.clear();
    limiter.reset();
    host.runUntil(5000);
    EXPECT_TRUE(host.calls.empty()) << "reset values equal to those last recorded are not sent again";
}

TEST_F(ControllersTest, PresetsAreSentAsTextAndSavingChangesNothing) {
    auto& presets = registry.get<PresetsController>();
    EXPECT_EQ(presets.record().presets, -1.0);
    presets.setPresets(3);
    presets.savePresets(16);
    // Time 0 is enough here, as these calls do not wait 300 as the dynamics values do.
    host.runUntil(0);
    EXPECT_EQ(presets.record().presets, 3.0);
    EXPECT_EQ(host.calls, (std::vector<RecordedCall>{{0, "update/presets", R"({"presets": 3.0})"},
                                                     {0, "save/presets", R"({"presets": 16.0})"}}));
}

struct ClickCase {
    std::int64_t status;
    const char* method;
};

TEST_F(ControllersTest, TheConnectionButtonWorksInEveryState) {
    auto& status = registry.get<DeviceStatusController>();
    EXPECT_EQ(status.record().deviceStatus, 0);
    // The status passed in decides: 1 and 2 disconnect, while the other values tried, 7 included,
    // connect.
    const ClickCase cases[] = {{0, "device/connect"}, {1, "device/disconnect"}, {2, "device/disconnect"},
                               {3, "device/connect"}, {4, "device/connect"},    {7, "device/connect"}};
    for (const auto& c : cases) {
        host.calls.clear();
        status.onClick(c.status);
        host.runUntil(0);
        EXPECT_EQ(host.calls, (std::vector<RecordedCall>{{0, c.method, "<none>"}})) << c.status;
    }
}

TEST_F(ControllersTest, PictureLoadsNotifyEvenWhenThePicturesAreMissing) {
    // A registry of its own lets the listeners be in place before drainEvents runs the waiting
    // events. The subscriptions are declared after it and so end before its controllers do.
    ControllerRegistry fresh;
    registerControllers(fresh, host.uiEnd(), host.timers);
    int limiterNotified = 0;
    int volumeNotified = 0;
    auto a = fresh.get<LimiterController>().listen([&] { ++limiterNotified; });
    auto b = fresh.get<VolumeController>().listen([&] { ++volumeNotified; });
    testsupport::drainEvents();
    EXPECT_EQ(limiterNotified, 1);
    EXPECT_EQ(volumeNotified, 1);
    const auto& limiter = fresh.get<LimiterController>();
    // Compares the two null states with each other, so the check holds with and without the
    // pictures.
    EXPECT_EQ(limiter.thumbImage().isNull(), limiter.trackImage().isNull())
        << "both pictures come from the same packaged assets";
}

TEST(BaseController, ListenersRunInOrderAndCanLeaveDuringANotification) {
    struct Probe : BaseController {
        using BaseController::notify;
    } probe;
    std::vector<int> order;
    // Declared before the first listener, which captures it by reference and needs the id that is
    // assigned later.
    BaseController::ListenerId second = 0;
    probe.addListener([&] {
        order.push_back(1);
        probe.removeListener(second);
    });
    second = probe.addListener([&] { order.push_back(2); });
    {
        auto third = probe.listen([&] { order.push_back(3); });
        probe.notify();
    }
    probe.notify();
    // In the first round listener 1 removes 2 before its turn, then 3 runs. Listener 3 leaves at
    // the end of its block, so the second round runs 1 alone, and its repeated removal does
    // nothing.
    EXPECT_EQ(order, (std::vector<int>{1, 3, 1}));
}

TEST(ControllerRegistry, FindsOneControllerPerClassAndRunsItsInitHook) {
    struct Counter : BaseController {
        int inits = 0;
        void onInit() override { ++inits; }
    };
    ControllerRegistry registry;
    EXPECT_EQ(registry.find<Counter>(), nullptr);
    // find answers a missing class with null, while get throws.
    EXPECT_THROW(registry.get<Counter>(), std::logic_error);
    auto& first = registry.put(std::make_unique<Counter>());
    EXPECT_EQ(first.inits, 1);
    EXPECT_EQ(&registry.get<Counter>(), &first);
    // A second controller of the same class takes over the lookup, but `first` is still read
    // below, so the registry has to keep the replaced one.
    auto& second = registry.put(std::make_unique<Counter>());
    EXPECT_EQ(&registry.get<Counter>(), &second);
    EXPECT_EQ(first.inits, 1) << "the earlier controller stays alive and untouched";
}

}  // namespace
