// Applying an equaliser file through the real controllers and channel clients, on a stepped clock.
#include "ui/peq_page/EqFileImport.h"
#include "tests/support/HostEnd.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/WriteFile.h"
#include "ui/controller/CompressorController.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/Controllers.h"
#include "ui/controller/DrcdreController.h"
#include "ui/controller/LimiterController.h"
#include "ui/controller/PeqController.h"
#include "ui/controller/PresetsController.h"
#include "ui/controller/VolumeController.h"
#include "ui/eqtext/ParametricEqWriter.h"
#include "ui/generated/intl/AppLocale.h"
#include "ui/generated/intl/S.h"
#include "ui/model/PeqPostList.h"
#include "ui/util/FileUtil.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFileInfo>

#include <algorithm>

namespace dsp_panel {
namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::Field;
using ::testing::IsEmpty;
using ::testing::Not;

// Each test gets its own host end, controller registry and temporary folder. Edits go through the
// controllers, and what they send is recorded in host.calls with the time of the stepped clock, so
// a delay can be checked to the millisecond. Members are destroyed in reverse order, so the
// registry with its controllers goes before the host end they were registered with.
class EqFileImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without a
        // folder to write in.
        ASSERT_TRUE(dir.isValid());
        // The controllers are registered before the link comes up, so they are already in place
        // when it does.
        registerControllers(registry, host.uiEnd(), host.timers);
        host.linkUp();
    }

    // The band values of the controller, copied.
    std::vector<Peq> bands() const {
        // The controller's list holds pointers. Copying the pointed-to values gives a snapshot
        // that later edits or imports cannot change, which the before and after comparisons need.
        std::vector<Peq> copies;
        for (const auto& band : peq().peqList())
            copies.push_back(*band);
        return copies;
    }
    PeqController& peq() const { return registry.get<PeqController>(); }
    DrcdreController& drcdre() const { return registry.get<DrcdreController>(); }
    CompressorController& compressor() const { return registry.get<CompressorController>(); }
    LimiterController& limiter() const { return registry.get<LimiterController>(); }

    // Lets every pending send go out and forgets what was sent so far.
    void settle() {
        // The tests below see sends held back for 300 ms, so 1000 ms is enough to let them out.
        // The records are cleared only after that; cleared earlier, they would pick up the late
        // sends of the setup.
        host.runUntil(host.timers->now().count() + 1000);
        host.calls.clear();
        host.logLines.clear();
    }

    // Writes into the test's own folder and returns the path, so a call can stand directly as the
    // path argument of an importer.
    QString writeFile(const QString& name, const QByteArray& bytes) const {
        return testsupport::writeFile(dir.filePath(name), bytes);
    }

    testsupport::HostEnd host;
    // Mutable because the const accessors above hand out non-const controllers through get.
    mutable ControllerRegistry registry;
    QTemporaryDir dir;
};

