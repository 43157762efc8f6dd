/*
 * Chooses the folder a file dialog opens in, remembers the last one through a QSettings key, and
 * builds the dated export name.
 */
#include "ui/util/FileDialogFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace dsp_panel {

namespace {
constexpr const char* kLastFolderKey = "fileDialog/lastFolder";
}

QString fileDialogStartFolder(const QSettings& settings) {
    const QString last = settings.value(kLastFolderKey).toString();
    // The remembered folder may have been deleted or unmounted since it was stored, so it is
    // checked on every call.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

void rememberFileDialogFolder(QSettings& settings, const QString& chosenPath) {
    // A cancelled Qt file dialog returns an empty path, which must not replace the remembered
    // folder.
    if (chosenPath.isEmpty())
        return;
    settings.setValue(kLastFolderKey, QFileInfo(chosenPath).absolutePath());
    settings.sync();
}

QString proposedExportName(const QDate& day) {
    // ISO dates sort by day in a file list and read the same in every language.
    return QStringLiteral("dsp_export_") + day.toString(Qt::ISODate) + QStringLiteral(".xml");
}

}  // namespace dsp_panel
