#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace dsp_panel {

// What a file dialog shows: its title, its filters in order ("Equaliser settings (*.xml)"; the first is
// chosen when the dialog opens) and, for a save dialog, the proposed file name.
struct FileDialogRequest {
    QString title;
    QStringList filters;
    QString proposedName;
};

// The file dialogs of the export and import flows and of the device backup, behind an interface so that
// tests answer them without a modal dialog. An empty path means the user cancelled.
class EqFilePicker {
public:
    virtual ~EqFilePicker() = default;
    // A path to write to; the chosen filter gives a name typed without extension its format's.
    virtual QString saveFilePath(QWidget* parent, const FileDialogRequest& request) = 0;
    // One existing file.
    virtual QString openFilePath(QWidget* parent, const FileDialogRequest& request) = 0;
};

}  // namespace dsp_panel
