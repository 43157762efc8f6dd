/*
 * Checks how requests from the UI become device writes, with recorders on both sides of the
 * request handler. A JSON text enters through one of eight entry points, its values are turned
 * into table indices, and the resulting writes are compared as text. The parameterised cases run
 * twice, once in the current locale and once under a decimal-comma one. Separate tests then pin
 * down the log lines, compare the typed calls with their JSON twins, and check the menu commands.
 * A request that is dropped shows up as an empty list of writes.
 */
#include "host/bridge/UiRequests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/host/bridge/BridgeRecorders.h"
#include "tests/host/protocol/LogCapture.h"
#include "tests/support/DecimalCommaLocale.h"

namespace z83 {
namespace {

using test::LogCapture;
using test::RecordingSink;
using test::RecordingWriter;

// Stands for a JSON entry point in the case tables, so that one test body can serve them all
// through call().
enum class Method { Peq, Bypassed, Presets, SavePresets, Volume, Drcdre, Compressor, Limiter };

// Hands the text on untouched, so malformed JSON reaches the entry point just as a caller would
// send it. A new Method value needs its own case here: without one the call would do nothing, and
// a case that expects no writes would still pass.
void call(UiRequests& requests, Method method, const std::string& json) {
    switch (method) {
    case Method::Peq:
        requests.sendEqPointJsonToDevice(json);
        break;
    // Just the value 1 means bypass: 2 is written as "setEqEnable 0", the same as 0.
    case Method::Bypassed:
        requests.sendEqBypassedJsonToDevice(json);
        break;
    case Method::Presets:
        requests.sendPresetsJsonToDevice(json);
        break;
    // Takes the same JSON as a preset choice but accepts a narrower range, since a save overwrites
    // the slot. Preset 0 can be chosen but not saved to; saving works for 7 to 16, and 6 and 17
    // are dropped.
    case Method::SavePresets:
        requests.savePresetsJsonToDevice(json);
        break;
    // The number is already the device's index, not decibels, so 200 goes out as 200. Out-of-range
    // values are clamped to 0 and 240 instead of being dropped: 70000 becomes 240.
    case Method::Volume:
        requests.sendVolumeJsonToDevice(json);
        break;
    // The three dynamics entries share one JSON shape, a "type" text and a "value". The entry
    // fixes the stage and the type picks the field, with exact case. The field must exist in that
    // stage, so "ratio" is valid here and dropped for the limiter.
    case Method::Drcdre:
        requests.sendDrcdreJsonToDevice(json);
        break;
    case Method::Compressor:
        requests.sendCompressorJsonToDevice(json);
        break;
    case Method::Limiter:
        requests.sendLimiterJsonToDevice(json);
        break;
    }
}

// One request and the writes it must cause. An empty expectedWrites is a real expectation, namely
// that the request is dropped; what is printed on failure, because the generated test names carry
// just a number.
struct RequestCase {
    const char* what;
    Method method;
    std::string json;
    std::vector<std::string> expectedWrites;
};

class UiRequestsTest : public ::testing::TestWithParam<RequestCase> {
protected:
    // requests is built from writer and sink, so both must be declared before it. Each case gets a
    // new fixture, so writes and log lines never carry over from one case to the next.
    RecordingWriter writer;
    RecordingSink sink;
    UiRequests requests{writer, sink};
    LogCapture log;
};

TEST_P(UiRequestsTest, WritesTheDeviceIndices) {
    // Gain shows the conversion: its step is 0.2 with 0 at index 120, so -3.0 is 15 steps down,
    // index 105. Attack steps by 0.1 from 0.1, so 0.7 is index 6, and release is the value minus
    // 2, so 16.0 is index 14.
    const RequestCase& c = GetParam();
    call(requests, c.method, c.json);
    // The threshold case of -60.9 fixes the order of the steps: the value is cut to -60 first and
    // then offset by 80, giving 20. Adding 80 first would give 19.1 and index 19.
    EXPECT_EQ(writer.writes, c.expectedWrites) << c.what << ": " << c.json;
    // Requests go one way: neither a good nor a dropped one sends a message back to the UI.
    EXPECT_TRUE(sink.messages.empty());
}

// The texts a machine reads from the request and writes to the log do not depend on the user's locale:
// under German settings the same request gives the same writes and the same log lines as under C.
TEST_P(UiRequestsTest, WritesAndLogsTheSameUnderADecimalCommaLocale) {
    const RequestCase& c = GetParam();
    // The reference run comes first, before the locale object exists, so that its writes and log
    // lines are made under the usual settings.
    call(requests, c.method, c.json);

    const test::DecimalCommaLocale german;
    // If the locale could not be set, both runs would use the same settings and the comparison
    // would prove nothing, so the test stops here.
    ASSERT_TRUE(german.active());
    // The second run has its own recorders and log capture. Sharing the first ones would append to
    // the lists it is compared with.
    RecordingWriter germanWriter;
    RecordingSink germanSink;
    UiRequests germanRequests{germanWriter, germanSink};
    LogCapture germanLog;
    call(germanRequests, c.method, c.json);
    EXPECT_EQ(germanWriter.writes, writer.writes) << c.what << ": " << c.json;
    // This covers both directions: a text such as "1.6" must not be read as 1 under a decimal
    // comma, and 1.6 must not be logged as "1,600000".
    EXPECT_EQ(germanLog.lines(), log.lines()) << c.what << ": " << c.json;
}

// Requests as the UI module and the host's menu write them.
INSTANTIATE_TEST_SUITE_P(
    GoodRequests, UiRequestsTest,
    ::testing::Values(
        RequestCase{"band on the tables",
                    Method::Peq,
                    R"({"index":3,"type":0,"freq":1000.0,"gain":-3.0,"q":1.0,"s":1.0})",
                    {"setEqGainIndex 3 0 204 105 16 16"}},
        RequestCase{"table edges",
                    Method::Peq,
                    R"({"index":30,"type":2,"freq":20600.0,"gain":12.0,"q":128.0,"s":0.4})",
                    {"setEqGainIndex 30 2 361 180 100 0"}},
        RequestCase{"single-precision table values",
                    Method::Peq,
                    R"({"index":0,"type":1,"freq":19.7,"gain":-23.8,"q":0.71,"s":0.71})",
                    {"setEqGainIndex 0 1 0 1 10 10"}},
        RequestCase{"numbers as texts",
                    Method::Peq,
                    R"({"index":"4","type":"0","freq":"1000","gain":"0","q":"1","s":"1.6"})",
                    {"setEqGainIndex 4 0 204 120 16 24"}},
        RequestCase{"texts read their leading number",
                    Method::Peq,
                    R"({"index":4,"type":0,"freq":" +1000Hz","gain":"-3.0 dB","q":"1,5","s":"1.6"})",
                    {"setEqGainIndex 4 0 204 105 16 24"}},
        RequestCase{"bypass on", Method::Bypassed, R"({"eqBypassed":1})", {"setEqEnable 1"}},
        RequestCase{"only 1 is bypass", Method::Bypassed, R"({"eqBypassed":2})", {"setEqEnable 0"}},
        RequestCase{"bypass off", Method::Bypassed, R"({"eqBypassed":0})", {"setEqEnable 0"}},
        RequestCase{"preset as the UI writes it", Method::Presets, R"({"presets": 2.0})", {"setPresetsIndex 2"}},
        RequestCase{"preset as the menu writes it", Method::Presets, R"({"presets":2})", {"setPresetsIndex 2"}},
        RequestCase{"preset key missing reads 0", Method::Presets, R"({})", {"setPresetsIndex 0"}},
        RequestCase{"save to a user preset", Method::SavePresets, R"({"presets": 7.0})", {"savePresetsIndex 7"}},
        RequestCase{"save to the last user preset", Method::SavePresets, R"({"presets":16})", {"savePresetsIndex 16"}},
        RequestCase{"volume is the device value", Method::Volume, R"({"volume":200})", {"setVolumeIndex 200"}},
        RequestCase{
            "drc threshold", Method::Drcdre, R"({"type":"threshold","value":-60.0})", {"setDrcdreThreshold 20"}},
        RequestCase{"drc threshold truncates",
                    Method::Drcdre,
                    R"({"type":"threshold","value":-60.9})",
                    {"setDrcdreThreshold 20"}},
        RequestCase{"drc attack", Method::Drcdre, R"({"type":"attack","value":0.7})", {"setDrcdreAttack 6"}},
        RequestCase{"drc release", Method::Drcdre, R"({"type":"release","value":4.0})", {"setDrcdreRelease 2"}},
        RequestCase{"drc ratio", Method::Drcdre, R"({"type":"ratio","value":4.0})", {"setDrcdreRatio 10"}},
        RequestCase{"drc depth", Method::Drcdre, R"({"type":"depth","value":0.0})", {"setDrcdreDepth 15"}},
        RequestCase{"compressor threshold",
                    Method::Compressor,
                    R"({"type":"threshold","value":0.0})",
                    {"setCompressorThreshold 51"}},
        RequestCase{
            "compressor attack", Method::Compressor, R"({"type":"attack","value":35.0})", {"setCompressorAttack 349"}},
        RequestCase{"compressor release",
                    Method::Compressor,
                    R"({"type":"release","value":32.0})",
                    {"setCompressorRelease 30"}},
        RequestCase{
            "compressor ratio", Method::Compressor, R"({"type":"ratio","value":100.0})", {"setCompressorRatio 40"}},
        RequestCase{
            "limiter threshold", Method::Limiter, R"({"type":"threshold","value":-1.0})", {"setLimiterThreshold 50"}},
        RequestCase{"limiter attack", Method::Limiter, R"({"type":"attack","value":2.3})", {"setLimiterAttack 22"}},
        RequestCase{
            "limiter release", Method::Limiter, R"({"type":"release","value":16.0})", {"setLimiterRelease 14"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Values the device has no index for are snapped to the nearest entry (ties to the lower one).
INSTANTIATE_TEST_SUITE_P(
    OffTableValues, UiRequestsTest,
    ::testing::Values(
        RequestCase{"start-up slope 10.0 goes out as 1.6",
                    Method::Peq,
                    R"({"index":0,"type":0,"freq":20.1,"gain":0.0,"q":1.0,"s":10.0})",
                    {"setEqGainIndex 0 0 1 120 16 24"}},
        RequestCase{"frequency between entries",
                    Method::Peq,
                    R"({"index":5,"type":0,"freq":999.0,"gain":0.0,"q":1.0,"s":1.0})",
                    {"setEqGainIndex 5 0 204 120 16 16"}},
        RequestCase{"frequency tie goes to the lower",
                    Method::Peq,
                    R"({"index":5,"type":0,"freq":1010.0,"gain":0.0,"q":1.0,"s":1.0})",
                    {"setEqGainIndex 5 0 204 120 16 16"}},
        RequestCase{"below and above the tables",
                    Method::Peq,
                    R"({"index":5,"type":0,"freq":1.0,"gain":99.0,"q":0.0,"s":-3.0})",
                    {"setEqGainIndex 5 0 0 180 0 0"}},
        RequestCase{
            "missing band values read 0 and snap", Method::Peq, R"({"index":1})", {"setEqGainIndex 1 0 0 120 0 0"}},
        RequestCase{
            "ratio tie goes to the lower", Method::Drcdre, R"({"type":"ratio","value":25.0})", {"setDrcdreRatio 37"}},
        RequestCase{
            "release above range", Method::Limiter, R"({"type":"release","value":100.0})", {"setLimiterRelease 30"}},
        RequestCase{
            "release below range", Method::Compressor, R"({"type":"release","value":0.0})", {"setCompressorRelease 0"}},
        RequestCase{"threshold below range",
                    Method::Drcdre,
                    R"({"type":"threshold","value":-100.0})",
                    {"setDrcdreThreshold 0"}},
        RequestCase{"threshold above range",
                    Method::Compressor,
                    R"({"type":"threshold","value":12.0})",
                    {"setCompressorThreshold 51"}},
        RequestCase{"depth above range", Method::Drcdre, R"({"type":"depth","value":1e30})", {"setDrcdreDepth 30"}},
        RequestCase{"attack below range", Method::Limiter, R"({"type":"attack","value":0.05})", {"setLimiterAttack 0"}},
        RequestCase{
            "attack above range", Method::Limiter, R"({"type":"attack","value":5000.0})", {"setLimiterAttack 989"}},
        RequestCase{"volume above range", Method::Volume, R"({"volume":70000})", {"setVolumeIndex 240"}},
        RequestCase{"volume below range", Method::Volume, R"({"volume":-1})", {"setVolumeIndex 0"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// None of these may write anything: the host keeps running and no not-found index goes out.
INSTANTIATE_TEST_SUITE_P(
    BadRequests, UiRequestsTest,
    ::testing::Values(
        RequestCase{"malformed JSON", Method::Peq, R"({"index":3,)", {}},
        RequestCase{"empty text", Method::Presets, "", {}}, RequestCase{"bare number", Method::Presets, "2", {}},
        RequestCase{"bare text", Method::Bypassed, R"("1")", {}}, RequestCase{"array", Method::Volume, "[200]", {}},
        RequestCase{"null", Method::Drcdre, "null", {}},
        RequestCase{
            "NaN frequency", Method::Peq, R"({"index":0,"type":0,"freq":"nan","gain":0.0,"q":1.0,"s":1.0})", {}},
        RequestCase{
            "infinite gain", Method::Peq, R"({"index":0,"type":0,"freq":1000.0,"gain":1e39,"q":1.0,"s":1.0})", {}},
        RequestCase{"infinite slope text",
                    Method::Peq,
                    R"({"index":0,"type":0,"freq":1000.0,"gain":0.0,"q":1.0,"s":"-inf"})",
                    {}},
        RequestCase{"band beyond the device's 31",
                    Method::Peq,
                    R"({"index":31,"type":0,"freq":1000.0,"gain":0.0,"q":1.0,"s":1.0})",
                    {}},
        RequestCase{
            "negative band", Method::Peq, R"({"index":-1,"type":0,"freq":1000.0,"gain":0.0,"q":1.0,"s":1.0})", {}},
        RequestCase{"unknown filter type",
                    Method::Peq,
                    R"({"index":0,"type":65535,"freq":1000.0,"gain":0.0,"q":1.0,"s":1.0})",
                    {}},
        RequestCase{"preset beyond 17", Method::Presets, R"({"presets":18})", {}},
        RequestCase{"negative save preset", Method::SavePresets, R"({"presets":-1})", {}},
        RequestCase{"save over a built-in sound", Method::SavePresets, R"({"presets":0})", {}},
        RequestCase{"save just below the user presets", Method::SavePresets, R"({"presets":6})", {}},
        RequestCase{"save over the OFF slot", Method::SavePresets, R"({"presets":17})", {}},
        RequestCase{"huge preset", Method::Presets, R"({"presets":1e300})", {}},
        RequestCase{"NaN dynamics value", Method::Compressor, R"({"type":"attack","value":"nan"})", {}},
        RequestCase{"infinite ratio", Method::Drcdre, R"({"type":"ratio","value":"inf"})", {}},
        RequestCase{"limiter has no ratio", Method::Limiter, R"({"type":"ratio","value":2.0})", {}},
        RequestCase{"compressor has no depth", Method::Compressor, R"({"type":"depth","value":0.0})", {}},
        RequestCase{"names are case-sensitive", Method::Drcdre, R"({"type":"Threshold","value":-40.0})", {}},
        RequestCase{"type missing", Method::Limiter, R"({"value":-40.0})", {}},
        RequestCase{"type not a text", Method::Drcdre, R"({"type":5,"value":1.0})", {}},
        RequestCase{"unknown type", Method::Compressor, R"({"type":"knee","value":1.0})", {}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Fixes the three log lines of an accepted band request and their order: the text as received, the
// decoded values, then the indices found. Comparing the whole list also shows that a value
// matching its table exactly logs no snap line.
TEST(UiRequestsLog, BandRequestLogsItsValuesAndIndices) {
    RecordingWriter writer;
    RecordingSink sink;
    UiRequests requests(writer, sink);
    LogCapture log;
    const std::string json = R"({"index":3,"type":0,"freq":1000.0,"gain":-3.0,"q":1.0,"s":1.0})";
    requests.sendEqPointJsonToDevice(json);
    // The lines are compared letter for letter, so any change of wording in the request handler
    // needs the same change here. The first line repeats the JSON unchanged, which is why json is
    // kept in a variable.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "sendEqPoint : " + json + " to device",
                  "anlysis json index : 3, type : 0, freq : 1000.000000, gain : -3.000000, q : 1.000000, s : 1.000000",
                  "anlysis freqIndex: 204, gainIndex : 105, qIndex : 16, sIndex : 16",
              }));
}

// Runs four requests that cannot go out as they came and checks that the log gives the reason: a
// snapped slope, a value that is not a number, a preset that may not be overwritten, and JSON of
// the wrong kind.
TEST(UiRequestsLog, DroppedAndSnappedValuesSayWhy) {
    RecordingWriter writer;
    RecordingSink sink;
    UiRequests requests(writer, sink);
    LogCapture log;
    requests.sendEqPointJsonToDevice(R"({"index":0,"type":0,"freq":20.1,"gain":0.0,"q":1.0,"s":10.0})");
    // Searched for rather than compared as a list, because an accepted band also logs its text,
    // values and indices. Slope 10.0 lies above the last entry, 1.6, so it is snapped and still
    // sent.
    EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), "s 10.000000 is not in the table, snapped to 1.600000"),
              log.lines().end());
    // Clearing between requests lets the next comparison cover the complete output of one request.
    log.clear();
    requests.sendLimiterJsonToDevice(R"({"type":"attack","value":"nan"})");
    // "nan" given as a text is read as a number, so it appears in the first line as a value and is
    // refused just after that, when an index is looked up.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"sendLimiter type : attack, value : nan toDevice",
                                                     "attack nan has no device index, request dropped"}));
    log.clear();
    requests.savePresetsJsonToDevice(R"({"presets":3})");
    // The request is logged before the range check, so the log shows what was asked for as well as
    // why it was dropped.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"savePresetsIndex : 3 toDevice",
                                                     "preset 3 is not a user preset (7 to 16), save dropped"}));
    log.clear();
    // "[2]" is valid JSON but not an object, so it is refused before any key is read. That leaves
    // one line, without the usual line that names the preset.
    requests.sendPresetsJsonToDevice("[2]");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "sendPresetsIndex : [2] is not a JSON object, request ignored");
}

