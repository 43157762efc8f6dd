/*
 * Pins down what the XML helpers accept, which fault they report first and the exact text they
 * give it. The attribute and child tests share one table form: expectFaults parses each case,
 * hands its root element to the helper under test and compares the fault with the expected kind
 * and text. The number test and the output test stand alone, the latter comparing a whole written
 * document character by character.
 */
#include "ui/util/XmlFile.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <vector>

using namespace dsp_panel;
using xml_file::Fault;
using xml_file::Presence;

namespace {

// An element and what a check of it must find: nothing, or a fault of this kind with this text.
struct FaultCase {
    const char* name;
    const char* xml;
    Presence presence;
    // Empty means the element must pass; text is then not compared.
    std::optional<Fault::Kind> kind;
    std::string text;
};

// Runs `check` on each case's root element and compares what it found.
template <class Check>
void expectFaults(const std::vector<FaultCase>& cases, Check check) {
    for (const auto& c : cases) {
        // The document owns the nodes, and a node is a mere handle into it, so it has to outlive
        // the check.
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(c.xml)) << c.xml;
        const std::optional<Fault> fault = check(document.document_element(), c.presence);
        // Asserted, because the lines below dereference both optionals. A failure leaves this
        // helper, so the cases after it are not run.
        ASSERT_EQ(fault.has_value(), c.kind.has_value()) << c.name;
        if (!fault)
            continue;
        EXPECT_EQ(fault->kind, *c.kind) << c.name;
        EXPECT_EQ(fault->text, c.text) << c.name;
    }
}

// The backup and the snapshot word their refusals with these texts and tell kinds apart by them.
TEST(XmlFile, AnElementsAttributesAreCheckedInTheOrderTheyStandThenForWhatIsMissing) {
    // The order matters: the first missing name in this list is the one reported.
    const std::vector<std::string_view> names{"index", "gain", "q"};
    // Attributes are walked as written, so q="1" q="2" x="3" reports the second q before it gets
    // to the unknown x. Missing names come last: x="1" reports x though all three names are
    // absent.
    const std::vector<FaultCase> cases{
        {"all, once each", R"(<band index="1" gain="2" q="3"/>)", Presence::Required, std::nullopt, ""},
        {"some, where none must be there", R"(<band gain="2"/>)", Presence::Optional, std::nullopt, ""},
        {"an unknown one", R"(<band index="1" gain2="2"/>)", Presence::Optional, Fault::Kind::Unknown,
         "unknown attribute 'gain2'"},
        {"one twice", R"(<band q="1" index="1" q="2"/>)", Presence::Optional, Fault::Kind::Twice,
         "attribute 'q' appears twice"},
        {"the first fault as they stand", R"(<band q="1" q="2" x="3"/>)", Presence::Required, Fault::Kind::Twice,
         "attribute 'q' appears twice"},
        {"unknown before missing", R"(<band x="1"/>)", Presence::Required, Fault::Kind::Unknown,
         "unknown attribute 'x'"},
        {"the first missing in the order named", R"(<band q="3"/>)", Presence::Required, Fault::Kind::Missing,
         "attribute 'index' is missing"},
    };
    expectFaults(cases, [&names](pugi::xml_node node, Presence presence) {
        return xml_file::attributeFault(node, names, presence);
    });
}

TEST(XmlFile, AChildElementIsThereOnceOrSaysWhyNot) {
    const std::vector<FaultCase> cases{
        {"once", "<preset><eq/><dynamics/></preset>", Presence::Required, std::nullopt, ""},
        {"absent where it may be", "<preset><dynamics/></preset>", Presence::Optional, std::nullopt, ""},
        {"absent where it must be", "<preset><dynamics/></preset>", Presence::Required, Fault::Kind::Missing,
         "<eq> is missing"},
        {"twice", "<preset><eq/><dynamics/><eq/></preset>", Presence::Optional, Fault::Kind::Twice,
         "<eq> appears twice"},
    };
    expectFaults(cases,
                 [](pugi::xml_node node, Presence presence) { return xml_file::childFault(node, "eq", presence); });
}

TEST(XmlFile, AWholeNumberIsDigitsOnly) {
    // Leading zeros stay decimal, so "017" is 17 and not octal 15. The largest value taken here is
    // nine nines; 1000000000 is refused although a 32-bit int could hold it.
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"0", 0},
        {"017", 17},
        {"999999999", 999999999},
        {"1000000000", std::nullopt},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"1.5", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"0x1", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xml_file::wholeNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(XmlFile, ThePanelsOwnFilesStartWithTheModelTheirVersionAndTheirDate) {
    pugi::xml_document document;
    // The caller gives the name, version and date; the declaration and the model come from the
    // helper.
    auto root = xml_file::appendRoot(document, "Tarn_DSP_Backup", 3, "2026-12-16T02:51:46Z");
    root.append_child("preset");
    // Attribute order, the two-space indent and the final newline are all part of the comparison.
    EXPECT_EQ(xml_file::text(document), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                        "<Tarn_DSP_Backup model=\"Z83\" version=\"3\" date=\"2026-12-16T02:51:46Z\">\n"
                                        "  <preset />\n"
                                        "</Tarn_DSP_Backup>\n");
}

}  // namespace
