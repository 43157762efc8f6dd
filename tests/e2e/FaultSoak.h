#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "sim/RegisterModel.h"
#include "tests/e2e/SoakFixture.h"
#include "ui/controller/BaseController.h"

namespace z83::e2e {

// What the line and the device do to the link while the user edits.
enum class LinkFault {
    shortMute,      // the device hangs for a moment: a write or two go unanswered, the link stays
    longMute,       // long enough for three unanswered exchanges: the link closes and comes back
    falseHead,      // FC FA and a bogus length on the line just before an answer
    droppedAnswer,  // one answer never comes; the command itself took effect
    replug,         // the cable pulled and plugged in again: the device keeps its registers
};
inline constexpr std::size_t kLinkFaultKinds = 5;
const char* linkFaultName(LinkFault fault);

struct FaultSoakTally {
    int made = 0;     // edits made, taken or refused
    int refused = 0;  // made while the panel refuses edits (no link, a download arriving): by design
    // Registers (a band, the bypass flag, a dynamics register) that ended a batch not holding the
    // user's sound after the recovery a user would take.
    int lost = 0;
    int batchesWithLoss = 0;
    int restored = 0;  // times the soak took "Restore mine"
    int linkLosses = 0;
    std::array<int, kLinkFaultKinds> played{};
    std::array<int, kLinkFaultKinds> lostAfter{};  // batches with a loss, by the batch's fault
    double faultSeconds = 0;                       // how long the faults lasted: mute spells and the time unplugged
    std::string firstLoss;                         // what went wrong first, to be told
};

// The soak with a random link fault in every batch of edits; the cable is pulled every few hundred
// edits. After each batch, once the link is back, the device must hold the panel's sound:
// as it is when the panel found the device unchanged, or after "Restore mine" when it did not.
class FaultSoakFixture : public SoakFixture {
protected:
    // Edits a batch; the recovery check follows each.
    static constexpr int kFaultBatch = 80;

    // Connects and plays `edits` edits; with `stopAtLoss` the run ends at the first batch that
    // loses something (a test), else the panel takes the device's state again and the run goes on
    // (a bench that counts).
    void runFaultSoak(int edits, FaultSoakTally& tally, bool stopAtLoss);

private:
    using Clock = std::chrono::steady_clock;

    // A fault that lasts: until `end`, after which `ending` (if any) runs.
    struct Spell {
        Clock::time_point end{};
        std::function<void()> ending;
    };

    Spell play(LinkFault fault);
    bool editsOpen() const;
    // One edit as a user makes it; counted as refused when the panel refuses edits, which must
    // then leave the panel's sound as it was.
    void edit(FaultSoakTally& tally, std::chrono::milliseconds pause);
    // Waits for the link to be back and settled, takes "Restore mine" when offered and checks that
    // the device holds the user's sound; returns the registers that did not.
    int recover(FaultSoakTally& tally);
    static int differingRegisters(const sim::Sound& a, const sim::Sound& b);

    // Set when the panel learns that the link is gone; a batch ends once it is back.
    bool linkLost_ = false;
    // The panel's sound after the user's last edit that was taken: the work that must survive.
    sim::Sound mine_;
    dsp_panel::BaseController::Subscription statusWatch_;
};

}  // namespace z83::e2e
