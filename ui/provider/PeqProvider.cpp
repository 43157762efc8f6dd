/*
 * Hands the host's band list and bypass flag to the receiver, and sends band edits back through a
 * throttle that tracks one delayed send at a time. generation_ ties each timer and completion step
 * to the state that scheduled it, so a flush, a reset or a new band list leaves the older steps
 * without effect. lastIndex_ names the band that pendingBand_ holds while a send is pending.
 */
#include "ui/provider/PeqProvider.h"

#include "ui/provider/ArgumentText.h"
#include "ui/util/DebugLog.h"

#include <utility>

namespace dsp_panel {

PeqProvider::PeqProvider(channel::BinaryMessenger& messenger, std::shared_ptr<TimerSource> timers)
    : BaseProvider(messenger, std::move(timers)) {
    bindChannel();
}

const std::vector<double>& PeqProvider::defaultFreqList() const {
    static const std::vector<double> list{20.1, 24.8, 31.3, 40.1, 49.6, 62.5,  80.3,  101,   125,  161,  202,
                                          250,  315,  397,  500,  630,  794,   1000,  1260,  1590, 2000, 2520,
                                          3170, 4000, 5040, 6350, 8000, 10100, 12500, 16000, 20200};
    return list;
}

void PeqProvider::bindChannel() {
    bindMessage("com.tarn.dsp.update.eqpoints", "",
                [this](const std::string& text) { updatePeqList(Peq::listFromJson(text)); });
    bindMessage("com.tarn.dsp.update.bypassed", "EqBypassed ",
                [this](const std::string& text) { updateEqBypassed(EqBypassed::fromJson(text)); });
}

void PeqProvider::sendEqPoint(int index, std::shared_ptr<Peq> band, bool recursion) {
    if (!recursion) {
        const bool same = lastIndex_ == index;
        if (same && *band == lastPeq_)
            return;
        // Band 5 sent while band 3 waits leaves lastPeq_ and lastIndex_ alone: flushPendingSends
        // sends pendingBand_ under lastIndex_, so a change here would write band 3's values to
        // band 5.
        if (!same && lastIndex_ >= 0 && isPending_) {
            invoke("update/peq", argument_text::band(index, *band));
            return;
        }
        lastPeq_ = *band;
        lastIndex_ = index;
    }
    if (isPending_)
        return;  // the scheduled send carries the band's latest values
    isPending_ = true;
    pendingBand_ = band;
    sentPendingBand_.reset();
    const auto generation = generation_;
    after(kDelay, [this, index, band, generation] {
        if (generation != generation_)
            return;
        // Copied when the timer fires: edits made during the delay go along, and later ones show
        // up as a difference from this copy.
        const Peq sent = *band;
        sentPendingBand_ = sent;
        invokeAndWait("update/peq", argument_text::band(index, sent), [this, index, band, sent, generation] {
            if (generation != generation_)
                return;
            // Cleared before the repeat, which would otherwise stop at the isPending_ test.
            isPending_ = false;
            // Compared with what was sent, not with lastPeq_: an edit made while the call was in flight
            // has already updated lastPeq_ and must still reach the host.
            if (lastIndex_ == index && *band != sent)
                sendEqPoint(index, band, true);
        });
    });
}

void PeqProvider::flushPendingSends() {
    if (!isPending_)
        return;
    // A timer or completion still to come now finds a newer generation and does nothing.
    ++generation_;
    isPending_ = false;
    // Waited for like every delayed send, so that whoever flushed can tell when the host has it.
    if (!sentPendingBand_ || *pendingBand_ != *sentPendingBand_)
        invokeAndWait("update/peq", argument_text::band(lastIndex_, *pendingBand_), [] {});
    pendingBand_.reset();
}

void PeqProvider::forgetPendingSend() {
    ++generation_;
    isPending_ = false;
    // No band index matches -1, so the next edit goes out even when it equals lastPeq_.
    lastIndex_ = -1;
    pendingBand_.reset();
}

void PeqProvider::sendEqBypassed(bool isBypassed) {
    debugLog(std::string("EqBypassed set {eqBypassed: ") + (isBypassed ? "1" : "0") + "}");
    invoke("update/eq_bypassed", argument_text::bypassed(isBypassed));
}

void PeqProvider::sendEqReset() {
    forgetPendingSend();
    invoke("update/eq_reset");
}

void PeqProvider::updatePeqList(std::vector<Peq> bands) {
    forgetPendingSend();
    if (receiver_)
        receiver_->receive(std::move(bands));
}

void PeqProvider::updateEqBypassed(const EqBypassed& bypassed) {
    if (receiver_)
        receiver_->receive(bypassed);
}

}  // namespace dsp_panel
