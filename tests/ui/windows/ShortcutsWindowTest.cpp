// Help > Keyboard shortcuts on the whole panel: the rows of the shortcut table in the language in force,
// and a window that leaves the panel usable and closes with Escape.
#include "ui/windows/ShortcutsWindow.h"
#include "tests/support/ScaledControls.h"
#include "tests/ui/peq_page/PanelFixture.h"
#include "ui/controller/PeqController.h"
#include "ui/peq_page/EqBottomGreyButton.h"
#include "ui/peq_page/KeyboardShortcuts.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gmock/gmock.h>

namespace dsp_panel {
namespace {

using ::testing::Contains;

// The two helpers turn the window's tree and the shortcut table into the same flat list of
// strings, so one comparison covers the texts, their order and their number.
class ShortcutsWindowTest : public testing::PanelFixture {
protected:
    // The window's list as shown: "title" for a section, "keys | action" for a row.
    static std::vector<std::string> shownRows(const ShortcutsWindow& window) {
        std::vector<std::string> rows;
        const QTreeWidget* list = window.list();
        // The tree has two levels: sections at the top, and their shortcuts as children with the
        // keys in column 0 and the action in column 1.
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* section = list->topLevelItem(i);
            rows.push_back(section->text(0).toStdString());
            for (int j = 0; j < section->childCount(); ++j)
                rows.push_back(
                    (section->child(j)->text(0) + QStringLiteral(" | ") + section->child(j)->text(1)).toStdString());
        }
        return rows;
    }
    // The same rows read from the table in the language in force.
    static std::vector<std::string> tableRows() {
        std::vector<std::string> rows;
        // The area starts unset, so the first row always brings its title. After that a title is
        // added when the area changes: rows of areas A, A, B give title A, two rows, title B, one
        // row. This relies on rows of one area standing together in the table.
        std::optional<ShortcutArea> area;
        for (const ShortcutRow& row : shortcutTable()) {
            if (row.area != area) {
                area = row.area;
                rows.push_back(shortcutAreaTitle(row.area).toStdString());
            }
            // row.action points to a member function of the text table, called on whatever S::of()
            // returns at this moment. The rows must therefore be built after the language has been
            // switched.
            rows.push_back((shortcutKeysText(row) + QStringLiteral(" | ") + (S::of().*row.action)()).toStdString());
        }
        return rows;
    }
};

TEST_F(ShortcutsWindowTest, ListsTheWholeTableInEachLanguageAndFollowsASwitchWhileOpen) {
    // The window and tableRows() share a source, so a wrong text in the table would pass that
    // comparison. The rows spelled out here check the wording and key names independently.
    const struct {
        const char* name;
        std::int64_t locale;  // the host's code: 1 Chinese, 2 English
        const char* title;
        std::vector<const char*> rows;  // some rows as a reader sees them
    } cases[] = {
        {"English",
         2,
         "Keyboard shortcuts",
         {"Menus (anywhere in the window)", "Ctrl+O, Ctrl+I | Import settings or an EQ file",
          "Ctrl+S, Ctrl+E | Export the settings to a file", "Ctrl+Z | Undo", "Ctrl+Shift+Z, Ctrl+Y | Redo",
          "Ctrl+B | A/B switch", "F1 | Keyboard shortcuts", "Left / Right | Previous / next band",
          "PgUp / PgDown | Ten steps up / down", "0-9, minus, point, Enter | Start typing a value",
          "+ / - | Raise / lower its Q one step", "] / [ | Select the next / previous band",
          "Mouse wheel over a point | Change that point's gain", "Esc | Go back to the value before typing",
          "P, L, H | On the type: peaking, low shelf, high shelf",
          "Shift+Left / Shift+Right | Move it ten steps down / up in frequency",
          "PgUp / PgDown, Shift+Up / Shift+Down | Ten steps up / down"}},
        {"Chinese",
         1,
         "键盘快捷键",
         {"菜单（在窗口内任意位置）", "Ctrl+O, Ctrl+I | 导入设置或 EQ 文件", "Ctrl+S, Ctrl+E | 将设置导出到文件",
          // Qt's own table names the keys in Chinese.
          "左方向 / 右方向 | 上一个 / 下一个频段", "0-9、负号、小数点, 回车 | 开始输入数值",
          "在点上滚动鼠标滚轮 | 改变该点的增益", "Esc | 恢复输入前的数值", "P, L, H | 在类型上：峰值、低架、高架"}},
    };
    // The window is opened once, before the loop, so each case changes the language under a window
    // that is already open. The QPointer turns null if the window is deleted.
    QPointer<ShortcutsWindow> window = ShortcutsWindow::open(app.get());
    for (const auto& c : cases) {
        hostSendsLocale(channel::Value{c.locale});
        // A language switch must update the window and not close it; this also guards the uses of
        // the pointer below.
        ASSERT_TRUE(window) << c.name;
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.title)) << c.name;
        const std::vector<std::string> shown = shownRows(*window);
        EXPECT_EQ(shown, tableRows()) << c.name;
        for (const char* row : c.rows)
            EXPECT_THAT(shown, Contains(std::string(row))) << c.name;
        EXPECT_EQ(window->closeButton()->text(), QString::fromUtf8(c.locale == 1 ? "关闭" : "Close")) << c.name;
    }
}

