/*
 * Builds the measuring dialog and leads the user from a level check through sweeps at several
 * positions to a fitted correction, its application and its verification. An action starts a
 * session job and notes its kind in job_; the session's signals later reach onLevel(),
 * onMeasured(), onCorrected() or onFailed(), which use job_ to place the outcome. Changed takes or
 * correction fields lead to refit(), which averages the takes and fits preview_. apply() sends
 * preview_ to the device and keeps it as applied_, verification sweeps fill verifyTakes_, and
 * improve() fits a new preview from them. build() makes the widgets without texts, so
 * retranslate() must follow it.
 */
#include "ui/measure/MeasureWindow.h"

#include "measure/MeasurementFile.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/Controllers.h"
#include "ui/controller/EditHistory.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/SnapshotKeeper.h"
#include "ui/controller/VolumeController.h"
#include "ui/correction/CorrectionReport.h"
#include "ui/fit/TargetFit.h"
#include "ui/generated/intl/S.h"
#include "ui/measure/AudioModule.h"
#include "ui/measure/LevelMeter.h"
#include "ui/measure/MeasureGraph.h"
#include "ui/measure/ReasonText.h"
#include "ui/peq_page/EqFileImport.h"
#include "ui/peq_page/PageStyle.h"
#include "ui/sounds/LibraryFolder.h"
#include "ui/view/DesignScale.h"
#include "ui/view/RebuildEvent.h"
#include "ui/view/ScaledStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <utility>

