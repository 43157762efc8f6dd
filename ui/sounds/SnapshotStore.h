#pragma once

#include "ui/sounds/SnapshotFile.h"
#include "ui/sounds/SoundSnapshot.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QObject;
class QThread;

namespace dsp_panel {

// How many snapshots the folder keeps: the newest `maxCount`, and no more than `maxBytes` together.
struct SnapshotLimits {
    int maxCount = 200;
    std::int64_t maxBytes = 20 * 1024 * 1024;
};

// A snapshot file that reads well.
struct StoredSnapshot {
    QString fileName;
    sound_snapshot::Snapshot snapshot;
};

// A file in the folder that is no snapshot of this program (damaged, cut short, someone else's).
struct SkippedSnapshotFile {
    QString fileName;
    sound_snapshot::ReadError error;
    std::string detail;  // sound_snapshot::failureText
};

struct SnapshotListing {
    std::vector<StoredSnapshot> snapshots;     // newest first
    std::vector<SkippedSnapshotFile> skipped;  // by name
};

// The folder of automatic snapshots. Writing, listing and pruning run on a thread of their own, one job at
// a time in the order asked, so the panel (and the link behind it) never waits for the disk; the caller
// hands over copied values and hears back on its own thread. Each file is written whole or not at all
// (regular_file::write), then the oldest are removed until the limits hold. Only files this store names are ever
// removed; other .xml files in the folder are listed as skipped.
class SnapshotStore {
public:
    using WriteStep = snapshot_file::WriteStep;
    // Runs on the store's thread at each step of each write.
    using WriteHook = snapshot_file::WriteHook;
    // A snapshot that could not be written: its file name and why.
    using FailureListener = std::function<void(const QString& fileName, const QString& reason)>;

    // The user's data folder for snapshots (…/share/Tarn/Tarn_DSP/snapshots on Linux).
    static QString defaultFolder();
    // "snapshot-20261216T054817123Z-save.xml": the date first, so names sort oldest to newest.
    static QString fileNameFor(const sound_snapshot::Snapshot& snapshot);

    explicit SnapshotStore(QString folder, SnapshotLimits limits = {}, WriteHook writeHook = {});
    // Stops, unless stopped already.
    ~SnapshotStore();
    SnapshotStore(const SnapshotStore&) = delete;
    SnapshotStore& operator=(const SnapshotStore&) = delete;

    const QString& folder() const { return folder_; }

    // Writes `snapshot` and prunes the folder, later, on the store's thread.
    void write(sound_snapshot::Snapshot snapshot);
    // Reads the folder on the store's thread and hands the listing to `done` on `context`'s thread
    // (nothing when `context` is gone by then).
    void list(QObject* context, std::function<void(SnapshotListing)> done);
    // Told of every write that failed, on the thread that made the store.
    void setFailureListener(FailureListener listener) { failureListener_ = std::move(listener); }

    // Blocks until every job asked for so far is done (in tests).
    void waitForIdle();
    // Finishes the jobs asked for so far and stops the thread; later jobs are dropped. At quit, while the
    // application still runs its event loops.
    void stop();

private:
    class Worker;

    // The worker, its thread started on the first job: a store made at start-up costs the first frame no thread.
    Worker* startedWorker();

    QString folder_;
    // Lives on the caller's thread: the worker's results come back through it.
    std::unique_ptr<QObject> relay_;
    FailureListener failureListener_;
    std::unique_ptr<QThread> thread_;
    Worker* worker_;  // lives on thread_, deleted when it finishes
    bool stopped_ = false;
};

}  // namespace dsp_panel
