#pragma once

#include "ui/view/PeqCurveBgPainter.h"

#include <QImage>
#include <QWidget>

namespace dsp_panel {

// The graph's black background with frame, grid and axis labels. It only changes with its size and
// the design-pixel scale, so it is drawn once per size into an image.
class PeqCurveBg : public QWidget {
    Q_OBJECT
public:
    explicit PeqCurveBg(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PeqCurveBgPainter painter_;
    QImage cache_;
    double cacheScale_ = 0;
};

}  // namespace dsp_panel
