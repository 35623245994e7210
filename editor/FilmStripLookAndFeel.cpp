/*
 * Draws linear and rotary sliders alike, as one frame of a film strip: both overrides drop the
 * positions, angles and style JUCE hands them and pass on only the area and the slider. While the
 * strip has no frames, nothing is drawn.
 */
#include "FilmStripLookAndFeel.h"

FilmStripLookAndFeel::~FilmStripLookAndFeel() = default;

void FilmStripLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                             float, float, float,
                                             const juce::Slider::SliderStyle, juce::Slider& slider)
{
    drawSliderFrame (g, x, y, width, height, slider);
}

void FilmStripLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                             float, float, float,
                                             juce::Slider& slider)
{
    drawSliderFrame (g, x, y, width, height, slider);
}

void FilmStripLookAndFeel::drawSliderFrame (juce::Graphics& g, int x, int y, int width, int height, juce::Slider& slider)
{
    if (filmStrip.getNumFrames() == 0)
        return;

    // The frame follows the value linearly across the range, whatever the
    // slider's skew: the strips are drawn with evenly spaced poses.
    const auto range = slider.getRange();
    // A value of 2.5 on a range of 0 to 10 gives 0.25, which picks frame 25 of a 101-frame strip.
    const auto proportion = (slider.getValue() - range.getStart()) / (range.getEnd() - range.getStart());

    filmStrip.drawFrameForProportion ((float) proportion, g, { x, y, width, height });
}
