/*
 * Shows the volume, the equaliser's peak gain and the level the two add up to, and offers a way to
 * lower the volume when that level may clip. Notifications from the equaliser, volume and limiter
 * controllers and from the history all end in refresh, which reads the current values again
 * instead of keeping copies; only warns_ is stored. What the user does goes to VolumeController or
 * EditHistory, not straight to the readout. A rebuild event runs rescale and retranslate again, as
 * the constructor did.
 */
#include "ui/peq_page/LevelPanel.h"

#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/EditHistory.h"
#include "ui/controller/LimiterController.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/VolumeController.h"
#include "ui/generated/intl/S.h"
#include "ui/peq_page/PageStyle.h"
#include "ui/util/Headroom.h"
#include "ui/view/DesignScale.h"
#include "ui/view/FocusRing.h"
#include "ui/view/RebuildEvent.h"
#include "ui/view/TitleBarEditWidget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace dsp_panel {

namespace {

const QColor kWarning{0xFF, 0xB8, 0x30};
// The readout shows tenths of a dB: a level that rounds to 0.0 dBFS does not warn.
constexpr double kClipMargin = 0.05;

QString signedDb(double value) {
    // One decimal, with its sign, and never "-0.0".
    const double rounded = std::round(value * 10) / 10;
    // A value of -0.04 rounds to -0.0, which compares equal to 0 and is replaced by a plain 0.0.
    // So -0.04 gives "0.0", 2.04 gives "+2.0" and -1.26 gives "-1.3".
    return (rounded > 0 ? QStringLiteral("+") : QString()) + QString::number(rounded == 0 ? 0.0 : rounded, 'f', 1);
}

int scaled(double designPx) {
    return static_cast<int>(std::lround(px(designPx)));
}

}  // namespace

// The volume row's callback and registry_ both refer to the caller's registry, so the registry has
// to outlive the panel.
LevelPanel::LevelPanel(ControllerRegistry& registry, QWidget* parent)
    : QWidget(parent),
      registry_(registry),
      history_(registry.get<EditHistory>()),
      volumeRow_(new TitleBarEditWidget(
          S::of().level_volume(),
          {headroom::kMinVolume, headroom::kMaxVolume, headroom::kVolumeStep, 1, QStringLiteral("dB")},
          registry.get<VolumeController>().record().volume,
          [&registry](double volume) { registry.get<VolumeController>().setVolume(volume); }, this)),
      peak_(new QLabel(this)),
      autoPreamp_(new QPushButton(this)),
      levelMatch_(new QCheckBox(this)) {
    setObjectName(QStringLiteral("levelPanel"));
    peak_->setObjectName(QStringLiteral("peakReadout"));
    autoPreamp_->setObjectName(QStringLiteral("autoPreampButton"));
    autoPreamp_->setCursor(Qt::PointingHandCursor);
    levelMatch_->setObjectName(QStringLiteral("levelMatchBox"));
    page_style::setTextColour(*levelMatch_, Qt::white);
    connect(autoPreamp_, &QPushButton::clicked, this, [this] { applyAutoPreamp(); });
    connect(levelMatch_, &QCheckBox::toggled, this, [this](bool on) { history_.setLevelMatchedAB(on); });

    // One strip across the window, between the editors and the graph.
    auto* row = new QHBoxLayout(this);
    row->addWidget(volumeRow_);
    // Only the readout stretches, so a longer or shorter text does not move the controls after it.
    row->addWidget(peak_, 1);
    row->addWidget(autoPreamp_);
    row->addWidget(levelMatch_);

    const auto refreshNow = [this] { refresh(); };
    // Listening starts after the child widgets exist, because refresh writes to them.
    subscriptions_.push_back(registry.get<PeqController>().listen(refreshNow));
    subscriptions_.push_back(registry.get<VolumeController>().listen(refreshNow));
    subscriptions_.push_back(registry.get<LimiterController>().listen(refreshNow));  // the slider's pictures
    // The history says when the device's sound is in, and when the link is gone.
    subscriptions_.push_back(history_.listen([this] {
        // setChecked emits `toggled` only when the state changes. The handler then hands the
        // history the value it already has, and a repeated notification with the same value emits
        // nothing.
        levelMatch_->setChecked(history_.levelMatchedAB());
        refresh();
    }));
    rescale();
    retranslate();
    refresh();
}

