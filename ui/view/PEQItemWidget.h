#pragma once

#include "ui/controller/BaseController.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QBoxLayout;
class QPushButton;
class QSpacerItem;

namespace dsp_panel {

class FreqNumberControlWidget;
class GainNumberControlWidget;
class GainScaleWidget;
class MouseWheelDetector;
class PeqController;
class PictureSlider;
class QNumberControlWidget;
class ThemeHightButton;

// The editor of one equaliser band in the band list: its number, the type buttons P, LS and HS, a
// vertical gain slider with a printed dB scale, and number controls for gain, frequency and Q. Every
// part shows the band's record as the controller holds it and is refreshed whenever it notifies;
// edits go out through the four callbacks.
class PEQItemWidget : public QWidget {
    Q_OBJECT

public:
    struct Callbacks {
        std::function<void(double)> onGainChange;
        std::function<void(double)> onFreqChange;
        std::function<void(double)> onQChange;
        std::function<void(std::int64_t)> onTypeChange;
    };

    // The gain slider's integer positions: 100 to the dB, position 0 at -24 dB.
    static constexpr int kGainPositionsPerDb = 100;
    static constexpr int kGainPositions = 36 * kGainPositionsPerDb;

    PEQItemWidget(int index, PeqController& controller, Callbacks callbacks, QWidget* parent = nullptr);

    int index() const { return index_; }
    void setPictures(const QImage& thumbImage, const QImage& trackImage);

    // The gain on the 0.2 dB ladder nearest to `gain` (a tie goes to the lower), to one decimal.
    static double snapGain(double gain);

    ThemeHightButton* numberButton() const { return numberButton_; }
    // The button of filter type 0 (P), 1 (LS) or 2 (HS).
    QPushButton* typeButton(int type) const { return typeButtons_.at(static_cast<std::size_t>(type)); }
    PictureSlider* gainSlider() const { return gainSlider_; }
    MouseWheelDetector* gainSliderDetector() const { return gainSliderDetector_; }
    GainScaleWidget* gainScale() const { return gainScale_; }
    GainNumberControlWidget* gainControl() const { return gainControl_; }
    FreqNumberControlWidget* freqControl() const { return freqControl_; }
    QNumberControlWidget* qControl() const { return qControl_; }

protected:
    bool event(QEvent* event) override;

private:
    QBoxLayout* buildButtonColumn();
    void buildGainSlider();
    // Snaps a gain from the slider or a pan and passes it on.
    void sliderChange(double gain);
    double bandGain() const;
    void refresh();
    // Highlights the button of the shown type (none for types other than 0, 1 and 2).
    void styleTypeButtons();
    void rescale();

    int index_;
    PeqController& controller_;
    Callbacks callbacks_;
    ThemeHightButton* numberButton_;
    std::array<QPushButton*, 3> typeButtons_{};
    std::int64_t shownType_ = -1;
    PictureSlider* gainSlider_ = nullptr;
    MouseWheelDetector* gainSliderDetector_ = nullptr;
    GainScaleWidget* gainScale_ = nullptr;
    GainNumberControlWidget* gainControl_ = nullptr;
    FreqNumberControlWidget* freqControl_ = nullptr;
    QNumberControlWidget* qControl_ = nullptr;
    // Gaps given in design pixels, resized on every rebuild of the root.
    struct Gap {
        QSpacerItem* item;
        int designPx;
        bool vertical;
    };
    std::vector<Gap> gaps_;
    BaseController::Subscription subscription_;
};

}  // namespace dsp_panel
