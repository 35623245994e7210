#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ProcessorPresetManager;

/** The editor's preset selector: a combo box over the preset folder that
    follows the state tree's two preset properties.
*/
class PresetBox : public juce::ComboBox,
                  public juce::ValueTree::Listener
{
public:
    explicit PresetBox (ProcessorPresetManager& manager);
    ~PresetBox() override;

    /** Points the two property handles at the state tree now in place. */
    void bindValues();

    void valueTreeRedirected (juce::ValueTree&) override;

private:
    ProcessorPresetManager& manager;
    juce::Value presetModified;
    juce::Value currentPresetName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBox)
};