// Volume and gain add in dB. A volume of -3 with a peak gain of +5 gives +2.0 and the clipping
// text; a volume of -6 gives -1.0 and the ordinary text, which names both the gain and the level.
// A level of 0.04 still counts as ordinary and reads 0.0.
QString LevelPanel::peakText(double peakGain, double volume) {
    const double level = volume + peakGain;
    if (level >= kClipMargin)
        return S::of().level_may_clip().arg(signedDb(level));
    return S::of().level_peak().arg(signedDb(peakGain), signedDb(level));
}

// Can be called at any time and in any order with the other methods, since it takes nothing from
// an earlier call. The bypass state goes into the peak gain along with the bands.
void LevelPanel::refresh() {
    const auto& peq = registry_.get<PeqController>();
    const double volume = registry_.get<VolumeController>().record().volume;
    const double peak = headroom::peakGain(peq.bands(), peq.isBypassed());
    volumeRow_->setValue(volume);
    const auto& pictures = registry_.get<LimiterController>();
    volumeRow_->setPictures(pictures.thumbImage(), pictures.trackImage());
    // Without the device the values are the panel's defaults or the last ones read: no reading to show.
    const bool reading = history_.showsDeviceSound();
    volumeRow_->setVisible(reading);
    // The same test as in peakText, so colour and wording agree. Without a reading there is no
    // warning, whatever the stored values add up to.
    warns_ = reading && volume + peak >= kClipMargin;
    peak_->setText(reading ? peakText(peak, volume) : S::of().level_no_reading());
    page_style::setTextColour(*peak_, warns_ ? kWarning : QColor(0xc8, 0xc8, 0xc8));
    // The button works only when it would lower the volume: if the computed volume is not below
    // the present one, it stays off even while the warning shows.
    autoPreamp_->setEnabled(warns_ && headroom::autoPreampVolume(volume, peak) < volume);
}

// Works out the peak and the volume afresh at the click instead of relying on what refresh last
// showed. The comparison makes sure that a click never raises the volume.
void LevelPanel::applyAutoPreamp() {
    const auto& peq = registry_.get<PeqController>();
    auto& volume = registry_.get<VolumeController>();
    const double lowered =
        headroom::autoPreampVolume(volume.record().volume, headroom::peakGain(peq.bands(), peq.isBypassed()));
    if (lowered < volume.record().volume)
        volume.setVolume(lowered);
}

void LevelPanel::retranslate() {
    const S& s = S::of();
    volumeRow_->setLabel(s.level_volume());
    autoPreamp_->setText(s.level_auto_preamp());
    autoPreamp_->setToolTip(s.tip_auto_preamp());
    levelMatch_->setText(s.level_match_ab());
    levelMatch_->setToolTip(s.tip_level_match_ab());
    // The readout's text is translated too, and only refresh composes it.
    refresh();
}

void LevelPanel::rescale() {
    const int margin = scaled(10);
    layout()->setContentsMargins(margin, scaled(3), margin, scaled(3));
    layout()->setSpacing(scaled(16));
    // The fixed height keeps the strip from growing with its contents and taking space from its
    // neighbours in the page.
    setFixedHeight(scaled(48));
    volumeRow_->setFixedWidth(scaled(520));
    // The casts give the list a single element type; the three pointers have different classes and
    // the loop could not deduce one.
    for (QWidget* text :
         {static_cast<QWidget*>(peak_), static_cast<QWidget*>(levelMatch_), static_cast<QWidget*>(autoPreamp_)})
        text->setFont(page_style::font(text->font(), 19));
    autoPreamp_->setFixedHeight(scaled(36));
    // The corner radius and padding are scaled lengths written into the style sheet, so the sheet
    // has to be built again at every change of scale.
    restyle(*autoPreamp_, QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                         " border-radius: %2px; padding: 0 %3px; }"
                                         "QPushButton:disabled { color: #808080; }"
                                         "QPushButton:focus { border: 2px solid %4; }")
                              .arg(page_style::kGreyBox.name())
                              .arg(scaled(4))
                              .arg(scaled(10))
                              .arg(kFocusRingColour.name()));
}

bool LevelPanel::event(QEvent* event) {
    if (event->type() == RebuildEvent::eventType()) {
        rescale();
        retranslate();
    }
    // The event goes on to QWidget in every case, including a rebuild, so the base class's
    // handling is kept.
    return QWidget::event(event);
}

void LevelPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    page_style::paintDarkBox(painter, rect());
}

}  // namespace dsp_panel
