#pragma once

#include "ui/sounds/SoundSnapshot.h"

#include <QString>

#include <functional>
#include <optional>

// Writing one snapshot file: the panel's snapshot folder and z83ctl's restore take the same step.
namespace dsp_panel::snapshot_file {

// Where a write has got to: the file is about to be opened, or its whole text is written and about to be
// committed under its name.
enum class WriteStep { open, commit };
// Called at each step of a write with the file's path (tests check the thread, and put something in the
// way of the commit).
using WriteHook = std::function<void(WriteStep step, const QString& path)>;

// The snapshot folder of the program named `organisation` and `application` in the user's data folder, where
// Qt's AppDataLocation puts that program's data (an empty name is left out, as there): the panel names
// itself, z83ctl names the panel to write where File > History looks.
QString folderOf(const QString& organisation, const QString& application);
// That program's data folder itself, which holds the snapshot folder and the marker of a restore under way.
QString dataFolderOf(const QString& organisation, const QString& application);

// Writes `snapshot` into `folder`, made first when missing, under its own name ("-2", "-3" before the
// extension when the name is taken), whole or not at all and never over another file (regular_file::write). `fileName`
// is set to the name written or tried; the result is why it could not be written.
std::optional<QString> write(const QString& folder, const sound_snapshot::Snapshot& snapshot, QString& fileName,
                             const WriteHook& hook = {});

}  // namespace dsp_panel::snapshot_file
