#include "ui/main/Snapshot.h"

#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/DeviceStatusController.h"
#include "ui/controller/EditHistory.h"
#include "ui/controller/PeqController.h"
#include "ui/main/MyApp.h"
#include "ui/main/SnapshotMeasure.h"
#include "ui/measure/MeasureSession.h"
#include "ui/measure/MeasureWindow.h"
#include "ui/peq_page/CommonDialog.h"
#include "ui/peq_page/EqFileFlows.h"
#include "ui/peq_page/ImportPreviewDialog.h"
#include "ui/peq_page/PEQPage.h"
#include "ui/peq_page/PeqGraph.h"
#include "ui/sounds/LibraryCatalog.h"
#include "ui/util/DebugLog.h"
#include "ui/view/PeqGesture.h"
#include "ui/windows/LibraryWindow.h"
#include "ui/windows/ShortcutsWindow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

namespace dsp_panel {
namespace {

// After the connection the device's three downloads still have to arrive.
constexpr int kSettleMs = 2500;

// The pause between a change of size or content and the grab.
constexpr int kLayoutSettleMs = 300;

// Every successful picture ends here. The image format follows from the suffix of `path`, and
// `exit` makes the event loop return with the code that the calling script sees.
void save(QWidget* widget, const QString& path) {
    const bool saved = widget->grab().save(path);
    debugLog((saved ? "snapshot saved to " : "snapshot failed: ") + path.toStdString());
    QCoreApplication::exit(saved ? 0 : 1);
}

// The window with `dialog` drawn over its middle, as a person sees a message over it.
void saveWithDialog(QWidget* window, QWidget* dialog, const QString& path) {
    QImage picture = window->grab().toImage();
    QPainter painter(&picture);
    const QSize room = window->size() - dialog->size();
    painter.drawPixmap(QPoint(room.width() / 2, room.height() / 2), dialog->grab());
    painter.end();
    const bool saved = picture.save(path);
    debugLog((saved ? "snapshot saved to " : "snapshot failed: ") + path.toStdString());
    QCoreApplication::exit(saved ? 0 : 1);
}

// Imports `file` as the user does and saves the preview once it is up (a measurement's: the Measure window once
// its correction is fitted), or the window with the message that refused the file (or fails after the
// deadline).
void snapshotImportPreview(MyApp& app, const QString& file, const QString& path) {
    if (EqFileFlows* flows = app.page()->fileFlows())
        flows->importFile(file);
    const QDeadlineTimer deadline(8000);
    auto* poll = new QTimer(&app);
    poll->setInterval(100);
    QObject::connect(poll, &QTimer::timeout, &app, [&app, poll, path, deadline] {
        ImportPreviewDialog* preview = nullptr;
        for (auto* dialog : app.window()->findChildren<ImportPreviewDialog*>())
            preview = dialog->isVisible() ? dialog : preview;
        CommonDialog* refusal = nullptr;
        for (auto* dialog : app.window()->findChildren<CommonDialog*>())
            refusal = dialog->isVisible() ? dialog : refusal;
        auto* measure = app.findChild<measure_window::MeasureWindow*>();
        if (measure && !(measure->preview() && !measure->session().busy()))
            measure = nullptr;
        if (!preview && !refusal && !measure && !deadline.hasExpired())
            return;
        poll->stop();
        if (measure) {
            // The offscreen screen is smaller than the window pictured over it.
            measure->resize(app.window()->size());
            QTimer::singleShot(kLayoutSettleMs, measure, [measure, path] { save(measure, path); });
        } else if (preview) {
            QTimer::singleShot(kLayoutSettleMs, preview, [preview, path] { save(preview, path); });
        } else if (refusal) {
            QWidget* window = app.window();
            QTimer::singleShot(kLayoutSettleMs, refusal,
                               [window, refusal, path] { saveWithDialog(window, refusal, path); });
        } else {
            debugLog("snapshot failed: no import preview");
            QCoreApplication::exit(1);
        }
    });
    poll->start();
}

// Opens the library window, types `query` into its search once the folder is read and saves the window.
void snapshotLibrary(MyApp& app, const QString& query, const QString& path) {
    LibraryWindow* library = LibraryWindow::open(*app.page(), &app);
    // The offscreen screen is smaller than the window pictured over it.
    library->resize(library->sizeHint());
    auto* poll = new QTimer(library);
    poll->setInterval(100);
    QObject::connect(poll, &QTimer::timeout, library, [library, poll, query, path] {
        if (library->catalog().busy())
            return;
        poll->stop();
        // Typed after the catalogue has stopped being busy, so the search meets the folder's
        // entries.
        library->searchBox()->setText(query);
        QTimer::singleShot(kLayoutSettleMs, library, [library, path] { save(library, path); });
    });
    poll->start();
}

// DSP_PANEL_SNAPSHOT_BANDS ("17:8,18:8:1250", band number:gain[:frequency], comma-separated) sets bands
// as a drag on the graph would.
void applySnapshotBands() {
    auto* peq = ControllerRegistry::shared().find<PeqController>();
    const QStringList bands = qEnvironmentVariable("DSP_PANEL_SNAPSHOT_BANDS").split(u',', Qt::SkipEmptyParts);
    for (const QString& band : bands) {
        const QStringList parts = band.split(u':');
        const int index = parts.value(0).toInt() - 1;
        if (!peq || parts.size() < 2 || index < 0 || index >= static_cast<int>(peq->peqList().size()))
            continue;
        const double freq = parts.size() > 2 ? QLocale::c().toDouble(parts[2]) : peq->peqList()[index]->freq;
        peq->setGainAndFreq(QLocale::c().toDouble(parts[1]), freq, index);
    }
}

// DSP_PANEL_SNAPSHOT_POINTER ("0.6,0.3": shares of the graph's width and height) puts the mouse pointer
// over the graph, so that its readout shows.
void placeSnapshotPointer(MyApp& app) {
    const QStringList shares = qEnvironmentVariable("DSP_PANEL_SNAPSHOT_POINTER").split(u',');
    if (shares.size() != 2)
        return;
    PeqGesture* gesture = app.page()->graph()->gesture();
    const QPointF position(QLocale::c().toDouble(shares[0]) * gesture->width(),
                           QLocale::c().toDouble(shares[1]) * gesture->height());
    QMouseEvent move(QEvent::MouseMove, position, gesture->mapToGlobal(position), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(gesture, &move);
}

void takeSnapshot(MyApp& app, const QString& path) {
    bool isCode = false;
    const int locale = qEnvironmentVariableIntValue("DSP_PANEL_SNAPSHOT_LOCALE", &isCode);
    if (isCode)
        app.onLocaleCall(channel::Value{static_cast<std::int64_t>(locale)});
    QWidget* window = app.window();
    // DSP_PANEL_SNAPSHOT_SIZE ("1280x720", in logical pixels) sets the window's size; 1920x1080 without it.
    const QStringList size = qEnvironmentVariable("DSP_PANEL_SNAPSHOT_SIZE").split(QLatin1Char('x'));
    const int width = size.size() == 2 ? size[0].toInt() : 0;
    const int height = size.size() == 2 ? size[1].toInt() : 0;
    window->resize(width > 0 && height > 0 ? QSize(width, height) : QSize(1920, 1080));
    const QString importFile = qEnvironmentVariable("DSP_PANEL_SNAPSHOT_IMPORT");
    const bool shortcuts = qEnvironmentVariableIntValue("DSP_PANEL_SNAPSHOT_SHORTCUTS") == 1;
    const bool library = qEnvironmentVariableIsSet("DSP_PANEL_SNAPSHOT_LIBRARY");
    const QString query = qEnvironmentVariable("DSP_PANEL_SNAPSHOT_LIBRARY");
    const QString measureState = qEnvironmentVariable("DSP_PANEL_SNAPSHOT_MEASURE");
    applySnapshotBands();
    // Let the layouts settle at the new size before grabbing.
    QTimer::singleShot(kLayoutSettleMs, &app,
                       [&app, window, path, importFile, shortcuts, library, query, measureState] {
                           placeSnapshotPointer(app);
                           if (!measureState.isEmpty()) {
                               snapshotMeasure(app, measureState, path);
                           } else if (library) {
                               snapshotLibrary(app, query, path);
                           } else if (shortcuts) {
                               ShortcutsWindow* list = ShortcutsWindow::open(&app);
                               // The offscreen screen is smaller than the window pictured over it.
                               list->resize(list->sizeHint());
                               QTimer::singleShot(kLayoutSettleMs, list, [list, path] { save(list, path); });
                           } else if (importFile.isEmpty()) {
                               save(window, path);
                           } else {
                               snapshotImportPreview(app, importFile, path);
                           }
                       });
}

}  // namespace

void armSnapshotFromEnvironment(MyApp& app) {
    const QString path = qEnvironmentVariable("DSP_PANEL_SNAPSHOT");
    if (path.isEmpty())
        return;
    bool hasWait = false;
    const int waitMs = qEnvironmentVariableIntValue("DSP_PANEL_SNAPSHOT_WAIT_MS", &hasWait);
    const QDeadlineTimer deadline(hasWait ? waitMs : 8000);
    auto* poll = new QTimer(&app);
    poll->setInterval(100);
    QObject::connect(poll, &QTimer::timeout, &app, [&app, poll, path, deadline] {
        const auto* status = ControllerRegistry::shared().find<DeviceStatusController>();
        const bool connected =
            status && static_cast<ConnectionStatus>(status->record().deviceStatus) == ConnectionStatus::Connected;
        if (!connected && !deadline.hasExpired())
            return;
        poll->stop();
        // DSP_PANEL_SNAPSHOT_PRESET (0 to 17) switches the device to that preset first, as the selector does,
        // and waits for its settings.
        bool hasPreset = false;
        const int preset = qEnvironmentVariableIntValue("DSP_PANEL_SNAPSHOT_PRESET", &hasPreset);
        auto* history = ControllerRegistry::shared().find<EditHistory>();
        QTimer::singleShot(connected ? kSettleMs : 0, &app, [&app, path, connected, hasPreset, preset, history] {
            if (!(connected && hasPreset && history)) {
                takeSnapshot(app, path);
                return;
            }
            history->switchPreset(preset);
            QTimer::singleShot(kSettleMs, &app, [&app, path] { takeSnapshot(app, path); });
        });
    });
    poll->start();
}

}  // namespace dsp_panel
