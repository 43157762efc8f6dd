#pragma once

#include "channel/BinaryMessenger.h"
#include "ui/controller/BaseController.h"
#include "ui/controller/EditGate.h"
#include "ui/controller/EditHistory.h"
#include "ui/model/StatusModels.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;

namespace dsp_panel {

class ControllerRegistry;
class CustomPopupMenu;
class DeviceStatusController;
class DimOverlay;
class EqBottomGreyButton;
class EqFileFlows;
class LevelPanel;
class PeqController;
class PeqGraph;
class PresetsController;

// The panel's main screen: the dynamics column and the band editors above, the equaliser graph below,
// with the connection button, preset selector, save menu, import, export, reset and bypass buttons.
// Creates and registers the seven controllers, shows the device-not-found dialog when the host reports
// no device, and hands a dropped .xml, .txt or .csv file to the file flows to import.
class PEQPage : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kConnectStatusChannel = "com.tarn.dsp.update_connect_status";

    PEQPage(ControllerRegistry& registry, channel::BinaryMessenger& messenger, QWidget* parent = nullptr);
    ~PEQPage() override;

    // The preset selector's entries (index = preset number) and the save menu's, in the current locale.
    static QStringList presetEntries();
    static QStringList saveEntries();
    // The preset selector's label for preset number `presets`.
    static QString presetLabel(int index);
    // The connection button's text for a device status.
    static QString connectText(std::int64_t status);
    // The status line's text for what the link is doing; empty while unknown.
    static QString linkText(const LinkStatus& status);

    ControllerRegistry& registry() const { return registry_; }
    channel::BinaryMessenger& messenger() const { return messenger_; }

    // The export and import flows that the import and export buttons and a drop start; none until the
    // panel's root sets them (tests put fakes here).
    void setFileFlows(std::unique_ptr<EqFileFlows> flows);
    EqFileFlows* fileFlows() const { return flows_.get(); }

    QPushButton* connectButton() const { return connect_; }
    CustomPopupMenu* presetSelector() const { return presetSelector_; }
    CustomPopupMenu* saveMenu() const { return saveMenu_; }
    EqBottomGreyButton* importButton() const { return import_; }
    EqBottomGreyButton* exportButton() const { return export_; }
    EqBottomGreyButton* resetButton() const { return reset_; }
    EqBottomGreyButton* bypassButton() const { return bypass_; }
    EqBottomGreyButton* abButton() const { return ab_; }
    PeqGraph* graph() const { return graph_; }
    // The short message of the bottom bar ("Saved to Custom2"); hidden again after a few seconds.
    QLabel* notice() const { return notice_; }
    // What the link is doing ("Connected to Z83 on /dev/ttyUSB0"), left of the connection button.
    QLabel* statusLine() const { return statusLine_; }
    // The volume, the EQ's peak and the clipping warning.
    LevelPanel* levelPanel() const { return levelPanel_; }
    // Shown after a reconnect found the device's sound different from the panel's.
    QWidget* differBar() const { return differBar_; }
    QPushButton* keepDeviceButton() const { return keepDevice_; }
    QPushButton* restoreMineButton() const { return restoreMine_; }
    // Veils over the band editors (while bypassed or disconnected) and the dynamics column (while
    // disconnected).
    DimOverlay* bandDim() const { return bandDim_; }
    DimOverlay* dynamicsDim() const { return dynamicsDim_; }

    static constexpr int kNoticeMilliseconds = 4000;
    // Says `text` in the notice line for kNoticeMilliseconds: how a step went that needs no answer (a save,
    // an export, an import). `detail` is the line's tooltip meanwhile (an exported file's whole path).
    void showNotice(const QString& text, const QString& detail = {});

protected:
    void customEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* buildEditorArea();
    QWidget* buildBandBox();
    QWidget* buildBottomBar();
    QWidget* buildDynamicsColumn();
    QWidget* fixedGap(QWidget* parent, double designPx);
    void retranslate();
    void applyScale();
    void styleDifferButtons();
    void refreshConnectButton();
    void refreshStatusLine();
    void refreshDifferBar();
    void onConnectClicked();
    void onEditRefused(EditGate::Reason reason);
    void refreshPresetSelector();
    void refreshBypassButton();
    void refreshDimming();
    void askToSavePreset(int position);
    // The A/B button and the host's Edit menu follow the history.
    void refreshEditState();
    void onConnectStatus(const channel::Value& message);

    ControllerRegistry& registry_;
    channel::BinaryMessenger& messenger_;
    PeqController& peq_;
    PresetsController& presets_;
    DeviceStatusController& deviceStatus_;
    EditHistory& history_;
    std::unique_ptr<EqFileFlows> flows_;

    QWidget* dynamicsColumn_ = nullptr;
    QWidget* header_ = nullptr;
    QPushButton* connect_ = nullptr;
    QLabel* statusLine_ = nullptr;
    LevelPanel* levelPanel_ = nullptr;
    QWidget* differBar_ = nullptr;
    QLabel* differText_ = nullptr;
    QPushButton* keepDevice_ = nullptr;
    QPushButton* restoreMine_ = nullptr;
    QList<QLabel*> rowLabels_;
    QWidget* labelColumn_ = nullptr;
    // Spacers of a fixed number of design pixels, resized on every rebuild.
    std::vector<std::pair<QWidget*, double>> fixedGaps_;
    CustomPopupMenu* presetSelector_ = nullptr;
    CustomPopupMenu* saveMenu_ = nullptr;
    EqBottomGreyButton* import_ = nullptr;
    EqBottomGreyButton* export_ = nullptr;
    EqBottomGreyButton* reset_ = nullptr;
    EqBottomGreyButton* bypass_ = nullptr;
    EqBottomGreyButton* ab_ = nullptr;
    EditHistory::Slot shownSlot_ = EditHistory::Slot::none;
    PeqGraph* graph_ = nullptr;
    QLabel* notice_ = nullptr;
    QTimer noticeTimer_;
    DimOverlay* bandDim_ = nullptr;
    DimOverlay* dynamicsDim_ = nullptr;
    std::vector<BaseController::Subscription> subscriptions_;
    channel::HandlerRegistration connectStatus_;
};

}  // namespace dsp_panel
