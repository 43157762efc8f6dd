// Soak with faults: the random edits of the first soak go on while the link meets what it meets on
// a real desk (the device hanging for a moment or for long, a false frame head, a lost answer, the
// cable pulled and plugged back in). After every batch, once the link is back, the device must hold
// the user's sound: edits refused while there is no link are counted, never lost.
// Z83_FAULT_SOAK_EDITS (default 1200) and Z83_SOAK_SEED (default 83) change the run.
#include <gtest/gtest.h>

#include "tests/e2e/FaultSoak.h"

namespace z83::e2e {
namespace {

using FaultSoakTest = FaultSoakFixture;

TEST_F(FaultSoakTest, EditsThroughLinkFaultsAreRefusedOrReachTheDeviceNeverLost) {
    const int edits = environmentNumber("Z83_FAULT_SOAK_EDITS", 1200);
    FaultSoakTally tally;
    runFaultSoak(edits, tally, true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(tally.lost, 0) << tally.firstLoss;
    EXPECT_EQ(tally.made, edits);
    // Every kind of fault was played, and the link was lost and came back at least once.
    for (std::size_t kind = 0; kind < kLinkFaultKinds; ++kind)
        EXPECT_GT(tally.played[kind], 0) << linkFaultName(static_cast<LinkFault>(kind)) << " never played";
    EXPECT_GT(tally.linkLosses, 0);
    EXPECT_GT(tally.refused, 0) << "no edit was made while the link was away";
    RecordProperty("refused", tally.refused);
    RecordProperty("restored", tally.restored);
}

}  // namespace
}  // namespace z83::e2e
