#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QMenu;

namespace dsp_panel {

// A grey labelled box; a click anywhere on it opens a menu of entries, and choosing one reports its
// position in the list.
class CustomPopupMenu : public QWidget {
    Q_OBJECT
public:
    using OnChoose = std::function<void(int index)>;

    CustomPopupMenu(QString label, QStringList entries, OnChoose onChoose, QWidget* parent = nullptr);

    QString label() const;
    void setLabel(const QString& label);
    const QStringList& entries() const { return entries_; }
    void setEntries(const QStringList& entries);
    // The menu of the entries, made when first opened or asked for: a page holds two that mostly stay closed.
    QMenu* menu();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // Space, Enter and Down open the menu, as a click does.
    void keyPressEvent(QKeyEvent* event) override;
    void customEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildMenu();
    void styleMenu();
    void openMenu();
    void applyScale();

    QLabel* label_;
    QMenu* menu_ = nullptr;
    QStringList entries_;
    OnChoose onChoose_;
};

}  // namespace dsp_panel
