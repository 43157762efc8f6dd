#pragma once

#include "channel/BinaryMessenger.h"
#include "ui/peq_page/EqFileFlows.h"
#include "ui/util/EqFileWriter.h"

#include <QString>

#include <cstdint>
#include <memory>

class QWidget;

namespace dsp_panel {

class ControllerRegistry;

// The file dialogs of the export and import flows, behind an interface so that tests answer them
// without a modal dialog. An empty path means the user cancelled.
class EqFilePicker {
public:
    virtual ~EqFilePicker() = default;
    virtual QString saveFilePath(QWidget* parent, const QString& title, const QString& proposedName) = 0;
    // One existing file with the extension "xml".
    virtual QString openFilePath(QWidget* parent, const QString& title) = 0;
};

// QFileDialog's save and open dialogs.
class QtEqFilePicker final : public EqFilePicker {
public:
    QString saveFilePath(QWidget* parent, const QString& title, const QString& proposedName) override;
    QString openFilePath(QWidget* parent, const QString& title) override;
};

// A file larger than this is no equaliser file (one is about 10 KiB) and is refused before parsing.
inline constexpr std::int64_t kMaxImportFileBytes = 1024 * 1024;

// The settings the equaliser file stores, as the controllers hold them now.
EqFileSnapshot currentEqFileSnapshot(const ControllerRegistry& registry);

// Reads the equaliser file at `path` and applies its bypass flag, bands and dynamics through the
// controllers, which send them on. Returns the message to show: "Import successful", or "Import fail"
// when the file cannot be read, is larger than kMaxImportFileBytes, is not UTF-8 or not a well-formed
// file of this format; what was applied before a failure stays applied.
QString doingReadingImportFile(const QString& path, ControllerRegistry& registry);

// The export and import flows of the main screen. They also answer the host's File menu, whose
// Export… and Import… items send empty messages on "com.tarn.dsp.export_txt" and
// "com.tarn.dsp.import_txt".
class EqFileExchange final : public EqFileFlows {
public:
    static constexpr const char* kExportChannel = "com.tarn.dsp.export_txt";
    static constexpr const char* kImportChannel = "com.tarn.dsp.import_txt";
    static constexpr const char* kProposedFileName = "dsp_export.xml";

    EqFileExchange(PEQPage& page, ControllerRegistry& registry, channel::BinaryMessenger& messenger,
                   std::unique_ptr<EqFilePicker> picker);

    void exportEq() override { _registerExportTxtHandler(); }
    void importEq() override { _registerImportTxtHandler(); }
    // Runs the import on the next turn of the event loop, so that the loading indicator shows first.
    void doingReadingImportFile(const QString& path, Done done) override;

    // Asks for a path ending in ".xml" and writes the current settings there.
    void _registerExportTxtHandler();
    // Asks for an .xml file and imports it through the main screen (indicator, import, result).
    void _registerImportTxtHandler();

private:
    void showResult(const QString& message);

    PEQPage& page_;
    ControllerRegistry& registry_;
    std::unique_ptr<EqFilePicker> picker_;
    // The menu channels' handlers outlive this object in the messenger; they check this first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace dsp_panel
