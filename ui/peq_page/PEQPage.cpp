/*
 * Builds the equaliser page and keeps it in step with its controllers. The build methods create
 * the widgets mostly without texts or sizes; applyScale and retranslate supply those, at the end
 * of construction and again on a rebuild event. After that, notifications from the controllers run
 * the refresh methods, which read the current records again. User actions go the other way, to the
 * controllers, the history or flows_, and changes that belong together are grouped into one step
 * of the history. Connection problems arrive separately through a message channel and open
 * dialogs.
 */
#include "ui/peq_page/PEQPage.h"

#include "channel/BasicMessageChannel.h"
#include "device/DeviceFacts.h"
#include "ui/controller/CompressorController.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/Controllers.h"
#include "ui/controller/DeviceStatusController.h"
#include "ui/controller/DrcdreController.h"
#include "ui/controller/EditHistory.h"
#include "ui/controller/LimiterController.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/PresetsController.h"
#include "ui/generated/intl/S.h"
#include "ui/model/JsonDecode.h"
#include "ui/model/StatusModels.h"
#include "ui/peq_page/CommonDialog.h"
#include "ui/peq_page/CustomPopupMenu.h"
#include "ui/peq_page/DimOverlay.h"
#include "ui/peq_page/EditMenu.h"
#include "ui/peq_page/EqBottomGreyButton.h"
#include "ui/peq_page/EqFileFlows.h"
#include "ui/peq_page/LevelPanel.h"
#include "ui/peq_page/PagePanels.h"
#include "ui/peq_page/PageStyle.h"
#include "ui/peq_page/PeqGraph.h"
#include "ui/peq_page/SoundDifference.h"
#include "ui/util/DebugLog.h"
#include "ui/view/DesignScale.h"
#include "ui/view/FocusRing.h"
#include "ui/view/NoticeSink.h"
#include "ui/view/PeqGesture.h"
#include "ui/view/RebuildEvent.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>
#include <optional>
#include <utility>

namespace dsp_panel {
namespace {

using z83::device::kFirstUserPreset;
using z83::device::kOffPreset;
using z83::device::kUserPresetCount;

// For the log only: a value that is neither an integer nor text is written as "null", whatever it
// holds.
std::string valueText(const channel::Value& value) {
    if (const auto* number = channel::asInteger(value))
        return std::to_string(*number);
    if (const auto* text = channel::asText(value))
        return *text;
    return "null";
}

// A rounded dark box around its children.
class DarkBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        page_style::paintDarkBox(painter, rect());
    }
};

// A long notice (an exported file's name) takes a second line rather than losing its end, within the
// height the bar has: it never asks the layout for a taller bar, which would move the graph.
class NoticeLine final : public QLabel {
public:
    using QLabel::QLabel;
    bool hasHeightForWidth() const override { return false; }
};

// The drop rule: exactly one file, whose path ends in ".xml", ".txt" or ".csv" as written.
std::optional<QString> droppedEqFile(const QMimeData* mime) {
    if (!mime || !mime->hasUrls())
        return std::nullopt;
    const QList<QUrl> urls = mime->urls();
    // A link dragged from a browser is a URL as well, but has no local path to open; several files
    // are refused as a whole instead of importing the first.
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return std::nullopt;
    const QString path = urls.front().toLocalFile();
    if (!eqFileKindOf(path))
        return std::nullopt;
    return path;
}

}  // namespace

