#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSettings;
class QTreeWidget;
class QVBoxLayout;

namespace dsp_panel {

class ImportPreviewGraph;
class LibraryCatalog;
class PEQPage;
class TimerSource;

// The questions the library asks the user, behind functions so that tests answer them without a dialog.
struct LibraryPrompts {
    // A folder for the library, starting at `current`; empty when the user cancelled.
    std::function<QString(QWidget* parent, const QString& current)> chooseFolder;
    // A name for the settings file, `proposed` filled in; empty when the user cancelled.
    std::function<QString(QWidget* parent, const QString& proposed)> askName;
};
// QFileDialog's folder dialog and QInputDialog.
LibraryPrompts qtLibraryPrompts();

// "Save current sound to library…": asks for a name and writes the panel's settings file (as Export
// writes it) into `folder`, made when missing; a name already taken gets " (2)", " (3)"... so no file is
// replaced. Tells the outcome in the page's notice line, a failure in a message. Returns the path written.
std::optional<QString> saveSoundToLibrary(PEQPage& page, const QString& folder, const LibraryPrompts& prompts);

// The library of EQ files (File > Library…, Ctrl+F): a search box that filters the library's files as
// the user types, the files that match (name, folder, kind; best first), a small curve of the one
// selected and Apply, which hands it to the page's import flow with its preview. The folder can be
// changed from here and is kept in the settings. The window leaves the panel behind it usable; it is
// kept when closed, so the index is ready the next time.
class LibraryWindow final : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kObjectName = "libraryWindow";
    // More rows than this are no help to someone typing; the count says how many matched.
    static constexpr int kMaxRows = 200;

    // `settings` holds the library's folder. `timers` (outliving the window) schedules the index's
    // settling delay; null: Qt timers.
    LibraryWindow(PEQPage& page, std::unique_ptr<QSettings> settings, LibraryPrompts prompts, QWidget* parent,
                  TimerSource* timers = nullptr);
    ~LibraryWindow() override;

    // Shows the window over `context` (the panel's root view), or raises the one open there, with the
    // search box focused and its text selected.
    static LibraryWindow* open(PEQPage& page, QWidget* context);

    QLineEdit* searchBox() const { return search_; }
    // One row a file: name, folder, kind; the path relative to the library in the first column's
    // Qt::UserRole.
    QTreeWidget* results() const { return results_; }
    // The curve of the selected file; null when none is selected or it cannot be read.
    ImportPreviewGraph* preview() const { return preview_; }
    QLabel* previewNote() const { return previewNote_; }
    QLabel* status() const { return status_; }
    QLabel* folderLabel() const { return folderLabel_; }
    QPushButton* applyButton() const { return apply_; }
    QPushButton* changeFolderButton() const { return changeFolder_; }
    QPushButton* saveButton() const { return save_; }
    LibraryCatalog& catalog() const { return *catalog_; }
    QString folder() const;
    // The absolute path of the selected file; empty when none is selected.
    QString selectedPath() const;

    // Takes `folder` as the library's, keeps it in the settings and reads it.
    void setFolder(const QString& folder);
    // Hands the selected file to the page's import flow.
    void applySelected();

    QSize sizeHint() const override;

protected:
    void customEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void retranslate();
    void refresh();
    void showPreview();
    void showFolder();

    PEQPage& page_;
    std::unique_ptr<QSettings> settings_;
    LibraryPrompts prompts_;
    std::unique_ptr<TimerSource> ownTimers_;
    LibraryCatalog* catalog_;
    QLineEdit* search_;
    QTreeWidget* results_;
    QVBoxLayout* previewBox_;
    ImportPreviewGraph* preview_ = nullptr;
    QLabel* previewNote_;
    QLabel* status_;
    QLabel* folderLabel_;
    QPushButton* changeFolder_;
    QPushButton* save_;
    QPushButton* apply_;
    QPushButton* close_;
};

}  // namespace dsp_panel
