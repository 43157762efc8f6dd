#pragma once

#include <QAbstractButton>
#include <QColor>

#include <functional>

namespace dsp_panel {

// A text button in the bottom bar's grey box, at full bar height; the label is white unless told otherwise.
// Always enabled.
class EqBottomGreyButton : public QAbstractButton {
    Q_OBJECT
public:
    EqBottomGreyButton(const QString& text, std::function<void()> onPressed, QWidget* parent = nullptr);

    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor& colour);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    QColor textColor_ = Qt::white;
};

}  // namespace dsp_panel
