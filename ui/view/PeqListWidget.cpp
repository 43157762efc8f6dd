/*
 * Lays out one editor per band in a scrolling row and keeps two scrollbars in step: the scroll
 * area's own hidden one, which holds the scroll position, and a shown one along the bottom edge.
 * The arrows, the shown bar and autoScroll() all end up setting the hidden bar. Its signals then
 * move the shown bar, reset the controller's selection flag and report the range of bands in view.
 * Controller notifications lead to autoScroll(), which acts while that flag is set. A rebuild
 * event makes rescale() work out the bar's pixel sizes again.
 */
#include "ui/view/PeqListWidget.h"

#include "ui/controller/PeqController.h"
#include "ui/util/DebugLog.h"
#include "ui/util/ImageUtil.h"
#include "ui/view/PEQItemWidget.h"
#include "ui/view/RebuildEvent.h"
#include "ui/view/ZOVuveDor.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <string>

namespace dsp_panel {

namespace {
// Unscaled sizes: each goes through px() where it is used, so none of them may be used as pixels
// directly.
constexpr int kItemWidth = 110;
constexpr int kScrollBarThickness = 23;
constexpr int kArrowWidth = 28;
constexpr int kArrowStep = 50;
// A band cut off on the left by more than this share of an editor does not count as shown.
constexpr double kCutOffShare = 0.2;
// The part of the window beside the list: the dynamics column and the row labels.
constexpr int kBesideList = 650;

// Stays a double, so that index * width is rounded once at the end and does not build up an error
// along the row.
double itemWidth() {
    return px(kItemWidth);
}

// A white triangle pointing left or right, 23 px high; nothing else is drawn.
class ListArrow : public QAbstractButton {
public:
    ListArrow(bool pointsRight, QWidget* parent) : QAbstractButton(parent), pointsRight_(pointsRight) {
        // A click on an arrow leaves the keyboard focus where it was.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // With an icon size of 20, half is 5: the tip lies 5 px to one side of the centre, the
        // base 5 px to the other and 10 px up and down. The triangle is then 10 wide and 20 high.
        const double icon = std::min<double>(height(), px(kScrollBarThickness));
        const QPointF centre = QRectF(rect()).center();
        const double half = icon / 4;
        const double direction = pointsRight_ ? 1 : -1;
        QPainterPath triangle;
        triangle.moveTo(centre.x() + direction * half, centre.y());
        triangle.lineTo(centre.x() - direction * half, centre.y() - 2 * half);
        triangle.lineTo(centre.x() - direction * half, centre.y() + 2 * half);
        triangle.closeSubpath();
        painter.fillPath(triangle, Qt::white);
    }

private:
    bool pointsRight_;
};

std::string integerText(int value) {
    return std::to_string(value);
}
}  // namespace

PeqListWidget::PeqListWidget(PeqController& controller, VisibleRange onVisibleRange, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      onVisibleRange_(std::move(onVisibleRange)),
      scrollArea_(new QScrollArea(this)),
      row_(new QWidget),
      scrollBar_(new QScrollBar(Qt::Horizontal, this)),
      leftArrow_(new ListArrow(false, this)),
      rightArrow_(new ListArrow(true, this)) {
    debugLog("initState");
    _buildListView();
    connect(leftArrow_, &QAbstractButton::clicked, this, &PeqListWidget::scrollLeft);
    connect(rightArrow_, &QAbstractButton::clicked, this, &PeqListWidget::scrollRight);
    // The shown scrollbar lies over the editors' free bottom strip and mirrors the list's own one.
    QScrollBar* own = scrollArea_->horizontalScrollBar();
    connect(own, &QScrollBar::rangeChanged, scrollBar_, [this, own](int min, int max) {
        scrollBar_->setRange(min, max);
        scrollBar_->setPageStep(own->pageStep());
        // The range changes when the row or the viewport changes width, which can bring other
        // editors into view without any scrolling.
        reportVisibleRange();
    });
    // The two bars set each other. setValue() emits nothing when the value stays the same, and
    // that ends the loop.
    connect(own, &QScrollBar::valueChanged, scrollBar_, &QScrollBar::setValue);
    connect(scrollBar_, &QScrollBar::valueChanged, own, &QScrollBar::setValue);
    connect(own, &QScrollBar::valueChanged, this, &PeqListWidget::onScrolled);
    // autoScroll() is called whatever the notification was about, so it tests the selection flag
    // itself.
    subscription_ = controller_.listen([this] { autoScroll(); });
    rescale();
    // Comes after _buildListView(), because the picture callback walks items_.
    initImage();
}

void PeqListWidget::initImage() {
    // The second picture is requested when the first has arrived, so an editor gets both in one
    // call. The thumb is captured by value, as the reference need not outlive the outer callback.
    ImageUtil::getImage(QStringLiteral("images/hor_thumb.png"), this, [this](const QImage& thumb) {
        ImageUtil::getImage(QStringLiteral("images/ver_slider_bg.png"), this, [this, thumb](const QImage& track) {
            thumbImage_ = thumb;
            trackImage_ = track;
            for (PEQItemWidget* item : items_)
                item->setPictures(thumbImage_, trackImage_);
        });
    });
}

void PeqListWidget::_buildListView() {
    auto* layout = new QHBoxLayout(row_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int index = 0; index < kBandCount; ++index) {
        // The index is captured by value: each editor keeps its own band number after the loop has
        // moved on.
        PEQItemWidget::Callbacks callbacks{
            .onGainChange = [this, index](double gain) { controller_.setGain(gain, index); },
            .onFreqChange = [this, index](double freq) { controller_.setFreq(freq, index); },
            .onQChange = [this, index](double q) { controller_.setQ(q, index); },
            .onTypeChange = [this, index](std::int64_t type) { controller_.setType(type, index); },
        };
        auto* item = new PEQItemWidget(index, controller_, std::move(callbacks), row_);
        // row_ owns the editors as their parent; items_ just refers to them. The place in items_
        // is the band index, which item() relies on.
        items_.push_back(item);
        layout->addWidget(item);
    }
    // The scroll area takes ownership of row_, which was created without a parent. The row is
    // handed over after its layout is filled.
    scrollArea_->setWidget(row_);
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Hidden, but still in use: this bar's value and maximum are what scrollOffset() and
    // maxScrollOffset() read.
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page shows through the list. Not by a style sheet: one on the scroll area would polish
    // every editor below it again.
    scrollArea_->viewport()->setAutoFillBackground(false);
    // setWidget() switches the row's background filling on, so this has to come after it.
    row_->setAutoFillBackground(false);
}

int PeqListWidget::scrollOffset() const {
    return scrollArea_->horizontalScrollBar()->value();
}

int PeqListWidget::maxScrollOffset() const {
    return scrollArea_->horizontalScrollBar()->maximum();
}

// Setting the hidden bar is enough: its valueChanged signal carries the new offset to the shown
// bar and to onScrolled().
void PeqListWidget::jumpTo(int offset) {
    scrollArea_->horizontalScrollBar()->setValue(std::clamp(offset, 0, maxScrollOffset()));
}

void PeqListWidget::scrollLeft() {
    const int offset = scrollOffset();
    if (offset == 0)
        return;
    // The last step may be shorter: with a scaled step of 50, an offset of 30 goes to 0, not to
    // -20. scrollRight() does the same at the maximum.
    jumpTo(std::max(0, offset - static_cast<int>(std::lround(px(kArrowStep)))));
}

void PeqListWidget::scrollRight() {
    const int offset = scrollOffset();
    if (offset == maxScrollOffset())
        return;
    jumpTo(std::min(maxScrollOffset(), offset + static_cast<int>(std::lround(px(kArrowStep)))));
}

// Jumps when the selected band is outside the editors that count as shown. With editors 110 px
// wide and 900 px left for the list, visible is 8. An offset of 250 gives first = 2, but 30 px of
// that editor are cut off, more than 22, so first becomes 3 and visible 7: bands 3 to 9 count as
// shown.
void PeqListWidget::autoScroll() {
    if (!controller_.isSelectSelectIndex())
        return;
    const double item = itemWidth();
    const double offset = scrollOffset();
    int visible = static_cast<int>((window()->width() - px(kBesideList)) / item);
    int first = static_cast<int>(offset / item);
    if (std::fmod(offset, item) > item * kCutOffShare) {
        ++first;
        --visible;
    }
    debugLog("showIndex:" + integerText(visible));
    debugLog("offsetIndex:" + integerText(first));
    const int selected = controller_.selectIndex();
    if (selected < first || selected > first + visible - 1) {
        debugLog("jumpTo:");
        // Puts the band at the left edge, or as near to it as the end of the row allows: band 12
        // at 110 px asks for offset 1320. When the band is already shown, nothing scrolls and the
        // flag is not reset here.
        jumpTo(std::min(static_cast<int>(std::lround(selected * item)), maxScrollOffset()));
    }
}

void PeqListWidget::onScrolled() {
    // Runs for a scroll by the user and for one made by jumpTo(). The test spares the controller a
    // call for each further value while the list moves.
    if (controller_.isSelectSelectIndex()) {
        debugLog("setIsSelectSelectIndex(false)");
        controller_.setIsSelectSelectIndex();
    }
    reportVisibleRange();
}

void PeqListWidget::reportVisibleRange() {
    // An editor counts as shown when any part of it is in view.
    const double item = itemWidth();
    const int viewport = scrollArea_->viewport()->width();
    if (viewport <= 0)
        return;
    const int offset = scrollOffset();
    const int first = std::clamp(static_cast<int>(offset / item), 0, kBandCount - 1);
    // The -1 leaves out an editor that starts exactly at the right edge. With editors of 110 px
    // and a viewport of 330, offset 0 gives bands 0 to 2, while offset 10 gives 0 to 3. The lower
    // bound keeps last from falling below first.
    const int last = std::clamp(static_cast<int>(std::ceil((offset + viewport) / item)) - 1, first, kBandCount - 1);
    // Scrolling within the same editors reports nothing. The initial -1 values match no real
    // range, so the first report goes out.
    if (first == reportedFirst_ && last == reportedLast_)
        return;
    // Stored before the callback runs, so a report made from inside it is compared with the new
    // range.
    reportedFirst_ = first;
    reportedLast_ = last;
    if (onVisibleRange_)
        onVisibleRange_(first, last);
}

void PeqListWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    scrollArea_->setGeometry(rect());
    placeArrows();
    reportVisibleRange();
}

// The scroll area fills the whole widget, so the bar and arrows must be raised above it. The
// arrows are raised last because they lie over the ends of the bar.
void PeqListWidget::placeArrows() {
    const int thickness = static_cast<int>(std::lround(px(kScrollBarThickness)));
    const int arrow = static_cast<int>(std::lround(px(kArrowWidth)));
    scrollBar_->setGeometry(0, height() - thickness, width(), thickness);
    scrollBar_->raise();
    leftArrow_->setGeometry(0, height() - thickness, arrow, thickness);
    rightArrow_->setGeometry(width() - arrow, height() - thickness, arrow, thickness);
    leftArrow_->raise();
    rightArrow_->raise();
}

bool PeqListWidget::event(QEvent* event) {
    if (event->type() == RebuildEvent::eventType())
        rescale();
    return QWidget::event(event);
}

void PeqListWidget::rescale() {
    const int thickness = static_cast<int>(std::lround(px(kScrollBarThickness)));
    const int arrow = static_cast<int>(std::lround(px(kArrowWidth)));
    // The side margins equal the arrow width, so the handle travels between the arrows. The first
    // arg() fills both places of %1, the height and the handle's least width. A thickness of 23
    // gives a corner radius of 5.
    scrollBar_->setStyleSheet(
        QStringLiteral("QScrollBar:horizontal { height: %1px; margin: 0px %2px 0px %2px; background: #3a3a3a;"
                       " border: none; }"
                       "QScrollBar::handle:horizontal { background: #8a8a8a; border-radius: %3px; min-width: %1px; }"
                       "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0px; border: none;"
                       " background: none; }"
                       "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }")
            .arg(thickness)
            .arg(arrow)
            .arg(thickness / 4));
    placeArrows();
}

}  // namespace dsp_panel
