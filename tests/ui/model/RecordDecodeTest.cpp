#include "ui/model/DynamicsModels.h"
#include "ui/model/JsonDecode.h"
#include "ui/model/Peq.h"
#include "ui/model/StatusModels.h"

#include <gtest/gtest.h>

#include <optional>

using namespace dsp_panel;

namespace {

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
        std::optional<Peq> decoded;
        try {
            decoded = Peq::listFromJson(std::string("[") + c.json + "]").at(0);
        } catch (const DecodeError&) {
        }
        EXPECT_EQ(decoded, c.expected);
    }
}

TEST(PeqDecoding, TheListMustBeAJsonArray) {
    EXPECT_THROW(Peq::listFromJson(R"({"type":"0"})"), DecodeError);
    EXPECT_THROW(Peq::listFromJson("[1, 2"), DecodeError);
    EXPECT_TRUE(Peq::listFromJson("[]").empty());
}

TEST(DynamicsDecoding, DoublesAndTextsAreReadUnroundedInKeyOrder) {
    EXPECT_EQ(DRCDRCModel::fromJson(
                  R"({"attack":"0.123456","release":"16.000000","threshold":-60.5,"ratio":"4.0","depth":"-15"})"),
              (DRCDRCModel{0.123456, 16.0, -60.5, 4.0, -15.0}));
    EXPECT_EQ(CompressorModel::fromJson(R"({"ratio":"2.4","threshold":"-3","release":"2","attack":"0.1"})"),
              (CompressorModel{0.1, 2.0, -3.0, 2.4}));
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
    EXPECT_EQ(Presets::fromJson(R"({"presets":"17"})").presets, 17.0);
    EXPECT_EQ(Presets::fromJson(R"({"presets":"-1"})").presets, -1.0);
    EXPECT_THROW(EqBypassed::fromJson(R"({"eqBypassed":1})"), DecodeError);
    EXPECT_THROW(EqBypassed::fromJson(R"({"eqBypassed":"1.0"})"), DecodeError);
    EXPECT_THROW(DeviceStatus::fromJson(R"({"deviceStatus":2})"), DecodeError);
    EXPECT_THROW(Volume::fromJson(R"({"volume":0.0})"), DecodeError);
    EXPECT_THROW(Presets::fromJson(R"({"preset":"3"})"), DecodeError);
    EXPECT_THROW(Presets::fromJson("[]"), DecodeError);
}

}  // namespace
