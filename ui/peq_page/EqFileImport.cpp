/*
 * Turns a chosen equaliser file into either a message for the user or a change to the controllers.
 * Both routes read the bytes under a size limit, parse and check them into a plan that touches
 * nothing, and only then apply it. An XML file goes through all of this in one call, while a text
 * file stops at the plan, which the caller can show before passing it to applyParametricImport.
 * Just before applying, both routes ask for a snapshot of the current sound and open an edit
 * group, so the order snapshot, group, changes has to stay. Failures come back as finished
 * two-line messages rather than exceptions or codes.
 */
#include "ui/peq_page/EqFileImport.h"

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
#include "ui/eqtext/ParametricEqReader.h"
#include "ui/generated/intl/S.h"
#include "ui/peq_page/EqFileFlows.h"
#include "ui/util/DebugLog.h"
#include "ui/util/EqFileReader.h"
#include "ui/util/FileUtil.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace dsp_panel {

// Only the file's name is shown, without its folders. The name is taken from the text of the path,
// so this also works when the file does not exist.
QString importFailure(const QString& path, const QString& reason) {
    return S::of().import_failed_file(QFileInfo(path).fileName()) + QLatin1Char('\n') + reason;
}

namespace {

// The file's values go into the controllers, which notify the views and send them to the device. A file
// holds all 31 bands, so a band list the host sent short is completed first: each band of the file then
// has a place to go (and to be sent from), and a band the file leaves on its slope finds one to keep.
class ControllerTarget final : public EqFileTarget {
public:
    // Constructing the target already changes the controller, because the band list is completed
    // here. Build it only once the file has been accepted, or a refused file would leave a change
    // behind.
    explicit ControllerTarget(ControllerRegistry& registry) : registry_(registry), peq_(registry.get<PeqController>()) {
        peq_.completeBandList();
    }

    void setBypassed(bool bypassed) override { peq_.setBypassed(bypassed); }
    void setPeq(const Peq& band, int index) override { peq_.setPeq(band, index); }
    // The index is not checked here: it must lie within the completed band list, which the
    // constructor provides for.
    double slopeOf(int index) const override { return peq_.peqList()[static_cast<std::size_t>(index)]->s; }

    // The reader hands each stage only the params it has.
    void setDynamics(DynamicsStage stage, DynamicsParam param, double value) override {
        // The controller is looked up by stage on each call, so this class needs no member per
        // stage.
        dynamicsController(registry_, stage).set(param, value);
    }

private:
    // Both are plain references, so the target must not outlive the registry. It is meant to live
    // as a local for the length of one import.
    ControllerRegistry& registry_;
    PeqController& peq_;
};

// Puts the parametric reader's failure into the user's language. Which fields of the failure are
// used depends on the error: a count for too many filters, a line number for errors tied to one
// line, and the offending word for an unsupported filter.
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
            // The line number fills the first marker and the word the second. The word comes from
            // the file, so it goes in last: a "%1" inside it is then not taken for a marker.
            return s.import_txt_unsupported_filter().arg(failure.line).arg(QString::fromStdString(failure.word));
        case ReadError::BadNumber:
            return s.import_txt_bad_number().arg(failure.line);
        case ReadError::BadValue:
            return s.import_txt_bad_value().arg(failure.line);
        case ReadError::BadLine:
            return s.import_txt_bad_line().arg(failure.line);
        }
        // The switch has no default, so compilers that check enum switches can report an error
        // value added later. This return only covers a value outside the enum.
        return QString();
    }();
    return importFailure(path, detail);
}

// Why the file at `path` could not be taken in: it is a folder, a pipe or a device, it is larger than any
// settings file (or, for a text file, than any table), or it cannot be read.
QString unreadableReason(const QString& path, std::int64_t limit = kMaxImportFileBytes) {
    // Called after a read has failed, this asks the file system afresh for the likely cause. The
    // order matters: something that exists but is no regular file is named before its size is
    // considered, and a missing path falls through to the general "unreadable" reason.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return S::of().file_not_regular();
    // A file of exactly `limit` bytes does not count as too large. The limit also chooses the
    // wording, so a caller with the settings file's limit gets that text and any other limit gets
    // the one about tables.
    if (info.isFile() && info.size() > limit)
        return limit == kMaxImportFileBytes ? S::of().import_reason_too_large()
                                            : S::of().import_reason_table_too_large();
    return S::of().import_reason_unreadable();
}

// The same translation for the target curve reader. The first three errors concern the file as a
// whole and carry no line; the others name the line where reading stopped.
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
        case TargetReadError::AmbiguousComma:
            return s.target_ambiguous_comma().arg(failure.line);
        }
        return QString();
    }();
    return importFailure(path, detail);
}

// The element as the user finds it: a band's value under the band's number.
QString elementName(std::optional<int> band, const std::string& element) {
    // Without a band, as for an element outside the band list, the bare element name is returned.
    const QString name = QString::fromStdString(element);
    return band ? S::of().import_band_element(*band, name) : name;
}

