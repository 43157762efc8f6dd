/*
 * Keeps one table of keys that supplies both the menus' shortcuts and the text of the shortcuts
 * list. buildTable makes the rows, shortcutTable builds them once and hands out the same table
 * afterwards, and menuShortcuts searches it by command. Rows hold pointers to members of S instead
 * of finished strings, so shortcutKeysText and its callers get words in the language in force
 * while the table stays as it was built.
 */
#include "ui/peq_page/KeyboardShortcuts.h"

namespace dsp_panel {
namespace {

QList<QKeySequence> keys(std::initializer_list<QKeySequence> sequences) {
    return QList<QKeySequence>(sequences);
}

// The platform's own bindings come first and the extra ones after them. The order matters because
// the first key of a menu row is the one the menu shows; where the platform binds nothing, the
// first extra key takes that place.
QList<QKeySequence> standard(QKeySequence::StandardKey key, std::initializer_list<QKeySequence> more = {}) {
    QList<QKeySequence> sequences = QKeySequence::keyBindings(key);
    sequences.append(QList<QKeySequence>(more));
    return sequences;
}

// Each row gives area, command, keys, words for input no key names, action and whether the keys
// are opposites. Rows outside the menus carry Command::none, and a menu command should stand in
// one row only, since menuShortcuts stops at the first match.
std::vector<ShortcutRow> buildTable() {
    using enum ShortcutArea;
    using Command = MenuCommand;
    const QKeySequence up(Qt::Key_Up), down(Qt::Key_Down), left(Qt::Key_Left), right(Qt::Key_Right);
    const QKeySequence pageUp(Qt::Key_PageUp), pageDown(Qt::Key_PageDown), home(Qt::Key_Home), end(Qt::Key_End);
    // Return and the keypad's Enter do the same; the window names the key by the word on most keyboards.
    const QKeySequence enter(Qt::Key_Enter), escape(Qt::Key_Escape);
    const QKeySequence shiftUp(Qt::SHIFT | Qt::Key_Up), shiftDown(Qt::SHIFT | Qt::Key_Down);
    const QKeySequence shiftLeft(Qt::SHIFT | Qt::Key_Left), shiftRight(Qt::SHIFT | Qt::Key_Right);
    // In a row marked as opposites the keys must stand in pairs, one direction then the other,
    // because shortcutKeysText joins them by position. {pageUp, pageDown, shiftUp, shiftDown}
    // gives two pairs; {pageUp, shiftUp, pageDown, shiftDown} would join two keys that do the
    // same.
    return {
        // The older Ctrl+I and Ctrl+E stay for those used to them.
        {menus, Command::importFile, standard(QKeySequence::Open, {QKeySequence(Qt::CTRL | Qt::Key_I)}), nullptr,
         &S::key_import, false},
        {menus, Command::exportFile, standard(QKeySequence::Save, {QKeySequence(Qt::CTRL | Qt::Key_E)}), nullptr,
         &S::key_export, false},
        {menus, Command::library, standard(QKeySequence::Find), nullptr, &S::key_library, false},
        // Not every desktop binds QKeySequence::SaveAs.
        {menus, Command::saveToLibrary, keys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}), nullptr,
         &S::key_save_to_library, false},
        {menus, Command::measure, keys({QKeySequence(Qt::CTRL | Qt::Key_M)}), nullptr, &S::key_measure, false},
        // The desktops' Undo adds keys no usual keyboard has (F14, the Sun keyboard's, on X11): "Ctrl+Z, F14"
        // in the list and the menu would only puzzle.
        {menus, Command::undo, keys({QKeySequence(Qt::CTRL | Qt::Key_Z)}), nullptr, &S::edit_undo, false},
        {menus, Command::redo,
         keys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}), nullptr,
         &S::edit_redo, false},
        {menus, Command::ab, keys({QKeySequence(Qt::CTRL | Qt::Key_B)}), nullptr, &S::edit_ab_switch, false},
        {menus, Command::shortcuts, standard(QKeySequence::HelpContents), nullptr, &S::menu_shortcuts, false},
        // Not every desktop binds QKeySequence::Quit.
        {menus, Command::quit, keys({QKeySequence(Qt::CTRL | Qt::Key_Q)}), nullptr, &S::menu_quit, false},

        {bandStrip, Command::none, keys({left, right}), nullptr, &S::key_strip_bands, true},
        {bandStrip, Command::none, keys({up, down}), nullptr, &S::key_strip_parts, true},
        {bandStrip, Command::none, keys({QKeySequence(Qt::Key_Space), enter}), nullptr, &S::key_strip_type, false},
        {bandStrip, Command::none, keys({QKeySequence(Qt::Key_P), QKeySequence(Qt::Key_L), QKeySequence(Qt::Key_H)}),
         nullptr, &S::key_strip_type_letters, false},
        {bandStrip, Command::none, keys({pageUp, pageDown}), nullptr, &S::key_ten_rungs, true},
        {bandStrip, Command::none, keys({home, end}), nullptr, &S::key_ladder_ends, true},
        {bandStrip, Command::none, keys({enter}), &S::key_typed_characters, &S::key_start_edit, false},

        {graph, Command::none, keys({left, right}), nullptr, &S::key_graph_freq, true},
        {graph, Command::none, keys({shiftLeft, shiftRight}), nullptr, &S::key_graph_freq_ten, true},
        {graph, Command::none, keys({up, down}), nullptr, &S::key_graph_gain, true},
        {graph, Command::none, keys({pageUp, pageDown, shiftUp, shiftDown}), nullptr, &S::key_graph_gain_ten, true},
        {graph, Command::none, keys({QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Minus)}), nullptr,
         &S::key_graph_q, true},
        {graph, Command::none, keys({QKeySequence(Qt::Key_BracketRight), QKeySequence(Qt::Key_BracketLeft)}), nullptr,
         &S::key_graph_band, true},
        {graph, Command::none, {}, &S::key_wheel_over_point, &S::key_graph_wheel, false},

        {numberFields, Command::none, keys({up, down}), nullptr, &S::key_one_rung, true},
        {numberFields, Command::none, keys({pageUp, pageDown, shiftUp, shiftDown}), nullptr, &S::key_ten_rungs, true},
        {numberFields, Command::none, keys({home, end}), nullptr, &S::key_ladder_ends, true},
        {numberFields, Command::none, keys({enter}), nullptr, &S::key_commit, false},
        {numberFields, Command::none, keys({escape}), nullptr, &S::key_revert, false},
    };
}

}  // namespace

