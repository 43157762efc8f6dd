#pragma once

#include <QTimer>
#include <QWidget>

namespace dsp_panel {

// The loading indicator, installed by the root above every screen: while shown it dims the panel,
// takes every pointer event and turns a spinner.
class LoadingOverlay : public QWidget {
    Q_OBJECT
public:
    explicit LoadingOverlay(QWidget* parent);

    void showLoading();
    void dismiss();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer spin_;
    int angle_ = 0;
};

}  // namespace dsp_panel
