/*
 * Runs the snapshot folder's disk work on a background thread and brings the results back to the
 * thread that made the store. Public calls post a job to the worker's event queue, which runs them
 * in order; results return as calls queued on the relay object, so they arrive only while that
 * thread runs its event loop. The worker owns its own copies of the folder and limits, which
 * spares the two sides a lock. Stopping is itself a queued job, and once it is asked for, later
 * requests are dropped.
 */
#include "ui/sounds/SnapshotStore.h"

#include "ui/util/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

namespace dsp_panel {

namespace {

const QString kPrefix = QString::fromUtf8(sound_snapshot::kFilePrefix);
const QString kSuffix = QString::fromUtf8(sound_snapshot::kFileSuffix);

// Names this store gives its files: only these are ever pruned.
bool isOwnName(const QString& name) {
    return name.startsWith(kPrefix) && name.endsWith(kSuffix);
}

// A file that cannot be read for a reason other than its size is reported as NotXml, with the
// reader's own message as the detail.
std::variant<sound_snapshot::Snapshot, sound_snapshot::ReadFailure> readFile(const QString& path) {
    auto read = regular_file::read(QFile::encodeName(path).toStdString(), sound_snapshot::kMaxFileBytes);
    if (const auto* failure = std::get_if<regular_file::Failure>(&read)) {
        const auto error = failure->problem == regular_file::Problem::TooLarge ? sound_snapshot::ReadError::TooLarge
                                                                               : sound_snapshot::ReadError::NotXml;
        return sound_snapshot::ReadFailure{error, failure->message};
    }
    return sound_snapshot::readSnapshot(std::get<std::string>(read));
}

}  // namespace

// The store's side on its thread: every job runs here, in the order posted.
class SnapshotStore::Worker final : public QObject {
public:
    Worker(QString folder, SnapshotLimits limits, WriteHook hook)
        : folder_(std::move(folder)), limits_(limits), hook_(std::move(hook)) {}

    // The file written and the folder pruned, or why not.
    std::optional<QString> write(const sound_snapshot::Snapshot& snapshot, QString& fileName) {
        const auto failure = snapshot_file::write(folder_, snapshot, fileName, hook_);
        // Pruning follows a successful write only, so a failed write never costs an older
        // snapshot.
        if (!failure)
            prune(QDir(folder_));
        return failure;
    }

    SnapshotListing list() const {
        SnapshotListing listing;
        const QDir dir(folder_);
        // Wider than the pattern in prune(): files without the store's prefix are read and listed
        // too, though never removed.
        for (const QString& name : dir.entryList({QStringLiteral("*") + kSuffix}, QDir::Files, QDir::Name)) {
            auto read = readFile(dir.filePath(name));
            if (auto* snapshot = std::get_if<sound_snapshot::Snapshot>(&read)) {
                listing.snapshots.push_back({name, std::move(*snapshot)});
            } else {
                const auto& failure = std::get<sound_snapshot::ReadFailure>(read);
                listing.skipped.push_back({name, failure.error, sound_snapshot::failureText(failure)});
            }
        }
        std::stable_sort(listing.snapshots.begin(), listing.snapshots.end(),
                         [](const StoredSnapshot& a, const StoredSnapshot& b) {
                             // The operands are compared with ">", which puts the latest date
                             // first; dates have one fixed form, so text order is time order.
                             // Equal dates fall back to the file name, also descending.
                             return std::tie(a.snapshot.date, a.fileName) > std::tie(b.snapshot.date, b.fileName);
                         });
        return listing;
    }

private:
    // Keeps the newest files within both limits; the newest one always stays.
    void prune(const QDir& dir) const {
        // QDir matches name filters without regard to case unless told otherwise; the exact test
        // on the next line drops a file whose prefix or suffix differs only in case.
        QStringList names = dir.entryList({kPrefix + QStringLiteral("*") + kSuffix}, QDir::Files, QDir::Name);
        names.removeIf([](const QString& name) { return !isOwnName(name); });
        std::int64_t total = 0;
        int kept = 0;
        // The names sort oldest to newest, so the walk runs backwards. A removed file adds to
        // neither count nor total. With kept at 0 the limits are not looked at, so a single file
        // larger than maxBytes stays.
        for (auto it = names.crbegin(); it != names.crend(); ++it) {
            const std::int64_t size = QFileInfo(dir.filePath(*it)).size();
            if (kept == 0 || (kept < limits_.maxCount && total + size <= limits_.maxBytes)) {
                ++kept;
                total += size;
            } else {
                QFile::remove(dir.filePath(*it));
            }
        }
    }