// Gives each part of the settings its own values, exports them, resets everything, imports the
// file and compares. Preset and volume are changed between export and import, so an import that
// restored them would show as 4 and -10.5 instead of 2 and -3.
TEST_F(EqFileImportTest, ExportThenImportRestoresBandsBypassAndDynamicsButNotPresetOrVolume) {
    // The file stores positions on these ladders, so only values taken from a ladder come back
    // exactly. The highest positions used are 30 * 11 + 7 = 337 for frequency, 30 * 3 + 1 = 91 for
    // Q and 24 for slope, and the lists must be at least that long.
    const auto& freqs = PeqPostList::eq_freq_list();
    const auto& qs = PeqPostList::eq_q_list();
    const auto& slopes = PeqPostList::eq_s_list();
    // From the top band down, so that the band last recorded by the throttle (30) is not the first one
    // the import applies; a band equal to the one last recorded would not be sent again.
    for (int i = 30; i >= 0; --i) {
        const auto at = static_cast<std::size_t>(i);
        // The type cycles through 0, 1 and 2, and the steps 11, 6 and 3 spread the 31 bands over
        // the ladders, so a band applied to the wrong index would not compare equal.
        peq().setPeq(
            Peq{i % 3, freqs[at * 11 + 7], PeqPostList::gainOfPosition(i * 6), qs[at * 3 + 1], slopes[at % 25]}, i);
    }
    peq().setBypassed(true);
    drcdre().setThreshold(-45);
    drcdre().setAttackTime(0.1);
    drcdre().setRelease(2);
    drcdre().setRatio(100);
    drcdre().setDepth(15);
    compressor().setThreshold(-51);
    compressor().setAttack(99);
    compressor().setRelease(32);
    compressor().setRatio(8.4);
    limiter().setThreshold(-20);
    limiter().setAttack(12.3);
    limiter().setRelease(25);
    // The preset and the volume arrive through receive, as values from the host, not as edits made
    // in the UI.
    registry.get<PresetsController>().receive(Presets{4});
    registry.get<VolumeController>().receive(Volume{-10.5});
    // Sends the edits above and forgets them, so the counts further down belong to the import
    // alone.
    settle();

    // These four are copies, so the resets below do not touch them.
    const auto exportedBands = bands();
    const auto exportedDrcdre = drcdre().record();
    const auto exportedCompressor = compressor().record();
    const auto exportedLimiter = limiter().record();
    const QString path = dir.filePath(QStringLiteral("round_trip.xml"));
    // The result of FileUtil::writeFile tests true on failure, hence ASSERT_FALSE. Without a
    // written file the rest of the test would mean nothing, so the check is fatal.
    ASSERT_FALSE(FileUtil::writeFile(path, writeEqFile(currentEqFileSnapshot(registry))));

    // Moves every exported part away from its exported value; otherwise the comparisons after the
    // import could pass without it having done anything.
    peq().resetEq();
    peq().setBypassed(false);
    drcdre().reset();
    compressor().reset();
    limiter().reset();
    registry.get<PresetsController>().receive(Presets{2});
    registry.get<VolumeController>().receive(Volume{-3});
    settle();

    // The clock moves only when the test steps it, so whatever the import sends in its own turn
    // carries exactly this time.
    const auto start = host.timers->now().count();
    EXPECT_EQ(importEqFile(path, registry), QStringLiteral("Import successful"));

    EXPECT_EQ(bands(), exportedBands);
    EXPECT_TRUE(peq().isBypassed());
    EXPECT_EQ(drcdre().record(), exportedDrcdre);
    EXPECT_EQ(compressor().record(), exportedCompressor);
    EXPECT_EQ(limiter().record(), exportedLimiter);
    // Still the values received after the export: the import has left preset and volume alone.
    EXPECT_EQ(registry.get<PresetsController>().record().presets, 2);
    EXPECT_EQ(registry.get<VolumeController>().record().volume, -3);

    // The bands of one import go out in one turn: the first applied after 300 ms, the other 30 at once.
    testsupport::drainEvents();
    // drainEvents has delivered what was waiting without moving the clock, so only undelayed sends
    // are counted from here up to runUntil.
    EXPECT_EQ(host.callsOf("update/eq_bypassed").size(), 1u);
    const auto immediate = host.callsOf("update/peq");
    ASSERT_EQ(immediate.size(), 30u);
    EXPECT_THAT(immediate, Each(Field(&testsupport::RecordedCall::atMs, start)));
    // The 30 immediate calls are bands 1 to 30; band 0, the first applied, is still held back.
    EXPECT_THAT(immediate,
                Not(Contains(Field(&testsupport::RecordedCall::argument, ::testing::StartsWith(R"({"index":0,)")))));
    host.runUntil(start + 300);
    const auto all = host.callsOf("update/peq");
    ASSERT_EQ(all.size(), 31u);
    // Band 0 arrives last, exactly 300 ms after the import. Its type is 0 because 0 % 3 is 0.
    EXPECT_EQ(all.back().atMs, start + 300);
    EXPECT_THAT(all.back().argument, ::testing::StartsWith(R"({"index":0,"type":0,)"));
    // One call for each setting edited above: five for drcdre, four for the compressor and three
    // for the limiter.
    EXPECT_EQ(host.callsOf("update/drcdre").size(), 5u);
    EXPECT_EQ(host.callsOf("update/compressor").size(), 4u);
    EXPECT_EQ(host.callsOf("update/limiter").size(), 3u);
    EXPECT_THAT(host.callsOf("update/presets"), IsEmpty());
}

// A file well-formed and valid in every other way, padded by a comment to `size` bytes.
QByteArray paddedValidFile(qsizetype size) {
    // The params have no name here, so the reader has to find them by their place. The second one,
    // 1, switches the bypass on, which lets a test see whether the file was applied.
    const QByteArray valid = "<Tarn_DSP><module><eqGroup><param>-1</param><param>1</param></eqGroup></module>"
                             "<module><param name=\"volume\">240</param></module></Tarn_DSP>";
    const QByteArray open = "<!--";
    const QByteArray close = "-->";
    // The padding sits in an XML comment after the root element, where it is allowed and changes
    // no value. The size must be at least that of the valid part plus the 7 bytes of the comment
    // marks, or the count of spaces would be negative.
    return valid + open + QByteArray(size - valid.size() - open.size() - close.size(), ' ') + close;
}

