#pragma once

#include <QWidget>

namespace dsp_panel {

// A dark veil over its parent, for editors whose edits do not reach the device just now (while the
// equaliser is bypassed or no device is connected). It lets every pointer event through, so the
// editors stay usable underneath.
class DimOverlay : public QWidget {
    Q_OBJECT
public:
    explicit DimOverlay(QWidget* parent);

    void setDimmed(bool dimmed);
    bool isDimmed() const { return isVisible(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace dsp_panel
