#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <map>

namespace dsp_panel {

// A one-line label that keeps inside the room its layout gives it, which a QLabel does not: a text
// wider than that room is drawn smaller, down to kSmallestShare of its size, and beyond that cut with
// an ellipsis, the whole text then being its tooltip. It never asks for more than its share, so a long
// name (Chinese ones are) cannot push the controls beside it or run under them.
class FittedLabel : public QWidget {
    Q_OBJECT

public:
    static constexpr double kSmallestShare = 0.75;

    explicit FittedLabel(const QString& text, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    // The size the text is drawn at when it fits, in device pixels.
    void setPixelSize(int pixels);
    void setAlignment(Qt::Alignment alignment);
    void setColour(const QColor& colour);

    // What is drawn at the label's present width: the text as it fits, and its font.
    QString shownText() const { return fit().text; }
    QFont shownFont() const { return fit().font; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Fit {
        QString text;
        QFont font;
    };
    Fit fit() const;
    // The text's width at `pixels`: shaping a text is the dearest part of a label's layout and paint, and the
    // layout, the fit and every paint ask for the same few sizes, so each is measured once for a font and text.
    double advanceAt(int pixels) const;
    // The tooltip tells the whole text while it is cut; refit waits for the label's first width.
    void refit();
    void showFit();

    QString text_;
    int pixelSize_ = 18;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    QColor colour_ = Qt::white;
    mutable QFont measuredFont_;
    mutable QString measuredText_;
    mutable std::map<int, double> advances_;
};

}  // namespace dsp_panel
