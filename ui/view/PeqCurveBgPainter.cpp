/*
 * Draws the equaliser graph's static background. render() opens a painter on a new greyscale image
 * and hands it to paint(), which maps gains and frequencies to pixels through PeqPlotArea. The
 * white frame and labelled lines go down first, then the grey grid, with the frequency labels
 * drawn while the grid's path is being collected, and the gain labels last.
 */
#include "ui/view/PeqCurveBgPainter.h"

#include "ui/view/DesignScale.h"
#include "ui/view/PeqPlotArea.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <vector>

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

QImage PeqCurveBgPainter::render(QSize size, qreal ratio, const QFont& font, GraphRange range) const {
    QImage image(size * ratio, QImage::Format_Grayscale8);
    // Set before the painter opens on the image, so that paint() can work in logical pixels: 800 x
    // 400 at ratio 2 is an image of 1600 x 800.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font);
    paint(painter, QSizeF(size), range);
    return image;
}

QString PeqCurveBgPainter::axisFreqText(double freq) {
    if (freq < 1000)
        return QString::number(static_cast<int>(freq)) + QStringLiteral("Hz");
    // The cast drops a fraction, so 1500 would read 1kHz; the labelled frequencies from 1000 up
    // are whole thousands.
    return QString::number(static_cast<int>(freq / 1000)) + QStringLiteral("kHz");
}

QString PeqCurveBgPainter::axisGainText(double gain) {
    return QString::number(static_cast<int>(std::lround(gain))) + QStringLiteral("dB");
}

void PeqCurveBgPainter::paint(QPainter& painter, QSizeF size, GraphRange range) const {
    const PeqPlotArea area(size, range);
    const double xL = area.left(), xR = area.right(), yT = area.top(), yB = area.bottom();
    const std::vector<double> labelled = graph_range::labelledGains(range);
    const double halfStep = graph_range::labelStep(range) / 2;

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
    for (double gain : labelled) {
        if (gain < range.top && gain > range.bottom) {
            frame.moveTo(xL, area.yOfGain(gain));
            frame.lineTo(xR, area.yOfGain(gain));
        }
    }
    painter.strokePath(frame, paintW_);

    QPainterPath grid;
    // Halfway between the labelled lines, and beyond the outermost ones where the range goes on.
    for (double gain = labelled.front() + halfStep; gain > range.bottom; gain -= 2 * halfStep) {
        // With a label step of 6 and a first label of 12 the candidates are 15, 9, 3 and so on; 15
        // is drawn only when the range's top lies above it.
        if (gain < range.top) {
            grid.moveTo(xL, area.yOfGain(gain));
            grid.lineTo(xR, area.yOfGain(gain));
        }
    }
    // This pen is for the labels; both strokePath calls are given their own.
    painter.setPen(Qt::white);
    size_t nextLabel = 0;
    for (double freq : gridFreqs) {
        const double x = area.xOfFreq(freq);
        grid.moveTo(x, yT);
        grid.lineTo(x, yB);
        // Both tables ascend and hold the same literals, so the exact comparison works. A labelled
        // frequency missing from gridFreqs would stop nextLabel there and lose the labels after
        // it.
        if (nextLabel < textX.size() && freq == textX[nextLabel]) {
            ++nextLabel;
            const QString text = axisFreqText(freq);
            const double width = std::ceil(metrics.horizontalAdvance(text));
            drawTextAt(painter, text, QPointF(x - width / 2, yB + 3), size.width());
        }
    }
    painter.strokePath(grid, paintGrey_);

    for (double gain : labelled) {
        const QString text = axisGainText(gain);
        const double width = std::ceil(metrics.horizontalAdvance(text));
        const double height = std::ceil(metrics.height());
        // Ends 5 pixels left of the frame, centred on its line.
        drawTextAt(painter, text, QPointF(xL - width - 5, area.yOfGain(gain) - height / 2), size.width());
    }
}

}  // namespace dsp_panel
