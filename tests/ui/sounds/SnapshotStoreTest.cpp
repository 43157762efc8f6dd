// The snapshot folder: writes happen on the store's own thread, in order, whole or not at all; the folder
// is pruned to its limits; files that are no snapshot are listed as skipped, by name, and never removed.
#include "ui/sounds/SnapshotStore.h"
#include "tests/support/EventLoop.h"
#include "tests/support/SpecialFiles.h"
#include "ui/util/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

using namespace dsp_panel;
using namespace dsp_panel::sound_snapshot;

namespace {

// The same arguments give an equal snapshot, so tests write one and later compare the listing with
// a freshly made one. The second must lie in 0 to 59, as it is put into the date as it is.
Snapshot snapshotAt(int second, Trigger trigger = Trigger::Connected) {
    Snapshot snapshot;
    // Seconds below ten get a leading zero: 5 becomes "05". The store's file names carry the same
    // digits, so second 5 is found again as 054805000Z.
    snapshot.date = "2026-12-16T05:48:" + std::string(second < 10 ? "0" : "") + std::to_string(second) + ".000Z";
    snapshot.trigger = trigger;
    snapshot.preset = second % 18;
    // Of the triggers these tests use, import and restore carry the name of a file; the others
    // leave the subject as it was.
    if (trigger == Trigger::BeforeImport || trigger == Trigger::BeforeRestore)
        snapshot.subject = "file" + std::to_string(second) + ".xml";
    // The gain follows the second, so snapshots a second apart differ in their sound as well as in
    // their date: second 20 gives 20 % 7 = 6, second 21 gives 0.
    for (int i = 0; i < kBandCount; ++i)
        snapshot.sound.bands.push_back(Peq{0, 100.0 + i, static_cast<double>(second % 7), 1.0, 0.71});
    return snapshot;
}

// Hidden entries and folders are listed too, so a leftover temporary file shows up even under a
// name that starts with a dot. Sorting by name lets tests compare the whole list.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// The answer comes through a callback while this thread runs its events, so the call is turned
// into a plain return value here. When no answer comes in time, the expectation fails and an empty
// listing is returned; callers that index into the result therefore assert its size first.
SnapshotListing listingOf(SnapshotStore& store) {
    std::optional<SnapshotListing> listing;
    QObject context;
    store.list(&context, [&](SnapshotListing got) { listing = std::move(got); });
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return listing.has_value(); }));
    return listing.value_or(SnapshotListing{});
}

// The unit in which the pruning cases give their byte limit. It is measured from the writer's real
// output, so the cases keep their meaning when the format grows or shrinks.
std::int64_t sizeOfOneSnapshot() {
    return static_cast<std::int64_t>(writeSnapshot(snapshotAt(10)).size());
}

}  // namespace

// z83ctl names the panel to find the folder the panel's store uses: both must land where Qt's
// AppDataLocation puts the named program's data, an empty organisation included.
TEST(SnapshotStoreTest, TheFolderOfAProgramIsWhereQtKeepsThatProgramsData) {
    // Both names belong to the whole process, so they are kept here and put back at the end;
    // otherwise later tests would look in another program's folder.
    const QString organisation = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    for (const auto& [org, app] : {std::pair{QStringLiteral("Tarn"), QStringLiteral("Tarn_DSP")},
                                   std::pair{QString(), QStringLiteral("Tarn_DSP")}}) {
        QCoreApplication::setOrganizationName(org);
        QCoreApplication::setApplicationName(app);
        // Must be asked after the two names are set, because Qt builds this location from the
        // names in force at the time of the call. With an empty organisation it leaves that part
        // of the path out.
        const QString expected = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                                     .filePath(QStringLiteral("snapshots"));
        EXPECT_EQ(dsp_panel::snapshot_file::folderOf(org, app), expected) << org.toStdString();
        EXPECT_EQ(dsp_panel::SnapshotStore::defaultFolder(), expected) << org.toStdString();
    }
    // The checks above are EXPECTs, which carry on after a failure, so the names are restored in
    // that case as well.
    QCoreApplication::setOrganizationName(organisation);
    QCoreApplication::setApplicationName(application);
}