// The comma expression in peq_'s initialiser registers the controllers before the first one is
// fetched. Members are initialised in the order of their declaration, so peq_ has to be declared
// before presets_, deviceStatus_ and history_, and nothing declared earlier may fetch a
// controller.
PEQPage::PEQPage(ControllerRegistry& registry, channel::BinaryMessenger& messenger, QWidget* parent)
    : QWidget(parent),
      registry_(registry),
      messenger_(messenger),
      peq_((registerControllers(registry, messenger), registry.get<PeqController>())),
      presets_(registry.get<PresetsController>()),
      deviceStatus_(registry.get<DeviceStatusController>()),
      history_(registry.get<EditHistory>()) {
    setAcceptDrops(true);
    // paintEvent fills the whole page, so Qt need not clear it first; a paint that left an area
    // out would show stale pixels there.
    setAttribute(Qt::WA_OpaquePaintEvent);

    connectStatus_ = channel::BasicMessageChannel(messenger_, kConnectStatusChannel)
                         .setMessageHandler([this](const channel::Value& message) { onConnectStatus(message); });

    auto* upper = new QWidget(this);
    auto* upperLayout = new QHBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->setSpacing(0);
    upperLayout->addWidget(buildDynamicsColumn());
    upperLayout->addWidget(buildEditorArea(), 1);

    graph_ = new PeqGraph(peq_, this);
    // A drag produces many small changes. Opening a group at its start and closing it at its end
    // makes them one step of the history, so every start needs its matching finish.
    connect(graph_->gesture(), &PeqGesture::dragStarted, this, [this] { history_.beginGroup(); });
    connect(graph_->gesture(), &PeqGesture::dragFinished, this, [this] { history_.endGroup(); });

    // The halves share the height equally, whatever their contents would like.
    upper->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    graph_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(upper, 1);
    levelPanel_ = new LevelPanel(registry_, this);
    layout->addWidget(levelPanel_);
    layout->addWidget(graph_, 1);

    // The listeners are set up after the widgets are built, because each callback writes to
    // widgets without checking that they exist.
    subscriptions_.push_back(deviceStatus_.listen([this] {
        refreshConnectButton();
        refreshStatusLine();
        refreshDimming();
    }));
    subscriptions_.push_back(presets_.listen([this] { refreshPresetSelector(); }));
    // This listener and the one for edits left behind are set on the history instead of being kept
    // in subscriptions_, which is why the destructor removes them by hand.
    history_.gate().setRefusalListener([this](EditGate::Reason reason) { onEditRefused(reason); });
    history_.setEditsLeftListener(
        [this](int preset) { showNotice(S::of().notice_edits_left().arg(presetLabel(preset))); });
    subscriptions_.push_back(peq_.listen([this] {
        refreshBypassButton();
        refreshDimming();
    }));
    // The status line is refreshed here too: its "being read" form depends on the history's gate
    // and not only on the link.
    subscriptions_.push_back(history_.listen([this] {
        refreshEditState();
        refreshPresetSelector();
        refreshDifferBar();
        refreshStatusLine();
    }));
    // Controls anywhere on the screen (number fields among them) say what they refused down here.
    new NoticeSink(this, [this](const QString& text) { showNotice(text); });
    noticeTimer_.setSingleShot(true);
    noticeTimer_.setInterval(kNoticeMilliseconds);
    connect(&noticeTimer_, &QTimer::timeout, notice_, &QWidget::hide);
    // Called by itself because neither applyScale nor retranslate touches the overlays; without it
    // they would keep their initial state until the first notification.
    refreshDimming();

    applyScale();
    retranslate();
}

// Both listeners capture this page, while history_ is only a reference to an object of the
// registry that can live longer. Empty listeners keep it from calling into a destroyed page.
PEQPage::~PEQPage() {
    history_.gate().setRefusalListener({});
    history_.setEditsLeftListener({});
}

// Only notes the gap and its design height; applyScale turns the heights into pixels. A gap made
// after the last applyScale would have no fixed height until the next one.
QWidget* PEQPage::fixedGap(QWidget* parent, double designPx) {
    auto* gap = new QWidget(parent);
    fixedGaps_.emplace_back(gap, designPx);
    return gap;
}

QWidget* PEQPage::buildDynamicsColumn() {
    dynamicsColumn_ = new QWidget(this);
    auto* column = new QVBoxLayout(dynamicsColumn_);
    auto& drcdre = registry_.get<DrcdreController>();
    auto& compressor = registry_.get<CompressorController>();
    auto& limiter = registry_.get<LimiterController>();
    // A panel's reset is one step of the history.
    const auto resetStep = [this](DynamicsStage stage, auto& controller) {
        return [this, stage, &controller] {
            EditLabel label{EditLabel::Kind::dynamicsReset};
            label.stage = stage;
            // The group lasts until the end of the callback, so all that reset() changes within it
            // falls under one label, and one undo takes it back.
            const EditGroup group(&history_, label);
            controller.reset();
        };
    };
    // The last arguments share the column's height as 5 : 4 : 3, so 1200 px without margins and
    // spacing would give 500, 400 and 300.
    column->addWidget(buildDrcdrePanel(drcdre, resetStep(DynamicsStage::Drcdre, drcdre), dynamicsColumn_), 5);
    column->addWidget(
        buildCompressorPanel(compressor, resetStep(DynamicsStage::Compressor, compressor), dynamicsColumn_), 4);
    column->addWidget(buildLimiterPanel(limiter, resetStep(DynamicsStage::Limiter, limiter), dynamicsColumn_), 3);

    // Made after the panels: Qt stacks a later child above earlier ones, and the overlay has to
    // lie over what it dims.
    dynamicsDim_ = new DimOverlay(dynamicsColumn_);
    return dynamicsColumn_;
}

