#pragma once

#include "ui/controller/BaseController.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <vector>

class QAbstractButton;
class QScrollArea;
class QScrollBar;

namespace dsp_panel {

class PEQItemWidget;
class PeqController;

// The band list: a horizontally scrolling row of the 31 band editors, with a scrollbar and two
// arrow buttons along its bottom edge. When a band is picked on the graph the list scrolls that
// band's editor into view; whenever the set of editors in view changes it reports the first and
// last band index in view.
class PeqListWidget : public QWidget {
    Q_OBJECT

public:
    using VisibleRange = std::function<void(int first, int last)>;

    static constexpr int kBandCount = 31;

    PeqListWidget(PeqController& controller, VisibleRange onVisibleRange, QWidget* parent = nullptr);

    PEQItemWidget* item(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    // The scrollbar along the bottom edge.
    QScrollBar* scrollBar() const { return scrollBar_; }
    QAbstractButton* leftArrow() const { return leftArrow_; }
    QAbstractButton* rightArrow() const { return rightArrow_; }
    int scrollOffset() const;
    int maxScrollOffset() const;
    const QImage& thumbImage() const { return thumbImage_; }
    const QImage& trackImage() const { return trackImage_; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void initImage();
    void _buildListView();
    void placeArrows();
    void jumpTo(int offset);
    void scrollLeft();
    void scrollRight();
    // Brings the band picked on the graph into view.
    void autoScroll();
    void onScrolled();
    void reportVisibleRange();
    void rescale();

    PeqController& controller_;
    VisibleRange onVisibleRange_;
    QScrollArea* scrollArea_;
    QWidget* row_;
    QScrollBar* scrollBar_;
    std::vector<PEQItemWidget*> items_;
    QAbstractButton* leftArrow_;
    QAbstractButton* rightArrow_;
    QImage thumbImage_;
    QImage trackImage_;
    int reportedFirst_ = -1;
    int reportedLast_ = -1;
    BaseController::Subscription subscription_;
};

}  // namespace dsp_panel
