#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class ProcessorPresetManager;

/** The editor's preset selector: a combo box over the preset folder that
    follows the state tree's two preset properties.

    Item i of the menu (sub-menu entries not counted) has the id i + 1 and is
    the preset in entry i of the manager's presetFiles. Used on the message
    thread; state tree changes made on other threads (a host saving from a
    worker thread) reach it there, one message later.
*/
class PresetBox : public juce::ComboBox,
                  public juce::ValueTree::Listener
{
public:
    explicit PresetBox (ProcessorPresetManager& manager);
    ~PresetBox() override;

    /** Save button: asks the manager to save through its dialog, then rescans. */
    void savePreset();

    /** Delete button: removes the selected preset's file, leaving the parameters as they are. */
    void deletePreset();

    /** Previous and Next buttons: select the neighbouring preset, wrapping round. */
    void previousPreset();
    void nextPreset();

    /** Points the two property handles at the state tree now in place. */
    void bindValues();

    /** Rebuilds the menu and the manager's presetFiles from the preset folder
        and shows the current preset.
    */
    void refresh();

    /** Adds the folder's sub-folders as sub-menus, then its presets in sorted order. */
    void scanDirectory (juce::PopupMenu& menu, const juce::File& folder);

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeRedirected (juce::ValueTree&) override;

private:
    /** Calls reaction at once on the message thread; from any other thread, posts it there. */
    void onMessageThread (std::function<void (PresetBox&)> reaction);
    void reactToPropertyChange (const juce::Identifier& property);
    void loadSelectedPreset();
    void scanFolder (juce::PopupMenu& menu, const juce::File& folder, juce::Array<juce::File>& enclosingFolders);
    juce::File fileOfItem (int index) const;
    void showModified();

    ProcessorPresetManager& manager;
    bool loading = false;
    int nextItemId = 1;
    juce::File presetDirectory;
    juce::String extension;
    juce::Value presetModified;
    juce::Value currentPresetName;

    // Made here on the message thread: other threads only copy it.
    const juce::Component::SafePointer<PresetBox> self { this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBox)
};
