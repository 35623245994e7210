#pragma once

#include <juce_graphics/juce_graphics.h>

/** The 1100 x 550 background: the panel with its section titles, scales and
    labels printed around the design bounds of the controls.
*/
namespace PanelArtwork
{
    juce::Image background();
}
