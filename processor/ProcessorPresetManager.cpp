#include "processor/ProcessorPresetManager.h"

#include "editor/PresetBox.h"

#include <optional>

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

    // Moving the written file over a folder would delete an empty one, and
    // retry for half a second at a full one: a folder is never replaced.
    if (file.isDirectory())
        return;

    // Bring the parameter values into the tree first: copying them marks the
    // preset as modified, which must not undo the flag set just below.
    valueTreeState.copyState();

    auto& tree = valueTreeState.state;

    const auto setPresetProperty = [&] (const juce::Identifier& id, const juce::var& value)
    {
        if (listenerToExclude != nullptr)
            tree.setPropertyExcludingListener (listenerToExclude, id, value, nullptr);
        else
            tree.setProperty (id, value, nullptr);
    };

    // A restored state may lack either property; a failed save leaves it missing
    // (the tree tells every listener of a removal).
    const auto putBack = [&] (const juce::Identifier& id, const std::optional<juce::var>& previous)
    {
        if (previous.has_value())
            setPresetProperty (id, *previous);
        else
            tree.removeProperty (id, nullptr);
    };

    const auto previousValue = [&] (const juce::Identifier& id)
    { return tree.hasProperty (id) ? std::optional<juce::var> (tree.getProperty (id)) : std::nullopt; };

    const auto previousName = previousValue (currentPresetId);
    const auto previousModified = previousValue (presetModifiedId);
    setPresetProperty (currentPresetId, file.getFileNameWithoutExtension());
    setPresetProperty (presetModifiedId, false);

    juce::MemoryBlock state;
    processor.getStateInformation (state);

    // Write beside the target and move the result over it, so a failed write
    // leaves the preset it would have replaced whole. The temporary name does
    // not end in the preset extension, so a left-over is never listed.
    if (! writeReplacing (file, state))
    {
        // The old file is still there: with the name and flag of a clean save
        // the preset box would read it back over the unsaved edits.
        putBack (currentPresetId, previousName);
        putBack (presetModifiedId, previousModified);
    }
}

bool ProcessorPresetManager::writeReplacing (const juce::File& file, const juce::MemoryBlock& state)
{
    // A short name of its own: one built from the target's could exceed the
    // longest name a folder can hold.
    const auto temporaryName = ".preset-" + juce::String::toHexString (juce::Random().nextInt64());
    const juce::TemporaryFile temporary (file, file.getParentDirectory().getNonexistentChildFile (temporaryName, ".part", false));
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
    if (file.isDirectory() || ! file.existsAsFile())
        return;

    const auto size = file.getSize();

    if (size > maxPresetFileSize)
        return;

    juce::MemoryBlock data;

    // Pipes and devices report no size, and opening or reading one may block
    // or never end: a file with no size is read as empty, without opening it.
    if (size > 0)
    {
        juce::FileInputStream stream (file);

        if (! stream.openedOk())
            return;

        // The file may have grown since its size was read.
        if (stream.readIntoMemoryBlock (data, (ssize_t) maxPresetFileSize + 1) > (size_t) maxPresetFileSize)
            return;
    }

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
