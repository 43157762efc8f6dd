#pragma once

#include "ui/controller/BaseController.h"
#include "ui/model/Peq.h"
#include "ui/provider/PeqProvider.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace dsp_panel {

// The equaliser's editing state: the 31 bands, the bypass flag, the selected band and the band list's
// visible range. Band operations with an index outside the band list do nothing and return false.
class PeqController : public BaseController, public PeqProvider::Receiver {
public:
    explicit PeqController(std::unique_ptr<PeqProvider> provider);

    PeqProvider& provider() { return *provider_; }
    // The bands, changed in place by the setters; replaced as a whole by the host's updates.
    const PeqList& peqList() const { return peqList_; }
    // The bands' values, copied (what the history, the files and the headroom work on).
    std::vector<Peq> bands() const;
    int selectIndex() const { return selectIndex_; }
    bool isBypassed() const { return isBypassed_; }
    int displayMinIndex() const { return displayMinIndex_; }
    int displayMaxIndex() const { return displayMaxIndex_; }
    // Set when a band was picked on the graph and the band list still has to scroll to it.
    bool isSelectSelectIndex() const { return isSelectSelectIndex_; }

    // Fills the list with the 31 default bands: peaking at the default frequencies, 0 dB, Q 1.0, slope 10.0.
    void onInit() override;

    void setSelectIndex(int index);
    void setIsSelectSelectIndex();  // no notification
    // The editing setters select the band; unless bypassed they also change it and send it (throttled).
    // They notify in every case.
    bool setGainAndFreq(double gain, double freq, int index);
    bool setType(std::int64_t type, int index);
    bool setQ(double q, int index);
    bool setFreq(double freq, int index);
    bool setGain(double gain, int index);
    // Copies all five values of `band` into band `index` and sends it, bypassed or not; the selection stays.
    bool setPeq(const Peq& band, int index);
    // A whole set of bands at once (an imported file): band i takes bands[i] as setPeq does and is sent;
    // one notification. Entries beyond the band list are left out.
    void setPeqs(const std::vector<Peq>& bands);
    // Puts the bands back to `bands` (an undo, an A/B switch): only the bands whose values differ change
    // and are sent; one notification.
    void restorePeqs(const std::vector<Peq>& bands);
    void setBypassed(bool isBypassed);
    // Puts every band back to peaking, its default frequency, 0 dB and Q 1.0 (the slope stays) and asks
    // the host for one reset; no band is sent.
    void resetEq();
    void setDisplayIndexRange(int first, int last);  // no notification
    // Adds the default bands that a band list shorter than the device's 31 lacks (the host sent fewer), so
    // that every band of a file has a place; nothing is sent. Notifies when a band was added.
    void completeBandList();

    // From the host: nothing is sent back.
    void receive(const EqBypassed& bypassed) override;
    void receive(std::vector<Peq> bands) override;

private:
    bool isBand(int index) const { return index >= 0 && static_cast<size_t>(index) < peqList_.size(); }
    // Appends the default bands from the list's end up to the 31st.
    void appendDefaultBands();
    // Selects band `index`; unless bypassed, applies `change` to it, logs `logLine` and sends it.
    template <class Change>
    bool editBand(int index, Change change, const std::string& logLine);

    std::unique_ptr<PeqProvider> provider_;
    PeqList peqList_;
    int selectIndex_ = 0;
    bool isBypassed_ = false;
    int displayMinIndex_ = 0;
    int displayMaxIndex_ = 7;
    bool isSelectSelectIndex_ = false;
};

}  // namespace dsp_panel