QWidget* PEQPage::buildEditorArea() {
    auto* area = new QWidget(this);
    auto* column = new QVBoxLayout(area);

    header_ = new QWidget(area);
    auto* headerRow = new QHBoxLayout(header_);
    headerRow->setContentsMargins(0, 0, 0, 0);
    statusLine_ = new QLabel(header_);
    statusLine_->setObjectName(QStringLiteral("statusLine"));
    page_style::setTextColour(*statusLine_, QColor(0xc8, 0xc8, 0xc8));
    // With its width hint ignored, a long status text cannot widen the window or push the buttons
    // aside; the label takes what the rest of the row leaves.
    statusLine_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    headerRow->addWidget(statusLine_, 1);

    differBar_ = new QWidget(header_);
    differBar_->setObjectName(QStringLiteral("differBar"));
    auto* differRow = new QHBoxLayout(differBar_);
    differRow->setContentsMargins(0, 0, 0, 0);
    differText_ = new QLabel(differBar_);
    page_style::setTextColour(*differText_, page_style::kSlotB);
    keepDevice_ = new QPushButton(differBar_);
    keepDevice_->setObjectName(QStringLiteral("keepDeviceButton"));
    restoreMine_ = new QPushButton(differBar_);
    restoreMine_->setObjectName(QStringLiteral("restoreMineButton"));
    connect(keepDevice_, &QPushButton::clicked, this, [this] { history_.keepDeviceSound(); });
    connect(restoreMine_, &QPushButton::clicked, this, [this] { history_.restorePanelSound(); });
    differRow->addWidget(differText_);
    differRow->addWidget(keepDevice_);
    differRow->addWidget(restoreMine_);
    // Hidden until refreshDifferBar finds a sound from before the loss to compare with. The style
    // of its buttons is left until then as well.
    differBar_->hide();
    headerRow->addWidget(differBar_);

    connect_ = new QPushButton(header_);
    connect_->setObjectName(QStringLiteral("connectButton"));
    connect_->setCursor(Qt::PointingHandCursor);
    connect_->setFocusPolicy(Qt::StrongFocus);
    connect(connect_, &QPushButton::clicked, this, [this] { onConnectClicked(); });
    headerRow->addWidget(connect_);

    column->addWidget(header_);
    // The header has a fixed height, set by applyScale, so the band box and the bottom bar divide
    // the remainder as 8 : 1.
    column->addWidget(buildBandBox(), 8);
    column->addWidget(buildBottomBar(), 1);
    return area;
}

