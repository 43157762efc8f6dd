#include "ui/peq_page/ImportPreviewDialog.h"

#include "ui/generated/intl/S.h"
#include "ui/main/ZOVuveDor.h"
#include "ui/peq_page/ImportPreviewGraph.h"
#include "ui/util/EqCurveUtil.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace dsp_panel {

namespace {

constexpr double kGraphWidthPx = 1200;
constexpr double kGraphHeightPx = 560;
constexpr double kTextPx = 20;

int length(double designPx) { return static_cast<int>(std::lround(px(designPx))); }

// A dB value as the screens write it: one decimal, "." whatever the locale.
QString decibels(double value) { return QString::number(value, 'f', 1); }

}  // namespace

ImportPreviewDialog::ImportPreviewDialog(const parametric_eq::ParametricImport& plan, Apply onApply, QWidget* parent)
    : QDialog(parent), onApply_(std::move(onApply)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(S::of().import_preview_title());
    // The text size goes into the style sheet: widgets a style sheet rule matches take no font from
    // their parent.
    setStyleSheet(QStringLiteral("QDialog { background: white; } QLabel, QCheckBox { color: black; }"
                                 "QLabel, QCheckBox, QPushButton { font-size: %1px; }")
                      .arg(std::max(12, length(kTextPx))));

    graph_ = new ImportPreviewGraph(parametric_eq::exactSections(plan.document), EqCurveUtil::sectionsOf(plan.bands),
                                    this);
    graph_->setFixedSize(length(kGraphWidthPx), length(kGraphHeightPx));

    const S& s = S::of();
    const int filters = static_cast<int>(plan.document.filters.size());
    QStringList lines = {s.import_preview_difference().arg(QString::number(plan.largestDifferenceDb, 'f', 2)),
                         s.import_preview_filters().arg(filters),
                         s.import_preview_skipped().arg(plan.document.skippedLines)};
    if (!plan.newVolume)
        lines.append(s.import_preview_no_preamp().arg(decibels(plan.volume)));

    auto* layout = new QVBoxLayout(this);
    const int margin = length(24);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(length(10));
    layout->addWidget(graph_);
    for (const QString& line : lines) {
        auto* label = new QLabel(line, this);
        summary_.append(label);
        layout->addWidget(label);
    }
    QFont bold = summary_.front()->font();
    bold.setBold(true);
    summary_.front()->setFont(bold);
    if (plan.newVolume) {
        preamp_ = new QCheckBox(s.import_preview_preamp().arg(decibels(*plan.document.preamp), decibels(plan.volume),
                                                              decibels(*plan.newVolume)),
                                this);
        preamp_->setChecked(true);
        layout->addWidget(preamp_);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cancel_ = new QPushButton(s.cancel(), this);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel_);
    apply_ = new QPushButton(s.apply(), this);
    apply_->setDefault(true);
    connect(apply_, &QPushButton::clicked, this, [this] {
        const bool withPreamp = preamp_ && preamp_->isChecked();
        auto action = std::move(onApply_);
        accept();
        if (action)
            action(withPreamp);
    });
    buttons->addWidget(apply_);
    layout->addSpacing(length(10));
    layout->addLayout(buttons);
}

QStringList ImportPreviewDialog::summary() const {
    QStringList lines;
    for (const QLabel* label : summary_)
        lines.append(label->text());
    return lines;
}

ImportPreviewDialog* showImportPreview(QWidget* context, const parametric_eq::ParametricImport& plan,
                                       ImportPreviewDialog::Apply onApply) {
    auto* dialog = new ImportPreviewDialog(plan, std::move(onApply), context ? context->window() : nullptr);
    dialog->open();
    return dialog;
}

}  // namespace dsp_panel
