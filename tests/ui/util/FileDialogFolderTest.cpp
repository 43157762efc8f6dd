/*
 * Checks in which folder a file dialog opens and what name an export proposes. The fixture points
 * HOME and XDG_CONFIG_HOME into a temporary folder, and a settings.ini there carries the folder
 * from rememberFileDialogFolder to fileDialogStartFolder.
 */
#include "ui/util/FileDialogFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace dsp_panel {
namespace {

class FileDialogFolderTest : public ::testing::Test {
protected:
    FileDialogFolderTest() {
        // Documents and home inside the test's own folder, so the fallback is known and exists.
        qputenv("HOME", home.path().toUtf8());
        // No user-dirs.dirs there: Documents is $HOME/Documents.
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
        QDir(home.path()).mkpath(QStringLiteral("Documents"));
        QDir(home.path()).mkpath(QStringLiteral("music/eq"));
    }
    ~FileDialogFolderTest() override {
        qputenv("HOME", savedHome);
        // A null array means the variable was unset, which differs from empty, so it is removed
        // again.
        if (savedConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", savedConfig);
    }

    QString documents() const { return home.filePath(QStringLiteral("Documents")); }
    QString settingsPath() const { return home.filePath(QStringLiteral("settings.ini")); }

    // Member initialisers run before the constructor body, so both originals are saved before
    // qputenv overwrites them.
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir home;
};

TEST_F(FileDialogFolderTest, FirstDialogOpensInDocuments) {
    const QSettings settings(settingsPath(), QSettings::IniFormat);
    EXPECT_EQ(fileDialogStartFolder(settings), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_EQ(fileDialogStartFolder(settings), documents());
}

TEST_F(FileDialogFolderTest, TheLastFolderSurvivesARestart) {
    const QString folder = home.filePath(QStringLiteral("music/eq"));
    {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        // Only the folder part is kept, and the file need not exist. The block then ends this
        // QSettings, whose destructor writes pending changes before nextRun reads them.
        rememberFileDialogFolder(settings, folder + QStringLiteral("/headphones.xml"));
    }
    const QSettings nextRun(settingsPath(), QSettings::IniFormat);
    EXPECT_EQ(fileDialogStartFolder(nextRun), folder);
}

TEST_F(FileDialogFolderTest, ACancelledDialogKeepsTheFolderBefore) {
    QSettings settings(settingsPath(), QSettings::IniFormat);
    rememberFileDialogFolder(settings, home.filePath(QStringLiteral("music/eq/a.txt")));
    // An empty path stands for the cancelled dialog and must not replace the stored folder.
    rememberFileDialogFolder(settings, QString());
    EXPECT_EQ(fileDialogStartFolder(settings), home.filePath(QStringLiteral("music/eq")));
}

TEST_F(FileDialogFolderTest, AFolderSinceRemovedFallsBackToDocuments) {
    QSettings settings(settingsPath(), QSettings::IniFormat);
    rememberFileDialogFolder(settings, home.filePath(QStringLiteral("music/eq/a.xml")));
    // Removed only after it was remembered, so the settings still name it.
    ASSERT_TRUE(QDir(home.filePath(QStringLiteral("music/eq"))).removeRecursively());
    EXPECT_EQ(fileDialogStartFolder(settings), documents());
}

TEST(ProposedExportNameTest, CarriesTheDayInIsoForm) {
    // Month and day are padded to two digits: 5 January gives 01-05.
    EXPECT_EQ(proposedExportName(QDate(2026, 12, 15)), QStringLiteral("dsp_export_2026-12-15.xml"));
    EXPECT_EQ(proposedExportName(QDate(2027, 1, 5)), QStringLiteral("dsp_export_2027-01-05.xml"));
}

}  // namespace
}  // namespace dsp_panel
