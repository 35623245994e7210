/*
 * Turns a change of value into a repaint and reads value and range afresh in paint; a change to
 * range alone triggers no repaint.
 */
#include "editor/FilmStripDisplay.h"

FilmStripDisplay::FilmStripDisplay (juce::Image image, int numFrames)
{
    filmStrip.setImage (std::move (image), numFrames);
    value.addListener (this);
}

FilmStripDisplay::~FilmStripDisplay() = default;

void FilmStripDisplay::paint (juce::Graphics& g)
{
    const auto number = (float) value.getValue();
    filmStrip.drawFrameForProportion (range.convertTo0to1 (number), g, getLocalBounds());
}

void FilmStripDisplay::valueChanged (juce::Value&)
{
    repaint();
}
