/*
 * Each call blocks until the user closes the dialog, so callers can use the returned file at once.
 */
#include "processor/PresetFileChooser.h"

juce::File PresetFileChooser::chooseFileToSave (const juce::String& title,
                                                const juce::File& initialFile,
                                                const juce::String& filePatterns)
{
    juce::FileChooser chooser (title, initialFile, filePatterns, true);

    // True requests the overwrite warning here, because savePreset replaces an existing file
    // without asking.
    if (chooser.browseForFileToSave (true))
        return chooser.getResult();

    return {};
}

juce::File PresetFileChooser::chooseFileToOpen (const juce::String& title,
                                                const juce::File& initialLocation,
                                                const juce::String& filePatterns)
{
    juce::FileChooser chooser (title, initialLocation, filePatterns, true);

    if (chooser.browseForFileToOpen())
        return chooser.getResult();

    // Given the empty file, loadPreset keeps the path it already had.
    return {};
}
