/*
 * Draws level curves over a logarithmic frequency axis, with a shaded range, grid, labels and
 * legend. The setters store their data and request a repaint; the level axis, plot area and legend
 * boxes are worked out afresh from the curves, font and widget size at each paint. Painting goes
 * from back to front: background, shade, grid, clipped curves, then placeholder or legend. The
 * legend's rows and the curves are matched by order alone, so both sides must skip unnamed curves
 * alike.
 */
#include "ui/measure/MeasureGraph.h"

#include "ui/peq_page/PageStyle.h"
#include "ui/view/DesignScale.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace dsp_panel::measure_window {

namespace {

constexpr double kLowestHz = 20;
constexpr double kHighestHz = 20000;
constexpr double kStepDb = 5;
constexpr double kSmallestSpanDb = 20;
const QColor kGrid{0x3A, 0x3A, 0x3E};
const QColor kLabel{0xB0, 0xB0, 0xB0};
const QColor kRangeShade{0xFF, 0xFF, 0xFF, 0x14};
// The legend's line beside each name, and the gap between them (design pixels).
constexpr double kLegendSwatchPx = 28;
constexpr double kLegendGapPx = 6;

constexpr std::array<double, 10> kFrequencyLabels{20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000};

QString frequencyLabel(double hz) {
    return hz >= 1000 ? QString::number(hz / 1000) + "k" : QString::number(hz);
}

}  // namespace

MeasureGraph::MeasureGraph(QWidget* parent) : QWidget(parent) {
    setObjectName("measureGraph");
    // Qt no longer clears the widget before painting, so `paintEvent` has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MeasureGraph::setCurves(std::vector<GraphCurve> curves) {
    curves_ = std::move(curves);
    update();
}

void MeasureGraph::setRange(std::optional<std::pair<double, double>> range) {
    range_ = range;
    update();
}

void MeasureGraph::setPlaceholder(const QString& text) {
    placeholder_ = text;
    update();
}

QStringList MeasureGraph::legendNames() const {
    QStringList names;
    for (const auto& curve : curves_)
        if (!curve.name.isEmpty())
            names << curve.name;
    return names;
}

// Fits the level axis to the finite points between 20 Hz and 20 kHz, with both ends on 5 dB steps:
// levels from -23 to -4 give -25 to 0. Curves marked `floor` are gathered apart, so they never
// raise the top.
std::pair<double, double> MeasureGraph::levelRange() const {
    constexpr double kNone = std::numeric_limits<double>::infinity();
    double lowest = kNone;
    double highest = -kNone;
    double lowestFloor = kNone;
    for (const auto& curve : curves_)
        for (std::size_t i = 0; i < curve.db.size() && i < curve.frequencies.size(); ++i)
            if (curve.frequencies[i] >= kLowestHz && curve.frequencies[i] <= kHighestHz && std::isfinite(curve.db[i])) {
                if (curve.floor) {
                    lowestFloor = std::min(lowestFloor, curve.db[i]);
                    continue;
                }
                lowest = std::min(lowest, curve.db[i]);
                highest = std::max(highest, curve.db[i]);
            }
    // Reached with no usable point outside the floor curves; a floor curve alone therefore also
    // gives -10 to 10.
    if (!std::isfinite(lowest))
        return {-kSmallestSpanDb / 2, kSmallestSpanDb / 2};
    // A floor curve may pull the lower end down, but by no more than `kFloorReachDb`, so a very
    // low one cannot squash the others. One that stays above the lowest level changes nothing.
    if (std::isfinite(lowestFloor))
        lowest = std::max(std::min(lowest, lowestFloor), lowest - kFloorReachDb);
    lowest = std::floor(lowest / kStepDb) * kStepDb;
    highest = std::ceil(highest / kStepDb) * kStepDb;
    // Flat curves get a 20 dB axis so that small ripples do not look large: -5 to 5 becomes -10 to
    // 10. Rounding the middle keeps the ends on the steps, and the old range still fits: -5 to 10
    // becomes -5 to 15.
    if (highest - lowest < kSmallestSpanDb) {
        const double middle = std::round((lowest + highest) / 2 / kStepDb) * kStepDb;
        lowest = middle - kSmallestSpanDb / 2;
        highest = middle + kSmallestSpanDb / 2;
    }
    return {lowest, highest};
}