namespace dsp_panel::measure_window {

namespace {

using z83::measure::AudioChannel;
using z83::measure::Smoothing;
using z83::measure::SweepLength;

// The bar counts in whole steps, so a share of 0.25 is shown as 250.
constexpr int kProgressSteps = 1000;
// The longest Verify waits for the host to take the correction's writes before it says so instead of sweeping.
constexpr auto kSendBound = std::chrono::seconds(3);
constexpr auto kProgressInterval = std::chrono::milliseconds(100);
// The positions' colours, one a position; the average is white and thicker.
constexpr std::array<QRgb, MeasureWindow::kMaxPositions> kPositionColours{
    0x5CC8FF, 0xFFB830, 0x8CE070, 0xE070C0, 0x70E0D0, 0xF08060, 0xA0A0FF, 0xD0D060, 0xC0C0C0};
const QColor kAverageColour{0xFF, 0xFF, 0xFF};
const QColor kMeasuredColour{0x5C, 0xC8, 0xFF};
const QColor kTargetColour{0xA0, 0xA0, 0xA0};
// Used for the expected result in the correction view and for the measured one in the verification
// view, so the two can be compared by colour.
const QColor kAfterColour{0x8C, 0xE0, 0x70};
const QColor kEqColour{0xF0, 0x60, 0x40};
const QColor kPredictedColour{0xFF, 0xB8, 0x30};

// In the order of the smoothing box's entries: chosenSmoothing() uses the box's index here, so
// index 3 is the octave kind with fraction 6. The first entry is the one selected when the window
// opens.
constexpr std::array<Smoothing, 6> kSmoothings{{
    {Smoothing::Kind::Variable, 0},
    {Smoothing::Kind::Psychoacoustic, 0},
    {Smoothing::Kind::FractionalOctave, 3},
    {Smoothing::Kind::FractionalOctave, 6},
    {Smoothing::Kind::FractionalOctave, 12},
    {Smoothing::Kind::None, 0},
}};

// The fraction goes into the octave text and is ignored for the other kinds.
QString smoothingText(const Smoothing& smoothing) {
    const S& s = S::of();
    switch (smoothing.kind) {
    case Smoothing::Kind::Variable:
        return s.measure_smoothing_variable();
    case Smoothing::Kind::Psychoacoustic:
        return s.measure_smoothing_psychoacoustic();
    case Smoothing::Kind::FractionalOctave:
        return s.measure_smoothing_octave().arg(smoothing.fraction);
    case Smoothing::Kind::None:
        break;
    }
    return s.measure_none();
}

// The values are the target box's indexes, cast both ways, so the order must match the items
// retranslate() puts in it.
enum class TargetKind { flat, file, house };

// Fixed decimals with the locale's own separator: 12.34 with one decimal is 12.3 or 12,3.
QString number(double value, int decimals) {
    return QLocale().toString(value, 'f', decimals);
}

// The catalogue's words for the summary the window and z83ctl share.
correction::CorrectionWords catalogueWords() {
    // Looked up afresh on each call, so a summary shown after a change of language uses the new
    // words.
    const S& s = S::of();
    correction::CorrectionWords words;
    words.range = s.measure_words_range().toStdString();
    words.errors = s.measure_words_errors().toStdString();
    words.limited = s.measure_words_limited().toStdString();
    words.volumeLowered = s.measure_words_volume_lowered().toStdString();
    words.volumeKept = s.measure_words_volume_kept().toStdString();
    words.verified = s.measure_words_verified().toStdString();
    words.asPredicted = s.measure_words_as_predicted().toStdString();
    words.notAsPredicted = s.measure_words_not_as_predicted().toStdString();
    words.refitted = s.measure_words_refitted().toStdString();
    words.notRefitted = s.measure_words_not_refitted().toStdString();
    words.notImproving = s.measure_words_not_improving().toStdString();
    return words;
}

QString joined(const std::vector<std::string>& lines) {
    QStringList texts;
    for (const auto& line : lines)
        texts << QString::fromStdString(line);
    return texts.join('\n');
}

// The curve is never marked as a noise floor here; redraw() sets that on the curve it has just
// added.
GraphCurve curveOf(QString name, QColor colour, double width, std::vector<double> frequencies, std::vector<double> db,
                   Qt::PenStyle style = Qt::SolidLine) {
    return GraphCurve{std::move(name), colour, width, style, std::move(frequencies), std::move(db), false};
}

// A file name's part from a node's description: no separators, nothing the library's search trips on.
QString namePart(const std::string& text) {
    QString name = QString::fromStdString(text);
    // Each forbidden character becomes a space and runs of spaces then shrink to one: "USB: DAC/2"
    // gives "USB DAC 2". The cut to 60 characters keeps a long description from filling the file's
    // name.
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral(" "));
    return name.simplified().left(60);
}

std::filesystem::path pathOf(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

}  // namespace

// The file dialog as a replaceable function. An empty path means that the user cancelled, and the
// callers then leave things as they are.
MeasurePrompts qtMeasurePrompts() {
    return {[](QWidget* parent, const QString& title, const QString& folder) {
        return QFileDialog::getOpenFileName(parent, title, folder);
    }};
}

MeasureWindow::MeasureWindow(ControllerRegistry& registry, MeasureSession::BackendFactory backends,
                             MeasurePrompts prompts, QString libraryFolder, QWidget* parent,
                             std::shared_ptr<TimerSource> timers)
    : QDialog(parent),
      registry_(registry),
      prompts_(std::move(prompts)),
      libraryFolder_(std::move(libraryFolder)),
      session_(new MeasureSession(std::move(backends), this)),
      progressTimer_(new QTimer(this)),
      editsSent_(registry, timers ? std::move(timers) : std::make_shared<QtTimerSource>(this)) {
    setObjectName(QString::fromLatin1(kObjectName));
    setModal(false);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    build();
    // Connected before listNodes() below, since the session emits busyChanged while that call is
    // still running.
    connect(session_, &MeasureSession::busyChanged, this, &MeasureWindow::onBusy);
    connect(session_, &MeasureSession::nodesListed, this, &MeasureWindow::fillNodes);
    connect(session_, &MeasureSession::levelChecked, this, &MeasureWindow::onLevel);
    connect(session_, &MeasureSession::measured, this, &MeasureWindow::onMeasured);
    connect(session_, &MeasureSession::corrected, this, &MeasureWindow::onCorrected);
    connect(session_, &MeasureSession::failed, this, &MeasureWindow::onFailed);
    progressTimer_->setInterval(kProgressInterval);
    connect(progressTimer_, &QTimer::timeout, this,
            [this] { progress_->setValue(static_cast<int>(session_->progress() * kProgressSteps)); });
    // Needs the widgets of build(), and fills the boxes whose indexes setup() and request() read.
    retranslate();
    listNodes();
}

MeasureWindow::~MeasureWindow() = default;

// One window for each context widget: it is found again by its object name among the direct
// children. Closing only hides it, so its takes and choices are there when it is opened again.
MeasureWindow* MeasureWindow::open(ControllerRegistry& registry, QWidget* context) {
    auto* window = context->findChild<MeasureWindow*>(QString::fromLatin1(kObjectName), Qt::FindDirectChildrenOnly);
    if (!window)
        window =
            new MeasureWindow(registry, &loadPipeWireBackend, qtMeasurePrompts(), libraryFolder(QSettings()), context);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

// Creates the widgets, lays them out and connects them. Sizes that follow the text and the texts
// themselves are left to retranslate(), which can then run again for another language or scale.
void MeasureWindow::build() {
    // Keeps each label with the catalogue's getter, so that retranslate() can set all the captions
    // in one loop.
    const auto caption = [this](QString (S::*text)() const) {
        auto* label = new QLabel(this);
        captions_.emplace_back(label, text);
        return label;
    };
    output_ = new QComboBox(this);
    input_ = new QComboBox(this);
    channel_ = new QComboBox(this);
    calibrationLabel_ = new QLabel(this);
    chooseCalibration_ = new QPushButton(this);
    clearCalibration_ = new QPushButton(this);
    length_ = new QComboBox(this);
    level_ = new QDoubleSpinBox(this);
    level_->setRange(-40, z83::measure::kHighestLevelDbfs);
    level_->setSingleStep(1);
    level_->setDecimals(1);
    // The starting values are set before the signals are connected further down, so none of them
    // counts as a change by the user.
    level_->setValue(z83::measure::kDefaultLevelDbfs);
    level_->setSuffix(QStringLiteral(" dBFS"));
    checkLevel_ = new QPushButton(this);
    meter_ = new LevelMeter(this);
    levelText_ = new QLabel(this);
    levelText_->setWordWrap(true);
    insist_ = new QCheckBox(this);
    positions_ = new QListWidget(this);
    // The list takes the height the column leaves, at least a few rows: on a low screen the setup above it
    // and its buttons stay in view.
    positions_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    measure_ = new QPushButton(this);
    again_ = new QPushButton(this);
    drop_ = new QPushButton(this);
    open_ = new QPushButton(this);

    auto* setupGrid = new QGridLayout;
    int row = 0;
    // Advances the shared row counter. The calibration row holds a layout instead of one widget,
    // so it is added by hand and advances the counter itself.
    const auto addRow = [&](QString (S::*text)() const, QWidget* field) {
        setupGrid->addWidget(caption(text), row, 0);
        setupGrid->addWidget(field, row, 1);
        ++row;
    };
    addRow(&S::measure_output, output_);
    addRow(&S::measure_input, input_);
    addRow(&S::measure_channel, channel_);
    auto* calibrationRow = new QHBoxLayout;
    calibrationRow->addWidget(calibrationLabel_, 1);
    calibrationRow->addWidget(chooseCalibration_);
    calibrationRow->addWidget(clearCalibration_);
    setupGrid->addWidget(caption(&S::measure_calibration), row, 0);
    setupGrid->addLayout(calibrationRow, row++, 1);
    addRow(&S::measure_sweep_length, length_);
    addRow(&S::measure_level, level_);
    setupGrid->setColumnStretch(1, 1);

    auto* levelRow = new QHBoxLayout;
    levelRow->addWidget(checkLevel_);
    levelRow->addWidget(insist_);
    levelRow->addStretch();
    auto* positionButtons = new QGridLayout;
    positionButtons->addWidget(measure_, 0, 0);
    positionButtons->addWidget(again_, 0, 1);
    positionButtons->addWidget(drop_, 1, 0);
    positionButtons->addWidget(open_, 1, 1);

    auto* side = new QWidget(this);
    auto* sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    sideColumn->addLayout(setupGrid);
    sideColumn->addLayout(levelRow);
    sideColumn->addWidget(meter_);
    sideColumn->addWidget(levelText_);
    sideColumn->addWidget(caption(&S::measure_positions));
    sideColumn->addWidget(positions_, 1);
    sideColumn->addLayout(positionButtons);
    auto* sideScroll = new QScrollArea(this);
    // retranslate() finds the area by this name to set its width.
    sideScroll->setObjectName("measureSetup");
    sideScroll->setWidget(side);
    sideScroll->setWidgetResizable(true);
    sideScroll->setFrameShape(QFrame::NoFrame);
    // Without a horizontal bar a column too narrow would cut its fields off; retranslate()
    // therefore gives the area a minimum width.
    sideScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    views_ = new QTabBar(this);
    // Three tabs in the order of View, whose values are used as tab indexes: positions,
    // correction, verification.
    views_->addTab({});
    views_->addTab({});
    views_->addTab({});
    graph_ = new MeasureGraph(this);
    rangePreset_ = new QComboBox(this);
    rangeLow_ = new QSpinBox(this);
    rangeHigh_ = new QSpinBox(this);
    for (auto* box : {rangeLow_, rangeHigh_}) {
        // Neither box limits the other, so the low one may hold the higher value; the readers of
        // the range put the two in order.
        box->setRange(10, 24000);
        box->setSuffix(QStringLiteral(" Hz"));
    }
    smoothing_ = new QComboBox(this);
    maxBoost_ = new QDoubleSpinBox(this);
    maxBoost_->setRange(0, 12);
    maxBoost_->setDecimals(1);
    maxBoost_->setSingleStep(0.5);
    maxBoost_->setValue(target_fit::kDefaultMaxBoostDb);
    maxBoost_->setSuffix(QStringLiteral(" dB"));
    cutOnly_ = new QCheckBox(this);
    target_ = new QComboBox(this);
    bass_ = new QDoubleSpinBox(this);
    bass_->setRange(-6, 12);
    bass_->setDecimals(1);
    bass_->setSingleStep(0.5);
    bass_->setSuffix(QStringLiteral(" dB"));
    tilt_ = new QDoubleSpinBox(this);
    tilt_->setRange(-2, 2);
    tilt_->setDecimals(2);
    tilt_->setSingleStep(0.1);
    tilt_->setSuffix(QStringLiteral(" dB/oct"));
    summary_ = new QLabel(this);
    summary_->setObjectName("measureSummary");
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status_ = new QLabel(this);
    status_->setObjectName("measureStatus");
    status_->setWordWrap(true);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, kProgressSteps);
    progress_->setTextVisible(false);
    cancel_ = new QPushButton(this);
    apply_ = new QPushButton(this);
    verify_ = new QPushButton(this);
    improve_ = new QPushButton(this);
    undo_ = new QPushButton(this);
    close_ = new QPushButton(this);

    auto* controls = new QGridLayout;
    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(rangePreset_, 1);
    rangeRow->addWidget(rangeLow_);
    rangeRow->addWidget(rangeHigh_);
    // Four columns, so that the smallest window keeps the graph beside the setup.
    controls->addWidget(caption(&S::measure_range), 0, 0);
    controls->addLayout(rangeRow, 0, 1, 1, 3);
    controls->addWidget(caption(&S::measure_smoothing), 1, 0);
    controls->addWidget(smoothing_, 1, 1);
    controls->addWidget(caption(&S::measure_curve_target), 1, 2);
    controls->addWidget(target_, 1, 3);
    controls->addWidget(caption(&S::measure_bass), 2, 0);
    controls->addWidget(bass_, 2, 1);
    controls->addWidget(caption(&S::measure_tilt), 2, 2);
    controls->addWidget(tilt_, 2, 3);
    controls->addWidget(caption(&S::measure_max_boost), 3, 0);
    controls->addWidget(maxBoost_, 3, 1);
    controls->addWidget(cutOnly_, 3, 2, 1, 2);
    controls->setColumnStretch(1, 1);
    controls->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(progress_, 1);
    buttons->addWidget(cancel_);
    // Sets Cancel apart from the buttons that act on the correction. The pointer is kept because
    // the gap's width follows the design scale.
    cancelGap_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    buttons->addSpacerItem(cancelGap_);
    buttons->addWidget(apply_);
    buttons->addWidget(verify_);
    buttons->addWidget(improve_);
    buttons->addWidget(undo_);
    buttons->addWidget(close_);

    auto* main = new QVBoxLayout;
    main->addWidget(views_);
    main->addWidget(graph_, 1);
    main->addLayout(controls);
    main->addWidget(summary_);

    auto* body = new QHBoxLayout;
    body->addWidget(sideScroll, 2);
    body->addLayout(main, 5);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(status_);
    layout->addLayout(buttons);

    connect(output_, &QComboBox::currentIndexChanged, this, &MeasureWindow::setupChanged);
    connect(input_, &QComboBox::currentIndexChanged, this, &MeasureWindow::setupChanged);
    connect(channel_, &QComboBox::currentIndexChanged, this, &MeasureWindow::setupChanged);
    // The sweep's length is not connected: changing it leaves the level reading valid.
    connect(level_, &QDoubleSpinBox::valueChanged, this, &MeasureWindow::setupChanged);
    connect(chooseCalibration_, &QPushButton::clicked, this, &MeasureWindow::chooseCalibration);
    connect(clearCalibration_, &QPushButton::clicked, this, [this] {
        calibration_.reset();
        calibrationName_.clear();
        // Only the label's text has to change, and retranslate() takes it from calibrationName_.
        retranslate();
    });
    connect(checkLevel_, &QPushButton::clicked, this, &MeasureWindow::startLevelCheck);
    connect(insist_, &QCheckBox::toggled, this, &MeasureWindow::updateButtons);
    // An index equal to the number of positions adds a new one; the button below passes the
    // selected row, whose take is replaced.
    connect(measure_, &QPushButton::clicked, this, [this] { startMeasure(positionCount()); });
    connect(again_, &QPushButton::clicked, this, [this] { startMeasure(positions_->currentRow()); });
    connect(drop_, &QPushButton::clicked, this, &MeasureWindow::dropSelected);
    connect(open_, &QPushButton::clicked, this, &MeasureWindow::chooseMeasurementFile);
    connect(positions_, &QListWidget::currentRowChanged, this, &MeasureWindow::updateButtons);
    connect(views_, &QTabBar::currentChanged, this, &MeasureWindow::redraw);
    // The signal activated comes only from the user's choice, so setting the index to the custom
    // entry in code does not lead back to rangePresetChosen().
    connect(rangePreset_, &QComboBox::activated, this, &MeasureWindow::rangePresetChosen);
    for (auto* box : {rangeLow_, rangeHigh_})
        connect(box, &QSpinBox::valueChanged, this, [this] {
            // A value typed by hand that no preset has makes the range the user's own.
            const int preset = rangePreset_->currentIndex();
            // The entry after the presets is the user's own range: with two presets that is index
            // 2. There, or with nothing selected, there is no preset to compare with.
            if (preset >= 0 && preset < static_cast<int>(correction::kRangePresets.size())) {
                const auto& range = correction::kRangePresets[static_cast<std::size_t>(preset)].range;
                // Compared as whole numbers, because the boxes were filled from the preset's
                // limits cut to int.
                if (rangeLow_->value() != static_cast<int>(range.lowHz) ||
                    rangeHigh_->value() != static_cast<int>(range.highHz)) {
                    const QSignalBlocker blocker(rangePreset_);
                    rangePreset_->setCurrentIndex(static_cast<int>(correction::kRangePresets.size()));
                }
            }
            correctionChanged();
        });
    connect(smoothing_, &QComboBox::currentIndexChanged, this, &MeasureWindow::correctionChanged);
    connect(maxBoost_, &QDoubleSpinBox::valueChanged, this, &MeasureWindow::correctionChanged);
    connect(cutOnly_, &QCheckBox::toggled, this, &MeasureWindow::correctionChanged);
    connect(bass_, &QDoubleSpinBox::valueChanged, this, &MeasureWindow::correctionChanged);
    connect(tilt_, &QDoubleSpinBox::valueChanged, this, &MeasureWindow::correctionChanged);
    // activated also comes when the current entry is picked again, so picking the file entry a
    // second time lets the user choose another file. The refit follows in either case, since a
    // cancelled choice may have gone back to the flat target.
    connect(target_, &QComboBox::activated, this, [this](int index) {
        if (index == static_cast<int>(TargetKind::file))
            chooseTarget();
        correctionChanged();
    });
    connect(cancel_, &QPushButton::clicked, this, &MeasureWindow::cancel);
    connect(apply_, &QPushButton::clicked, this, &MeasureWindow::apply);
    connect(verify_, &QPushButton::clicked, this, &MeasureWindow::startVerify);
    connect(improve_, &QPushButton::clicked, this, &MeasureWindow::improve);
    connect(undo_, &QPushButton::clicked, this, &MeasureWindow::undo);
    connect(close_, &QPushButton::clicked, this, &QDialog::close);

    {
        // Unblocked, the first value would already run correctionChanged() while the window is
        // being built.
        const QSignalBlocker blocker(rangeLow_);
        const QSignalBlocker blockerHigh(rangeHigh_);
        rangeLow_->setValue(static_cast<int>(correction::kSpeakersInARoom.lowHz));
        rangeHigh_->setValue(static_cast<int>(correction::kSpeakersInARoom.highHz));
    }
}

// Sets all that depends on the language, the font or the scale, and rebuilds the shown results
// from the window's state. It may run at any time after build(), and also serves to show a new
// calibration's name.
void MeasureWindow::retranslate() {
    const S& s = S::of();
    setWindowTitle(s.measure_title());
    // A window does not take its parent's font by itself: the panel's carries the Chinese family.
    QFont text = parentWidget() ? parentWidget()->font() : QApplication::font();
    // The size follows the design scale, with the application's own font size taken into account.
    const int textPixels =
        page_style::menuTextPixels(DesignScale::scale(), QFontInfo(QApplication::font()).pixelSize());
    text.setPixelSize(textPixels);
    setFont(text);
    // The controls grow with their text: at the design size they are the desktop's own.
    ScaledStyle::shared().apply(*this, textPixels / page_style::kMenuTextPx);
    for (const auto& [label, getter] : captions_)
        label->setText((s.*getter)());

    // Refills a box and keeps its selected index. The signals are blocked because clearing the box
    // would otherwise look like a user's change and drop the level reading or start a refit. A box
    // still empty has index -1, which becomes 0; an index past the new end goes to the last item.
    const auto refill = [](QComboBox* box, const QStringList& items) {
        const QSignalBlocker blocker(box);
        const int current = std::max(0, box->currentIndex());
        box->clear();
        box->addItems(items);
        box->setCurrentIndex(std::min(current, static_cast<int>(items.size()) - 1));
    };
    refill(channel_, {s.measure_channel_both(), s.measure_channel_left(), s.measure_channel_right()});
    // Only the first fill selects the standard length, at index 1; a later one must keep what the
    // user has chosen.
    if (length_->count() == 0) {
        refill(length_, {s.measure_length_quick(), s.measure_length_standard(), s.measure_length_long()});
        length_->setCurrentIndex(1);
    } else {
        refill(length_, {s.measure_length_quick(), s.measure_length_standard(), s.measure_length_long()});
    }
    // The presets in their table's order, so that a box index is also a table index, with the
    // custom entry last.
    QStringList presets;
    for (const auto& preset : correction::kRangePresets)
        presets << (preset.range == correction::kSpeakersInARoom ? s.measure_range_speakers()
                                                                 : s.measure_range_headphones());
    presets << s.measure_range_custom();
    refill(rangePreset_, presets);
    QStringList smoothings;
    for (const auto& smoothing : kSmoothings)
        smoothings << smoothingText(smoothing);
    refill(smoothing_, smoothings);
    // Once a file is loaded, its name stands in place of the general text. The order is that of
    // TargetKind.
    refill(target_, {s.measure_target_flat(), targetFileName_.isEmpty() ? s.measure_target_file() : targetFileName_,
                     s.measure_target_house()});
    calibrationLabel_->setText(calibrationName_.isEmpty() ? s.measure_none() : calibrationName_);
    chooseCalibration_->setText(s.measure_choose());
    clearCalibration_->setText(s.measure_clear());
    checkLevel_->setText(s.measure_check_level());
    insist_->setText(s.measure_insist());
    again_->setText(s.measure_again());
    drop_->setText(s.measure_drop());
    open_->setText(s.measure_open());
    views_->setTabText(0, s.measure_positions());
    views_->setTabText(1, s.measure_tab_correction());
    views_->setTabText(2, s.measure_tab_verification());
    cutOnly_->setText(s.measure_cut_only());
    cancel_->setText(s.cancel());
    apply_->setText(s.apply());
    improve_->setText(s.measure_improve());
    undo_->setText(s.measure_undo());
    close_->setText(s.close());
    graph_->setPlaceholder(s.measure_placeholder());
    // A spin box keeps the locale it was made with, so a new decimal separator has to be set by
    // hand.
    for (auto* box : {bass_, tilt_, maxBoost_, level_})
        box->setLocale(QLocale());
    for (auto* box : {rangeLow_, rangeHigh_})
        box->setLocale(QLocale());
    meter_->setMinimumHeight(static_cast<int>(px(64)));
    cancelGap_->changeSize(static_cast<int>(px(24)), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    // Three rows and the frame; the list's size policy ignores its own hint, so this is what keeps
    // it visible.
    positions_->setMinimumHeight(positions_->fontMetrics().height() * 3 + 2 * positions_->frameWidth());
    // The setup's column keeps the width its fields need; the graph takes the rest.
    auto* side = findChild<QScrollArea*>("measureSetup");
    // The fields' sizes follow the font just set only once the layout has been worked out again.
    side->widget()->layout()->invalidate();
    side->widget()->layout()->activate();
    // Leaves room for the vertical bar beside the fields: a hint of 300 with a bar of 14 gives
    // 328.
    side->setMinimumWidth(side->widget()->sizeHint().width() + 2 * side->verticalScrollBar()->sizeHint().width());
    showLevelText();
    showPositions();
    showSummary();
    updateButtons();
    redraw();
}

// Measured in text lines so that the window grows with its font: lines of 20 pixels give 1600 by
// 880.
QSize MeasureWindow::sizeHint() const {
    const int line = fontMetrics().height();
    return {line * 80, line * 44};
}

void MeasureWindow::customEvent(QEvent* event) {
    if (event->type() == RebuildEvent::eventType())
        retranslate();
}

void MeasureWindow::closeEvent(QCloseEvent* event) {
    // Closing stops what runs: a sweep must not go on playing behind a closed window.
    cancel();
    // The window object lives on, so the stopped job's outcome still reaches it and is shown when
    // the window is opened again.
    QDialog::closeEvent(event);
}

// An empty list leaves its box empty. That disables measuring, and makes the level button ask for
// the nodes again.
void MeasureWindow::fillNodes(const z83::measure::AudioNodes& nodes) {
    const auto fill = [](QComboBox* box, const std::vector<z83::measure::AudioNode>& list) {
        const QSignalBlocker blocker(box);
        box->clear();
        for (const auto& node : list) {
            // The user sees the description, or the name where there is none; the name goes along
            // as the item's data, which setup() passes to the backend.
            box->addItem(QString::fromStdString(node.description.empty() ? node.name : node.description),
                         QString::fromStdString(node.name));
            // Without a default in the list the first node stays selected, as the box selects the
            // first item it is given.
            if (node.isDefault)
                box->setCurrentIndex(box->count() - 1);
        }
    };
    fill(output_, nodes.outputs);
    fill(input_, nodes.inputs);
    updateButtons();
}

// Copies the fields into a value of its own, so a running job is not affected by what the user
// changes afterwards.
MeasureSetup MeasureWindow::setup() const {
    MeasureSetup setup;
    setup.output = output_->currentData().toString().toStdString();
    setup.input = input_->currentData().toString().toStdString();
    // In the order of the items retranslate() gives the channel box; an index of -1 is raised to
    // 0, which means both. The lengths below work the same way.
    constexpr std::array<AudioChannel, 3> kChannels{AudioChannel::both, AudioChannel::left, AudioChannel::right};
    setup.channel = kChannels[static_cast<std::size_t>(std::clamp(channel_->currentIndex(), 0, 2))];
    constexpr std::array<SweepLength, 3> kLengths{SweepLength::Quick, SweepLength::Standard, SweepLength::Long};
    setup.length = kLengths[static_cast<std::size_t>(std::clamp(length_->currentIndex(), 0, 2))];
    setup.levelDbfs = level_->value();
    setup.calibration = calibration_;
    setup.calibrationName = calibrationName_.toStdString();
    return setup;
}

// The reading and the meter are cleared together. levelAllows() is false from here on, so the next
// sweep needs a new level check.
void MeasureWindow::setupChanged() {
    // Another output, input, channel or level makes the last check say nothing about the next sweep.
    reading_.reset();
    meter_->setReading(std::nullopt);
    showLevelText();
    updateButtons();
}

// No reading or a clipped one never allows a sweep, even with the box ticked. A reading that is
// merely poor passes when the user insists.
bool MeasureWindow::levelAllows() const {
    return reading_ && !reading_->clipped && (reading_->good() || insist_->isChecked());
}

void MeasureWindow::startLevelCheck() {
    // Without the server's outputs and inputs (it was not running) the button looks for them again first.
    if (output_->count() == 0 || input_->count() == 0) {
        listNodes();
        return;
    }
    // job_ can be set after the call, because the outcome comes through the event queue. onBusy()
    // however has already run with the former job_, so the buttons are worked out once more.
    if (session_->checkLevel(setup())) {
        job_ = Job::level;
        failure_.clear();
        showActivity(S::of().measure_checking());
        updateButtons();
    }
}

// Runs when the window is made, and again from the level button while a list is empty.
void MeasureWindow::listNodes() {
    if (session_->listNodes()) {
        job_ = Job::nodes;
        failure_.clear();
        showActivity({});
    }
}

void MeasureWindow::startMeasure(int position) {
    // "Again" passes -1 when no row is selected, so the range is checked here as well as by the
    // button's state.
    if (position < 0 || position >= kMaxPositions || !levelAllows())
        return;
    if (session_->measure(setup())) {
        job_ = Job::measure;
        failure_.clear();
        updateButtons();
        // Tells onMeasured() which position the sweep belongs to.
        measuring_ = position;
        showActivity(S::of().measure_measuring().arg(position + 1));
    }
}

// Measures a new position for other code, without asking for a level check. If it returns true,
// done is called once the sweep ends, with the saved file's path or with a failure's text; if it
// returns false, done is not kept and not called.
bool MeasureWindow::measureForCaller(std::function<void(const QString& path, const QString& failure)> done) {
    const int position = positionCount();
    if (position >= kMaxPositions || busy() || !session_->measure(setup()))
        return false;
    job_ = Job::measure;
    failure_.clear();
    updateButtons();
    measuring_ = position;
    callerDone_ = std::move(done);
    showActivity(S::of().measure_measuring().arg(position + 1));
    return true;
}

// Verification takes one sweep for each measured position, one press at a time. Each press first
// waits for the host to take the writes, then goes on in sweepVerification().
void MeasureWindow::startVerify() {
    if (!applied_ || takes_.empty() || busy())
        return;
    // Verifying again after a whole verification starts a new one: the old one is not mixed in.
    if (verifyTakes_.size() >= takes_.size()) {
        verifyTakes_.clear();
        verification_.reset();
        showSummary();
    }
    // The sweep must hear what Apply set: the throttled bands and volume go out at once, and it starts only
    // once the host has taken every one of them.
    flushPendingSends(registry_);
    failure_.clear();
    showActivity(S::of().measure_sending());
    // The callback gets false when the bound passes before the writes are taken. No sweep is
    // played then, since it would measure a sound that is not yet the correction's.
    editsSent_.wait(kSendBound, [this](bool sent) {
        if (!sent) {
            showActivity({});
            showFailure(S::of().measure_writes_timeout());
            updateButtons();
            // No session job ran during the wait, so no busyChanged will come to start the refit
            // held back meanwhile; it has to be started here.
            if (refitPending_)
                refit();
            return;
        }
        sweepVerification();
    });
    updateButtons();
}

void MeasureWindow::sweepVerification() {
    // The positions are verified in their order, so the number of sweeps already taken is the next
    // index: after one of three, this is 1 and the text says 2 of 3.
    const int position = static_cast<int>(verifyTakes_.size());
    // Removes the text about sending first, so that it does not stay if the sweep is refused.
    showActivity({});
    if (session_->measure(setup())) {
        job_ = Job::verify;
        measuring_ = position;
        showActivity(S::of().measure_verifying().arg(position + 1).arg(positionCount()));
    }
    updateButtons();
}

// A running job is only asked to stop: the window stays busy until onFailed() hears of the
// cancellation.
void MeasureWindow::cancel() {
    if (editsSent_.waiting()) {
        editsSent_.cancel();
        showActivity(S::of().measure_cancelled());
        updateButtons();
        if (refitPending_)
            refit();
    }
    session_->cancel();
}

// The session emits this before the job's outcome, so at the end of a job job_ still names the one
// that has just finished.
void MeasureWindow::onBusy(bool busy) {
    // Reset at both ends, so that a job without an expected duration does not show the last
    // sweep's progress.
    progress_->setValue(0);
    if (busy)
        progressTimer_->start();
    else
        progressTimer_->stop();
    // The refit that waited for the job starts after the job's outcome has been shown, so that outcome
    // (a failure above all) is not taken for the fit's.
    if (!busy && refitPending_)
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Checked again because this runs later: the outcome's handler may have started
                // the refit itself, or another job may be running by now.
                if (refitPending_ && !session_->busy())
                    refit();
            },
            Qt::QueuedConnection);
    updateButtons();
}

