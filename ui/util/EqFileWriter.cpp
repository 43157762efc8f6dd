/*
 * Turns an EqFileSnapshot into the text of an equaliser file, building a pugixml tree and printing
 * it at the end. The EQ module holds the preset, bypass flag and bands; the Extended module holds
 * the volume and three dynamics stages. Values are stored as ladder positions or scaled whole
 * numbers, the inverse of what readEqFile does. The reader finds several elements by position, so
 * the order of the append calls is part of the format.
 */
#include "ui/util/EqFileWriter.h"

#include "ui/model/PeqPostList.h"
#include "ui/util/EqFileFormat.h"
#include "ui/util/XmlFile.h"

#include <pugixml.hpp>

#include <cmath>

namespace dsp_panel {

namespace {

// Whole numbers, halves away from zero, written without a point.
std::string wholeText(double value) {
    return std::to_string(std::llround(value));
}

void appendParam(pugi::xml_node parent, const char* name, const std::string& text) {
    auto param = parent.append_child("param");
    // The reader skips a param that has another attribute besides this one.
    param.append_attribute("name") = name;
    param.text().set(text.c_str());
}

void appendBand(pugi::xml_node eqList, const Peq& band, int index) {
    auto eq = eqList.append_child("eq");
    eq.append_attribute("index") = index;
    appendParam(eq, "type", std::to_string(band.type));
    appendParam(eq, "freq", std::to_string(PeqPostList::positionOf(PeqPostList::eq_freq_list(), band.freq)));
    // Rounding absorbs the error of dividing by 0.2: a gain of 3 dB becomes (3 + 24) / 0.2, stored
    // as 135.
    appendParam(eq, "gain", wholeText((band.gain - eq_file::kGainAtZero) / eq_file::kGainStep));
    appendParam(eq, "q", std::to_string(PeqPostList::positionOf(PeqPostList::eq_q_list(), band.q)));
    // A slope off its ladder goes out as -1, which makes the reader keep the band's current slope.
    appendParam(eq, "s", std::to_string(PeqPostList::positionOf(PeqPostList::eq_s_list(), band.s)));
}

// A dynamics value as the file stores it: a whole number from zero, or the ratio's ladder position.
std::string storedText(DynamicsStage stage, DynamicsParam param, double value) {
    switch (param) {
    case DynamicsParam::Threshold:
        return wholeText(
            (stage == DynamicsStage::Drcdre ? eq_file::kDrcdreThreshold : eq_file::kThreshold).stored(value));
    case DynamicsParam::Attack:
        // Inverts 0.1·(stored + 1): 5 ms is stored as 49 and 0.1 ms as 0.
        return wholeText(value / eq_file::kAttackStep - 1);
    case DynamicsParam::Release:
        return wholeText(eq_file::kRelease.stored(value));
    case DynamicsParam::Ratio:
        return std::to_string(PeqPostList::positionOf(PeqPostList::ratio_list(), value));
    case DynamicsParam::Depth:
        return wholeText(eq_file::kDepth.stored(value));
    }
    return {};
}

template <class Model>
void appendStage(pugi::xml_node module, const Model& model) {
    // The stage's table supplies the element name and param order, and dynamicsField the model
    // member to read, so one template serves all three models.
    const DynamicsStageInfo& stage = dynamicsStage(Model::kStage);
    auto node = module.append_child(std::string(stage.fileNode).c_str());
    for (const DynamicsParameterInfo& parameter : stage.parameters)
        appendParam(node, std::string(parameter.key).c_str(),
                    storedText(stage.stage, parameter.param, model.*dynamicsField<Model>(parameter.param)));
}

void appendEqModule(pugi::xml_node root, const EqFileSnapshot& snapshot) {
    auto module = root.append_child("module");
    module.append_attribute("name") = "EQ";
    auto group = module.append_child("eqGroup");
    appendParam(group, "currEQIndex", std::to_string(snapshot.preset));
    // Must stay the second param of the group, since the reader looks the bypass flag up by that
    // position.
    appendParam(group, "eqIsPass", snapshot.bypassed ? "1" : "0");
    auto eqList = group.append_child("eqList");
    for (std::size_t i = 0; i < snapshot.bands.size(); ++i)
        appendBand(eqList, snapshot.bands[i], static_cast<int>(i));
}

void appendExtendedModule(pugi::xml_node root, const EqFileSnapshot& snapshot) {
    auto module = root.append_child("module");
    module.append_attribute("name") = "Extended";
    // Must come first in this module: the reader skips all dynamics unless the first param is
    // named volume. A volume of -26.5 is stored as 187.
    appendParam(module, "volume", wholeText((snapshot.volume - eq_file::kVolumeAtZero) / eq_file::kVolumeStep));

    appendStage(module, snapshot.drcdre);
    appendStage(module, snapshot.compressor);
    appendStage(module, snapshot.limiter);
}

}  // namespace

std::string writeEqFile(const EqFileSnapshot& snapshot) {
    pugi::xml_document document;
    xml_file::addDeclaration(document);

    auto root = document.append_child("Tarn_DSP");
    root.append_attribute("model") = "Z83";
    root.append_attribute("version") = "1.0";
    appendEqModule(root, snapshot);
    appendExtendedModule(root, snapshot);

    auto text = xml_file::text(document);
    // The writer ends the root's closing tag with a line feed; the file has none there.
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

}  // namespace dsp_panel
