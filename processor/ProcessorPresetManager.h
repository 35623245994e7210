#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/PresetFileChooser.h"

#include <memory>

class PresetBox;

/** Keeps the processor's presets as ".rcp" files holding the plug-in state.
    Used on the message thread; its members are read and filled by the preset box.
*/
class ProcessorPresetManager
{
public:
    ProcessorPresetManager (juce::AudioProcessor& processor,
                            juce::AudioProcessorValueTreeState& valueTreeState,
                            const juce::File& presetDirectory,
                            const juce::String& extension);

    /** Writes the current state to file; an empty file asks the user for one. */
    void savePreset (juce::ValueTree::Listener* listenerToExclude, juce::File file);
    void savePreset (juce::File file);

    /** Reads a preset into the processor, then re-binds the box (may be null).
        A file that does not exist asks the user for one.
    */
    void loadPreset (juce::File file, PresetBox* box);
    void loadPreset (juce::File file);

    void loadPresetAtIndex (int index, PresetBox* box);

    /** Writes Default.rcp when the preset folder has none. */
    void ensureDefaultPreset();

    /** Replaces the dialogs that ask the user for a file (tests answer them). */
    void setFileChooser (std::unique_ptr<PresetFileChooser> chooser);

    /** The largest file loadPreset reads, in bytes; a preset is about a kilobyte. */
    static constexpr juce::int64 maxPresetFileSize = 4 * 1024 * 1024;

    juce::AudioProcessor& processor;
    juce::AudioProcessorValueTreeState& valueTreeState;
    juce::Identifier presetModifiedId { "Preset_Has_Been_Modified" };
    juce::Identifier currentPresetId { "Current_Selected_Preset" };
    juce::Array<juce::File> presetFiles;
    juce::File presetDirectory;
    juce::String extension;

private:
    /** Writes state over file through a temporary file beside it; false when nothing was replaced. */
    static bool writeReplacing (const juce::File& file, const juce::MemoryBlock& state);

    std::unique_ptr<PresetFileChooser> fileChooser = std::make_unique<PresetFileChooser>();

    JUCE_DECLARE_NON_COPYABLE (ProcessorPresetManager)
};