void MeasureWindow::onLevel(const LevelReading& reading) {
    job_ = Job::none;
    // With the reading kept, updateButtons() can offer the sweep if the level allows it.
    reading_ = reading;
    meter_->setReading(reading);
    showActivity({});
    showLevelText();
    updateButtons();
}

// Handles a measuring sweep and a verifying one alike: job_, read before it is cleared, tells
// which it was. The first goes into takes_ and starts a new fit, the second into verifyTakes_.
void MeasureWindow::onMeasured(const Measurement& measurement) {
    const Job job = job_;
    job_ = Job::none;
    const auto& peq = registry_.get<PeqController>();
    // Notes the bands and the volume the sweep was heard through. A bypassed equaliser counts as
    // no bands, since none of them was audible.
    Take take{measurement,
              peq.isBypassed() ? std::vector<Peq>{} : peq.bands(),
              registry_.get<VolumeController>().record().volume,
              {}};
    const S& s = S::of();
    if (job == Job::verify) {
        verifyTakes_.push_back(std::move(take));
        save(measurement, s.measure_file_verification().arg(verifyTakes_.size()));
        // With three positions, the first two verifying sweeps ask for the next one and the third
        // completes the set.
        if (verifyTakes_.size() < takes_.size()) {
            showActivity(s.measure_next_verify().arg(verifyTakes_.size() + 1));
        } else {
            // The average of the verifying sweeps is compared with what was applied, not with the
            // present preview. applied_ is set here: startVerify() requires it, and Apply and Undo
            // are disabled while the sweep runs.
            if (const auto verified = averaged(verifyTakes_))
                verification_ = correction::verify(*applied_, *verified, chosenSmoothing());
            showActivity({});
            showView(View::verification);
        }
        showSummary();
        updateButtons();
        return;
    }
    const auto position = static_cast<std::size_t>(measuring_);
    // save() returns nothing, so success shows in the list of saved files having grown; the last
    // entry is then this sweep's path.
    const qsizetype savedBefore = saved_.size();
    save(measurement, s.measure_file_position().arg(position + 1));
    showActivity({});
    // Emptied before the call, so that a later sweep started in the window does not answer the
    // same caller again. On failure the text passed on is the one save() has put in the status
    // line.
    if (auto done = std::exchange(callerDone_, {}))
        done(saved_.size() > savedBefore ? saved_.back() : QString(),
             saved_.size() > savedBefore ? QString() : status_->text());
    // Checked only after saving: a take that cannot be averaged with the others is refused as a
    // position, but its file remains.
    if (!joinsThePositions(take, measuring_)) {
        showFailure(s.measure_no_overlap().arg(s.measure_position().arg(position + 1)));
        updateButtons();
        return;
    }
    // Measuring again replaces the take in its place; a new position goes to the end.
    if (position < takes_.size())
        takes_[position] = std::move(take);
    else
        takes_.push_back(std::move(take));
    showPositions();
    // The row can be selected only after showPositions() has added it to the list.
    positions_->setCurrentRow(static_cast<int>(position));
    showView(View::positions);
    correctionChanged();
}

