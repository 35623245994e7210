/*
 * Compares the parameters a newly built processor exposes with tables of the expected order, ids,
 * texts, defaults, ranges and skews. The order test walks the host's list by index, while the
 * range and text tests look parameters up by id in the value tree state. Values cross between
 * normalised 0 to 1 and real units through each parameter's own conversion, so a changed range
 * shows up in several tests. Ids, names and choice order are compared literally, including their
 * odd spelling, because saved states and hosts refer to them.
 */
#include "processor/GuipluginAudioProcessor.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

namespace
{
// One row per parameter, at the index the host sees. The default is in real units, and for a
// switch or a choice it is the number of the state, such as 0 for "off".
struct ExpectedParameter
{
    const char* id;
    const char* name;
    const char* label;
    float defaultValue;
};

// Host order, names, labels and defaults as the host must see them.
const ExpectedParameter expectedParameters[] {
    { "knob13", "Input Gain", "Knob13", 0.0f },
    { "knob14", "Output Gain", "Knob14", 0.0f },
    { "knob15", "Dry/Wet", "Knob15", 100.0f },
    { "knob1", "LBandFreq", "Knob1", 50.0f },
    { "knob2", "MBandFreq", "Knob2", 100.0f },
    { "knob3", "HBandFreq", "Knob3", 1000.0f },
    { "knob4", "AirBandFreq", "Knob4", 8000.0f },
    { "knob5", "LBandGain", "Knob5", 0.0f },
    { "knob6", "MBandGain", "Knob6", 0.0f },
    { "knob7", "HBandGain", "Knob7", 0.0f },
    { "knob8", "AirBandGain", "Knob8", 0.0f },
    { "knob9", "LBandQ", "Knob9", 0.2f },
    { "knob10", "MBandQ", "Knob10", 0.2f },
    { "knob11", "HBandQ", "Knob11", 0.2f },
    { "knob12", "LoFreq Cut", "Knob12", 30.0f },
    { "knob16", "Heat", "Knob16", 1.0f },
    { "poweR power", "poweR  Power", "poweR  Power", 1.0f },
    { "driveType power", "driveType Power", "driveType Power", 0.0f },
    { "prePost power", "prePost Power", "prePost Power", 1.0f },
    { "dswitcH power", "dswitcH Power", "dswitcH Power", 0.0f },
    { "lcutswitcH power", "lcutswitcH Power", "lcutswitcH Power", 0.0f },
    { "lswitcH power", "lswitcH Power", "lswitcH Power", 1.0f },
    { "mswitcH power", "mswitcH Power", "mswitcH Power", 1.0f },
    { "hswitcH power", "hswitcH Power", "hswitcH Power", 1.0f },
    { "aswitcH power", "aswitcH Power", "aswitcH Power", 1.0f },
    { "os", "OverSampling", "Oversampling Factor", 0.0f },
};
} // namespace

TEST (ParameterLayout, hostSeesTwentySixParametersInOrderWithNamesLabelsAndDefaults)
{
    GuipluginAudioProcessor processor;
    const auto& params = processor.getParameters();
    // Has to stop the test on a mismatch, because the loop uses the same index into the table, and
    // a longer parameter list would read past its 26 rows.
    ASSERT_EQ (params.size(), 26);

    for (int i = 0; i < params.size(); ++i)
    {
        const auto& expected = expectedParameters[i];
        auto* param = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (param, nullptr) << i;
        EXPECT_EQ (param->getParameterID(), expected.id) << i;
        EXPECT_EQ (param->getName (100), expected.name) << i;
        EXPECT_EQ (param->getLabel(), expected.label) << i;
        // getValue is normalised, so it is converted back before the comparison. The next check
        // reads the value tree state's own copy, which already holds real units; the two must
        // agree.
        EXPECT_FLOAT_EQ (param->convertFrom0to1 (param->getValue()), expected.defaultValue) << expected.id;
        EXPECT_FLOAT_EQ (*processor.getValueTreeState().getRawParameterValue (expected.id), expected.defaultValue) << expected.id;
    }
}

TEST (ParameterLayout, gainKnobsAreSkewedSoZeroDecibelsSitsBelowTheMiddle)
{
    GuipluginAudioProcessor processor;

    for (auto* id : { ParameterIds::inputGain, ParameterIds::outputGain })
    {
        auto* param = processor.getValueTreeState().getParameter (id);
        ASSERT_NE (param, nullptr);
        // Zero decibels lies 48 of 72 dB up the range, a proportion of 0.667. Raised to the skew
        // of 1.8 that gives 0.482, just under the middle of the knob.
        EXPECT_NEAR (param->getDefaultValue(), std::pow (48.0 / 72.0, 1.8), 1.0e-5) << id;
        EXPECT_NEAR (param->getDefaultValue(), 0.482, 1.0e-3) << id;
    }
}