// The accepted side of the size limit. The refused side, one byte more, is just_over.xml in the
// table of failures below.
TEST_F(EqFileImportTest, AFileOfExactlyTheLimitIsRead) {
    EXPECT_EQ(importEqFile(writeFile(QStringLiteral("limit.xml"), paddedValidFile(kMaxImportFileBytes)), registry),
              QStringLiteral("Import successful"));
    // The bypass comes from the padded file, so this shows that its content was applied and not
    // only that its size was accepted.
    EXPECT_TRUE(peq().isBypassed());
}

// A settings file with one value at the given place, all else as a valid file of one band.
QByteArray settingsFileWith(const QByteArray& bypass, const QByteArray& gain, const QByteArray& extended) {
    // The band has index 4, which the messages call band 5. Its numbers are positions: 204 is 1000
    // Hz, 150 is 6 dB, 28 is a Q of 2 and 16 is a slope of 1. The last argument becomes the second
    // module; left empty, it makes a file that is refused for lacking module[2].
    return "<Tarn_DSP><module name=\"EQ\"><eqGroup><param name=\"currEQIndex\">-1</param>"
           "<param name=\"eqIsPass\">" +
           bypass +
           "</param><eqList><eq index=\"4\"><param name=\"type\">2</param>"
           "<param name=\"freq\">204</param><param name=\"gain\">" +
           gain + "</param><param name=\"q\">28</param><param name=\"s\">16</param></eq></eqList></eqGroup></module>" +
           extended + "</Tarn_DSP>";
}
// The smallest second module with which the reader accepts a file.
const QByteArray kVolumeModule = "<module><param name=\"volume\">240</param></module>";

// A file that cannot be applied whole applies nothing: the bands before the fault are neither shown nor sent.
TEST_F(EqFileImportTest, ARefusedSettingsFileNamesTheFaultAndAppliesAndSendsNothing) {
    // Each file breaks in one place. The faults in limiter and drcdre come after a good band, and
    // no_index.xml has a good band before the faulty one, so an importer that applied values while
    // reading would already have changed something. A number can be refused as infinite (inf), as
    // beyond a double (1e999) or as far too large (1e19), while a merely excessive 9999 is clamped
    // in the next test.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } files[] = {
        {"eq_only.xml", settingsFileWith("1", "150", ""), "The file has no module[2]/param[1]."},
        {"inf.xml",
         settingsFileWith("1", "150",
                          "<module><param name=\"volume\">240</param>"
                          "<drcdre><param name=\"attack\">inf</param></drcdre></module>"),
         "drcdre attack reads \"inf\", which is no number this file can hold."},
        {"huge_gain.xml", settingsFileWith("1", "1e19", kVolumeModule),
         "band 5 gain reads \"1e19\", which is no number this file can hold."},
        {"overflow.xml",
         settingsFileWith("1", "150",
                          "<module><param name=\"volume\">240</param>"
                          "<limiter><param name=\"release\">1e999</param></limiter></module>"),
         "limiter release reads \"1e999\", which is no number this file can hold."},
        {"bypass.xml", settingsFileWith("on", "150", kVolumeModule),
         "eqIsPass reads \"on\", which is no number this file can hold."},
        {"no_index.xml",
         "<Tarn_DSP><module><eqGroup><param/><param>1</param><eqList><eq index=\"2\"/><eq/></eqList></eqGroup>"
         "</module>" +
             kVolumeModule + "</Tarn_DSP>",
         "The file has no eq/@index."},
    };
    const auto before = bands();
    for (const auto& file : files) {
        // Cleared for each file, so that the error line of one file cannot satisfy the check for
        // the next.
        host.logLines.clear();
        EXPECT_EQ(
            importEqFile(writeFile(QString::fromLatin1(file.name), file.bytes), registry),
            QStringLiteral("Import fail: %1\n%2").arg(QString::fromLatin1(file.name), QString::fromUtf8(file.reason)))
            << file.name;
        EXPECT_THAT(host.logLines, Contains(std::string("xmldecode error"))) << file.name;
        // Applying a band would leave a log line starting with setPeq. Its absence shows that the
        // fault was found before the first band was applied, not undone afterwards.
        EXPECT_THAT(host.logLines, Not(Contains(::testing::StartsWith("setPeq")))) << file.name;
    }
    // Gives a delayed send time to appear; without this step the empty call list below would prove
    // little.
    host.runUntil(host.timers->now().count() + 1000);
    EXPECT_FALSE(peq().isBypassed());
    EXPECT_EQ(bands(), before);
    // Both records still equal default-constructed models, although two of the files carry a
    // drcdre or limiter element.
    EXPECT_EQ(drcdre().record(), DRCDRCModel{});
    EXPECT_EQ(limiter().record(), LimiterModel{});
    EXPECT_THAT(host.calls, IsEmpty());
}

