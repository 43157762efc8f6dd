/*
 * Builds and runs a panel whose rows come from the controller's stage description, one row per
 * parameter. An edit goes from a row to the controller, and the controller's notification brings
 * values and pictures back to the rows through refresh(). A rebuild event renews labels and sizes
 * but not values. Rows, labels and stage parameters are matched by index alone, so their orders
 * must agree.
 */
#include "ui/view/DynamicsPanel.h"

#include "ui/controller/DynamicsController.h"
#include "ui/generated/intl/S.h"
#include "ui/model/PeqPostList.h"
#include "ui/view/DesignScale.h"
#include "ui/view/FocusRing.h"
#include "ui/view/RebuildEvent.h"
#include "ui/view/TitleBarEditMapWidget.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dsp_panel {

namespace {
constexpr int kIconSize = 25;
const QColor kBoxColour(0x1e, 0x1e, 0x1e);

// Whole pixels for the widget and layout calls that take integers. At scale 0.5, 25 design pixels
// make 12.5, which rounds to 13.
int scaled(int designPx) {
    return static_cast<int>(std::lround(px(designPx)));
}

// The reset button: a white circular arrow, with no highlight while pressed; focusable, with a
// tooltip and an accessible name, since it has no text.
class ResetIcon : public QAbstractButton {
public:
    explicit ResetIcon(QWidget* parent) : QAbstractButton(parent) {
        // StrongFocus lets the button take focus by Tab as well as by click; paintEvent then shows
        // the focus ring.
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double side = std::min(width(), height());
        const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
        const double stroke = side / 10;
        const QRectF circle = box.adjusted(side * 0.2, side * 0.2, -side * 0.2, -side * 0.2);
        QPen pen(Qt::white, stroke, Qt::SolidLine, Qt::FlatCap);
        painter.setPen(pen);
        // A ring open at the top right, ending in an arrow head that points along the turn.
        constexpr int startAngle = 60;
        constexpr int spanAngle = 300;
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock,
        // hence the factor 16.
        painter.drawArc(circle, startAngle * 16, spanAngle * 16);
        const double end = (startAngle + spanAngle) * std::numbers::pi / 180;
        // The arc ends at 60 + 300 = 360 degrees, where the cosine is 1 and the sine 0, so the tip
        // is the circle's rightmost point. The sine is subtracted because y grows downwards on
        // screen.
        const QPointF tip(circle.center().x() + circle.width() / 2 * std::cos(end),
                          circle.center().y() - circle.height() / 2 * std::sin(end));
        const double head = side * 0.18;
        QPainterPath arrow;
        arrow.moveTo(tip + QPointF(-head, -head));
        arrow.lineTo(tip + QPointF(head * 0.6, -head * 0.9));
        arrow.lineTo(tip + QPointF(-head * 0.2, head * 0.8));
        arrow.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.fillPath(arrow, Qt::white);
        if (hasFocus())
            paintFocusRing(painter, box, side / 2);
    }
};
}  // namespace

TitleBarEditWidget::Range dynamicsRange(const DynamicsParameterInfo& parameter) {
    // The unit's length is passed explicitly, so its text needs no terminating zero.
    return {.min = parameter.min,
            .max = parameter.max,
            .step = parameter.step,
            .decimals = parameter.decimals,
            .ext = QString::fromUtf8(parameter.unit.data(), static_cast<qsizetype>(parameter.unit.size()))};
}

DynamicsPanel::DynamicsPanel(DynamicsStageController& controller, std::vector<Label> labels,
                             std::function<void()> reset, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      labels_(std::move(labels)),
      resetButton_(new ResetIcon(this)),
      rowColumn_(new QVBoxLayout) {
    // Calling an empty std::function throws, so a panel built without a reset action gets a button
    // that does nothing.
    connect(resetButton_, &QAbstractButton::clicked, this, [reset = std::move(reset)] {
        if (reset)
            reset();
    });
    auto* resetColumn = new QVBoxLayout;
    resetColumn->setContentsMargins(0, 0, 0, 0);
    resetColumn->addWidget(resetButton_);
    resetColumn->addStretch(1);

    rowColumn_->setContentsMargins(0, 0, 0, 0);
    rowColumn_->setSpacing(0);

    auto* box = new QHBoxLayout(this);
    box->addLayout(resetColumn);
    box->addLayout(rowColumn_, 1);
    // Comes last because addRows() fills rowColumn_ and, through rescale(), uses the layout
    // installed on the panel just above.
    addRows();
}

// Requires at least one label per stage parameter, since labels_ is indexed without a check.
void DynamicsPanel::addRows() {
    const auto parameters = controller_.stage().parameters;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const DynamicsParameterInfo& parameter = parameters[i];
        const QString label = (S::of().*labels_[i])();
        const double value = controller_.value(parameter.param);
        // `param` is copied into the callback, which runs long after the loop's `parameter`
        // reference has gone.
        auto onChange = [this, param = parameter.param](double v) { controller_.set(param, v); };
        // A parameter on the ratio ladder picks from a fixed list and so needs no range; the
        // others get theirs from dynamicsRange().
        TitleBarEditWidget* row = parameter.onRatioLadder
                                      ? new TitleBarEditMapWidget(PeqPostList::ratio_list(), label, value, onChange)
                                      : new TitleBarEditWidget(label, dynamicsRange(parameter), value, onChange);
        // The row was created without a parent. From here the panel owns and deletes it, and rows_
        // only points to it.
        row->setParent(this);
        rows_.push_back(row);
        rowColumn_->addWidget(row, 1);
    }
    rescale();
    // Fills the rows once before listening starts, so they have their values and pictures without
    // waiting for a first notification.
    refresh();
    subscription_ = controller_.listen([this] { refresh(); });
}

void DynamicsPanel::refresh() {
    const auto parameters = controller_.stage().parameters;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i]->setValue(controller_.value(parameters[i].param));
        rows_[i]->setPictures(controller_.thumbImage(), controller_.trackImage());
    }
}

bool DynamicsPanel::event(QEvent* event) {
    if (event->type() == RebuildEvent::eventType()) {
        for (std::size_t i = 0; i < rows_.size(); ++i)
            rows_[i]->setLabel((S::of().*labels_[i])());
        // Sizes already set do not follow a change of the design scale by themselves, so they are
        // computed again here.
        rescale();
    }
    return QWidget::event(event);
}

void DynamicsPanel::rescale() {
    resetButton_->setToolTip(S::of().tip_reset_panel());
    resetButton_->setAccessibleName(S::of().tip_reset_panel());
    resetButton_->setFixedSize(scaled(kIconSize), scaled(kIconSize));
    const int margin = scaled(10);
    layout()->setContentsMargins(margin, margin, margin, margin);
}

// The box is inset by 4 design pixels and the layout's margin is 10, so the contents start about 6
// inside the box's edge.
void DynamicsPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBoxColour);
    const double radius = px(12);
    painter.drawRoundedRect(QRectF(rect()).adjusted(px(4), px(4), -px(4), -px(4)), radius, radius);
}

}  // namespace dsp_panel
