/*
 * Checks that each dynamics parameter means the same field whether it is read, described as an
 * edit or applied to the controllers. A table pairs the parameters with accessors for their
 * fields, and one test takes every pair through a change, a label, an apply and a fresh capture.
 */
#include "ui/controller/SoundState.h"
#include "tests/support/HostEnd.h"
#include "ui/controller/ControllerRegistry.h"
#include "ui/controller/Controllers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace dsp_panel;

namespace {

// The twelve dynamics parameters are counted stage by stage from the stages' tables; each must name
// the one field it edits, or undo labels and applied sounds land on the wrong parameter.
struct ParameterCase {
    DynamicsParameter which;
    std::function<double&(SoundState&)> field;
};

// The explicit double& matters: without it a lambda would return a plain double and not a
// reference into the state.
const ParameterCase kCases[] = {
    {DynamicsParameter::drcdreThreshold, [](SoundState& s) -> double& { return s.drcdre.threshold; }},
    {DynamicsParameter::drcdreAttack, [](SoundState& s) -> double& { return s.drcdre.attack; }},
    {DynamicsParameter::drcdreRelease, [](SoundState& s) -> double& { return s.drcdre.release; }},
    {DynamicsParameter::drcdreRatio, [](SoundState& s) -> double& { return s.drcdre.ratio; }},
    {DynamicsParameter::drcdreDepth, [](SoundState& s) -> double& { return s.drcdre.depth; }},
    {DynamicsParameter::compressorThreshold, [](SoundState& s) -> double& { return s.compressor.threshold; }},
    {DynamicsParameter::compressorAttack, [](SoundState& s) -> double& { return s.compressor.attack; }},
    {DynamicsParameter::compressorRelease, [](SoundState& s) -> double& { return s.compressor.release; }},
    {DynamicsParameter::compressorRatio, [](SoundState& s) -> double& { return s.compressor.ratio; }},
    {DynamicsParameter::limiterThreshold, [](SoundState& s) -> double& { return s.limiter.threshold; }},
    {DynamicsParameter::limiterAttack, [](SoundState& s) -> double& { return s.limiter.attack; }},
    {DynamicsParameter::limiterRelease, [](SoundState& s) -> double& { return s.limiter.release; }},
};

struct SoundStateTest : ::testing::Test {
    testsupport::HostEnd host;
    ControllerRegistry registry;

    void SetUp() override {
        registerControllers(registry, host.uiEnd(), host.timers);
        host.linkUp();
    }
};

TEST_F(SoundStateTest, EachDynamicsParameterReadsDescribesAndAppliesItsOwnField) {
    const SoundState before = SoundState::capture(registry);
    for (const ParameterCase& c : kCases) {
        // All cases share the same checks, so a failure needs the parameter's number to be traced.
        SCOPED_TRACE(static_cast<int>(c.which));
        SoundState after = before;
        // Has to differ from the field's start value, or there would be no edit to describe.
        c.field(after) = 7.5;
        EXPECT_EQ(after.parameter(c.which), 7.5);

        const EditLabel label = EditLabel::describe(before, after);
        EXPECT_EQ(label.kind, EditLabel::Kind::parameter);
        EXPECT_EQ(label.parameter, c.which);

        after.applyTo(registry);
        // Comparing whole states also catches an apply that reaches a second field.
        EXPECT_EQ(SoundState::capture(registry), after);
        // Puts the controllers back, so that every case starts from the same state.
        before.applyTo(registry);
        EXPECT_EQ(SoundState::capture(registry), before);
    }
}

}  // namespace