// The margins follow the font, with room on the left for a label as wide as "-100 dB". The plot is
// at least 1 pixel each way, so a tiny widget gives no negative size.
QRectF MeasureGraph::plotRect() const {
    const QFontMetricsF metrics(font());
    const double left = metrics.horizontalAdvance("-100 dB") + px(10);
    const double bottom = metrics.height() + px(8);
    return {left, px(10), std::max(1.0, width() - left - px(14)), std::max(1.0, height() - bottom - px(10))};
}

MeasureGraph::LegendLayout MeasureGraph::legendLayout() const {
    LegendLayout layout;
    const QStringList names = legendNames();
    if (names.isEmpty())
        return layout;
    const QFontMetricsF metrics(font());
    double textWidth = 0;
    for (const auto& name : names)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(name));
    const double margin = px(kLegendMarginPx);
    const double line = metrics.height() + px(4);
    const double rowWidth = px(kLegendSwatchPx) + px(kLegendGapPx) + textWidth;
    const QRectF plot = plotRect();
    // Rows that would reach below the plot go on in another column, so the box keeps its margin there too.
    const auto count = static_cast<int>(names.size());
    // The four margins are those above and below the box and the two inside it. At least one row
    // is kept even when the plot is too low for it; the upper limit is valid because an empty list
    // has already returned.
    const int perColumn = std::clamp(static_cast<int>(std::floor((plot.height() - 4 * margin) / line)), 1, count);
    // Rounds up: five names at two per column need three columns.
    const int columns = (count + perColumn - 1) / perColumn;
    const double width = columns * rowWidth + (columns + 1) * margin;
    layout.box = QRectF(plot.right() - margin - width, plot.top() + margin, width, perColumn * line + 2 * margin);
    for (int i = 0; i < count; ++i) {
        // Names run down a column before starting the next: at two per column, index 3 is the
        // second row of the second column.
        const int column = i / perColumn;
        layout.rows.emplace_back(layout.box.left() + margin + column * (rowWidth + margin),
                                 layout.box.top() + margin + line * (i % perColumn), rowWidth, line);
    }
    return layout;
}

QSize MeasureGraph::sizeHint() const {
    return {static_cast<int>(px(900)), static_cast<int>(px(420))};
}

QSize MeasureGraph::minimumSizeHint() const {
    return {static_cast<int>(px(300)), static_cast<int>(px(160))};
}