// Values the format keeps in its range are applied at the range's end, and the notice says which.
TEST_F(EqFileImportTest, AClampedOrSkippedValueIsNamedInTheNoticeInBothLanguages) {
    // The replace puts a band with index 31 in front of the good one. Valid indexes run from 0 to
    // 30, so this is the first one outside, and it is skipped while the band after it is still
    // applied.
    const QByteArray file = settingsFileWith("2", "9999",
                                             "<module><param name=\"volume\">240</param>"
                                             "<limiter><param name=\"release\">45</param></limiter></module>")
                                .replace("<eqList>", "<eqList><eq index=\"31\"/>");
    const QString path = writeFile(QStringLiteral("clamped.xml"), file);
    // The changes are named in the order of the file. An eqIsPass of 2 becomes 0, so it does not
    // count as bypass on.
    EXPECT_EQ(importEqFile(path, registry),
              QStringLiteral("Import successful; eqIsPass 2 set to 0, band index 31 skipped, band 5 gain 9999 set to "
                             "12, limiter release 45 set to 32"));
    EXPECT_FALSE(peq().isBypassed());
    // The list counts from 0, so element 4 is the band 5 of the notice.
    EXPECT_EQ(peq().peqList()[4]->gain, 12.0);
    EXPECT_EQ(limiter().record().release, 32.0);

    S::load(AppLocale::fromTag(QStringLiteral("zh_CN")));
    // The second import names the same changes although the clamped values are already in place:
    // the notice compares the file with the allowed ranges, not with the current settings.
    const QString chinese = importEqFile(path, registry);
    // The language is switched back before the result is checked, because the loaded language is
    // shared and later tests expect English.
    S::load(AppLocale::fromTag(QStringLiteral("en")));
    EXPECT_EQ(chinese, QStringLiteral("导入成功；eqIsPass 2 改为 0，已跳过频段序号 31，第 5 段 gain 9999 改为 12，"
                                      "limiter release 45 改为 32"));
}

TEST_F(EqFileImportTest, ANoticeNamesTheFirstDozenChangesAndCountsTheRest) {
    QByteArray bands;
    // Indexes 31 to 44 make 14 skipped bands. The notice names twelve of them, 31 to 42, and
    // counts the other two.
    for (int index = 31; index <= 44; ++index)
        bands += "<eq index=\"" + QByteArray::number(index) + "\"/>";
    const QByteArray file = "<Tarn_DSP><module><eqGroup><param/><param>0</param><eqList>" + bands +
                            "</eqList></eqGroup></module>" + kVolumeModule + "</Tarn_DSP>";
    // A file whose bands are all skipped still counts as imported; only the notice tells that
    // nothing of the list was used.
    EXPECT_EQ(importEqFile(writeFile(QStringLiteral("many.xml"), file), registry),
              QStringLiteral("Import successful; band index 31 skipped, band index 32 skipped, band index 33 skipped, "
                             "band index 34 skipped, band index 35 skipped, band index 36 skipped, band index 37 "
                             "skipped, band index 38 skipped, band index 39 skipped, band index 40 skipped, band index "
                             "41 skipped, band index 42 skipped, and 2 more"));
}

TEST_F(EqFileImportTest, AShortBandListFromTheHostIsCompletedSoEveryBandOfTheFileIsApplied) {
    // The host sent 20 bands only, each on slope 3.0.
    std::vector<Peq> sent(20, Peq{0, 1000.0, 0.0, 1.0, 3.0});
    peq().receive(sent);
    settle();
    // The bands differ only in index and slope position; the rest reads as type 2, 1000 Hz, 6 dB
    // and a Q of 2.
    const auto band = [](int index, const char* slopePosition) {
        return "<eq index=\"" + QByteArray::number(index) +
               "\"><param name=\"type\">2</param><param name=\"freq\">204</param>"
               "<param name=\"gain\">150</param><param name=\"q\">28</param><param name=\"s\">" +
               QByteArray(slopePosition) + "</param></eq>";
    };
    // Slope position -1 keeps the band's slope; 16 is 1.0 on the ladder.
    const QByteArray file = "<Tarn_DSP><module name=\"EQ\"><eqGroup><param name=\"currEQIndex\">-1</param>"
                            "<param name=\"eqIsPass\">0</param><eqList>" +
                            band(5, "-1") + band(25, "-1") + band(30, "16") +
                            "</eqList></eqGroup></module><module><param name=\"volume\">240</param></module>"
                            "</Tarn_DSP>";

    EXPECT_EQ(importEqFile(writeFile(QStringLiteral("short_list.xml"), file), registry),
              QStringLiteral("Import successful"));

    const auto after = bands();
    // The list has grown from 20 to 31, so bands 25 and 30 of the file had a place to go. The size
    // check is fatal because the lines below index up to 30.
    ASSERT_EQ(after.size(), 31u);
    EXPECT_EQ(after[5], (Peq{2, 1000.0, 6.0, 2.0, 3.0})) << "a band the host sent keeps its slope";
    EXPECT_EQ(after[25], (Peq{2, 1000.0, 6.0, 2.0, 10.0})) << "a band the host did not send keeps the default slope";
    EXPECT_EQ(after[30], (Peq{2, 1000.0, 6.0, 2.0, 1.0}));
    EXPECT_EQ(after[20], (Peq{0, 2000.0, 0.0, 1.0, 10.0})) << "a band neither sent nor in the file is the default";
    host.runUntil(host.timers->now().count() + 1000);
    // Keeps each argument up to its first comma, such as {"index":5, since only the band sent
    // matters here and not its values or the order.
    std::vector<std::string> indices;
    for (const auto& call : host.callsOf("update/peq"))
        indices.push_back(call.argument.substr(0, call.argument.find(',')));
    // Just the three bands of the file go out; the bands filled in to complete the list are not
    // sent to the host.
    EXPECT_THAT(indices, ::testing::UnorderedElementsAre(R"({"index":5)", R"({"index":25)", R"({"index":30)"));
}

