/*
 * Builds the JSON argument texts by filling an ordered object and passing it to compactJson(),
 * whose recursive writer controls how numbers look. Only presets() assembles its text by hand,
 * because its form has a blank that the writer never emits.
 */
#include "ui/provider/ArgumentText.h"

#include "ui/util/NumberText.h"

namespace dsp_panel::argument_text {

namespace {

// Appends to `out` and calls itself for members and elements. Floats are taken out of the
// library's hands so that they get doubleText's form; integers, strings, booleans and null keep
// dump()'s.
void write(const nlohmann::ordered_json& value, std::string& out) {
    switch (value.type()) {
    case nlohmann::ordered_json::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first)
                out += ',';
            first = false;
            // Dumping the key as a JSON string adds the quotes and escapes.
            out += nlohmann::ordered_json(key).dump();
            out += ':';
            write(member, out);
        }
        out += '}';
        break;
    }
    case nlohmann::ordered_json::value_t::array: {
        out += '[';
        for (size_t i = 0; i < value.size(); ++i) {
            if (i > 0)
                out += ',';
            write(value[i], out);
        }
        out += ']';
        break;
    }
    case nlohmann::ordered_json::value_t::number_float:
        out += doubleText(value.get<double>());
        break;
    default:
        out += value.dump();
        break;
    }
}

}  // namespace

std::string compactJson(const nlohmann::ordered_json& value) {
    std::string out;
    write(value, out);
    return out;
}

std::string band(int index, const Peq& peq) {
    nlohmann::ordered_json object;
    object["index"] = index;
    object["type"] = peq.type;
    object["freq"] = peq.freq;
    object["gain"] = peq.gain;
    object["q"] = peq.q;
    object["s"] = peq.s;
    return compactJson(object);
}

std::string dynamics(std::string_view parameter, double value) {
    nlohmann::ordered_json object;
    object["type"] = parameter;
    // Stored as a double, so a whole value keeps its point: 16 is written as 16.0.
    object["value"] = value;
    return compactJson(object);
}

std::string bypassed(bool isBypassed) {
    nlohmann::ordered_json object;
    // An integer on purpose: a bool would be written as true or false.
    object["eqBypassed"] = isBypassed ? 1 : 0;
    return compactJson(object);
}

std::string volume(int deviceValue) {
    nlohmann::ordered_json object;
    object["volume"] = deviceValue;
    return compactJson(object);
}

std::string presets(int value) {
    // doubleText turns 3 into 3.0.
    return "{\"presets\": " + doubleText(value) + "}";
}

}  // namespace dsp_panel::argument_text