// Receives both a fit and an improvement. Each becomes the new preview_, and the device keeps its
// sound until the user applies it.
void MeasureWindow::onCorrected(const correction::CorrectionResult& result, bool refitted) {
    const Job job = job_;
    job_ = Job::none;
    preview_ = result;
    // The request is kept beside its result, because the fields may have changed by the time
    // improve() needs it. An improvement leaves the request of the last fit in place.
    if (job == Job::fit)
        previewRequest_ = std::exchange(fitting_, std::nullopt);
    if (job == Job::improve) {
        const auto words = catalogueWords();
        // Says whether the improvement fitted anew or kept the applied correction;
        // correctionChanged() removes the note.
        improvedNote_ = QString::fromStdString(refitted ? words.refitted : words.notRefitted);
        showView(View::correction);
    }
    showActivity({});
    showSummary();
    updateButtons();
    redraw();
}

// A cancelled job goes to the activity line and leaves an earlier failure standing; a real failure
// is shown together with what to do next, which depends on whether there are nodes to choose from.
void MeasureWindow::onFailed(const QString& message, bool cancelled) {
    const Job job = job_;
    job_ = Job::none;
    const S& s = S::of();
    if (cancelled) {
        showActivity(s.measure_cancelled());
    } else {
        // The failure stays in view, with what to do, until another sweep is started.
        const bool noNodes = output_->count() == 0 || input_->count() == 0;
        showActivity({});
        showFailure(s.measure_failed().arg(message) + '\n' + (noNodes ? s.measure_retry_nodes() : s.measure_retry()));
    }
    // Comes after the status has been set, because the caller is given that text as the reason.
    if (auto done = std::exchange(callerDone_, {}))
        done({}, status_->text());
    if (job == Job::nodes)
        updateButtons();
}

