#pragma once

#include "ui/eqtext/ParametricEqSnap.h"
#include "ui/eqtext/TargetCurveReader.h"
#include "ui/util/EqFileFormat.h"
#include "ui/util/EqFileWriter.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <variant>

namespace dsp_panel {

class ControllerRegistry;

// Reading a chosen equaliser file and planning what it changes, apart from the dialogs that choose it and
// tell the outcome (EqFileExchange): the menu flows, the library window and the session bus's calls read
// files through these.

// A file larger than this is no equaliser file (an XML one is about 10 KiB, a text one about 2 KiB) and is
// refused before parsing.
inline constexpr std::int64_t kMaxImportFileBytes = eq_file::kMaxFileBytes;
// A text file may be a measurement's table at full resolution.
inline constexpr std::int64_t kMaxTextImportFileBytes = target_curve::kMaxTargetFileBytes;

// "Import fail: name" and, on the next line, why.
QString importFailure(const QString& path, const QString& reason);

// The target curve table in the text file at `path`, or the message to show when it cannot be read
// (larger than target_curve::kMaxTargetFileBytes, not text, not a table or a GraphicEQ line).
std::variant<target_curve::TargetTable, QString> readTargetTable(const QString& path);

// The settings the equaliser file stores, as the controllers hold them now.
EqFileSnapshot currentEqFileSnapshot(const ControllerRegistry& registry);

// Reads the whole equaliser file at `path` and, only when all of it can be applied, applies its bypass flag, bands
// and dynamics through the controllers as one step of the history (the controllers send them on), after keeping the
// sound before it as a snapshot. Returns the message to show: "Import successful", followed by what the format
// clamped or skipped ("Import successful; limiter release 45 set to 32, band index 31 skipped"), or "Import fail"
// and why when the file cannot be read, is larger than kMaxImportFileBytes, is not UTF-8 or not a well-formed file of
// this format (naming the element and the text it could not take); a refused file changes nothing.
QString importEqFile(const QString& path, ControllerRegistry& registry);

// How an XML import went: the message to show, and whether it is the success.
struct XmlImport {
    bool ok;
    QString message;
    // A success whose message names values the format clamped or skipped: longer than a notice line holds.
    bool changedValues;
};
// importEqFile with the outcome told apart from the message.
XmlImport readAndApplyEqFile(const QString& path, ControllerRegistry& registry);

// What importing the parametric text file at `path` would do to the bands and the volume the controllers
// hold now, or the message to show when the file cannot be read (larger than kMaxTextImportFileBytes, not
// UTF-8 or UTF-16 text, not a file of this format).
std::variant<parametric_eq::ParametricImport, QString> readParametricImport(const QString& path,
                                                                            const ControllerRegistry& registry);

// What importing the text file at `path` leads to: a parametric import to preview, a target curve to fit
// the bands to (a ".csv" file, or a ".txt" file without filters that reads as a target curve), or the
// message to show when the file cannot be read as either.
std::variant<parametric_eq::ParametricImport, target_curve::TargetTable, QString> readTextImport(
    const QString& path, const ControllerRegistry& registry);

// The filters of a parametric file that its import leaves out, one text each ("line 2 LPQ").
QStringList unsupportedFilters(const parametric_eq::Document& document);
// The notice once a parametric import is applied: "Import successful", and how many filters it left out (the
// preview named them).
QString parametricImportNotice(const parametric_eq::ParametricImport& plan);

// Applies a previewed import through the controllers, which send it on: all bands in one call, then, with
// `withPreamp` and a file that has a preamp, the volume. The sound before it is kept as a snapshot first,
// naming `fileName` (the imported file's name).
void applyParametricImport(const parametric_eq::ParametricImport& plan, bool withPreamp, ControllerRegistry& registry,
                           const QString& fileName = {});

}  // namespace dsp_panel
