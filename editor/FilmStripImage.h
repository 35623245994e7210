#pragma once

#include <juce_graphics/juce_graphics.h>

/** A vertical strip of equal frames, frame 0 at the top, and the number of
    frames in it. Drawing addresses a sub-rectangle of the one shared image;
    no frame is cut out or cached.
*/
struct FilmStripImage
{
    /** Shares the given image (no pixels are copied) and sets the frame count. */
    void setImage (juce::Image newImage, int newNumFrames);

    int getNumFrames() const;

    /** Draws frame frameIndex (0 … numFrames - 1, not clamped), stretched into destination. */
    void drawFrame (int frameIndex, juce::Graphics& g, juce::Rectangle<int> destination) const;

    /** Draws the frame nearest to proportion (0 … 1, clamped to the frame range). */
    void drawFrameForProportion (float proportion, juce::Graphics& g, juce::Rectangle<int> destination) const;

    juce::Image image;
    int numFrames = 0;
};
