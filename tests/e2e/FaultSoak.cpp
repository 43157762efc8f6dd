#include "tests/e2e/FaultSoak.h"

#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <sstream>

#include "host/link/SerialProvider.h"
#include "ui/controller/DeviceStatusController.h"
#include "ui/controller/EditHistory.h"
#include "ui/controller/LimiterController.h"
#include "ui/controller/PresetsController.h"
#include "ui/peq_page/PEQPage.h"

namespace z83::e2e {

namespace {

using std::chrono::milliseconds;

constexpr int kConnected = 2;
// Between edits while a fault lasts, so that writes keep going out into it.
constexpr milliseconds kPaceInFault{40};
constexpr milliseconds kPaceOtherwise{2};
// After a recovery, what the panel sends reaches the device within the throttle and a few exchanges.
constexpr milliseconds kSettle{5000};

}  // namespace

const char* linkFaultName(LinkFault fault) {
    switch (fault) {
    case LinkFault::shortMute:
        return "short_mute";
    case LinkFault::longMute:
        return "long_mute";
    case LinkFault::falseHead:
        return "false_head";
    case LinkFault::droppedAnswer:
        return "dropped_answer";
    case LinkFault::replug:
        return "replug";
    }
    return "unknown";
}

bool FaultSoakFixture::editsOpen() const {
    return history().gate().isOpen();
}

FaultSoakFixture::Spell FaultSoakFixture::play(LinkFault fault) {
    const auto now = Clock::now();
    switch (fault) {
    case LinkFault::shortMute: {
        // Shorter than two answer timeouts: the link never counts three in a row.
        const milliseconds spell(pick(200, 1500));
        simulator().muteFor(spell);
        return {now + spell, {}};
    }
    case LinkFault::longMute: {
        const milliseconds spell(pick(3800, 5000));
        simulator().muteFor(spell);
        return {now + spell, {}};
    }
    case LinkFault::falseHead: {
        // A length that an answer could have, or one longer than any.
        const auto low = static_cast<std::uint8_t>(pick(0, 255));
        const auto high = static_cast<std::uint8_t>(pick(0, 1) == 0 ? 0 : pick(0, 255));
        simulator().sendBeforeNextAnswer({0xFC, 0xFA, low, high});
        return {};
    }
    case LinkFault::droppedAnswer:
        simulator().dropNextAnswers(1);
        return {};
    case LinkFault::replug:
        unplugDevice();
        return {now + milliseconds(pick(300, 1500)), [this] { plugBackIn(); }};
    }
    return {};
}

void FaultSoakFixture::edit(FaultSoakTally& tally, milliseconds pause) {
    const bool open = editsOpen();
    const sim::Sound before = panelSound();
    makeRandomEdit();
    ++tally.made;
    if (open) {
        mine_ = panelSound();
    } else {
        ++tally.refused;
        EXPECT_EQ(panelSound(), before) << "an edit was taken while the panel refuses edits, after " << tally.made;
    }
    eventually([] { return false; }, milliseconds(pick(0, static_cast<int>(pause.count()))));
}

int FaultSoakFixture::differingRegisters(const sim::Sound& a, const sim::Sound& b) {
    int differing = a.pass != b.pass ? 1 : 0;
    for (std::size_t i = 0; i < a.bands.size(); ++i)
        differing += a.bands[i] != b.bands[i] ? 1 : 0;
    for (std::size_t i = 0; i < a.dynamics.size(); ++i)
        differing += a.dynamics[i] != b.dynamics[i] ? 1 : 0;
    return differing;
}

int FaultSoakFixture::recover(FaultSoakTally& tally) {
    // An exchange that began in the fault may still give up, and be the third in a row.
    eventually([] { return false; }, kAnswerTimeout + milliseconds(300));
    const bool back =
        eventually([&] { return deviceStatus().record().deviceStatus == kConnected && editsOpen(); }, kPatience * 2);
    std::ostringstream what;
    what << "after " << tally.made << " edits: ";
    if (!back) {
        what << "the link did not come back (status " << deviceStatus().record().deviceStatus << ")";
        tally.firstLoss = tally.firstLoss.empty() ? what.str() : tally.firstLoss;
        return differingRegisters(device().sound(), mine_);
    }
    if (linkLost_)
        ++tally.linkLosses;
    if (history().deviceDiffers()) {
        // What a user sees and clicks: the bar, and its "Restore mine".
        EXPECT_TRUE(page().differBar()->isVisible())
            << what.str() << "the panel found the device changed, but says nothing";
        QTest::mouseClick(page().restoreMineButton(), Qt::LeftButton);
        ++tally.restored;
        EXPECT_TRUE(eventually([] { return !history().deviceDiffers(); })) << what.str() << "the bar stays";
    }
    const auto holdsMine = [&] { return panelSound() == mine_ && bool(deviceMatchesPanel()); };
    if (eventually(holdsMine, kSettle))
        return 0;
    if (panelSound() != mine_)
        what << "the panel no longer shows the user's sound (" << differingRegisters(panelSound(), mine_)
             << " registers differ)" << (linkLost_ ? " after the link came back" : "");
    else
        what << deviceMatchesPanel().message();
    if (tally.firstLoss.empty())
        tally.firstLoss = what.str();
    return differingRegisters(device().sound(), mine_);
}

void FaultSoakFixture::runFaultSoak(int edits, FaultSoakTally& tally, bool stopAtLoss) {
    launchAndConnect();
    if (HasFatalFailure())
        return;
    statusWatch_ = deviceStatus().listen([this] {
        if (deviceStatus().record().deviceStatus != kConnected)
            linkLost_ = true;
    });
    // The faults come as a shuffled deck, each kind once a round: a short run still meets every
    // kind, and the cable is pulled once every kLinkFaultKinds batches.
    std::array<LinkFault, kLinkFaultKinds> deck{LinkFault::shortMute, LinkFault::longMute, LinkFault::falseHead,
                                                LinkFault::droppedAnswer, LinkFault::replug};
    std::size_t dealt = deck.size();
    while (tally.made < edits) {
        linkLost_ = false;
        mine_ = panelSound();
        simulator().setAnswerDelay(milliseconds(pick(0, 20)));
        if (dealt == deck.size()) {
            std::shuffle(deck.begin(), deck.end(), random_);
            dealt = 0;
        }
        const LinkFault fault = deck[dealt++];
        ++tally.played[static_cast<std::size_t>(fault)];
        const int faultAt = pick(0, kFaultBatch / 2);
        Spell spell;
        for (int i = 0; i < kFaultBatch && tally.made < edits; ++i) {
            if (i == faultAt) {
                const auto start = Clock::now();
                spell = play(fault);
                if (spell.end > start)
                    tally.faultSeconds += std::chrono::duration<double>(spell.end - start).count();
            }
            // The link is back after a loss: the batch ends, what follows is the user's answer to the panel.
            if (linkLost_ && deviceStatus().record().deviceStatus == kConnected && editsOpen())
                break;
            edit(tally, Clock::now() < spell.end ? kPaceInFault : kPaceOtherwise);
        }
        eventually([&] { return Clock::now() >= spell.end; }, kPatience);
        if (spell.ending)
            spell.ending();
        const int lost = recover(tally);
        if (lost > 0) {
            tally.lost += lost;
            ++tally.batchesWithLoss;
            ++tally.lostAfter[static_cast<std::size_t>(fault)];
            if (stopAtLoss)
                return;
            // Choosing the device's own preset again downloads it: the panel and the device agree.
            presets().setPresets(device().activePreset());
            eventually([&] { return bool(deviceMatchesPanel()); });
            continue;
        }
        if (pick(0, 3) == 0)
            presetStep();
        if (HasFatalFailure())
            return;
    }
}

}  // namespace z83::e2e
