#pragma once

#include <QDialog>

class QDialogButtonBox;
class QPushButton;
class QTreeWidget;

namespace dsp_panel {

// Help > Keyboard shortcuts: every key of the window, by where it works, from the one shortcut table, in
// the language in force (it follows a switch while open). It leaves the window behind it usable; Escape
// or Close closes it.
class ShortcutsWindow final : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kObjectName = "shortcutsWindow";

    // Shows the window over `context` (the panel's root view, whose rebuilds it follows), or raises the
    // one already open there.
    static ShortcutsWindow* open(QWidget* context);

    // One top-level item per area, one child per row: keys, action.
    QTreeWidget* list() const { return list_; }
    QPushButton* closeButton() const { return closeButton_; }
    // Every row in view; the window opens at this size where the screen has room for it.
    QSize sizeHint() const override;

protected:
    void customEvent(QEvent* event) override;

private:
    explicit ShortcutsWindow(QWidget* parent);
    void retranslate();

    QTreeWidget* list_;
    QDialogButtonBox* buttons_;
    QPushButton* closeButton_;
    QSize preferred_;
};

}  // namespace dsp_panel