// The returned reference stays valid until the program ends, and a change of language needs no
// rebuild because the rows hold no translated text.
const std::vector<ShortcutRow>& shortcutTable() {
    // Built on first use: the standard keys are the platform theme's, known once the application runs.
    static const std::vector<ShortcutRow> table = buildTable();
    return table;
}

QList<QKeySequence> menuShortcuts(MenuCommand command) {
    // The guard is needed because many rows carry `none`: the search would otherwise return the
    // keys of the first of them, Left and Right of the band strip.
    if (command == MenuCommand::none)
        return {};
    for (const ShortcutRow& row : shortcutTable()) {
        if (row.command == command)
            return row.keys;
    }
    // A command without a row has no keys; callers get an empty list, not an error.
    return {};
}

QString shortcutAreaTitle(ShortcutArea area) {
    const S& s = S::of();
    // There is no default case, so a compiler that checks switches over enums can point out an
    // area added without a title.
    switch (area) {
    case ShortcutArea::menus:
        return s.shortcuts_menus();
    case ShortcutArea::bandStrip:
        return s.shortcuts_band_strip();
    case ShortcutArea::graph:
        return s.shortcuts_graph();
    case ShortcutArea::numberFields:
        return s.shortcuts_fields();
    }
    return {};
}

// Builds the parts in order, words first and keys after them, and joins them with commas. A row
// without keys, such as the wheel's, gives its words alone, and a row with both gives for example
// the words followed by Enter.
QString shortcutKeysText(const ShortcutRow& row) {
    QStringList parts;
    if (row.inputWords)
        parts.append((S::of().*row.inputWords)());
    // Opposites come in pairs: "PgUp / PgDown, Shift+Up / Shift+Down".
    for (qsizetype i = 0; i < row.keys.size(); ++i) {
        // NativeText spells the key as the platform does, so the result is for display and not for
        // storing or parsing. Pairing goes by the key's own index, so leading words do not shift
        // it; at an odd index the key before it has already been appended, and last() is that key.
        const QString key = row.keys[i].toString(QKeySequence::NativeText);
        if (row.opposites && i % 2 == 1)
            parts.last() += QStringLiteral(" / ") + key;
        else
            parts.append(key);
    }
    return parts.join(QStringLiteral(", "));
}

}  // namespace dsp_panel
