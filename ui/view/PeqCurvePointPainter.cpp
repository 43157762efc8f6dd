#include "ui/view/PeqCurvePointPainter.h"

#include "ui/main/ZOVuveDor.h"
#include "ui/util/NumberText.h"
#include "ui/view/FreqText.h"
#include "ui/view/PeqPlotArea.h"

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
    const QFontMetricsF metrics(painter.font());
    const QString number = QString::number(index_ + 1);
    const QSizeF numberSize(std::ceil(metrics.horizontalAdvance(number)), std::ceil(metrics.height()));
    painter.setPen(Qt::white);
    painter.drawText(QRectF(centre - QPointF(numberSize.width() / 2, numberSize.height() / 2), numberSize),
                     Qt::AlignLeft | Qt::AlignTop, number);

    if (!isSelected())
        return;
    const QString label = labelText();
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, size.width(), size.height()), Qt::AlignLeft, label);
    painter.setPen(kLabel);
    painter.drawText(labelRect(size, bounds.size()), Qt::AlignLeft | Qt::AlignTop, label);
}

}  // namespace dsp_panel
