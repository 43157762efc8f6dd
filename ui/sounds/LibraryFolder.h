#pragma once

#include <QString>

class QSettings;

namespace dsp_panel {

// The library of EQ files' folder: the one the user chose, kept in the settings, else "Tarn DSP Library"
// in the user's Documents folder (in the home folder when there is none). It need not exist yet.
QString libraryFolder(const QSettings& settings);
// Keeps `folder` as the library's, in this run and the next (z83ctl reads it too).
void setLibraryFolder(QSettings& settings, const QString& folder);

}  // namespace dsp_panel
