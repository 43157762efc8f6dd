/*
 * Builds and opens the dialog that previews a planned import. Two public constructors, one per
 * kind of plan, turn the plan into a graph and lines of text, pass these to a shared private
 * constructor, and then add the button row. The layout grows downwards in the order of these
 * calls, so the buttons must come last. When the dialog is shown, it shrinks the graph if the
 * screen is too low. Apply hands the tick box's state to the caller's callback after closing; the
 * dialog itself changes no settings.
 */
#include "ui/peq_page/ImportPreviewDialog.h"

#include "ui/peq_page/EqFileImport.h"

#include "ui/util/Headroom.h"

#include "ui/generated/intl/S.h"
#include "ui/peq_page/ImportPreviewGraph.h"
#include "ui/peq_page/PageStyle.h"
#include "ui/util/EqCurveUtil.h"
#include "ui/view/DesignScale.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

namespace dsp_panel {

namespace {

// Sizes in design pixels, turned into screen pixels by length(). The height is a starting value
// that fitToScreen() may reduce.
constexpr double kGraphWidthPx = 1200;
constexpr double kGraphHeightPx = 560;

// Rounds to the nearest whole pixel, so a scaled 10.6 becomes 11 rather than 10.
int length(double designPx) {
    return static_cast<int>(std::lround(px(designPx)));
}

// A dB value as the screens write it: one decimal, "." whatever the locale.
QString decibels(double value) {
    return QString::number(value, 'f', 1);
}

}  // namespace

// `lines` must hold at least one entry, because the first label is set in bold below. The graph
// arrives without a parent and belongs to the dialog from here on.
ImportPreviewDialog::ImportPreviewDialog(const QString& title, ImportPreviewGraph* graph, const QStringList& lines,
                                         Apply onApply, QWidget* parent)
    : QDialog(parent), graph_(graph), onApply_(std::move(onApply)) {
    // The dialog deletes itself once closed, so it must be created with new, and pointers to it
    // are not to be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(title);
    // The text size goes into the style sheet, for every control: widgets a style sheet rule matches take
    // no font from their parent.
    setStyleSheet(page_style::dialogStyleSheet() +
                  QStringLiteral("QWidget { font-size: %1px; }").arg(page_style::dialogTextPixels()));

    graph_->setParent(this);
    graph_->setFixedSize(length(kGraphWidthPx), length(kGraphHeightPx));
    layout_ = new QVBoxLayout(this);
    const int margin = length(24);
    layout_->setContentsMargins(margin, margin, margin, margin);
    layout_->setSpacing(length(10));
    layout_->addWidget(graph_);
    for (const QString& line : lines) {
        auto* label = new QLabel(line, this);
        summary_.append(label);
        layout_->addWidget(label);
    }
    // Takes the label's own font and changes only its weight, so that the leading line stands out
    // as the main result.
    QFont bold = summary_.front()->font();
    bold.setBold(true);
    summary_.front()->setFont(bold);
}

// The lines are put together by a lambda called on the spot, since they are needed before any
// member exists; it therefore uses only `plan`. The difference is given to two decimals, other dB
// values to one.
ImportPreviewDialog::ImportPreviewDialog(const parametric_eq::ParametricImport& plan, Apply onApply, QWidget* parent)
    : ImportPreviewDialog(
          S::of().import_preview_title(),
          new ImportPreviewGraph(parametric_eq::exactSections(plan.document), EqCurveUtil::sectionsOf(plan.bands)),
          [&plan] {
              const S& s = S::of();
              const int filters = static_cast<int>(plan.document.filters.size());
              QStringList lines = {s.import_preview_difference().arg(QString::number(plan.largestDifferenceDb, 'f', 2)),
                                   s.import_preview_filters().arg(filters),
                                   s.import_preview_skipped().arg(plan.document.skippedLines)};
              if (const QStringList left = unsupportedFilters(plan.document); !left.isEmpty())
                  lines.append(s.import_preview_unsupported(left.join(s.import_notes_separator())));
              if (!plan.newVolume)
                  lines.append(s.import_preview_no_preamp().arg(decibels(plan.volume)));
              return lines;
          }(),
          std::move(onApply), parent) {
    // A planned volume must come with a preamp in the document, which is read here without a
    // check. The text names four values: the preamp the new bands need, the file's preamp, the
    // present volume and the volume afterwards. The box starts ticked, so leaving the preamp out
    // takes a deliberate click.
    if (plan.newVolume) {
        preamp_ = new QCheckBox(S::of().import_preview_preamp().arg(decibels(headroom::neededPreamp(plan.bands)),
                                                                    decibels(*plan.document.preamp),
                                                                    decibels(plan.volume), decibels(*plan.newVolume)),
                                this);
        preamp_->setChecked(true);
        layout_->addWidget(preamp_);
    }
    addButtons();
}

// Target and error are both sampled on the fit's grid. No tick box is made here, so Apply reports
// false for the preamp, and the last line gives the volume that stays.
ImportPreviewDialog::ImportPreviewDialog(const TargetFitPlan& plan, Apply onApply, QWidget* parent)
    : ImportPreviewDialog(S::of().fit_preview_title(),
                          new ImportPreviewGraph(target_fit::fitGrid(), target_fit::targetOnGrid(plan.target),
                                                 target_fit::errorOnGrid(plan.target, plan.import.bands),
                                                 EqCurveUtil::sectionsOf(plan.import.bands)),
                          plan.summary + QStringList{S::of().fit_preview_weight().arg(decibels(plan.import.volume))},
                          std::move(onApply), parent) {
    addButtons();
}

void ImportPreviewDialog::addButtons() {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cancel_ = new QPushButton(S::of().cancel(), this);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel_);
    apply_ = new QPushButton(S::of().apply(), this);
    apply_->setDefault(true);
    connect(apply_, &QPushButton::clicked, this, [this] {
        // The box is read and the callback moved into a local before accept(), because closing
        // leads to the dialog's deletion. The callback then runs with the preview already closed
        // and needs nothing from it. An empty callback is allowed.
        const bool withPreamp = preamp_ && preamp_->isChecked();
        auto action = std::move(onApply_);
        accept();
        if (action)
            action(withPreamp);
    });
    buttons->addWidget(apply_);
    layout_->addSpacing(length(10));
    layout_->addLayout(buttons);
}

