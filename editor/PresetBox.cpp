#include "editor/PresetBox.h"

#include "processor/ProcessorPresetManager.h"

PresetBox::PresetBox (ProcessorPresetManager& m)
    : manager (m)
{
    bindValues();
    manager.valueTreeState.state.addListener (this);
}

PresetBox::~PresetBox()
{
    manager.valueTreeState.state.removeListener (this);
}

void PresetBox::bindValues()
{
    auto& tree = manager.valueTreeState.state;
    currentPresetName.referTo (tree.getPropertyAsValue (manager.currentPresetId, nullptr, true));
    presetModified.referTo (tree.getPropertyAsValue (manager.presetModifiedId, nullptr, true));
}

void PresetBox::valueTreeRedirected (juce::ValueTree&)
{
    bindValues();
}
