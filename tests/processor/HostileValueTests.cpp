/*
 * Puts extreme values, such as NaN, infinities and numbers beyond single precision, into stored
 * parameter nodes and checks what the processor makes of them. The tests edit a copy of the live
 * tree, write it to bytes and pass those to setStateInformation, so a value takes the route of a
 * saved session. One test runs a table of values, checks the parameter that results and then
 * renders noise through the processor. The other compares saved bytes to show that NaN leaves no
 * trace in the next save.
 */
#include "ProcessorRig.h"

#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// The stored value is a var because a row can hold a double or a text such as "nan". The expected
// value is in the parameter's own units, not 0 to 1: +inf in Heat must come back as 2.0.
struct StoredValueCase
{
    const char* description;
    const char* id;
    juce::var stored;
    float restored; // the real value the parameter must take
};

constexpr auto notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr auto infinity = std::numeric_limits<double>::infinity();

// NaN restores as a missing value does (the default); everything else out of
// range is clamped by the parameter's range.
const StoredValueCase storedValueCases[] {
    { "NaN Heat", ParameterIds::heat, notANumber, 1.0f },
    { "NaN Dry/Wet", ParameterIds::dryWet, notANumber, 100.0f },
    { "NaN band frequency", ParameterIds::lowFreq, notANumber, 50.0f },
    { "NaN input gain", ParameterIds::inputGain, -notANumber, 0.0f },
    { "NaN switch", ParameterIds::lowCutOn, notANumber, 0.0f },
    { "NaN oversampling", ParameterIds::oversampling, notANumber, 0.0f },
    { "NaN as text", ParameterIds::heat, "nan", 1.0f },
    { "+inf Heat", ParameterIds::heat, infinity, 2.0f },
    { "-inf band frequency", ParameterIds::lowFreq, -infinity, 50.0f },
    { "+inf oversampling", ParameterIds::oversampling, infinity, 3.0f },
    { "beyond single precision", ParameterIds::dryWet, 1.0e300, 100.0f },
};

// The fixed seed gives the same samples on each call, from -0.5 up to just below 0.5, so both
// renders of a case get identical input.
std::vector<std::vector<float>> noise (int numChannels, int length)
{
    juce::Random random (7);
    std::vector<std::vector<float>> audio ((size_t) numChannels, std::vector<float> ((size_t) length));

    for (auto& channel : audio)
        for (auto& sample : channel)
            sample = random.nextFloat() - 0.5f;

    return audio;
}

::testing::AssertionResult allFinite (const std::vector<std::vector<float>>& audio)
{
    for (size_t ch = 0; ch < audio.size(); ++ch)
        for (size_t i = 0; i < audio[ch].size(); ++i)
            if (! std::isfinite (audio[ch][i]))
                return ::testing::AssertionFailure() << "channel " << ch << " sample " << i << " is " << audio[ch][i];

    return ::testing::AssertionSuccess();
}

void restore (juce::AudioProcessor& processor, const juce::ValueTree& tree)
{
    juce::MemoryOutputStream bytes;
    tree.writeToStream (bytes);
    processor.setStateInformation (bytes.getData(), (int) bytes.getDataSize());
}
} // namespace

TEST (HostileStoredValue, restoresToADefaultOrAClampedValueAndTheSoundStaysFinite)
{
    for (const auto& c : storedValueCases)
    {
        SCOPED_TRACE (c.description);
        ProcessorRig rig;
        auto& parameters = rig.processor.getValueTreeState();
        // Copied before drive and low cut are switched on, so restoring it later also undoes those
        // two settings.
        const auto goodState = parameters.copyState();

        // Drive and low cut on, so every value above is in the signal path.
        rig.set ({ { ParameterIds::driveOn, 1.0f }, { ParameterIds::lowCutOn, 1.0f } });
        rig.prepare();

        auto hostile = parameters.copyState();
        // The child is a handle onto the node inside the copy, so this edits the copy while the
        // live parameters stay as they are until the restore.
        hostile.getChildWithProperty ("id", c.id).setProperty ("value", c.stored, nullptr);
        restore (rig.processor, hostile);

        EXPECT_FLOAT_EQ (parameters.getRawParameterValue (c.id)->load(), c.restored);

        // Looks at the normalised value of each parameter, not just the one under test, since one
        // bad node must not spoil its neighbours.
        for (auto* parameter : rig.processor.getParameters())
            EXPECT_TRUE (std::isfinite (parameter->getValue())) << parameter->getName (100);

        auto audio = noise (2, 4096);
        rig.render (audio);
        EXPECT_TRUE (allFinite (audio));

        // A good state afterwards plays cleanly without a new activation.
        restore (rig.processor, goodState);
        audio = noise (2, 4096);
        rig.render (audio);
        EXPECT_TRUE (allFinite (audio));
    }
}

TEST (HostileStoredValue, aNaNValueIsWrittenBackAsAMissingOneWould)
{
    // The same state with the value missing and with it NaN saves the same bytes.
    const auto savedAfter = [] (const juce::var* value)
    {
        ProcessorRig rig;
        auto tree = rig.processor.getValueTreeState().copyState();
        auto node = tree.getChildWithProperty ("id", ParameterIds::heat);
        // Removed in both runs, so the two trees differ only in whether the value comes back as
        // NaN.
        node.removeProperty ("value", nullptr);

        if (value != nullptr)
            node.setProperty ("value", *value, nullptr);

        restore (rig.processor, tree);
        juce::MemoryBlock saved;
        rig.processor.getStateInformation (saved);
        return saved;
    };

    const juce::var nanValue (notANumber);
    EXPECT_EQ (savedAfter (&nanValue), savedAfter (nullptr));
}
