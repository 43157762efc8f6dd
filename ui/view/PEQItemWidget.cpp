/*
 * Lays out the editor of one band and keeps it in step with the controller. Data comes in through
 * refresh(), which runs at construction, on each controller notification and after a rebuild
 * event. Edits of gain, frequency, Q and type go out through the callbacks, while the number
 * button selects the band on the controller directly. The slider and its pan share sliderChange(),
 * so both deliver gains on the 0.2 dB ladder. An edit does not update the other parts itself; they
 * follow when the controller notifies.
 */
#include "ui/view/PEQItemWidget.h"

#include "ui/controller/PeqController.h"
#include "ui/generated/intl/S.h"
#include "ui/model/PeqPostList.h"
#include "ui/view/CustomVerSliderThumbShape.h"
#include "ui/view/CustomVerSliderTrackShape.h"
#include "ui/view/FocusRing.h"
#include "ui/view/FreqNumberControlWidget.h"
#include "ui/view/GainNumberControlWidget.h"
#include "ui/view/GainScaleWidget.h"
#include "ui/view/MouseWheelDetector.h"
#include "ui/view/PictureSlider.h"
#include "ui/view/QNumberControlWidget.h"
#include "ui/view/RebuildEvent.h"
#include "ui/view/ThemeHightButton.h"
#include "ui/view/ZOVuveDor.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QSpacerItem>

#include <algorithm>
#include <cmath>

