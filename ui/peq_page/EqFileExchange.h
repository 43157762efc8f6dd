#pragma once

#include "channel/BinaryMessenger.h"
#include "ui/peq_page/EqFileFlows.h"
#include "ui/util/RegularFile.h"
#include "ui/view/FilePicker.h"

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace dsp_panel {

class ControllerRegistry;
class LoadingOverlay;
class PEQPage;

// QFileDialog's save and open dialogs.
class QtEqFilePicker final : public EqFilePicker {
public:
    QString saveFilePath(QWidget* parent, const FileDialogRequest& request) override;
    QString openFilePath(QWidget* parent, const FileDialogRequest& request) override;
};

// Why a file could not be written, for the user: a special file at the path, or the disk or folder refused it.
QString writeFailureReason(const regular_file::Failure& failure);

// The export and import flows of the main screen. They also answer the host's File menu, whose
// Export and Import items send empty messages on "com.tarn.dsp.export_txt" and "com.tarn.dsp.import_txt".
// A success is told in the page's notice line; only a failure, which needs reading, opens a message
// dialog over the page. A table at absolute level goes to `openMeasurement`. `page` and `loading` outlive
// the flows.
class EqFileExchange final : public EqFileFlows {
public:
    static constexpr const char* kExportChannel = "com.tarn.dsp.export_txt";
    static constexpr const char* kImportChannel = "com.tarn.dsp.import_txt";

    EqFileExchange(PEQPage& page, LoadingOverlay& loading, ControllerRegistry& registry,
                   channel::BinaryMessenger& messenger, std::unique_ptr<EqFilePicker> picker,
                   MeasurementOpener openMeasurement);

    void exportEq() override { exportToFile(); }
    void importEq() override { importFromFile(); }
    // Shows the loading indicator and runs the import on the next turn of the event loop, so that the
    // indicator shows first; once the file is read it hides the indicator. An XML file is applied at once
    // and the outcome told; a text file that reads well opens the import preview instead, and is applied
    // only by its Apply; a target curve is fitted first (TargetFitFlow), a measurement is handed on.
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
    MeasurementOpener openMeasurement_;
    channel::HandlerRegistration exportItem_;
    channel::HandlerRegistration importItem_;
};

}  // namespace dsp_panel