// Removes the selected take; the later positions move up and so change their number and colour.
void MeasureWindow::dropSelected() {
    const int row = positions_->currentRow();
    if (row < 0 || row >= positionCount() || busy())
        return;
    takes_.erase(takes_.begin() + row);
    showPositions();
    // Selects the take that moved into the place, or the new last one: dropping row 2 of three
    // selects row 1. With none left this is -1, no selection.
    positions_->setCurrentRow(std::min(row, positionCount() - 1));
    // The curve goes at once, while the new fit takes its time on the worker.
    redraw();
    correctionChanged();
}

// Opens a saved table as a further position, starting in the folder save() writes to.
void MeasureWindow::chooseMeasurementFile() {
    if (positionCount() >= kMaxPositions || busy())
        return;
    const S& s = S::of();
    const QString path = prompts_.openFile(this, s.measure_open(), QDir(libraryFolder_).filePath("Measurements"));
    if (path.isEmpty())
        return;
    auto read = readTargetTable(path);
    if (const auto* failure = std::get_if<QString>(&read)) {
        showFailure(*failure, FailureOf::file);
        return;
    }
    const auto& table = std::get<target_curve::TargetTable>(read);
    // A table that was read but has no level column has nothing to show, and must be refused
    // before its first column is taken below.
    if (table.columns.empty()) {
        showFailure(s.measure_failed().arg(QFileInfo(path).fileName()), FailureOf::file);
        return;
    }
    // Only the first level column is used, even if the table has more.
    if (openMeasurement(QFileInfo(path).fileName(), target_curve::curveOf(table, 0)))
        showView(View::positions);
}

