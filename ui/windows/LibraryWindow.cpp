/*
 * Shows a modeless window that lists the EQ files of one folder, filters them by typed words,
 * draws the curve of the selected file and hands that file to the page's import flow. Typing and
 * the catalogue's signals lead to refresh, which rebuilds the rows; a change of the current row
 * leads to showPreview, which reads the file. Rows carry a path relative to the folder the
 * catalogue holds, and selectedPath joins the two. Saving the current sound is a free function
 * that needs a page, a folder and prompts, not the window.
 */
#include "ui/windows/LibraryWindow.h"

#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/PeqController.h"
#include "ui/generated/intl/S.h"
#include "ui/peq_page/CommonDialog.h"
#include "ui/peq_page/EqFileExchange.h"
#include "ui/peq_page/EqFileFlows.h"
#include "ui/peq_page/EqFileImport.h"
#include "ui/peq_page/ImportPreviewGraph.h"
#include "ui/peq_page/PEQPage.h"
#include "ui/peq_page/PageStyle.h"
#include "ui/sounds/LibraryCatalog.h"
#include "ui/sounds/LibraryFolder.h"
#include "ui/sounds/LibrarySearch.h"
#include "ui/util/EqCurveUtil.h"
#include "ui/util/EqFileReader.h"
#include "ui/util/EqFileWriter.h"
#include "ui/util/FileDialogFolder.h"
#include "ui/util/FileUtil.h"
#include "ui/util/TimerSource.h"
#include "ui/view/DesignScale.h"
#include "ui/view/RebuildEvent.h"
#include "ui/view/ScaledStyle.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace dsp_panel {

namespace {

QString kindText(library::FileKind kind) {
    const S& s = S::of();
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a kind is added; a value outside the enum gives an empty text.
    switch (kind) {
    case library::FileKind::Settings:
        return s.library_kind_settings();
    case library::FileKind::Parametric:
        return s.library_kind_parametric();
    case library::FileKind::GraphicEq:
        return s.library_kind_graphic();
    case library::FileKind::Table:
        return s.library_kind_table();
    }
    return {};
}

// The bands a settings file gives, over the bands the panel has now (a file may leave some out).
class BandCollector final : public EqFileTarget {
public:
    explicit BandCollector(std::vector<Peq> bands) : bands_(std::move(bands)) {}
    // Bypass here and the dynamics below are accepted and dropped, because the preview draws the
    // bands alone.
    void setBypassed(bool) override {}
    // The number of bands is fixed by the constructor: a band whose index lies outside it is
    // ignored, so a file can replace bands but not add them.
    void setPeq(const Peq& band, int index) override {
        if (index >= 0 && static_cast<std::size_t>(index) < bands_.size())
            bands_[static_cast<std::size_t>(index)] = band;
    }
    // An index outside the bands gets 1.0 instead of a read past the vector.
    double slopeOf(int index) const override {
        return index >= 0 && static_cast<std::size_t>(index) < bands_.size() ? bands_[static_cast<std::size_t>(index)].s
                                                                             : 1.0;
    }
    void setDynamics(DynamicsStage, DynamicsParam, double) override {}
    const std::vector<Peq>& bands() const { return bands_; }

private:
    std::vector<Peq> bands_;
};

// The curve of the file at `path` as the import would read it: a settings file's bands, a parametric
// file's exact response beside the bands it snaps to, a target curve's points. Null when it cannot be read.
ImportPreviewGraph* previewGraphOf(const QString& path, const ControllerRegistry& registry) {
    // The graph is returned without a parent, so the caller must take ownership of it.
    const auto kind = eqFileKindOf(path);
    if (kind == EqFileKind::Xml) {
        const auto bytes = FileUtil::readFileBytes(path, kMaxImportFileBytes);
        BandCollector collector(registry.get<PeqController>().bands());
        // The checks run left to right: the bytes are dereferenced only once they are known to be
        // there, and parsed only once they are known to be UTF-8.
        if (!bytes || !FileUtil::isUtf8(*bytes) || readEqFile(*bytes, collector) != EqFileRead::Ok)
            return nullptr;
        const auto sections = EqCurveUtil::sectionsOf(collector.bands());
        // A settings file has no separate exact response, so the same sections serve as both
        // curves.
        return new ImportPreviewGraph(sections, sections);
    }
    // The result holds one of several alternatives; one that is neither a parametric plan nor a
    // target table falls through to the null at the end.
    auto read = readTextImport(path, registry);
    if (const auto* plan = std::get_if<parametric_eq::ParametricImport>(&read))
        return new ImportPreviewGraph(parametric_eq::exactSections(plan->document),
                                      EqCurveUtil::sectionsOf(plan->bands));
    if (const auto* table = std::get_if<target_curve::TargetTable>(&read)) {
        auto curve = target_curve::curveOf(*table, table->preselected);
        // A target curve is made of points, not filters, so both section lists stay empty.
        return new ImportPreviewGraph(std::move(curve.frequencies), std::move(curve.gains), {}, {});
    }
    return nullptr;
}

// The name free for a new file in `folder`: `name`.xml, else `name` (2).xml and so on.
QString freeFilePath(const QDir& folder, const QString& name) {
    QString path = folder.filePath(name + QStringLiteral(".xml"));
    // Counting starts at 2 because the bare name stands for the first file. With Room.xml and Room
    // (2).xml present, n goes to 3 and Room (3).xml is returned.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1 (%2).xml").arg(name).arg(n));
    return path;
}

// What a typed name may not hold: folders and characters that some file systems refuse.
QString fileNameOf(const QString& typed) {
    // The order matters: separators become underscores first, then leading dots go. So "../a"
    // turns into ".._a" and then "_a", while ".." ends up empty, which saveSoundToLibrary treats
    // like a cancelled prompt.
    QString name = typed.trimmed();
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : name) {
        if (refused.contains(c) || c.unicode() < 0x20)
            c = u'_';
    }
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    return name;
}

}  // namespace

