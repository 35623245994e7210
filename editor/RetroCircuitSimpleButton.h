#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A momentary push button drawn from a two-frame image: the upper frame while
    released, the lower one while held down. Only the upper half of the bounds is
    painted; the lower half stays clickable.
*/
class RetroCircuitSimpleButton : public juce::Button
{
public:
    explicit RetroCircuitSimpleButton (const juce::String& name);
    ~RetroCircuitSimpleButton() override;

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** Two equal frames stacked vertically; assigned by the owner. */
    juce::Image image;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RetroCircuitSimpleButton)
};
