#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Loads a VST3 bundle the way a DAW does, through JUCE's VST3 hosting. */
namespace HostedPlugin
{
/** The Corvalen.vst3 bundle this build produced. */
juce::File builtBundle();

/** The module inside a bundle folder (Contents/x86_64-win/<name>.vst3 on Windows,
    Contents/x86_64-linux/<name>.so on Linux); a file is returned as it is.
*/
juce::File moduleFile (const juce::File& bundle);

/** What to give the framework's VST3 hosting for a bundle: the bundle on Linux,
    its module on Windows.
*/
juce::String scanPath (const juce::File& bundle);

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

/** The normalised value for a real value (dB, Hz, percent), a switch state (0/1),
    a choice index or a value text.
*/
float normalisedValue (juce::AudioProcessorParameter& param, const juce::String& text);
} // namespace HostedPlugin
