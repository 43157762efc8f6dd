// Soak: thousands of random edits (bands, bypass, dynamics, preset choices and saves) made through
// the panel's controllers, against a device that cuts its answers into random chunks and answers
// after random delays. After every batch the device's registers must equal the panel's state:
// nothing lost, nothing applied out of order, no exchange left hanging.
// Z83_SOAK_EDITS (default 10000) and Z83_SOAK_SEED (default 83) change the run.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/e2e/SoakFixture.h"
#include "ui/controller/DeviceStatusController.h"
#include "ui/controller/PeqController.h"

namespace z83::e2e {
namespace {

constexpr int kBatch = 250;

using SoakTest = SoakFixture;

TEST_F(SoakTest, RandomEditsEndWithTheDeviceHoldingThePanelsState) {
    launchAndConnect();
    const int edits = environmentNumber("Z83_SOAK_EDITS", 10000);
    int made = 0;
    for (int batch = 0; made < edits; ++batch) {
        simulator().setAnswerDelay(std::chrono::milliseconds(pick(0, 20)));
        for (int i = 0; i < kBatch && made < edits; ++i, ++made)
            randomEdit();
        // Every other preset step comes straight after the edits, while some still wait for their
        // delayed send: those must reach the device before the preset call, never after it.
        if (batch % 2 == 0) {
            ASSERT_TRUE(eventually([&] { return bool(deviceMatchesPanel()); }))
                << "after " << made << " edits: " << deviceMatchesPanel().message();
        }
        presetStep();
        ++made;
        ASSERT_TRUE(eventually([&] { return bool(deviceMatchesPanel()); }))
            << "after the preset step at " << made << " edits: " << deviceMatchesPanel().message();
    }

    // Nothing hangs: the link is still up and a last write goes straight through.
    EXPECT_EQ(deviceStatus().record().deviceStatus, 2);
    simulator().setAnswerDelay(std::chrono::milliseconds(0));
    peq().setBypassed(!peq().isBypassed());
    EXPECT_TRUE(eventually([&] { return bool(deviceMatchesPanel()); }, std::chrono::milliseconds(2000)));
}

}  // namespace
}  // namespace z83::e2e
