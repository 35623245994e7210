#include "editor/GuipluginAudioProcessorEditor.h"

#include "processor/GuipluginAudioProcessor.h"

GuipluginAudioProcessorEditor::GuipluginAudioProcessorEditor (GuipluginAudioProcessor& p)
    : juce::AudioProcessorEditor (p), audioProcessor (p)
{
    setSize (1100, 550);
}

GuipluginAudioProcessorEditor::~GuipluginAudioProcessorEditor() = default;

void GuipluginAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xFF323E44));
}

void GuipluginAudioProcessorEditor::resized()
{
}
