#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

namespace dsp_panel::measure_window {

// One curve of the Measure window's graph: a level (dB) at each of its frequencies (Hz).
struct GraphCurve {
    QString name;  // the legend's entry; empty: not in the legend
    QColor color;
    double width = 1.5;  // design pixels
    Qt::PenStyle style = Qt::SolidLine;
    std::vector<double> frequencies;
    std::vector<double> db;
    // A noise floor sets the level range only down to kFloorReachDb below the responses, so that a floor far
    // below them does not flatten them.
    bool floor = false;
};

// The measurements and the correction on one log-frequency axis (20 Hz-20 kHz), in the equaliser graph's
// style: the level range follows the curves (in 5 dB steps), the correction range is shaded, and the
// legend names each curve that has a name, in the order given.
class MeasureGraph final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kFloorReachDb = 40;

    explicit MeasureGraph(QWidget* parent = nullptr);

    void setCurves(std::vector<GraphCurve> curves);
    // The range the correction works in, shaded; none: no shading.
    void setRange(std::optional<std::pair<double, double>> range);
    // Shown in the middle while there is no curve.
    void setPlaceholder(const QString& text);

    [[nodiscard]] const std::vector<GraphCurve>& curves() const { return curves_; }
    [[nodiscard]] QStringList legendNames() const;
    // Where the legend is drawn at the graph's size: its box, and one rectangle a named curve. The box keeps
    // kLegendMarginPx (design pixels) from the plot's top and right edges, and every row as far from the box.
    static constexpr double kLegendMarginPx = 6;
    struct LegendLayout {
        QRectF box;
        std::vector<QRectF> rows;
    };
    [[nodiscard]] LegendLayout legendLayout() const;
    // The plot's area at the graph's size, inside the axes' labels.
    [[nodiscard]] QRectF plotRect() const;
    // The level range drawn, lowest and highest dB.
    [[nodiscard]] std::pair<double, double> levelRange() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<GraphCurve> curves_;
    std::optional<std::pair<double, double>> range_;
    QString placeholder_;
};

}  // namespace dsp_panel::measure_window