// An accepted dynamics request logs its type and value first and then its index: release 4.0 gives
// index 2. For a field the stage lacks, the JSON path logs the first line and no more.
TEST(UiRequestsLog, DynamicsRequestLogsFirstThenTheIndex) {
    RecordingWriter writer;
    RecordingSink sink;
    UiRequests requests(writer, sink);
    LogCapture log;
    // Both requests go into the same log without a clear between them, so the list also shows that
    // no index line follows the limiter's ratio.
    requests.sendDrcdreJsonToDevice(R"({"type":"release","value":4.0})");
    requests.sendLimiterJsonToDevice(R"({"type":"ratio","value":2.0})");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"sendDrcdreJsonToDevice type : release, value : 4.000000 toDevice",
                                                     ">>index : 2 toDevice",
                                                     "sendLimiter type : ratio, value : 2.000000 toDevice"}));
}

// A typed request and the JSON text the panel sends for it.
struct TwinCase {
    const char* what;
    // Takes the request handler as an argument because the loop builds a new one for each case.
    std::function<void(UiRequests&)> typed;
    Method method;
    std::string json;
    std::vector<std::string> expectedWrites;
};

// The JSON entry points only decode: each typed call writes what its JSON twin writes and logs the same
// lines, the twin's first line echoing its text (bands and bypass) aside.
TEST(UiRequestsTyped, WriteAndLogAsTheirJsonTwins) {
    using Field = DynamicsField;
    using Stage = DynamicsStageId;
    // Out-of-range input is treated by kind, and both paths must agree on it. Volume 300 is
    // clamped to 240 and a compressor threshold of 40 goes to the last index, 51. Preset 18, band
    // 31 and filter type 8 are dropped, since a neighbouring number would be a different preset,
    // band or filter.
    const std::vector<TwinCase> cases{
        {"band on the tables",
         [](UiRequests& r) {
             // The band number is a separate argument; the EqPoint holds type, frequency, gain, q
             // and s in that order. They give type 0 and indices 204, 105, 16 and 16.
             r.sendEqPoint(3, EqPoint{0, 1000.0, -3.0, 1.0, 1.0});
         },
         Method::Peq,
         R"({"index":3,"type":0,"freq":1000.0,"gain":-3.0,"q":1.0,"s":1.0})",
         {"setEqGainIndex 3 0 204 105 16 16"}},
        {"band in double precision, read in single",
         [](UiRequests& r) {
             // As doubles, values such as 19.7 and 0.71 differ slightly from their
             // single-precision forms. Both paths must still land on the same entries: gain -23.8
             // is 119 steps of 0.2 below 0, so its index is 120 - 119 = 1.
             r.sendEqPoint(0, EqPoint{1, 19.7, -23.8, 0.71, 0.71});
         },
         Method::Peq,
         R"({"index":0,"type":1,"freq":19.7,"gain":-23.8,"q":0.71,"s":0.71})",
         {"setEqGainIndex 0 1 0 1 10 10"}},
        {"band off the ladders snaps",
         [](UiRequests& r) {
             // Frequency 20.1 is on its ladder at index 1, while slope 10.0 is above its top and
             // becomes index 24, the entry for 1.6.
             r.sendEqPoint(0, EqPoint{0, 20.1, 0.0, 1.0, 10.0});
         },
         Method::Peq,
         R"({"index":0,"type":0,"freq":20.1,"gain":0.0,"q":1.0,"s":10.0})",
         {"setEqGainIndex 0 0 1 120 16 24"}},
        {"band beyond the float range is dropped",
         [](UiRequests& r) {
             // 1e300 is finite as a double but far above the float limit of about 3.4e38. It
             // counts as infinite and the whole band is dropped, whereas a large value that fits a
             // float is snapped to the end of its ladder.
             r.sendEqPoint(0, EqPoint{0, 1e300, 0.0, 1.0, 1.0});
         },
         Method::Peq,
         R"({"index":0,"type":0,"freq":1e300,"gain":0.0,"q":1.0,"s":1.0})",
         {}},
        {"band the device does not have",
         [](UiRequests& r) {
             // Bands are numbered 0 to 30, so 31 is the first one out of range. The other values
             // are good, which leaves the band number as the one cause of the drop.
             r.sendEqPoint(31, EqPoint{0, 1000.0, 0.0, 1.0, 1.0});
         },
         Method::Peq,
         R"({"index":31,"type":0,"freq":1000.0,"gain":0.0,"q":1.0,"s":1.0})",
         {}},
        {"filter type the device does not have",
         [](UiRequests& r) {
             // A filter type is a choice and not a point on a scale, so it is never snapped to a
             // neighbour: the band is dropped although its other values are fine.
             r.sendEqPoint(2, EqPoint{8, 1000.0, 0.0, 1.0, 1.0});
         },
         Method::Peq,
         R"({"index":2,"type":8,"freq":1000.0,"gain":0.0,"q":1.0,"s":1.0})",
         {}},
        {"bypass on",
         [](UiRequests& r) { r.sendEqBypassed(true); },
         Method::Bypassed,
         R"({"eqBypassed":1})",
         {"setEqEnable 1"}},
        {"bypass off",
         [](UiRequests& r) { r.sendEqBypassed(false); },
         Method::Bypassed,
         R"({"eqBypassed":0})",
         {"setEqEnable 0"}},
        {"preset", [](UiRequests& r) { r.sendPreset(2); }, Method::Presets, R"({"presets":2})", {"setPresetsIndex 2"}},
        {"preset the device does not have",
         [](UiRequests& r) { r.sendPreset(18); },
         Method::Presets,
         R"({"presets":18})",
         {}},
        {"save",
         [](UiRequests& r) { r.savePreset(16); },
         Method::SavePresets,
         R"({"presets":16})",
         {"savePresetsIndex 16"}},
        {"save to a factory preset",
         [](UiRequests& r) { r.savePreset(3); },
         Method::SavePresets,
         R"({"presets":3})",
         {}},
        {"volume",
         [](UiRequests& r) { r.sendVolume(200); },
         Method::Volume,
         R"({"volume":200})",
         {"setVolumeIndex 200"}},
        {"volume above the top",
         [](UiRequests& r) { r.sendVolume(300); },
         Method::Volume,
         R"({"volume":300})",
         {"setVolumeIndex 240"}},
        {"volume below the bottom",
         [](UiRequests& r) { r.sendVolume(-5); },
         Method::Volume,
         R"({"volume":-5})",
         {"setVolumeIndex 0"}},
        {"drc threshold",
         [](UiRequests& r) { r.sendDynamics(Stage::Drcdre, Field::Threshold, -60.0f); },
         Method::Drcdre,
         R"({"type":"threshold","value":-60.0})",
         {"setDrcdreThreshold 20"}},
        {"drc depth",
         [](UiRequests& r) { r.sendDynamics(Stage::Drcdre, Field::Depth, 5.0f); },
         Method::Drcdre,
         R"({"type":"depth","value":5.0})",
         {"setDrcdreDepth 20"}},
        {"compressor ratio",
         [](UiRequests& r) { r.sendDynamics(Stage::Compressor, Field::Ratio, 2.0f); },
         Method::Compressor,
         R"({"type":"ratio","value":2.0})",
         {"setCompressorRatio 5"}},
        {"compressor threshold beyond its ladder",
         [](UiRequests& r) { r.sendDynamics(Stage::Compressor, Field::Threshold, 40.0f); },
         Method::Compressor,
         R"({"type":"threshold","value":40.0})",
         {"setCompressorThreshold 51"}},
        {"limiter attack",
         [](UiRequests& r) { r.sendDynamics(Stage::Limiter, Field::Attack, 35.0f); },
         Method::Limiter,
         R"({"type":"attack","value":35.0})",
         {"setLimiterAttack 349"}},
        {"limiter release not a number",
         [](UiRequests& r) { r.sendDynamics(Stage::Limiter, Field::Release, NAN); },
         Method::Limiter,
         R"({"type":"release","value":"nan"})",
         {}},
    };
    for (const TwinCase& c : cases) {
        // Each path gets its own writer, so both can be held against expectedWrites separately and
        // a failure shows which one is wrong. The sink is shared because nothing in this test
        // reads it.
        RecordingWriter typedWriter, jsonWriter;
        RecordingSink sink;
        UiRequests typedRequests{typedWriter, sink};
        UiRequests jsonRequests{jsonWriter, sink};
        LogCapture log;
        c.typed(typedRequests);
        // This must be a copy taken before clear(), because the same capture is used again for the
        // JSON call.
        const std::vector<std::string> typedLog = log.lines();
        log.clear();
        call(jsonRequests, c.method, c.json);
        std::vector<std::string> jsonLog = log.lines();
        // Both are compared with the expected list and not just with each other; otherwise two
        // paths that made the same mistake would pass.
        EXPECT_EQ(typedWriter.writes, c.expectedWrites) << c.what;
        EXPECT_EQ(jsonWriter.writes, c.expectedWrites) << c.what;
        // Band and bypass requests given as JSON log the received text first, which a typed call
        // has no counterpart for. The other requests log the same lines on both paths and are
        // compared whole.
        if (c.method == Method::Peq || c.method == Method::Bypassed) {
            // This has to stop the test on failure, since front() and erase() on an empty vector
            // are undefined.
            ASSERT_FALSE(jsonLog.empty()) << c.what;
            EXPECT_NE(jsonLog.front().find(c.json), std::string::npos) << c.what;
            // The line is removed after the check that it holds the JSON text, so a missing echo
            // fails instead of hiding a real difference in the lines.
            jsonLog.erase(jsonLog.begin());
        }
        EXPECT_EQ(typedLog, jsonLog) << c.what;
    }
}

