/*
 * Reads and stores the library folder's path in the settings, with a default for when none is
 * stored.
 */
#include "ui/sounds/LibraryFolder.h"

#include "ui/sounds/LibraryIndex.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace dsp_panel {

QString libraryFolder(const QSettings& settings) {
    const QString chosen = settings.value(QString::fromLatin1(library::kFolderSettingKey)).toString();
    if (!chosen.isEmpty())
        return chosen;
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    return QDir(documents).filePath(QString::fromLatin1(library::kDefaultFolderName));
}

void setLibraryFolder(QSettings& settings, const QString& folder) {
    // "/data//eq/" is kept as "/data/eq"; an empty path stays empty, which libraryFolder takes as
    // no choice.
    settings.setValue(QString::fromLatin1(library::kFolderSettingKey), QDir::cleanPath(folder));
    // Written out now, so another process can read it.
    settings.sync();
}

}  // namespace dsp_panel
