#include "ui/peq_page/EqFileExchange.h"

#include "channel/BasicMessageChannel.h"
#include "ui/controller/CompressorController.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/Controllers.h"
#include "ui/controller/DrcdreController.h"
#include "ui/controller/EditHistory.h"
#include "ui/controller/LimiterController.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/PresetsController.h"
#include "ui/controller/SnapshotKeeper.h"
#include "ui/controller/VolumeController.h"
#include "ui/generated/intl/S.h"
#include "ui/peq_page/CommonDialog.h"
#include "ui/peq_page/ImportPreviewDialog.h"
#include "ui/peq_page/PEQPage.h"
#include "ui/peq_page/TargetFitFlow.h"
#include "ui/util/DebugLog.h"
#include "ui/util/EqFileReader.h"
#include "ui/util/FileDialogFolder.h"
#include "ui/util/FileUtil.h"
#include "ui/util/ParametricEqReader.h"
#include "ui/util/ParametricEqWriter.h"
#include "ui/view/LoadingOverlay.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>

namespace dsp_panel {

namespace {

// The file's values go into the controllers, which notify the views and send them to the device. A file
// holds all 31 bands, so a band list the host sent short is completed first: each band of the file then
// has a place to go (and to be sent from), and a band the file leaves on its slope finds one to keep.
class ControllerTarget final : public EqFileTarget {
public:
    explicit ControllerTarget(ControllerRegistry& registry) : registry_(registry), peq_(registry.get<PeqController>()) {
        peq_.completeBandList();
    }

    void setBypassed(bool bypassed) override { peq_.setBypassed(bypassed); }
    void setPeq(const Peq& band, int index) override { peq_.setPeq(band, index); }
    double slopeOf(int index) const override { return peq_.peqList()[static_cast<std::size_t>(index)]->s; }

