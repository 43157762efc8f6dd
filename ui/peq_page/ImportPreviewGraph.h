#pragma once

#include "ui/model/Coeff.h"

#include <QColor>
#include <QWidget>

#include <vector>

namespace dsp_panel {

// The import preview's graph, in the equaliser graph's own style (black background, grid and axis
// labels, curves drawn like the band curve): the file's exact response and the device's response after
// snapping, with a legend naming both. For a fit to a target curve: the file's target, the fitted EQ (the
// device's response with the fitted bands) and the error between them (EQ minus target, on the same dB
// scale).
class ImportPreviewGraph : public QWidget {
    Q_OBJECT
public:
    // The file's curve; the device's curve has the band curve's own colour.
    static inline const QColor kFileCurve{0x3F, 0xC8, 0xF0};
    static inline const QColor kDeviceCurve{0x9C, 0x00, 0x08};
    static inline const QColor kErrorCurve{0xF0, 0xC8, 0x3F};

    ImportPreviewGraph(std::vector<Coeff> fileSections, std::vector<Coeff> deviceSections, QWidget* parent = nullptr);
    // `targetDb` and `errorDb` hold one value (dB) per entry of `frequencies` (Hz).
    ImportPreviewGraph(std::vector<double> frequencies, std::vector<double> targetDb, std::vector<double> errorDb,
                       std::vector<Coeff> deviceSections, QWidget* parent = nullptr);

    // The legend names the curves; a small preview beside a list of files shows the curve alone.
    void setLegendShown(bool shown);
    // The legend's names, top to bottom.
    [[nodiscard]] QStringList legendNames() const;

    // How far the plot moves right so that the widest gain label ("-24dB") fits left of it: the preview
    // is narrower than the main graph, and a label cut at the widget's edge loses its minus sign.
    double labelGutter() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct LegendRow {
        QString name;
        QColor colour;
        double width;
    };
    std::vector<LegendRow> legendRows() const;
    void paintLegend(QPainter& painter, QSizeF plot) const;

    std::vector<Coeff> fileSections_;
    std::vector<Coeff> deviceSections_;
    // Empty unless the graph shows a fit.
    std::vector<double> frequencies_, targetDb_, errorDb_;
    bool legendShown_ = true;
};

}  // namespace dsp_panel
