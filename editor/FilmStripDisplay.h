#pragma once

#include "editor/FilmStripImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Shows the film-strip frame for the current number in value, mapped to a
    proportion through range and stretched over the whole component; repaints
    whenever the value changes. The owner sets value (referTo) and range directly.
*/
class FilmStripDisplay : public juce::Component,
                         public juce::Value::Listener
{
public:
    FilmStripDisplay (juce::Image image, int numFrames);
    ~FilmStripDisplay() override;

    void paint (juce::Graphics&) override;
    void valueChanged (juce::Value&) override;

    juce::Value value;
    juce::NormalisableRange<float> range;
    FilmStripImage filmStrip;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilmStripDisplay)
};
