#pragma once

#include <QColor>
#include <QPushButton>

#include <functional>

namespace dsp_panel {

// A text button outlined in its own colour: 2 px outline, 2 px corners, bold 12 px label.
class ThemeHightButton : public QPushButton {
    Q_OBJECT

public:
    ThemeHightButton(const QString& label, std::function<void()> onPressed, const QColor& colour,
                     QWidget* parent = nullptr);

    const QColor& colour() const { return colour_; }
    void setColour(const QColor& colour);

protected:
    bool event(QEvent* event) override;

private:
    void restyle();

    QColor colour_;
};

}  // namespace dsp_panel