QWidget* PEQPage::buildBandBox() {
    auto* box = new DarkBox(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    labelColumn_ = new QWidget(box);
    auto* labels = new QVBoxLayout(labelColumn_);
    labels->setContentsMargins(0, 0, 0, 0);
    labels->setSpacing(0);
    const auto addLabel = [&](int weight) {
        auto* label = new QLabel(labelColumn_);
        label->setAlignment(Qt::AlignCenter);
        page_style::setTextColour(*label, Qt::white);
        // The height hint is ignored so that the rows follow their weights alone; a label's font
        // would otherwise shift its row.
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        labels->addWidget(label, weight);
        return label;
    };
    // The gaps take 25 + 6 + 12 + 12 + 34 = 89 design pixels and the weights add up to 8. In a box
    // 489 high, 400 are left, so a weight of 1 is 50 high and the rows get 100, 150, 50, 50 and
    // 50. A change to a gap or a weight moves the labels below it away from the controls they
    // name.
    labels->addWidget(fixedGap(labelColumn_, 25));
    addLabel(2);  // stands beside the band number and the upper type buttons: no text
    // The order of appending is the link to retranslate, which sets the texts for type, gain,
    // frequency and Q by index. The blank label above is left out of the list on purpose, or every
    // text would move up a row.
    rowLabels_ = {addLabel(3)};
    labels->addWidget(fixedGap(labelColumn_, 6));
    rowLabels_.append(addLabel(1));
    labels->addWidget(fixedGap(labelColumn_, 12));
    rowLabels_.append(addLabel(1));
    labels->addWidget(fixedGap(labelColumn_, 12));
    rowLabels_.append(addLabel(1));
    labels->addWidget(fixedGap(labelColumn_, 34));
    row->addWidget(labelColumn_);

    auto* listColumn = new QWidget(box);
    auto* list = new QVBoxLayout(listColumn);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    // The same gap as at the head of the label column, so that both columns start at the same
    // height.
    list->addWidget(fixedGap(listColumn, 25));
    list->addWidget(buildBandList(peq_, listColumn), 1);
    row->addWidget(listColumn, 1);
    // Its parent is the whole box and it is made last, so the row labels are dimmed together with
    // the bands.
    bandDim_ = new DimOverlay(box);
    return box;
}

QWidget* PEQPage::buildBottomBar() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // The index handed to choose() is the entry's position in presetEntries, so that list has to
    // follow the device's numbering.
    presetSelector_ = new CustomPopupMenu(
        {}, {}, [this](int index) { presets_.choose(index); }, bar);
    presetSelector_->setObjectName(QStringLiteral("presetSelector"));
    saveMenu_ = new CustomPopupMenu(
        {}, {}, [this](int index) { askToSavePreset(index); }, bar);
    saveMenu_->setObjectName(QStringLiteral("saveMenu"));
    // flows_ is tested at each click, since setFileFlows supplies it only after the page has been
    // built; until then import and export do nothing.
    import_ = new EqBottomGreyButton(
        {},
        [this] {
            if (flows_)
                flows_->importEq();
        },
        bar);
    export_ = new EqBottomGreyButton(
        {},
        [this] {
            if (flows_)
                flows_->exportEq();
        },
        bar);
    reset_ = new EqBottomGreyButton(
        {},
        [this] {
            showCommonDialog(this, S::of().info_reset_eq(), [this] {
                // The gate is asked once the user has confirmed and not when the dialog opens,
                // because the link can drop or a transfer can start in between.
                if (!history_.gate().admit())
                    return;
                // Groups all the changes of the reset, so that the undo promised by the notice
                // brings the whole equaliser back in one step.
                const EditGroup group(&history_, EditLabel{EditLabel::Kind::eqReset});
                peq_.resetEq();
                showNotice(S::of().notice_reset_undo());
            });
        },
        bar);
    bypass_ = new EqBottomGreyButton(
        {}, [this] { peq_.setBypassed(!peq_.isBypassed()); }, bar);
    ab_ = new EqBottomGreyButton(
        abButtonText(EditHistory::Slot::none), [this] { history_.toggleAB(); }, bar);
    ab_->setObjectName(QStringLiteral("abButton"));
    for (QWidget* control :
         std::initializer_list<QWidget*>{presetSelector_, saveMenu_, import_, export_, reset_, bypass_, ab_})
        row->addWidget(control);
    notice_ = new NoticeLine(bar);
    notice_->setObjectName(QStringLiteral("notice"));
    page_style::setTextColour(*notice_, Qt::white);
    // A long notice may not widen the bar or squeeze the buttons; it wraps within the width they
    // leave.
    notice_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    notice_->setWordWrap(true);
    notice_->hide();
    row->addWidget(notice_, 1);
    // While the notice is hidden this spacer holds the buttons at their size, on the left.
    row->addStretch(0);
    return bar;
}

// Never connected and closed again read the same, since a click does the same for both. A status
// outside the listed ones gives an empty text.
QString PEQPage::connectText(std::int64_t status) {
    switch (static_cast<ConnectionStatus>(status)) {
    case ConnectionStatus::NotConnected:
    case ConnectionStatus::Closed:
        return S::of().title_connect();
    case ConnectionStatus::Connecting:
        return S::of().title_contacting();
    case ConnectionStatus::Connected:
        return S::of().title_connectd();
    case ConnectionStatus::Disconnecting:
        return S::of().title_disconnecting();
    default:
        return {};
    }
}

// An entry's position is the preset's number. The fixed names take 0 to 6, so the user presets
// begin at 7, which kFirstUserPreset has to match, and the off entry comes last, at kOffPreset.
// Adding or moving a name here would shift the numbers sent to the device.
QStringList PEQPage::presetEntries() {
    const S& s = S::of();
    QStringList entries = {s.jazz(), s.rock(),  QStringLiteral("R&B"), QStringLiteral("Hip-Hop"),
                           s.pop(),  s.dance(), s.classical()};
    entries += saveEntries();
    entries.append(s.off());
    return entries;
}