TEST(SnapshotStoreTest, EveryStepOfAWriteRunsOnTheStoresThreadNotTheCallers) {
    QTemporaryDir folder;
    // The hook keeps references to the mutex and the list and runs on the store's thread. Both are
    // declared before the store so that they are destroyed after it.
    std::mutex mutex;
    std::vector<QThread*> threads;
    SnapshotStore store(folder.path(), {}, [&](SnapshotStore::WriteStep, const QString&) {
        const std::lock_guard lock(mutex);
        threads.push_back(QThread::currentThread());
    });
    store.write(snapshotAt(1));
    store.write(snapshotAt(2));
    store.waitForIdle();
    const std::lock_guard lock(mutex);
    // Two writes with two steps each make four calls. The assertion also protects front() below,
    // which needs a list that is not empty.
    ASSERT_EQ(threads.size(), 4u) << "open and commit, twice";
    for (QThread* thread : threads) {
        EXPECT_NE(thread, QThread::currentThread());
        EXPECT_EQ(thread, threads.front()) << "one thread keeps the order";
    }
}

// The snapshots are written as 3, 1, 2 and expected as 3, 2, 1, so the order must come from their
// dates and not from the order of writing.
TEST(SnapshotStoreTest, ListsNewestFirstWithTheTriggerAndItsNameAndSeesEveryWriteAskedBefore) {
    QTemporaryDir folder;
    SnapshotStore store(folder.path());
    store.write(snapshotAt(3, Trigger::BeforeImport));
    store.write(snapshotAt(1));
    store.write(snapshotAt(2, Trigger::BeforeRestore));
    // Asked after the writes, answered after them: no wait in between.
    const SnapshotListing listing = listingOf(store);
    ASSERT_EQ(listing.snapshots.size(), 3u);
    EXPECT_TRUE(listing.skipped.empty());
    EXPECT_EQ(listing.snapshots[0].snapshot, snapshotAt(3, Trigger::BeforeImport));
    EXPECT_EQ(listing.snapshots[1].snapshot, snapshotAt(2, Trigger::BeforeRestore));
    EXPECT_EQ(listing.snapshots[2].snapshot, snapshotAt(1));
    // The name is the date without its punctuation, followed by a word for the trigger, here
    // "import".
    EXPECT_EQ(listing.snapshots[0].fileName, QStringLiteral("snapshot-20261216T054803000Z-import.xml"));
}

// The second write finds its name taken and gets "-2" before the ending instead of replacing the
// first. In the sorted list it comes first, because "-" sorts before ".".
TEST(SnapshotStoreTest, TwoSnapshotsInTheSameMillisecondAreBothKept) {
    QTemporaryDir folder;
    SnapshotStore store(folder.path());
    store.write(snapshotAt(5));
    store.write(snapshotAt(5));
    EXPECT_EQ(listingOf(store).snapshots.size(), 2u);
    EXPECT_EQ(filesIn(folder.path()), (QStringList{QStringLiteral("snapshot-20261216T054805000Z-connected-2.xml"),
                                                   QStringLiteral("snapshot-20261216T054805000Z-connected.xml")}));
}

struct PruneCase {
    const char* name;
    int maxCount;
    double maxSnapshots;  // the byte limit, in sizes of one snapshot
    int written;
    int kept;
};

TEST(SnapshotStoreTest, PrunesTheOldestUntilBothTheCountAndTheSizeHold) {
    // The tighter limit decides. A count of 4 with room for 3.5 keeps 3, and a count of 2 with the
    // same room keeps 2. Room for half a snapshot would keep none, yet the newest stays, so the
    // folder is never emptied by its own limits.
    const PruneCase cases[] = {
        {"under both limits", 10, 10.5, 4, 4},
        {"the count", 3, 100, 7, 3},
        {"the size", 100, 2.5, 6, 2},
        {"the size before the count", 4, 3.5, 8, 3},
        {"the count before the size", 2, 3.5, 8, 2},
        {"the newest stays even when alone it is larger than the limit", 5, 0.5, 3, 1},
    };
    const std::int64_t one = sizeOfOneSnapshot();
    for (const auto& c : cases) {
        QTemporaryDir folder;
        // Someone else's file in the folder is never removed and does not count.
        QFile other(QDir(folder.path()).filePath(QStringLiteral("notes.txt")));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        // At three times a snapshot's size this file alone would exceed the 2.5 of "the size".
        // That case still keeps two snapshots, which shows that the file is left out of the sum.
        other.write(QByteArray(static_cast<qsizetype>(one * 3), 'x'));
        other.close();
        {
            // The store lives in this inner block and is gone before the foreign file is looked
            // for, so its shutdown is covered too.
            SnapshotStore store(folder.path(), {c.maxCount, static_cast<std::int64_t>(c.maxSnapshots * one)});
            for (int i = 0; i < c.written; ++i)
                store.write(snapshotAt(10 + i));
            const SnapshotListing listing = listingOf(store);
            ASSERT_EQ(static_cast<int>(listing.snapshots.size()), c.kept) << c.name;
            // The listing is newest first, so entry k is the k-th from the end of what was
            // written. In "the count", seconds 10 to 16 are written, and 16, 15 and 14 must
            // remain.
            for (int k = 0; k < c.kept; ++k)
                EXPECT_EQ(listing.snapshots[static_cast<std::size_t>(k)].snapshot, snapshotAt(10 + c.written - 1 - k))
                    << c.name << ": the newest are kept";
        }
        EXPECT_TRUE(QFileInfo::exists(other.fileName())) << c.name;
    }
}

