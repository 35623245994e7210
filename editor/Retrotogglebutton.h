#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** An on/off switch drawn from a two-frame image (upper frame off, lower frame
    on), always at the frame's own pixel size from the top-left corner; whatever
    falls outside the bounds is clipped.
*/
class Retrotogglebutton : public juce::ToggleButton
{
public:
    explicit Retrotogglebutton (const juce::String& name);
    ~Retrotogglebutton() override;

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** Two equal frames stacked vertically; assigned by the owner. */
    juce::Image image;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Retrotogglebutton)
};
