/*
 * Builds the main window around the panel and keeps its menus, title, menu text size and stored
 * geometry up to date. The constructor swaps the form's placeholder for the panel, then gives the
 * menu items their keys, texts and the panel windows they open. Texts are set again when the panel
 * reports a change, from state kept here such as the connected port and the modified preset.
 * Resizing leads to scaleMenus, which fits the menu font to the window. Geometry is restored and
 * stored only once keepGeometryIn has supplied the settings.
 */
#include "host/shell/MainWindow.h"

#include <utility>

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFontInfo>
#include <QKeySequence>
#include <QMenuBar>
#include <QMessageBox>
#include <QResizeEvent>
#include <QScreen>
#include <QSettings>

#include "host/shell/DeferredIconStyle.h"
#include "host/shell/WindowTitle.h"
#include "ui/DspPanel.h"
#include "ui_MainWindow.h"

namespace z83 {

namespace {
constexpr const char* kGeometryKey = "window/geometry";
}

MainWindow::MainWindow(channel::BinaryMessenger& uiEnd, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::MainWindow>()) {
    // Has to precede setupUi, which makes the menu bar.
    DeferredIconStyle::install();
    ui_->setupUi(this);
    dsp_panel::applyDarkTheme(*menuBar());
    // QFontInfo gives the size in pixels even for a font set in points, for which QFont::pixelSize
    // returns -1. It is read before any scaling, so scaleMenus always starts from the unscaled
    // size.
    menuFloorPx_ = QFontInfo(menuBar()->font()).pixelSize();
    // The panel replaces the placeholder content; the window keeps the size the description gives.
    const QRect frame = geometry();
    // takeCentralWidget passes ownership to the caller, hence the delete.
    QWidget* placeholder = takeCentralWidget();
    delete placeholder;
    panel_ = dsp_panel::createRootView(uiEnd, this);
    setCentralWidget(panel_);
    setGeometry(frame);
    fitToScreen();

    auto* presetGroup = new QActionGroup(this);
    // At most one preset is checked, and none may be: a strictly exclusive group would refuse to
    // uncheck its current item, which markPreset does when no item matches.
    presetGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* item : presetsMenu()->actions()) {
        item->setCheckable(true);
        presetGroup->addAction(item);
    }
    // The keys come from the table that Help > Keyboard shortcuts lists, so the two always agree.
    using dsp_panel::MenuCommand;
    for (const auto& [item, command] :
         {std::pair{ui_->actionImport, MenuCommand::importFile}, std::pair{ui_->actionExport, MenuCommand::exportFile},
          std::pair{ui_->actionLibrary, MenuCommand::library},
          std::pair{ui_->actionSaveToLibrary, MenuCommand::saveToLibrary},
          std::pair{ui_->actionMeasure, MenuCommand::measure}, std::pair{ui_->actionUndo, MenuCommand::undo},
          std::pair{ui_->actionRedo, MenuCommand::redo}, std::pair{ui_->actionAB, MenuCommand::ab},
          std::pair{ui_->actionShortcuts, MenuCommand::shortcuts}, std::pair{ui_->actionQuit, MenuCommand::quit}})
        item->setShortcuts(dsp_panel::menuShortcuts(command));
    retranslateMenus();
    dsp_panel::onTextsChanged(panel_, this, [this] { retranslateMenus(); });
    connect(ui_->actionAbout, &QAction::triggered, this, &MainWindow::showAbout);
    connect(ui_->actionShortcuts, &QAction::triggered, this, &MainWindow::showShortcuts);
    connect(ui_->actionLibrary, &QAction::triggered, this, &MainWindow::showLibrary);
    connect(ui_->actionSaveToLibrary, &QAction::triggered, this, [this] { dsp_panel::saveSoundToLibrary(panel_); });
    connect(ui_->actionMeasure, &QAction::triggered, this, [this] { dsp_panel::showMeasureWindow(panel_); });
    connect(ui_->actionHistory, &QAction::triggered, this, &MainWindow::showHistory);
    scaleMenus();
}

MainWindow::~MainWindow() = default;

void MainWindow::setMeasureOpening(std::function<void()> opening) {
    dsp_panel::setMeasureWindowOpening(panel_, std::move(opening));
}

