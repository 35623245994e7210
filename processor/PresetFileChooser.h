#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The two dialogs with which the preset manager asks the user for a file.
    The product uses this class itself: the operating system's native dialogs,
    shown modally. Tests give the manager a subclass that answers them.
*/
class PresetFileChooser
{
public:
    virtual ~PresetFileChooser() = default;

    /** Asks for a file to save to, with an overwrite warning; returns the
        confirmed file, or the empty file when the dialog was dismissed.
    */
    virtual juce::File chooseFileToSave (const juce::String& title,
                                         const juce::File& initialFile,
                                         const juce::String& filePatterns);

    /** Asks for a file to open; returns the chosen file, or the empty file
        when the dialog was dismissed.
    */
    virtual juce::File chooseFileToOpen (const juce::String& title,
                                         const juce::File& initialLocation,
                                         const juce::String& filePatterns);
};
