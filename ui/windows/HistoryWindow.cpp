/*
 * Lists the stored sound snapshots in a tree and puts a chosen one back through the
 * SnapshotKeeper. reload asks the store for a listing, and fill turns it into rows and a parallel
 * vector of sounds; a row carries only its index into that vector. soundOf is the one way back
 * from row to sound, and the difference column, the restore button and the restore itself go
 * through it. A change in the edit history refreshes differences and button without rebuilding
 * rows, while a RebuildEvent redoes texts, fonts and rows from the listing already held.
 */
#include "ui/windows/HistoryWindow.h"

#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/EditHistory.h"
#include "ui/controller/SnapshotKeeper.h"
#include "ui/generated/intl/S.h"
#include "ui/peq_page/PEQPage.h"
#include "ui/peq_page/PageStyle.h"
#include "ui/peq_page/SoundDifference.h"
#include "ui/util/FixedText.h"
#include "ui/view/DesignScale.h"
#include "ui/view/RebuildEvent.h"
#include "ui/view/ScaledStyle.h"

#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace dsp_panel {

namespace {

// Per row: the index of the sound it restores (-1 none), and whether that sound is a preset's, which
// leaves the volume as it is (a preset does not hold the volume).
constexpr int kSoundRole = Qt::UserRole;
constexpr int kPresetSoundRole = Qt::UserRole + 1;

// A negative preset stands for none and leaves the cell empty.
QString presetText(int preset) {
    return preset < 0 ? QString() : PEQPage::presetLabel(preset);
}

// The last trigger breaks out to the final return, so each path returns a text. The switch has no
// default, which lets the compiler warn when a new trigger is not handled here; skippedText
// follows the same pattern.
QString eventText(const sound_snapshot::Snapshot& snapshot) {
    const S& s = S::of();
    const QString subject = QString::fromStdString(snapshot.subject);
    switch (snapshot.trigger) {
    case sound_snapshot::Trigger::Connected:
        return s.history_connected();
    case sound_snapshot::Trigger::BeforeSave:
        return s.history_before_save().arg(presetText(snapshot.preset));
    case sound_snapshot::Trigger::BeforeImport:
        return s.history_before_import().arg(subject);
    case sound_snapshot::Trigger::BeforeBackup:
        return s.history_before_backup().arg(subject);
    case sound_snapshot::Trigger::BeforeRestore:
        break;
    }
    return s.history_before_restore().arg(subject);
}

QString skippedText(sound_snapshot::ReadError error) {
    const S& s = S::of();
    switch (error) {
    case sound_snapshot::ReadError::TooLarge:
        return s.history_too_large();
    case sound_snapshot::ReadError::NotXml:
        return s.history_not_xml();
    case sound_snapshot::ReadError::Foreign:
        return s.history_foreign();
    case sound_snapshot::ReadError::NewerVersion:
        return s.history_newer();
    case sound_snapshot::ReadError::Damaged:
        break;
    }
    return s.history_damaged();
}

// The snapshot's UTC date in this computer's time, the same way in every language.
QString dateText(const std::string& date) {
    // The conversion relies on the stored text carrying its UTC mark: 2026-12-16T05:48:17.250Z
    // shows as 06:48:17 on a computer one hour ahead. A date that does not parse gives an empty
    // cell.
    const QDateTime utc = QDateTime::fromString(QString::fromStdString(date), Qt::ISODateWithMs);
    return utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace

// The widgets are children of the dialog and go with it. The buttons start without a caption, and
// the closing retranslate gives them, the headers and the title their texts, so it must run after
// the widgets and the layout exist.
HistoryWindow::HistoryWindow(QWidget* parent, ControllerRegistry& registry, SnapshotKeeper& keeper)
    : QDialog(parent),
      registry_(registry),
      keeper_(keeper),
      list_(new QTreeWidget(this)),
      status_(new QLabel(this)),
      buttons_(new QDialogButtonBox(this)) {
    setObjectName(QString::fromLatin1(kObjectName));
    // Closing destroys the window, so a later open builds a fresh one instead of showing a hidden
    // one.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    list_->setColumnCount(columnCount);
    list_->setRootIsDecorated(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setAllColumnsShowFocus(true);
    list_->header()->setStretchLastSection(true);
    status_->setWordWrap(true);
    restoreButton_ = buttons_->addButton(QString(), QDialogButtonBox::ActionRole);
    // Qt's own "Close" would stay English: the button carries the catalogue's word.
    closeButton_ = buttons_->addButton(QString(), QDialogButtonBox::RejectRole);
    restoreButton_->setEnabled(false);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(restoreButton_, &QPushButton::clicked, this, &HistoryWindow::restoreChosen);
    connect(list_, &QTreeWidget::currentItemChanged, this, &HistoryWindow::refreshRestoreButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(status_);
    layout->addWidget(buttons_);
    // Every change of the sound changes what the rows differ in.
    if (auto* history = registry_.find<EditHistory>())
        historySubscription_ = history->listen([this] {
            // Without an EditHistory in the registry this never runs, and the differences are
            // worked out only when the list is filled.
            refreshDifferences();
            refreshRestoreButton();
        });
    retranslate();
}

HistoryWindow* HistoryWindow::open(QWidget* context, ControllerRegistry& registry, SnapshotKeeper& keeper) {
    // Finds the window by its object name among the direct children of the context, so there is
    // one per context. A window found this way keeps the registry and the keeper it was built
    // with.
    auto* window = context->findChild<HistoryWindow*>(QString::fromLatin1(kObjectName), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new HistoryWindow(context, registry, keeper);
    window->reload();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

// Dropping the listing first makes fill empty the list and show the loading text, and isLoaded is
// false until the answer arrives. The answer replaces the listing as a whole.
void HistoryWindow::reload() {
    listing_.reset();
    fill();
    keeper_.store().list(this, [this](SnapshotListing listing) {
        listing_ = std::move(listing);
        fill();
    });
}

// Takes the larger of the width estimated from sample texts and the width the present rows need;
// the height is the estimate alone.
QSize HistoryWindow::sizeHint() const {
    return {std::max(preferred_.width(), contentWidth()), preferred_.height()};
}

// Adds the measured text of the difference column to the current widths of the others. The last
// column stretches to fill the window, so its own width would say nothing about its text. With an
// average character of 7 pixels the gap is 14, and 28 are added. The scroll bar's width is counted
// whether or not it is showing.
int HistoryWindow::contentWidth() const {
    const int gap = 2 * list_->fontMetrics().averageCharWidth();
    int widest = 0;
    for (QTreeWidgetItemIterator it(list_); *it; ++it)
        widest = std::max(widest, list_->fontMetrics().horizontalAdvance((*it)->text(difference)));
    int used = widest + 2 * gap + 2 * list_->frameWidth() + list_->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < difference; ++column)
        used += list_->columnWidth(column);
    const QMargins margins = layout()->contentsMargins();
    return used + margins.left() + margins.right();
}

void HistoryWindow::customEvent(QEvent* event) {
    // The rows are rebuilt from the listing in memory, without reading the folder again. The
    // window also returns to its computed size, which undoes a resize by hand.
    if (event->type() == RebuildEvent::eventType())
        retranslate();
}

std::optional<HistoryWindow::KeptSound> HistoryWindow::soundOf(const QTreeWidgetItem* item) const {
    if (!item)
        return std::nullopt;
    const int index = item->data(date, kSoundRole).toInt();
    // Covers rows marked -1 as well as an index past the end of the vector.
    if (index < 0 || static_cast<std::size_t>(index) >= sounds_.size())
        return std::nullopt;
    // A copy, so filling in the volume below leaves the stored sound alone.
    KeptSound kept = sounds_[static_cast<std::size_t>(index)];
    // The volume is read at each call, not when the row was made. A preset's row therefore shows
    // no volume difference, and restoring it keeps the volume of that moment.
    if (item->data(date, kPresetSoundRole).toBool())
        kept.sound.volume = SoundState::capture(registry_).volume;
    return kept;
}

// Rebuilds rows and sounds together: the rows hold positions in sounds_, so clearing or reordering
// one without the other would make a row restore the wrong sound.
void HistoryWindow::fill() {
    const S& s = S::of();
    list_->clear();
    sounds_.clear();
    const auto addRow = [this](QTreeWidgetItem* row, std::optional<KeptSound> sound, bool presetSound) {
        // The size before the push is the index the sound is about to get: the first snapshot
        // takes 0 and its child row, if it has a sound, takes 1.
        row->setData(date, kSoundRole, sound ? static_cast<int>(sounds_.size()) : -1);
        row->setData(date, kPresetSoundRole, presetSound);
        if (sound)
            sounds_.push_back(std::move(*sound));
        else
            row->setFlags(row->flags() & ~Qt::ItemIsSelectable);
    };
    if (!listing_) {
        status_->setText(s.history_loading());
        status_->show();
        refreshRestoreButton();
        return;
    }
    for (const StoredSnapshot& stored : listing_->snapshots) {
        const auto& snapshot = stored.snapshot;
        // The difference cell stays empty here; refreshDifferences fills it once the rows are in
        // place.
        auto* row = new QTreeWidgetItem(
            list_, {dateText(snapshot.date), eventText(snapshot), presetText(snapshot.preset), QString()});
        row->setToolTip(date, stored.fileName);
        addRow(row, KeptSound{snapshot.preset, SnapshotKeeper::fromSnapshotSound(snapshot.sound)}, false);
        // Only a save overwrites a preset, so only its snapshot gets a child row. If the earlier
        // sound is not known, the child says so and restores nothing.
        if (snapshot.trigger != sound_snapshot::Trigger::BeforeSave)
            continue;
        const QString name = presetText(snapshot.preset);
        if (snapshot.overwritten) {
            addRow(new QTreeWidgetItem(row, {QString(), s.history_overwritten().arg(name), name, QString()}),
                   KeptSound{snapshot.preset, SnapshotKeeper::fromSnapshotSound(*snapshot.overwritten)}, true);
        } else {
            addRow(new QTreeWidgetItem(row, {QString(), s.history_overwritten_unknown().arg(name), name, QString()}),
                   std::nullopt, false);
        }
    }
    const QColor skippedColour = palette().color(QPalette::Disabled, QPalette::Text);
    for (const SkippedSnapshotFile& skipped : listing_->skipped) {
        // A skipped file has no date or preset to show: its name takes the date column, and the
        // reason takes the difference column. refreshDifferences leaves that reason in place,
        // because the row has no sound.
        auto* row =
            new QTreeWidgetItem(list_, {skipped.fileName, s.history_skipped(), QString(), skippedText(skipped.error)});
        row->setToolTip(difference, QString::fromStdString(skipped.detail));
        for (int column = 0; column < columnCount; ++column)
            row->setForeground(column, skippedColour);
        addRow(row, std::nullopt, false);
    }
    list_->expandAll();
    status_->setText(s.history_empty());
    // Depends on the snapshots alone, so a folder with nothing but skipped files shows both their
    // rows and the empty text.
    status_->setVisible(listing_->snapshots.empty());
    refreshDifferences();
    refreshRestoreButton();
}

// Captures the present sound once, so the rows are compared with the same state.
void HistoryWindow::refreshDifferences() {
    const SoundState now = SoundState::capture(registry_);
    for (QTreeWidgetItemIterator it(list_); *it; ++it) {
        if (const auto kept = soundOf(*it))
            (*it)->setText(difference, soundDifference(kept->sound, now));
    }
    // A gap of two characters keeps a column's text apart from the next one's.
    const int gap = 2 * list_->fontMetrics().averageCharWidth();
    // Leaves out the last column, which stretches. Fitting to the contents comes first, since it
    // would wipe out a gap added earlier.
    for (int column = 0; column < columnCount - 1; ++column) {
        list_->resizeColumnToContents(column);
        list_->setColumnWidth(column, list_->columnWidth(column) + gap);
    }
    // A longer difference than the window has room for widens it, as far as the screen allows.
    if (const QScreen* screen = this->screen(); screen && width() < contentWidth())
        resize(std::min(contentWidth(), screen->availableGeometry().width() * 9 / 10), height());
}

void HistoryWindow::refreshRestoreButton() {
    // Asks soundOf instead of looking at the selection, so the button is on exactly when
    // restoreChosen would have a sound to pass on.
    restoreButton_->setEnabled(soundOf(list_->currentItem()).has_value());
}

// Works on its own copy of the sound, so a refresh of the list during the restore cannot change
// it. If the keeper refuses, no notice is shown; the window stays open either way.
void HistoryWindow::restoreChosen() {
    const auto kept = soundOf(list_->currentItem());
    if (!kept || !keeper_.restore(kept->preset, kept->sound))
        return;
    // The page's notice line, behind this window, says how to take it back.
    if (auto* page = parentWidget() ? parentWidget()->findChild<PEQPage*>() : nullptr)
        page->showNotice(S::of().notice_snapshot_restored());
}

// Also serves as the last step of construction. The font is set before fill, because fitting the
// columns measures text with it, and the size is computed last, when captions and headers are
// known.
void HistoryWindow::retranslate() {
    const S& s = S::of();
    setWindowTitle(s.history_title());
    // A window does not take its parent's font by itself: the panel's carries the Chinese family.
    QFont text = parentWidget() ? parentWidget()->font() : QApplication::font();
    const int textPixels =
        page_style::menuTextPixels(DesignScale::scale(), QFontInfo(QApplication::font()).pixelSize());
    text.setPixelSize(textPixels);
    setFont(text);
    // The controls grow with their text: at the design size they are the desktop's own.
    ScaledStyle::shared().apply(*this, textPixels / page_style::kMenuTextPx);
    list_->setHeaderLabels({s.history_date(), s.history_event(), s.history_preset(), s.history_difference()});
    restoreButton_->setText(s.history_restore());
    closeButton_->setText(s.close());
    fill();

    // Room for a date, a long event and a long difference side by side, and about fifteen rows.
    const QFontMetrics metrics(text);
    // Measured with sample texts in the current language and font, so the room follows both a
    // language switch and a change of scale.
    const int width = metrics.horizontalAdvance(QStringLiteral("2026-12-16 05:48:17")) +
                      metrics.horizontalAdvance(s.history_before_import().arg(QStringLiteral("headphone_eq.txt"))) +
                      metrics.horizontalAdvance(s.custom() + QStringLiteral("10")) * 2 +
                      metrics.horizontalAdvance(QStringLiteral("31 bands, volume -20.0 dB, bypass off, compressor")) +
                      6 * metrics.height();
    // A row is taken as one and a half text lines: at a line height of 16 that is 24 pixels, or
    // 360 for fifteen rows.
    const int height = list_->header()->sizeHint().height() + 15 * (metrics.height() + metrics.height() / 2) +
                       buttons_->sizeHint().height() + 5 * metrics.height();
    // Kept without the screen limit for sizeHint; only the resize below is held to nine tenths of
    // the available area, for width and height separately.
    preferred_ = QSize(width, height);
    QSize size = preferred_;
    if (const QScreen* screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);
}

}  // namespace dsp_panel
