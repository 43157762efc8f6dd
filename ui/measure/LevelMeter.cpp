/*
 * Paints a horizontal dBFS scale split into three coloured bands, with the band names beneath and
 * a white marker at the measured peak. The band table drives both the painting and the list of
 * names, so the two agree in order and wording. A new reading is stored and a repaint requested;
 * the band to light comes from the reading itself and is not worked out again here.
 */
#include "ui/measure/LevelMeter.h"

#include "ui/generated/intl/S.h"
#include "ui/peq_page/PageStyle.h"
#include "ui/view/DesignScale.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>

namespace dsp_panel::measure_window {

namespace {

struct Band {
    LevelBand band;
    double from;
    double to;
    QColor color;
};
// Neighbouring bands share their edge and together run from the scale's lowest value to 0, so the
// bar has no gaps. The order here is also the order of `bandNames`.
const std::array<Band, 3> kBands{{
    {LevelBand::tooQuiet, kMeterLowestDbfs, kTooQuietBelowDbfs, QColor(0x5C, 0x8C, 0xC8)},
    {LevelBand::good, kTooQuietBelowDbfs, kTooLoudAboveDbfs, QColor(0x4C, 0xB0, 0x50)},
    {LevelBand::tooLoud, kTooLoudAboveDbfs, 0, QColor(0xE0, 0x40, 0x30)},
}};

QString bandName(LevelBand band) {
    const S& s = S::of();
    switch (band) {
    case LevelBand::tooQuiet:
        return s.measure_level_too_quiet();
    case LevelBand::good:
        return s.measure_level_good();
    case LevelBand::tooLoud:
        return s.measure_level_too_loud();
    }
    return {};
}

}  // namespace

LevelMeter::LevelMeter(QWidget* parent) : QWidget(parent) {
    setObjectName("levelMeter");
}

// An empty reading dims all three bands and removes the marker.
void LevelMeter::setReading(std::optional<LevelReading> reading) {
    reading_ = reading;
    update();
}

QStringList LevelMeter::bandNames() const {
    QStringList names;
    for (const auto& band : kBands)
        names << bandName(band.band);
    return names;
}

QSize LevelMeter::sizeHint() const {
    return {static_cast<int>(px(600)), static_cast<int>(px(64))};
}

QSize LevelMeter::minimumSizeHint() const {
    return {static_cast<int>(px(240)), static_cast<int>(px(56))};
}

void LevelMeter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), page_style::kDarkBox);
    // The window's own text size, which follows the design's scale with the desktop's menu text as its floor.
    const QFont font = this->font();
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const double barTop = px(4);
    // The bar takes what the text line leaves, but at least 4 pixels, so a very low widget still
    // shows it.
    const double barHeight = std::max(4.0, height() - metrics.height() - px(10));
    const double margin = px(4);
    const double span = width() - 2 * margin;
    // Relies on the scale ending at 0 dBFS: -60 lands on the left margin, -30 in the middle and 0
    // at the right end of the span.
    const auto xOf = [&](double dbfs) { return margin + (dbfs - kMeterLowestDbfs) / -kMeterLowestDbfs * span; };
    for (const auto& band : kBands) {
        const QRectF area(xOf(band.from), barTop, xOf(band.to) - xOf(band.from), barHeight);
        const bool lit = reading_ && reading_->band == band.band;
        QColor color = band.color;
        color.setAlpha(lit ? 0xFF : 0x50);
        painter.fillRect(area, color);
        painter.setPen(lit ? Qt::white : QColor(0xB0, 0xB0, 0xB0));
        // A narrow band's name may run past it, never past the meter's ends.
        const QString name = bandName(band.band);
        // The top band covers 3 of 60 dB, just 30 pixels of a 600-pixel span, so a longer name
        // gets a box of its own width, pushed left from the edge.
        const double labelWidth = std::max(area.width(), metrics.horizontalAdvance(name) + px(8));
        const double labelLeft = std::clamp(area.center().x() - labelWidth / 2, 0.0, width() - labelWidth);
        painter.drawText(QRectF(labelLeft, barTop + barHeight, labelWidth, metrics.height() + px(6)), Qt::AlignCenter,
                         name);
    }
    if (reading_) {
        // A peak beyond the scale is held at its nearest end, so the marker stays on the bar.
        const double x = xOf(std::clamp(reading_->peakDbfs, kMeterLowestDbfs, 0.0));
        painter.setPen(QPen(Qt::white, std::max(2.0, px(4))));
        painter.drawLine(QPointF(x, barTop - px(2)), QPointF(x, barTop + barHeight + px(2)));
    }
}

}  // namespace dsp_panel::measure_window
