#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace dsp_panel {

class PEQPage;

// The equaliser file exchange as the main screen starts it: "EQ Export", "EQ Import" and the import of a
// dropped file. The screen owns the loading indicator and the result dialog around an import
// (PEQPage::runImport); the flows own dialogs for picking files, the XML and applying it.
class EqFileFlows {
public:
    using Done = std::function<void(const QString& message)>;

    virtual ~EqFileFlows() = default;

    // "EQ Export": asks for a path and writes the current settings there.
    virtual void exportEq() = 0;
    // "EQ Import": asks for a file; an .xml file goes through PEQPage::runImport.
    virtual void importEq() = 0;
    // Reads and applies the file at `path`; calls `done`, on the UI thread, with the message to show.
    virtual void doingReadingImportFile(const QString& path, Done done) = 0;
};

// The flows the main screen uses; null while the panel has none. Defined in EqFileFlowsFactory.cpp.
std::unique_ptr<EqFileFlows> createEqFileFlows(PEQPage& page);

}  // namespace dsp_panel
