// The soak with link faults, run long: random edits while the device hangs for a moment or for
// long, a false frame head or a lost answer comes down the line, and the cable is pulled and
// plugged back in every few hundred edits. Prints what was played and what became of the edits:
// made, refused while there was no link (by design), lost (goal 0), and the run's time beside the
// time the faults themselves lasted. Z83_BENCH_FAULT_SOAK_EDITS (default 3000) and Z83_SOAK_SEED
// change the run. One `name: value` a line.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench/BenchOutput.h"
#include "tests/e2e/FaultSoak.h"
#include "ui/util/DebugLog.h"

namespace z83::bench {
namespace {

using e2e::FaultSoakTally;
using e2e::LinkFault;

class FaultSoakBench : public e2e::FaultSoakFixture {
protected:
    FaultSoakBench() {
        // The panel's debug lines and the test runner's own go nowhere; the figures to the real output.
        dsp_panel::setDebugLogSink([](std::string_view) {});
        keepStandardOutputForFigures();
    }
};

TEST_F(FaultSoakBench, Figures) {
    const int edits = environmentNumber("Z83_BENCH_FAULT_SOAK_EDITS", 3000);
    FaultSoakTally tally;
    const auto start = std::chrono::steady_clock::now();
    runFaultSoak(edits, tally, false);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    printFigure("fault_soak_edits_asked", edits);
    printFigure("fault_soak_edits_made", tally.made);
    for (std::size_t kind = 0; kind < e2e::kLinkFaultKinds; ++kind) {
        const std::string name = e2e::linkFaultName(static_cast<LinkFault>(kind));
        printFigure(("fault_soak_faults_" + name).c_str(), tally.played[kind]);
        printFigure(("fault_soak_batches_losing_after_" + name).c_str(), tally.lostAfter[kind]);
    }
    printFigure("fault_soak_link_losses", tally.linkLosses);
    printFigure("fault_soak_restore_mine_taken", tally.restored);
    printFigure("fault_soak_edits_refused", tally.refused);
    printFigure("fault_soak_registers_lost", tally.lost);
    printFigure("fault_soak_batches_with_loss", tally.batchesWithLoss);
    printFigure("fault_soak_total_s", seconds);
    printFigure("fault_soak_faults_lasted_s", tally.faultSeconds);
    printFigure("fault_soak_total_over_faults_ratio", seconds / tally.faultSeconds);
    printGoal("fault_soak_registers_lost", Goal::AtMost, 0, tally.lost, "");
    printGoal("fault_soak_edits_made_of_asked", Goal::AtLeast, 1.0, static_cast<double>(tally.made) / edits, "");
    if (!tally.firstLoss.empty())
        std::fprintf(stderr, "first loss: %s\n", tally.firstLoss.c_str());
}

}  // namespace
}  // namespace z83::bench
