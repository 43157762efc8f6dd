// Writes the fuzz targets' seed corpora from the real pieces: frames from the frame builder, the
// simulator's register blocks as the device answers them, the host's record texts, the panel's
// request texts and an equaliser file from the panel's own writer. Usage: fuzz_seed_corpora DIR
// (one subfolder per target).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "backup/DeviceBackup.h"
#include "fuzz/FuzzSupport.h"
#include "host/bridge/ResponseDispatch.h"
#include "host/bridge/UiMessageSink.h"
#include "host/protocol/CommandBuilder.h"
#include "host/records/DeviceStatus.h"
#include "host/records/DynamicsRecord.h"
#include "host/records/EqBypassed.h"
#include "host/records/EqPoint.h"
#include "host/records/Presets.h"
#include "host/records/Volume.h"
#include "sim/Presets.h"
#include "sim/RegisterModel.h"
#include "ui/eqtext/ParametricEqWriter.h"
#include "ui/model/Peq.h"
#include "ui/sounds/SoundSnapshot.h"
#include "ui/util/EqFileWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// Holds one target's folder, which the constructor creates with any missing parents, throwing when
// that fails. Each seed is one file in it, written whole. Adding a name twice replaces the first
// file, so names must differ within a corpus, while files of other names left from an earlier run
// stay.
class Corpus {
public:
    Corpus(const fs::path& root, const char* target) : dir_(root / target) { fs::create_directories(dir_); }

