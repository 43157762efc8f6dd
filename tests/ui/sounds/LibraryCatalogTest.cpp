// The panel's library index: built on a worker thread and swapped in, rebuilt when the real file system
// watcher sees a file come or go, a burst of changes taken in once after the settling delay (on a manual
// clock), and a folder left while its build ran never shown.
#include "ui/sounds/LibraryCatalog.h"

#include "tests/support/LibraryTree.h"
#include "tests/support/ManualTimerSource.h"
#include "ui/util/TimerSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <set>

namespace dsp_panel {
namespace {

using ::testing::Contains;
using ::testing::Not;

// Going through Qt's own encoding of file names gives std::filesystem the same bytes that Qt uses
// on disk, also for names with letters outside ASCII.
std::filesystem::path pathOf(const QString& folder) {
    return std::filesystem::path(QFile::encodeName(folder).toStdString());
}

// Being a set, the result ignores the order of the walk, but it would also hide a path that was
// listed twice.
std::set<std::string> pathsIn(const LibraryCatalog& catalog) {
    std::set<std::string> paths;
    for (const auto& entry : catalog.index()->entries())
        paths.insert(entry.path);
    return paths;
}

class LibraryCatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stops here if there is no temporary folder; the files below would otherwise be written
        // to some other place.
        ASSERT_TRUE(dir.isValid());
        for (const std::string& path : testsupport::namedLibraryFiles())
            testsupport::writeLibraryFile(root(), path);
    }
    std::filesystem::path root() const { return pathOf(dir.path()); }
    bool has(const LibraryCatalog& catalog, const std::string& path) const { return pathsIn(catalog).contains(path); }

    // The catalogs are locals of the test bodies, so they and their watchers are gone before this
    // folder is deleted.
    QTemporaryDir dir;
};

TEST_F(LibraryCatalogTest, BuildsOffTheGuiThreadAndSwapsTheIndexIn) {
    QtTimerSource timers(nullptr);
    LibraryCatalog catalog(timers);
    // The spy is attached before setFolder, so the signal cannot be missed.
    QSignalSpy changed(&catalog, &LibraryCatalog::indexChanged);
    const auto before = catalog.index();
    catalog.setFolder(dir.path());
    // The walk runs on its own thread: setFolder returns with the index it had.
    EXPECT_TRUE(catalog.busy());
    EXPECT_EQ(catalog.index(), before);
    // The wait runs the event loop for up to five seconds. Nothing above it does, which is why the
    // old index can still be expected there.
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_FALSE(catalog.busy());
    EXPECT_EQ(pathsIn(catalog),
              std::set<std::string>(testsupport::namedLibraryFiles().begin(), testsupport::namedLibraryFiles().end()));
    // Every folder is watched, not the files.
    EXPECT_THAT(catalog.watchedFolders(), Contains(QDir(dir.path()).absolutePath()));
    EXPECT_THAT(catalog.watchedFolders(), Contains(dir.filePath(QStringLiteral("oratory1990/Sennheiser HD 600"))));
    // An equal count rules out extra watches, such as one on a file, besides the two folders
    // looked for above.
    EXPECT_EQ(catalog.watchedFolders().size(), static_cast<qsizetype>(catalog.index()->folders().size()));
}

TEST_F(LibraryCatalogTest, TheWatcherPicksUpANewFileAndARemovedOne) {
    QtTimerSource timers(nullptr);
    LibraryCatalog catalog(timers);
    QSignalSpy changed(&catalog, &LibraryCatalog::indexChanged);
    catalog.setFolder(dir.path());
    ASSERT_TRUE(changed.wait(5000));

    // This file goes into a folder that is already watched.
    const std::string added = "oratory1990/Sennheiser HD 600/Sennheiser HD 600 (sample 2) ParametricEQ.txt";
    testsupport::writeLibraryFile(root(), added);
    // Polls for the result instead of waiting for one signal, as writing a file may set off more
    // than one rebuild.
    QTRY_VERIFY_WITH_TIMEOUT(has(catalog, added), 10000);

    // Here the model's folder is new as well, so the change has to be noticed from a folder above
    // it.
    const std::string newModel = "Rtings/Koss Porta Pro/Koss Porta Pro GraphicEQ.txt";
    testsupport::writeLibraryFile(root(), newModel);
    QTRY_VERIFY_WITH_TIMEOUT(has(catalog, newModel), 10000);
    // The new folders are watched from then on.
    QTRY_VERIFY_WITH_TIMEOUT(catalog.watchedFolders().contains(dir.filePath(QStringLiteral("Rtings/Koss Porta Pro"))),
                             10000);

    const std::string removed = "Settings/Jazz evening.xml";
    // remove returns false when there was no such file, so a misspelt path cannot make the next
    // check pass.
    ASSERT_TRUE(std::filesystem::remove(root() / removed));
    QTRY_VERIFY_WITH_TIMEOUT(!has(catalog, removed), 10000);
    EXPECT_TRUE(has(catalog, added));
}

