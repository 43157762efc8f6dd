#pragma once

#include <QPointer>
#include <QWidget>

namespace dsp_panel {

class PictureSlider;

// The printed dB scale beside a band's gain slider: "+12" … "-24", each label centred where the
// slider's thumb stands for that gain (1, 4, 7 … 19 units below the top of the track picture). It
// measures the slider it stands beside, which has 100 positions to the dB from -24 dB.
class GainScaleWidget : public QWidget {
    Q_OBJECT

public:
    explicit GainScaleWidget(PictureSlider* slider, QWidget* parent = nullptr);

    // The vertical centre of label `k` (0 is "+12", 6 is "-24") in this widget's coordinates.
    double labelCentre(int k) const;
    // Wide enough for the widest label at the scale's text size, which never goes below the
    // panel's smallest text: on a small window the labels take room from the slider, not get cut.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;

    QPointer<PictureSlider> slider_;
};

}  // namespace dsp_panel