// Adds a curve read from a table as a new position. It may be called while a fit runs: refit()
// then stops that fit and starts over with the added take.
bool MeasureWindow::openMeasurement(const QString& name, const target_curve::TargetCurve& measurement) {
    const S& s = S::of();
    // A sweep's take goes to the position it was started for, which a take from a file would shift.
    if (job_ == Job::measure || job_ == Job::verify) {
        showFailure(s.measure_open_while_sweeping().arg(name), FailureOf::file);
        return false;
    }
    if (positionCount() >= kMaxPositions) {
        showFailure(s.measure_open_when_full().arg(name), FailureOf::file);
        return false;
    }
    Take take;
    // A table gives frequencies and levels only, so the third list is zeros of the same length.
    // The noise floor stays empty, which tells the other methods that there is no floor to draw
    // and no peak or noise ratio to show.
    take.measurement.result.response = z83::measure::Curve{measurement.frequencies, measurement.gains,
                                                           std::vector<double>(measurement.frequencies.size(), 0.0)};
    take.measurement.sweep = name.toStdString();
    // A name here marks the take as coming from a file; apply() looks for it to decide whether to
    // keep a snapshot first.
    take.fileName = name;
    // A measurement from a file was heard through what the device has now, as far as the window knows.
    const auto& peq = registry_.get<PeqController>();
    take.heardThrough = peq.isBypassed() ? std::vector<Peq>{} : peq.bands();
    take.volumeDb = registry_.get<VolumeController>().record().volume;
    // Passing the number of positions tests the take as an added one.
    if (!joinsThePositions(take, positionCount())) {
        showFailure(s.measure_no_overlap().arg(name), FailureOf::file);
        return false;
    }
    clearFileFailure();
    takes_.push_back(std::move(take));
    showPositions();
    positions_->setCurrentRow(positionCount() - 1);
    correctionChanged();
    return true;
}

// Loads the file for the sweeps to come; takes already analysed are not changed. If loading fails,
// the former calibration stays in use.
void MeasureWindow::chooseCalibration() {
    const S& s = S::of();
    const QString path = prompts_.openFile(this, s.measure_calibration(), {});
    if (path.isEmpty())
        return;
    auto loaded = z83::measure::loadCalibration(pathOf(path));
    if (const auto* failure = std::get_if<z83::measure::Reason>(&loaded)) {
        showFailure(reasonText(*failure), FailureOf::file);
        return;
    }
    // Shared and constant: each setup holds its own reference, so replacing or clearing the
    // calibration here cannot take it away from a running job.
    calibration_ = std::make_shared<const z83::measure::Calibration>(std::get<z83::measure::Calibration>(loaded));
    calibrationName_ = QFileInfo(path).fileName();
    clearFileFailure();
    retranslate();
}

// Loads the target's curve and leaves the refit to the box's handler. A cancelled or failed choice
// keeps the file loaded before; without one the box returns to flat, since there is no curve
// behind the file entry.
void MeasureWindow::chooseTarget() {
    const QString path = prompts_.openFile(this, S::of().measure_target_file(), libraryFolder_);
    if (path.isEmpty()) {
        if (targetFileName_.isEmpty())
            target_->setCurrentIndex(static_cast<int>(TargetKind::flat));
        return;
    }
    auto read = readTargetTable(path);
    if (const auto* failure = std::get_if<QString>(&read)) {
        showFailure(*failure, FailureOf::file);
        if (targetFileName_.isEmpty())
            target_->setCurrentIndex(static_cast<int>(TargetKind::flat));
        return;
    }
    const auto& table = std::get<target_curve::TargetTable>(read);
    // Only the first level column is taken. A table without one gives an empty curve.
    targetFile_ = table.columns.empty() ? target_curve::TargetCurve{}
                                        : target_curve::TargetCurve{table.frequencies, table.columns.front()};
    targetFileName_ = QFileInfo(path).fileName();
    // Changes the one entry in place, so the other boxes and the selection are left alone.
    target_->setItemText(static_cast<int>(TargetKind::file), targetFileName_);
    clearFileFailure();
}

void MeasureWindow::rangePresetChosen() {
    const int index = rangePreset_->currentIndex();
    // The custom entry lies past the presets and keeps the numbers now in the boxes.
    if (index < 0 || index >= static_cast<int>(correction::kRangePresets.size()))
        return;
    const auto& range = correction::kRangePresets[static_cast<std::size_t>(index)].range;
    {
        // Both boxes are blocked until both are set. Otherwise the first change would be compared
        // with the new preset while the second box still held its old value, and the selection
        // would jump to the custom entry. Blocking also leaves one refit instead of two.
        const QSignalBlocker low(rangeLow_);
        const QSignalBlocker high(rangeHigh_);
        rangeLow_->setValue(static_cast<int>(range.lowHz));
        rangeHigh_->setValue(static_cast<int>(range.highHz));
    }
    correctionChanged();
}

Smoothing MeasureWindow::chosenSmoothing() const {
    // An index of -1, nothing selected, counts as the first entry.
    const int smoothing = std::clamp(smoothing_->currentIndex(), 0, static_cast<int>(kSmoothings.size()) - 1);
    return kSmoothings[static_cast<std::size_t>(smoothing)];
}

// Gathers what a fit needs: the given curve, the fields, and the device's present bands and
// volume. refit() keeps the request it started with for a later improvement.
correction::CorrectionRequest MeasureWindow::request(z83::measure::Curve measured) const {
    correction::CorrectionRequest request;
    request.measured = std::move(measured);
    request.smoothing = chosenSmoothing();
    const auto kind = static_cast<TargetKind>(target_->currentIndex());
    if (kind == TargetKind::file)
        request.options.target = targetFile_;
    // Bass and tilt count only for the house target; with another target their boxes have no
    // effect.
    if (kind == TargetKind::house) {
        request.options.bassDb = bass_->value();
        request.options.tiltDbPerOctave = tilt_->value();
    }
    // The boxes may be filled in either order: 300 and 40 give the range from 40 to 300 Hz.
    const double low = std::min(rangeLow_->value(), rangeHigh_->value());
    const double high = std::max(rangeLow_->value(), rangeHigh_->value());
    request.options.range = target_fit::CorrectionRange{low, high};
    request.options.maxBoostDb = maxBoost_->value();
    request.options.cutOnly = cutOnly_->isChecked();
    const auto& peq = registry_.get<PeqController>();
    request.currentBands = peq.bands();
    request.volumeDb = registry_.get<VolumeController>().record().volume;
    // One set of bands stands for the whole average, and it is that of the first position.
    if (!takes_.empty())
        request.heardThrough = takes_.front().heardThrough;
    return request;
}

// Gives one response for a set of takes, or nothing for an empty set or for takes without common
// frequencies. A single take is returned as it is.
std::optional<z83::measure::Curve> MeasureWindow::averaged(const std::vector<Take>& takes) {
    if (takes.empty())
        return std::nullopt;
    if (takes.size() == 1)
        return takes.front().measurement.result.response;
    // Sweeps share the analysis's grid and noise floors; a table read from a file lies on a grid of its own.
    std::vector<z83::measure::Result> results;
    for (const auto& take : takes)
        results.push_back(take.measurement.result);
    // The direct average needs equal frequencies and a noise floor value at each of them. One take
    // from a file is enough to fail this, as it has no floor, and all the responses then go
    // through the common grid.
    const bool oneGrid = std::all_of(results.begin(), results.end(), [&](const z83::measure::Result& result) {
        return result.response.frequencies == results.front().response.frequencies &&
               result.noiseFloorDb.size() == result.response.frequencies.size();
    });
    if (oneGrid)
        return z83::measure::averagePositions(results).response;
    std::vector<z83::measure::Curve> responses;
    for (const auto& result : results)
        responses.push_back(result.response);
    return z83::measure::averageOnOneGrid(responses);
}

