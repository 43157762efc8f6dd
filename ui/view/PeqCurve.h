#pragma once

#include "ui/controller/BaseController.h"

#include <QWidget>

namespace dsp_panel {

class PeqController;

// The response curve of all bands; repaints whenever the band controller notifies.
class PeqCurve : public QWidget {
    Q_OBJECT
public:
    explicit PeqCurve(PeqController& controller, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PeqController& controller_;
    BaseController::Subscription subscription_;
};

}  // namespace dsp_panel
