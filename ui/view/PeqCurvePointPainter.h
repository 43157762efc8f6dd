#pragma once

#include "ui/model/Peq.h"
#include "ui/util/GraphRange.h"

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QStaticText>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QPainter;

namespace dsp_panel {

// One band's numbered marker; the selected band's marker is blue and has a readout of its frequency,
// gain and Q, which the markers' owner places clear of the other markers. Holds a copy of the band's
// values and of the graph's range, taken when the marker is built.
class PeqCurvePointPainter {
public:
    static constexpr double kRadiusPx = 13;
    static constexpr double kTextPx = 20;

    PeqCurvePointPainter(const Peq& band, int index, int selectIndex, GraphRange range = graph_range::kDefault);

    // The font of the numbers and of the readout, from the widget's font.
    static QFont font(const QFont& base);

    bool isSelected() const { return index_ == selectIndex_; }
    // The circle and its number.
    void paint(QPainter& painter, QSizeF size) const;
    // The readout, in `rect`.
    void paintReadout(QPainter& painter, const QRectF& rect) const;
    // Whether the marker looks different from `old`.
    bool shouldRepaint(const PeqCurvePointPainter& old) const;

    // "1.00kHz\n-3.4dB\nQ:0.71"
    QString labelText() const;
    // What the marker covers for an area of `size`: its circle and its number, in `font`.
    QRectF markerRect(QSizeF size, const QFont& font) const;
    // The readout's laid-out size in `font`.
    QSizeF readoutSize(const QFont& font) const;
    // Where the readout goes for an area of `size`, given its laid-out size and what the other markers cover.
    QRectF readoutRect(QSizeF size, QSizeF labelSize, std::vector<QRectF> others) const;

private:
    // The laid-out texts, kept with the marker for the frames in which it does not change.
    struct Texts {
        std::optional<QFont> font;  // the font they were laid out in
        QStaticText number;
        QString label;
        QSizeF labelSize;
    };
    const Texts& texts(const QFont& font) const;

    mutable Texts texts_;
    double gain_;
    double freq_;
    double q_;
    std::int64_t type_;
    int index_;
    int selectIndex_;
    GraphRange range_;
};

}  // namespace dsp_panel