    void add(std::string_view name, const Bytes& bytes) const {
        // Binary mode keeps CR, LF and zero bytes exactly as given, which the UTF-16 and CRLF
        // seeds depend on. The stream is a temporary, so the file is flushed and closed at the end
        // of this statement.
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A one-byte selector in front of a text.
    void add(std::string_view name, std::uint8_t selector, std::string_view text) const {
        // The braces make a vector of one byte holding the selector; parentheses would make that
        // many zero bytes instead.
        Bytes bytes{selector};
        bytes.insert(bytes.end(), text.begin(), text.end());
        add(name, bytes);
    }
    void addText(std::string_view name, std::string_view text) const { add(name, Bytes(text.begin(), text.end())); }

private:
    fs::path dir_;
};

// The stream seeds put this pair after each device answer, and the "confirmations" seed is made of
// nothing else.
const Bytes kFeBb{0xFE, 0xBB};

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The reassembler's input: chunk sizes in front of the stream (see SerialAnalysisFuzzer).
Bytes cut(std::initializer_list<std::uint8_t> sizesMinusOne, const Bytes& stream) {
    // The first byte counts the sizes, then comes each size less one, then the stream. For {19, 9,
    // 5} the input starts 3, 19, 9, 5 and stands for chunks of 20, 10 and 6 bytes; for an empty
    // list it is a single 0 and the stream. One byte holds the count, so at most 255 sizes fit,
    // each from 1 to 256.
    Bytes input{static_cast<std::uint8_t>(sizesMinusOne.size())};
    input.insert(input.end(), sizesMinusOne.begin(), sizesMinusOne.end());
    input.insert(input.end(), stream.begin(), stream.end());
    return input;
}

// A complete frame, not just the register block: serialAnalysisSeeds puts it in a byte stream, and
// channelDecoderSeeds decodes it again before dispatching it.
Bytes eqAnswer(const z83::sim::RegisterModel& device) {
    return z83::CommandBuilder::buildCommand(z83::kEqModule, z83::kRegEqIndex, z83::kRead, device.eqBlock());
}

// The frame is addressed to the volume register but carries the whole extension block, of which
// the volume is register 0.
Bytes extensionAnswer(const z83::sim::RegisterModel& device) {
    return z83::CommandBuilder::buildCommand(z83::kExtensionModule, z83::kRegVolume, z83::kRead,
                                             device.extensionBlock());
}

Bytes presetAnswer(int preset) {
    Bytes payload;
    z83::appendU16(payload, preset);
    return z83::CommandBuilder::buildCommand(z83::kSystemModule, z83::kRegDevice, z83::kRead, payload);
}

void serialAnalysisSeeds(const Corpus& corpus, const z83::sim::RegisterModel& device) {
    // The same three answers are then cut in several ways, so these seeds differ only in where the
    // chunks end and not in what they say.
    const Bytes download = concat({eqAnswer(device), kFeBb, extensionAnswer(device), kFeBb, presetAnswer(3), kFeBb});
    corpus.add("download_whole", cut({}, download));
    corpus.add("download_chunks_20_10_6", cut({19, 9, 5}, download));
    corpus.add("download_chunks_1", cut({0}, download));
    corpus.add("download_chunks_64", cut({63}, download));
    // A size byte of 1 means a chunk of two bytes, exactly one pair.
    corpus.add("confirmations", cut({1}, concat({kFeBb, kFeBb, kFeBb})));
    corpus.add(
        "host_frames",
        cut({7, 9}, concat({z83::CommandBuilder::helloCommand(), z83::CommandBuilder::downloadEqModule(),
                            z83::CommandBuilder::setEqBypassCommand(1), z83::CommandBuilder::setVolumeCommand(200)})));
    // XOR with a value other than zero changes the byte whatever it held, so the frame is damaged
    // for every preset. The index is not checked, so the frame must be longer than 40 bytes. An
    // intact answer follows, to give the reader something to find after the damage.
    Bytes corrupted = eqAnswer(device);
    corrupted[40] ^= 0x5A;
    corpus.add("corrupted_then_good", cut({31}, concat({corrupted, kFeBb, presetAnswer(5), kFeBb})));
    // The noise contains 0xFE, the first byte of the pair above, but followed by 0x11 instead of
    // 0xBB.
    corpus.add("noise_before_header", cut({}, concat({Bytes{0x00, 0xFC, 0xFE, 0x11}, presetAnswer(2), kFeBb})));
}

void responseDispatchSeeds(const Corpus& corpus, const z83::sim::RegisterModel& device) {
    // This target takes a decoded frame, so there is no framing here, only code, module and
    // register before the payload. The target reduces module and register modulo 4, which leaves
    // the values used here unchanged.
    const auto withHeader = [](std::uint8_t code, std::uint8_t module, std::uint8_t reg, const Bytes& payload) {
        return concat({Bytes{code, module, reg}, payload});
    };
    corpus.add("eq_module", withHeader(0xA0, 1, 0, device.eqBlock()));
    corpus.add("extension_module", withHeader(0xA0, 2, 0, device.extensionBlock()));
    corpus.add("preset", withHeader(0xA0, 0, 2, Bytes{0x05, 0x00}));
    corpus.add("preset_written", withHeader(0xA7, 0, 2, Bytes{0x05, 0x00}));
    // Five payload bytes are the four in front of the bands and one more, so (5 - 4) / 10 gives no
    // whole band. The target still expects one band list, an empty one.
    corpus.add("eq_bypassed_short", withHeader(0xA0, 1, 0, Bytes{0x00, 0x00, 0x01, 0x00, 0x00}));
    corpus.add("extension_short", withHeader(0xA7, 2, 0, Bytes{0xF0, 0x00, 0xFF}));
    // With exactly three bytes the target leaves the frame's data unset, the shortest input it
    // does not skip.
    corpus.add("no_payload", Bytes{0xA0, 2, 0});
    Bytes outOfTable = device.eqBlock();
    // The first four bytes stay, since the 10-byte band records begin after them. The length stays
    // too, so the target expects as many bands as before, now with every index at its highest
    // value.
    for (std::size_t i = 4; i < outOfTable.size(); ++i)
        outOfTable[i] = 0xFF;
    corpus.add("eq_indices_beyond_tables", withHeader(0xA0, 1, 0, outOfTable));
}

void uiRequestSeeds(const Corpus& corpus) {
    // The enumerators are the selector bytes 0 to 7, so their order is part of the seed format. It
    // is not the order of the channel decoders: volume is 4 here and 3 there.
    enum : std::uint8_t { Peq, Bypassed, Presets, SavePresets, Volume, Drcdre, Compressor, Limiter };
    corpus.add("peq", Peq, R"({"index":3,"type":0,"freq":1000.0,"gain":-3.0,"q":1.0,"s":1.0})");
    corpus.add("peq_snapped", Peq, R"({"index":30,"type":2,"freq":999.0,"gain":-3.3,"q":10.0,"s":0.71})");
    // Every number is given as a quoted text, where the seeds before it use plain JSON numbers.
    corpus.add("peq_texts", Peq, R"({"index":"7","type":"1","freq":"125","gain":"4.0","q":"0.71","s":"1.6"})");
    corpus.add("bypassed", Bypassed, R"({"eqBypassed":1})");
    corpus.add("presets_ui", Presets, R"({"presets": 2.0})");
    corpus.add("presets_menu", Presets, R"({"presets":2})");
    corpus.add("save_presets", SavePresets, R"({"presets": 9.0})");
    corpus.add("volume", Volume, R"({"volume":200})");
    corpus.add("drcdre_release", Drcdre, R"({"type":"release","value":4.0})");
    corpus.add("drcdre_depth", Drcdre, R"({"type":"depth","value":-15.0})");
    corpus.add("compressor_attack", Compressor, R"({"type":"attack","value":0.7})");
    corpus.add("compressor_ratio", Compressor, R"({"type":"ratio","value":25.0})");
    corpus.add("limiter_threshold", Limiter, R"({"type":"threshold","value":-40.0})");
    // A ratio is a parameter of the other two dynamics stages, not of the limiter, so this is a
    // well-formed request naming something the stage lacks.
    corpus.add("limiter_ratio", Limiter, R"({"type":"ratio","value":2.0})");
    corpus.add("not_an_object", Peq, R"([1,2,3])");
}

// What the host sends, rendered by the host's own records and dispatch.
class RecordingSink final : public z83::UiMessageSink {
public:
    // Only a reference is kept, so the corpus must outlive the sink. The selectors in the methods
    // below are positions in kDecoders of the channel decoders' target and must change together
    // with it. Number 2, the device status, does not come through this interface and is written by
    // channelDecoderSeeds.
    explicit RecordingSink(const Corpus& corpus) : corpus_(corpus) {}
    void sendEqBypassed(const z83::EqBypassed& r) override { corpus_.add("bypassed", 1, r.toJsonString()); }
    void sendEqPoints(const std::vector<z83::EqPoint>& p) override {
        corpus_.add("eqpoints", 0, z83::eqPointsJsonString(p));
    }
    void sendPresets(const z83::Presets& r) override { corpus_.add("presets", 4, r.toJsonString()); }
    void sendVolume(const z83::Volume& r) override { corpus_.add("volume", 3, r.toJsonString()); }
    void sendLimiter(const z83::Limiter& r) override { corpus_.add("limiter", 5, r.toJsonString()); }
    void sendCompressor(const z83::Compressor& r) override { corpus_.add("compressor", 6, r.toJsonString()); }
    void sendDrcdre(const z83::Crcdre& r) override { corpus_.add("drcdre", 7, r.toJsonString()); }
    void sendExportTxtMessage() override {}
    void sendImportTxtMessage() override {}

private:
    const Corpus& corpus_;
};

void channelDecoderSeeds(const Corpus& corpus, const z83::sim::RegisterModel& device) {
    RecordingSink sink(corpus);
    z83::ResponseDispatch dispatch(sink);
    // The result is dereferenced unchecked, which relies on the builder's own frames decoding. The
    // dispatch calls the sink, and the sink writes the files.
    for (const auto& answer : {eqAnswer(device), extensionAnswer(device), presetAnswer(3)})
        dispatch.onUpdateCommandInfo(*z83::CommandBuilder::analysisCommand(answer));
    z83::DeviceStatus status;
    status.status = 2;
    corpus.add("device_status", 2, status.toJsonString());
    // These texts are written by hand to mix plain and quoted numbers and whole and fractional
    // ones.
    corpus.add("eqpoints_numbers", 0, R"([{"type":2,"freq":125.04,"gain":-2.4,"q":1.256,"s":10.0}])");
    corpus.add("eqpoints_integer_freq", 0, R"([{"type":"0","freq":125,"gain":"0.0","q":"1.0","s":"1.0"}])");
    corpus.add("limiter_numbers", 5, R"({"attack":0.1,"release":"2","threshold":-51.0})");
}

void eqFileSeeds(const Corpus& corpus) {
    dsp_panel::EqFileSnapshot snapshot;
    snapshot.preset = 3;
    snapshot.bypassed = true;
    // Types cycle through 0, 1 and 2, and gains climb from -3.0 at band 0 to 3.0 at band 30, so
    // neighbouring bands differ.
    for (int i = 0; i < 31; ++i)
        snapshot.bands.push_back(dsp_panel::Peq{i % 3, 1000.0, -3.0 + 0.2 * i, 0.71, 0.71});
    const std::string file = dsp_panel::writeEqFile(snapshot);
    corpus.addText("export", file);
    // The cut falls just before the second module, and the closing tag makes the rest well-formed
    // again. It depends on the writer's exact spelling: were the marker not found, the whole file
    // would be kept with a second closing tag.
    corpus.addText("first_module_only", file.substr(0, file.find("<module name=\"Extended\"")) + "</Tarn_DSP>");
    corpus.addText("quotes_and_attributes",
                   R"(<?xml version="1.0" encoding="utf-8"?>
<Tarn_DSP model="Z83" version="1.0">
  <module name="EQ"><eqGroup><param name="currEQIndex">-1</param><param name="eqIsPass">0</param>
    <eqList><eq index="4"><param name='type'>2</param><param name="gain" unit="dB">170</param><param name="freq">400</param></eq>
    <eq index="31"><param name="q">-5</param></eq></eqList></eqGroup></module>
  <module name="Extended"><param name="volume">240</param>
    <drcdre><param name="threshold">-3.5</param><param name="attack">1e9</param><param name="release">45</param></drcdre>
    <limiter><param name="ratio">3</param></limiter></module>
</Tarn_DSP>)");
    // One parameter refers to an external entity, which must not be loaded; the other is a
    // character reference for "1", which needs no declaration.
    corpus.addText(
        "entities",
        R"(<!DOCTYPE x [<!ENTITY e SYSTEM "file:///etc/passwd">]><Tarn_DSP><module><eqGroup><param>&e;</param><param>&#49;</param></eqGroup></module></Tarn_DSP>)");
}

void deviceBackupSeeds(const Corpus& corpus, const z83::sim::RegisterModel& device) {
    namespace backup = dsp_panel::device_backup;
    backup::Backup file;
    file.activePreset = device.activePreset();
    file.volume = device.extensionRegister(0);
    file.date = "2026-12-16T02:51:46Z";
    // The remainder wraps round when the built-in sounds run out: with seven of them, preset 7
    // takes sound 0, 13 takes sound 6 and 14 takes sound 0 again. Presets 7 and 14 still differ,
    // because only even numbers are bypassed.
    for (int number = backup::kFirstUserPreset; number <= backup::kLastUserPreset; ++number) {
        // The built-in sounds, so the presets differ from each other.
        const auto& sound = device.preset((number - backup::kFirstUserPreset) % z83::sim::kBuiltInPresetCount);
        auto& preset = file.preset(number);
        for (std::size_t b = 0; b < preset.bands.size(); ++b) {
            const auto& band = sound.bands[b];
            preset.bands[b] = {band.type, band.freq, band.gain, band.q, band.s};
        }
        preset.bypassed = number % 2 == 0;
        for (std::size_t r = 0; r < preset.dynamics.size(); ++r)
            preset.dynamics[r] = sound.dynamics[r];
    }
    const std::string text = backup::writeBackup(file);
    corpus.addText("backup", text);
    // The marker includes the writer's indentation and must match it exactly. What remains is one
    // preset in a well-formed file.
    corpus.addText("first_preset_only", text.substr(0, text.find("  <preset number=\"8\"")) + "</Tarn_DSP_Backup>");
    corpus.addText(
        "entities",
        R"(<!DOCTYPE x [<!ENTITY e SYSTEM "file:///etc/passwd">]><Tarn_DSP_Backup model="Z83" version="&e;"/>)");
}

void soundSnapshotSeeds(const Corpus& corpus) {
    namespace snapshot = dsp_panel::sound_snapshot;
    snapshot::Snapshot save;
    save.date = "2026-12-16T05:48:17.123Z";
    save.trigger = snapshot::Trigger::BeforeSave;
    save.preset = 9;
    for (int i = 0; i < snapshot::kBandCount; ++i)
        save.sound.bands.push_back(dsp_panel::Peq{i % 3, 20.1 * (i + 1), -3.0 + 0.2 * i, 0.71, 0.71});
    // The copy is made before the flag is set, so the two sounds differ only in being bypassed.
    save.overwritten = save.sound;
    save.overwritten->bypassed = true;
    const std::string text = snapshot::writeSnapshot(save);
    corpus.addText("save", text);
    // Half the text ends inside the document with its root element still open, unlike the
    // shortened files above.
    corpus.addText("cut_short", text.substr(0, text.size() / 2));
    // The copy keeps the date, preset and sound. The subject contains an ampersand, which XML must
    // escape, and the optional overwritten sound is removed.
    snapshot::Snapshot import = save;
    import.trigger = snapshot::Trigger::BeforeImport;
    import.subject = "headphone & room.txt";
    import.overwritten.reset();
    corpus.addText("import", snapshot::writeSnapshot(import));
    corpus.addText(
        "entities",
        R"(<!DOCTYPE x [<!ENTITY e SYSTEM "file:///etc/passwd">]><Tarn_DSP_Snapshot model="Z83" version="&e;"/>)");
}

// Text as UTF-16 little-endian with its byte-order mark (the text is ASCII).
std::string utf16(std::string_view ascii) {
    std::string bytes = "\xFF\xFE";
    // Each character becomes its own byte and a zero, so "A" is 41 00. The zero is appended as a
    // character because a string literal would end at it.
    for (char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

void parametricEqSeeds(const Corpus& corpus) {
    std::vector<dsp_panel::Peq> bands;
    for (int i = 0; i < 31; ++i)
        bands.push_back(dsp_panel::Peq{i % 3, 20.1 * (i + 1), -3.0 + 0.2 * i, 0.71, 0.71});
    corpus.addText("export", dsp_panel::parametric_eq::writeParametricEq(bands));
    // The shelf in filter 3 has no Q, which the target allows for shelves but not for peaking
    // filters. Filter 4 is switched off.
    const std::string correction = "Preamp: -6.3 dB\r\n"
                                   "Filter 1: ON PK Fc 21 Hz Gain 6.7 dB Q 1.10\r\n"
                                   "Filter 2: ON LSC Fc 105 Hz Gain 5.5 dB Q 0.70\r\n"
                                   "Filter 3: ON HSC Fc 10000 Hz Gain -2.0 dB\r\n"
                                   "Filter 4: OFF PK Fc 1000 Hz Gain 0.0 dB Q 1.00\r\n";
    corpus.addText("correction", "\xEF\xBB\xBF" + correction);
    corpus.addText("correction_utf16", utf16(correction));
    // Only the last two lines bear on a parametric reader. They test lower case, a unit joined to
    // its number, an exponent (1.2e3 is 1200) and a fraction with no leading zero.
    corpus.addText("system_equaliser",
                   "# speakers\nDevice: Realtek\nChannel: L R\nInclude: more.txt\n"
                   "GraphicEQ: 20 -1; 1000 2\nPreamp: -3dB\nfilter: on pk fc 1.2e3 hz gain +2.5db q .5\n");
    // A filter type other than peaking or shelf, then a gain with a decimal comma.
    corpus.addText("unsupported", "Filter 1: ON LP Fc 100 Hz\nFilter 2: ON PK Fc 100 Hz Gain 6,7 dB Q 1\n");
}

void targetCurveSeeds(const Corpus& corpus) {
    corpus.addText("graphic_eq", "GraphicEQ: 20 -1.2; 21 -1.3; 22 -1.1; 1000 0; 19871 -6.0");
    corpus.addText("graphic_eq_among_commands",
                   "# speakers\r\nDevice: all\r\ngraphiceq:20 +1;1000 0.5;\r\nPreamp: -3 dB\r\n");
    corpus.addText("table_blanks", "* REW export\nFreq(Hz) SPL(dB)\n20 1.5\n1000\t0\n20000   -3\n");
    // Six columns, so the reader has to settle which of them holds the curve; 1e1 is 10.
    corpus.addText("table_wide", "frequency,raw,error,smoothed,target,equalization\n20,1,2,3,4,5\n"
                                 "20.1,1.1,2,3,4,5.5\n25,1e1,-2,3,4,-5\n");
    corpus.addText("table_utf16", utf16("frequency\tgain\r\n20\t1\r\n30\t2\r\n"));
    // In turn: a repeated frequency, a frequency of zero, a value that is no number and a missing
    // value.
    corpus.addText("table_faults", "20 1\n20 2\n0 1\n30 abc\n40,\n");
}

// The microphone calibration forms, and a few of their faults.
void calibrationSeeds(const Corpus& corpus) {
    corpus.addText("sens_factor", "\"Sens Factor =-.8643dB, AGain =18dB, SERNO: 7001234\"\r\n10.054\t-2.3\r\n"
                                  "1000.0\t0.0\r\n20000\t1.25\r\n");
    corpus.addText("reference_level", "*1000Hz -38.6\n20 -1.5 3\n1000 0 0\n16000 +2.5 -12.5\n");
    corpus.addText("csv", "# measured\nFrequency,dB\n20,-1\n1000,.5\n20000,-3e0\n");
    // The second row has a third column the first lacks, the third row's frequency falls from 1000
    // to 900, and then come a zero frequency and a text for a value.
    corpus.addText("faults", "20 -1\n1000 0 0\n900 0\n0 1\n30 abc\n");
}

// The first line a query, the others paths of a library.
void librarySearchSeeds(const Corpus& corpus) {
    const std::string tree = "oratory1990/Sennheiser HD 600/Sennheiser HD 600 ParametricEQ.txt\n"
                             "oratory1990/Sennheiser HD 600/Sennheiser HD 600 GraphicEQ.txt\n"
                             "crinacle/Beyerdynamic DT 770 Pro 80 Ohm/Beyerdynamic DT 770 Pro 80 Ohm GraphicEQ.txt\n"
                             "Targets/Harman over-ear 2018.csv\nSettings/Café du soir.xml\nnotes.md\n";
    // The query drops an "n" and the space before 600, so it matches no path letter for letter.
    corpus.addText("typo", "senheiser hd600\n" + tree);
    corpus.addText("word_order", "600 hd sennheiser\n" + tree);
    corpus.addText("accents", "Beyerdÿnamic CAFÉ\n" + tree);
    // Here the letter is a plain "y" followed by the combining diaeresis U+0308, not one character
    // as in the seed above. A hex escape takes in every hex digit after it, so the letter
    // following \x88 must not be one of a to f.
    corpus.addText("decomposed", "Beyerdy\xcc\x88namic\nBeyerdy\xcc\x88namic/x.txt\n");
    corpus.addText("other_scripts", "森海塞尔\n森海塞尔/HD600 参数.txt\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    // The dispatch run for the channel seeds would otherwise log while the files are written.
    fuzz_support::silenceLogs();
    const fs::path root = argv[1];
    z83::sim::RegisterModel device;
    // The preset is chosen before any seeds are made, because the register blocks and the backup's
    // active preset are read from this one device. The functions take it as const, so their order
    // does not matter.
    device.selectPreset(1);

    serialAnalysisSeeds(Corpus(root, "serial_analysis"), device);
    responseDispatchSeeds(Corpus(root, "response_dispatch"), device);
    uiRequestSeeds(Corpus(root, "ui_requests"));
    channelDecoderSeeds(Corpus(root, "channel_decoders"), device);
    eqFileSeeds(Corpus(root, "eq_file_reader"));
    deviceBackupSeeds(Corpus(root, "device_backup_reader"), device);
    soundSnapshotSeeds(Corpus(root, "sound_snapshot_reader"));
    parametricEqSeeds(Corpus(root, "parametric_eq_reader"));
    targetCurveSeeds(Corpus(root, "target_curve_reader"));
    librarySearchSeeds(Corpus(root, "library_search"));
    calibrationSeeds(Corpus(root, "calibration_reader"));
    return 0;
}