// Goes from the general to the particular: not XML at all, then XML whose root element is not this
// format's, then one element. For that last case `failure.text` decides: when present, the element
// was there but its text could not be taken; when absent, the element is missing.
QString settingsFileRefusal(const EqFileFailure& failure) {
    const S& s = S::of();
    if (failure.error == EqFileRead::NotXml)
        return s.import_reason_not_xml();
    if (!failure.text && failure.element == kEqFileRoot)
        return s.import_reason_not_ours();
    const QString element = elementName(failure.band, failure.element);
    return failure.text ? s.import_reason_bad_text(element, QString::fromStdString(*failure.text))
                        : s.import_reason_missing(element);
}

// What an import clamped or skipped, the first dozen by name: a file from another program may clamp every band.
QString notesText(const QStringList& notes) {
    // With 15 notes, the first 12 are named and a last entry says that 3 more follow. With 12 or
    // fewer, all are named and no such entry is added.
    constexpr qsizetype kNamed = 12;
    const S& s = S::of();
    QStringList named = notes.mid(0, kNamed);
    if (notes.size() > kNamed)
        named << s.import_notes_more(static_cast<int>(notes.size() - kNamed));
    return named.join(s.import_notes_separator());
}

// One text per note, in the order the plan lists them. A clamped value is given both as the file
// wrote it and as it was set; ten significant digits in 'g' format show 32 as "32", without
// trailing zeros.
QStringList settingsFileNotes(const std::vector<EqFileNote>& notes) {
    const S& s = S::of();
    QStringList texts;
    for (const auto& note : notes) {
        const QString text = QString::fromStdString(note.text);
        texts << (note.kind == EqFileNote::Kind::SkippedBand
                      ? s.import_note_skipped(text)
                      : s.import_note_clamped(elementName(note.band, note.element), text,
                                              QString::number(note.value, 'g', 10)));
    }
    return texts;
}

// The notes decide the wording alone: an import that clamped or skipped something is still a
// success.
QString successNotice(const QStringList& notes) {
    return notes.isEmpty() ? S::of().import_file_success() : S::of().import_success_with_notes(notesText(notes));
}

// Keeps the sound before an import of the file at `path` (the panel has a keeper; some tests do not).
void keepSnapshotBeforeImport(ControllerRegistry& registry, const QString& path) {
    // Callers must run this before their first change to a controller, or the snapshot would hold
    // part of the import. A bare file name passes through fileName() unchanged, so either a path
    // or a name will do.
    if (auto* keeper = registry.find<SnapshotKeeper>())
        keeper->takeBeforeImport(QFileInfo(path).fileName());
}

// Shared by both text readers. It takes the read result by value so that the document can be moved
// into the plan, and it only reads from the controllers. The plan is worked out against the bands
// and volume of this moment; later changes to them do not update it.
std::variant<parametric_eq::ParametricImport, QString> planParametricImport(
    const QString& path, std::variant<parametric_eq::Document, parametric_eq::ReadFailure> read,
    const ControllerRegistry& registry) {
    if (const auto* failure = std::get_if<parametric_eq::ReadFailure>(&read)) {
        debugLog("txtdecode error");
        return failureMessage(path, *failure);
    }
    auto& document = std::get<parametric_eq::Document>(read);
    // Logged before the document is moved into planImport, after which its filters could no longer
    // be counted here.
    debugLog("txt filters:" + std::to_string(document.filters.size()) +
             " skipped:" + std::to_string(document.skippedLines));
    return parametric_eq::planImport(std::move(document), registry.get<PeqController>().bands(),
                                     registry.get<VolumeController>().record().volume);
}

}  // namespace

// Gathers the state from six controllers, the dynamics as whole records. The preset and the volume
// are part of the snapshot, although ControllerTarget above has no setter for either.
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

XmlImport readAndApplyEqFile(const QString& path, ControllerRegistry& registry) {
    const auto bytes = FileUtil::readFileBytes(path, kMaxImportFileBytes);
    if (!bytes) {
        debugLog("xmldecode error");
        // The fields are ok, message and changedValues, in that order.
        return {false, importFailure(path, unreadableReason(path)), false};
    }
    // A file that is not UTF-8 text cannot be this program's XML.
    auto planned = FileUtil::isUtf8(*bytes) ? planEqFile(*bytes) : EqFileFailure{EqFileRead::NotXml, {}, {}, {}};
    // A file that is not UTF-8 and one the planner refused both arrive here as an EqFileFailure,
    // so a single place words the refusal.
    if (const auto* failure = std::get_if<EqFileFailure>(&planned)) {
        debugLog("xmldecode error");
        return {false, importFailure(path, settingsFileRefusal(*failure)), false};
    }
    // The whole file is checked: only now does anything change, as one step of the history.
    const auto& plan = std::get<EqFilePlan>(planned);
    // The snapshot comes before the target, since the target's constructor may already extend the
    // band list.
    keepSnapshotBeforeImport(registry, path);
    ControllerTarget target(registry);
    // The group must be a named local that lives until the return. As an unnamed temporary it
    // would end with this statement, before the plan is applied, and the changes would not be
    // gathered into one step.
    const EditGroup group(registry.find<EditHistory>(), EditLabel{EditLabel::Kind::import});
    applyEqFilePlan(plan, target);
    return {true, successNotice(settingsFileNotes(plan.notes)), !plan.notes.empty()};
}

