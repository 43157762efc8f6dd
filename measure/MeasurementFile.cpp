/*
 * Saves a measured curve as a commented text table and an impulse response as a mono float WAV.
 * Both are built completely in memory and then handed to writeWhole, so a failure while making the
 * WAV leaves the target path untouched. libsndfile reaches the memory through the callbacks here,
 * which share one MemoryFile holding the bytes and the current position.
 */
#include "measure/MeasurementFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "measure/Texts.h"
#include "ui/util/RegularFile.h"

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

// libsndfile's virtual file over a growing string: the WAV is made in memory and written as every file is.
struct MemoryFile {
    std::string bytes;
    sf_count_t position = 0;
};

sf_count_t memoryLength(void* data) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(data)->bytes.size());
}

sf_count_t memorySeek(sf_count_t offset, int whence, void* data) {
    auto* file = static_cast<MemoryFile*>(data);
    // Any other `whence` counts from the start. A position past the end is allowed, and a later
    // write fills the gap with zeros.
    const sf_count_t base = whence == SEEK_CUR   ? file->position
                            : whence == SEEK_END ? static_cast<sf_count_t>(file->bytes.size())
                                                 : 0;
    file->position = std::max<sf_count_t>(0, base + offset);
    return file->position;
}

sf_count_t memoryRead(void* destination, sf_count_t count, void* data) {
    auto* file = static_cast<MemoryFile*>(data);
    const auto size = static_cast<sf_count_t>(file->bytes.size());
    // Near the end fewer bytes than asked are returned, down to 0.
    const sf_count_t n = std::clamp<sf_count_t>(size - file->position, 0, count);
    std::memcpy(destination, file->bytes.data() + file->position, static_cast<std::size_t>(n));
    file->position += n;
    return n;
}

sf_count_t memoryWrite(const void* source, sf_count_t count, void* data) {
    auto* file = static_cast<MemoryFile*>(data);
    const auto end = static_cast<std::size_t>(file->position + count);
    // Grows but never shrinks: libsndfile goes back to rewrite the header, and the samples after
    // it must survive.
    if (file->bytes.size() < end)
        file->bytes.resize(end);
    std::memcpy(file->bytes.data() + file->position, source, static_cast<std::size_t>(count));
    file->position += count;
    return count;
}

sf_count_t memoryTell(void* data) {
    return static_cast<MemoryFile*>(data)->position;
}

std::optional<Reason> writeWhole(const std::filesystem::path& path, std::string_view bytes) {
    using dsp_panel::regular_file::Problem;
    const auto failure = dsp_panel::regular_file::write(path.string(), bytes);
    if (!failure)
        return std::nullopt;
    // Problems other than these two share the general write failure; the writer's own message goes
    // along in each case.
    const ReasonCode code = failure->problem == Problem::NotRegular ? ReasonCode::fileNotRegular
                            : failure->problem == Problem::Denied   ? ReasonCode::fileDenied
                                                                    : ReasonCode::fileWriteFailed;
    return Reason{code, {path.string(), failure->message}};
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
    // `curve.db` must be at least as long as the frequencies, as it is read unchecked. Phases may
    // be missing and are then written as 0, which keeps three columns in every row.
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

std::optional<Reason> writeMeasurementTable(const std::filesystem::path& path, const Curve& curve,
                                            const MeasurementInfo& info) {
    return writeWhole(path, measurementTableText(curve, info));
}

std::optional<Reason> writeImpulseWav(const std::filesystem::path& path, const std::vector<float>& samples,
                                      int sampleRate) {
    // The callbacks must stand in the order of libsndfile's struct: length, seek, read, write,
    // tell.
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    MemoryFile memory;
    SF_INFO format{};
    format.samplerate = sampleRate;
    format.channels = 1;
    // Float samples keep an impulse peak above 1.0 that an integer format would clip.
    format.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &format, &memory);
    // With no handle to ask, sf_strerror(nullptr) gives the error of the failed open.
    if (!file)
        return Reason{ReasonCode::fileWriteFailed,
                      {path.string(), "cannot write " + path.string() + ": " + sf_strerror(nullptr)}};
    const auto frames = static_cast<sf_count_t>(samples.size());
    const bool whole = sf_writef_float(file, samples.data(), frames) == frames;
    // sf_close comes first in the condition so that the handle is released even after a short
    // write. It also completes the header, so the bytes are not a finished WAV before it.
    if (sf_close(file) != 0 || !whole)
        return Reason{ReasonCode::fileWriteFailed,
                      {path.string(), "cannot write " + path.string() + ": the WAV file could not be made"}};
    return writeWhole(path, memory.bytes);
}

}  // namespace z83::measure
