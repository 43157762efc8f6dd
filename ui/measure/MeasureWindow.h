#pragma once

#include "ui/correction/CorrectionLoop.h"
#include "ui/measure/EditsSent.h"
#include "ui/measure/MeasureSession.h"
#include "ui/model/Peq.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpacerItem;
class QSpinBox;
class QTabBar;
class QTimer;

namespace dsp_panel {

class ControllerRegistry;
class S;

namespace measure_window {

class LevelMeter;
class MeasureGraph;

// The questions the window asks through dialogs, behind functions so that tests answer them.
struct MeasurePrompts {
    // A file to open (a calibration, a target, a measurement) starting in `folder`; empty: cancelled.
    std::function<QString(QWidget* parent, const QString& title, const QString& folder)> openFile;
};
MeasurePrompts qtMeasurePrompts();

// File > Measure and correct… (Ctrl+M): measure, correct on the device's ladders, apply and verify in one
// non-modal window.
//
// The output and the input are chosen by their names (the desktop's defaults preselected), with the
// channel, a microphone's calibration file, the sweep's length and level. A level check plays a short
// sweep first: the meter shows the microphone's peak in its band, with the headroom, the SNR and what to
// do; measuring is offered once the level is good, or when the user insists (never while it clips).
// Positions 1-9 are measured one by one, each drawn as it arrives with its noise floor and the average
// thicker; one can be measured again or dropped. Each measurement is saved into the library's
// "Measurements" folder, dated and named, where the library's search finds it.
//
// The correction follows every change of the positions or the controls (fitted off the GUI thread):
// Measured, Target, After correction and the EQ's own curve in the legend, the range shaded, the summary
// below. Apply sets the bands and the volume as one step of the editing history; Verify sends every edit
// still waiting, waits (bounded) until the host has taken them, and then measures the same positions again and draws
// before, after and target with the residual; Improve refits once from the verification. A sweep or a fit shows its
// progress and can be cancelled; a cancelled one changes nothing.
class MeasureWindow final : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kObjectName = "measureWindow";
    static constexpr int kMaxPositions = 9;
    enum class View { positions, correction, verification };

    // `timers` pace Verify's wait for the correction's writes (Qt's timers when none is given).
    MeasureWindow(ControllerRegistry& registry, MeasureSession::BackendFactory backends, MeasurePrompts prompts,
                  QString libraryFolder, QWidget* parent, std::shared_ptr<TimerSource> timers = nullptr);
    ~MeasureWindow() override;

    // Shows the window over `context` (the panel's root view), or raises the one open there.
    static MeasureWindow* open(ControllerRegistry& registry, QWidget* context);

    MeasureSession& session() const { return *session_; }
    // A job runs, or Verify waits for the correction's writes.
    [[nodiscard]] bool busy() const { return session_->busy() || editsSent_.waiting(); }
    QComboBox* outputBox() const { return output_; }
    QComboBox* inputBox() const { return input_; }
    QDoubleSpinBox* levelBox() const { return level_; }
    QComboBox* lengthBox() const { return length_; }
    QPushButton* checkLevelButton() const { return checkLevel_; }
    LevelMeter* meter() const { return meter_; }
    QLabel* levelText() const { return levelText_; }
    QCheckBox* insistBox() const { return insist_; }
    QListWidget* positionList() const { return positions_; }
    QPushButton* measureButton() const { return measure_; }
    QPushButton* againButton() const { return again_; }
    QPushButton* dropButton() const { return drop_; }
    MeasureGraph* graph() const { return graph_; }
    QTabBar* viewTabs() const { return views_; }
    QComboBox* rangePresetBox() const { return rangePreset_; }
    QSpinBox* rangeLowBox() const { return rangeLow_; }
    QSpinBox* rangeHighBox() const { return rangeHigh_; }
    QComboBox* smoothingBox() const { return smoothing_; }
    QDoubleSpinBox* maxBoostBox() const { return maxBoost_; }
    QCheckBox* cutOnlyBox() const { return cutOnly_; }
    QComboBox* targetBox() const { return target_; }
    QLabel* summary() const { return summary_; }
    QLabel* status() const { return status_; }
    QPushButton* applyButton() const { return apply_; }
    QPushButton* verifyButton() const { return verify_; }
    QPushButton* improveButton() const { return improve_; }
    QPushButton* undoButton() const { return undo_; }
    QPushButton* cancelButton() const { return cancel_; }
    QProgressBar* progressBar() const { return progress_; }

    [[nodiscard]] int positionCount() const { return static_cast<int>(takes_.size()); }
    [[nodiscard]] const std::optional<correction::CorrectionResult>& preview() const { return preview_; }
    [[nodiscard]] const std::optional<correction::Verification>& verification() const { return verification_; }
    // The files the measurements were saved to, in the order written.
    [[nodiscard]] const QStringList& savedFiles() const { return saved_; }
    void showView(View view);
    // Measures the next position with the window's setup for a caller off the window (the session bus),
    // without the level check's gate: `done` hears the table's path, or why there is none. False, and
    // `done` is never called, when a job runs or nine positions are measured.
    bool measureForCaller(std::function<void(const QString& path, const QString& failure)> done);
    // Takes `measurement` (a table read from the file `name`, heard through the device's sound as it is now)
    // as the next position and fits its correction, as "Open measurement…" does. False, and the status line
    // says why, while a position's sweep runs or nine positions are measured.
    bool openMeasurement(const QString& name, const target_curve::TargetCurve& measurement);

