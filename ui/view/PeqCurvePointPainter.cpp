/*
 * Lays out and paints one band's marker and, for the selected band, its readout. The values are
 * fixed when the marker is built, so a change means a new marker, and shouldRepaint() tells
 * whether the old one can stay. texts() lays the number and label out once per font, and both the
 * measuring and the painting methods draw on it.
 */
#include "ui/view/PeqCurvePointPainter.h"

#include "ui/util/NumberText.h"
#include "ui/view/DesignScale.h"
#include "ui/view/FreqText.h"
#include "ui/view/PeqPlotArea.h"
#include "ui/view/ReadoutPlacement.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace dsp_panel {
namespace {

const QColor kSelected(0x1E, 0x6F, 0xE8);
const QColor kUnselected(0x80, 0x80, 0x80);
const QColor kLabel(0xFF, 0xE0, 0x1A);

}  // namespace

PeqCurvePointPainter::PeqCurvePointPainter(const Peq& band, int index, int selectIndex, GraphRange range)
    : gain_(band.gain),
      freq_(band.freq),
      q_(band.q),
      type_(band.type),
      index_(index),
      selectIndex_(selectIndex),
      range_(range) {}

// index_ is left out because PeqCurvePoints compares markers at the same position in the list. A
// new selectIndex_ makes every marker differ, not just the two whose colour changes.
bool PeqCurvePointPainter::shouldRepaint(const PeqCurvePointPainter& old) const {
    return gain_ != old.gain_ || freq_ != old.freq_ || q_ != old.q_ || type_ != old.type_ ||
           selectIndex_ != old.selectIndex_ || range_ != old.range_;
}

QString PeqCurvePointPainter::labelText() const {
    return getFreqText(freq_) + u'\n' + QString::fromStdString(doubleText(gain_)) + QStringLiteral("dB\nQ:") +
           QString::fromStdString(doubleText(q_));
}

QFont PeqCurvePointPainter::font(const QFont& base) {
    QFont font = base;
    font.setPixelSize(textPx(kTextPx));
    return font;
}

QRectF PeqCurvePointPainter::markerRect(QSizeF size, const QFont& font) const {
    const PeqPlotArea area(size, range_);
    const QPointF centre(area.xOfFreq(freq_), area.yOfGain(gain_));
    const double radius = px(kRadiusPx);
    const QSizeF number = texts(font).number.size();
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // Both rectangles share the band's point as centre, and so does their union;
    // PeqCurvePoints::leaderLine() relies on that.
    return circle.united(QRectF(centre.x() - std::ceil(number.width()) / 2, centre.y() - std::ceil(number.height()) / 2,
                                std::ceil(number.width()), std::ceil(number.height())));
}

// Meaningful for the selected marker only, since texts() measures no label for the others.
QSizeF PeqCurvePointPainter::readoutSize(const QFont& font) const {
    const QSizeF size = texts(font).labelSize;
    return {std::ceil(size.width()), std::ceil(size.height())};
}

QRectF PeqCurvePointPainter::readoutRect(QSizeF size, QSizeF labelSize, std::vector<QRectF> others) const {
    const PeqPlotArea area(size, range_);
    return placeReadout({.plot = QRectF(QPointF(area.left(), area.top()), QPointF(area.right(), area.bottom())),
                         .centre = QPointF(area.xOfFreq(freq_), area.yOfGain(gain_)),
                         .radius = px(kRadiusPx),
                         .size = QSizeF(std::ceil(labelSize.width()), std::ceil(labelSize.height())),
                         .preferBelow = gain_ > 0,
                         .obstacles = std::move(others)});
}

void PeqCurvePointPainter::paint(QPainter& painter, QSizeF size) const {
    const PeqPlotArea area(size, range_);
    const QPointF centre(area.xOfFreq(freq_), area.yOfGain(gain_));
    const double radius = px(kRadiusPx);

    painter.setPen(Qt::NoPen);
    painter.setBrush(isSelected() ? kSelected : kUnselected);
    painter.drawEllipse(centre, radius, radius);

    // The pixel size is absolute, so deriving from a font that an earlier marker has already set
    // on this painter gives the same font.
    painter.setFont(font(painter.font()));
    const Texts& laidOut = texts(painter.font());
    const QSizeF numberSize(std::ceil(laidOut.number.size().width()), std::ceil(laidOut.number.size().height()));
    painter.setPen(Qt::white);
    painter.drawStaticText(centre - QPointF(numberSize.width() / 2, numberSize.height() / 2), laidOut.number);
}

void PeqCurvePointPainter::paintReadout(QPainter& painter, const QRectF& rect) const {
    painter.setFont(font(painter.font()));
    painter.setPen(kLabel);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop, texts(painter.font()).label);
}

// The reference points into the marker's own cache, and a later call with another font overwrites
// what it shows.
const PeqCurvePointPainter::Texts& PeqCurvePointPainter::texts(const QFont& font) const {
    // An empty optional equals no font, so the first call lays the texts out. The font is a
    // sufficient key because nothing else in the texts changes after construction.
    if (texts_.font == font)
        return texts_;
    texts_.font = font;
    // Bands count from 0 and markers from 1: index 0 shows "1".
    texts_.number = QStaticText(QString::number(index_ + 1));
    texts_.number.setTextFormat(Qt::PlainText);
    texts_.number.prepare(QTransform(), font);
    if (isSelected()) {
        texts_.label = labelText();
        // The rectangle is far larger than a label, so the label's own two newlines set its three
        // lines.
        texts_.labelSize = QFontMetricsF(font).boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft, texts_.label).size();
    }
    return texts_;
}

}  // namespace dsp_panel
