#pragma once

#include "ui/measure/LevelCheck.h"

#include <QWidget>

#include <optional>

namespace dsp_panel::measure_window {

// The level check's meter: the microphone's peak on a dBFS scale whose three bands are named
// ("too quiet", "good", "too loud"); the band the peak falls in is lit.
class LevelMeter final : public QWidget {
    Q_OBJECT
public:
    explicit LevelMeter(QWidget* parent = nullptr);

    void setReading(std::optional<LevelReading> reading);
    [[nodiscard]] const std::optional<LevelReading>& reading() const { return reading_; }
    // The bands' names as drawn, lowest first.
    [[nodiscard]] QStringList bandNames() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<LevelReading> reading_;
};

}  // namespace dsp_panel::measure_window
