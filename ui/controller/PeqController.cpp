/*
 * Holds the equaliser's bands and bypass flag, passes the user's edits to the provider and takes
 * over what the host reports. An edit has to get past mayEdit, then changes the shared Peq objects
 * in place, sends the result and ends with notifyEdited. The receive methods overwrite the state
 * instead and end with notifyReplaced, which keeps host updates apart from the user's edits. Until
 * onInit or a host update fills the list, isBand refuses every index.
 */
#include "ui/controller/PeqController.h"

#include "ui/util/DebugLog.h"
#include "ui/util/NumberText.h"

#include <algorithm>
#include <string>
#include <utility>

namespace dsp_panel {

namespace {
constexpr double kDefaultGain = 0.0;
constexpr double kDefaultQ = 1.0;
constexpr double kDefaultSlope = Peq::kStartSlope;
}  // namespace

PeqController::PeqController(std::unique_ptr<PeqProvider> provider) : provider_(std::move(provider)) {
    provider_->setReceiver(this);
}

void PeqController::onInit() {
    peqList_.clear();
    appendDefaultBands();
    notify();
}

void PeqController::appendDefaultBands() {
    const auto& defaults = provider_->defaultFreqList();
    // Starting at the current size keeps the bands already there: with 29 of 31 present, only
    // indexes 29 and 30 are added. An empty list gets the full set, and a complete one is left
    // alone.
    for (size_t i = peqList_.size(); i < defaults.size(); ++i)
        peqList_.push_back(std::make_shared<Peq>(Peq{0, defaults[i], kDefaultGain, kDefaultQ, kDefaultSlope}));
}

void PeqController::completeBandList() {
    // The size before and after tells whether a band was added, so a complete list causes no
    // notification.
    const size_t before = peqList_.size();
    appendDefaultBands();
    if (peqList_.size() != before)
        notify();
}

std::vector<Peq> PeqController::bands() const {
    std::vector<Peq> values;
    values.reserve(peqList_.size());
    for (const auto& band : peqList_)
        values.push_back(*band);
    return values;
}

void PeqController::setSelectIndex(int index) {
    isSelectSelectIndex_ = true;
    selectIndex_ = index;
    notify();
}

void PeqController::setIsSelectSelectIndex() {
    isSelectSelectIndex_ = false;
}

// The common path of the single-value setters. A bad index returns false silently, whereas a
// refused edit still notifies. True means the edit was accepted, not that a value changed: while
// bypassed, only the selection moves, yet both notifications still go out.
template <class Change>
bool PeqController::editBand(int index, Change change, const std::string& logLine) {
    if (!isBand(index))
        return false;
    if (!mayEdit()) {
        notify();  // a view that moved ahead of the refused edit (a dragged point) goes back
        return false;
    }
    selectIndex_ = index;
    if (!isBypassed_) {
        const auto& band = peqList_[static_cast<size_t>(index)];
        change(*band);
        debugLog(logLine);
        provider_->sendEqPoint(index, band);
    }
    notify();
    notifyEdited();
    return true;
}

bool PeqController::setGainAndFreq(double gain, double freq, int index) {
    // Capturing by reference is enough because editBand runs the change before it returns. Both
    // values go in one change, so moving a point sends its band once rather than twice.
    return editBand(
        index,
        [&](Peq& band) {
            band.gain = gain;
            band.freq = freq;
        },
        "setGainAndFreq");
}

bool PeqController::setType(std::int64_t type, int index) {
    return editBand(
        index, [&](Peq& band) { band.type = type; }, "setType " + std::to_string(index) + " : " + std::to_string(type));
}

bool PeqController::setQ(double q, int index) {
    return editBand(
        index, [&](Peq& band) { band.q = q; }, "setQ " + std::to_string(index) + " : " + doubleText(q));
}

bool PeqController::setFreq(double freq, int index) {
    return editBand(
        index, [&](Peq& band) { band.freq = freq; }, "setFreq " + std::to_string(index) + " : " + doubleText(freq));
}

bool PeqController::setGain(double gain, int index) {
    return editBand(
        index, [&](Peq& band) { band.gain = gain; }, "setGain " + std::to_string(index) + " : " + doubleText(gain));
}

bool PeqController::setPeq(const Peq& values, int index) {
    // Unlike editBand, a refusal here returns without notifying, and the bypass flag is not looked
    // at.
    if (!isBand(index) || !mayEdit())
        return false;
    const auto& band = peqList_[static_cast<size_t>(index)];
    *band = values;
    notify();
    debugLog("setPeq:" + std::to_string(index));
    provider_->sendEqPoint(index, band);
    notifyEdited();
    return true;
}

void PeqController::setPeqs(const std::vector<Peq>& bands) {
    if (!mayEdit())
        return;
    // The shorter list sets the limit: 40 imported bands on a list of 31 fill just those 31, while
    // 10 imported bands leave band 10 and up as they were.
    const size_t count = std::min(bands.size(), peqList_.size());
    for (size_t i = 0; i < count; ++i)
        *peqList_[i] = bands[i];
    notify();
    // Sending waits for a second loop so that the single notification above already shows the
    // complete set. Bands whose values did not change are sent too, unlike in restorePeqs.
    for (size_t i = 0; i < count; ++i) {
        const int index = static_cast<int>(i);
        debugLog("setPeq:" + std::to_string(index));
        provider_->sendEqPoint(index, peqList_[i]);
    }
    notifyEdited();
}

void PeqController::restorePeqs(const std::vector<Peq>& bands) {
    if (!mayEdit())
        return;
    const size_t count = std::min(bands.size(), peqList_.size());
    // Remembers which bands differ, so that the views are notified once, after the last change,
    // and the sends can follow from this list. If only bands 2 and 5 differ, it holds 2 and 5 and
    // two bands are sent.
    std::vector<size_t> changed;
    for (size_t i = 0; i < count; ++i) {
        if (*peqList_[i] != bands[i]) {
            *peqList_[i] = bands[i];
            changed.push_back(i);
        }
    }
    // A set equal to the current one ends here, so it is not reported as an edit.
    if (changed.empty())
        return;
    notify();
    for (size_t i : changed) {
        const int index = static_cast<int>(i);
        debugLog("setPeq:" + std::to_string(index));
        provider_->sendEqPoint(index, peqList_[i]);
    }
    notifyEdited();
}

void PeqController::setBypassed(bool isBypassed) {
    if (!mayEdit())
        return;
    isBypassed_ = isBypassed;
    notify();
    provider_->sendEqBypassed(isBypassed);
    notifyEdited();
}

void PeqController::resetEq() {
    if (!mayEdit())
        return;
    const auto& defaults = provider_->defaultFreqList();
    for (size_t i = 0; i < peqList_.size(); ++i) {
        Peq& band = *peqList_[i];
        band.gain = kDefaultGain;
        // A band beyond the default frequencies has nothing to go back to and keeps its own,
        // though its gain, Q and type are still reset.
        if (i < defaults.size())
            band.freq = defaults[i];
        band.q = kDefaultQ;
        band.type = 0;
    }
    notify();
    provider_->sendEqReset();
    notifyEdited();
}

void PeqController::setDisplayIndexRange(int first, int last) {
    displayMinIndex_ = first;
    displayMaxIndex_ = last;
    debugLog("updateRange !! to min : " + std::to_string(first) + " & max : " + std::to_string(last));
}

void PeqController::receive(const EqBypassed& bypassed) {
    // Exactly 1 counts as bypassed; any other value from the host means the equaliser is active.
    isBypassed_ = bypassed.eqBypassed == 1;
    notify();
    notifyReplaced();
}

void PeqController::receive(std::vector<Peq> bands) {
    // The host's bands become new Peq objects, so a shared pointer taken from the old list no
    // longer refers to a band of this one. The list takes the length the host sent, which may be
    // shorter than before; completeBandList can fill it up.
    peqList_.clear();
    for (auto& band : bands)
        peqList_.push_back(std::make_shared<Peq>(std::move(band)));
    notify();
    notifyReplaced();
}

}  // namespace dsp_panel
