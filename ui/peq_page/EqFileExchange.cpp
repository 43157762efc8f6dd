/*
 * Runs the export and import of equaliser settings as files, started by messages on two channels
 * or by direct calls. Export asks the picker for a path, takes a snapshot from the registry and
 * writes it as XML or parametric text according to the extension. Import checks the kind of file
 * and the edit gate, shows the loading indicator and reads the file from a timer callback. XML is
 * applied at once; parametric text goes through a preview and a target curve through the fitting
 * flow, and both ask the gate again before they apply.
 */
#include "ui/peq_page/EqFileExchange.h"

#include "channel/BasicMessageChannel.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/EditHistory.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/VolumeController.h"
#include "ui/eqtext/ParametricEqWriter.h"
#include "ui/generated/intl/S.h"
#include "ui/peq_page/CommonDialog.h"
#include "ui/peq_page/EqFileImport.h"
#include "ui/peq_page/ImportPreviewDialog.h"
#include "ui/peq_page/PEQPage.h"
#include "ui/peq_page/TargetFitFlow.h"
#include "ui/util/DebugLog.h"
#include "ui/util/EqFileWriter.h"
#include "ui/util/FileDialogFolder.h"
#include "ui/util/FileUtil.h"
#include "ui/view/LoadingOverlay.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>

namespace dsp_panel {

namespace {

// The extension of a filter's first pattern: "xml" for "Equaliser settings (*.xml)".
QString firstSuffixOf(const QString& filter) {
    // Takes the first extension only: "Name (*.xml *.txt)" gives "xml". A bare "*" does not match
    // and gives an empty text.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    return pattern.match(filter).captured(1);
}

// Builds Qt's filter form, "Name (*.xml)", which firstSuffixOf reads back.
QString filter(const QString& name, const QString& patterns) {
    return name + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

// Export writes the format of the filter chosen; a filter that names no one format would leave that open.
FileDialogRequest exportDialogRequest(const QString& proposedName) {
    const S& s = S::of();
    return {s.export_dialog_title(),
            {filter(s.eq_settings_filter(), QStringLiteral("*.xml")),
             filter(s.parametric_text_filter(), QStringLiteral("*.txt"))},
            proposedName};
}

// The last filter lets any file be chosen, so importFromFile still has to check the kind.
FileDialogRequest importDialogRequest() {
    const S& s = S::of();
    return {s.import_dialog_title(),
            {filter(s.all_supported_filter(), QStringLiteral("*.xml *.txt *.csv")),
             filter(s.eq_settings_filter(), QStringLiteral("*.xml")),
             filter(s.parametric_text_filter(), QStringLiteral("*.txt")),
             filter(s.target_curve_filter(), QStringLiteral("*.txt *.csv")),
             filter(s.all_files_filter(), QStringLiteral("*"))},
            {}};
}

// With no history registered nothing can refuse the import; otherwise the history's gate decides.
bool mayImport(ControllerRegistry& registry) {
    const auto* history = registry.find<EditHistory>();
    return !history || history->gate().admit();
}

}  // namespace

QString QtEqFilePicker::saveFilePath(QWidget* parent, const FileDialogRequest& request) {
    QSettings settings;
    QFileDialog dialog(parent, request.title, fileDialogStartFolder(settings));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(request.filters);
    // Set here for the first filter, because the signal below comes only when the user changes the
    // filter.
    dialog.setDefaultSuffix(firstSuffixOf(request.filters.value(0)));
    dialog.selectFile(QDir(dialog.directory()).filePath(request.proposedName));
    // Choosing the other format gives the name that format's extension.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& chosenFilter) {
        const QString suffix = firstSuffixOf(chosenFilter);
        dialog.setDefaultSuffix(suffix);
        const QStringList chosen = dialog.selectedFiles();
        // Only a known extension is replaced; any other name is left as typed. completeBaseName
        // drops just the last part, so "room.v2.xml" becomes "room.v2.txt".
        if (!chosen.isEmpty() && eqFileKindOf(chosen.front()))
            dialog.selectFile(QFileInfo(chosen.front()).completeBaseName() + QLatin1Char('.') + suffix);
    });
    // Cancelling returns an empty path and leaves the remembered folder alone.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().front();
    rememberFileDialogFolder(settings, path);
    return path;
}

QString QtEqFilePicker::openFilePath(QWidget* parent, const FileDialogRequest& request) {
    QSettings settings;
    // Qt expects the filters in one string, separated by two semicolons. The path is empty when
    // the user cancels.
    const QString path = QFileDialog::getOpenFileName(parent, request.title, fileDialogStartFolder(settings),
                                                      request.filters.join(QStringLiteral(";;")));
    rememberFileDialogFolder(settings, path);
    return path;
}

// The page, the indicator and the registry are held by reference and must outlive this object.
// Both channel handlers capture this; what setMessageHandler returns is kept in exportItem_ and
// importItem_.
EqFileExchange::EqFileExchange(PEQPage& page, LoadingOverlay& loading, ControllerRegistry& registry,
                               channel::BinaryMessenger& messenger, std::unique_ptr<EqFilePicker> picker,
                               MeasurementOpener openMeasurement)
    : page_(page),
      loading_(loading),
      registry_(registry),
      picker_(std::move(picker)),
      openMeasurement_(std::move(openMeasurement)),
      exportItem_(
          channel::BasicMessageChannel(messenger, kExportChannel).setMessageHandler([this](const channel::Value&) {
              exportToFile();
          })),
      importItem_(
          channel::BasicMessageChannel(messenger, kImportChannel).setMessageHandler([this](const channel::Value&) {
              importFromFile();
          })) {}

