/*
 * Paints the static backdrop of the graph: a frame with horizontal lines first, then a finer grid
 * together with its frequency and gain labels. Every position comes from one PeqPlotArea built
 * from the given size, so only the two pens outlive a call. render() runs the same paint() into a
 * greyscale image, so direct and cached drawing share one layout.
 */
#include "ui/view/PeqCurveBgPainter.h"

#include "ui/view/DesignScale.h"
#include "ui/view/PeqPlotArea.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace dsp_panel {
namespace {

constexpr double kTextStylePx = 18;

// Draws `text` with its top-left corner at `topLeft`, one line, at most `maxWidth` wide.
void drawTextAt(QPainter& painter, const QString& text, QPointF topLeft, double maxWidth) {
    const QFontMetricsF metrics(painter.font());
    painter.drawText(QRectF(topLeft, QSizeF(maxWidth, metrics.height())), Qt::AlignLeft | Qt::AlignTop, text);
}

}  // namespace

PeqCurveBgPainter::PeqCurveBgPainter()
    : paintW_(QColor(0xEC, 0xEC, 0xEC), 0.5), paintGrey_(QColor(0xC9, 0xC9, 0xC9), 0.5) {}

QImage PeqCurveBgPainter::render(QSize size, qreal ratio, const QFont& font) const {
    QImage image(size * ratio, QImage::Format_Grayscale8);
    // Set before the painter opens, so paint() can work in logical pixels: a 100 x 50 area at
    // ratio 2 fills 200 x 100 device pixels.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font);
    paint(painter, QSizeF(size));
    return image;
}

QString PeqCurveBgPainter::axisFreqText(double freq) {
    if (freq < 1000)
        return QString::number(static_cast<int>(freq)) + QStringLiteral("Hz");
    return QString::number(static_cast<int>(freq / 1000)) + QStringLiteral("kHz");
}

void PeqCurveBgPainter::paint(QPainter& painter, QSizeF size) const {
    const PeqPlotArea area(size);
    const double xL = area.left(), xR = area.right(), yT = area.top(), yB = area.bottom();
    const double plotHeight = yB - yT;

    QFont font = painter.font();
    font.setPixelSize(textPx(kTextStylePx));
    painter.setFont(font);
    const QFontMetricsF metrics(font);

    QPainterPath frame;
    frame.moveTo(xL, yT);
    frame.lineTo(xR, yT);
    frame.lineTo(xR, yB);
    frame.lineTo(xL, yB);
    frame.lineTo(xL, yT);
    for (int k = 1; k <= 5; ++k) {
        const double y = yT + k * plotHeight / 6;
        frame.moveTo(xL, y);
        frame.lineTo(xR, y);
    }
    painter.strokePath(frame, paintW_);

    QPainterPath grid;
    // Odd twelfths fall midway between the frame's sixths, at 9, 3, -3 dB and so on down to -21
    // dB.
    for (int m = 1; m <= 11; m += 2) {
        const double y = yT + m * plotHeight / 12;
        grid.moveTo(xL, y);
        grid.lineTo(xR, y);
    }
    painter.setPen(Qt::white);
    size_t nextLabel = 0;
    for (double freq : gridFreqs) {
        const double x = area.xOfFreq(freq);
        grid.moveTo(x, yT);
        grid.lineTo(x, yB);
        // textX has to be an ascending subset of gridFreqs, written with the same literals for the
        // exact comparison to hold. A label frequency absent from the grid would stall nextLabel
        // and drop every label after it.
        if (nextLabel < textX.size() && freq == textX[nextLabel]) {
            ++nextLabel;
            const QString text = axisFreqText(freq);
            const double width = std::ceil(metrics.horizontalAdvance(text));
            drawTextAt(painter, text, QPointF(x - width / 2, yB + 3), size.width());
        }
    }
    painter.strokePath(grid, paintGrey_);

    for (size_t j = 0; j < textY.size(); ++j) {
        const QString text = QString::number(textY[j]) + QStringLiteral("dB");
        const double width = std::ceil(metrics.horizontalAdvance(text));
        const double height = std::ceil(metrics.height());
        // Right-aligned 5 pixels left of the plot and centred on its line; label j sits j sixths
        // down, so 0 dB (j = 2) is a third of the way.
        drawTextAt(painter, text, QPointF(xL - width - 5, yT + j * plotHeight / 6 - height / 2), size.width());
    }
}

}  // namespace dsp_panel
