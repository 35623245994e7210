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

void ProcessorPresetManager::setFileChooser (std::unique_ptr<PresetFileChooser> chooser)
{
    jassert (chooser != nullptr);
    fileChooser = std::move (chooser);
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
        file = fileChooser->chooseFileToSave ("Choose output file location...",
                                              presetDirectory.getNonexistentChildFile ("New Preset", extension, true),
                                              "*" + extension);

        if (file == juce::File())
            return;
    }

    // Bring the parameter values into the tree first: copying them marks the
    // preset as modified, which must not undo the flag set just below.
    valueTreeState.copyState();

    auto& tree = valueTreeState.state;

    const auto setPresetProperties = [&] (const juce::var& name, const juce::var& modified)
    {
        if (listenerToExclude != nullptr)
        {
            tree.setPropertyExcludingListener (listenerToExclude, currentPresetId, name, nullptr);
            tree.setPropertyExcludingListener (listenerToExclude, presetModifiedId, modified, nullptr);
        }
        else
        {
            tree.setProperty (currentPresetId, name, nullptr);
            tree.setProperty (presetModifiedId, modified, nullptr);
        }
    };

    const auto previousName = tree.getProperty (currentPresetId);
    const auto previousModified = tree.getProperty (presetModifiedId);
    setPresetProperties (file.getFileNameWithoutExtension(), false);

    juce::MemoryBlock state;
    processor.getStateInformation (state);

    // Write beside the target and move the result over it, so a failed write
    // leaves the preset it would have replaced whole. The temporary name does
    // not end in the preset extension, so a left-over is never listed.
    if (! writeReplacing (file, state))
    {
        // The old file is still there: with the name and flag of a clean save
        // the preset box would read it back over the unsaved edits.
        setPresetProperties (previousName, previousModified);
    }
}

bool ProcessorPresetManager::writeReplacing (const juce::File& file, const juce::MemoryBlock& state)
{
    const juce::TemporaryFile temporary (file, file.getParentDirectory()
                                                   .getNonexistentChildFile ("." + file.getFileName(), ".part", false));
    {
        juce::FileOutputStream stream (temporary.getFile(), 16384);

        if (! stream.openedOk())
            return false;

        stream.write (state.getData(), state.getSize());
        stream.flush();

        if (stream.getStatus().failed())
            return false;
    }

    // A short write (a full disk) is not always reported by the stream.
    return temporary.getFile().getSize() == (juce::int64) state.getSize()
           && temporary.overwriteTargetFileWithTemporary();
}

void ProcessorPresetManager::loadPreset (juce::File file)
{
    loadPreset (file, nullptr);
}

void ProcessorPresetManager::loadPreset (juce::File file, PresetBox* box)
{
    if (! file.exists())
        if (auto chosen = fileChooser->chooseFileToOpen ("Choose preset...", presetDirectory, "*" + extension);
            chosen != juce::File())
            file = chosen;

    // Some systems open a folder as a stream that reads nothing; a folder is never a preset.
    if (file.isDirectory())
        return;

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
