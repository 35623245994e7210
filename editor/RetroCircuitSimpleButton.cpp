/*
 * Stretches one half of a stacked image over the button's upper half at each paint.
 */
#include "editor/RetroCircuitSimpleButton.h"

RetroCircuitSimpleButton::RetroCircuitSimpleButton (const juce::String& name)
    : juce::Button (name)
{
}

RetroCircuitSimpleButton::~RetroCircuitSimpleButton() = default;

void RetroCircuitSimpleButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    // Integer division: a 101-pixel image gives 50-pixel frames, and its last row is never drawn.
    const auto frameHeight = image.getHeight() / 2;
    const auto sourceY = shouldDrawButtonAsDown ? frameHeight : 0;

    g.drawImage (image,
                 0, 0, getWidth(), getHeight() / 2,
                 0, sourceY, image.getWidth(), frameHeight,
                 false);
}