TEST (ParameterLayout, rangesAndIntervalsMatchTheControls)
{
    struct Case { const char* id; float start, end, interval; };
    // Rows are found by id, so their order is free. The switches and the oversampling choice are
    // left to the other tests.
    const Case cases[] {
        { "knob13", -48.0f, 24.0f, 0.1f }, { "knob15", 0.0f, 100.0f, 0.1f }, { "knob1", 50.0f, 200.0f, 1.0f },
        { "knob2", 100.0f, 820.0f, 1.0f }, { "knob3", 1000.0f, 8000.0f, 1.0f }, { "knob4", 8000.0f, 16000.0f, 1.0f },
        { "knob5", -10.0f, 10.0f, 0.1f }, { "knob9", 0.2f, 2.0f, 0.001f }, { "knob12", 30.0f, 80.0f, 1.0f },
        { "knob16", 1.0f, 2.0f, 0.01f }, { "knob14", -48.0f, 24.0f, 0.1f }, { "knob6", -10.0f, 10.0f, 0.1f },
        { "knob7", -10.0f, 10.0f, 0.1f }, { "knob8", -10.0f, 10.0f, 0.1f }, { "knob10", 0.2f, 2.0f, 0.001f },
        { "knob11", 0.2f, 2.0f, 0.001f },
    };

    GuipluginAudioProcessor processor;

    for (const auto& c : cases)
    {
        const auto& range = processor.getValueTreeState().getParameter (c.id)->getNormalisableRange();
        EXPECT_EQ (range.start, c.start) << c.id;
        EXPECT_EQ (range.end, c.end) << c.id;
        EXPECT_EQ (range.interval, c.interval) << c.id;
    }
}

TEST (ParameterLayout, oversamplingOffersTheProcessorChoices)
{
    GuipluginAudioProcessor processor;
    auto* os = dynamic_cast<juce::AudioParameterChoice*> (processor.getValueTreeState().getParameter ("os"));
    ASSERT_NE (os, nullptr);
    // The order matters as much as the texts, because the stored value is an index into this list:
    // 2 means "4x". Inserting an entry in the middle would change what saved states select.
    EXPECT_EQ (os->choices, juce::StringArray ({ "off", "2x", "4x", "8x" }));
    EXPECT_EQ (os->choices, processor.oversamplingChoices);
    EXPECT_EQ (os->getCurrentChoiceName(), "off");
}

TEST (ParameterLayout, onlyTheGainKnobsAreSkewedAndEveryParameterIsGeneric)
{
    GuipluginAudioProcessor processor;

    for (auto* param : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (param);
        ASSERT_NE (ranged, nullptr);
        const auto& id = ranged->getParameterID();
        const auto& range = ranged->getNormalisableRange();
        const auto isGain = id == ParameterIds::inputGain || id == ParameterIds::outputGain;

        // A skew of 1.0 is a straight line from start to end. Changing it would move the
        // normalised positions that host automation uses, even with the same start and end.
        EXPECT_EQ (range.skew, isGain ? 1.8f : 1.0f) << id;
        EXPECT_FALSE (range.symmetricSkew) << id;
        EXPECT_EQ (ranged->getCategory(), juce::AudioProcessorParameter::genericParameter) << id;
        EXPECT_EQ (ranged->getVersionHint(), 0) << id;
    }
}

TEST (ParameterLayout, hostSeesTheFrameworksOwnValueTexts)
{
    struct Case { const char* id; float realValue; const char* text; };
    // The number of decimals follows the interval of the range: 0.1 shows one, 0.01 two, 0.001
    // three and 1 none.
    const Case cases[] {
        { "knob13", -12.3f, "-12.3" }, { "knob15", 100.0f, "100.0" }, { "knob1", 125.0f, "125" },
        { "knob9", 1.234f, "1.234" }, { "knob16", 1.5f, "1.50" },
        { "poweR power", 1.0f, "On" }, { "driveType power", 0.0f, "Off" },
        { "os", 2.0f, "4x" },
    };

    GuipluginAudioProcessor processor;

    for (const auto& c : cases)
    {
        auto* param = processor.getValueTreeState().getParameter (c.id);
        // getText expects a normalised value, so the real one is converted first: 125 in the range
        // 50 to 200 becomes 0.5 and must read "125" again. The 100 is the longest text allowed.
        EXPECT_EQ (param->getText (param->convertTo0to1 (c.realValue), 100), c.text) << c.id;
    }
}
