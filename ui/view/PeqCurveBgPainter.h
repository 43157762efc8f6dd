#pragma once

#include "ui/util/GraphRange.h"

#include <QImage>
#include <QPen>
#include <QSizeF>

#include <array>

class QPainter;

namespace dsp_panel {

// Frame, grid and axis labels of the equaliser graph. Depends on nothing but the area's size and the
// range of gains it spans: a white line at every labelled gain, a grey one halfway between.
class PeqCurveBgPainter {
public:
    // The design's grid and label tables, by its names.
    // NOLINTBEGIN(readability-identifier-naming)
    static constexpr std::array<double, 28> gridFreqs = {20,   30,   40,   50,   60,   70,   80,    90,   100,  200,
                                                         300,  400,  500,  600,  700,  800,  900,   1000, 2000, 3000,
                                                         4000, 5000, 6000, 7000, 8000, 9000, 10000, 20000};
    static constexpr std::array<double, 10> textX = {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000};
    // NOLINTEND(readability-identifier-naming)

    PeqCurveBgPainter();

    void paint(QPainter& painter, QSizeF size, GraphRange range = graph_range::kDefault) const;
    // The whole background at `size` (logical pixels) for a screen of `ratio` device pixels per pixel, in
    // `font`. It has no colour, so it is kept one byte a pixel: a quarter of a full-colour pixmap's memory
    // (about 3 MB less at 1920 x 540), for a blit that costs little more.
    QImage render(QSize size, qreal ratio, const QFont& font, GraphRange range = graph_range::kDefault) const;

    // "20Hz", "500Hz", "1kHz", "20kHz": the frequency axis labels.
    static QString axisFreqText(double freq);
    // "12dB", "0dB", "-24dB": the gain axis labels.
    static QString axisGainText(double gain);

private:
    QPen paintW_;
    QPen paintGrey_;
};

}  // namespace dsp_panel