TEST_F(LibraryCatalogTest, ABurstOfChangesIsTakenInOnceAfterTheSettlingDelay) {
    // Only the settling delay runs on the manual clock. The watcher and the build thread are real,
    // so the test mixes polling with advanceTo. The first build completes without the clock
    // moving, so it does not wait for that delay.
    testsupport::ManualTimerSource timers;
    LibraryCatalog catalog(timers);
    QSignalSpy changed(&catalog, &LibraryCatalog::indexChanged);
    catalog.setFolder(dir.path());
    ASSERT_TRUE(changed.wait(5000));
    // Forgets the signal of the first build, so the counts below belong to the burst alone.
    changed.clear();

    std::vector<std::string> burst;
    for (int i = 0; i < 20; ++i)
        burst.push_back("Settings/Unpacked " + std::to_string(i) + ".xml");
    testsupport::writeLibraryTree(root(), burst);
    // The watcher has seen the change: the catalog waits for the folder to settle, on one timer.
    QTRY_VERIFY_WITH_TIMEOUT(catalog.busy(), 10000);
    // Delivers the watcher's remaining notices; however many there are, they must share one
    // pending timer.
    QCoreApplication::processEvents();
    EXPECT_EQ(timers.pendingCount(), 1u);
    // One millisecond short of the delay nothing may have changed; the last millisecond, added
    // below, starts the build. The twenty new files must then arrive with a single signal.
    timers.advanceTo(timers.now() + LibraryCatalog::kSettleDelay - std::chrono::milliseconds(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(has(catalog, burst.front()));

    timers.advanceTo(timers.now() + std::chrono::milliseconds(1));
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(changed.count(), 1);
    for (const std::string& path : burst)
        EXPECT_TRUE(has(catalog, path)) << path;
}

TEST_F(LibraryCatalogTest, AFolderLeftWhileItsBuildRanIsNeverShown) {
    QTemporaryDir other;
    testsupport::writeLibraryFile(pathOf(other.path()), "Mine/Only here.xml");
    QtTimerSource timers(nullptr);
    LibraryCatalog catalog(timers);
    QSignalSpy changed(&catalog, &LibraryCatalog::indexChanged);
    catalog.setFolder(dir.path());
    // No events are processed between the two calls, so the first build has had no chance to be
    // shown.
    catalog.setFolder(other.path());
    // Waits for the catalog to be idle rather than for a signal, so that a late result of the
    // first build would show up in the count.
    QTRY_VERIFY_WITH_TIMEOUT(!catalog.busy(), 10000);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(pathsIn(catalog), std::set<std::string>{"Mine/Only here.xml"});
    EXPECT_THAT(catalog.watchedFolders(), Not(Contains(QDir(dir.path()).absolutePath())));
}

TEST_F(LibraryCatalogTest, AFolderThatDoesNotExistIsAnEmptyLibrary) {
    QtTimerSource timers(nullptr);
    LibraryCatalog catalog(timers);
    QSignalSpy changed(&catalog, &LibraryCatalog::indexChanged);
    catalog.setFolder(dir.filePath(QStringLiteral("not here")));
    // A missing folder is still announced like a finished build, so a listener is not left
    // waiting, and the index is there but empty.
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_TRUE(catalog.index()->entries().empty());
    EXPECT_TRUE(catalog.watchedFolders().isEmpty());
}

}  // namespace
}  // namespace dsp_panel