// Covers several forms the reader has to take: CRLF line ends, LSC and HSC as names for shelves, a
// shelf without Q, and a filter switched off.
const QByteArray kCorrection = "Preamp: -6.3 dB\r\n"
                               "Filter 1: ON PK Fc 21 Hz Gain 6.75 dB Q 1.10\r\n"
                               "Filter 2: ON LSC Fc 105 Hz Gain 5.45 dB Q 0.70\r\n"
                               "Filter 3: ON HSC Fc 10000 Hz Gain -2.0 dB\r\n"
                               "Filter 4: OFF PK Fc 1000 Hz Gain 0.0 dB Q 1.00\r\n";

// Reading and applying are two steps: readParametricImport only works out a plan, and
// applyParametricImport changes the controllers. The test checks that nothing moves between them.
TEST_F(EqFileImportTest, ATextFileIsPlannedFirstAndSentOnlyWhenApplied) {
    // All bands start at -4 dB with a slope of 1.6, so it is visible which fields the import
    // overwrites and which it keeps.
    for (int i = 0; i < 31; ++i)
        peq().setPeq(Peq{i % 3, PeqPostList::eq_freq_list()[static_cast<std::size_t>(i * 10 + 5)], -4.0, 2.0, 1.6}, i);
    registry.get<VolumeController>().receive(Volume{-20});
    settle();
    const auto before = bands();

    // The result holds either the plan or a message saying why the file was refused. The plan
    // below is a reference into it, so it must outlive the use of the plan.
    const auto read = readParametricImport(writeFile(QStringLiteral("correction.txt"), kCorrection), registry);
    ASSERT_TRUE(std::holds_alternative<parametric_eq::ParametricImport>(read)) << std::get<QString>(read).toStdString();
    const auto& plan = std::get<parametric_eq::ParametricImport>(read);
    // Three filters are on; the fourth is OFF and counted as skipped.
    EXPECT_EQ(host.logLines, std::vector<std::string>{"txt filters:3 skipped:1"});
    host.runUntil(host.timers->now().count() + 1000);
    EXPECT_THAT(host.calls, IsEmpty()) << "reading a file sends nothing";
    EXPECT_EQ(bands(), before);

    const auto start = host.timers->now().count();
    // The second argument says whether the preamp is applied to the volume; the next test passes
    // false.
    applyParametricImport(plan, true, registry);
    auto expected = before;
    // The filters fill the bands from the first on, each value moved to the ladder: 21 Hz becomes
    // 20.9, 6.75 dB becomes 6.8 and Q 1.10 becomes 1.12. The shelf without a Q gets 0.71, and the
    // slope stays as it was.
    expected[0] = Peq{0, 20.9, 6.8, 1.12, 1.6};
    expected[1] = Peq{1, 105, 5.4, 0.71, 1.6};
    expected[2] = Peq{2, 10100, -2.0, 0.71, 1.6};
    // Bands without a filter are made flat by their gain alone; type, frequency, Q and slope stay.
    for (std::size_t i = 3; i < expected.size(); ++i)
        expected[i].gain = 0.0;
    EXPECT_EQ(bands(), expected);
    // The bands the device gets need 12.2 dB of headroom (the shelf and the peak add up below 100 Hz, more
    // than the file's -6.3 dB says): the volume goes from -20 dB to -32.5 dB, on its steps.
    EXPECT_EQ(registry.get<VolumeController>().record().volume, -32.5);

    // Sent as the XML import sends: the first band after 300 ms, the other 30 at once; the volume through
    // its throttle like every edit.
    testsupport::drainEvents();
    EXPECT_THAT(host.callsOf("update/volume"), IsEmpty());
    EXPECT_EQ(host.callsOf("update/peq").size(), 30u);
    host.runUntil(start + 300);
    // The volume is sent as a position: -32.5 dB goes out as 175.
    EXPECT_EQ(host.callsOf("update/volume"),
              (std::vector<testsupport::RecordedCall>{{start + 300, "update/volume", R"({"volume":175})"}}));
    const auto sent = host.callsOf("update/peq");
    ASSERT_EQ(sent.size(), 31u);
    EXPECT_EQ(sent.back().argument, R"({"index":0,"type":0,"freq":20.9,"gain":6.8,"q":1.12,"s":1.6})");
    // The first immediate call is band 1, since band 0 is the one held back and arrives last.
    EXPECT_EQ(sent[0].argument, R"({"index":1,"type":1,"freq":105.0,"gain":5.4,"q":0.71,"s":1.6})");
}

