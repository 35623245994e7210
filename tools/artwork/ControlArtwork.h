#pragma once

#include <juce_graphics/juce_graphics.h>

/** The film strips and two-frame images of the controls, each at the pixel
    size the editor draws it at (frames stacked vertically, frame 0 on top).
*/
namespace ControlArtwork
{
    constexpr int stripFrames = 129;

    juce::Image frequencyKnob();   // 132 x 132 frames
    juce::Image gainKnob();        // 108 x 108
    juce::Image qKnob();           // 59 x 59
    juce::Image driveKnob();       // 115 x 115, red
    juce::Image mainKnob();        // 97 x 97
    juce::Image tubeGlow();        // 141 x 142, glow growing with the frame
    juce::Image lowCutSlider();    // 174 x 50, drawn squeezed to 150 x 50

    juce::Image bandSwitch();      // two 41 x 41 frames: dark, lit
    juce::Image leverSwitch();     // two 53 x 53 frames: lever left, lever right
    juce::Image powerLamp();       // two 74 x 84 frames: dark, lit

    juce::Image saveButton();      // two 28 x 28 frames: white, green
    juce::Image deleteButton();    // two 28 x 28 frames: white, red
    juce::Image leftButton();      // two 28 x 28 frames: white, amber
    juce::Image rightButton();

    juce::Image presetArrows();    // 37 x 17
    juce::Image presetSaveLabel(); // 69 x 19
    juce::Image presetDeleteLabel(); // 81 x 19

    /** Where the low-cut handle's centre sits, in the 150-pixel-wide space the slider is drawn in. */
    float lowCutHandleX (float proportion);
}
