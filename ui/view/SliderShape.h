#pragma once

#include <QPointF>
#include <QSizeF>

class QPainter;

namespace dsp_panel {

// Slider parts are drawn in the slider's own frame: x runs along the track from the minimum end,
// y across it; the frame's width is the slider's length and its height the slider's thickness.

// The stretch that the thumb's centre travels along, from the minimum to the maximum value.
struct SliderTravel {
    double start = 0;
    double end = 0;
    double across = 0;

    QPointF at(double fraction) const { return {start + (end - start) * fraction, across}; }
};

class SliderThumbShape {
public:
    virtual ~SliderThumbShape() = default;
    // The thumb's size in a slider of `frame`; the track keeps room for it (half on each end) free of travel.
    virtual QSizeF sizeIn(QSizeF frame) const = 0;
    virtual void paint(QPainter& painter, QPointF centre, QSizeF frame) const = 0;
};

// The radius of the halo drawn around a held thumb (and of the focus ring around it).
inline double haloRadius(QSizeF thumb) {
    return (thumb.width() > thumb.height() ? thumb.width() : thumb.height()) / 2 + 3;
}

class SliderTrackShape {
public:
    virtual ~SliderTrackShape() = default;
    virtual SliderTravel travel(QSizeF frame, QSizeF thumbSize) const = 0;
    virtual void paint(QPainter& painter, QSizeF frame, QSizeF thumbSize) const = 0;
};

}  // namespace dsp_panel
