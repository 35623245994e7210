/*
 * Finds a VST3 bundle, loads its first plug-in through JUCE and turns parameter IDs and value
 * texts into what the hosted instance understands. A caller loads an instance, looks up a
 * parameter by ID, then sets it to the normalised value for a text. The functions share no state;
 * the caller owns the instance, and parameter pointers last no longer than it does.
 */
#include "HostedPlugin.h"

juce::File HostedPlugin::builtBundle()
{
#if JUCE_WINDOWS
    // A cross build runs under Wine, which shows the build machine's root as Z:.
    const juce::String path (CORVALEN_VST3_PATH);

    // For example, /work/Corvalen.vst3 becomes Z:\work\Corvalen.vst3; a path with a drive letter
    // passes through unchanged.
    if (path.startsWithChar ('/'))
        return juce::File ("Z:" + path.replaceCharacter ('/', '\\'));
#endif

    return juce::File (CORVALEN_VST3_PATH);
}

juce::File HostedPlugin::moduleFile (const juce::File& bundle)
{
    if (! bundle.isDirectory())
        return bundle;

#if JUCE_WINDOWS
    return bundle.getChildFile ("Contents\\x86_64-win").getChildFile (bundle.getFileName());
#else
    return bundle.getChildFile ("Contents/x86_64-linux").getChildFile (bundle.getFileNameWithoutExtension() + ".so");
#endif
}

juce::String HostedPlugin::scanPath (const juce::File& bundle)
{
    // The framework's Windows hosting loads the module itself; on Linux it maps
    // a bundle folder to its module.
#if JUCE_WINDOWS
    return moduleFile (bundle).getFullPathName();
#else
    return bundle.getFullPathName();
#endif
}

std::unique_ptr<juce::AudioPluginInstance> HostedPlugin::load (const juce::File& bundle,
                                                               double sampleRate,
                                                               int blockSize,
                                                               juce::String& error)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> descriptions;
    format.findAllTypesForFile (descriptions, scanPath (bundle));

    if (descriptions.isEmpty())
    {
        error = "no plug-in found in " + bundle.getFullPathName();
        return {};
    }

    return format.createInstanceFromDescription (*descriptions[0], sampleRate, blockSize, error);
}

// For example, "os" gives 111 * 31 + 115 = 3556.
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

float HostedPlugin::normalisedValue (juce::AudioProcessorParameter& param, const juce::String& text)
{
    const auto numeric = text.trim().containsOnly ("0123456789.-+eE") && text.isNotEmpty();

    // Counts steps from zero: with four steps, "2" becomes 2/3 and "9" is held at 1. A text such
    // as "4x" is not numeric, so the parameter parses it itself, as it does for continuous values.
    if (param.isDiscrete() && numeric)
        return juce::jlimit (0.0f, 1.0f, text.getFloatValue() / (float) (param.getNumSteps() - 1));

    return param.getValueForText (text.trim());
}
