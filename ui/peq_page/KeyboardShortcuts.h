#pragma once

#include "ui/generated/intl/S.h"

#include <QKeySequence>
#include <QList>
#include <QString>

#include <vector>

namespace dsp_panel {

// Where a key works: the host's menus answer anywhere in the window, the others where the focus is.
enum class ShortcutArea { menus, bandStrip, graph, numberFields };

// The host's menu item whose keys a row gives, so the menus take their keys from this table and the
// shortcuts window can never list keys the menus do not have.
enum class MenuCommand {
    none,
    importFile,
    exportFile,
    library,
    saveToLibrary,
    measure,
    quit,
    undo,
    redo,
    ab,
    shortcuts
};

struct ShortcutRow {
    ShortcutArea area;
    MenuCommand command;
    QList<QKeySequence> keys;
    // Words for what no key sequence names ("0-9, minus, point", the wheel); null when `keys` say it all.
    QString (S::*inputWords)() const;
    QString (S::*action)() const;
    // "Left / Right" does the action one way each; otherwise any of the keys does the whole action.
    bool opposites;
};

// Every key of the window, the menus' first, in the order the shortcuts window lists them.
const std::vector<ShortcutRow>& shortcutTable();

// The keys of a menu item, the first being the one the menu shows.
QList<QKeySequence> menuShortcuts(MenuCommand command);

// The title of an area's section in the language in force.
QString shortcutAreaTitle(ShortcutArea area);
// A row's keys as the shortcuts window shows them ("Ctrl+O, Ctrl+I", "Left / Right").
QString shortcutKeysText(const ShortcutRow& row);

}  // namespace dsp_panel