    QString folder_;
    SnapshotLimits limits_;
    WriteHook hook_;
};

QString SnapshotStore::defaultFolder() {
    return snapshot_file::folderOf(QCoreApplication::organizationName(), QCoreApplication::applicationName());
}

QString SnapshotStore::fileNameFor(const sound_snapshot::Snapshot& snapshot) {
    return QString::fromStdString(sound_snapshot::fileNameFor(snapshot));
}

// The worker gets no parent, since Qt refuses to move an object with a parent to another thread.
// The relay is made here and stays on the constructing thread, which is what decides where
// listeners and listings are called.
SnapshotStore::SnapshotStore(QString folder, SnapshotLimits limits, WriteHook writeHook)
    : folder_(std::move(folder)),
      relay_(std::make_unique<QObject>()),
      thread_(std::make_unique<QThread>()),
      worker_(new Worker(folder_, limits, std::move(writeHook))) {
    thread_->setObjectName(QStringLiteral("snapshot store"));
    worker_->moveToThread(thread_.get());
    // This is what frees the worker, so it depends on the thread having run and finished; stop()
    // sees to that.
    QObject::connect(thread_.get(), &QThread::finished, worker_, &QObject::deleteLater);
}

SnapshotStore::Worker* SnapshotStore::startedWorker() {
    // Jobs queued before the thread runs wait in its queue; starting it more than once does nothing.
    if (!thread_->isRunning())
        thread_->start(QThread::LowPriority);
    return worker_;
}

SnapshotStore::~SnapshotStore() {
    stop();
}

void SnapshotStore::stop() {
    // The flag is set before anything else, so a second call, such as the destructor's after an
    // explicit stop(), returns at once.
    if (std::exchange(stopped_, true))
        return;
    // Queued behind the jobs already asked for, so they run before the loop ends.
    QMetaObject::invokeMethod(
        startedWorker(), [thread = thread_.get()] { thread->quit(); }, Qt::QueuedConnection);
    thread_->wait();
}

void SnapshotStore::write(sound_snapshot::Snapshot snapshot) {
    if (stopped_)
        return;
    // The snapshot moves into the job, so the caller may change its own at once. `this` is only
    // carried through the worker's thread and used in the call queued on the relay, so
    // failureListener_ needs no lock as long as it is set on the relay's thread.
    QMetaObject::invokeMethod(
        startedWorker(),
        [worker = worker_, relay = relay_.get(), this, snapshot = std::move(snapshot)] {
            QString fileName;
            const auto failure = worker->write(snapshot, fileName);
            if (!failure)
                return;
            // The relay is the store's own and goes after the thread has stopped.
            QMetaObject::invokeMethod(
                relay,
                [this, fileName, reason = *failure] {
                    if (failureListener_)
                        failureListener_(fileName, reason);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void SnapshotStore::list(QObject* context, std::function<void(SnapshotListing)> done) {
    if (stopped_)
        return;
    // The listing is made on the store's thread, before the inner call is posted; only the
    // finished result crosses over. The QPointer turns null when `context` is destroyed, and the
    // inner lambda is mutable so that the listing can be moved out of it.
    QMetaObject::invokeMethod(
        startedWorker(),
        [worker = worker_, relay = relay_.get(), context = QPointer<QObject>(context), done = std::move(done)] {
            QMetaObject::invokeMethod(
                relay,
                [context, done, listing = worker->list()]() mutable {
                    // Checked on the caller's thread, where `context` lives.
                    if (context)
                        done(std::move(listing));
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void SnapshotStore::waitForIdle() {
    if (stopped_)
        return;
    // Must not be called from the store's own thread, for instance from a write hook, where it
    // would wait for itself. Results already posted to the relay are not delivered by this wait;
    // they still need the caller's event loop.
    QMetaObject::invokeMethod(
        startedWorker(), [] {}, Qt::BlockingQueuedConnection);
}

}  // namespace dsp_panel
