/*
 * Checks how a node is chosen from a list and how the server's list texts are split, on made-up
 * data and without a server. findNode gets the nodes, the wanted text and the word "output" or
 * "input" for its messages; it returns the matching node or throws an AudioError. The choices are
 * a table run by one parameterised test, and the refusals have tests of their own.
 */
#include <gtest/gtest.h>

#include "measure/pipewire/PipeWireNodes.h"

namespace z83::measure {
namespace {

// Fills only the inner node, always with two channels, as the choice is tested by name,
// description and default mark.
ServerNode node(const std::string& name, const std::string& description, bool isDefault = false) {
    ServerNode server;
    server.node = {name, description, 2, isDefault};
    return server;
}

// The last two descriptions differ only in case, which sets up both the exact match and the
// ambiguous one.
const std::vector<ServerNode> kOutputs{
    node("alsa_output.pci-0000_00_1f.3.analog-stereo", "Built-in Audio Analog Stereo", true),
    node("alsa_output.usb-Z83-00.analog-stereo", "Z83 USB Audio"),
    node("bluez_output.00_11", "Headphones"),
    node("bluez_output.00_22", "headphones"),
};

// The label becomes the test's name, so it may hold only letters, digits and underscores.
struct Choice {
    const char* label;
    std::string wanted;
    std::string chosen;
};

class FindNodeTest : public testing::TestWithParam<Choice> {};

TEST_P(FindNodeTest, ChoosesTheNodeNamed) {
    EXPECT_EQ(findNode(kOutputs, GetParam().wanted, "output").node.name, GetParam().chosen);
}

// In the last case "headphones" also matches "Headphones", which stands earlier in the list, when
// case is ignored. The exact match must win, giving bluez_output.00_22.
INSTANTIATE_TEST_SUITE_P(
    Choices, FindNodeTest,
    testing::Values(Choice{"nothing_named_is_the_default", "", "alsa_output.pci-0000_00_1f.3.analog-stereo"},
                    Choice{"node_name", "alsa_output.usb-Z83-00.analog-stereo", "alsa_output.usb-Z83-00.analog-stereo"},
                    Choice{"description", "Z83 USB Audio", "alsa_output.usb-Z83-00.analog-stereo"},
                    Choice{"description_in_another_case", "z83 usb audio", "alsa_output.usb-Z83-00.analog-stereo"},
                    Choice{"exact_description_before_its_case", "headphones", "bluez_output.00_22"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(FindNode, RefusesANameItDoesNotKnowAndListsTheOthers) {
    try {
        (void)findNode(kOutputs, "USB Speakers", "output");
        FAIL() << "no node should be found";
    } catch (const AudioError& error) {
        EXPECT_EQ(error.kind(), AudioError::Kind::noSuchNode);
        const std::string message = error.what();
        EXPECT_NE(message.find("no output \"USB Speakers\""), std::string::npos) << message;
        // The message offers the known nodes by name and description, either of which can be given
        // as the wanted text.
        EXPECT_NE(message.find("\"alsa_output.usb-Z83-00.analog-stereo\" (Z83 USB Audio)"), std::string::npos)
            << message;
    }
}

TEST(FindNode, RefusesADescriptionThatTwoNodesShareButForCase) {
    // Neither description matches exactly and both match without case, so the call throws instead
    // of silently taking the first.
    EXPECT_THROW((void)findNode(kOutputs, "HEADPHONES", "output"), AudioError);
}

TEST(FindNode, SaysWhenThereIsNoDefaultAndNoNode) {
    try {
        (void)findNode({}, "", "input");
        FAIL() << "no node should be found";
    } catch (const AudioError& error) {
        EXPECT_EQ(error.kind(), AudioError::Kind::noSuchNode);
        // Empty text asks for the default. With no nodes at all there is nothing to list, so the
        // message has a wording of its own, checked whole.
        EXPECT_STREQ(error.what(), "The audio server has no default input and no other input");
    }
}

// Brackets, spaces and commas only separate. A comma followed by a space counts as one gap, so "[
// 44100, 48000 ]" yields two items with no empty one between, and "[ ]" yields none.
TEST(ListItems, ReadsTheServersListForms) {
    const std::vector<std::string> stereo{"FL", "FR"};
    EXPECT_EQ(listItems("[ FL FR ]"), stereo);
    EXPECT_EQ(listItems("FL,FR"), stereo);
    EXPECT_EQ(listItems("[ 44100, 48000 ]"), (std::vector<std::string>{"44100", "48000"}));
    EXPECT_EQ(listItems("[ AUX0 AUX1 ]"), (std::vector<std::string>{"AUX0", "AUX1"}));
    EXPECT_TRUE(listItems("[ ]").empty());
}

}  // namespace
}  // namespace z83::measure