    QSize sizeHint() const override;

protected:
    void customEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // One position as measured, with the bands and volume the device had while it played.
    struct Take {
        Measurement measurement;
        std::vector<Peq> heardThrough;
        double volumeDb = 0;
        QString fileName;  // a measurement read from a file: its name
    };
    enum class Job { none, nodes, level, measure, verify, fit, improve };

    void build();
    void retranslate();
    void fillNodes(const z83::measure::AudioNodes& nodes);
    MeasureSetup setup() const;
    void setupChanged();
    void startLevelCheck();
    void startMeasure(int position);
    void listNodes();
    void startVerify();
    void sweepVerification();
    void cancel();
    void onLevel(const LevelReading& reading);
    void onMeasured(const Measurement& measurement);
    void onCorrected(const correction::CorrectionResult& result, bool refitted);
    void onFailed(const QString& message, bool cancelled);
    void onBusy(bool busy);
    void dropSelected();
    void chooseMeasurementFile();
    void chooseCalibration();
    void chooseTarget();
    void rangePresetChosen();
    void correctionChanged();
    void refit();
    void apply();
    void improve();
    void undo();
    void redraw();
    void updateButtons();
    void showLevelText();
    void showSummary();
    // The status line: the last failure, which stays until another sweep starts (one of a file's until a file is
    // read), above what runs now.
    enum class FailureOf { sound, file };
    void showFailure(const QString& text, FailureOf of = FailureOf::sound);
    void clearFileFailure();
    void showActivity(const QString& text);
    void showStatus();
    void showPositions();
    void save(const Measurement& measurement, const QString& what);
    // The correction's request from the window's controls and the device's sound, for `measured`.
    [[nodiscard]] correction::CorrectionRequest request(z83::measure::Curve measured) const;
    [[nodiscard]] z83::measure::Smoothing chosenSmoothing() const;
    // Whether `take`, as position `position` (a new one at the end), shares frequencies with the other takes.
    [[nodiscard]] bool joinsThePositions(const Take& take, int position) const;
    // The takes averaged on one grid; none when they share no frequencies.
    [[nodiscard]] static std::optional<z83::measure::Curve> averaged(const std::vector<Take>& takes);
    [[nodiscard]] bool levelAllows() const;

    ControllerRegistry& registry_;
    MeasurePrompts prompts_;
    QString libraryFolder_;
    MeasureSession* session_;
    QTimer* progressTimer_;
    Job job_ = Job::none;
    int measuring_ = -1;  // the position the running sweep is for
    bool refitPending_ = false;
    EditsSent editsSent_;
    QString failure_;
    FailureOf failureOf_ = FailureOf::sound;
    QString activity_;

    std::optional<LevelReading> reading_;
    std::vector<Take> takes_;
    std::vector<Take> verifyTakes_;
    std::shared_ptr<const z83::measure::Calibration> calibration_;
    QString calibrationName_;
    target_curve::TargetCurve targetFile_;
    QString targetFileName_;
    std::optional<correction::CorrectionResult> preview_;
    // The requests behind the fit running and behind the preview: Improve refits from the one that was applied.
    std::optional<correction::CorrectionRequest> fitting_;
    std::optional<correction::CorrectionRequest> previewRequest_;
    std::optional<correction::CorrectionResult> applied_;
    std::optional<correction::CorrectionRequest> appliedRequest_;
    std::optional<correction::Verification> verification_;
    QString improvedNote_;
    QStringList saved_;
    std::function<void(const QString& path, const QString& failure)> callerDone_;

    QComboBox* output_;
    QComboBox* input_;
    QComboBox* channel_;
    QLabel* calibrationLabel_;
    QPushButton* chooseCalibration_;
    QPushButton* clearCalibration_;
    QComboBox* length_;
    QDoubleSpinBox* level_;
    QPushButton* checkLevel_;
    LevelMeter* meter_;
    QLabel* levelText_;
    QCheckBox* insist_;
    QListWidget* positions_;
    QPushButton* measure_;
    QPushButton* again_;
    QPushButton* drop_;
    QPushButton* open_;
    QTabBar* views_;
    MeasureGraph* graph_;
    QComboBox* rangePreset_;
    QSpinBox* rangeLow_;
    QSpinBox* rangeHigh_;
    QComboBox* smoothing_;
    QDoubleSpinBox* maxBoost_;
    QCheckBox* cutOnly_;
    QComboBox* target_;
    QDoubleSpinBox* bass_;
    QDoubleSpinBox* tilt_;
    QLabel* summary_;
    QLabel* status_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    QPushButton* apply_;
    QPushButton* verify_;
    QPushButton* improve_;
    QPushButton* undo_;
    QPushButton* close_;
    QSpacerItem* cancelGap_;  // between Cancel and the correction's buttons
    // Labels whose text is one catalogue entry, read again on a language switch.
    std::vector<std::pair<QLabel*, QString (S::*)() const>> captions_;
};

}  // namespace measure_window
}  // namespace dsp_panel
