#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Loads a VST3 bundle the way a DAW does, through JUCE's VST3 hosting. */
namespace HostedPlugin
{
/** The Corvalen.vst3 bundle this build produced. */
juce::File builtBundle();

/** Loads the first plug-in of the bundle, prepared for the given rate and block
    size; null with a reason in error when it cannot be loaded.
    Call on the message thread.
*/
std::unique_ptr<juce::AudioPluginInstance> load (const juce::File& bundle,
                                                 double sampleRate,
                                                 int blockSize,
                                                 juce::String& error);

/** The VST3 parameter number, as text, of a Corvalen parameter ID. */
juce::String vst3ParameterId (const juce::String& id);

/** The hosted plug-in's parameter with this Corvalen parameter ID, or null. */
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance&, const juce::String& id);
} // namespace HostedPlugin