// Fits before the base class handles the event. This may run more than once for a dialog, and
// fitToScreen() never enlarges the graph again.
void ImportPreviewDialog::showEvent(QShowEvent* event) {
    fitToScreen();
    QDialog::showEvent(event);
}

// The parent's screen is preferred, as the dialog opens over that window.
void ImportPreviewDialog::fitToScreen() {
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (!screen)
        return;
    // The sizes come from the style sheet's text size.
    ensurePolished();
    // Brings the layout up to date, so that the size hint below counts the styled labels and
    // buttons.
    layout_->activate();
    // The window manager's title bar is not there yet: its height is kept free.
    const int room = screen->availableGeometry().height() - style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int missing = sizeHint().height() - room;
    if (missing <= 0)
        return;
    // With a graph of 560 and 100 pixels missing, the height becomes 460. With 500 missing, the
    // floor of a third applies and it becomes 186, so the dialog stays higher than the room.
    graph_->setFixedHeight(std::max(graph_->height() - missing, graph_->height() / 3));
    layout_->activate();
    // Reducing the graph lowers the size hint but does not by itself shrink a window that already
    // has its size.
    resize(width(), sizeHint().height());
    // Placed for its old height, it may reach beyond the screen's top or bottom.
    const QRect area = screen->availableGeometry();
    const QRect frame = frameGeometry();
    // QRect::bottom() is one less than top plus height, hence the + 1. In an area from 0 to 799, a
    // frame 760 high at 100 moves to 40. The outer max wins for a frame taller than the area,
    // which keeps its top edge in view.
    const int top = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    if (isVisible() && top != frame.top())
        move(x(), y() + top - frame.top());
}

// Read back from the labels, so the tick box's text is not included.
QStringList ImportPreviewDialog::summary() const {
    QStringList lines;
    for (const QLabel* label : summary_)
        lines.append(label->text());
    return lines;
}

namespace {

// Serves both kinds of plan, as each has a matching constructor. Without a context the dialog has
// no parent and keeps its default font.
template <typename Plan>
ImportPreviewDialog* openPreview(QWidget* context, const Plan& plan, ImportPreviewDialog::Apply onApply) {
    auto* dialog = new ImportPreviewDialog(plan, std::move(onApply), context ? context->window() : nullptr);
    if (context)
        page_style::setDialogFont(*dialog, context->font());
    // Opened after the font is set, because showing the dialog measures its height. The call
    // returns at once, and the pointer is good only until the dialog closes.
    dialog->open();
    return dialog;
}

}  // namespace

ImportPreviewDialog* showImportPreview(QWidget* context, const parametric_eq::ParametricImport& plan,
                                       ImportPreviewDialog::Apply onApply) {
    return openPreview(context, plan, std::move(onApply));
}

ImportPreviewDialog* showImportPreview(QWidget* context, const TargetFitPlan& plan,
                                       ImportPreviewDialog::Apply onApply) {
    return openPreview(context, plan, std::move(onApply));
}

}  // namespace dsp_panel
