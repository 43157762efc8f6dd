#pragma once

#include "ui/model/Peq.h"

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QStaticText>
#include <QString>

#include <cstdint>
#include <optional>

class QPainter;

namespace dsp_panel {

// One band's numbered marker; the selected band's marker is blue and labelled with its frequency,
// gain and Q. Holds a copy of the band's values, taken when the marker is built.
class PeqCurvePointPainter {
public:
    static constexpr double kRadiusPx = 13;
    static constexpr double kTextPx = 20;

    PeqCurvePointPainter(const Peq& band, int index, int selectIndex);

    bool isSelected() const { return index_ == selectIndex_; }
    void paint(QPainter& painter, QSizeF size) const;
    // Whether the marker looks different from `old`.
    bool shouldRepaint(const PeqCurvePointPainter& old) const;

    // "1.00kHz\n-3.4dB\nQ:0.71"
    QString labelText() const;
    // Where the selected label goes for an area of `size`, given the label's laid-out size.
    QRectF labelRect(QSizeF size, QSizeF labelSize) const;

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
};

}  // namespace dsp_panel