QStringList PEQPage::saveEntries() {
    QStringList entries;
    // Names count from 1 but positions from 0: the entry at position 0 is the first user preset.
    for (int i = 1; i <= kUserPresetCount; ++i)
        entries.append(S::of().custom() + QString::number(i));
    return entries;
}

QString PEQPage::presetLabel(int index) {
    // -1 stands for no preset chosen and shows the prompt to select one.
    if (index == -1)
        return S::of().select_eq();
    const QStringList entries = presetEntries();
    // A preset number the device does not have shows nothing.
    if (index < 0 || index > kOffPreset)
        return {};
    return entries[index];
}

// What goes into the text depends on the state: the search patterns while searching, the seconds
// until the next try after a loss, the port in the other cases that take a value. An unknown state
// leaves the line empty.
QString PEQPage::linkText(const LinkStatus& status) {
    const S& s = S::of();
    const QString port = QString::fromStdString(status.port);
    using State = LinkStatus::State;
    switch (status.state) {
    case State::searching:
        return s.link_searching().arg(QString::fromStdString(status.patterns));
    case State::greeting:
        return s.link_greeting().arg(port);
    case State::connected:
        return status.simulator ? s.link_simulator() : s.link_connected().arg(port);
    case State::noSuchPort:
        return s.link_no_such_port().arg(port);
    case State::permission:
        return s.link_permission().arg(port);
    case State::busy:
        return s.link_busy().arg(port);
    case State::notAnswering:
        return s.link_not_answering().arg(port);
    case State::lost:
        return s.link_lost().arg(status.retrySeconds);
    case State::unreadable:
        return s.link_unreadable().arg(port);
    case State::disconnected:
        return s.link_disconnected();
    case State::unknown:
        break;
    }
    return {};
}

namespace {
// The connection button's colour says the link's state at a glance: green when connected, amber while
// connecting or disconnecting, the accent when there is no link and a click connects.
QColor connectColour(std::int64_t status) {
    switch (static_cast<ConnectionStatus>(status)) {
    case ConnectionStatus::Connected:
        return {0x2E, 0x8B, 0x3E};
    case ConnectionStatus::Connecting:
    case ConnectionStatus::Disconnecting:
        return {0xB0, 0x7A, 0x10};
    default:
        return page_style::kAccent;
    }
}
}  // namespace

// Called on a change of status, of language and of scale, since the one button carries all three:
// its colour, its text and a scaled corner radius.
void PEQPage::refreshConnectButton() {
    const std::int64_t status = deviceStatus_.record().deviceStatus;
    connect_->setText(connectText(status));
    const QColor colour = connectColour(status);
    const int radius = static_cast<int>(std::lround(px(6)));
    restyle(*connect_, QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                      " border-radius: %2px; }"
                                      "QPushButton:pressed { background: %3; }"
                                      "QPushButton:focus { border: 2px solid %4; }")
                           .arg(colour.name())
                           .arg(radius)
                           .arg(colour.darker(130).name())
                           .arg(kFocusRingColour.name()));
}

// Dropping a working link turns editing off, so it asks first (Cancel is the default).
void PEQPage::onConnectClicked() {
    const std::int64_t status = deviceStatus_.record().deviceStatus;
    // In every state but connected the click goes straight through, with the status that was read
    // for this decision.
    if (static_cast<ConnectionStatus>(status) != ConnectionStatus::Connected) {
        deviceStatus_.onClick(status);
        return;
    }
    // The status is read again when the user confirms. If the link has dropped while the dialog
    // was open, onClick gets the present state and not the one the question was about.
    showCommonDialog(
        this, S::of().confirm_disconnect(), [this] { deviceStatus_.onClick(deviceStatus_.record().deviceStatus); },
        false, DialogConfirm{S::of().disconnect(), false});
}

void PEQPage::refreshStatusLine() {
    const LinkStatus& status = deviceStatus_.linkStatus();
    const QString text = linkText(status);
    // Connected is not yet working: until the device's settings are in, the line says they are being read.
    const bool reading =
        status.state == LinkStatus::State::connected && history_.gate().closedBecause() == EditGate::Reason::loading;
    // Connected with the gate closed for loading wraps the normal text, so the port stays visible
    // while the settings are read.
    statusLine_->setText(reading ? S::of().link_reading().arg(text) : text);
}

