#pragma once

#include "channel/BinaryMessenger.h"
#include "ui/peq_page/EqFileFlows.h"
#include "ui/util/EqFileWriter.h"
#include "ui/util/ParametricEqSnap.h"
#include "ui/util/TargetCurveReader.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <variant>

class QWidget;

namespace dsp_panel {

class ControllerRegistry;
class LoadingOverlay;
class PEQPage;

// What a file dialog shows: its title, its filters in order ("Equaliser settings (*.xml)"; the first is
// chosen when the dialog opens) and, for a save dialog, the proposed file name.
struct FileDialogRequest {
    QString title;
    QStringList filters;
    QString proposedName;
};

// The file dialogs of the export and import flows, behind an interface so that tests answer them
// without a modal dialog. An empty path means the user cancelled.
class EqFilePicker {
public:
    virtual ~EqFilePicker() = default;
    // A path to write to; the chosen filter gives a name typed without extension its format's.
    virtual QString saveFilePath(QWidget* parent, const FileDialogRequest& request) = 0;
    // One existing file.
    virtual QString openFilePath(QWidget* parent, const FileDialogRequest& request) = 0;
};

// QFileDialog's save and open dialogs.
class QtEqFilePicker final : public EqFilePicker {
public:
    QString saveFilePath(QWidget* parent, const FileDialogRequest& request) override;
    QString openFilePath(QWidget* parent, const FileDialogRequest& request) override;
};

// A file larger than this is no equaliser file (an XML one is about 10 KiB, a text one about 2 KiB) and is
// refused before parsing.
inline constexpr std::int64_t kMaxImportFileBytes = 1024 * 1024;
// A text file may be a measurement's table at full resolution.
inline constexpr std::int64_t kMaxTextImportFileBytes = target_curve::kMaxTargetFileBytes;

// The target curve table in the text file at `path`, or the message to show when it cannot be read
// (larger than target_curve::kMaxTargetFileBytes, not text, not a table or a GraphicEQ line).
std::variant<target_curve::TargetTable, QString> readTargetTable(const QString& path);

// The settings the equaliser file stores, as the controllers hold them now.
EqFileSnapshot currentEqFileSnapshot(const ControllerRegistry& registry);

// Reads the equaliser file at `path` and applies its bypass flag, bands and dynamics through the
// controllers, which send them on, after keeping the sound before it as a snapshot. Returns the message to show:
// "Import successful", or "Import fail" when the file cannot be read, is larger than kMaxImportFileBytes, is not UTF-8
// or not a well-formed file of this format; what was applied before a failure stays applied.
QString importEqFile(const QString& path, ControllerRegistry& registry);

// How an XML import went: the message to show, and whether it is the success.
struct XmlImport {
    bool ok;
    QString message;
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

// Applies a previewed import through the controllers, which send it on: all bands in one call, then, with
// `withPreamp` and a file that has a preamp, the volume. The sound before it is kept as a snapshot first,
// naming `fileName` (the imported file's name).
void applyParametricImport(const parametric_eq::ParametricImport& plan, bool withPreamp, ControllerRegistry& registry,
                           const QString& fileName = {});

// The export and import flows of the main screen. They also answer the host's File menu, whose
// Export and Import items send empty messages on "com.tarn.dsp.export_txt" and "com.tarn.dsp.import_txt".
// A success is told in the page's notice line; only a failure, which needs reading, opens a message
// dialog over the page. `page` and `loading` outlive the flows.
class EqFileExchange final : public EqFileFlows {
public:
    static constexpr const char* kExportChannel = "com.tarn.dsp.export_txt";
    static constexpr const char* kImportChannel = "com.tarn.dsp.import_txt";

    EqFileExchange(PEQPage& page, LoadingOverlay& loading, ControllerRegistry& registry,
                   channel::BinaryMessenger& messenger, std::unique_ptr<EqFilePicker> picker);

    void exportEq() override { exportToFile(); }
    void importEq() override { importFromFile(); }
    // Shows the loading indicator and runs the import on the next turn of the event loop, so that the
    // indicator shows first; once the file is read it hides the indicator. An XML file is applied at once
    // and the outcome told; a text file that reads well opens the import preview instead, and is applied
    // only by its Apply; a target curve is fitted first (TargetFitFlow).
    void importFile(const QString& path) override;

    // "Export settings": asks for a path ending in ".xml" or ".txt" and writes the current settings
    // there: the whole XML file, or the 31 bands in the text format.
    void exportToFile();
    // "Import settings or EQ file": asks for an .xml, .txt or .csv file and imports it.
    void importFromFile();

private:
    void showFailure(const QString& message);

    PEQPage& page_;
    LoadingOverlay& loading_;
    ControllerRegistry& registry_;
    std::unique_ptr<EqFilePicker> picker_;
    // The menu channels' handlers outlive this object in the messenger; they check this first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace dsp_panel
