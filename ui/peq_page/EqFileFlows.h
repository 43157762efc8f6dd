#pragma once

#include "ui/eqtext/TargetCurveReader.h"

#include <QString>

#include <functional>
#include <optional>

namespace dsp_panel {

// The kinds of equaliser file, told apart by the path's extension as written: the panel's own XML
// (".xml"), the parametric text format of PC equalisers (".txt") and a target curve table (".csv"). A
// ".txt" file without filters may hold a target curve too (a GraphicEQ line or a table); the import
// tells that from its content.
enum class EqFileKind { Xml, ParametricText, TargetCurve };

inline std::optional<EqFileKind> eqFileKindOf(const QString& path) {
    if (path.endsWith(QStringLiteral(".xml"), Qt::CaseSensitive))
        return EqFileKind::Xml;
    if (path.endsWith(QStringLiteral(".txt"), Qt::CaseSensitive))
        return EqFileKind::ParametricText;
    if (path.endsWith(QStringLiteral(".csv"), Qt::CaseSensitive))
        return EqFileKind::TargetCurve;
    return std::nullopt;
}

// Where a table at absolute level goes: a measurement (the column chosen, read from the file `fileName`) is
// corrected in the Measure window, which lies above the file flows.
using MeasurementOpener = std::function<void(const QString& fileName, const target_curve::TargetCurve& measurement)>;

// The equaliser file exchange as the main screen starts it: "EQ Export", "EQ Import" and the import of a
// dropped file. The flows own everything from there on: the file dialogs, the loading indicator, reading
// and applying the file and the message that says how it went.
class EqFileFlows {
public:
    virtual ~EqFileFlows() = default;

    // "EQ Export": asks for a path and writes the current settings there.
    virtual void exportEq() = 0;
    // "EQ Import": asks for a file; an .xml, .txt or .csv file is imported as by importFile.
    virtual void importEq() = 0;
    // Imports the file at `path` behind the loading indicator and shows the result, unless the import
    // goes on in a dialog of its own (the preview of a text file, the fit to a target curve).
    virtual void importFile(const QString& path) = 0;
};

}  // namespace dsp_panel
