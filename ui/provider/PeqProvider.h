#pragma once

#include "ui/model/Peq.h"
#include "ui/model/StatusModels.h"
#include "ui/provider/BaseProvider.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace dsp_panel {

// The equaliser's channel client: receives the band list and the bypass flag, sends band edits
// (throttled), the bypass flag and the reset.
class PeqProvider : public BaseProvider {
public:
    static constexpr std::chrono::milliseconds kDelay{300};

    // Hears the band list and the bypass flag the host sends.
    class Receiver {
    public:
        virtual void receive(std::vector<Peq> bands) = 0;
        virtual void receive(const EqBypassed& bypassed) = 0;

    protected:
        ~Receiver() = default;
    };

    PeqProvider(channel::BinaryMessenger& messenger, std::shared_ptr<TimerSource> timers);

    // Not owned: the controller that owns this client sets itself here and outlives it. Until a receiver
    // is set, received records are dropped.
    void setReceiver(Receiver* receiver) { receiver_ = receiver; }

    // The 31 default band frequencies, 20.1 Hz to 20200 Hz.
    const std::vector<double>& defaultFreqList() const;

    // Sends "update/peq" for band `index`, throttled. `band` is the controller's own record, so a delayed
    // send carries its values as they are when the timer fires. A send of another band while one is
    // pending goes at once. When a delayed send completes and the band differs from what it carried, one
    // more delayed send follows, so the host always ends with the band's last values.
    void sendEqPoint(int index, std::shared_ptr<Peq> band, bool recursion = false);
    void sendEqBypassed(bool isBypassed);
    // Asks the host to write the 31 defaults; a band send still waiting is dropped, the reset covers it.
    void sendEqReset();
    // The delayed band goes at once if its latest values have not gone yet.
    void flushPendingSends() override;
    void dropPendingSends() override { forgetPendingSend(); }
    bool hasWaitingSend() const override { return isPending_; }

    // Inbound, from the host's messages.
    void updatePeqList(std::vector<Peq> bands);
    void updateEqBypassed(const EqBypassed& bypassed);

    const Peq& lastPeq() const { return lastPeq_; }
    int lastIndex() const { return lastIndex_; }

private:
    void bindChannel();
    // The device's bands replaced the edited ones (a download or the reset): nothing waiting is sent and
    // the next edit is compared with nothing.
    void forgetPendingSend();

    Receiver* receiver_ = nullptr;
    Peq lastPeq_;
    int lastIndex_ = -1;
    bool isPending_ = false;
    std::shared_ptr<Peq> pendingBand_;
    std::optional<Peq> sentPendingBand_;  // what the running delayed send carried
    // Delayed steps scheduled before a flush or a replaced band list carry an older generation and do nothing.
    std::uint64_t generation_ = 0;
};

}  // namespace dsp_panel