// The JSON entry never asks for a field its stage lacks; a typed call that does writes nothing and says so.
TEST(UiRequestsTyped, FieldTheStageLacksIsDropped) {
    RecordingWriter writer;
    RecordingSink sink;
    UiRequests requests(writer, sink);
    LogCapture log;
    // The values themselves would be valid in a stage that has the field: ratio 2.0 is index 5 for
    // the compressor and depth 0.0 is index 15 for DRC/DRE. The missing field is therefore the one
    // reason for the drop.
    requests.sendDynamics(DynamicsStageId::Limiter, DynamicsField::Ratio, 2.0f);
    requests.sendDynamics(DynamicsStageId::Compressor, DynamicsField::Depth, 0.0f);
    EXPECT_TRUE(writer.writes.empty());
    // Each call logs two lines, the request and then the reason, and the reason names both stage
    // and field. The JSON path logs just the first line for the same mistake.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"sendLimiter type : ratio, value : 2.000000 toDevice",
                                                     "sendLimiter : the stage has no ratio, request dropped",
                                                     "sendCompressor type : depth, value : 0.000000 toDevice",
                                                     "sendCompressor : the stage has no depth, request dropped"}));
}

// The menu commands carry no values, so they skip the index tables. Reset goes to the device;
// export and import go to the UI as messages.
TEST(UiRequestsMenu, ResetExportAndImport) {
    RecordingWriter writer;
    RecordingSink sink;
    UiRequests requests(writer, sink);
    requests.sendResetToDevice();
    requests.exportTxt();
    requests.importTxt();
    // The exact lists check both sides at once: export and import cause no device write, and the
    // reset sends nothing to the UI.
    EXPECT_EQ(writer.writes, std::vector<std::string>{"setEqToDefault"});
    EXPECT_EQ(sink.channels(), (std::vector<std::string>{"export_txt", "import_txt"}));
}

}  // namespace
}  // namespace z83