// Tries the average on a copy, with the take in its intended place, so a refused take leaves
// takes_ untouched. When a position is measured again, its old take is left out of the test.
bool MeasureWindow::joinsThePositions(const Take& take, int position) const {
    std::vector<Take> joined = takes_;
    if (position < positionCount())
        joined[static_cast<std::size_t>(position)] = take;
    else
        joined.push_back(take);
    return averaged(joined).has_value();
}

void MeasureWindow::correctionChanged() {
    // Another correction than the one applied is no longer what a verification would check.
    graph_->setRange(std::pair{static_cast<double>(std::min(rangeLow_->value(), rangeHigh_->value())),
                               static_cast<double>(std::max(rangeLow_->value(), rangeHigh_->value()))});
    // The note describes the last improvement, which the coming fit replaces.
    improvedNote_.clear();
    refit();
}

// Fits the correction for the present takes and fields. While something runs it only notes that a
// refit is due, so several quick changes end in one fit with the latest values.
void MeasureWindow::refit() {
    if (takes_.empty()) {
        // Without positions there is nothing to correct, so a preview of removed takes must not
        // stay on offer.
        preview_.reset();
        showSummary();
        updateButtons();
        redraw();
        return;
    }
    // While Verify waits for the writes, the sweep that follows must find the session free: the refit waits too.
    if (busy()) {
        // Only a fit is stopped, as its result would be out of date. A sweep or a level check runs
        // to its end, and onBusy() starts the refit afterwards.
        if (job_ == Job::fit)
            session_->cancel();
        refitPending_ = true;
        return;
    }
    auto measured = averaged(takes_);
    if (!measured)
        return;  // positions that share no frequencies are refused before they are taken
    // The job works on its own copy of the request, so it can be moved into fitting_ afterwards,
    // where onCorrected() picks it up.
    if (auto next = request(std::move(*measured)); session_->correct(next)) {
        fitting_ = std::move(next);
        job_ = Job::fit;
        refitPending_ = false;
        showActivity(S::of().measure_fitting());
    }
}

// Writes the previewed correction to the device. The check repeats what the button's state says: a
// correction that does not improve the range is not applied.
void MeasureWindow::apply() {
    if (!preview_ || !preview_->improves() || busy())
        return;
    // The correction of a measurement read from a file is that file's import: the sound before it is kept,
    // as before every import.
    const auto fromFile =
        std::find_if(takes_.begin(), takes_.end(), [](const Take& take) { return !take.fileName.isEmpty(); });
    // The snapshot has to come before the writes below, or it would hold the corrected sound. The
    // first take with a file name gives it its name.
    if (auto* keeper = registry_.find<SnapshotKeeper>(); keeper && fromFile != takes_.end())
        keeper->takeBeforeImport(fromFile->fileName);
    auto* history = registry_.find<EditHistory>();
    {
        // Puts the bands and the volume in one step of the history, so that a single Undo takes
        // back both.
        const EditGroup group(history, EditLabel{EditLabel::Kind::correction});
        registry_.get<PeqController>().setPeqs(preview_->bands);
        // Without a change of volume no write is made for it.
        if (preview_->volumeChangeDb != 0)
            registry_.get<VolumeController>().setVolume(preview_->volumeDb);
    }
    // applied_ is a copy, so later fits may replace preview_ while verification still refers to
    // what the device was given.
    applied_ = preview_;
    appliedRequest_ = previewRequest_;
    // Sweeps made before this heard another sound and say nothing about the new correction.
    verifyTakes_.clear();
    verification_.reset();
    showActivity(S::of().measure_applied());
    updateButtons();
}

// Needs a finished verification. The fit starts from the applied correction and the request it
// came from, not from the fields as they are now.
void MeasureWindow::improve() {
    if (!applied_ || !appliedRequest_ || !verification_ || busy())
        return;
    const auto verified = averaged(verifyTakes_);
    if (verified && session_->improve(*appliedRequest_, *applied_, *verified)) {
        job_ = Job::improve;
        showActivity(S::of().measure_fitting());
    }
}

// Takes back the latest step of the history. preview_ is left, so the same correction can be
// applied again.
void MeasureWindow::undo() {
    if (auto* history = registry_.find<EditHistory>(); history && history->canUndo())
        history->undo();
    // The device's sound is what the history put back: a verification of the applied bands says nothing now.
    applied_.reset();
    appliedRequest_.reset();
    verifyTakes_.clear();
    verification_.reset();
    showSummary();
    updateButtons();
}

// The tab bar signals only a real change, so the graph is redrawn here for the case where the view
// is already the one shown.
void MeasureWindow::showView(View view) {
    views_->setCurrentIndex(static_cast<int>(view));
    redraw();
}

// Builds the curves anew from the takes, the corrections and the verification. A view that has no
// data yet passes an empty list, and the graph shows its placeholder.
void MeasureWindow::redraw() {
    const S& s = S::of();
    std::vector<GraphCurve> curves;
    const auto view = static_cast<View>(views_->currentIndex());
    const auto& grid = target_fit::fitGrid();
    if (view == View::positions) {
        for (std::size_t i = 0; i < takes_.size(); ++i) {
            const auto& result = takes_[i].measurement.result;
            // One colour for each position: takes_ is never longer than kMaxPositions, the size of
            // this table.
            const QColor colour = QColor::fromRgb(kPositionColours[i]);
            curves.push_back(
                curveOf(s.measure_position().arg(i + 1), colour, 1.2, result.response.frequencies, result.response.db));
            if (!result.noiseFloorDb.empty()) {
                QColor floor = colour;
                // The floor has its position's colour at little more than half opacity, and no
                // name, so it stays out of the legend.
                floor.setAlpha(0x90);
                curves.push_back(
                    curveOf({}, floor, 1.0, result.response.frequencies, result.noiseFloorDb, Qt::DotLine));
                curves.back().floor = true;
            }
        }
        // For a single take the average would only repeat its curve.
        if (const auto average = takes_.size() > 1 ? averaged(takes_) : std::nullopt)
            curves.push_back(curveOf(s.measure_average(), kAverageColour, 3.5, average->frequencies, average->db));
    } else if (preview_) {
        // A verification is drawn against the correction that was applied, as the preview may have
        // been fitted anew since. The correction view shows the preview.
        const auto& shown = view == View::verification && applied_ ? *applied_ : *preview_;
        if (view == View::correction) {
            // All the levels of a correction lie on the fit's own grid, so that grid serves as the
            // frequencies of each of these curves.
            curves.push_back(curveOf(s.measure_curve_measured(), kMeasuredColour, 2, grid, shown.measuredDb));
            curves.push_back(curveOf(s.measure_curve_target(), kTargetColour, 2, grid, shown.targetDb, Qt::DashLine));
            curves.push_back(curveOf(s.measure_curve_after(), kAfterColour, 3, grid, shown.afterDb));
            curves.push_back(curveOf(s.measure_curve_eq(), kEqColour, 2, grid, shown.eqDb));
        } else if (verification_) {
            curves.push_back(curveOf(s.measure_curve_before(), kMeasuredColour, 2, grid, shown.measuredDb));
            curves.push_back(curveOf(s.measure_curve_target(), kTargetColour, 2, grid, shown.targetDb, Qt::DashLine));
            curves.push_back(
                curveOf(s.measure_curve_predicted(), kPredictedColour, 1.5, grid, shown.afterDb, Qt::DotLine));
            curves.push_back(curveOf(s.measure_curve_verified(), kAfterColour, 3, grid, verification_->verifiedDb));
        }
    }
    graph_->setCurves(std::move(curves));
}

