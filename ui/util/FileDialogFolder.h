#pragma once

#include <QDate>
#include <QString>

class QSettings;

namespace dsp_panel {

// Where the export and import dialogs open: the folder of the file last chosen in either, kept in
// the user's settings, while it still exists; else the user's Documents folder (the home folder
// when there is none).
QString fileDialogStartFolder(const QSettings& settings);
// Keeps the folder of `chosenPath` for the next dialog, in this run and the next.
void rememberFileDialogFolder(QSettings& settings, const QString& chosenPath);

// The name the export dialog proposes: "dsp_export_2026-12-15.xml" for that day.
QString proposedExportName(const QDate& day);

}  // namespace dsp_panel