void EqFileExchange::exportToFile() {
    QString path = picker_->saveFilePath(&page_, exportDialogRequest(proposedExportName(QDate::currentDate())));
    if (path.isEmpty())
        return;
    // A name typed without an extension gets the panel's own format.
    if (const auto chosen = eqFileKindOf(path); !chosen || *chosen == EqFileKind::TargetCurve)
        path += QStringLiteral(".xml");
    // Read again because the path may just have gained an extension; the text below dereferences
    // the result without a check.
    const auto kind = eqFileKindOf(path);
    debugLog("outputfile:" + path.toStdString());
    debugLog("export text");
    // Taken after the dialog closes, so the file holds the settings as they are when it is
    // written, not as they were when the dialog opened.
    const EqFileSnapshot snapshot = currentEqFileSnapshot(registry_);
    // XML gets the whole snapshot; parametric text is written from the bands alone.
    const std::string text =
        *kind == EqFileKind::Xml ? writeEqFile(snapshot) : parametric_eq::writeParametricEq(snapshot.bands);
    // writeFile returns a value only on failure. On success the notice shows the bare file name
    // and is given the full path as well.
    if (const auto failure = FileUtil::writeFile(path, text))
        showFailure(S::of().export_fail() + QLatin1Char('\n') + writeFailureReason(*failure));
    else
        page_.showNotice(S::of().export_success_to() + QLatin1Char(' ') + QFileInfo(path).fileName(), path);
}

void EqFileExchange::importFromFile() {
    const QString path = picker_->openFilePath(&page_, importDialogRequest());
    if (path.isEmpty())
        return;
    // A file of unknown kind is refused here, before the loading indicator appears.
    if (eqFileKindOf(path)) {
        debugLog("path:" + path.toStdString());
        importFile(path);
    } else {
        showFailure(importFailure(path, S::of().import_reason_kind()));
    }
    debugLog("import text:" + path.toStdString());
}

void EqFileExchange::importFile(const QString& path) {
    // Without a link the file would change the screen and never reach the device.
    if (!mayImport(registry_))
        return;
    // The reading runs on this same thread and would hold up the display. Showing the indicator
    // first and reading from a zero timer gives the event loop a turn in between.
    loading_.showLoading();
    // Bound to the page, not to this object, which the page may replace before the timer fires: the
    // timer dies with the page, and the registry and the indicator live as long as the panel.
    const MeasurementOpener opener = openMeasurement_;
    // The opener and the path are copied into the callback, which must not use this.
    QTimer::singleShot(0, &page_, [&page = page_, &loading = loading_, &registry = registry_, opener, path] {
        // Each branch calls this right after reading, before it opens a dialog or shows a notice,
        // so the indicator does not stay up while the user answers.
        const auto dismissLoading = [&loading] {
            debugLog("loading dismiss");
            loading.dismiss();
        };
        const auto applied = [&page] { page.showNotice(S::of().import_file_success()); };
        if (eqFileKindOf(path) == EqFileKind::Xml) {
            // XML is read and applied in one step, with no question to the user, so the gate check
            // made before the timer is the only one on this way.
            const XmlImport outcome = readAndApplyEqFile(path, registry);
            dismissLoading();
            // What the format changed is a list the notice line cannot hold.
            if (outcome.ok && !outcome.changedValues)
                page.showNotice(outcome.message);
            else
                showCommonDialog(&page, outcome.message, {}, true);
            return;
        }
        // The result holds one of three things: a message saying why reading failed, a target
        // curve table, or a parametric import. The first two are handled with a return, so
        // std::get below can expect the third; it throws for anything else, so a further
        // alternative would need its own branch before it.
        auto read = readTextImport(path, registry);
        dismissLoading();
        if (const auto* message = std::get_if<QString>(&read)) {
            showCommonDialog(&page, *message, {}, true);
            return;
        }
        if (auto* table = std::get_if<target_curve::TargetTable>(&read)) {
            // The table is moved out of the result, which is not used again on this branch. The
            // flow also gets the current bands and volume, and calls back with a plan once there
            // is one to apply.
            TargetFitFlow::start(
                &page, QFileInfo(path).fileName(), std::move(*table), registry.get<PeqController>().bands(),
                registry.get<VolumeController>().record().volume,
                [applied, &registry, path](const TargetFitPlan& plan) {
                    // The gate may have closed while the user was looking at the fit, so it is
                    // asked again; if it refuses, nothing changes and no success notice appears.
                    if (!mayImport(registry))
                        return;
                    // The fit passes false where the preview passes the user's preamp choice.
                    applyParametricImport(plan.import, false, registry, path);
                    applied();
                },
                opener);
            return;
        }
        // The callback holds its own copy of the import, because the local result ends with this
        // timer call while the preview may be answered later.
        showImportPreview(
            &page, std::get<parametric_eq::ParametricImport>(read),
            [&page, &registry, path, plan = std::get<parametric_eq::ParametricImport>(read)](bool withPreamp) {
                // The same second check as for the fit: the link may have gone while the preview
                // was open.
                if (!mayImport(registry))
                    return;
                applyParametricImport(plan, withPreamp, registry, path);
                page.showNotice(parametricImportNotice(plan));
            });
    });
}

// Only a target that is not a regular file has a text of its own; other problems share the general
// one.
QString writeFailureReason(const regular_file::Failure& failure) {
    return failure.problem == regular_file::Problem::NotRegular ? S::of().file_not_regular()
                                                                : S::of().file_write_failed();
}

// Offers just Confirm, with no action behind it, since there is nothing to choose.
void EqFileExchange::showFailure(const QString& message) {
    showCommonDialog(&page_, message, {}, true);
}

}  // namespace dsp_panel