// Works out the buttons from the window's state alone, so it has to be called after a change to
// that state. The slots check again the conditions that matter to them.
void MeasureWindow::updateButtons() {
    const bool busy = this->busy();
    const bool hasNodes = output_->count() > 0 && input_->count() > 0;
    for (QWidget* field : std::initializer_list<QWidget*>{output_, input_, channel_, length_, level_,
                                                          chooseCalibration_, clearCalibration_})
        field->setEnabled(!busy);
    // Stays enabled without nodes, because the button then looks for them again.
    checkLevel_->setEnabled(!busy);
    // Can be ticked only for a poor reading: a good one does not need it, and a clipped one is not
    // let through by it.
    insist_->setEnabled(!busy && reading_ && !reading_->clipped && !reading_->good());
    const int row = positions_->currentRow();
    const bool canMeasure = !busy && hasNodes && levelAllows();
    measure_->setEnabled(canMeasure && positionCount() < kMaxPositions);
    // Numbers the position to come: with three taken it says 4. When all are taken it stays at the
    // last number.
    measure_->setText(S::of().measure_add_position().arg(std::min(positionCount() + 1, kMaxPositions)));
    again_->setEnabled(canMeasure && row >= 0 && row < positionCount());
    drop_->setEnabled(!busy && row >= 0 && row < positionCount());
    open_->setEnabled(!busy && positionCount() < kMaxPositions);
    cancel_->setEnabled(busy);
    // A correction that would leave the range further from the target is not offered; the summary says why.
    apply_->setEnabled(!busy && preview_ && preview_->improves());
    // True in the middle of a round, with some positions verified but not all. After one of three
    // the button names position 2; before or after a round it has its general text.
    const bool verifying = applied_ && !verifyTakes_.empty() && verifyTakes_.size() < takes_.size();
    verify_->setEnabled(!busy && applied_.has_value() && hasNodes && !takes_.empty());
    verify_->setText(verifying ? S::of().measure_verify_position().arg(verifyTakes_.size() + 1)
                               : S::of().measure_verify());
    improve_->setEnabled(!busy && verification_.has_value());
    const auto* history = registry_.find<EditHistory>();
    // A fit may run on: only a sweep holds the device's sound still.
    const bool sweeping =
        editsSent_.waiting() || (busy && (job_ == Job::level || job_ == Job::measure || job_ == Job::verify));
    undo_->setEnabled(!sweeping && history && history->canUndo());
}

// Shows the reading kept in reading_, so it can be called again for another language.
void MeasureWindow::showLevelText() {
    const S& s = S::of();
    if (!reading_) {
        levelText_->setText(s.measure_level_unchecked());
        return;
    }
    QString advice;
    // Clipping comes before the other advice, as such a reading cannot be used whatever else it
    // says.
    if (reading_->clipped)
        advice = s.measure_advice_clipped();
    else
        switch (reading_->advice) {
        case LevelAdvice::none:
            advice = s.measure_advice_good();
            break;
        case LevelAdvice::raiseVolume:
            advice = s.measure_advice_raise();
            break;
        case LevelAdvice::moveCloser:
            advice = s.measure_advice_closer();
            break;
        case LevelAdvice::lowerVolume:
            advice = s.measure_advice_lower();
            break;
        }
    // The peak and the headroom have one decimal and the noise ratio none: 42.6 dB is shown as 43.
    levelText_->setText(s.measure_level_reading().arg(number(reading_->peakDbfs, 1), number(reading_->headroomDb, 1),
                                                      number(reading_->snrDb, 0)) +
                        '\n' + advice);
}

// Rebuilds the list from takes_. The list's signals are blocked, so the caller has to bring the
// buttons up to date.
void MeasureWindow::showPositions() {
    const S& s = S::of();
    // Read before clear(), which loses the selection.
    const int row = positions_->currentRow();
    const QSignalBlocker blocker(positions_);
    positions_->clear();
    for (std::size_t i = 0; i < takes_.size(); ++i) {
        const auto& result = takes_[i].measurement.result;
        QString text = s.measure_position().arg(i + 1);
        // Only a take with a noise floor has a peak and a noise ratio to show; one from a file
        // gets the plain position text.
        if (!result.noiseFloorDb.empty())
            text = s.measure_position_summary().arg(i + 1).arg(number(result.peakDbfs, 1), number(result.bandSnrDb, 0));
        auto* item = new QListWidgetItem(text, positions_);
        item->setForeground(QColor::fromRgb(kPositionColours[i]));
    }
    // Keeps the selected row, or takes the last when the list has become shorter: row 4 with three
    // takes becomes row 2.
    positions_->setCurrentRow(std::min(row, positionCount() - 1));
}

// Remembers what the failure was about, so that a file loaded later can clear a file's failure and
// no other.
void MeasureWindow::showFailure(const QString& text, FailureOf of) {
    failure_ = text;
    failureOf_ = of;
    showStatus();
}

// Called after a file has been taken. A failed sweep's message stays, as loading a file does not
// settle it.
void MeasureWindow::clearFileFailure() {
    if (failureOf_ == FailureOf::file && !failure_.isEmpty()) {
        failure_.clear();
        showStatus();
    }
}

// Replaces only the activity line; an empty text removes it. A failure shown above it is kept.
void MeasureWindow::showActivity(const QString& text) {
    activity_ = text;
    showStatus();
}

// The failure comes first and the activity below it, with no blank line for the one that is empty.
void MeasureWindow::showStatus() {
    QStringList lines;
    for (const QString* line : {&failure_, &activity_})
        if (!line->isEmpty())
            lines << *line;
    status_->setText(lines.join('\n'));
}

// Puts the preview, the verification and the improvement's note together in that order, leaving
// out what is not there. The volume is read at this moment, so the text fits the device's present
// setting.
void MeasureWindow::showSummary() {
    QStringList lines;
    const auto words = catalogueWords();
    if (preview_)
        lines << joined(
            correction::correctionLines(*preview_, registry_.get<VolumeController>().record().volume, words));
    if (verification_)
        lines << joined(correction::verificationLines(*verification_, words));
    if (!improvedNote_.isEmpty())
        lines << improvedNote_;
    summary_->setText(lines.join('\n'));
}

// Writes the sweep's response as a table in the library's measurement folder. A failure is only
// shown and the take stays usable; saved_ then does not grow, which is how onMeasured() notices
// it.
void MeasureWindow::save(const Measurement& measurement, const QString& what) {
    const S& s = S::of();
    const QString folder = QDir(libraryFolder_).filePath("Measurements");
    if (!QDir().mkpath(folder)) {
        showFailure(s.measure_save_failed().arg(folder));
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    // The time is written with dashes, as a colon is not allowed in file names everywhere. It
    // comes first, so sorting by name also sorts by time.
    const QString name =
        now.toString("yyyy-MM-dd HH-mm-ss") + ' ' +
        namePart(measurement.output.description.empty() ? measurement.output.name : measurement.output.description) +
        ' ' + what + ".txt";
    z83::measure::MeasurementInfo info;
    info.output = measurement.output.name;
    info.input = measurement.input.name;
    info.sweep = measurement.sweep;
    // The name still belongs to the sweep: the calibration's buttons are disabled while it runs.
    info.calibration = calibrationName_.isEmpty() ? "none" : calibrationName_.toStdString();
    info.date = now.toString(Qt::ISODate).toStdString();
    info.smoothing = z83::measure::smoothingName({});
    info.absolute = measurement.result.absolute;
    const QString path = QDir(folder).filePath(name);
    if (const auto failure = z83::measure::writeMeasurementTable(pathOf(path), measurement.result.response, info)) {
        showFailure(s.measure_save_failed().arg(reasonText(*failure)));
        return;
    }
    // Reached only when the file has been written, so each path in the list was saved.
    saved_ << path;
}

}  // namespace dsp_panel::measure_window