LibraryPrompts qtLibraryPrompts() {
    return {[](QWidget* parent, const QString& current) {
                return QFileDialog::getExistingDirectory(parent, S::of().library_choose_folder(), current);
            },
            [](QWidget* parent, const QString& proposed) {
                const S& s = S::of();
                bool ok = false;
                const QString name = QInputDialog::getText(parent, s.library_save_title(), s.library_save_name(),
                                                           QLineEdit::Normal, proposed, &ok);
                // Cancel is turned into an empty string, the one sign of refusal the callers look
                // at; an empty name confirmed with OK therefore counts as cancelled too.
                return ok ? name : QString();
            }};
}

// Gives nullopt when no usable name was entered, when the folder cannot be made or when the write
// fails; only the last two show a message, since the first is the user's own choice.
std::optional<QString> saveSoundToLibrary(PEQPage& page, const QString& folder, const LibraryPrompts& prompts) {
    // Only the last suffix is dropped from the proposed name, because freeFilePath puts .xml on
    // again.
    const QString proposed = QFileInfo(proposedExportName(QDate::currentDate())).completeBaseName();
    const QString name = fileNameOf(prompts.askName(&page, proposed));
    if (name.isEmpty())
        return std::nullopt;
    const S& s = S::of();
    const QDir dir(folder);
    // Creates the folder with its missing parents, and also succeeds when it is already there.
    if (!dir.mkpath(QStringLiteral("."))) {
        showCommonDialog(&page, s.library_save_failed().arg(QDir::toNativeSeparators(folder)), {}, true);
        return std::nullopt;
    }
    const QString path = freeFilePath(dir, name);
    // The snapshot is taken after the name prompt has closed, so the file holds the sound as it is
    // at that moment. freeFilePath only looked for a free name earlier; Replace::never covers a
    // file that takes the name between that look and this write.
    if (const auto failure = FileUtil::writeFile(path, writeEqFile(currentEqFileSnapshot(page.registry())),
                                                 regular_file::Replace::never)) {
        showCommonDialog(&page,
                         s.library_save_failed().arg(QDir::toNativeSeparators(folder)) + QLatin1Char('\n') +
                             writeFailureReason(*failure),
                         {}, true);
        return std::nullopt;
    }
    page.showNotice(s.library_saved().arg(QFileInfo(path).fileName()), path);
    return path;
}

