/*
 * Paints a still preview of response curves on the equaliser's background grid. Each of the two
 * constructors selects a mode: two lists of sections, or sampled target and error values together
 * with the device's sections. An empty frequencies_ marks the first mode, and both paintEvent and
 * legendRows branch on it, so the curves and their names stay in step. A paint first works out the
 * gutter, moves the painter by it, then draws background, curves and legend in the moved
 * coordinates.
 */
#include "ui/peq_page/ImportPreviewGraph.h"

#include "ui/generated/intl/S.h"
#include "ui/view/DesignScale.h"
#include "ui/view/PeqCurveBgPainter.h"
#include "ui/view/PeqCurvePainter.h"
#include "ui/view/PeqPlotArea.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace dsp_panel {

namespace {

constexpr double kCurveWidth = 1.5;
// The file's thin curve is drawn over the device's wider one, so both show where they coincide.
constexpr double kDeviceCurveWidth = 3.5;
// The legend's sizes are design lengths; paintLegend puts them through textPx and px before it
// measures or draws.
constexpr double kLegendTextPx = 18;
constexpr double kLegendLinePx = 36;
constexpr double kLegendGapPx = 8;
// The background painter's gain labels: their text size and their gap to the plot.
constexpr double kAxisTextPx = 18;
constexpr double kLabelGapPx = 5;

}  // namespace

ImportPreviewGraph::ImportPreviewGraph(std::vector<Coeff> fileSections, std::vector<Coeff> deviceSections,
                                       QWidget* parent)
    : QWidget(parent), fileSections_(std::move(fileSections)), deviceSections_(std::move(deviceSections)) {
    // Qt no longer clears the widget before a paint, so paintEvent has to cover the whole
    // rectangle itself; its black fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The sampled mode needs at least one frequency: with `frequencies` empty the widget paints and
// names its curves as the two-response mode, with no file sections to draw.
ImportPreviewGraph::ImportPreviewGraph(std::vector<double> frequencies, std::vector<double> targetDb,
                                       std::vector<double> errorDb, std::vector<Coeff> deviceSections, QWidget* parent)
    : QWidget(parent),
      deviceSections_(std::move(deviceSections)),
      frequencies_(std::move(frequencies)),
      targetDb_(std::move(targetDb)),
      errorDb_(std::move(errorDb)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImportPreviewGraph::setLegendShown(bool shown) {
    legendShown_ = shown;
    update();
}

// Measures the axis labels in the widget's own font at the axis text size, so it must use the font
// and size the background painter uses. The result is 0 when the widget is wide enough for the
// widest label.
double ImportPreviewGraph::labelGutter() const {
    QFont labels = font();
    labels.setPixelSize(textPx(kAxisTextPx));
    const QFontMetricsF metrics(labels);
    double widest = 0;
    for (double gain : graph_range::labelledGains(graph_range::kDefault))
        widest = std::max(widest, std::ceil(metrics.horizontalAdvance(PeqCurveBgPainter::axisGainText(gain))));
    // The label's left edge is at 5 % of the plot's width, less the label and 5 px; keep it 2 px in.
    const double needed = widest + kLabelGapPx + 2;
    const double plotLeft = PeqPlotArea(size()).left();
    // Moving the plot by g also narrows it by g, so its left edge gains only g * (1 - share). With
    // a 5 % share, a width of 400 and 58 needed, plotLeft is 20 and the result is 38 / 0.95 = 40;
    // the new edge is then 40 + 0.05 * 360 = 58.
    return needed <= plotLeft ? 0 : (needed - plotLeft) / (1 - PeqPlotArea::kLeftShare);
}

void ImportPreviewGraph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Filled before the translate, so that the strip the gutter opens on the left is black as
    // well.
    painter.fillRect(rect(), Qt::black);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    const double gutter = labelGutter();
    painter.translate(gutter, 0);
    // The plot is as much narrower as it was moved, which keeps its right side inside the widget.
    const QSizeF plot(width() - gutter, height());
    PeqCurveBgPainter().paint(painter, plot);

    const PeqPlotArea area(plot);
    const auto stroke = [&](const std::vector<Coeff>& sections, const QColor& colour, double width) {
        painter.strokePath(PeqCurvePainter::curvePath(PeqCurvePainter::calculateXY(sections, area), plot.height()),
                           QPen(colour, width));
    };
    // A target curve's preview has no bands: no device curve rather than a flat one.
    if (!deviceSections_.empty())
        stroke(deviceSections_, kDeviceCurve, kDeviceCurveWidth);
    if (frequencies_.empty()) {
        stroke(fileSections_, kFileCurve, kCurveWidth);
    } else {
        const auto strokePoints = [&](const std::vector<double>& values, const QColor& colour) {
            std::vector<QPointF> points;
            // Stops at the shorter of the two lists. A value beyond the gain range is held at the
            // plot's top or bottom, so the curve runs along the edge instead of leaving the plot.
            for (std::size_t i = 0; i < frequencies_.size() && i < values.size(); ++i)
                points.emplace_back(area.xOfFreq(frequencies_[i]),
                                    std::clamp(area.yOfGain(values[i]), 0.0, area.height()));
            painter.strokePath(PeqCurvePainter::curvePath(points, plot.height()), QPen(colour, kCurveWidth));
        };
        // The later stroke lies on top: the target covers the error where they cross, and both
        // cover the device's curve.
        strokePoints(errorDb_, kErrorCurve);
        strokePoints(targetDb_, kFileCurve);
    }
    if (legendShown_)
        paintLegend(painter, plot);
}

std::vector<ImportPreviewGraph::LegendRow> ImportPreviewGraph::legendRows() const {
    const S& s = S::of();
    if (frequencies_.empty())
        return {{s.import_preview_file_curve(), kFileCurve, kCurveWidth},
                {s.import_preview_device_curve(), kDeviceCurve, kDeviceCurveWidth}};
    return {{s.fit_file_target_curve(), kFileCurve, kCurveWidth},
            {s.fit_fitted_eq_curve(), kDeviceCurve, kDeviceCurveWidth},
            {s.fit_error_curve(), kErrorCurve, kCurveWidth}};
}

QStringList ImportPreviewGraph::legendNames() const {
    QStringList names;
    for (const auto& row : legendRows())
        names.append(row.name);
    return names;
}

// A row per curve at the plot's top right: a stroke of the curve's colour and its name.
void ImportPreviewGraph::paintLegend(QPainter& painter, QSizeF plot) const {
    // Changes the painter's font and pen without restoring them, so the legend has to stay the
    // last thing paintEvent draws.
    QFont font = painter.font();
    font.setPixelSize(textPx(kLegendTextPx));
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const PeqPlotArea area(plot);
    const auto rows = legendRows();
    double textWidth = 0;
    for (const auto& row : rows)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(row.name));
    const double gap = px(kLegendGapPx);
    // Counted back from the plot's right edge: the widest name, the stroke, one gap between them
    // and one gap at the edge. The strokes of all rows therefore start at the same x.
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
