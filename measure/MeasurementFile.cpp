#include "measure/MeasurementFile.h"

#include <sndfile.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <system_error>

#include "measure/Texts.h"

namespace z83::measure {

namespace {

std::string lineOf(std::string_view name, std::string_view value) {
    std::string line = "* ";
    line += name;
    line += ": ";
    // A line break in a node's description would end the comment line early.
    for (char c : value)
        line += (c == '\n' || c == '\r') ? ' ' : c;
    line += '\n';
    return line;
}

// Writes through `fill` (given a descriptor of a new temporary file beside `path`, which it must not
// close) and renames the temporary over `path` only when every step succeeded.
std::optional<std::string> writeWhole(const std::filesystem::path& path,
                                      const std::function<std::optional<std::string>(int)>& fill) {
    const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return "cannot write in " + folder.string() + ": " + std::strerror(errno);
    auto error = fill(fd);
    if (!error && fsync(fd) != 0)
        error = std::string(std::strerror(errno));
    if (close(fd) != 0 && !error)
        error = std::string(std::strerror(errno));
    std::error_code renameError;
    if (!error) {
        std::filesystem::rename(pattern, path, renameError);
        if (renameError)
            error = renameError.message();
    }
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(pattern, ignored);
        return "cannot write " + path.string() + ": " + *error;
    }
    return std::nullopt;
}

}  // namespace

std::string measurementTableText(const Curve& curve, const MeasurementInfo& info) {
    std::string text = lineOf("Output", info.output);
    text += lineOf("Input", info.input);
    text += lineOf("Sweep", info.sweep);
    text += lineOf("Calibration", info.calibration);
    text += lineOf("Date", info.date);
    text += lineOf("Smoothing", info.smoothing);
    text += lineOf("Levels", info.absolute ? "dB SPL" : "dBFS (relative)");
    text += "Freq(Hz) SPL(dB) Phase(degrees)\n";
    for (std::size_t i = 0; i < curve.frequencies.size(); ++i) {
        text += texts::number(curve.frequencies[i], 3);
        text += ' ';
        text += texts::number(curve.db[i], 2);
        text += ' ';
        text += texts::number(i < curve.phaseDegrees.size() ? curve.phaseDegrees[i] : 0.0, 2);
        text += '\n';
    }
    return text;
}

std::optional<std::string> writeMeasurementTable(const std::filesystem::path& path, const Curve& curve,
                                                 const MeasurementInfo& info) {
    const auto text = measurementTableText(curve, info);
    return writeWhole(path, [&text](int fd) -> std::optional<std::string> {
        std::size_t written = 0;
        while (written < text.size()) {
            const auto n = ::write(fd, text.data() + written, text.size() - written);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return std::string(n < 0 ? std::strerror(errno) : "nothing written");
            written += static_cast<std::size_t>(n);
        }
        return std::nullopt;
    });
}

std::optional<std::string> writeImpulseWav(const std::filesystem::path& path, const std::vector<float>& samples,
                                           int sampleRate) {
    return writeWhole(path, [&](int fd) -> std::optional<std::string> {
        SF_INFO format{};
        format.samplerate = sampleRate;
        format.channels = 1;
        format.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        SNDFILE* file = sf_open_fd(fd, SFM_WRITE, &format, SF_FALSE);
        if (!file)
            return std::string(sf_strerror(nullptr));
        const auto frames = static_cast<sf_count_t>(samples.size());
        std::optional<std::string> error;
        if (sf_writef_float(file, samples.data(), frames) != frames)
            error = std::string(sf_strerror(file));
        if (sf_close(file) != 0 && !error)
            error = std::string("the WAV file could not be completed");
        return error;
    });
}

}  // namespace z83::measure
