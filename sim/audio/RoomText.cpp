/*
 * Parses a room's text into filter coefficients and a delay in frames for one sample rate. The
 * text is cut at semicolons and each part at blanks; the first word picks the kind, and the rest
 * must be numbers in that kind's count and range. The first part that fails ends the reading with
 * a message quoting it, so a caller gets a whole room or a reason, never half a room.
 */
#include "sim/audio/RoomText.h"

#include "ui/model/BiquadDesign.h"
#include "ui/model/FilterType.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace z83::sim {

namespace {

using dsp_panel::FilterType;

struct Kind {
    std::string_view name;
    FilterType type;
    bool hasGain;
};

// Names match exactly, in lower case. A delay is handled apart because it adds frames, not a
// section; the message for an unknown kind lists these names by hand.
constexpr std::array kKinds{
    Kind{"peaking", FilterType::Peaking, true},     Kind{"lowshelf", FilterType::LowShelf, true},
    Kind{"highshelf", FilterType::HighShelf, true}, Kind{"lowpass", FilterType::LowPass, false},
    Kind{"highpass", FilterType::HighPass, false},  Kind{"notch", FilterType::Notch, false},
};

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> result;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t')
            ++i;
        if (i > start)
            result.push_back(text.substr(start, i - start));
    }
    return result;
}

std::optional<double> number(std::string_view word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so "2.5ms" is refused, and so are "inf" and "nan", which
    // from_chars itself accepts.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

std::variant<Room, std::string> readRoom(std::string_view text, double sampleRate) {
    Room room;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string_view part = text.substr(start, end - start);
        // After the last part, start becomes size + 1 and the loop ends; an empty text passes once
        // and gives an empty room.
        start = end + 1;
        const auto fields = words(part);
        if (fields.empty())
            continue;
        const std::string what = "room: \"" + std::string(part) + "\" ";
        std::vector<double> values;
        // Numbers are checked before the kind, so "foo bar" is refused for "bar".
        for (std::size_t i = 1; i < fields.size(); ++i) {
            const auto value = number(fields[i]);
            if (!value)
                return what + "has \"" + std::string(fields[i]) + "\", which is no number";
            values.push_back(*value);
        }
        if (fields[0] == "delay") {
            if (values.size() != 1 || values[0] < 0 || values[0] > 1000)
                return what + "needs one delay from 0 to 1000 ms";
            // Delays add up, each rounded to frames: 2.5 ms at 48000 Hz is 120.
            room.delayFrames += static_cast<std::size_t>(std::lround(values[0] / 1000 * sampleRate));
            continue;
        }
        const Kind* kind = nullptr;
        for (const Kind& k : kKinds) {
            if (fields[0] == k.name)
                kind = &k;
        }
        if (!kind)
            return what + "is no section: peaking, lowshelf, highshelf, lowpass, highpass, notch or delay";
        const std::size_t wanted = kind->hasGain ? 3 : 2;
        if (values.size() != wanted)
            return what + (kind->hasGain ? "needs a frequency, a gain and a Q" : "needs a frequency and a Q");
        const double freq = values[0];
        // Q comes last with or without a gain.
        const double q = values.back();
        const double gain = kind->hasGain ? values[1] : 0;
        if (freq <= 0 || freq >= sampleRate / 2 || q <= 0 || std::fabs(gain) > 40)
            return what + "needs a frequency below half the sample rate, a Q above 0 and a gain within 40 dB";
        room.sections.push_back(dsp_panel::BiquadDesign::getSectionsMatrix(
            gain, freq, q, static_cast<std::int64_t>(kind->type), sampleRate));
    }
    return room;
}

}  // namespace z83::sim
