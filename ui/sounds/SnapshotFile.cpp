/*
 * Puts one snapshot on disk and works out where a program's snapshots belong. A write makes the
 * folder, picks a free name, formats the whole text in memory and only then hands it to
 * regular_file::write. The caller's hook hears of two moments, just before the file is opened and
 * just before the commit. An empty result means success; otherwise it holds the reason.
 */
#include "ui/sounds/SnapshotFile.h"

#include "ui/util/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace dsp_panel::snapshot_file {

namespace {

// Two snapshots within one millisecond get "-2", "-3" before the extension.
QString uniqueName(const QDir& dir, const QString& name) {
    const QString suffix = QString::fromUtf8(sound_snapshot::kFileSuffix);
    QString candidate = name;
    // A name found free here may be taken by another program before the commit, so this check only
    // picks a candidate; Replace::never in write() is what protects an existing file.
    for (int n = 2; dir.exists(candidate); ++n)
        candidate = name.chopped(suffix.size()) + QLatin1Char('-') + QString::number(n) + suffix;
    return candidate;
}

}  // namespace

QString dataFolderOf(const QString& organisation, const QString& application) {
    // The generic location carries no program name, so the names are added by hand; that lets one
    // program ask for another's folder.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    for (const QString& name : {organisation, application}) {
        if (!name.isEmpty())
            folder += QLatin1Char('/') + name;
    }
    return folder;
}

QString folderOf(const QString& organisation, const QString& application) {
    return dataFolderOf(organisation, application) + QLatin1Char('/') + QString::fromUtf8(sound_snapshot::kFolderName);
}

std::optional<QString> write(const QString& folder, const sound_snapshot::Snapshot& snapshot, QString& fileName,
                             const WriteHook& hook) {
    const QDir dir(folder);
    // Set before the first step that can fail, so a caller told of a failed mkpath still learns
    // which file was meant.
    fileName = QString::fromStdString(sound_snapshot::fileNameFor(snapshot));
    if (!dir.mkpath(QStringLiteral(".")))
        return QStringLiteral("cannot create the folder %1").arg(folder);
    fileName = uniqueName(dir, fileName);
    const QString path = dir.filePath(fileName);
    const auto step = [&](WriteStep reached) {
        if (hook)
            hook(reached, path);
    };
    const std::string text = sound_snapshot::writeSnapshot(snapshot);
    step(WriteStep::open);
    // Until the commit the text is in a temporary file beside the name; a failed commit removes it.
    const auto commitStep = [&](regular_file::WriteStep reached, const std::string&) {
        if (reached == regular_file::WriteStep::commit)
            step(WriteStep::commit);
        return 0;
    };
    if (const auto failure =
            regular_file::write(QFile::encodeName(path).toStdString(), text, regular_file::Replace::never, commitStep))
        return QString::fromStdString(failure->message);
    return std::nullopt;
}

}  // namespace dsp_panel::snapshot_file