// Names the preset the panel's sound was on and what differs; "Restore mine" goes back to that preset.
void PEQPage::refreshDifferBar() {
    const auto& mine = history_.panelSoundBeforeLoss();
    // Styled before it is made visible, so the buttons do not appear in the default look first.
    // The style sheet is set again at every refresh while there is something to compare.
    if (mine)
        styleDifferButtons();
    differBar_->setVisible(mine.has_value());
    if (!mine)
        return;
    const S& s = S::of();
    const int devicePreset = presets_.record().presets;
    // Taken from the controllers at this moment, so the comparison follows the changes made while
    // the bar is showing.
    const SoundState now = SoundState::capture(registry_);
    const QString difference = soundDifference(mine->sound, now);
    const QString myPreset = presetLabel(mine->preset);
    // A negative number means that no preset was in force before the loss. It counts as the same
    // preset so that the button offers a plain restore and does not try to name one.
    const bool samePreset = mine->preset == devicePreset || mine->preset < 0;
    // The order of the tests decides the wording. With 3 before and 3 now, only the difference is
    // told; with 3 before and 5 now, equal sounds name just the two presets, and unequal ones name
    // both and the difference. The case without a preset comes first because it has no name to
    // show.
    if (mine->preset < 0)
        differText_->setText(s.differ_text_no_preset().arg(difference));
    else if (samePreset)
        differText_->setText(s.differ_text().arg(myPreset, difference));
    else if (mine->sound == now)
        differText_->setText(s.differ_text_preset_only().arg(presetLabel(devicePreset), myPreset));
    else
        differText_->setText(s.differ_text_other_preset().arg(presetLabel(devicePreset), myPreset, difference));
    restoreMine_->setText(samePreset ? s.differ_restore() : s.differ_restore_on().arg(myPreset));
}

void PEQPage::onEditRefused(EditGate::Reason reason) {
    // A reason other than a missing link or a transfer is reported as loading, so a new reason
    // needs its own branch here to get its own words.
    showNotice(reason == EditGate::Reason::noLink     ? S::of().notice_no_link()
               : reason == EditGate::Reason::transfer ? S::of().notice_transfer()
                                                      : S::of().notice_loading());
}

void PEQPage::refreshPresetSelector() {
    const int preset = presets_.record().presets;
    const QString name = presetLabel(preset);
    // The mark needs the loaded preset and the device's preset to be the same. While they differ,
    // the changes belong to another preset than the one named here.
    const bool modified = preset >= 0 && history_.isModified() && history_.loadedPreset() == preset;
    // The selector's box is narrow: it takes the short mark, its tooltip and the host's menu the words.
    presetSelector_->setLabel(modified ? S::of().preset_modified_mark().arg(name) : name);
    presetSelector_->setToolTip(modified ? S::of().preset_modified().arg(name) : S::of().tip_preset_selector());
}

void PEQPage::refreshBypassButton() {
    bypass_->setTextColor(peq_.isBypassed() ? page_style::kBypassOn : QColor(Qt::white));
}

void PEQPage::refreshDimming() {
    const bool connected =
        static_cast<ConnectionStatus>(deviceStatus_.record().deviceStatus) == ConnectionStatus::Connected;
    // Bypass switches off the equaliser's bands but not the dynamics stages, so only the band box
    // dims for it; a missing link dims both.
    bandDim_->setDimmed(!connected || peq_.isBypassed());
    dynamicsDim_->setDimmed(!connected);
}

void PEQPage::askToSavePreset(int position) {
    // value() gives an empty name for a position outside the list instead of failing. The name is
    // kept for the notice, so that it repeats the one the user confirmed.
    const QString name = saveEntries().value(position);
    showCommonDialog(this, S::of().confirm_overwrite_preset(name), [this, position, name] {
        // Asked again after the dialog, as for the reset: saving needs a device that still accepts
        // edits at that moment.
        if (!history_.gate().admit())
            return;
        // The menu counts from 0 and the device from its first user preset, so position 2 is saved
        // to kFirstUserPreset + 2.
        history_.saveToPreset(position + kFirstUserPreset);
        showNotice(S::of().saved_to_preset(name));
    });
}

