#pragma once

#include "ui/view/SliderShape.h"

#include <QSlider>

#include <memory>

namespace dsp_panel {

// A slider whose track and thumb are drawn by shapes. Its integer positions carry the values; a
// press jumps the thumb to the pointer and a drag moves it, both along the track shape's travel, so
// the thumb stays under the pointer. A vertical slider has its minimum at the bottom and is drawn
// in the frame of a horizontal one turned a quarter turn anticlockwise.
//
// User changes (pointer and keys) are reported by QAbstractSlider::actionTriggered, before the
// position is applied; a handler that calls setValue decides the position shown.
class PictureSlider : public QSlider {
    Q_OBJECT

public:
    PictureSlider(Qt::Orientation orientation, std::unique_ptr<SliderTrackShape> trackShape,
                  std::unique_ptr<SliderThumbShape> thumbShape, QWidget* parent = nullptr);
    ~PictureSlider() override;

    SliderTrackShape& trackShape() const { return *trackShape_; }
    SliderThumbShape& thumbShape() const { return *thumbShape_; }

    // The slider's own frame: its length along the track, its thickness across it.
    QSizeF frameSize() const;
    // Where the thumb's centre stands for `position`, in the slider's own frame.
    QPointF thumbCentre(int position) const;
    // The same point in widget coordinates (for pointing at a value).
    QPointF thumbCentreInWidget(int position) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointF toFrame(QPointF widgetPoint) const;
    QPointF fromFrame(QPointF framePoint) const;
    int positionAt(QPointF widgetPoint) const;

    std::unique_ptr<SliderTrackShape> trackShape_;
    std::unique_ptr<SliderThumbShape> thumbShape_;
};

}  // namespace dsp_panel