TEST_F(EqFileImportTest, WithoutThePreampTheVolumeStays) {
    registry.get<VolumeController>().receive(Volume{-20});
    settle();
    const auto read = readParametricImport(writeFile(QStringLiteral("correction.txt"), kCorrection), registry);
    ASSERT_TRUE(std::holds_alternative<parametric_eq::ParametricImport>(read));
    // With false the preamp of -6.3 dB is ignored, but the bands are still applied.
    applyParametricImport(std::get<parametric_eq::ParametricImport>(read), false, registry);
    host.runUntil(host.timers->now().count() + 1000);
    EXPECT_EQ(registry.get<VolumeController>().record().volume, -20);
    EXPECT_THAT(host.callsOf("update/volume"), IsEmpty());
    // All 31 bands are sent, not just the three that the file fills.
    EXPECT_EQ(host.callsOf("update/peq").size(), 31u);
}

// The message the reader gave, or a text that says it gave none.
template <typename... Read>
QString failureOf(const std::variant<Read...>& read) {
    const auto* message = std::get_if<QString>(&read);
    return message ? *message : QStringLiteral("<read without failure>");
}

// Each failure names the file and says why, and nothing is applied or sent. An XML file is read by
// importEqFile; a text file by readParametricImport, or by readTextImport (the import flow's reader), which
// takes a file without filters as a target curve.
TEST_F(EqFileImportTest, FilesThatCannotBeImportedSayWhyAndChangeNothing) {
    enum class Reader { xml, parametric, text };
    QByteArray tooMany;
    // One filter more than the 31 bands can hold.
    for (int i = 1; i <= 32; ++i)
        tooMany += "Filter " + QByteArray::number(i) + ": ON PK Fc 1000 Hz Gain 1 dB Q 1\n";
    const struct {
        const char* name;
        Reader reader;
        QByteArray bytes;
        const char* reason;  // the line after "Import fail: <name>"
        // The only line the reader may log for this file. It also tells the readers apart:
        // empty.txt and nothing.txt give the same message but different log lines.
        const char* log;
    } files[] = {
        {"empty.xml", Reader::xml, "", "The file is not XML.", "xmldecode error"},
        {"huge.xml", Reader::xml, paddedValidFile(2 * 1024 * 1024),
         "The file is larger than a settings file can be (1 MB).", "xmldecode error"},
        {"just_over.xml", Reader::xml, paddedValidFile(kMaxImportFileBytes + 1),
         "The file is larger than a settings file can be (1 MB).", "xmldecode error"},
        {"latin1.xml", Reader::xml,
         "<Tarn_DSP name=\"Gr\xFC\xDF\"><module><eqGroup><param>0</param><param>1</param></eqGroup>"
         "</module></Tarn_DSP>",
         "The file is not XML.", "xmldecode error"},
        {"text.xml", Reader::xml, "bypass=1\nband 3: 1000 Hz 2 dB\n", "The file is not XML.", "xmldecode error"},
        {"other.xml", Reader::xml, "<Other_DSP><module/></Other_DSP>",
         "The file is XML but not a settings file of this program.", "xmldecode error"},
        {"lp.txt", Reader::parametric, "Filter 1: OFF PK Fc 100 Hz Gain 1 dB Q 1\nFilter 2: ON LP Fc 80 Hz\n",
         "Line 2: the filter type LP is not supported (only PK, LS and HS).", "txtdecode error"},
        {"comma.txt", Reader::parametric, "Preamp: -3 dB\nFilter 1: ON PK Fc 100 Hz Gain 6,7 dB Q 1\n",
         "Line 2: a number cannot be read.", "txtdecode error"},
        {"range.txt", Reader::parametric, "Filter 1: ON PK Fc 60000 Hz Gain 1 dB Q 1\n",
         "Line 1: a value is out of range.", "txtdecode error"},
        {"short.txt", Reader::parametric, "Filter 1: ON PK Fc 100 Hz Gain 1 dB\n",
         "Line 1 is not a complete Preamp or Filter line.", "txtdecode error"},
        {"many.txt", Reader::parametric, tooMany, "The file has 32 active filters; the device has 31 bands.",
         "txtdecode error"},
        {"empty.txt", Reader::parametric, "", "The file has no active filter.", "txtdecode error"},
        {"latin1.txt", Reader::parametric, "# Verst\xE4rkung\nFilter 1: ON PK Fc 100 Hz Gain 1 dB Q 1\n",
         "The file is not UTF-8 or UTF-16 text.", "txtdecode error"},
        {"huge.txt", Reader::parametric, QByteArray(kMaxTextImportFileBytes + 1, '#'),
         "The file is larger than a table can be (8 MiB).", "txtdecode error"},
        {"steps.csv", Reader::text, "20 1\n40 2\n40 3\n", "Line 3: the frequency is not above the one before it.",
         "target decode error"},
        {"words.csv", Reader::text, "frequency gain\n20 1\n40 loud\n", "Line 3: a number cannot be read.",
         "target decode error"},
        {"one.csv", Reader::text, "frequency gain\n20 1\n", "The file has fewer than two points of frequency and gain.",
         "target decode error"},
        {"ragged.txt", Reader::text, "GraphicEQ: 20 1; 40\n",
         "Line 1 does not have a frequency and a gain in as many columns as the first row.", "target decode error"},
        {"nothing.txt", Reader::text, "# only a comment\n", "The file has no active filter.", "target decode error"},
        {"ambiguous.csv", Reader::text, "20,3,5\n40,2,1\n",
         "Line 1: the commas could separate the columns or be decimal commas (\"20,3,5\"). Separate the columns with "
         "semicolons or tabs, or name them in a header line.",
         "target decode error"},
        {"zero.csv", Reader::text, "0 1\n20 2\n", "Line 1: a frequency or gain is out of range.",
         "target decode error"},
    };
    // Brings the three readers to one QString. A success also yields a text, either the notice or
    // the placeholder of failureOf, so it fails the comparison instead of passing unnoticed.
    const auto read = [this](Reader reader, const QString& path) {
        switch (reader) {
        case Reader::xml:
            return importEqFile(path, registry);
        case Reader::parametric:
            return failureOf(readParametricImport(path, registry));
        case Reader::text:
            return failureOf(readTextImport(path, registry));
        }
        // The switch covers every reader; this return gives the lambda a value on the remaining
        // path too.
        return QString();
    };
    const auto failure = [](const QString& path, const char* reason) {
        // The message shows the file name without its folder. Both arguments are filled in by one
        // call, so a percent sign in the name is not taken for a place to fill.
        return QStringLiteral("Import fail: %1\n%2").arg(QFileInfo(path).fileName(), QString::fromUtf8(reason));
    };
    const auto before = bands();
    for (const auto& file : files) {
        host.logLines.clear();
        const QString path = writeFile(QString::fromLatin1(file.name), file.bytes);
        EXPECT_EQ(read(file.reader, path), failure(path, file.reason)) << file.name;
        // Compares the whole log, so a second line, such as one from applying a band, would fail
        // as well.
        EXPECT_EQ(host.logLines, std::vector<std::string>{file.log}) << file.name;
    }
    // No file at the path, or a folder.
    EXPECT_EQ(read(Reader::xml, dir.filePath(QStringLiteral("missing.xml"))),
              failure(dir.filePath(QStringLiteral("missing.xml")),
                      "The file cannot be read. Check that it exists and that you may read it."));
    // A folder, a pipe, a device: refused at once by every reader, none of them waiting on it.
    for (const auto& special : testsupport::specialFiles()) {
        // The names are meant for reading and may hold spaces or slashes; a slash left in would
        // point into a subfolder that does not exist.
        const QString path = dir.filePath(QString::fromLatin1(special.name).replace(u' ', u'_').replace(u'/', u'_'));
        // A kind that cannot be made on this system is left out and does not fail the test.
        if (!special.make(path.toStdString()))
            continue;
        for (const Reader reader : {Reader::xml, Reader::parametric, Reader::text}) {
            // A named object, so it lives until the read below is done and each reader gets its
            // own; an unnamed one would be gone at the end of its line.
            const testsupport::Watchdog watchdog(special.name);
            EXPECT_EQ(read(reader, path), failure(path, "It is a folder, a pipe or a device, not a file."))
                << special.name;
        }
    }
    host.runUntil(1000);
    // The oversized XML files carry a bypass of 1, so false shows that nothing of them was
    // applied.
    EXPECT_FALSE(peq().isBypassed());
    EXPECT_EQ(bands(), before);
    EXPECT_THAT(host.calls, IsEmpty());
}

