#pragma once

#include "ui/controller/BaseController.h"
#include "ui/util/PanelSnap.h"
#include "ui/view/TitleBarEditWidget.h"

#include <QWidget>

#include <functional>
#include <vector>

class QAbstractButton;
class QVBoxLayout;

namespace dsp_panel {

class SliderImageController;

// What the three dynamics panels share: a rounded dark box with a reset button beside a column of
// parameter rows, each row taking an equal share of the height. The panel refreshes every row from
// its controller whenever the controller notifies, and re-reads the row labels when the root rebuilds
// (the language may have changed).
class DynamicsPanel : public QWidget {
    Q_OBJECT

public:
    QAbstractButton* resetButton() const { return resetButton_; }
    const std::vector<TitleBarEditWidget*>& rows() const { return rows_; }

protected:
    // One row: its label from the catalogue, the value it shows, taken from the controller's record.
    struct RowBinding {
        TitleBarEditWidget* row;
        std::function<QString()> label;
        std::function<double()> value;
    };

    DynamicsPanel(SliderImageController& controller, std::function<void()> reset, QWidget* parent);

    // Adds the rows in order and starts following the controller.
    void setRows(std::vector<RowBinding> bindings);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void rescale();

    SliderImageController& controller_;
    QAbstractButton* resetButton_;
    QVBoxLayout* rowColumn_;
    std::vector<RowBinding> bindings_;
    std::vector<TitleBarEditWidget*> rows_;
    BaseController::Subscription subscription_;
};

// The ranges of the dynamics rows, in the stage records' units.
namespace DynamicsRanges {
inline const TitleBarEditWidget::Range drcdreThreshold{.min = DynamicsLimits::drcdreThreshold.min,
                                                       .max = DynamicsLimits::drcdreThreshold.max,
                                                       .step = 1,
                                                       .decimals = 0,
                                                       .ext = "dB"};
inline const TitleBarEditWidget::Range threshold{
    .min = DynamicsLimits::threshold.min, .max = DynamicsLimits::threshold.max, .step = 1, .decimals = 0, .ext = "dB"};
inline const TitleBarEditWidget::Range attack{
    .min = DynamicsLimits::attack.min, .max = DynamicsLimits::attack.max, .step = 0.1, .decimals = 1, .ext = "ms"};
inline const TitleBarEditWidget::Range release{
    .min = DynamicsLimits::release.min, .max = DynamicsLimits::release.max, .step = 1, .decimals = 0, .ext = "x"};
inline const TitleBarEditWidget::Range depth{
    .min = DynamicsLimits::depth.min, .max = DynamicsLimits::depth.max, .step = 1, .decimals = 0, .ext = "dB"};
}  // namespace DynamicsRanges

}  // namespace dsp_panel