namespace dsp_panel {

namespace {
constexpr double kMinGain = -24.0;
constexpr double kMaxGain = 12.0;
constexpr double kGainStep = 0.2;
const QColor kSelectedColour(0x9C, 0x00, 0x08);
const QColor kTypeHighlight(0xB4, 0x2E, 0x20);
const QColor kFieldColour(0x2b, 0x2b, 0x2b);
constexpr std::array<const char*, 3> kTypeLabels{"P", "LS", "HS"};

// Rounds to whole pixels, since Qt's widget and spacer sizes are integers.
int scaled(int designPx) {
    return static_cast<int>(std::lround(px(designPx)));
}
}  // namespace

// Walks the ascending ladder until the gain lies between two rungs, then takes the closer one:
// 1.27 lies between 1.2 and 1.4 and becomes 1.2. Gains beyond the ends land on them: for 15
// `above` is still 12 and wins, for -30 `below` is still -24 and wins.
double PEQItemWidget::snapGain(double gain) {
    double below = kMinGain;
    double above = kMaxGain;
    const int rungs = static_cast<int>(PeqPostList::eq_gain_list().size());
    for (int r = 0; r < rungs; ++r) {
        const double rung = PeqPostList::gainOfPosition(r);
        if (rung <= gain) {
            below = rung;
        } else {
            above = rung;
            break;
        }
    }
    const double snapped = gain - below <= above - gain ? below : above;
    // Removes the binary tail a computed rung may carry, so that the result is the plain
    // one-decimal gain.
    return std::round(snapped * 10) / 10;
}

PEQItemWidget::PEQItemWidget(int index, PeqController& controller, Callbacks callbacks, QWidget* parent)
    : QWidget(parent),
      index_(index),
      controller_(controller),
      callbacks_(std::move(callbacks)),
      numberButton_(new ThemeHightButton(
          QString::number(index + 1), [this] { controller_.setSelectIndex(index_); }, Qt::white)) {
    buildGainSlider();
    // The scale takes the slider as its argument, so buildGainSlider() must have run before this.
    gainScale_ = new GainScaleWidget(gainSlider_);

    // Adds a fixed gap and records its design size in gaps_, so that rescale() can resize it
    // later. A spacer added without this record would keep its first size.
    auto addGap = [this](QBoxLayout* layout, int designPx, bool vertical) {
        auto* gap = vertical ? new QSpacerItem(0, scaled(designPx), QSizePolicy::Minimum, QSizePolicy::Fixed)
                             : new QSpacerItem(scaled(designPx), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        layout->addSpacerItem(gap);
        gaps_.push_back({gap, designPx, vertical});
    };

    auto* upper = new QHBoxLayout;
    upper->setContentsMargins(0, 0, 0, 0);
    upper->setSpacing(0);
    // The stretch factors 5, 4 and 3 share the width left after the two fixed gaps among buttons,
    // slider and scale.
    upper->addLayout(buildButtonColumn(), 5);
    upper->addWidget(gainSliderDetector_, 4);
    addGap(upper, 5, false);
    upper->addWidget(gainScale_, 3);
    addGap(upper, 7, false);

    // Wraps a control in a detector that turns vertical movement over it into the control's own
    // steps, so a pan follows the same ladder and rounding as the arrows.
    const auto verticalSteps = [](NumberControlWidget* control) {
        auto* detector = new MouseWheelDetector(
            control, MouseWheelDirection::verticle, [control] { control->performUp(); },
            [control] { control->performDown(); });
        // The rows share the editor's height by weight alone; a control fills its row up to its design size.
        detector->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        return detector;
    };
    // The starting values of the three controls are replaced by refresh() below as soon as the
    // controller holds this band.
    gainControl_ = new GainNumberControlWidget(0.0, kFieldColour, [this](double gain) {
        if (callbacks_.onGainChange)
            callbacks_.onGainChange(gain);
    });
    freqControl_ = new FreqNumberControlWidget(1000.0, kFieldColour, [this](double freq) {
        if (callbacks_.onFreqChange)
            callbacks_.onFreqChange(freq);
    });
    qControl_ = new QNumberControlWidget(1.0, kFieldColour, [this](double q) {
        if (callbacks_.onQChange)
            callbacks_.onQChange(q);
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(upper, 5);
    addGap(column, 6, true);
    column->addWidget(verticalSteps(gainControl_), 1);
    addGap(column, 16, true);
    column->addWidget(verticalSteps(freqControl_), 1);
    addGap(column, 16, true);
    column->addWidget(verticalSteps(qControl_), 1);
    addGap(column, 34, true);

    // Needs every button, the scale and the gaps to exist, and sets sizes before refresh() fills
    // in the values.
    rescale();
    refresh();
    // Subscribing comes last, because a notification runs refresh(), which uses all of the
    // controls.
    subscription_ = controller_.listen([this] { refresh(); });
}

QBoxLayout* PEQItemWidget::buildButtonColumn() {
    auto* numberCell = new QVBoxLayout;
    // The spacer has to be the first item for itemAt(0) to find it; rescale() gives it its real
    // height of 13 design pixels.
    numberCell->addSpacing(0);
    gaps_.push_back({numberCell->itemAt(0)->spacerItem(), 13, true});
    numberCell->addWidget(numberButton_, 0, Qt::AlignHCenter);
    numberCell->addStretch(1);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(numberCell, 2);
    // The outer buttons lean towards the middle one, so the three stay close together when their
    // cells grow taller.
    const std::array<Qt::Alignment, 3> placement{Qt::AlignHCenter | Qt::AlignBottom, Qt::AlignCenter,
                                                 Qt::AlignHCenter | Qt::AlignTop};
    for (int type = 0; type < static_cast<int>(typeButtons_.size()); ++type) {
        auto* button = new QPushButton(QString::fromLatin1(kTypeLabels[type]));
        button->setFocusPolicy(Qt::StrongFocus);
        // Only reports the click; the highlight moves once the controller notifies with the new
        // type.
        connect(button, &QPushButton::clicked, this, [this, type] {
            if (callbacks_.onTypeChange)
                callbacks_.onTypeChange(type);
        });
        typeButtons_[type] = button;
        auto* cell = new QVBoxLayout;
        cell->setContentsMargins(0, 0, 0, 0);
        cell->addWidget(button, 0, placement[type]);
        column->addLayout(cell, 1);
    }
    return column;
}

void PEQItemWidget::buildGainSlider() {
    gainSlider_ = new PictureSlider(Qt::Vertical, std::make_unique<CustomVerSliderTrackShape>(),
                                    std::make_unique<CustomVerSliderThumbShape>());
    // Positions run from 0 to 3600, with 0 dB at 2400.
    gainSlider_->setRange(0, kGainPositions);
    // One arrow press is one rung of the gain ladder; Page Up/Down five.
    const int rung = static_cast<int>(std::lround(kGainStep * kGainPositionsPerDb));
    // A rung is 0.2 * 100 = 20 positions, so a page step of five rungs is 1 dB.
    gainSlider_->setSingleStep(rung);
    gainSlider_->setPageStep(5 * rung);
    // actionTriggered is emitted for user actions but not by setValue(), so refresh() can move the
    // slider without sending an edit back. At this moment sliderPosition() is already new while
    // value() is still the old one, hence the former is read.
    connect(gainSlider_, &QAbstractSlider::actionTriggered, this, [this] {
        // Position 2520 gives (2520 - 2400) / 100 = 1.2 dB.
        sliderChange(static_cast<double>(gainSlider_->sliderPosition() + kMinGain * kGainPositionsPerDb) /
                     kGainPositionsPerDb);
    });
    // Pan steps start from the controller's gain, not the slider's position, and stop at the ends
    // of the range.
    gainSliderDetector_ = new MouseWheelDetector(
        gainSlider_, MouseWheelDirection::horization,
        [this] { sliderChange(std::min(bandGain() + kGainStep, kMaxGain)); },
        [this] { sliderChange(std::max(bandGain() - kGainStep, kMinGain)); });
    // The slider runs up the screen; the detector reads movement along it.
    gainSliderDetector_->setQuarterTurned(true);
    // On a small window the scale's labels keep their readable size; the slider gives up the width.
    gainSlider_->setMinimumWidth(1);
    gainSliderDetector_->setMinimumWidth(1);
}

void PEQItemWidget::sliderChange(double gain) {
    if (callbacks_.onGainChange)
        callbacks_.onGainChange(snapGain(gain));
}

double PEQItemWidget::bandGain() const {
    const PeqList& bands = controller_.peqList();
    // A band that is no longer in the list reads as 0 dB.
    return index_ < static_cast<int>(bands.size()) ? bands[index_]->gain : 0.0;
}

void PEQItemWidget::setPictures(const QImage& thumbImage, const QImage& trackImage) {
    // The casts rely on buildGainSlider() having created exactly these two shape types; change
    // them together.
    static_cast<CustomVerSliderThumbShape&>(gainSlider_->thumbShape()).setPicture(thumbImage);
    static_cast<CustomVerSliderTrackShape&>(gainSlider_->trackShape()).setPicture(trackImage);
    gainSlider_->update();
}

void PEQItemWidget::refresh() {
    const PeqList& bands = controller_.peqList();
    // When the list has become shorter than this index, the last shown values stay.
    if (index_ >= static_cast<int>(bands.size()))
        return;
    const Peq& band = *bands[index_];
    numberButton_->setColour(controller_.selectIndex() == index_ ? kSelectedColour : QColor(Qt::white));
    // Restyling makes Qt process three style sheets again, so it is skipped while the type is
    // unchanged.
    if (band.type != shownType_) {
        shownType_ = band.type;
        styleTypeButtons();
    }
    // The inverse of the slider's conversion: 1.2 dB gives (1.2 + 24) * 100 = 2520.
    gainSlider_->setValue(static_cast<int>(std::lround((band.gain - kMinGain) * kGainPositionsPerDb)));
    gainControl_->setValue(band.gain);
    freqControl_->setValue(band.freq);
    qControl_->setValue(band.q);
}

void PEQItemWidget::styleTypeButtons() {
    for (int type = 0; type < static_cast<int>(typeButtons_.size()); ++type) {
        typeButtons_[type]->setStyleSheet(
            QStringLiteral("QPushButton { color: white; border: none; padding: 0px; font-size: %1px; background: %2; }"
                           "QPushButton:focus { border: 1px solid %3; }")
                .arg(textPx(11))
                .arg(shownType_ == type ? kTypeHighlight.name() : QStringLiteral("transparent"))
                .arg(kFocusRingColour.name()));
    }
}

bool PEQItemWidget::event(QEvent* event) {
    if (event->type() == RebuildEvent::eventType()) {
        // The new scale is applied first, then the values are shown again; the event still goes on
        // to QWidget.
        rescale();
        refresh();
    }
    return QWidget::event(event);
}

// Reapplies all that depends on the design scale, and reads the tooltips and accessible names anew
// from S.
void PEQItemWidget::rescale() {
    const S& s = S::of();
    const std::array<QString, 3> typeTips{s.tip_type_peaking(), s.tip_type_low_shelf(), s.tip_type_high_shelf()};
    for (std::size_t type = 0; type < typeButtons_.size(); ++type) {
        typeButtons_[type]->setToolTip(typeTips[type]);
        typeButtons_[type]->setAccessibleName(typeTips[type]);
    }
    numberButton_->setToolTip(s.tip_band(QString::number(index_ + 1)));
    numberButton_->setAccessibleName(s.tip_band(QString::number(index_ + 1)));
    setFixedWidth(scaled(110));
    numberButton_->setFixedSize(scaled(31), scaled(22));
    const std::array<int, 3> widths{31, 31, 32};
    for (std::size_t type = 0; type < typeButtons_.size(); ++type)
        typeButtons_[type]->setFixedSize(scaled(widths[type]), scaled(19));
    // The font size inside the style sheets depends on the scale, so they are set again even
    // though the type is the same.
    styleTypeButtons();
    gainScale_->updateGeometry();
    for (const Gap& gap : gaps_) {
        if (gap.vertical)
            gap.item->changeSize(0, scaled(gap.designPx), QSizePolicy::Minimum, QSizePolicy::Fixed);
        else
            gap.item->changeSize(scaled(gap.designPx), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    }
    // changeSize() on a spacer has no effect until its layout is invalidated.
    if (layout())
        layout()->invalidate();
}

}  // namespace dsp_panel