LibraryWindow::LibraryWindow(PEQPage& page, std::unique_ptr<QSettings> settings, LibraryPrompts prompts,
                             QWidget* parent, TimerSource* timers)
    : QDialog(parent),
      page_(page),
      settings_(std::move(settings)),
      prompts_(std::move(prompts)),
      search_(new QLineEdit(this)),
      results_(new QTreeWidget(this)),
      previewBox_(new QVBoxLayout),
      previewNote_(new QLabel(this)),
      status_(new QLabel(this)),
      folderLabel_(new QLabel(this)),
      changeFolder_(new QPushButton(this)),
      save_(new QPushButton(this)),
      apply_(new QPushButton(this)),
      close_(new QPushButton(this)) {
    setObjectName(QString::fromLatin1(kObjectName));
    setModal(false);
    if (!timers) {
        ownTimers_ = std::make_unique<QtTimerSource>(this);
        timers = ownTimers_.get();
    }
    // The catalogue has to exist before retranslate runs below, because refresh and showFolder
    // read the index and the folder from it.
    catalog_ = new LibraryCatalog(*timers, this);

    search_->setClearButtonEnabled(true);
    // Lets eventFilter see the key presses of the search box before the box handles them.
    search_->installEventFilter(this);
    results_->setColumnCount(3);
    results_->setRootIsDecorated(false);
    results_->setSelectionMode(QAbstractItemView::SingleSelection);
    results_->header()->setStretchLastSection(false);
    results_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Interactive, so that the width retranslate gives this column holds and the user can still
    // drag it.
    results_->header()->setSectionResizeMode(1, QHeaderView::Interactive);
    results_->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    previewNote_->setWordWrap(true);
    previewNote_->setAlignment(Qt::AlignCenter);
    folderLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folderLabel_, 1);
    folderRow->addWidget(changeFolder_);
    // The curve under the list, as wide as the window: a narrow graph has no room for its frequency labels.
    previewBox_->addWidget(previewNote_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(status_, 1);
    buttons->addWidget(save_);
    buttons->addWidget(apply_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(folderRow);
    layout->addWidget(search_);
    layout->addWidget(results_, 3);
    layout->addLayout(previewBox_, 2);
    layout->addLayout(buttons);

    // Enter in the search box presses the default button: Apply, once.
    apply_->setDefault(true);
    connect(search_, &QLineEdit::textChanged, this, &LibraryWindow::refresh);
    connect(results_, &QTreeWidget::currentItemChanged, this, &LibraryWindow::showPreview);
    connect(results_, &QTreeWidget::itemActivated, this, &LibraryWindow::applySelected);
    connect(apply_, &QPushButton::clicked, this, &LibraryWindow::applySelected);
    // reject only hides the window; the object stays a child of its parent, where open finds it
    // again.
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog starts at the current folder, and an empty answer leaves that folder as it is.
    connect(changeFolder_, &QPushButton::clicked, this, [this] {
        const QString chosen = prompts_.chooseFolder(this, folder());
        if (!chosen.isEmpty())
            setFolder(chosen);
    });
    connect(save_, &QPushButton::clicked, this, [this] { saveSoundToLibrary(page_, folder(), prompts_); });
    // Both signals end in refresh because the status line depends on the busy state as well as on
    // the rows.
    connect(catalog_, &LibraryCatalog::indexChanged, this, &LibraryWindow::refresh);
    connect(catalog_, &LibraryCatalog::busyChanged, this, &LibraryWindow::refresh);

    retranslate();
    const QString start = libraryFolder(*settings_);
    // The library's home is made at once, so files can be put there and are seen as they come.
    QDir().mkpath(start);
    catalog_->setFolder(start);
    // Needed again although retranslate has already drawn the label: at that time the catalogue
    // had not been given its folder.
    showFolder();
}

LibraryWindow::~LibraryWindow() = default;

LibraryWindow* LibraryWindow::open(PEQPage& page, QWidget* context) {
    // One window for each context: a window found here is shown again with the page it was built
    // with, and the `page` argument is then not used.
    auto* window = context->findChild<LibraryWindow*>(QString::fromLatin1(kObjectName), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new LibraryWindow(page, std::make_unique<QSettings>(), qtLibraryPrompts(), context);
    window->show();
    window->raise();
    window->activateWindow();
    window->search_->setFocus();
    // With the old query selected, the first key typed replaces it.
    window->search_->selectAll();
    return window;
}

QString LibraryWindow::folder() const {
    return catalog_->folder();
}

// Joins the library folder with the relative path kept in the row: with the folder /music/eq and a
// row of rock/bass.xml the result is /music/eq/rock/bass.xml.
QString LibraryWindow::selectedPath() const {
    const QTreeWidgetItem* item = results_->currentItem();
    return item ? QDir(folder()).filePath(item->data(0, Qt::UserRole).toString()) : QString();
}

void LibraryWindow::setFolder(const QString& folder) {
    setLibraryFolder(*settings_, folder);
    // The folder is read back from the settings rather than passed on, so the catalogue gets the
    // same answer here as the constructor gets at the next start. The store above must therefore
    // come first.
    catalog_->setFolder(libraryFolder(*settings_));
    showFolder();
    refresh();
}

// Reached from the Apply button and from activating a row. It does nothing without a selection or
// when the page has no file flows, and it leaves the window open.
void LibraryWindow::applySelected() {
    const QString path = selectedPath();
    if (path.isEmpty())
        return;
    if (EqFileFlows* flows = page_.fileFlows())
        flows->importFile(path);
}

// Rebuilds the rows, the selection, the Apply button and the status line from the catalogue and
// the search text, and may be called at any time after the catalogue is made.
void LibraryWindow::refresh() {
    const S& s = S::of();
    // Fetched once for the whole method, since the numbers collected in `shown` are positions in
    // the entries of this index.
    const auto index = catalog_->index();
    const QString query = search_->text();
    // Every file while nothing is typed, in the order of their paths.
    std::vector<std::size_t> shown;
    std::size_t matched = 0;
    // The test is on the words, not on the raw text, so a query that yields no words lists the
    // files just as an empty box does.
    if (library::wordsOf(query.toStdString()).empty()) {
        matched = index->entries().size();
        for (std::size_t i = 0; i < index->entries().size() && shown.size() < kMaxRows; ++i)
            shown.push_back(i);
    } else {
        // The number of entries is passed instead of kMaxRows so that `matched` counts the hits
        // beyond the rows shown: with 350 hits, 200 rows appear and the status still says 350.
        const auto matches = library::search(*index, query.toStdString(), index->entries().size());
        matched = matches.size();
        for (std::size_t i = 0; i < matches.size() && shown.size() < kMaxRows; ++i)
            shown.push_back(matches[i].entry);
    }
    // Copied before clear, which deletes the items it is read from.
    const QString selected =
        results_->currentItem() ? results_->currentItem()->data(0, Qt::UserRole).toString() : QString();
    results_->clear();
    QTreeWidgetItem* keep = nullptr;
    for (const std::size_t i : shown) {
        const library::Entry& entry = index->entries()[i];
        const QString path = QString::fromStdString(entry.path);
        // A file directly in the library has "." as its path, which is shown as an empty cell;
        // rock/bass.xml shows rock.
        const QString folderPart = QFileInfo(path).path();
        auto* item = new QTreeWidgetItem(
            results_, {QString::fromStdString(entry.name),
                       folderPart == QStringLiteral(".") ? QString() : QDir::toNativeSeparators(folderPart),
                       kindText(entry.kind)});
        item->setData(0, Qt::UserRole, path);
        item->setToolTip(0, QDir::toNativeSeparators(path));
        if (path == selected)
            keep = item;
    }
    // What was selected stays selected while it still matches; else the best match is.
    results_->setCurrentItem(keep ? keep : results_->topLevelItem(0));
    // Without rows no item becomes current, so the preview is emptied by a direct call instead of
    // through currentItemChanged.
    if (!results_->currentItem())
        showPreview();
    apply_->setEnabled(results_->currentItem() != nullptr);

    const qsizetype total = static_cast<qsizetype>(index->entries().size());
    // The order decides the text. Busy comes first, so a library still being read is not called
    // empty; the empty library comes before the failed search, because `matched` is 0 in both
    // cases.
    if (catalog_->busy())
        status_->setText(s.library_indexing());
    else if (total == 0)
        status_->setText(s.library_empty());
    else if (matched == 0)
        status_->setText(s.library_no_match());
    else if (static_cast<qsizetype>(matched) == total)
        status_->setText(s.library_count().arg(QLocale().toString(total)));
    else
        status_->setText(
            s.library_matches().arg(QLocale().toString(static_cast<qsizetype>(matched)), QLocale().toString(total)));
}

// Replaces the graph with one for the current row. The old graph goes first, so preview_ is either
// null or the curve of the selected file, and the note takes the space whenever there is no graph.
void LibraryWindow::showPreview() {
    if (preview_) {
        previewBox_->removeWidget(preview_);
        delete preview_;
        preview_ = nullptr;
    }
    const QString path = selectedPath();
    previewNote_->clear();
    if (path.isEmpty()) {
        previewNote_->show();
        return;
    }
    preview_ = previewGraphOf(path, page_.registry());
    if (!preview_) {
        previewNote_->setText(S::of().library_no_preview());
        previewNote_->show();
        return;
    }
    previewNote_->hide();
    // The window takes ownership here. Changing the parent hides a widget, hence the show at the
    // end.
    preview_->setParent(this);
    preview_->setLegendShown(false);
    preview_->setFont(font());
    previewBox_->insertWidget(0, preview_, 1);
    preview_->show();
}

// The shortened text depends on the label's current width, so resizeEvent calls this again; the
// tooltip keeps the full path.
void LibraryWindow::showFolder() {
    const QString text = S::of().library_folder().arg(QDir::toNativeSeparators(folder()));
    folderLabel_->setToolTip(QDir::toNativeSeparators(folder()));
    // A long path gives up its middle, never the label its place beside the button.
    folderLabel_->setText(
        folderLabel_->fontMetrics().elidedText(text, Qt::ElideMiddle, std::max(folderLabel_->width(), 1)));
}

QSize LibraryWindow::sizeHint() const {
    const int line = fontMetrics().height();
    // Measured in text lines so that the window grows with its font: a line of 20 pixels gives
    // 1120 by 720.
    return {line * 56, line * 36};
}

void LibraryWindow::customEvent(QEvent* event) {
    if (event->type() == RebuildEvent::eventType())
        retranslate();
}

bool LibraryWindow::eventFilter(QObject* watched, QEvent* event) {
    // Up and Down in the search box move through the files found, so the hands stay on the keys.
    if (watched == search_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is not among these keys, so it stays with the search box and the dialog's default
        // button.
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            QApplication::sendEvent(results_, event);
            // Reports the key as handled, so the search box does not act on it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void LibraryWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    showFolder();
}

// Applies language, font and scale, at construction and again on each RebuildEvent. The font is
// set before anything is measured, because sizeHint works from the window's font metrics.
void LibraryWindow::retranslate() {
    const S& s = S::of();
    setWindowTitle(s.library_title());
    // A window does not take its parent's font by itself: the panel's carries the Chinese family.
    QFont text = parentWidget() ? parentWidget()->font() : QApplication::font();
    const int textPixels =
        page_style::menuTextPixels(DesignScale::scale(), QFontInfo(QApplication::font()).pixelSize());
    text.setPixelSize(textPixels);
    setFont(text);
    // The controls grow with their text: at the design size they are the desktop's own.
    ScaledStyle::shared().apply(*this, textPixels / page_style::kMenuTextPx);
    search_->setPlaceholderText(s.library_search_placeholder());
    results_->setHeaderLabels({s.library_column_name(), s.library_column_folder(), s.library_column_kind()});
    changeFolder_->setText(s.library_change_folder());
    save_->setText(s.menu_save_to_library());
    apply_->setText(s.library_apply());
    close_->setText(s.close());
    results_->header()->resizeSection(1, QFontMetrics(text).averageCharWidth() * 36);
    QSize size = sizeHint();
    // At most nine tenths of the free screen area: 1920 by 1000 allows 1728 by 900.
    if (const QScreen* screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);
    showFolder();
    // The kind column and the status line hold translated words, so the rows are built anew.
    refresh();
    showPreview();
}

}  // namespace dsp_panel
