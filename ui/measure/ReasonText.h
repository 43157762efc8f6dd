#pragma once

#include "measure/Reason.h"

#include <QString>

namespace dsp_panel::measure_window {

// A reason of the measurement core or the audio server in the panel's language.
QString reasonText(const z83::measure::Reason& reason);

}  // namespace dsp_panel::measure_window