// The getters from here to abAction lend objects that belong to the window. The constructor
// connects no handler to export, import, quit, undo, redo, A/B, backup or restore; those are left
// to the caller.
QMenu* MainWindow::languageMenu() const {
    return ui_->menuLanguage;
}
QMenu* MainWindow::presetsMenu() const {
    return ui_->menuPresets;
}
QAction* MainWindow::exportAction() const {
    return ui_->actionExport;
}
QAction* MainWindow::importAction() const {
    return ui_->actionImport;
}
QAction* MainWindow::libraryAction() const {
    return ui_->actionLibrary;
}
QAction* MainWindow::saveToLibraryAction() const {
    return ui_->actionSaveToLibrary;
}
QAction* MainWindow::measureAction() const {
    return ui_->actionMeasure;
}
QAction* MainWindow::quitAction() const {
    return ui_->actionQuit;
}
QAction* MainWindow::backUpDeviceAction() const {
    return ui_->actionBackUpDevice;
}
QAction* MainWindow::restoreDeviceAction() const {
    return ui_->actionRestoreDevice;
}
QAction* MainWindow::aboutAction() const {
    return ui_->actionAbout;
}
QAction* MainWindow::shortcutsAction() const {
    return ui_->actionShortcuts;
}
QAction* MainWindow::historyAction() const {
    return ui_->actionHistory;
}
QAction* MainWindow::undoAction() const {
    return ui_->actionUndo;
}
QAction* MainWindow::redoAction() const {
    return ui_->actionRedo;
}
QAction* MainWindow::abAction() const {
    return ui_->actionAB;
}

void MainWindow::retranslateMenus() {
    const dsp_panel::HostMenuTexts texts = dsp_panel::hostMenuTexts();
    ui_->menuFile->setTitle(texts.file);
    ui_->menuPresets->setTitle(texts.presets);
    ui_->menuLanguage->setTitle(texts.language);
    ui_->actionExport->setText(texts.exportItem);
    ui_->actionImport->setText(texts.importItem);
    ui_->actionLibrary->setText(texts.libraryItem);
    ui_->actionSaveToLibrary->setText(texts.saveToLibraryItem);
    ui_->actionMeasure->setText(texts.measureItem);
    ui_->actionBackUpDevice->setText(texts.backupItem);
    ui_->actionRestoreDevice->setText(texts.restoreItem);
    ui_->actionQuit->setText(texts.quit);
    ui_->actionFollowSystem->setText(texts.followSystem);
    ui_->menuEdit->setTitle(texts.edit);
    ui_->menuHelp->setTitle(texts.help);
    ui_->actionAbout->setText(texts.about);
    ui_->actionShortcuts->setText(texts.shortcuts);
    ui_->actionHistory->setText(texts.history);
    showTitle(texts);
    for (QAction* item : presetsMenu()->actions()) {
        // Items without a usable tag, or with one beyond the list of names, keep the text they
        // have.
        const int tag = tagOf(item);
        // "R&B" is a name, not a mnemonic: a lone '&' would underline the B.
        if (tag < 0 || tag >= texts.presetNames.size())
            continue;
        // The '&' is doubled after the name has gone into the "modified" pattern, so the pattern's
        // own text is covered too: "R&B" is stored as "R&&B" and shown as "R&B".
        const QString name =
            tag == modifiedPreset_ ? texts.presetModified.arg(texts.presetNames[tag]) : texts.presetNames[tag];
        item->setText(QString(name).replace(u'&', QLatin1String("&&")));
    }
}

// Rebuilds the texts, since the old item must lose its mark as the new one gains it. The same
// number again changes nothing, and a number outside the list of names leaves no item marked.
void MainWindow::markModifiedPreset(int preset) {
    if (std::exchange(modifiedPreset_, preset) != preset)
        retranslateMenus();
}

// Visits every item, so a number that no item carries clears the mark. setChecked emits toggled
// but not triggered, so marking a preset is not taken for a click on it.
void MainWindow::markPreset(int preset) {
    for (QAction* item : presetsMenu()->actions())
        item->setChecked(tagOf(item) == preset);
}

int MainWindow::markedPreset() const {
    for (QAction* item : presetsMenu()->actions())
        if (item->isChecked())
            return tagOf(item);
    return -1;
}

// Without the check, a missing or non-numeric tag would read as 0 and pass for the preset numbered
// 0; it gives -1 instead.
int MainWindow::tagOf(const QAction* item) {
    bool ok = false;
    const int tag = item->property("tag").toInt(&ok);
    return ok ? tag : -1;
}

