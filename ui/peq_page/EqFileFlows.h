#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace dsp_panel {

class PEQPage;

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

// The equaliser file exchange as the main screen starts it: "EQ Export", "EQ Import" and the import of a
// dropped file. The screen owns the loading indicator and the result dialog around an import
// (PEQPage::runImport); the flows own dialogs for picking files, reading the file and applying it.
class EqFileFlows {
public:
    using Done = std::function<void(const QString& message)>;

    virtual ~EqFileFlows() = default;

    // "EQ Export": asks for a path and writes the current settings there.
    virtual void exportEq() = 0;
    // "EQ Import": asks for a file; an .xml, .txt or .csv file goes through PEQPage::runImport.
    virtual void importEq() = 0;
    // Reads and applies the file at `path`; calls `done`, on the UI thread, with the message to show. An
    // empty message shows nothing: the flow goes on in a dialog of its own (the preview of a text file,
    // the fit to a target curve).
    virtual void doingReadingImportFile(const QString& path, Done done) = 0;
};

// The flows the main screen uses; null while the panel has none. Defined in EqFileFlowsFactory.cpp.
std::unique_ptr<EqFileFlows> createEqFileFlows(PEQPage& page);

}  // namespace dsp_panel
