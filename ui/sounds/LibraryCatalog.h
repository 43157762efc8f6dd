#pragma once

#include "ui/sounds/LibraryIndex.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

class QThread;

namespace dsp_panel {

class TimerSource;

// The library's index as the panel holds it: built off the GUI thread, swapped in on it, and built again
// when the folder changes. The watcher follows the folders (one watch for each, not one for each of
// thousands of files); a burst of changes (a results tree being unpacked) is taken in once, kSettleDelay
// after the first.
class LibraryCatalog final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kSettleDelay{250};

    // `timers` (which outlives the catalog) schedules the settling delay.
    LibraryCatalog(TimerSource& timers, QObject* parent = nullptr);
    // Waits for a build still running, so no thread outlives the catalog.
    ~LibraryCatalog() override;

    // Indexes the folder at `folder` (empty: none) from now on; the index in hand stays until the new one
    // is ready.
    void setFolder(const QString& folder);
    QString folder() const { return folder_; }
    // The index last built; never null (empty before the first build).
    std::shared_ptr<const library::Index> index() const { return index_; }
    // A build is running or waiting for the folder to settle.
    bool busy() const { return building_ || settling_; }
    // The folders being watched, absolute.
    QStringList watchedFolders() const { return watcher_.directories(); }

signals:
    // A new index is in hand.
    void indexChanged();
    // A build started: the index in hand may be out of date until indexChanged.
    void busyChanged(bool busy);

private:
    void folderChanged();
    void build();
    void adopt(std::shared_ptr<const library::Index> index, quint64 generation);

    TimerSource& timers_;
    QFileSystemWatcher watcher_;
    QString folder_;
    std::shared_ptr<const library::Index> index_ = std::make_shared<library::Index>();
    QThread* worker_ = nullptr;
    quint64 generation_ = 0;  // counts folder changes, so a build of a folder left behind is dropped
    bool building_ = false;
    bool settling_ = false;
    bool stale_ = false;  // the folder changed while a build ran
};

}  // namespace dsp_panel
