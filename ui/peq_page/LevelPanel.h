#pragma once

#include "ui/controller/BaseController.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace dsp_panel {

class ControllerRegistry;
class EditHistory;
class TitleBarEditWidget;

// The level strip: the device's volume (the preamp, in its 0.5 dB steps), the EQ's peak gain and
// the peak level they give, a warning when that may clip, Auto preamp (one undoable step that lowers the
// volume just enough) and the choice of a level-matched A/B. Without the device's sound (no link, or
// nothing read yet) it says there is no reading instead of showing values as if real.
class LevelPanel : public QWidget {
    Q_OBJECT
public:
    LevelPanel(ControllerRegistry& registry, QWidget* parent = nullptr);

    TitleBarEditWidget* volumeRow() const { return volumeRow_; }
    QLabel* peakReadout() const { return peak_; }
    QPushButton* autoPreampButton() const { return autoPreamp_; }
    QCheckBox* levelMatchBox() const { return levelMatch_; }
    // Whether the readout shows the clipping warning.
    bool warns() const { return warns_; }

    // The readout's text for a peak gain and a volume (dB).
    static QString peakText(double peakGain, double volume);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void retranslate();
    void rescale();
    void applyAutoPreamp();

    ControllerRegistry& registry_;
    EditHistory& history_;
    TitleBarEditWidget* volumeRow_;
    QLabel* peak_;
    QPushButton* autoPreamp_;
    QCheckBox* levelMatch_;
    bool warns_ = false;
    std::vector<BaseController::Subscription> subscriptions_;
};

}  // namespace dsp_panel