    // The reader hands each stage only the params it has.
    void setDynamics(DynamicsStage stage, DynamicsParam param, double value) override {
        dynamicsController(registry_, stage).set(param, value);
    }

private:
    ControllerRegistry& registry_;
    PeqController& peq_;
};

QString importFailure(const QString& path, const QString& reason);

QString failureMessage(const QString& path, const parametric_eq::ReadFailure& failure) {
    using parametric_eq::ReadError;
    const S& s = S::of();
    const QString detail = [&] {
        switch (failure.error) {
        case ReadError::NotText:
            return s.import_txt_not_text();
        case ReadError::NoFilters:
            return s.import_txt_no_filters();
        case ReadError::TooManyFilters:
            return s.import_txt_too_many_filters().arg(failure.count);
        case ReadError::UnsupportedFilter:
            return s.import_txt_unsupported_filter().arg(failure.line).arg(QString::fromStdString(failure.word));
        case ReadError::BadNumber:
            return s.import_txt_bad_number().arg(failure.line);
        case ReadError::BadValue:
            return s.import_txt_bad_value().arg(failure.line);
        case ReadError::BadLine:
            return s.import_txt_bad_line().arg(failure.line);
        }
        return QString();
    }();
    return importFailure(path, detail);
}

// "Import fail: name" and, on the next line, why.
QString importFailure(const QString& path, const QString& reason) {
    return S::of().import_failed_file(QFileInfo(path).fileName()) + QLatin1Char('\n') + reason;
}

// Why the file at `path` could not be taken in: it is larger than any settings file (or, for a text
// file, than any table), or cannot be read.
QString unreadableReason(const QString& path, std::int64_t limit = kMaxImportFileBytes) {
    const QFileInfo info(path);
    if (info.isFile() && info.size() > limit)
        return limit == kMaxImportFileBytes ? S::of().import_reason_too_large()
                                            : S::of().import_reason_table_too_large();
    return S::of().import_reason_unreadable();
}

QString failureMessage(const QString& path, const target_curve::TargetReadFailure& failure) {
    using target_curve::TargetReadError;
    const S& s = S::of();
    const QString detail = [&] {
        switch (failure.error) {
        case TargetReadError::TooLarge:
            return s.target_too_large();
        case TargetReadError::NotText:
            return s.import_txt_not_text();
        case TargetReadError::Empty:
            return s.target_empty();
        case TargetReadError::BadNumber:
            return s.target_bad_number().arg(failure.line);
        case TargetReadError::BadValue:
            return s.target_bad_value().arg(failure.line);
        case TargetReadError::ColumnCount:
            return s.target_column_count().arg(failure.line);
        case TargetReadError::NotIncreasing:
            return s.target_not_increasing().arg(failure.line);
        }
        return QString();
    }();
    return importFailure(path, detail);
}

std::vector<Peq> currentBands(const ControllerRegistry& registry) {
    return registry.get<PeqController>().bands();
}

// The extension of a filter's first pattern: "xml" for "Equaliser settings (*.xml)".
QString firstSuffixOf(const QString& filter) {
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    return pattern.match(filter).captured(1);
}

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

}  // namespace

QString QtEqFilePicker::saveFilePath(QWidget* parent, const FileDialogRequest& request) {
    QSettings settings;
    QFileDialog dialog(parent, request.title, fileDialogStartFolder(settings));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(request.filters);
    dialog.setDefaultSuffix(firstSuffixOf(request.filters.value(0)));
    dialog.selectFile(QDir(dialog.directory()).filePath(request.proposedName));
    // Choosing the other format gives the name that format's extension.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& chosenFilter) {
        const QString suffix = firstSuffixOf(chosenFilter);
        dialog.setDefaultSuffix(suffix);
        const QStringList chosen = dialog.selectedFiles();
        if (!chosen.isEmpty() && eqFileKindOf(chosen.front()))
            dialog.selectFile(QFileInfo(chosen.front()).completeBaseName() + QLatin1Char('.') + suffix);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().front();
    rememberFileDialogFolder(settings, path);
    return path;
}

QString QtEqFilePicker::openFilePath(QWidget* parent, const FileDialogRequest& request) {
    QSettings settings;
    const QString path = QFileDialog::getOpenFileName(parent, request.title, fileDialogStartFolder(settings),
                                                      request.filters.join(QStringLiteral(";;")));
    rememberFileDialogFolder(settings, path);
    return path;
}

EqFileSnapshot currentEqFileSnapshot(const ControllerRegistry& registry) {
    const auto& peq = registry.get<PeqController>();
    EqFileSnapshot snapshot;
    snapshot.preset = registry.get<PresetsController>().record().presets;
    snapshot.bypassed = peq.isBypassed();
    snapshot.bands = peq.bands();
    snapshot.volume = registry.get<VolumeController>().record().volume;
    snapshot.drcdre = registry.get<DrcdreController>().record();
    snapshot.compressor = registry.get<CompressorController>().record();
    snapshot.limiter = registry.get<LimiterController>().record();
    return snapshot;
}

namespace {

// Keeps the sound before an import of the file at `path` (the panel has a keeper; some tests do not).
void keepSnapshotBeforeImport(ControllerRegistry& registry, const QString& path) {
    if (auto* keeper = registry.find<SnapshotKeeper>())
        keeper->takeBeforeImport(QFileInfo(path).fileName());
}

}  // namespace

XmlImport readAndApplyEqFile(const QString& path, ControllerRegistry& registry) {
    const S& s = S::of();
    const auto bytes = FileUtil::readFileBytes(path, kMaxImportFileBytes);
    if (!bytes) {
        debugLog("xmldecode error");
        return {false, importFailure(path, unreadableReason(path))};
    }
    keepSnapshotBeforeImport(registry, path);
    ControllerTarget target(registry);
    // Whatever the file applied, even before a failure, is one step of the history.
    const EditGroup group(registry.find<EditHistory>(), EditLabel{EditLabel::Kind::import});
    // A file that is not UTF-8 text cannot be this program's XML.
    const EqFileRead read = FileUtil::isUtf8(*bytes) ? readEqFile(*bytes, target) : EqFileRead::NotXml;
    if (read != EqFileRead::Ok) {
        debugLog("xmldecode error");
        return {false, importFailure(path, read == EqFileRead::NotXml ? s.import_reason_not_xml()
                                                                      : s.import_reason_not_ours())};
    }
    return {true, s.import_file_success()};
}

QString importEqFile(const QString& path, ControllerRegistry& registry) {
    return readAndApplyEqFile(path, registry).message;
}

namespace {

std::variant<parametric_eq::ParametricImport, QString> planParametricImport(
    const QString& path, std::variant<parametric_eq::Document, parametric_eq::ReadFailure> read,
    const ControllerRegistry& registry) {
    if (const auto* failure = std::get_if<parametric_eq::ReadFailure>(&read)) {
        debugLog("txtdecode error");
        return failureMessage(path, *failure);
    }
    auto& document = std::get<parametric_eq::Document>(read);
    debugLog("txt filters:" + std::to_string(document.filters.size()) +
             " skipped:" + std::to_string(document.skippedLines));
    return parametric_eq::planImport(std::move(document), currentBands(registry),
                                     registry.get<VolumeController>().record().volume);
}

}  // namespace

std::variant<parametric_eq::ParametricImport, QString> readParametricImport(const QString& path,
                                                                            const ControllerRegistry& registry) {
    const auto bytes = FileUtil::readFileBytes(path, kMaxTextImportFileBytes);
    if (!bytes) {
        debugLog("txtdecode error");
        return importFailure(path, unreadableReason(path, kMaxTextImportFileBytes));
    }
    return planParametricImport(path, parametric_eq::readParametricEq(*bytes), registry);
}

std::variant<parametric_eq::ParametricImport, target_curve::TargetTable, QString> readTextImport(
    const QString& path, const ControllerRegistry& registry) {
    const auto bytes = FileUtil::readFileBytes(path, kMaxTextImportFileBytes);
    if (!bytes) {
        debugLog("txtdecode error");
        return importFailure(path, unreadableReason(path, kMaxTextImportFileBytes));
    }
    std::optional<QString> parametricFailure;
    if (eqFileKindOf(path) == EqFileKind::ParametricText) {
        auto read = parametric_eq::readParametricEq(*bytes);
        const auto* failure = std::get_if<parametric_eq::ReadFailure>(&read);
        if (!failure || failure->error != parametric_eq::ReadError::NoFilters) {
            auto planned = planParametricImport(path, std::move(read), registry);
            if (auto* plan = std::get_if<parametric_eq::ParametricImport>(&planned))
                return std::move(*plan);
            return std::get<QString>(planned);
        }
        parametricFailure = failureMessage(path, *failure);
    }
    auto target = target_curve::readTargetFile(*bytes);
    if (auto* table = std::get_if<target_curve::TargetTable>(&target))
        return std::move(*table);
    debugLog("target decode error");
    const auto& failure = std::get<target_curve::TargetReadFailure>(target);
    // A text file with neither filters nor points is answered as a parametric file.
    if (parametricFailure && failure.error == target_curve::TargetReadError::Empty)
        return *parametricFailure;
    return failureMessage(path, failure);
}

std::variant<target_curve::TargetTable, QString> readTargetTable(const QString& path) {
    const auto bytes = FileUtil::readFileBytes(path, target_curve::kMaxTargetFileBytes);
    if (!bytes)
        return importFailure(path, unreadableReason(path, target_curve::kMaxTargetFileBytes));
    auto read = target_curve::readTargetFile(*bytes);
    if (auto* table = std::get_if<target_curve::TargetTable>(&read))
        return std::move(*table);
    return failureMessage(path, std::get<target_curve::TargetReadFailure>(read));
}

namespace {
bool mayImport(ControllerRegistry& registry) {
    const auto* history = registry.find<EditHistory>();
    return !history || history->gate().admit();
}
}  // namespace

void applyParametricImport(const parametric_eq::ParametricImport& plan, bool withPreamp, ControllerRegistry& registry,
                           const QString& fileName) {
    keepSnapshotBeforeImport(registry, fileName);
    const EditGroup group(registry.find<EditHistory>(), EditLabel{EditLabel::Kind::import});
    registry.get<PeqController>().setPeqs(plan.bands);
    if (withPreamp && plan.newVolume)
        registry.get<VolumeController>().setVolume(*plan.newVolume);
}

EqFileExchange::EqFileExchange(PEQPage& page, LoadingOverlay& loading, ControllerRegistry& registry,
                               channel::BinaryMessenger& messenger, std::unique_ptr<EqFilePicker> picker)
    : page_(page), loading_(loading), registry_(registry), picker_(std::move(picker)) {
    const auto onMenuItem = [this, alive = std::weak_ptr<bool>(alive_)](void (EqFileExchange::*flow)()) {
        return [this, alive, flow](const channel::Value&) {
            if (alive.lock())
                (this->*flow)();
        };
    };
    channel::BasicMessageChannel(messenger, kExportChannel)
        .setMessageHandler(onMenuItem(&EqFileExchange::exportToFile));
    channel::BasicMessageChannel(messenger, kImportChannel)
        .setMessageHandler(onMenuItem(&EqFileExchange::importFromFile));
}

void EqFileExchange::exportToFile() {
    QString path = picker_->saveFilePath(&page_, exportDialogRequest(proposedExportName(QDate::currentDate())));
    if (path.isEmpty())
        return;
    // A name typed without an extension gets the panel's own format.
    if (const auto chosen = eqFileKindOf(path); !chosen || *chosen == EqFileKind::TargetCurve)
        path += QStringLiteral(".xml");
    const auto kind = eqFileKindOf(path);
    debugLog("outputfile:" + path.toStdString());
    debugLog("export text");
    const EqFileSnapshot snapshot = currentEqFileSnapshot(registry_);
    const std::string text =
        *kind == EqFileKind::Xml ? writeEqFile(snapshot) : parametric_eq::writeParametricEq(snapshot.bands);
    if (FileUtil::saveFile(QString::fromStdString(text), path))
        page_.showNotice(S::of().export_success_to() + QLatin1Char(' ') + QFileInfo(path).fileName(), path);
    else
        showFailure(S::of().export_fail());
}

void EqFileExchange::importFromFile() {
    const QString path = picker_->openFilePath(&page_, importDialogRequest());
    if (path.isEmpty())
        return;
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
    loading_.showLoading();
    // Bound to the page, not to this object, which the page may replace before the timer fires: the
    // timer dies with the page, and the registry and the indicator live as long as the panel.
    QTimer::singleShot(0, &page_, [&page = page_, &loading = loading_, &registry = registry_, path] {
        const auto dismissLoading = [&loading] {
            debugLog("loading dismiss");
            loading.dismiss();
        };
        const auto applied = [&page] { page.showNotice(S::of().import_file_success()); };
        if (eqFileKindOf(path) == EqFileKind::Xml) {
            const XmlImport outcome = readAndApplyEqFile(path, registry);
            dismissLoading();
            if (outcome.ok)
                page.showNotice(outcome.message);
            else
                showCommonDialog(&page, outcome.message, {}, true);
            return;
        }
        auto read = readTextImport(path, registry);
        dismissLoading();
        if (const auto* message = std::get_if<QString>(&read)) {
            showCommonDialog(&page, *message, {}, true);
            return;
        }
        if (auto* table = std::get_if<target_curve::TargetTable>(&read)) {
            TargetFitFlow::start(&page, std::move(*table), currentBands(registry),
                                 registry.get<VolumeController>().record().volume,
                                 [applied, &registry, path](const TargetFitPlan& plan) {
                                     if (!mayImport(registry))
                                         return;
                                     applyParametricImport(plan.import, false, registry, path);
                                     applied();
                                 });
            return;
        }
        showImportPreview(
            &page, std::get<parametric_eq::ParametricImport>(read),
            [applied, &registry, path, plan = std::get<parametric_eq::ParametricImport>(read)](bool withPreamp) {
                if (!mayImport(registry))
                    return;
                applyParametricImport(plan, withPreamp, registry, path);
                applied();
            });
    });
}

void EqFileExchange::showFailure(const QString& message) {
    showCommonDialog(&page_, message, {}, true);
}

}  // namespace dsp_panel
