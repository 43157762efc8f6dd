#pragma once

#include "ui/view/PeqCurveBgPainter.h"

#include <QImage>
#include <QWidget>

namespace dsp_panel {

// The graph's black background with frame, grid and axis labels. It only changes with its size, the
// design-pixel scale and the graph's range, so it is drawn once for each into an image.
class PeqCurveBg : public QWidget {
    Q_OBJECT
public:
    explicit PeqCurveBg(QWidget* parent = nullptr);

    void setRange(GraphRange range);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PeqCurveBgPainter painter_;
    QImage cache_;
    double cacheScale_ = 0;
    GraphRange range_;
    GraphRange cacheRange_;
};

}  // namespace dsp_panel
