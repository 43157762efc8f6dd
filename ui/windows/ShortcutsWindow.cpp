/*
 * Lists the keyboard shortcuts in a modeless window, grouped under headings by area. retranslate
 * does the main work: it fills the list from shortcutTable in the current language, measures the
 * rows and stores the wanted size in preferred_, which sizeHint returns. It runs in the
 * constructor and again on each RebuildEvent.
 */
#include "ui/windows/ShortcutsWindow.h"

#include "ui/generated/intl/S.h"
#include "ui/peq_page/KeyboardShortcuts.h"
#include "ui/peq_page/PageStyle.h"
#include "ui/view/DesignScale.h"
#include "ui/view/RebuildEvent.h"
#include "ui/view/ScaledStyle.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace dsp_panel {

ShortcutsWindow::ShortcutsWindow(QWidget* parent)
    : QDialog(parent), list_(new QTreeWidget(this)), buttons_(new QDialogButtonBox(this)) {
    setObjectName(QString::fromLatin1(kObjectName));
    // Closing deletes the window, so the next open builds a new one in the current language and
    // scale.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    list_->setColumnCount(2);
    list_->setRootIsDecorated(false);
    // The sections stay open, since retranslate expands them and counts all their rows in the
    // height.
    list_->setItemsExpandable(false);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setFocusPolicy(Qt::StrongFocus);
    list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    list_->header()->setStretchLastSection(true);
    // Qt's own "Close" would stay English: the button carries the catalogue's word.
    closeButton_ = buttons_->addButton(QString(), QDialogButtonBox::RejectRole);
    closeButton_->setDefault(true);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons_);
    retranslate();
    // Puts the focus on the button rather than on the list, which could take it as well.
    closeButton_->setFocus();
}

ShortcutsWindow* ShortcutsWindow::open(QWidget* context) {
    // Finds only a window that is still open under this context; a second request raises that one.
    auto* window = context->findChild<ShortcutsWindow*>(QString::fromLatin1(kObjectName), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new ShortcutsWindow(context);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

QSize ShortcutsWindow::sizeHint() const {
    return preferred_;
}

void ShortcutsWindow::customEvent(QEvent* event) {
    if (event->type() == RebuildEvent::eventType())
        retranslate();
}

void ShortcutsWindow::retranslate() {
    const S& s = S::of();
    setWindowTitle(s.menu_shortcuts());
    // A window does not take its parent's font by itself: the panel's carries the Chinese family.
    QFont text = parentWidget() ? parentWidget()->font() : QApplication::font();
    const int textPixels =
        page_style::menuTextPixels(DesignScale::scale(), QFontInfo(QApplication::font()).pixelSize());
    text.setPixelSize(textPixels);
    setFont(text);
    // The controls grow with their text: at the design size they are the desktop's own.
    ScaledStyle::shared().apply(*this, textPixels / page_style::kMenuTextPx);
    QFont heading = text;
    heading.setBold(true);

    list_->clear();
    list_->setHeaderLabels({s.shortcuts_keys(), s.shortcuts_action()});
    QTreeWidgetItem* section = nullptr;
    // Empty at first, so the first row starts a section whatever its area is.
    std::optional<ShortcutArea> area;
    for (const ShortcutRow& row : shortcutTable()) {
        // A heading is made whenever the area changes from one row to the next, so the table has
        // to keep the rows of an area together; an area that came back later would get a second
        // heading.
        if (row.area != area) {
            area = row.area;
            section = new QTreeWidgetItem(list_, {shortcutAreaTitle(row.area)});
            section->setFirstColumnSpanned(true);
            section->setFont(0, heading);
        }
        // `action` is a pointer to a member function of S, called here on the current language's
        // catalogue.
        new QTreeWidgetItem(section, {shortcutKeysText(row), (s.*row.action)()});
    }
    list_->expandAll();
    // Set before the measuring below, because the height of the button row enters the preferred
    // size.
    closeButton_->setText(s.close());

    // Wide enough for the longest keys beside the longest action, and every row in view without
    // scrolling where the screen allows it; a row is as high as its tallest script.
    int keysWidth = 0;
    int actionWidth = 0;
    int headingWidth = 0;
    int rowsHeight = 0;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* top = list_->topLevelItem(i);
        const QSize title = list_->sizeHintForIndex(list_->indexFromItem(top, 0));
        headingWidth = std::max(headingWidth, title.width());
        rowsHeight += title.height();
        for (int j = 0; j < top->childCount(); ++j) {
            const QSize keys = list_->sizeHintForIndex(list_->indexFromItem(top->child(j), 0));
            const QSize action = list_->sizeHintForIndex(list_->indexFromItem(top->child(j), 1));
            keysWidth = std::max(keysWidth, keys.width());
            actionWidth = std::max(actionWidth, action.width());
            // Keys and action share a row, so the taller of the two cells counts, not their sum.
            rowsHeight += std::max(keys.height(), action.height());
        }
    }
    const int margin = QFontMetrics(text).height();
    // The heading spans both columns, so it competes with their sum. With keys 120, indentation
    // 20, action 300, heading 200 and a line height of 18, the width is 440 + 72 = 512.
    const int width = std::max(keysWidth + list_->indentation() + actionWidth, headingWidth) + 4 * margin;
    preferred_ =
        QSize(width, list_->header()->sizeHint().height() + rowsHeight + buttons_->sizeHint().height() + 3 * margin);
    // Only this copy is cut to the screen; preferred_ keeps the full size that sizeHint reports.
    QSize size = preferred_;
    if (const QScreen* screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);
}

}  // namespace dsp_panel
