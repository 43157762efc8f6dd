#pragma once

#include <functional>
#include <utility>

namespace dsp_panel {

// Whether the user may change the sound now. Edits need a link to the device, and none may be made while
// a download is replacing the panel's state (after connecting, or while a preset switch is on its way):
// such an edit would be sent behind the download and leave the device different from the screen. Nor while
// the host backs up or restores the presets: the transfer switches through them and puts the working sound
// back as it found it, and an edit in between would be lost or saved into another preset. The controllers'
// editing setters ask admit() first; a refused edit changes nothing.
class EditGate {
public:
    enum class Reason { none, noLink, transfer, loading };
    using RefusalListener = std::function<void(Reason)>;

    Reason closedBecause() const;
    bool isOpen() const { return closedBecause() == Reason::none; }

    // True when open; otherwise tells the refusal listener why and returns false.
    bool admit() const;

    void setLinkUp(bool up) { linkUp_ = up; }
    void setLoading(bool loading) { loading_ = loading; }
    void setTransfer(bool running) { transfer_ = running; }
    bool isLinkUp() const { return linkUp_; }
    bool isLoading() const { return loading_; }
    bool isTransferring() const { return transfer_; }

    // One listener (the page, which says why nothing happened); empty to stop.
    void setRefusalListener(RefusalListener listener) { refused_ = std::move(listener); }

private:
    bool linkUp_ = false;
    bool loading_ = false;
    bool transfer_ = false;
    RefusalListener refused_;
};

}  // namespace dsp_panel
