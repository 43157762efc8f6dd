/*
 * Shows a grey box with a centred label that opens a menu of entries below itself and reports the
 * chosen position. The menu is made on first use by menu(); until then setEntries and applyScale
 * only update the box, and menu() later builds from the current entries and scale. Once it exists,
 * each change of entries rebuilds its actions and each RebuildEvent restyles it.
 */
#include "ui/peq_page/CustomPopupMenu.h"

#include "ui/peq_page/PageStyle.h"
#include "ui/view/DesignScale.h"
#include "ui/view/FocusRing.h"
#include "ui/view/RebuildEvent.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace dsp_panel {

CustomPopupMenu::CustomPopupMenu(QString label, QStringList entries, OnChoose onChoose, QWidget* parent)
    : QWidget(parent), label_(new QLabel(label, this)), entries_(std::move(entries)), onChoose_(std::move(onChoose)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    label_->setAlignment(Qt::AlignCenter);
    // Presses on the text go to the box, which opens the menu.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_);
    applyScale();
}

QMenu* CustomPopupMenu::menu() {
    if (!menu_) {
        menu_ = new QMenu(this);
        menu_->setToolTipsVisible(false);
        rebuildMenu();
        styleMenu();
    }
    return menu_;
}

QString CustomPopupMenu::label() const {
    return label_->text();
}

void CustomPopupMenu::setLabel(const QString& label) {
    label_->setText(label);
    // The text belongs to the child label, so the box is given the same name for assistive tools.
    setAccessibleName(label);
}

void CustomPopupMenu::setEntries(const QStringList& entries) {
    // An unchanged list keeps the existing actions, so an open menu is not emptied for nothing.
    if (entries == entries_)
        return;
    entries_ = entries;
    if (menu_)
        rebuildMenu();
}

void CustomPopupMenu::rebuildMenu() {
    // Clearing deletes the old actions and with them their connections. Callers make sure menu_
    // exists.
    menu_->clear();
    for (int i = 0; i < entries_.size(); ++i) {
        // Entries are names: "R&B" must not become a mnemonic on the B.
        QAction* action = menu_->addAction(QString(entries_[i]).replace(u'&', QLatin1String("&&")));
        // The position is captured by value. It stays right because the actions are rebuilt
        // whenever entries_ changes.
        connect(action, &QAction::triggered, this, [this, i] {
            if (onChoose_)
                onChoose_(i);
        });
    }
}

void CustomPopupMenu::applyScale() {
    setFixedWidth(static_cast<int>(px(page_style::kBoxWidthPx)));
    label_->setFont(page_style::font(label_->font(), 19));
    page_style::setTextColour(*label_, Qt::white);
    if (menu_)
        styleMenu();
}

void CustomPopupMenu::styleMenu() {
    menu_->setFont(page_style::font(menu_->font(), 16));
    // The height is the scaled 30 less 2: if px(30) gives 45, %1 becomes 43.
    restyle(*menu_, QStringLiteral("QMenu { background: white; color: black; }"
                                   "QMenu::item { color: black; min-height: %1px; padding: 0 %2px; }"
                                   "QMenu::item:selected { background: #D0D0D0; }")
                        .arg(static_cast<int>(px(30)) - 2)
                        .arg(static_cast<int>(px(12))));
}

void CustomPopupMenu::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        openMenu();
}

void CustomPopupMenu::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        openMenu();
        return;
    default:
        // Other keys go to the base class, which lets the parent handle them.
        QWidget::keyPressEvent(event);
    }
}

void CustomPopupMenu::openMenu() {
    QMenu* entries = menu();
    // The menu opens at the box's lower left corner, and popup returns at once; the choice arrives
    // through the action's signal.
    entries->popup(mapToGlobal(QPoint(0, height())));
    // Preselecting the first entry lets Enter choose right away. An empty list has no front, so it
    // is checked first.
    if (!entries->actions().isEmpty())
        entries->setActiveAction(entries->actions().front());
}

void CustomPopupMenu::customEvent(QEvent* event) {
    if (event->type() == RebuildEvent::eventType())
        applyScale();
}

void CustomPopupMenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The focus ring is painted after the box, which would otherwise cover it.
    page_style::paintGreyBox(painter, rect());
    if (hasFocus())
        paintFocusRing(painter, rect(), px(6));
}

}  // namespace dsp_panel
