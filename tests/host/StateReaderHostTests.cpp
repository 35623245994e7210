// Large hostile states given to the built Corvalen.vst3 as a host restores a project.

#include "HostedPlugin.h"
#include "processor/HostileStates.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
/** The host's state of an instance whose VST3 component state is these bytes. */
juce::MemoryBlock hostStateCarrying (const StreamBytes& componentState)
{
    // The component's bytes travel as base64 text in an IComponent element, and the XML is then
    // packed in JUCE's binary form. componentStateOf undoes the same two layers in reverse.
    juce::XmlElement state ("VST3PluginState");
    state.createNewChildElement ("IComponent")->addTextElement (componentState.block().toBase64Encoding());
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (state, block);
    return block;
}

juce::MemoryBlock componentStateOf (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock hostState, componentState;
    plugin.getStateInformation (hostState);

    // If the XML or its IComponent element is missing, the result stays empty, which the test
    // reports through its size check.
    if (const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (auto* component = xml->getChildByName ("IComponent"))
            componentState.fromBase64Encoding (component->getAllSubText());

    return componentState;
}
} // namespace

TEST (HostedCorvalen, largeHostileStatesRestoreQuicklyAndTheNextStateStaysSmall)
{
    const HostileStates::Case cases[] {
        { "64 nested arrays of 2^31 - 1 elements over 1 MB of zeros", HostileStates::nestedArraysOverZeroTail (64, 1 << 20) },
        { "200,000 distinct property names", HostileStates::distinctProperties (200000) },
    };

    for (const auto& c : cases)
    {
        juce::String error;
        // A fresh instance for each case keeps one restored state from affecting the next.
        auto plugin = HostedPlugin::load (HostedPlugin::builtBundle(), 48000.0, 512, error);
        ASSERT_NE (plugin, nullptr) << error;

        const auto hostState = hostStateCarrying (c.bytes);
        // The time covers both restoring the state and saving it again, since a state that loads
        // quickly could still be slow to write.
        const auto start = juce::Time::getMillisecondCounterHiRes();
        plugin->setStateInformation (hostState.getData(), (int) hostState.getSize());
        const auto next = componentStateOf (*plugin);
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 5000.0) << c.what;

        // What was read, written back, beside the parameters' children and the trailer.
        EXPECT_GT (next.getSize(), 0u) << c.what;
        // For input of 1 MB the bound is a little over 3 MB, far below what the claimed array
        // counts would take if they were filled.
        EXPECT_LE (next.getSize(), 3 * c.bytes.size() + 4096) << c.what;

        // Restored bytes must not leave NaN or infinity in a parameter.
        for (auto* param : plugin->getParameters())
            EXPECT_TRUE (std::isfinite (param->getValue())) << c.what << ": " << param->getName (100);
    }
}