void MainWindow::showConnection(const std::optional<std::string>& connectedPort) {
    // Kept because a change of language builds the title again without a new connection report.
    connectedPort_ = connectedPort;
    showTitle(dsp_panel::hostMenuTexts());
}

void MainWindow::showTitle(const dsp_panel::HostMenuTexts& texts) {
    setWindowTitle(windowTitleFor(connectedPort_, simulatorPort_, {texts.simulator, texts.deviceOnPort}));
}

void MainWindow::keepGeometryIn(QSettings& settings) {
    // Only the address is kept, so the settings must outlive the last call to storeGeometry.
    geometrySettings_ = &settings;
    // File > Quit ends the application without closing the window first.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::storeGeometry, Qt::UniqueConnection);
    // Empty when nothing has been stored yet; the window then keeps its present size and place.
    const QByteArray geometry = settings.value(kGeometryKey).toByteArray();
    // Qt moves a window that would come back outside every screen (a monitor since unplugged) onto one.
    if (!geometry.isEmpty()) {
        restoreGeometry(geometry);
        // A window kept on a larger screen than this one comes back at a size this one has room for.
        fitToScreen();
    }
}

void MainWindow::fitToScreen() {
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The window manager's frame, once it has framed the window; nothing before that.
    const QSize frame = frameGeometry().size() - geometry().size();
    // With 1280x720 available and a frame that adds 2x30, the room is 1278x690, and a 1400x900
    // window shrinks to that. The lower bound of 1x1 keeps the size valid when the frame leaves no
    // room.
    const QSize room = (available.size() - frame).expandedTo(QSize(1, 1));
    // The minimum comes down first, because resize does not go below it.
    setMinimumSize(minimumSize().boundedTo(room));
    resize(size().boundedTo(room));
    // A window already inside the available area stays where it is. Otherwise it is centred by its
    // outer size, as move places the frame's corner: 1000 wide on 1280 available starts 140 from
    // the left edge.
    if (!available.contains(frameGeometry())) {
        const QSize outer = size() + frame;
        move(available.left() + (available.width() - outer.width()) / 2,
             available.top() + (available.height() - outer.height()) / 2);
    }
}

void MainWindow::storeGeometry() {
    // Without keepGeometryIn there is nowhere to store, and closing works as usual.
    if (!geometrySettings_)
        return;
    geometrySettings_->setValue(kGeometryKey, saveGeometry());
    // Writes at once, since the application may be about to end.
    geometrySettings_->sync();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    storeGeometry();
    QMainWindow::closeEvent(event);
}

void MainWindow::showAbout() {
    const dsp_panel::HostMenuTexts texts = dsp_panel::hostMenuTexts();
    // The pattern takes the program's version, its licence and the version of the Qt library in
    // use at run time, in that order.
    QMessageBox::about(
        this, texts.about,
        texts.aboutText.arg(QStringLiteral(Z83_VERSION), QStringLiteral(Z83_LICENSE), QString::fromLatin1(qVersion())));
}

void MainWindow::showShortcuts() {
    dsp_panel::showShortcutsWindow(panel_);
}

void MainWindow::showLibrary() {
    dsp_panel::showLibraryWindow(panel_);
}

void MainWindow::showHistory() {
    dsp_panel::showHistoryWindow(panel_);
}

bool MainWindow::event(QEvent* event) {
    // Polished just before it is first shown and laid out: the bar takes its text size for the window's size
    // then, so the panel is laid out and scaled once under a bar of its final height instead of again when the
    // resize that follows the show grows the bar.
    if (event->type() == QEvent::Polish)
        scaleMenus();
    return QMainWindow::event(event);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Runs after the base class, when size() is already the new one. A changed font may alter the
    // bar's height but not the window's size, so this does not feed itself.
    scaleMenus();
}

void MainWindow::scaleMenus() {
    const int pixels = dsp_panel::menuTextPixels(size(), menuFloorPx_);
    // The new size is stored before any font is set, so the many resize steps that give the same
    // pixel size end here.
    if (std::exchange(menuTextPx_, pixels) == pixels)
        return;
    // Starts from the bar's own font, so that only the size changes and the family and weight
    // stay.
    QFont font = menuBar()->font();
    font.setPixelSize(pixels);
    menuBar()->setFont(font);
    // A menu opens as a window of its own and does not take the bar's font.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        menu->setFont(font);
}

}  // namespace z83
