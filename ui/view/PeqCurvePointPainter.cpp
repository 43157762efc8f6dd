#include "ui/view/PeqCurvePointPainter.h"

#include "ui/util/NumberText.h"
#include "ui/view/FreqText.h"
#include "ui/view/PeqPlotArea.h"
#include "ui/view/ZOVuveDor.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace dsp_panel {
namespace {

const QColor kSelected(0x1E, 0x6F, 0xE8);
const QColor kUnselected(0x80, 0x80, 0x80);
const QColor kLabel(0xFF, 0xE0, 0x1A);

QFont textFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(textPx(PeqCurvePointPainter::kTextPx));
    return font;
}

}  // namespace

PeqCurvePointPainter::PeqCurvePointPainter(const Peq& band, int index, int selectIndex)
    : gain_(band.gain), freq_(band.freq), q_(band.q), type_(band.type), index_(index), selectIndex_(selectIndex) {}

bool PeqCurvePointPainter::shouldRepaint(const PeqCurvePointPainter& old) const {
    return gain_ != old.gain_ || freq_ != old.freq_ || q_ != old.q_ || type_ != old.type_ ||
           selectIndex_ != old.selectIndex_;
}

QString PeqCurvePointPainter::labelText() const {
    return getFreqText(freq_) + u'\n' + QString::fromStdString(doubleText(gain_)) + QStringLiteral("dB\nQ:") +
           QString::fromStdString(doubleText(q_));
}

QRectF PeqCurvePointPainter::labelRect(QSizeF size, QSizeF labelSize) const {
    const PeqPlotArea area(size);
    const QPointF centre(area.xOfFreq(freq_), area.yOfGain(gain_));
    const double width = std::ceil(labelSize.width());
    const double height = std::ceil(labelSize.height());
    const double top = gain_ > 0 ? centre.y() + px(kRadiusPx) : centre.y() - height - px(kRadiusPx);
    return QRectF(centre.x() - width / 2, top, width, height);
}

void PeqCurvePointPainter::paint(QPainter& painter, QSizeF size) const {
    const PeqPlotArea area(size);
    const QPointF centre(area.xOfFreq(freq_), area.yOfGain(gain_));
    const double radius = px(kRadiusPx);

    painter.setPen(Qt::NoPen);
    painter.setBrush(isSelected() ? kSelected : kUnselected);
    painter.drawEllipse(centre, radius, radius);

    painter.setFont(textFont(painter.font()));
    const Texts& laidOut = texts(painter.font());
    const QSizeF numberSize(std::ceil(laidOut.number.size().width()), std::ceil(laidOut.number.size().height()));
    painter.setPen(Qt::white);
    painter.drawStaticText(centre - QPointF(numberSize.width() / 2, numberSize.height() / 2), laidOut.number);

    if (!isSelected())
        return;
    painter.setPen(kLabel);
    painter.drawText(labelRect(size, laidOut.labelSize), Qt::AlignLeft | Qt::AlignTop, laidOut.label);
}

const PeqCurvePointPainter::Texts& PeqCurvePointPainter::texts(const QFont& font) const {
    if (texts_.font == font)
        return texts_;
    texts_.font = font;
    texts_.number = QStaticText(QString::number(index_ + 1));
    texts_.number.setTextFormat(Qt::PlainText);
    texts_.number.prepare(QTransform(), font);
    if (isSelected()) {
        texts_.label = labelText();
        texts_.labelSize = QFontMetricsF(font).boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft, texts_.label).size();
    }
    return texts_;
}

}  // namespace dsp_panel