// A write is made to fail in one of three ways: by what the folder function leaves on disk, by the
// hook acting in the middle of the write, or by an error injected at a chosen step. The folder
// function returns the path that the store is given.
struct FailedWriteCase {
    const char* name;
    // Prepares the folder; the hook runs at each step of the write.
    std::function<QString(const QString& root)> folder;
    SnapshotStore::WriteHook hook;
    // The step at which the disk is full, if it is.
    std::optional<regular_file::WriteStep> diskFullAt = std::nullopt;
};

TEST(SnapshotStoreTest, AWriteThatFailsLeavesNoFileBehindAndIsTold) {
    const FailedWriteCase cases[] = {
        {"the commit fails (a folder took the name meanwhile)", [](const QString& root) { return root; },
         [](SnapshotStore::WriteStep step, const QString& path) {
             // Acts as late as the commit, when the store has already settled on this name. Making
             // a folder inside the path turns the path itself into a folder that is not empty,
             // which a file cannot replace.
             if (step == SnapshotStore::WriteStep::commit)
                 QDir().mkpath(path + QStringLiteral("/in the way"));
         }},
        {"the folder cannot be made (a file has its name)",
         [](const QString& root) {
             // A plain file takes the name of the store's folder, so that the folder can be
             // neither made nor opened.
             const QString path = QDir(root).filePath(QStringLiteral("snapshots"));
             QFile file(path);
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             return path;
         },
         {}},
        {"the disk is full", [](const QString& root) { return root; }, {}, regular_file::WriteStep::write},
        {"the flush to disk fails", [](const QString& root) { return root; }, {}, regular_file::WriteStep::sync},
    };
    for (const auto& c : cases) {
        // Declared before the store and so destroyed after it: the fault stays in place for as
        // long as the store may still write. In cases without a disk error it stays empty.
        std::optional<regular_file::ScopedWriteFault> fault;
        if (c.diskFullAt)
            fault.emplace([step = *c.diskFullAt](regular_file::WriteStep reached, const std::string&) {
                // An error number makes the chosen step fail; 0 lets the other steps run as usual.
                return reached == step ? ENOSPC : 0;
            });
        QTemporaryDir root;
        const QString folder = c.folder(root.path());
        // Taken after the case has prepared its folder, so that a file put there on purpose is not
        // taken for a leftover.
        const QStringList before = filesIn(root.path());
        // Read without a lock while this thread runs its events, so the listener has to be called
        // on this thread, unlike the write hook. It is declared before the store because the
        // listener keeps a reference to it.
        std::vector<std::pair<QString, QString>> failures;
        SnapshotStore store(folder, {}, c.hook);
        // Set before the write is asked for, so that its failure cannot be missed.
        store.setFailureListener(
            [&](const QString& name, const QString& reason) { failures.emplace_back(name, reason); });
        store.write(snapshotAt(7));
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return !failures.empty(); })) << c.name;
        EXPECT_EQ(failures.front().first, QStringLiteral("snapshot-20261216T054807000Z-connected.xml")) << c.name;
        EXPECT_FALSE(failures.front().second.isEmpty()) << c.name;
        EXPECT_TRUE(listingOf(store).snapshots.empty()) << c.name;
        // Nothing but what the case put there: no partial file, no temporary one.
        QStringList after = filesIn(root.path());
        // Where the store was to use a folder of its own, that folder is searched as well if it
        // exists. In the case where a plain file has its name there is nothing to add.
        if (QFileInfo(folder).isDir() && folder != root.path())
            after += filesIn(folder);
        QStringList expected = before;
        if (folder == root.path() && c.hook)
            expected = {QStringLiteral("snapshot-20261216T054807000Z-connected.xml")};  // the folder in the way
        EXPECT_EQ(after, expected) << c.name;
        if (folder == root.path()) {
            // With the hook, the expected entry is the snapshot's own name, and it must still be
            // the folder in the way, not a file that replaced it. For the disk errors the list is
            // empty, value(0) is an empty name and the path is the root itself.
            EXPECT_TRUE(QFileInfo(QDir(root.path()).filePath(expected.value(0))).isDir()) << c.name;
        }
    }
}

