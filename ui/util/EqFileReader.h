#pragma once

#include "ui/model/DynamicsStage.h"
#include "ui/model/Peq.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dsp_panel {

// Where the values read from an equaliser file go, one call per value in file order. The panel puts
// them into its controllers, which also send them to the device.
class EqFileTarget {
public:
    virtual ~EqFileTarget() = default;
    virtual void setBypassed(bool bypassed) = 0;
    virtual void setPeq(const Peq& band, int index) = 0;
    // The slope band `index` has now. A file marks a slope off the ladder (the start-up slope
    // before the device has answered) with position -1; such a band keeps its slope.
    virtual double slopeOf(int index) const = 0;
    virtual void setDynamics(DynamicsStage stage, DynamicsParam param, double value) = 0;
};

enum class EqFileRead {
    Ok,
    NotXml,           // not well-formed XML
    NotSettingsFile,  // XML, but a queried element or a band's index is missing, or a text is not a number
};

// A value the format keeps in its range, or a band it leaves out, told to the user with the success.
struct EqFileNote {
    enum class Kind {
        Clamped,      // `element` read as `text` is applied as `value`
        SkippedBand,  // the band with index `text` lies outside the device's bands
    };
    Kind kind;
    // The band number as the panel shows it (index + 1), for a band's value.
    std::optional<int> band;
    // The value's name in the file, its stage first for dynamics: "gain", "compressor release", "eqIsPass".
    std::string element;
    std::string text;
    double value = 0;

    bool operator==(const EqFileNote&) const = default;
};

// Why a file is refused: the kind, and for a settings file the element and the text it could not take
// ("compressor attack", "inf"), or, with no text, the element that is missing ("module[2]/param[1]").
struct EqFileFailure {
    EqFileRead error;
    std::optional<int> band;
    std::string element;
    std::optional<std::string> text;
};

// The root element; a document without it is no settings file at all.
inline constexpr std::string_view kEqFileRoot = "Tarn_DSP";

// Everything a file changes, checked whole before any of it is applied.
struct EqFilePlan {
    struct Band {
        int index;
        Peq band;
        // The file marks the slope as off the ladder: the band keeps the slope it has.
        bool keepsSlope;
    };
    struct Dynamics {
        DynamicsStage stage;
        DynamicsParam param;
        double value;
    };
    bool bypassed = false;
    std::vector<Band> bands;
    std::vector<Dynamics> dynamics;
    std::vector<EqFileNote> notes;
};

// Reads a whole equaliser file into what it would change, or the reason it cannot be applied whole. The
// preset index and the volume are not read.
std::variant<EqFilePlan, EqFileFailure> planEqFile(std::string_view xml);

// Hands the plan's bypass flag, bands and dynamics to `target` in file order.
void applyEqFilePlan(const EqFilePlan& plan, EqFileTarget& target);

// planEqFile, then applyEqFilePlan when the whole file can be applied: a refused file hands over nothing.
EqFileRead readEqFile(std::string_view xml, EqFileTarget& target);

}  // namespace dsp_panel
