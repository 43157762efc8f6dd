#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace dsp_panel {

class FittedLabel;
class MouseWheelDetector;
class NumberControlWidget;
class PictureSlider;

// One parameter row of a dynamics panel: its name, a horizontal slider drawn from pictures and a
// number control, all editing the same value, with a small gap between them. The name keeps to its
// share of the row (smaller or cut when it is long) and the slider's thumb to the slider, so neither
// runs over the other or over the number control. The slider has `divisions` stops between min and max;
// a pan over it moves the value by 1.0 (kept in range); the number control steps by `step` and
// takes typed values clamped to the range but not snapped to the stops.
//
// The panel calls setValue after every notification of its controller; the value is clamped into
// min … max there. A pan step writes the row's value in place until that next setValue.
class TitleBarEditWidget : public QWidget {
    Q_OBJECT

public:
    using OnChange = std::function<void(double)>;

    struct Range {
        double min;
        double max;
        double step;
        int decimals;
        QString ext;
    };

    TitleBarEditWidget(const QString& label, const Range& range, double value, OnChange onChange,
                       QWidget* parent = nullptr);

    void setLabel(const QString& label);
    void setValue(double value);
    // The slider's pictures, held by the stage's controller; a null picture draws nothing.
    void setPictures(const QImage& thumbImage, const QImage& trackImage);

    double value() const { return value_; }
    FittedLabel* label() const { return label_; }
    PictureSlider* slider() const { return slider_; }
    MouseWheelDetector* sliderDetector() const { return sliderDetector_; }
    NumberControlWidget* numberControl() const { return numberControl_; }

protected:
    // For rows that build their controls differently: call build() from the derived constructor.
    TitleBarEditWidget(const QString& label, const Range& range, int divisions, OnChange onChange, QWidget* parent);
    void build(double value);

    virtual NumberControlWidget* buildNumControlWidget();
    // Where the slider stands for the row's value.
    virtual int sliderPosition() const;
    // The value of a slider stop.
    virtual double valueAtPosition(int position) const;
    // The value one pan step up or down from the row's value.
    virtual double panStep(bool up) const;

    bool event(QEvent* event) override;

    // Passes a value to the row's owner.
    void pass(double value);
    static QColor fieldColour();

private:
    PictureSlider* buildSlider();
    void showValue();
    // A new value from the slider or a pan: kept by the row, shown, passed on.
    void changeTo(double value);
    void rescale();

    Range range_;
    int divisions_;
    double value_ = 0;
    OnChange onChange_;
    FittedLabel* label_;
    QHBoxLayout* row_ = nullptr;
    PictureSlider* slider_ = nullptr;
    MouseWheelDetector* sliderDetector_ = nullptr;
    NumberControlWidget* numberControl_ = nullptr;
};

// The number of slider stops for a range: (max - min) / step, to the nearest whole number.
int divisionsOf(double min, double max, double step);

}  // namespace dsp_panel