TEST(SnapshotStoreTest, DamagedForeignAndTruncatedFilesAreSkippedAndNamed) {
    QTemporaryDir folder;
    const QDir dir(folder.path());
    const std::string good = writeSnapshot(snapshotAt(20));
    // The assertion inside leaves the lambda alone, not the test. The file is closed, and its
    // bytes written out, when the lambda returns.
    const auto put = [&](const QString& name, const std::string& bytes) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    };
    put(QStringLiteral("snapshot-20261216T054820000Z-connected.xml"), good);
    // A third of the text ends in the middle of the document, so it is no longer XML. The next
    // file is whole XML of another kind, and the damaged one is a whole snapshot with one bad
    // number: one file for each kind of refusal.
    put(QStringLiteral("snapshot-20261216T054821000Z-save.xml"), good.substr(0, good.size() / 3));
    put(QStringLiteral("dsp_export.xml"), R"(<?xml version="1.0"?><Tarn_DSP model="Z83" version="1.0"/>)");
    std::string damaged = good;
    // Puts a question mark before the first gain. The text stays well-formed XML, so the refusal
    // has to come from reading the number.
    damaged.replace(damaged.find("gain=\""), 6, "gain=\"?");
    put(QStringLiteral("snapshot-20261216T054822000Z-import.xml"), damaged);
    put(QStringLiteral("readme.txt"), "not listed: not an .xml file");
    // A pipe under a snapshot's name is no file of the folder's; a link to it is named as unreadable. The
    // listing waits on neither.
    const QString pipe = dir.filePath(QStringLiteral("snapshot-20261216T054823000Z-connected.xml"));
    // Opening a pipe for reading normally waits until someone opens it for writing, which nobody
    // does here. A store that opened it plainly would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(pipe, dir.filePath(QStringLiteral("snapshot-20261216T054824000Z-connected.xml"))));

    SnapshotStore store(folder.path());
    // Started before the listing is asked for, so that it covers the whole wait.
    const testsupport::Watchdog watchdog("the listing");
    const SnapshotListing listing = listingOf(store);
    ASSERT_EQ(listing.snapshots.size(), 1u);
    EXPECT_EQ(listing.snapshots[0].snapshot, snapshotAt(20));
    std::vector<std::pair<QString, ReadError>> skipped;
    for (const auto& file : listing.skipped)
        skipped.emplace_back(file.fileName, file.error);
    // Skipped files come in the order of their names. The text file and the pipe are missing here
    // because neither counts as a snapshot file, while the link to the pipe is reported.
    EXPECT_EQ(skipped, (std::vector<std::pair<QString, ReadError>>{
                           {QStringLiteral("dsp_export.xml"), ReadError::Foreign},
                           {QStringLiteral("snapshot-20261216T054821000Z-save.xml"), ReadError::NotXml},
                           {QStringLiteral("snapshot-20261216T054822000Z-import.xml"), ReadError::Damaged},
                           {QStringLiteral("snapshot-20261216T054824000Z-connected.xml"), ReadError::NotXml},
                       }));
    for (const auto& file : listing.skipped)
        EXPECT_FALSE(file.detail.empty()) << file.fileName.toStdString();
}

// stop() returns when the five writes asked before it are done, so the folder can be counted
// without a wait.
TEST(SnapshotStoreTest, AStoppedStoreHasWrittenWhatItWasAskedAndTakesNoMore) {
    QTemporaryDir folder;
    SnapshotStore store(folder.path());
    for (int i = 0; i < 5; ++i)
        store.write(snapshotAt(30 + i));
    store.stop();
    EXPECT_EQ(filesIn(folder.path()).size(), 5);
    // A write after stop() is dropped without a file, and waitForIdle() must still return although
    // the store no longer works.
    store.write(snapshotAt(40));
    store.waitForIdle();
    EXPECT_EQ(filesIn(folder.path()).size(), 5);
}
