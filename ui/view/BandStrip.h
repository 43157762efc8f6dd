#pragma once

#include "device/DeviceFacts.h"
#include "ui/controller/BaseController.h"
#include "ui/view/NumberControlWidget.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

namespace dsp_panel {

class PeqController;

// The band editors: the 31 bands side by side as columns (number, type buttons P/LS/HS, a gain
// slider with its dB scale, gain, frequency and Q fields), painted by this one widget from the
// controller's state. Typing happens in one live number control placed over the field being
// edited; the arrows, the wheel and the keys step through the same control or through the
// controller, so every edit takes the controller's road (selection, edit gate, history, sending).
//
// As many columns as fit at a readable width are shown; the overview along the bottom edge marks
// all 31 bands, the range in view and the selected band, and a click on a mark brings that band
// into view. The strip is one Tab stop: Left/Right move between bands, Up/Down between a band's
// type, gain, frequency and Q.
class BandStrip : public QWidget {
    Q_OBJECT

public:
    using VisibleRange = std::function<void(int first, int last)>;

    static constexpr int kBandCount = z83::device::kBandCount;

    // What a band's column shows. Type is the three type buttons together.
    enum class Part { Number, Type, Peaking, LowShelf, HighShelf, Slider, Scale, Gain, Freq, Q };
    // The parts the keyboard focus moves between, top to bottom.
    static constexpr std::array<Part, 4> kFocusParts{Part::Type, Part::Gain, Part::Freq, Part::Q};

    BandStrip(PeqController& controller, VisibleRange onVisibleRange, QWidget* parent = nullptr);
    ~BandStrip() override;

    PeqController& controller() const { return controller_; }

    // Where `part` of band `band` is drawn, in this widget; empty while the band is out of view.
    QRect partRect(int band, Part part) const;
    // The up or down arrow of a field (Gain, Freq or Q).
    QRect arrowRect(int band, Part field, bool up) const;
    // Where the dB label `k` (0 is "+12", 6 is "-24") of band `band` is drawn; empty when that
    // label is left out because the slider is too short for every label.
    QRectF scaleLabelRect(int band, int k) const;
    // The font `part` is written in (Number, Type buttons, Scale, the fields).
    QFont partFont(Part part) const;
    // The tooltip of what lies at `point` (the band number and the type buttons have one).
    QString toolTipAt(QPoint point) const;
    // The text a part shows for band `band` ("5.0dB", "1.02kHz", "0.42", "P"...).
    QString partText(int band, Part part) const;

    // The overview along the bottom edge: its arrows and the mark of each band.
    QRect overviewRect() const;
    QRect leftArrowRect() const;
    QRect rightArrowRect() const;
    QRect markRect(int band) const;

    int firstVisible() const { return first_; }
    int visibleCount() const { return visible_; }
    int lastVisible() const { return first_ + visible_ - 1; }
    // Shows the columns from `first` on, kept within the bands.
    void scrollTo(int first);
    // Scrolls just enough that band `band` is in view.
    void ensureVisible(int band);

    // The keyboard focus inside the strip.
    int focusBand() const { return focusBand_; }
    Part focusPart() const { return focusPart_; }
    void setFocusPart(int band, Part part);

    // The number control typed in, or none; shown only while a field is being edited.
    NumberControlWidget* editor() const { return editor_; }
    bool isEditing() const;
    // The band and field the editor belongs to.
    int editorBand() const { return editorBand_; }
    Part editorPart() const { return editorPart_; }

    // The gain on the 0.2 dB ladder nearest to `gain` (a tie goes to the lower), to one decimal.
    static double snapGain(double gain);
    // The gain the slider of a band shows at `y` (not yet snapped).
    double gainAt(int band, double y) const;
    // The centre of the thumb of band `band` at `gain`.
    QPointF thumbCentre(int band, double gain) const;

    // The band's value shown by a field part (Gain, Freq or Q).
    double fieldValue(int band, Part field) const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // A column's parts relative to its left edge, laid out for the strip's height.
    struct ColumnLayout {
        QRectF number;
        std::array<QRectF, 3> types;
        QRectF slider;
        QRectF scale;
        std::array<QRectF, 3> fields;
        // The track picture along the slider: its top, its length and the thumb's unit.
        double pictureTop = 0;
        double pictureLength = 0;
        double thumbUnit = 0;
        int labelStride = 1;
    };
    struct Hit {
        int band = -1;
        Part part = Part::Number;
        int arrow = 0;  // 1 up, -1 down, 0 the field's text
    };

    void relayout();
    double columnX(int band) const;
    Hit hitTest(QPointF point) const;
    int markAt(double x) const;
    void reportVisibleRange();
    void onControllerChanged();
    void loadPictures();

    void paintColumn(QPainter& painter, int band) const;
    void paintSlider(QPainter& painter, int band, double x) const;
    void paintField(QPainter& painter, int band, Part field, double x) const;
    void paintOverview(QPainter& painter) const;

    void setGain(int band, double gain);
    void setType(int band, int type);
    void cycleType(int band);
    // Moves a value part `rungs` rungs along its ladder, or to an end (`toEnd` -1 lowest, +1 highest).
    void stepValue(int band, Part field, int rungs, int toEnd = 0);
    // One step of a field through its number control: as its arrow (`byArrow`) or as a pan over it.
    void stepField(int band, Part field, bool up, bool byArrow);

    // The number control for `field` of `band`, made or reused, placed over the field.
    NumberControlWidget& editorFor(int band, Part field);
    void startEditing(int band, Part field, const QString& typed, bool selectAll);
    // Takes what was typed as Enter does.
    void commitEditor();
    void closeEditor(bool focusStrip);
    void onEditorFocusLost();

    void moveFocus(int band, Part part);
    void announceFocus();
    int wheelSteps(class QWheelEvent* event);

    PeqController& controller_;
    VisibleRange onVisibleRange_;
    ColumnLayout layout_;
    double columnWidth_ = 0;
    int first_ = 0;
    int visible_ = 1;
    int reportedFirst_ = -1;
    int reportedLast_ = -1;
    int focusBand_ = 0;
    Part focusPart_ = Part::Gain;
    QImage thumbImage_;
    QImage trackImage_;
    QImage upImage_;
    QImage downImage_;
    QPointer<NumberControlWidget> editor_;
    int editorBand_ = -1;
    Part editorPart_ = Part::Gain;
    // A press in progress: on a slider (dragging its thumb), on the overview, or on a field (a
    // click opens it for typing, a vertical drag steps it).
    Hit pressed_;
    QPointF pressPoint_;
    QPointF lastPoint_;
    bool panning_ = false;
    bool overviewPressed_ = false;
    // Repeats a held field arrow.
    QTimer repeat_;
    QPoint wheelRemainder_;
    BaseController::Subscription subscription_;
};

}  // namespace dsp_panel
