/*
 * Feeds JSON texts as the host writes them to the panel's decoders and compares the records that
 * come out. Band texts are rounded to the decimals of the panel's ladders, dynamics values are
 * kept as they are, and the single-value records accept texts but no JSON numbers. Input that does
 * not fit ends in a DecodeError, which the tests take as the one sign of rejection. The last test
 * decodes a whole set of messages under a locale with a decimal comma and expects the same values.
 */
#include "ui/model/DynamicsModels.h"
#include "ui/model/JsonDecode.h"
#include "ui/model/Peq.h"
#include "ui/model/StatusModels.h"

#include "tests/support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace dsp_panel;

namespace {

// A single band's JSON with the record expected from it; the values in Peq stand in the order
// type, freq, gain, q, s.
struct BandCase {
    const char* json;
    std::optional<Peq> expected;  // nothing: the band is rejected
};

TEST(PeqDecoding, DoublesAreKeptTextsAreRoundedAndIntegersOnlyForTheType) {
    const BandCase cases[] = {
        // The host's six-decimal texts: frequency and gain to one decimal, Q and slope to two.
        {R"({"type":"0","freq":"125.040000","gain":"-3.400000","q":"1.256000","s":"0.710000"})",
         Peq{0, 125.0, -3.4, 1.26, 0.71}},
        {R"({"type":"0","freq":"1000.000000","gain":"0.000000","q":"1.000000","s":"0.710000"})",
         Peq{0, 1000.0, 0.0, 1.0, 0.71}},
        // A JSON double is used as it is.
        {R"({"type":0,"freq":125.04,"gain":-3.45,"q":1.256,"s":0.7})", Peq{0, 125.04, -3.45, 1.256, 0.7}},
        // The type as a JSON integer and as a text decode alike.
        {R"({"type":2,"freq":"40.1","gain":"1.0","q":"1.0","s":"1.0"})", Peq{2, 40.1, 1.0, 1.0, 1.0}},
        {R"({"type":"2","freq":"40.1","gain":"1.0","q":"1.0","s":"1.0"})", Peq{2, 40.1, 1.0, 1.0, 1.0}},
        // Rejected: a JSON integer for a double field, a double type, a missing key, texts that do not parse.
        {R"({"type":"0","freq":125,"gain":"0.0","q":"1.0","s":"1.0"})", std::nullopt},
        {R"({"type":"0","freq":"125.0","gain":0,"q":"1.0","s":"1.0"})", std::nullopt},
        {R"({"type":"0","freq":"125.0","gain":"0.0","q":1,"s":"1.0"})", std::nullopt},
        {R"({"type":2.0,"freq":"40.1","gain":"1.0","q":"1.0","s":"1.0"})", std::nullopt},
        {R"({"type":"0","freq":"40.1","gain":"1.0","q":"1.0"})", std::nullopt},
        {R"({"type":"1.5","freq":"40.1","gain":"1.0","q":"1.0","s":"1.0"})", std::nullopt},
        {R"({"type":"0","freq":"40.1Hz","gain":"1.0","q":"1.0","s":"1.0"})", std::nullopt},
        {R"({"type":"0","freq":"","gain":"1.0","q":"1.0","s":"1.0"})", std::nullopt},
        {R"({"type":"0","freq":null,"gain":"1.0","q":"1.0","s":"1.0"})", std::nullopt},
        {R"(["0","40.1","1.0","1.0","1.0"])", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Stays empty when the decoder throws, so a rejected band compares equal to an expected
        // nullopt. An exception of another type is not caught and fails the test.
        std::optional<Peq> decoded;
        try {
            // The decoder takes lists, so the band is wrapped in brackets. The last case thus
            // becomes a list within a list and is rejected because its element is no object.
            decoded = Peq::listFromJson(std::string("[") + c.json + "]").at(0);
        } catch (const DecodeError&) {}
        EXPECT_EQ(decoded, c.expected);
    }
}

TEST(PeqDecoding, TheListMustBeAJsonArray) {
    EXPECT_THROW(Peq::listFromJson(R"({"type":"0"})"), DecodeError);
    // Broken JSON must surface as the same DecodeError as a wrong shape, so callers need a single
    // handler.
    EXPECT_THROW(Peq::listFromJson("[1, 2"), DecodeError);
    // No bands is a valid list, unlike a missing one.
    EXPECT_TRUE(Peq::listFromJson("[]").empty());
}

TEST(DynamicsDecoding, DoublesAndTextsAreReadUnroundedInKeyOrder) {
    // The record's fields run attack, release, threshold, ratio, depth. All six decimals of
    // 0.123456 survive, where a band's text would have been rounded.
    EXPECT_EQ(DRCDRCModel::fromJson(
                  R"({"attack":"0.123456","release":"16.000000","threshold":-60.5,"ratio":"4.0","depth":"-15"})"),
              (DRCDRCModel{0.123456, 16.0, -60.5, 4.0, -15.0}));
    // The keys come in reverse here: they are matched by name, not by their place in the text.
    EXPECT_EQ(CompressorModel::fromJson(R"({"ratio":"2.4","threshold":"-3","release":"2","attack":"0.1"})"),
              (CompressorModel{0.1, 2.0, -3.0, 2.4}));
    // In turn: an integer for a number field, a missing threshold, a boolean, a text that is no
    // number, and a root that is no object.
    const char* rejected[] = {
        R"({"attack":35,"release":"16","threshold":"-1"})",
        R"({"attack":"35","release":"16"})",
        R"({"attack":"35","release":true,"threshold":"-1"})",
        R"({"attack":"fast","release":"16","threshold":"-1"})",
        R"("attack")",
    };
    for (const char* json : rejected)
        EXPECT_THROW(LimiterModel::fromJson(json), DecodeError) << json;
}

TEST(StatusDecoding, SingleValuesMustBeTexts) {
    EXPECT_EQ(EqBypassed::fromJson(R"({"eqBypassed":"1"})").eqBypassed, 1);
    EXPECT_EQ(DeviceStatus::fromJson(R"({"deviceStatus":"3"})").deviceStatus, 3);
    EXPECT_EQ(Volume::fromJson(R"({"volume":"-120.000000"})").volume, -120.0);
    EXPECT_EQ(Presets::fromJson(R"({"presets":"17"})").presets, 17);
    EXPECT_EQ(Presets::fromJson(R"({"presets":"-1"})").presets, -1);
    // A preset number is whole: a fraction is cut off, a number no int holds is refused.
    EXPECT_EQ(Presets::fromJson(R"({"presets":"7.9"})").presets, 7);
    // The value parses as a double but is far beyond int, so it has to be refused before the
    // conversion, which would be undefined for it.
    EXPECT_THROW(Presets::fromJson(R"({"presets":"1e20"})"), DecodeError);
    // The right value in the wrong JSON type is refused; the field must be a text.
    EXPECT_THROW(EqBypassed::fromJson(R"({"eqBypassed":1})"), DecodeError);
    // Unlike a preset number, the bypass flag must be written as a whole number, so "1.0" does not
    // pass for 1.
    EXPECT_THROW(EqBypassed::fromJson(R"({"eqBypassed":"1.0"})"), DecodeError);
    EXPECT_THROW(DeviceStatus::fromJson(R"({"deviceStatus":2})"), DecodeError);
    EXPECT_THROW(Volume::fromJson(R"({"volume":0.0})"), DecodeError);
    // The key is misspelt by one letter; a missing field is an error and gets no default.
    EXPECT_THROW(Presets::fromJson(R"({"preset":"3"})"), DecodeError);
    EXPECT_THROW(Presets::fromJson("[]"), DecodeError);
}

// Every kind of message the host sends, decoded now (a decode error propagates).
struct HostMessages {
    std::vector<Peq> bands;
    EqBypassed bypassed;
    DeviceStatus status;
    Volume volume;
    Presets presets;
    DRCDRCModel drcdre;
    CompressorModel compressor;
    LimiterModel limiter;
};

// The braces are evaluated from left to right, so the first message that fails to decode throws
// and no partly filled set comes back.
HostMessages decodeHostMessages() {
    return {
        Peq::listFromJson(R"([{"freq":"20.100000","gain":"-23.799999","q":"0.710000","s":"1.600000","type":"1"}, )"
                          R"({"freq":"19.700001","gain":"12.000000","q":"128.000000","s":"0.400000","type":"0"}])"),
        EqBypassed::fromJson(R"({"eqBypassed":"1"})"),
        DeviceStatus::fromJson(R"({"deviceStatus":"2"})"),
        Volume::fromJson(R"({"volume":"-20.500000"})"),
        Presets::fromJson(R"({"presets":"3"})"),
        DRCDRCModel::fromJson(
            R"({"attack":"0.700000","depth":"-3.000000","ratio":"2.400000","release":"4.000000","threshold":"-60.000000"})"),
        CompressorModel::fromJson(
            R"({"attack":"35.000000","ratio":"100.000000","release":"32.000000","threshold":"-51.000000"})"),
        LimiterModel::fromJson(R"({"attack":"0.100000","release":"2.000000","threshold":"0.000000"})"),
    };
}

// Under German settings printf would round the host's texts through "20,1"; the panel reads them as in C.
TEST(HostMessageDecoding, ReadsTheSameValuesUnderADecimalCommaLocale) {
    const z83::test::DecimalCommaLocale german;
    // Without the locale in force the test would prove nothing, so a machine that lacks it fails
    // here rather than passing.
    ASSERT_TRUE(german.active());
    // Declared outside the macro so that the decoded values are still in scope for the checks
    // below.
    HostMessages decoded;
    ASSERT_NO_THROW(decoded = decodeHostMessages());
    // The texts are slightly off, and rounding brings them to ladder values: −23.799999 to −23.8
    // and 19.700001 to 19.7. A parser that followed the locale would stop at the point and read 20
    // from "20.100000".
    EXPECT_EQ(decoded.bands, (std::vector<Peq>{Peq{1, 20.1, -23.8, 0.71, 1.6}, Peq{0, 19.7, 12.0, 128.0, 0.4}}));
    EXPECT_EQ(decoded.bypassed.eqBypassed, 1);
    EXPECT_EQ(decoded.status.deviceStatus, 2);
    EXPECT_EQ(decoded.volume.volume, -20.5);
    EXPECT_EQ(decoded.presets.presets, 3.0);
    EXPECT_EQ(decoded.drcdre, (DRCDRCModel{0.7, 4.0, -60.0, 2.4, -3.0}));
    EXPECT_EQ(decoded.compressor, (CompressorModel{35.0, 32.0, -51.0, 100.0}));
    EXPECT_EQ(decoded.limiter, (LimiterModel{0.1, 2.0, 0.0}));
}

}  // namespace