// A filter the bands cannot take does not refuse the file: it is left out, and the preview and the notice name it.
TEST_F(EqFileImportTest, FiltersTheBandsCannotTakeAreLeftOutAndNamed) {
    const QString path = writeFile(QStringLiteral("lowpass.txt"), "Filter 1: ON PK Fc 100 Hz Gain -3 dB Q 1.41\n"
                                                                  "Filter 2: ON LPQ Fc 16000 Hz Q 0.71\n"
                                                                  "Filter 3: ON HS Fc 8000 Hz Gain 2 dB\n"
                                                                  "Filter 4: ON BP Fc 1000 Hz Q 2\n");
    // The file has two filters the bands can take and two they cannot, so it is accepted. In the
    // table above, lp.txt has no active filter that fits and is refused.
    const auto read = readTextImport(path, registry);
    ASSERT_TRUE(std::holds_alternative<parametric_eq::ParametricImport>(read)) << failureOf(read).toStdString();
    const auto& plan = std::get<parametric_eq::ParametricImport>(read);
    EXPECT_EQ(plan.document.filters.size(), 2u);
    // The numbers are lines of the file, not places in the list of accepted filters.
    EXPECT_EQ(unsupportedFilters(plan.document),
              (QStringList{QStringLiteral("line 2 LPQ"), QStringLiteral("line 4 BP")}));
    EXPECT_EQ(parametricImportNotice(plan), QStringLiteral("Import successful; 2 filters skipped"));
    // The same plan is asked again in Chinese: the texts are made when asked for, not stored when
    // the file is read.
    S::load(AppLocale::fromTag(QStringLiteral("zh_CN")));
    const QStringList chinese = unsupportedFilters(plan.document);
    const QString chineseNotice = parametricImportNotice(plan);
    S::load(AppLocale::fromTag(QStringLiteral("en")));
    EXPECT_EQ(chinese, (QStringList{QStringLiteral("第 2 行 LPQ"), QStringLiteral("第 4 行 BP")}));
    EXPECT_EQ(chineseNotice, QStringLiteral("导入成功；已跳过 2 个滤波器"));

    applyParametricImport(plan, false, registry);
    EXPECT_EQ(peq().peqList()[0]->type, 0);
    EXPECT_EQ(peq().peqList()[0]->gain, -3.0);
    EXPECT_EQ(peq().peqList()[1]->type, 2) << "the high shelf takes the second band; the low-pass is not there";
}

