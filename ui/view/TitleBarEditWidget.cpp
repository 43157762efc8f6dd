/*
 * Builds a row in which a name, a slider and a number control edit one value, and keeps them in
 * step. Slider actions and pans go through changeTo(), which stores the value, shows it and then
 * tells the owner; the number control tells the owner without touching the stored value. The owner
 * answers with setValue(), which clamps and redraws without calling the owner again. build() has
 * to run before the slider or the number control is used, and a RebuildEvent sizes the text and
 * the gap anew.
 */
#include "ui/view/TitleBarEditWidget.h"

#include "ui/util/FixedText.h"
#include "ui/view/CustomHorSliderThumbShape.h"
#include "ui/view/CustomHorSliderTrackShape.h"
#include "ui/view/DesignScale.h"
#include "ui/view/FittedLabel.h"
#include "ui/view/MouseWheelDetector.h"
#include "ui/view/NumberControlWidget.h"
#include "ui/view/PictureSlider.h"
#include "ui/view/RebuildEvent.h"

#include <QHBoxLayout>

#include <algorithm>
#include <cmath>

namespace dsp_panel {

namespace {
constexpr double kPanStep = 1.0;
// Between the name, the slider and the number control, in design pixels.
constexpr double kGapPx = 10;
}  // namespace

int divisionsOf(double min, double max, double step) {
    // Rounded because a decimal step rarely divides evenly in binary: 0.3 / 0.1 comes out just
    // under 3, and cutting it off would lose a stop. The step must not be 0.
    return static_cast<int>(std::lround((max - min) / step));
}

TitleBarEditWidget::TitleBarEditWidget(const QString& label, const Range& range, double value, OnChange onChange,
                                       QWidget* parent)
    : TitleBarEditWidget(label, range, divisionsOf(range.min, range.max, range.step), std::move(onChange), parent) {
    // Virtual calls made from here reach this class's own versions, so a derived row uses the
    // other constructor and calls build() itself.
    build(value);
}

TitleBarEditWidget::TitleBarEditWidget(const QString& label, const Range& range, int divisions, OnChange onChange,
                                       QWidget* parent)
    : QWidget(parent),
      range_(range),
      divisions_(divisions),
      onChange_(std::move(onChange)),
      label_(new FittedLabel(label, this)) {
    label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TitleBarEditWidget::build(double value) {
    // Set before anything is built: buildNumControlWidget() already reads value_.
    value_ = std::clamp(value, range_.min, range_.max);
    slider_ = buildSlider();
    sliderDetector_ = new MouseWheelDetector(
        slider_, MouseWheelDirection::both, [this] { changeTo(panStep(true)); }, [this] { changeTo(panStep(false)); },
        this);
    numberControl_ = buildNumControlWidget();
    auto* numberDetector = new MouseWheelDetector(
        numberControl_, MouseWheelDirection::both, [this] { numberControl_->performUp(); },
        [this] { numberControl_->performDown(); }, this);

    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(0, 0, 0, 0);
    // Spare width is shared 9 to 10 between name and slider; the number control takes no share of
    // it.
    row_->addWidget(label_, 9);
    row_->addWidget(sliderDetector_, 10);
    row_->addWidget(numberDetector, 0);
    rescale();
    showValue();
}

PictureSlider* TitleBarEditWidget::buildSlider() {
    auto* slider = new PictureSlider(Qt::Horizontal, std::make_unique<CustomHorSliderTrackShape>(),
                                     std::make_unique<CustomHorSliderThumbShape>());
    slider->setRange(0, divisions_);
    slider->setPageStep(1);
    // actionTriggered comes when the slider's position has moved but its value has not, hence
    // sliderPosition(). setValue() does not emit it, so showValue() cannot loop back here.
    connect(slider, &QAbstractSlider::actionTriggered, this,
            [this, slider] { changeTo(valueAtPosition(slider->sliderPosition())); });
    return slider;
}

NumberControlWidget* TitleBarEditWidget::buildNumControlWidget() {
    return new NumberControlWidget(value_, fieldColour(), [this](double v) { pass(v); },
                                   {.decimals = range_.decimals,
                                    .ext = range_.ext,
                                    .step = range_.step,
                                    .start = range_.min,
                                    .end = range_.max,
                                    .passesShownValue = true});
}

int TitleBarEditWidget::sliderPosition() const {
    if (range_.max <= range_.min)
        return 0;
    // With a range of -12 to 12 and 240 divisions, the value 3 gives 15 / 24 * 240 = stop 150.
    return static_cast<int>(std::lround((value_ - range_.min) / (range_.max - range_.min) * divisions_));
}

double TitleBarEditWidget::valueAtPosition(int position) const {
    return shownValue(range_.min + (range_.max - range_.min) * (static_cast<double>(position) / divisions_),
                      range_.decimals);
}

double TitleBarEditWidget::panStep(bool up) const {
    // Clamped so that a step near an end stops there: 11.5 going up in a range ending at 12 gives
    // 12, not 12.5.
    return shownValue(std::clamp(value_ + (up ? kPanStep : -kPanStep), range_.min, range_.max), range_.decimals);
}

void TitleBarEditWidget::setLabel(const QString& label) {
    label_->setText(label);
}

void TitleBarEditWidget::setValue(double value) {
    value_ = std::clamp(value, range_.min, range_.max);
    showValue();
}

void TitleBarEditWidget::setPictures(const QImage& thumbImage, const QImage& trackImage) {
    // The casts hold because buildSlider() made exactly these shapes and cannot be overridden;
    // change both places together.
    static_cast<CustomHorSliderThumbShape&>(slider_->thumbShape()).setPicture(thumbImage);
    static_cast<CustomHorSliderTrackShape&>(slider_->trackShape()).setPicture(trackImage);
    slider_->update();
}

void TitleBarEditWidget::showValue() {
    slider_->setValue(sliderPosition());
    numberControl_->setValue(value_);
}

// Stored before the owner hears of it, so a further pan starts from the new value; passed on last,
// so a setValue() that the owner makes in reply has the final word.
void TitleBarEditWidget::changeTo(double value) {
    value_ = value;
    showValue();
    pass(value);
}

void TitleBarEditWidget::pass(double value) {
    if (onChange_)
        onChange_(value);
}

QColor TitleBarEditWidget::fieldColour() {
    return {0x2b, 0x2b, 0x2b};
}

bool TitleBarEditWidget::event(QEvent* event) {
    if (event->type() == RebuildEvent::eventType())
        rescale();
    return QWidget::event(event);
}

void TitleBarEditWidget::rescale() {
    label_->setPixelSize(textPx(18));
    // A RebuildEvent may come before build() has made the layout.
    if (row_)
        row_->setSpacing(static_cast<int>(std::lround(px(kGapPx))));
}

}  // namespace dsp_panel
