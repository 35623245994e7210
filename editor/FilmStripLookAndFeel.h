#pragma once

#include "FilmStripImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws rotary and linear sliders as the film-strip frame for the linear
    proportion of their value within their range, and nothing else. The
    owner fills filmStrip before assigning the look-and-feel to a slider.
*/
class FilmStripLookAndFeel : public juce::LookAndFeel_V4
{
public:
    FilmStripLookAndFeel() = default;
    ~FilmStripLookAndFeel() override;

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           const juce::Slider::SliderStyle style, juce::Slider& slider) override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider& slider) override;

    FilmStripImage filmStrip;

private:
    void drawSliderFrame (juce::Graphics& g, int x, int y, int width, int height, juce::Slider& slider);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilmStripLookAndFeel)
};
