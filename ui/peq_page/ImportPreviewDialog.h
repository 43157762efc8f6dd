#pragma once

#include "ui/eqtext/ParametricEqSnap.h"
#include "ui/fit/TargetFit.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace dsp_panel {

class ImportPreviewGraph;

// What a fit to a target curve would send, and how closely the device would then follow the target.
struct TargetFitPlan {
    target_curve::TargetCurve target;        // the file's curve (the column chosen)
    parametric_eq::ParametricImport import;  // the bands afterwards; no preamp, so the volume stays
    // target_fit::summaryLines in the catalogue's words: the errors and the bands used.
    QStringList summary;
};

// Shows, before anything is sent, what importing a parametric equaliser file will do: the file's exact
// response beside the device's after snapping, the largest difference between them from 20 Hz to
// 20 kHz, how many filters go to the bands, how many lines were skipped, and the volume the file's
// preamp gives, which one tick box leaves out. Apply closes the dialog and hands over whether the
// preamp is to be applied; Cancel closes it and nothing happens. Opens window-modal without blocking
// the caller and deletes itself when closed. The same dialog previews a fit to a target curve: the
// file's target, the fitted EQ (the device's curve) and the error, with the RMS and largest error.
class ImportPreviewDialog : public QDialog {
    Q_OBJECT
public:
    using Apply = std::function<void(bool withPreamp)>;

    ImportPreviewDialog(const parametric_eq::ParametricImport& plan, Apply onApply, QWidget* parent);
    ImportPreviewDialog(const TargetFitPlan& plan, Apply onApply, QWidget* parent);

    ImportPreviewGraph* graph() const { return graph_; }
    // The lines under the graph: difference, filters, skipped lines and, for a file without preamp, the
    // volume that stays.
    QStringList summary() const;
    QCheckBox* preampBox() const { return preamp_; }  // null when the file has no preamp
    QPushButton* applyButton() const { return apply_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    ImportPreviewDialog(const QString& title, ImportPreviewGraph* graph, const QStringList& lines, Apply onApply,
                        QWidget* parent);
    // On a screen too low for the whole dialog the graph gives up the height that is missing, so the
    // summary, the preamp's box and the buttons stay on the screen.
    void fitToScreen();
    void addButtons();

    QVBoxLayout* layout_;
    ImportPreviewGraph* graph_;
    QList<QLabel*> summary_;
    QCheckBox* preamp_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* apply_ = nullptr;
    Apply onApply_;
};

// Opens the preview over `context`'s window.
ImportPreviewDialog* showImportPreview(QWidget* context, const parametric_eq::ParametricImport& plan,
                                       ImportPreviewDialog::Apply onApply);
ImportPreviewDialog* showImportPreview(QWidget* context, const TargetFitPlan& plan, ImportPreviewDialog::Apply onApply);

}  // namespace dsp_panel
