/*
 * Scans the library folder on a worker thread and swaps the finished index in on the catalog's own
 * thread. A new folder starts a build at once, a change reported by the watcher starts one after
 * the settling delay, and a request that meets a running build only sets stale_, so builds never
 * overlap. Each adopted index also renews the list of watched folders.
 */
#include "ui/sounds/LibraryCatalog.h"

#include "ui/util/TimerSource.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QThread>

#include <filesystem>

namespace dsp_panel {

LibraryCatalog::LibraryCatalog(TimerSource& timers, QObject* parent) : QObject(parent), timers_(timers) {
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &LibraryCatalog::folderChanged);
}

LibraryCatalog::~LibraryCatalog() {
    // Destroying a QThread that still runs aborts the program, and this one is a child of the
    // catalog.
    if (worker_)
        worker_->wait();
}

void LibraryCatalog::setFolder(const QString& folder) {
    ++generation_;
    folder_ = folder;
    if (const QStringList watched = watcher_.directories(); !watched.isEmpty())
        watcher_.removePaths(watched);
    build();
}

void LibraryCatalog::folderChanged() {
    if (settling_)
        return;
    settling_ = true;
    emit busyChanged(true);
    timers_.singleShot(kSettleDelay, [self = QPointer<LibraryCatalog>(this)] {
        if (self)
            self->build();
    });
}

void LibraryCatalog::build() {
    settling_ = false;
    if (building_) {
        stale_ = true;
        return;
    }
    building_ = true;
    stale_ = false;
    emit busyChanged(true);
    const quint64 generation = generation_;
    // The walk reads names as the file system stores them; the folder's own name goes the same way.
    const std::filesystem::path root =
        folder_.isEmpty() ? std::filesystem::path() : std::filesystem::path(QFile::encodeName(folder_).toStdString());
    // The worker fills this slot and the finished handler reads it afterwards, so no lock is
    // needed; the thread works on copies and touches no member.
    auto built = std::make_shared<std::shared_ptr<const library::Index>>();
    worker_ = QThread::create([root, built] {
        *built = std::make_shared<const library::Index>(root.empty() ? library::Index{} : library::Index::scan(root));
    });
    worker_->setParent(this);
    connect(worker_, &QThread::finished, this, [this, built, generation] {
        worker_->deleteLater();
        worker_ = nullptr;
        building_ = false;
        adopt(*built, generation);
        // When a change is still settling, busy stays true, because its timer will start the next
        // build.
        if (stale_)
            build();
        else if (!settling_)
            emit busyChanged(false);
    });
    worker_->start();
}

void LibraryCatalog::adopt(std::shared_ptr<const library::Index> index, quint64 generation) {
    // A build of a folder since left behind is of no use; the build of the new one follows.
    if (generation != generation_) {
        stale_ = true;
        return;
    }
    // Whoever still holds the previous index keeps it alive and unchanged.
    index_ = std::move(index);
    const QDir root(folder_);
    QStringList folders;
    for (const std::string& relative : index_->folders())
        folders.append(relative.empty() ? root.absolutePath() : root.absoluteFilePath(QString::fromUtf8(relative)));
    // Replaced as a whole, so deleted folders drop out and new ones are watched; the emptiness
    // tests avoid Qt's warning about empty lists.
    if (const QStringList watched = watcher_.directories(); !watched.isEmpty())
        watcher_.removePaths(watched);
    if (!folders.isEmpty())
        watcher_.addPaths(folders);
    emit indexChanged();
}

}  // namespace dsp_panel