TEST_F(ShortcutsWindowTest, LeavesThePanelUsableAndEscapeClosesIt) {
    QPointer<ShortcutsWindow> window = ShortcutsWindow::open(app.get());
    testsupport::drainEvents();
    ASSERT_TRUE(window->isVisible());
    // The first check is about this window, the second about the whole application: no other modal
    // widget may block the panel either.
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Opening again must return the same object, so there is never a second copy beside the first.
    EXPECT_EQ(ShortcutsWindow::open(app.get()), window.data()) << "a second Help > Keyboard shortcuts raises it";

    // The click goes to the page behind while the window is still open, and the controller's state
    // shows that it had its effect.
    QTest::mouseClick(page().bypassButton(), Qt::LeftButton);
    EXPECT_TRUE(controller<PeqController>().isBypassed()) << "the panel behind the window still takes clicks";

    QTest::keyClick(window.data(), Qt::Key_Escape);
    testsupport::drainEvents();
    // Closing may delete the window or just hide it, and either counts. The null test comes first
    // so that a deleted window is not asked whether it is visible.
    EXPECT_TRUE(window.isNull() || !window->isVisible());
}

// The host's menus set their keys from the table; the desktop's own Open and Save come first.
TEST_F(ShortcutsWindowTest, MenuKeysAreTheDesktopsOpenAndSaveFirst) {
    // The lists are compared in order, so the desktop's key must come before the extra one: Qt
    // takes the first of an action's shortcuts as its primary one. The library command takes all
    // the platform's bindings for Find, whose number can vary, and a command without a menu item
    // has no keys.
    const struct {
        const char* name;
        MenuCommand command;
        QList<QKeySequence> keys;
    } cases[] = {
        {"import", MenuCommand::importFile, {QKeySequence(QKeySequence::Open), QKeySequence(Qt::CTRL | Qt::Key_I)}},
        {"export", MenuCommand::exportFile, {QKeySequence(QKeySequence::Save), QKeySequence(Qt::CTRL | Qt::Key_E)}},
        {"A/B", MenuCommand::ab, {QKeySequence(Qt::CTRL | Qt::Key_B)}},
        {"library", MenuCommand::library, QKeySequence::keyBindings(QKeySequence::Find)},
        {"save to library", MenuCommand::saveToLibrary, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}},
        {"quit", MenuCommand::quit, {QKeySequence(Qt::CTRL | Qt::Key_Q)}},
        {"no menu item", MenuCommand::none, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(menuShortcuts(c.command), c.keys) << c.name;
    // These tie the desktop's standard keys to Ctrl+O, Ctrl+S and Ctrl+F. The rows spelled out in
    // the language test, such as "Ctrl+O, Ctrl+I", hold only where this is so.
    EXPECT_EQ(QKeySequence(QKeySequence::Open), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(QKeySequence(QKeySequence::Save), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(QKeySequence(QKeySequence::Find), QKeySequence(Qt::CTRL | Qt::Key_F));
}

// Its controls grow with the design's scale, not only their text.
TEST_F(ShortcutsWindowTest, ControlsGrowWithTheScaleNotOnlyTheirText) {
    QPointer<ShortcutsWindow> window = ShortcutsWindow::open(app.get());
    testsupport::expectControlsGrowWithTheScale(*app, *window, {{"button", window->closeButton()}}, 2);
    window->close();
}

}  // namespace
}  // namespace dsp_panel
