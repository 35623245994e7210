#include "HostedPlugin.h"

juce::File HostedPlugin::builtBundle()
{
    return juce::File (CORVALEN_VST3_PATH);
}

std::unique_ptr<juce::AudioPluginInstance> HostedPlugin::load (const juce::File& bundle,
                                                               double sampleRate,
                                                               int blockSize,
                                                               juce::String& error)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> descriptions;
    format.findAllTypesForFile (descriptions, bundle.getFullPathName());

    if (descriptions.isEmpty())
    {
        error = "no plug-in found in " + bundle.getFullPathName();
        return {};
    }

    return format.createInstanceFromDescription (*descriptions[0], sampleRate, blockSize, error);
}

juce::String HostedPlugin::vst3ParameterId (const juce::String& id)
{
    // 31-based string hash with the top bit cleared, as the VST3 client numbers parameters.
    return juce::String ((juce::uint32) id.hashCode() & 0x7fffffffu);
}

juce::AudioProcessorParameter* HostedPlugin::findParameter (juce::AudioPluginInstance& instance, const juce::String& id)
{
    const auto wanted = vst3ParameterId (id);

    for (auto* param : instance.getParameters())
        if (auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (param))
            if (withId->getParameterID() == wanted)
                return param;

    return nullptr;
}