TEST_F(EqFileImportTest, AnExportedTextFileImportsBackToTheSameBands) {
    for (int i = 0; i < 31; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Values from the ladders, as in the XML round trip, so that reading the text back needs
        // no rounding.
        peq().setPeq(Peq{i % 3, PeqPostList::eq_freq_list()[at * 11 + 7], PeqPostList::gainOfPosition(i * 6),
                         PeqPostList::eq_q_list()[at * 3 + 1], PeqPostList::eq_s_list()[at % 25]},
                     i);
    }
    settle();
    const auto exported = bands();
    const QString path = dir.filePath(QStringLiteral("round_trip.txt"));
    // The writer is given the bands alone, so dynamics and volume do not reach the text file.
    ASSERT_FALSE(FileUtil::writeFile(path, parametric_eq::writeParametricEq(currentEqFileSnapshot(registry).bands)));
    peq().resetEq();
    settle();

    const auto read = readParametricImport(path, registry);
    ASSERT_TRUE(std::holds_alternative<parametric_eq::ParametricImport>(read));
    const auto& plan = std::get<parametric_eq::ParametricImport>(read);
    // Each exported value is already on a ladder, so the planned bands match the filters of the
    // file up to floating-point error.
    EXPECT_NEAR(plan.largestDifferenceDb, 0.0, 1e-9);
    // The new volume is worked out at reading time, before anything is applied. With a preamp of 0
    // dB it equals the current one, so passing true below leaves the volume where it is.
    EXPECT_EQ(plan.newVolume, registry.get<VolumeController>().record().volume) << "the export's preamp is 0 dB";
    applyParametricImport(plan, true, registry);
    EXPECT_EQ(bands(), exported);
}

}  // namespace
}  // namespace dsp_panel
