/*
 * Draws the image half that matches the toggle state, unscaled and with no hover or press
 * feedback.
 */
#include "editor/Retrotogglebutton.h"

Retrotogglebutton::Retrotogglebutton (const juce::String& name)
    : juce::ToggleButton (name)
{
}

Retrotogglebutton::~Retrotogglebutton() = default;

void Retrotogglebutton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto frameHeight = image.getHeight() / 2;
    // With a 64-pixel image, on reads from row 32 and off from row 0.
    const auto sourceY = getToggleState() ? frameHeight : 0;

    g.drawImage (image,
                 0, 0, image.getWidth(), frameHeight,
                 0, sourceY, image.getWidth(), frameHeight,
                 false);
}