void MeasureGraph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), page_style::kBackground);
    // The window's own text size, which follows the design's scale with the desktop's menu text as its floor.
    const QFont font = this->font();
    painter.setFont(font);
    const QFontMetricsF metrics(font);

    // Named values, not a structured binding: clang 14's tidy cannot capture a binding in the lambdas below.
    const auto levels = levelRange();
    const double lowDb = levels.first;
    const double highDb = levels.second;
    const QRectF plot = plotRect();
    const double left = plot.left();
    const double logSpan = std::log10(kHighestHz / kLowestHz);
    // The axis spans three decades, so 200 Hz sits at one third of the width. `yOf` divides by the
    // level span, which `levelRange` keeps at 20 dB or more.
    const auto xOf = [&](double hz) { return plot.left() + std::log10(hz / kLowestHz) / logSpan * plot.width(); };
    const auto yOf = [&](double db) { return plot.bottom() - (db - lowDb) / (highDb - lowDb) * plot.height(); };

    if (range_) {
        // Clamping keeps the shade inside the plot and the logarithm's argument above zero.
        const double from = xOf(std::clamp(range_->first, kLowestHz, kHighestHz));
        const double to = xOf(std::clamp(range_->second, kLowestHz, kHighestHz));
        painter.fillRect(QRectF(from, plot.top(), to - from, plot.height()), kRangeShade);
    }
    painter.setPen(QPen(kGrid, 1));
    for (const double hz : kFrequencyLabels) {
        const double x = xOf(hz);
        painter.setPen(QPen(kGrid, 1));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(kLabel);
        const QString label = frequencyLabel(hz);
        const double labelWidth = metrics.horizontalAdvance(label);
        // The labels at the axis ends are pushed inwards, so 20 and 20k are not cut off by the
        // widget's edge.
        painter.drawText(QPointF(std::clamp(x - labelWidth / 2, 0.0, width() - labelWidth), height() - px(4)), label);
    }
    // Wider spans get sparser lines: 25 dB is labelled every 5, 40 dB every 10 and 80 dB every 20.
    // Counting starts at the lower end, so the top may go unlabelled: -25 to 10 stops at 5.
    const double labelStep = (highDb - lowDb) > 60 ? 4 * kStepDb : (highDb - lowDb) > 30 ? 2 * kStepDb : kStepDb;
    for (double db = lowDb; db <= highDb + 1e-9; db += labelStep) {
        const double y = yOf(db);
        painter.setPen(QPen(kGrid, 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(kLabel);
        painter.drawText(QRectF(0, y - metrics.height() / 2, left - px(6), metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(db) + " dB");
    }

    painter.save();
    // Floor curves can run below the axis and points may lie slightly outside the frequency range;
    // the clip cuts both off at the plot's edge.
    painter.setClipRect(plot);
    for (const auto& curve : curves_) {
        QPainterPath path;
        bool drawing = false;
        for (std::size_t i = 0; i < curve.db.size() && i < curve.frequencies.size(); ++i) {
            // The limits are 10% wider than the axis, 18 Hz to 22 kHz, so a line can run on to the
            // plot's edge from a point just beyond it.
            if (curve.frequencies[i] < kLowestHz * 0.9 || curve.frequencies[i] > kHighestHz * 1.1 ||
                !std::isfinite(curve.db[i])) {
                // Leaves a gap: the next usable point starts a new stretch instead of being joined
                // across the missing one.
                drawing = false;
                continue;
            }
            const QPointF point(xOf(curve.frequencies[i]), yOf(curve.db[i]));
            if (drawing)
                path.lineTo(point);
            else
                path.moveTo(point);
            drawing = true;
        }
        painter.setPen(QPen(curve.color, std::max(1.0, px(curve.width)), curve.style, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
    }
    painter.restore();

    if (curves_.empty() && !placeholder_.isEmpty()) {
        painter.setPen(kLabel);
        painter.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap, placeholder_);
    }

    const LegendLayout legend = legendLayout();
    if (legend.rows.empty())
        return;
    // Painted after the curves, so the names stay readable where a curve passes behind the box.
    painter.fillRect(legend.box, QColor(0, 0, 0, 0xB0));
    const double swatch = px(kLegendSwatchPx);
    auto row = legend.rows.begin();
    // `row` moves on for named curves only, the same test as in `legendNames`; if the two
    // differed, names would land in wrong rows or `row` would run past the end.
    for (const auto& curve : curves_) {
        if (curve.name.isEmpty())
            continue;
        const double middle = row->center().y();
        painter.setPen(QPen(curve.color, std::max(1.0, px(curve.width)), curve.style));
        painter.drawLine(QPointF(row->left(), middle), QPointF(row->left() + swatch, middle));
        painter.setPen(kLabel);
        painter.drawText(row->adjusted(swatch + px(kLegendGapPx), 0, 0, 0), Qt::AlignVCenter, curve.name);
        ++row;
    }
}

}  // namespace dsp_panel::measure_window