// A new notice replaces the one on show, and without a detail it also clears the old tooltip.
void PEQPage::showNotice(const QString& text, const QString& detail) {
    notice_->setText(text);
    notice_->setToolTip(detail);
    notice_->show();
    // Starting a running timer starts its interval over, so each notice gets its full time even
    // when it follows closely on another.
    noticeTimer_.start();
}

void PEQPage::refreshEditState() {
    // The previous slot is swapped out as the new one is stored, in one step. This method also
    // runs for changes that have nothing to do with A/B and on a change of language, and the
    // comparison then gets the same slot twice.
    const EditHistory::Slot slot = history_.activeSlot();
    // The first use changes no sound (B starts as A's copy), so the notice says what happened.
    if (const QString notice = abSwitchNotice(std::exchange(shownSlot_, slot), slot); !notice.isEmpty())
        showNotice(notice);
    ab_->setText(abButtonText(slot));
    ab_->setTextColor(slot == EditHistory::Slot::a   ? page_style::kSlotA
                      : slot == EditHistory::Slot::b ? page_style::kSlotB
                                                     : QColor(Qt::white));
    // The host's menus get their state from here, so they are brought up to date with every change
    // in the history and after every retranslation.
    history_.provider().sendEditState(editMenuState(history_));
}

void PEQPage::retranslate() {
    const S& s = S::of();
    const QStringList labels = {s.title_type(), s.title_gain(), s.title_freq(), s.title_q()};
    // rowLabels_ must not hold more labels than the list of texts above; the two are matched by
    // index.
    for (int i = 0; i < rowLabels_.size(); ++i)
        rowLabels_[i]->setText(labels[i]);
    presetSelector_->setEntries(presetEntries());
    saveMenu_->setEntries(saveEntries());
    saveMenu_->setLabel(s.save_eq_to_device());
    import_->setText(s.import_eq());
    export_->setText(s.export_eq());
    reset_->setText(s.title_eq_reset());
    bypass_->setText(s.title_eq_bypass());
    connect_->setToolTip(s.tip_connect());
    keepDevice_->setText(s.differ_keep());
    // The refresh methods run again because their texts are composed from translated parts and
    // present values. Setting fixed strings alone would leave these lines in the old language
    // until something changed.
    refreshDifferBar();
    refreshStatusLine();
    saveMenu_->setToolTip(s.tip_save_menu());
    refreshConnectButton();
    refreshPresetSelector();
    refreshBypassButton();
    refreshEditState();
}

void PEQPage::applyScale() {
    // Design lengths become whole pixels, rounded to the nearest, so neighbouring sizes can differ
    // by a pixel from their exact proportion.
    const auto length = [](double designPx) { return static_cast<int>(std::lround(px(designPx))); };
    dynamicsColumn_->setFixedWidth(length(550));
    const int margin = length(10);
    // The two columns give half a margin each on the sides that face each other: with a margin of
    // 10 that is 5 + 5, the same as at the outer edges.
    dynamicsColumn_->layout()->setContentsMargins(margin, margin, margin / 2, margin);
    dynamicsColumn_->layout()->setSpacing(margin);
    static_cast<QBoxLayout*>(header_->parentWidget()->layout())->setContentsMargins(margin / 2, 0, margin, margin);
    header_->parentWidget()->layout()->setSpacing(margin);
    header_->setFixedHeight(length(60));
    connect_->setFont(page_style::font(connect_->font(), 19));
    connect_->setFixedSize(length(190), length(46));
    refreshConnectButton();
    statusLine_->setFont(page_style::font(statusLine_->font(), 19));
    differText_->setFont(page_style::font(differText_->font(), 19));
    for (QPushButton* button : {keepDevice_, restoreMine_}) {
        button->setFont(page_style::font(button->font(), 19));
        button->setFixedHeight(length(40));
    }
    // isHidden() tells whether the bar itself was hidden, even while the page is not on screen
    // yet. A hidden bar is skipped because refreshDifferBar styles it before showing it.
    if (!differBar_->isHidden())
        styleDifferButtons();
    labelColumn_->setFixedWidth(length(90));
    for (QLabel* label : rowLabels_)
        label->setFont(page_style::font(label->font(), 19));
    notice_->setFont(page_style::font(notice_->font(), 19));
    // Every gap made through fixedGap is resized here from its design height, not from its last
    // pixel height, so rounding errors do not add up over repeated changes of scale.
    for (auto& [gap, designPx] : fixedGaps_)
        gap->setFixedHeight(length(designPx));
    presetSelector_->parentWidget()->layout()->setSpacing(length(12));
}

