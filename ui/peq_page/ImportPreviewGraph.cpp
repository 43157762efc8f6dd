#include "ui/peq_page/ImportPreviewGraph.h"

#include "ui/generated/intl/S.h"
#include "ui/main/ZOVuveDor.h"
#include "ui/view/PeqCurveBgPainter.h"
#include "ui/view/PeqCurvePainter.h"
#include "ui/view/PeqPlotArea.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <utility>

namespace dsp_panel {

namespace {

constexpr double kCurveWidth = 1.5;
// The file's thin curve is drawn over the device's wider one, so both show where they coincide.
constexpr double kDeviceCurveWidth = 3.5;
constexpr double kLegendTextPx = 18;
constexpr double kLegendLinePx = 36;
constexpr double kLegendGapPx = 8;

}  // namespace

ImportPreviewGraph::ImportPreviewGraph(std::vector<Coeff> fileSections, std::vector<Coeff> deviceSections,
                                       QWidget* parent)
    : QWidget(parent), fileSections_(std::move(fileSections)), deviceSections_(std::move(deviceSections)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImportPreviewGraph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    PeqCurveBgPainter().paint(painter, size());

    const PeqPlotArea area(size());
    const auto stroke = [&](const std::vector<Coeff>& sections, const QColor& colour, double width) {
        painter.strokePath(PeqCurvePainter::curvePath(PeqCurvePainter::calculateXY(sections, area), height()),
                           QPen(colour, width));
    };
    stroke(deviceSections_, kDeviceCurve, kDeviceCurveWidth);
    stroke(fileSections_, kFileCurve, kCurveWidth);
    paintLegend(painter);
}

// Two rows at the plot's top right: a stroke of each curve's colour and its name.
void ImportPreviewGraph::paintLegend(QPainter& painter) const {
    QFont font = painter.font();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(px(kLegendTextPx)))));
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const PeqPlotArea area(size());
    const struct {
        QString name;
        QColor colour;
        double width;
    } rows[] = {{S::of().import_preview_file_curve(), kFileCurve, kCurveWidth},
                {S::of().import_preview_device_curve(), kDeviceCurve, kDeviceCurveWidth}};
    double textWidth = 0;
    for (const auto& row : rows)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(row.name));
    const double gap = px(kLegendGapPx);
    const double left = area.right() - textWidth - px(kLegendLinePx) - 2 * gap;
    double top = area.top() + gap;
    for (const auto& row : rows) {
        const double middle = top + metrics.height() / 2;
        painter.setPen(QPen(row.colour, row.width));
        painter.drawLine(QPointF(left, middle), QPointF(left + px(kLegendLinePx), middle));
        painter.setPen(Qt::white);
        painter.drawText(QRectF(left + px(kLegendLinePx) + gap, top, textWidth + gap, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, row.name);
        top += metrics.height() + gap / 2;
    }
}

}  // namespace dsp_panel
