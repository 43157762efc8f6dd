#pragma once

#include "ui/controller/BaseController.h"
#include "ui/model/DynamicsStage.h"
#include "ui/view/TitleBarEditWidget.h"

#include <QWidget>

#include <functional>
#include <vector>

class QAbstractButton;
class QVBoxLayout;

namespace dsp_panel {

class DynamicsStageController;
class S;

// A dynamics stage's panel: a rounded dark box with a reset button beside a column of the stage's
// parameter rows, each row taking an equal share of the height. The panel refreshes every row from
// its controller whenever the controller notifies, and re-reads the row labels when the root rebuilds
// (the language may have changed).
class DynamicsPanel : public QWidget {
    Q_OBJECT

public:
    // A row's label, fetched from the catalogue each time the language may have changed.
    using Label = QString (S::*)() const;

    QAbstractButton* resetButton() const { return resetButton_; }
    const std::vector<TitleBarEditWidget*>& rows() const { return rows_; }

protected:
    // `labels` names the stage's parameters in the order of its rows.
    DynamicsPanel(DynamicsStageController& controller, std::vector<Label> labels, std::function<void()> reset,
                  QWidget* parent);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void addRows();
    void refresh();
    void rescale();

    DynamicsStageController& controller_;
    std::vector<Label> labels_;
    QAbstractButton* resetButton_;
    QVBoxLayout* rowColumn_;
    std::vector<TitleBarEditWidget*> rows_;
    BaseController::Subscription subscription_;
};

// A parameter's field range, in the stage records' units.
TitleBarEditWidget::Range dynamicsRange(const DynamicsParameterInfo& parameter);

}  // namespace dsp_panel
