// Project states whose stored parameter values are not finite, restored
// through the built Corvalen.vst3 as a host restores a project.

#include "BlockRender.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// One restore to try: stored goes into the state as a plain value on the parameter's own scale,
// while normalised is the 0 to 1 value read back through the host.
struct HostileValueCase
{
    const char* description;
    const char* id;
    double stored;
    float normalised; // what the host must see afterwards
};

constexpr auto notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr auto infinity = std::numeric_limits<double>::infinity();

// NaN has no nearest value, so each NaN row expects the parameter's default, such as 1.0 for
// Dry/Wet, which defaults to 100 of 0..100. An infinity expects the range end on its side: 1.0 for
// +inf, 0.0 for -inf.
const HostileValueCase hostileValueCases[] {
    { "NaN Heat", "knob16", notANumber, 0.0f },
    { "NaN Dry/Wet", "knob15", notANumber, 1.0f },
    { "NaN band frequency", "knob3", notANumber, 0.0f },
    { "NaN switch", "lcutswitcH power", notANumber, 0.0f },
    { "NaN oversampling", "os", notANumber, 0.0f },
    { "+inf Heat", "knob16", infinity, 1.0f },
    { "-inf band frequency", "knob3", -infinity, 0.0f },
};

/** The host's state of the plug-in with the component's part replaced by the given plug-in state. */
juce::MemoryBlock withComponentState (juce::AudioPluginInstance& plugin, const juce::ValueTree& pluginState)
{
    // The host's own XML serves as the envelope, so only the text of its IComponent element
    // changes. The new bytes hold the plug-in's tree and no framework trailer.
    juce::MemoryBlock hostState;
    plugin.getStateInformation (hostState);
    auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    EXPECT_NE (xml, nullptr);

    // ASSERT macros need a function returning void, so a failed expectation is followed by an
    // explicit return of an empty block.
    if (xml == nullptr)
        return {};

    juce::MemoryOutputStream bytes;
    pluginState.writeToStream (bytes);

    auto* component = xml->getChildByName ("IComponent");
    EXPECT_NE (component, nullptr);

    if (component != nullptr)
    {
        // addTextElement appends, so without this the old base64 text would stay in front of the
        // new.
        component->deleteAllTextElements();
        component->addTextElement (bytes.getMemoryBlock().toBase64Encoding());
    }

    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*xml, result);
    return result;
}

/** The plug-in's own state as the component last wrote it (the framework's trailer follows it). */
juce::ValueTree pluginStateOf (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock hostState;
    plugin.getStateInformation (hostState);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    juce::MemoryBlock componentState;

    // If the XML or its IComponent element is absent, the block stays empty and the result is an
    // invalid tree.
    if (xml != nullptr)
        if (auto* component = xml->getChildByName ("IComponent"))
            componentState.fromBase64Encoding (component->getAllSubText());

    // Reading ends where the tree ends, so the trailer bytes behind it do no harm.
    return juce::ValueTree::readFromData (componentState.getData(), componentState.getSize());
}

void restore (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& hostState)
{
    plugin.setStateInformation (hostState.getData(), (int) hostState.getSize());
}

::testing::AssertionResult rendersFinite (juce::AudioPluginInstance& plugin)
{
    // The fixed seed gives the same noise in each run, between -0.5 and 0.5. As the input is
    // finite, a non-finite sample found afterwards came from rendering.
    juce::Random random (3);
    BlockRender::Channels audio (2, std::vector<float> (8192));

    for (auto& channel : audio)
        for (auto& sample : channel)
            sample = random.nextFloat() - 0.5f;

    BlockRender::render (plugin, audio, 512);

    for (size_t ch = 0; ch < audio.size(); ++ch)
        for (size_t i = 0; i < audio[ch].size(); ++i)
            if (! std::isfinite (audio[ch][i]))
                return ::testing::AssertionFailure() << "channel " << ch << " sample " << i << " is " << audio[ch][i];

    return ::testing::AssertionSuccess();
}
} // namespace

TEST (HostedCorvalen, stateWithNonFiniteValuesRestoresFiniteParametersAndSound)
{
    for (const auto& c : hostileValueCases)
    {
        SCOPED_TRACE (c.description);
        juce::String error;
        auto plugin = HostedPlugin::load (HostedPlugin::builtBundle(), 48000.0, 512, error);
        ASSERT_NE (plugin, nullptr) << error;
        plugin->prepareToPlay (48000.0, 512);

        // Taken before the switches change, so it holds the fresh instance's values. It passes
        // through the same helper as the hostile state and therefore lacks the trailer too.
        const auto goodState = withComponentState (*plugin, pluginStateOf (*plugin));

        // Drive and low cut on, so every value above is in the signal path.
        for (auto* id : { "dswitcH power", "lcutswitcH power" })
            HostedPlugin::findParameter (*plugin, id)->setValueNotifyingHost (1.0f);

        // Read after the switches were set, so restoring it keeps them on. In the "NaN switch"
        // case the stored NaN replaces an on value, and the expected 0.0 shows a return to the
        // default, not to the previous setting.
        auto hostile = pluginStateOf (*plugin);
        // The child returned shares its data with the hostile tree, so setting the property on
        // this temporary changes the tree itself.
        hostile.getChildWithProperty ("id", c.id).setProperty ("value", c.stored, nullptr);
        restore (*plugin, withComponentState (*plugin, hostile));

        EXPECT_FLOAT_EQ (HostedPlugin::findParameter (*plugin, c.id)->getValue(), c.normalised);

        // Checks the whole list, in case one bad value spreads to other parameters.
        for (auto* parameter : plugin->getParameters())
            EXPECT_TRUE (std::isfinite (parameter->getValue())) << parameter->getName (100);

        EXPECT_TRUE (rendersFinite (*plugin));

        // A good project loaded next plays cleanly without a new activation.
        restore (*plugin, goodState);
        // Fails if NaN from the hostile restore lingers in the processing state, since
        // prepareToPlay is not called again.
        EXPECT_TRUE (rendersFinite (*plugin));
    }
}