// The bar's buttons take their style sheet when the bar shows (after a reconnect to a changed device), not at every
// start: Qt parses and matches each widget's sheet for it alone.
void PEQPage::styleDifferButtons() {
    const auto length = [](double designPx) { return static_cast<int>(std::lround(px(designPx))); };
    for (QPushButton* button : {keepDevice_, restoreMine_})
        restyle(*button, QStringLiteral("QPushButton { background: #3a3a3a; color: white; border: 1px solid #8a8a8a;"
                                        " border-radius: %1px; padding: 0 %2px; }"
                                        "QPushButton:pressed { background: #2a2a2a; }"
                                        "QPushButton:focus { border: 2px solid %3; }")
                             .arg(length(4))
                             .arg(length(10))
                             .arg(kFocusRingColour.name()));
}

void PEQPage::customEvent(QEvent* event) {
    // Other custom events are dropped here. Sizes come before texts, in the same order as in the
    // constructor.
    if (event->type() != RebuildEvent::eventType())
        return;
    applyScale();
    retranslate();
}

void PEQPage::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), page_style::kBackground);
}

void PEQPage::onConnectStatus(const channel::Value& message) {
    debugLog("ConnectError Provider receive : " + valueText(message));
    // Two kinds of message are understood: an integer code, and text holding a JSON record of a
    // port problem. An integer ends here in any case, and codes other than 2 do nothing beyond the
    // log.
    if (const auto* code = channel::asInteger(message)) {
        if (*code != 2)
            return;
        debugLog("ConnectError Provider receive : " + valueText(message) + " here");
        // Confirming the dialog asks the provider to start connecting again.
        CommonDialog* dialog = showDeviceNotFoundDialog(this, [this] { deviceStatus_.provider().startConnect(); });
        // The host keeps searching behind the dialog; once the device is connected there is nothing to retry.
        dialog->closeWhen(deviceStatus_, [this] {
            return deviceStatus_.record().deviceStatus == static_cast<std::int64_t>(ConnectionStatus::Connected);
        });
        return;
    }
    // Other texts were never reports; only a port problem's record is read.
    const auto* text = channel::asText(message);
    // The first character is enough to tell a record from plain text, so ordinary messages do not
    // reach the parser and fill the log with decode errors.
    if (!text || !text->starts_with('{'))
        return;
    // A malformed record is logged and dropped, and the page carries on. A well-formed one with a
    // code not listed here opens no dialog.
    try {
        const PortProblem problem = PortProblem::fromJson(*text);
        const QString port = QString::fromStdString(problem.port);
        if (problem.code == PortProblem::kDeviceNotAnswering)
            showCommonDialog(this, S::of().title_device_not_answering(port), {}, true);
        else if (problem.code == PortProblem::kPermissionDenied)
            showCommonDialog(this, S::of().title_port_permission(port), {}, true);
        else if (problem.code == PortProblem::kBusy)
            showCommonDialog(this, S::of().title_port_busy(port), {}, true);
    } catch (const DecodeError& error) {
        debugLog(std::string(kConnectStatusChannel) + " message dropped: " + error.what());
    }
}

// The page takes ownership, and flows set earlier are destroyed. The buttons and the drop handler
// look at flows_ at the time of use, so they pick up the new object at once.
void PEQPage::setFileFlows(std::unique_ptr<EqFileFlows> flows) {
    flows_ = std::move(flows);
}

void PEQPage::dragEnterEvent(QDragEnterEvent* event) {
    // Anything with URLs is let in, even what cannot be imported: a drag refused here would never
    // reach dropEvent, and the user would get no reason.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void PEQPage::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    const std::optional<QString> path = droppedEqFile(event->mimeData());
    if (!path) {
        // The same message serves for several files, a link and a wrong ending, since
        // droppedEqFile does not say which rule failed.
        showCommonDialog(this, S::of().import_file_error() + QLatin1Char('\n') + S::of().import_reason_drop(), {},
                         true);
        return;
    }
    debugLog("Drop import path=" + path->toStdString());
    if (flows_)
        flows_->importFile(*path);
}

}  // namespace dsp_panel