// For callers that only show the message; whether the import succeeded is not passed on.
QString importEqFile(const QString& path, ControllerRegistry& registry) {
    return readAndApplyEqFile(path, registry).message;
}

// Reads the file as parametric text whatever its extension and never tries it as a target curve. A
// file without filters is therefore a failure here, while readTextImport goes on with it.
std::variant<parametric_eq::ParametricImport, QString> readParametricImport(const QString& path,
                                                                            const ControllerRegistry& registry) {
    const auto bytes = FileUtil::readFileBytes(path, kMaxTextImportFileBytes);
    if (!bytes) {
        debugLog("txtdecode error");
        return importFailure(path, unreadableReason(path, kMaxTextImportFileBytes));
    }
    return planParametricImport(path, parametric_eq::readParametricEq(*bytes), registry);
}

// Tries the parametric format first, for ".txt" files only, and then the target curve format.
// Nothing is applied in either case.
std::variant<parametric_eq::ParametricImport, target_curve::TargetTable, QString> readTextImport(
    const QString& path, const ControllerRegistry& registry) {
    const auto bytes = FileUtil::readFileBytes(path, kMaxTextImportFileBytes);
    if (!bytes) {
        debugLog("txtdecode error");
        return importFailure(path, unreadableReason(path, kMaxTextImportFileBytes));
    }
    // Stays empty unless a ".txt" file turned out to have no filters. It then keeps that answer in
    // case the target reader finds nothing either.
    std::optional<QString> parametricFailure;
    // The extension is compared with its case, so "curve.TXT" is no parametric file here and goes
    // straight to the target reader.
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
    // Reached by files without the ".txt" extension and by ".txt" files without filters.
    auto target = target_curve::readTargetFile(*bytes);
    if (auto* table = std::get_if<target_curve::TargetTable>(&target))
        return std::move(*table);
    debugLog("target decode error");
    const auto& failure = std::get<target_curve::TargetReadFailure>(target);
    // A text file with neither filters nor points is answered as a parametric file.
    if (parametricFailure && failure.error == target_curve::TargetReadError::Empty)
        return *parametricFailure;
    // The target reader found something but could not take it, so its own message, with the line
    // where there is one, says more than "no filters".
    return failureMessage(path, failure);
}

// Looks at neither the extension nor the controllers: the content alone decides. The limit is
// handed to unreadableReason as well, so that the size it checks is the one the read used.
std::variant<target_curve::TargetTable, QString> readTargetTable(const QString& path) {
    const auto bytes = FileUtil::readFileBytes(path, target_curve::kMaxTargetFileBytes);
    if (!bytes)
        return importFailure(path, unreadableReason(path, target_curve::kMaxTargetFileBytes));
    auto read = target_curve::readTargetFile(*bytes);
    if (auto* table = std::get_if<target_curve::TargetTable>(&read))
        return std::move(*table);
    return failureMessage(path, std::get<target_curve::TargetReadFailure>(read));
}

// In the order of the document's list, and empty when every filter was taken. These are counted
// apart from `skippedLines`, which this list does not cover.
QStringList unsupportedFilters(const parametric_eq::Document& document) {
    QStringList filters;
    for (const auto& left : document.unsupported)
        filters << S::of().import_filter_at_line(left.line, QString::fromStdString(left.type));
    return filters;
}

// Counts only the filters left out. Skipped lines do not change the notice.
QString parametricImportNotice(const parametric_eq::ParametricImport& plan) {
    const auto skipped = static_cast<int>(plan.document.unsupported.size());
    return skipped == 0 ? S::of().import_file_success() : S::of().import_success_filters_skipped(skipped);
}

// `plan` is applied as it was computed, without another look at the controllers, so a volume
// changed since planning is overwritten by the planned one. Without a planned volume, `withPreamp`
// has no effect.
void applyParametricImport(const parametric_eq::ParametricImport& plan, bool withPreamp, ControllerRegistry& registry,
                           const QString& fileName) {
    keepSnapshotBeforeImport(registry, fileName);
    // Open until the function returns, so the bands and the volume belong to the same step of the
    // history.
    const EditGroup group(registry.find<EditHistory>(), EditLabel{EditLabel::Kind::import});
    registry.get<PeqController>().setPeqs(plan.bands);
    if (withPreamp && plan.newVolume)
        registry.get<VolumeController>().setVolume(*plan.newVolume);
}

}  // namespace dsp_panel
