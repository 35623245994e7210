#include "processor/ProcessorPresetManager.h"

#include "editor/PresetBox.h"

ProcessorPresetManager::ProcessorPresetManager (juce::AudioProcessor& p,
                                                juce::AudioProcessorValueTreeState& state,
                                                const juce::File& directory,
                                                const juce::String& ext)
    : processor (p), valueTreeState (state), presetDirectory (directory), extension (ext)
{
    if (! presetDirectory.exists())
        presetDirectory.createDirectory();

    valueTreeState.state.setProperty (currentPresetId, "Default", nullptr);
    valueTreeState.state.setProperty (presetModifiedId, false, nullptr);

    ensureDefaultPreset();
}

void ProcessorPresetManager::ensureDefaultPreset()
{
    const auto defaultPreset = presetDirectory.getChildFile ("Default" + extension);

    if (! defaultPreset.existsAsFile())
        savePreset (nullptr, defaultPreset);
}

void ProcessorPresetManager::savePreset (juce::File file)
{
    savePreset (nullptr, file);
}

void ProcessorPresetManager::savePreset (juce::ValueTree::Listener* listenerToExclude, juce::File file)
{
    if (file == juce::File())
    {
        juce::FileChooser chooser ("Choose output file location...",
                                   presetDirectory.getNonexistentChildFile ("New Preset", extension, true),
                                   "*" + extension,
                                   true);

        if (! chooser.browseForFileToSave (true))
            return;

        file = chooser.getResult();
    }

    auto& tree = valueTreeState.state;
    const auto name = file.getFileNameWithoutExtension();

    if (listenerToExclude != nullptr)
    {
        tree.setPropertyExcludingListener (listenerToExclude, currentPresetId, name, nullptr);
        tree.setPropertyExcludingListener (listenerToExclude, presetModifiedId, false, nullptr);
    }
    else
    {
        tree.setProperty (currentPresetId, name, nullptr);
        tree.setProperty (presetModifiedId, false, nullptr);
    }

    juce::MemoryBlock state;
    processor.getStateInformation (state);

    if (file.existsAsFile())
        file.deleteFile();

    juce::FileOutputStream stream (file, 16384);

    if (stream.openedOk())
        stream.write (state.getData(), state.getSize());
}

void ProcessorPresetManager::loadPreset (juce::File file)
{
    loadPreset (file, nullptr);
}

void ProcessorPresetManager::loadPreset (juce::File file, PresetBox* box)
{
    if (! file.exists())
    {
        juce::FileChooser chooser ("Choose preset...", presetDirectory, "*" + extension, true);

        if (chooser.browseForFileToOpen())
            file = chooser.getResult();
    }

    juce::FileInputStream stream (file);

    if (! stream.openedOk())
        return;

    juce::MemoryBlock data;
    stream.readIntoMemoryBlock (data);

    processor.setStateInformation (data.getData(), (int) data.getSize());

    if (box != nullptr)
        box->bindValues();
}

void ProcessorPresetManager::loadPresetAtIndex (int index, PresetBox* box)
{
    if (index == -1)
        return;

    loadPreset (juce::isPositiveAndBelow (index, presetFiles.size()) ? presetFiles[index] : juce::File(), box);
}
